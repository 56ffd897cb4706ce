#pragma once
// TFormKoltseghelyek ("Költséghelyek"): the cost centres of one year in
// KOLTSEGHELY, made by this window when the company has no such table yet.

#include "masterdata/common/yearcodeform.h"

namespace wz {

// Creates KOLTSEGHELY when it is missing.
void EnsureCostCentreTable(TUniSQLDatabase &company);
// Whether the year already has the code.
bool CostCentreExists(TUniSQLDatabase &company, int year, const QString &code);

class TFormKoltseghelyek : public TYearCodeForm {
public:
    TFormKoltseghelyek(TUniSQLDatabase &company, int year, QWidget *parent = nullptr);

protected:
    void ShowRecord() override;
    bool CodeTaken(const QString &code) override;
    void PostRecord(EditMode mode) override;
};

// "Költséghelyek kezelése": creates the table, asks the year and shows its
// cost centres.
void ShowCostCentres(TUniSQLDatabase &company);

} // namespace wz
