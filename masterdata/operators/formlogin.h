#pragma once
// TFormLogin ("Bejelentkezés"): operator code and password checked against
// DOLGOZO of the company database (operators.h), with an optional new
// password. A successful login sets UserRights, writes Login.ini and closes
// the form with Accepted; the caller then reads Code() and Rights().
// "&Bezárás/Kijelentkezés" (Esc) deletes Login.ini and ends the program.
// "&Cégek" shows the company list read-only (LoginCompanyListHook): a company
// chosen there becomes the workstation's, and the login checks its operators.

#include <QDateTime>
#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TUniSQLDatabase;

namespace wz {

class TFormLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFormLogin(TUniSQLDatabase &company, QWidget *parent = nullptr);
    ~TFormLogin() override;

    QLineEdit *EditKod;
    QLineEdit *EditJelszo;
    QLabel *LabelJelszoValtoztatas; // "Jelszó változtatás": shows the new-password field
    QLabel *LabelUjJelszo;
    QLineEdit *EditUjJelszo;
    QPushButton *BtnOK;
    QPushButton *BtnBezar;
    QPushButton *BtnCegek;

    // The operator code as typed, upper case; the six rights ("I"/"N") of the
    // last successful login.
    QString Code() const;
    const QStringList &Rights() const { return m_rights; }

    // The clock of the form (tests set it).
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    void FormActivate();
    void BtnOKClick();
    void BtnBezarClick();
    void BtnCegekClick();
    void ShowNewPassword();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TUniSQLDatabase &m_company;
    QStringList m_rights;
};

// The read-only company list of "&Cégek". The company list stands above the
// operators, so it plugs itself in here (InstallMasterDataServices); the
// button is disabled while there is none.
std::function<void()> &LoginCompanyListHook();

} // namespace wz
