// VAT types of a voucher's VAT lines, read from the yearly VAT definition
// file that is shipped in the program folder ("afa2024e.ini" ...).
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace wz {

// One type line of a definition file.
struct VatTypeRecord {
    QString kind; // "F" payable, "L" deductible, "H" correction of deductible VAT
    QString code; // the code as read (5 characters) followed by one blank
    QString name;
    QString rate1, rate2, rate3;        // allowed VAT percentages, two blanks when unused
    QString rate4;                      // "25" when one of the rates is "20", else two blanks
    QString teRule, apportRule, euRule; // "?" the user decides, "I" always, else never
    int mainRows[3] = {0, 0, 0};
    int furtherRows[3] = {0, 0, 0};
    int teRow = 0;
    int apportRow = 0;
    int euRow = 0;
    int spareRow = 0;

    // The code a VAT line carries: the first four characters ("ISZ ", "EUIS").
    QString typeCode() const { return code.left(4); }
};

// The definition file of a VAT obligation date given as "yyyymmdd".
QString VatDefinitionFileName(const QString &vatDate);

// True for the types whose VAT the buyer pays (EU acquisitions, imports and
// the domestic reverse-charge types).
bool IsSelfAssessedVatType(const QString &code, const QDate &vatDate);

class TAFAini {
public:
    // Empties the table and reads the type lines of `fileName`; a relative
    // name is looked up in the program folder without regard to case. A
    // missing file leaves the table empty and is no error. A type line with a
    // row that is no whole number stops the reading there (the lines before it
    // stay), as does a file that stays busy: the error box "HIBA!" says what
    // was wrong, and the result is false with the same text in ErrorText().
    bool LoadVatTypes(const QString &fileName);

    // Record number 1..Count() of the first type of that kind and code (both
    // compared without surrounding blanks), or -1.
    int FindVatType(const QString &kind, const QString &code) const;

    // The return rows of a type as the VAT screen shows them ("12 40 ").
    QString ReturnRowsText(const QString &kind, const QString &code, bool euFlag, bool apportFlag,
                           bool fixedAssetFlag) const;

    // The share of VAT in a gross amount at the highest rate of the file:
    // r * 100 / (r + 100); 0 without rates.
    double TopRateGrossShare() const { return m_topRateGrossShare; }

    int Count() const { return int(m_records.size()); }
    // Record `number`, counted from 1.
    const VatTypeRecord &Record(int number) const { return m_records.at(number - 1); }
    const QList<VatTypeRecord> &Records() const { return m_records; }

    // The version of the last file read ("8.01"), empty without a version line.
    QString Version() const { return m_version; }
    QString ErrorText() const { return m_errorText; }

    static inline const QString ErrorCaption = QStringLiteral("HIBA!");

private:
    QList<VatTypeRecord> m_records;
    double m_topRateGrossShare = 0;
    QString m_version;
    QString m_errorText;
};

} // namespace wz
