#pragma once
// The transfer-scheme forms of option program A: the list of the company's
// schemes "Átvezetések" (TfrmAtvezFo), the editor of one scheme
// (TfrmAtvezEdit) and the execution "Átvezetés" (TfrmAtvezFeldolg), on the
// base form TfrmAtvezAlap with the company's name on top. The rules are in
// yearend/transferscheme.h.

#include "yearend/transferscheme.h"

#include <QDate>
#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;

class TfrmAtvezAlap : public QDialog {
public:
    explicit TfrmAtvezAlap(QWidget *parent);

    QLabel *lblCegNev; // "Cég: " and the company name

protected:
    QVBoxLayout *Body; // below the top panel
};

class TfrmAtvezFo : public TfrmAtvezAlap {
public:
    explicit TfrmAtvezFo(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QListWidget *flbSema;
    QPushButton *btnAtvezet, *btnUj, *btnSzerk, *btnTorol, *btnMegsem, *btnSugo;
    // Handed to the execution form (the closing sets "ZARO/5-8").
    QString PresetNumber;

    // The company's folder, with its "/".
    QString Folder() const;
    // The list read again, the selection kept when the file is still there.
    void ReadList(const QString &select = QString());
    QString SelectedFile() const; // full path; empty when none

    void btnAtvezetClick();
    void btnUjClick();
    void btnSzerkClick();
    void btnTorolClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_company;
};

class TfrmAtvezEdit : public TfrmAtvezAlap {
public:
    // An empty name: a new scheme "ujsema.atv".
    TfrmAtvezEdit(const QString &name, QWidget *parent = nullptr);

    QLabel *lblNev;
    QPlainTextEdit *memSema;
    QPlainTextEdit *memLeiras;
    QPushButton *btnOK, *btnMegsem;

    QString FileName() const { return m_name; }
    // The save dialog: the chosen path, empty when cancelled; tests replace it.
    std::function<QString(const QString &folder, const QString &name)> AskSaveName;

    void FormActivate();
    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_name;
    bool m_activated = false;
};

class TfrmAtvezFeldolg : public TfrmAtvezAlap {
public:
    TfrmAtvezFeldolg(TUniSQLDatabase &company, const QString &schemeFile,
                     const QString &presetNumber, QWidget *parent = nullptr);

    QLabel *lblSema;
    QSpinBox *speEv, *speHoTol, *speHoIg;
    QLabel *lblHalmozas;
    QSpinBox *speAtvEv, *speAtvHo;
    QLineEdit *medAtvNaplo;
    QPushButton *btnNaplo;
    QLineEdit *edtAtvBizszam;
    TdateEdit *dteAtvDatum;
    QCheckBox *chbHova, *chbHonnan;
    QPushButton *btnOK, *btnMegsem;

    // Started by the closing: no year and month questions.
    bool ByClosing = false;
    bool Succeeded() const { return m_succeeded; }

    void speHoIgExit();
    void speEvExit();
    void medAtvNaploExit();
    void btnOKClick();

    TransferRequest Request() const;

private:
    void ChooseJournalInto();
    void Focus(TransferField field);
    bool Confirm(const QString &text);

    TUniSQLDatabase &m_company;
    QString m_schemeFile;
    bool m_succeeded = false;
};

// The closing's run of a scheme file, with the execution form shown
// modally; true when it ended well. "EREDMZAR" and "MERLZAR" book both
// transfer kinds and hide their boxes.
bool RunClosingScheme(TUniSQLDatabase &company, const QString &schemeFile, int balanceYear,
                      const QDate &voucherDate, int postingMonth, const QString &voucherNumber,
                      const QString &journal, int voucherYear, int lastMonth, int firstMonth,
                      QWidget *owner = nullptr);

} // namespace wz
