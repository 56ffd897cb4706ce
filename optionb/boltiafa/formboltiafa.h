#pragma once
// The form "Bolti Átlag ÁFA számítás" (TFormBoltiAFA) with its settings
// BoltiAFA.ini, one section per year, and the closing-stock form of
// December (TFormBoltiZaro). The run is RunShopVat (shopvat.h); a completed
// run closes the form, a refused or failed one leaves it open.

#include "optionb/boltiafa/shopvat.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TFormBoltiZaro : public QDialog {
public:
    explicit TFormBoltiZaro(QWidget *parent = nullptr);
    QLineEdit *EditZaro0, *EditZaro12, *EditZaro25, *EditZaroD;
    QPushButton *BtnOK;
};

class TFormBoltiAFA : public QDialog {
public:
    TFormBoltiAFA(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QSpinBox *UdEv, *UdHo;
    QLineEdit *EditNaplo, *EditLanbda, *EditMgKulcs, *EditBFSZ, *EditBFSZD, *EditEFSZ, *EditEFSZD,
        *EditAFAFSZ, *EditBrutto0, *EditBrutto12, *EditBrutto25, *EditBruttoD;
    QProgressBar *Halad;
    QPushButton *BtnOK;

    QString SettingsFile() const;
    void EditEvExit(); // the year's section
    void WriteSettings() const;
    ShopVatParams Params() const;
    void BtnOKClick();

    // The closing stock of December; by default TFormBoltiZaro, modal.
    std::function<bool(ShopVatParams &params)> AskClosingStock;
    // The listing BOLTIAFA through the report printer; by default the
    // text-list report over the lines.
    std::function<void(const QStringList &lines)> ShowListStep;
    ShopVatOutcome LastOutcome;

private:
    TUniSQLDatabase &m_db;
};

} // namespace wz
