#pragma once
// The partner change log PARTLOG of the company database: a copy of the
// partner row before an edit ("ORIG"), after each save ("UPDATED") or at the
// first save of a partner without log rows ("INS"). The customer firm's
// supplement writes the same layout with its own columns filled.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class TUniSQLDatabase;

namespace wz {

// The 72 columns of PARTLOG in their order.
QStringList PartnerLogColumns();

// Creates PARTLOG (with its index on PAZON) when missing; an older layout
// gets PENZFORGAFA and ADOTIPUS after EUADOSZAM (empty texts in its rows)
// and MEGJ widened to char(80).
void EnsurePartnerLogTable(TUniSQLDatabase &company);

// Whether the log holds a row of the partner; false also when it cannot be
// read (a missing table).
bool PartnerLogHasRow(TUniSQLDatabase &company, const QString &code);

// One log row of the partner with that code, the supplement columns empty.
// With logging off nothing happens. A status other than "ORIG" becomes
// "INS" when the partner has no log row yet. Errors of creating or altering
// the table reach the caller; false when the insert itself failed.
bool WritePartnerLog(TUniSQLDatabase &company, bool logEnabled, const QString &user,
                     const QString &time, const QString &status, const QString &code);
inline const QString kPartnerLogFailed = QStringLiteral("Nem sikerült a PARTLOG -ba irni!");

// The time text of a log row: "yyyy.mm.dd hh:mm".
QString PartnerLogTime(const QDateTime &moment);

// What the log browser shows.
struct PartnerLogFilter {
    QDate from;
    QDate to;
    bool byCode = true;
    QString code; // typed: six characters, "-", two characters
    bool orderByDate = false;
};

// Every column of PARTLOG in the time range (the whole last day included)
// and, when asked and given, of one partner.
QString PartnerLogQuery(const PartnerLogFilter &filter);

} // namespace wz
