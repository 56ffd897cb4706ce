#pragma once
// TFormAzonjav "Azonosító adatok javítása": a stored voucher's year, journal
// and number typed anew and the voucher moved there
// (vouchers/correction/voucheridcorrection.h).

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TUniSQLDatabase;

namespace wz {

class TFormAzonjav : public QDialog {
public:
    explicit TFormAzonjav(TUniSQLDatabase &db, QWidget *parent = nullptr);

    // "Régi azonosító adatok:"
    QLineEdit *EditEv1;
    QLineEdit *EditNaplo1;
    QLineEdit *EditBizszam1;
    // "Új azonosító adatok:"
    QLineEdit *EditEV2;
    QLineEdit *EditNaplo2;
    QLineEdit *editBizszam2;
    QPushButton *BtnOK;
    QPushButton *BtnMegsem;

    // The new number's edit mask from the journal's SZAMFORMA, once the new
    // year and journal are there and the number is still empty.
    void NewKeyExit();
    void BtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_db;
};

// Opens the dialog on the voucher; the dialog's result.
int RunVoucherIdCorrection(TUniSQLDatabase &db, const QString &year, const QString &journal,
                           const QString &number, QWidget *parent = nullptr);

} // namespace wz
