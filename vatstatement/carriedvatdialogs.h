#pragma once
// The two questions of the return: the deductible VAT carried in from earlier
// periods, and the split of a VAT credit into reclaimed and carried forward.
// Amounts in thousands of forints; the caller presets them and reads them
// back after OK.

#include "vatstatement/form65rows.h"

#include <QDialog>

class QPushButton;

namespace wz {

class TCurrencyEdit;

class TFormHozottbekero : public QDialog {
public:
    explicit TFormHozottbekero(QWidget *parent = nullptr);
    TCurrencyEdit *EditWElozorol;
    QPushButton *BtnOK, *BtnMegsem;
};

class TFormVisszaigbekero : public QDialog {
public:
    explicit TFormVisszaigbekero(QWidget *parent = nullptr);
    TCurrencyEdit *EditWTargyEgyenleg, *EditWPuNemR, *EditFelosztando;
    TCurrencyEdit *EditWVisszaig, *EditTovabbvitt;
    QPushButton *BtnOK, *BtnMegsem;

    // Presets the three read-only amounts and the proposed split.
    void Preset(double balance, double unsettled, double toSplit);
    // The close check of OK: false (and the split reset) when refused.
    bool CheckSplit();
    void BtnOKClick();
};

// The return's questions put in these dialogs over `owner`, with the normal
// cursor: a cancelled dialog keeps the stored amount, or carries the credit
// forward whole.
TForm65Questions Form65QuestionsInDialogs(QWidget *owner);

} // namespace wz
