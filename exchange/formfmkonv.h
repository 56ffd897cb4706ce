#pragma once
// TfrmFmkonv: "Fizetési mód konverzió", the editor of the payment-method
// conversion: one row per payment method of fizmod.ini, its own code and
// name (not selectable) and the other program's codes (edited in place).
// "&Rendben" asks before it takes the rows back into the map.

#include "exchange/paymentmodemap.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace wz {

class TfrmFmkonv : public QDialog {
public:
    TfrmFmkonv(Tfmkonva &map, QWidget *parent = nullptr);

    QTableWidget *stgFizmod;
    QPushButton *bbnRendben, *bbnMegsem;

    void FillGrid();
    // The first column is never the current one: the cursor moves to the second.
    void stgFizmodSelectCell(int row, int column);
    void bbnRendbenClick();

private:
    void FormCreate();

    Tfmkonva &m_map;
};

// Shows the editor modally on the map; the map changes only when the
// result is QDialog::Accepted, which the caller then saves.
int EditPaymentModeMap(Tfmkonva &map, QWidget *parent = nullptr);

} // namespace wz
