#pragma once
// The form of a per-year code list (yearcoderecord.h): the list of the
// year's rows over the year, the code, the name and the "Zárt" box. The
// work numbers and the cost centres are such lists; each names its own
// table, code column and texts, and adds what is its own.

#include "masterdata/common/masterdataform.h"

#include <QString>

class QCheckBox;
class QLineEdit;

namespace wz {

// What a list calls its year, its code and its name.
struct YearCodeFormTexts {
    QString yearLabel;  // of the year field
    QString codeLabel;  // of the code field
    QString codeColumn; // the code's column title
    QString nameColumn; // the name's column title
    QString codeTaken;  // a new code the year has already
    QString codeEmpty;  // a new code that is empty
};

class TYearCodeForm : public TMasterDataForm {
public:
    int Year() const { return m_year; }

    QLineEdit *EditEv;
    QLineEdit *EditKod;
    QLineEdit *EditNev;
    QCheckBox *CheckZart;

protected:
    TYearCodeForm(TUniSQLDatabase &company, int year, const QString &table,
                  const QString &codeField, const YearCodeFormTexts &texts, QWidget *parent);

    QString KeyField() const override { return m_codeField; }
    void ShowRecord() override;
    void WriteRecord() override;
    void InitNewRecord() override;
    void InitModifiedRecord() override;
    QWidget *FocusField(EditMode mode) override;
    // A new code that is neither taken in the year nor empty, and a year
    // field that holds a number; false after the message.
    bool CheckEdit(EditMode mode) override;
    // Whether the year has the code already.
    virtual bool CodeTaken(const QString &code) = 0;

    // The code of the record being edited, without trailing blanks.
    QString EditedCode();

    const int m_year;

private:
    QString m_codeField;
    YearCodeFormTexts m_texts;
};

} // namespace wz
