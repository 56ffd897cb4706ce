#pragma once
// TFormBerCDSImport "BÉR CDS import": the payroll file, the voucher's year,
// journal and number; "Rendben" books it (payrollimport.h). "Kattints ide"
// runs the payroll-file converter named in WZUNO.INI [BERCDS] KONVERTER,
// the link opens its download page ([BERCDS] LETOLTES, http or https only).

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TFormBerCDSImport : public QDialog {
public:
    TFormBerCDSImport(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QLineEdit *EditFile, *EditNaplo, *EditBizszam;
    QSpinBox *EditEv;
    QPushButton *BtnTallozas, *BtnKonvertal, *BtnOK, *BtnCancel;
    QLabel *LinkLabel;

    void FormActivate();
    void BtnTallozasClick();
    void BtnKonvertalClick();
    void LinkLabelClick();
    void BtnOKClick();

    // Hands the download page to the browser; tests watch it.
    std::function<void(const QString &address)> OpenAddress;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_company;
};

// The converter's command line and the download address, as the settings hold them.
QString PayrollConverterCommand();
QString PayrollDownloadAddress();

} // namespace wz
