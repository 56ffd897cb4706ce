#pragma once
// The balance-confirmation letters ("Egyenleg közlő levél") and the payment
// reminders ("Felszólító levél"): the partner-side postings of the chosen
// years gathered per item into the workstation's work table <key>WEGYKOZ,
// netted per item into letter items, and written as one letter per partner
// (a band report) for the report printer.
//
//     LetterParams p = form.Params();
//     const QList<LetterItem> items = CollectLetterItems(company, p, key);
//     if (!items.isEmpty()) WriteLetterReport(items, LetterHeadOf(company, p.letterDate), p, ...);

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TUniSQLDatabase;

namespace wz {

struct LetterParams {
    bool reminder = false;   // the payment reminder: customers, one currency
    bool customers = true;   // accounts 31…
    bool suppliers = false;  // accounts 454… and 455…
    QString partner;         // stored code (8 characters); empty: all partners
    int year1 = 0, year2 = 0;
    bool unlinked = false;   // also the unlinked lines of other voucher kinds
    QDate dueLimit, performanceLimit, letterDate;
    QString methods;         // typed payment-method codes, "02, 05"
    int moratorium = 0;      // days
    bool orderByName = false;
    QString currency;        // the reminder's currency
};

struct LetterItem {
    QString partner, accountChar;
    int year = 0;
    QString journal, number, currency;
    double debits = 0, credits = 0;
    double receivable = 0; // TEGY: debits - credits when positive
    double liability = 0;  // KEGY: credits - debits when positive
    QString documentNumber; // EBIZSZAM
    QDate performed, dated, due;
    QString name1, name2, postcode, city, street;
};

// The typed method list as codes: blanks removed, split at commas, empty ones dropped.
QStringList PaymentMethodCodes(const QString &typed);

inline const QString kLetterWorkTableStem = QStringLiteral("WEGYKOZ");

// Builds the work table (dropped again before the return, also on an error)
// and gives the letter items in letter order.
QList<LetterItem> CollectLetterItems(TUniSQLDatabase &company, const LetterParams &params,
                                     const QString &workstationKey);

// The company head of a letter: the CEG row of the year, the newest row
// when that year has none.
struct LetterHead {
    QString name, address, bank, city;
};
LetterHead LetterHeadOf(TUniSQLDatabase &company, int year);

// The template name: "Egykoz_", "EgykozAblakos_" or "Felszol_" + language code.
QString LetterTemplateName(bool reminder, bool envelope, const QString &language);

// The language code of a line of Nyelvek.ini: its first two characters.
QString LanguageCode(const QString &line);

struct LetterOutput {
    QString programDir;  // with its "/"
    QString privateDir;  // with its "/"
    QString templateName;
    bool envelope = false;
    // Called once per partner with more than five currencies.
    std::function<void()> tooManyCurrencies;
};

// Writes the field list (and the layout when sema/alap/ has no template of
// the name) and the data file; gives the data file's path.
QString WriteLetterReport(const QList<LetterItem> &items, const LetterHead &head,
                          const LetterParams &params, const LetterOutput &out);

// The template that "Formátum szerkesztés" edits: the company's copy when
// there is one, else the template folder's (the override when set).
QString LetterTemplateToEdit(const QString &programDir, const QString &companyAlias,
                             const QString &templateOverride, const QString &fileName);

} // namespace wz
