#pragma once
// TFormbankAtlagarf "Átlag árfolyam adatok": the stock of an account kept at
// an average exchange rate, in its currency and in forints, with the rate
// they give; the user may correct the stock before it is used.

#include "vouchers/averagerate/averagerate.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wz {

class TCurrencyEdit;

class TFormbankAtlagarf : public QDialog {
public:
    TFormbankAtlagarf(const QString &caption, const QString &currency, const AccountStock &stock,
                      QWidget *parent = nullptr);

    QLabel *Label1;         // "Nyitó készlet" or "Záró készlet"
    TCurrencyEdit *EditDev; // stock in the account's currency
    TCurrencyEdit *EditHUF; // stock in forints
    QLineEdit *EditPenznem; // the account's currency
    TCurrencyEdit *CEarf;   // "Átlag árfolyam:"
    QCheckBox *Cb1;         // the rate check display
    QPushButton *BitBtn1;   // "&Rendben"
    QPushButton *BitBtn2;   // "&Mégsem", disabled for the closing stock

    AccountStock Stock() const;

    void FormActivate();
    void EditStockExit();
    void BitBtn1Click();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace wz
