#pragma once
// Work numbers (MUNKASZA, per year) and the ledger accounts each of them may
// be posted with (MSZFKSZ: one row per year, work number and account; no
// rows means no restriction).

#include <QString>
#include <QStringList>

class TUniSQLDatabase;

namespace wz {

// The account list as typed on the work-number form, checked: blanks are
// removed, only digits, line breaks and "," may remain, and every item must
// be a postable account of the year, each named once.
struct WorkNumberAccountList {
    bool ok = false;
    QString message;   // the refusal, shown captioned "HIBÁS KITÖLTÉS!"
    QStringList items; // the accounts in the order typed
};
WorkNumberAccountList CheckWorkNumberAccounts(TUniSQLDatabase &db, int year, const QString &text);

// A postable (not collective) account of the year.
bool IsPostableAccount(TUniSQLDatabase &db, int year, const QString &code);

bool WorkNumberExists(TUniSQLDatabase &db, int year, const QString &code);
// The work number's accounts ordered by code, joined by ",".
QString WorkNumberAccounts(TUniSQLDatabase &db, int year, const QString &code);
// Replaces the work number's account rows by the items.
void StoreWorkNumberAccounts(TUniSQLDatabase &db, int year, const QString &code,
                             const QStringList &items);

} // namespace wz
