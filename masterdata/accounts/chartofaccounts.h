#pragma once
// The chart of accounts GYUJTOK: one row per year and account, with the
// monthly debit and credit totals of the posting months 0 to 15.
//
// Collective accounts: codes are ordered as text within a year, and an
// account is collective (TIPUS "LC") exactly when the account that follows
// it has a longer code; the last account of a year never is. The chart
// form keeps the mark with the routines below after every insert, change
// and delete. Collective accounts take no postings.

#include <QList>
#include <QString>

class TUniSQLDatabase;

namespace wz {

inline constexpr int kPostingMonths = 16; // TARTOZIK_0 .. TARTOZIK_15, KOVETEL_0 .. KOVETEL_15

inline const QString CollectiveAccountType = QStringLiteral("LC");

// One entry of a drop-down list whose leading letters are stored.
struct ChoiceEntry {
    QString stored;
    QString text;
};

// The account characters (JELLEG), the partner rule (PARTNERKELL) and the
// work-number rule (KLTVKELL) as the chart form lists them.
const QList<ChoiceEntry> &AccountCharacters();
const QList<ChoiceEntry> &PartnerRules();
const QList<ChoiceEntry> &WorkNumberRules();
// The entry that a stored value selects: the first whose text begins with
// it; an empty or unknown value gives the first entry (0).
int ChoiceIndexOf(const QList<ChoiceEntry> &entries, const QString &stored);

// "LC" when the next code (trimmed) is longer than the code, else two blanks.
QString AccountTypeFor(const QString &code, const QString &nextCode);
bool IsCollective(const QString &tipus);

// How the list shows an account: the code indented by one blank less than
// its length (at most eight), and "+" for a collective, "-" for a postable one.
QString IndentedAccountCode(const QString &code);
QString AccountTypeMark(const QString &tipus);

// A code that sorts at or before "0" (the empty code too) cannot be a new account.
bool IsEmptyAccountCode(const QString &code);

// Look-ups in the year's chart; empty texts when there is no such account.
bool AccountExists(TUniSQLDatabase &db, int year, const QString &code);
QString PreviousAccount(TUniSQLDatabase &db, int year, const QString &code);
QString NextAccount(TUniSQLDatabase &db, int year, const QString &code);
// The first code not less than `code` (empty when none).
QString FirstAccountFrom(TUniSQLDatabase &db, int year, const QString &code);

// Sets the account's TIPUS by the account that follows it now.
void RecomputeAccountType(TUniSQLDatabase &db, int year, const QString &code);

// Whether posting lines of the year name the account (debit or credit) or
// its monthly totals hold any turnover: such an account must not vanish.
bool AccountInUse(TUniSQLDatabase &db, int year, const QString &code);

} // namespace wz
