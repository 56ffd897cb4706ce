#pragma once
// TFormMszok ("Munkaszámok"): the work numbers of one year with the ledger
// accounts each may be posted with, and the company's switch that only
// listed work numbers may be posted. Maintenance from the main menu and the
// chooser of the posting-line forms.

#include "masterdata/common/yearcodeform.h"

class QCheckBox;
class QPlainTextEdit;

namespace wz {

class TFormMszok : public TYearCodeForm {
public:
    TFormMszok(TUniSQLDatabase &company, int year, bool chooser, QWidget *parent = nullptr);

    QPlainTextEdit *MemoFksz; // the accounts, separated by "," or line breaks
    QCheckBox *CheckSzigoru;  // [MSZ] SZIGORU of the company's wzuno.ini

protected:
    void ShowRecord() override;
    bool CheckEdit(EditMode mode) override;
    bool CodeTaken(const QString &code) override;
    void BeforeClose() override;
};

// "Munkaszámok kezelése": asks the year and shows its work numbers.
void ShowWorkNumbers(TUniSQLDatabase &company);
// The chooser of a year's work numbers; the chosen code, empty when none
// was chosen (or the year is empty).
QString ChooseWorkNumber(TUniSQLDatabase &company, const QString &year);

} // namespace wz
