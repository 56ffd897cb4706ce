#pragma once
// TFormMszok ("Munkaszámok"): the work numbers of one year with the ledger
// accounts each may be posted with, and the company's switch that only
// listed work numbers may be posted. Maintenance from the main menu and the
// chooser of the posting-line forms.

#include "masterdata/common/masterdataform.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace wz {

class TFormMszok : public TMasterDataForm {
public:
    TFormMszok(TUniSQLDatabase &company, int year, bool chooser, QWidget *parent = nullptr);

    int Year() const { return m_year; }

    QLineEdit *EditEv;
    QLineEdit *EditKod;
    QLineEdit *EditNev;
    QCheckBox *CheckZart;
    QPlainTextEdit *MemoFksz; // the accounts, separated by "," or line breaks
    QCheckBox *CheckSzigoru;  // [MSZ] SZIGORU of the company's wzuno.ini

protected:
    QString KeyField() const override { return QStringLiteral("GYAZON"); }
    void ShowRecord() override;
    void WriteRecord() override;
    void InitNewRecord() override;
    void InitModifiedRecord() override;
    bool CheckEdit(EditMode mode) override;
    QWidget *FocusField(EditMode mode) override;
    void BeforeClose() override;

private:
    int m_year;
};

// "Munkaszámok kezelése": asks the year and shows its work numbers.
void ShowWorkNumbers(TUniSQLDatabase &company);
// The chooser of a year's work numbers; the chosen code, empty when none
// was chosen (or the year is empty).
QString ChooseWorkNumber(TUniSQLDatabase &company, const QString &year);

} // namespace wz
