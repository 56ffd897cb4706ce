#pragma once
// The attachment rules of a company: <ProgramDir>sema/<company>/mellekl.ini,
// section [SETUP]. Without the file the voucher attachments are off.
//
//     [SETUP]
//     KONTIR1=3811        posting account that calls for attachments
//     AZON1=1000-1999     serial range of the rule ("500": 0-500, "500-": 500 and up)
//     KOD1=F              form code of the rule
//     NAPLO1=P1           journals after whose vouchers the window opens on its own
//     KODNEV=F/C/L        the form codes offered
//     TERM=,  CSVDIR=csv\  WIDTH=8   the monthly attachment file
//
// Numbered keys are read n = 1, 2, ... up to the first missing or empty value.

#include <QString>
#include <QStringList>

#include <vector>

namespace wz {

inline constexpr qint64 kAttachmentSerialMax = 999999999999999999LL;

struct AttachmentRange {
    qint64 low = 0;
    qint64 high = kAttachmentSerialMax;
};

struct TAttachmentRules {
    QStringList Accounts;     // KONTIRn
    QStringList RangeTexts;   // AZONn as written
    QStringList Codes;        // KODn
    QStringList Journals;     // NAPLOn
    QString CodeNames;        // KODNEV
    QStringList OfferedCodes; // KODNEV split at "/", each trimmed
    std::vector<AttachmentRange> Ranges;
    QString Separator = QStringLiteral(",");  // TERM
    QString CsvDir = QStringLiteral("csv\\"); // CSVDIR, always ending in a separator
    int Width = 8;                            // WIDTH
};

// <ProgramDir>sema/<companyAlias>/mellekl.ini (found without regard to case).
QString AttachmentRulesPath(const QString &companyAlias);

// Reads the rules. False without a message when there is no file; false
// after its message when the rules are faulty.
bool LoadAttachmentRules(TAttachmentRules &rules, const QString &fileName);

// Writes CSVDIR back into the rules file.
void SaveAttachmentFolder(const QString &folder, const QString &fileName);

// A range text as low and high end; false when a part is not an integer.
bool ParseAttachmentRange(const QString &text, AttachmentRange &range);

// The range check of a code and two serial numbers. A number below the low
// end of the code's rule (other than 0) counts from the start of the range
// and is changed in place. `maximum` is the rule's high end, -1 when no
// rule has the code.
struct AttachmentRangeCheck {
    bool allowed = false;
    qint64 maximum = -1;
};
AttachmentRangeCheck CheckAttachmentRange(const TAttachmentRules &rules, const QString &code,
                                          qint64 &from, qint64 &to);

// The index of the rule (from 1) whose account one of the accounts equals
// after trimming, the first in rule order; 0 when none.
int MatchAttachmentRule(const TAttachmentRules &rules, const QStringList &lineAccounts);

// A serial number text as an integer, 0 when it is not one.
qint64 AttachmentSerial(const QString &text);

} // namespace wz
