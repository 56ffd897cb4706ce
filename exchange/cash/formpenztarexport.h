#pragma once
// TfrmPenztarExport: "Pénztár bizonylat export", the vouchers of a cash
// journal written by TCashVoucherExport. The cash account, the closing
// account and the currency are kept in [PENZTAREXPORT] of the company's
// wzuno.ini.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TUniSQLDatabase;

namespace wz {

class TfrmPenztarExport : public QDialog {
public:
    explicit TfrmPenztarExport(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QDateEdit *DateFrom, *DateTo;
    QComboBox *CBPenznem;
    QLineEdit *EditNaplo, *EditFksz, *EditZaro;
    QPushButton *spbNaplo, *SBtnFksz, *SpeedButtonZaro;
    QCheckBox *CBBevetel, *CBKiadas;
    QProgressBar *ProgressBar1;
    QPushButton *BtnOK, *BtnCANCEL;

    void FormActivate();
    void BtnOKClick();
    void spbNaploClick();
    void SBtnFkszClick();
    void SpeedButtonZaroClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void StoreSettings();

    TUniSQLDatabase &m_company;
    bool m_firstActivation = true;
};

} // namespace wz
