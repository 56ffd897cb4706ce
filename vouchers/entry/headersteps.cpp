#include "vouchers/entry/headersteps.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/text/rounding.h"

namespace wz {

namespace {

const QString kEuVatOwner = QStringLiteral("EUAFA");

QList<EventLine> TemplateLines(TUniSQLDatabase &db, int year, const QStringList &owners)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("SELECT SZOVEG, TARTOZIK, KOVETEL, KEPLET FROM GAZDES WHERE EV=:EV"
                            " AND AZON=':AZON' AND TULAJ IN (':T1', ':T2') ORDER BY SORSZAM"));
    q.SetParamText(QStringLiteral("EV"), QString::number(year));
    q.SetParamText(QStringLiteral("AZON"), EventLineId);
    q.SetParamText(QStringLiteral("T1"), owners.value(0));
    q.SetParamText(QStringLiteral("T2"), owners.value(owners.size() > 1 ? 1 : 0));
    q.Open();
    QList<EventLine> lines;
    for (q.First(); !q.Eof(); q.Next())
        lines.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(),
                      q.Fields(2).AsString().trimmed(), q.Fields(3).AsString().trimmed()});
    return lines;
}

} // namespace

bool LinkedVouchersAllowed(const QString &kind, bool creditNote)
{
    static const QStringList settling = {"PT", "BA", "B ", "VE", "NY", "KO", "ZA", "HE", "AK"};
    if (settling.contains(kind))
        return true;
    return creditNote && (kind == QLatin1String("BE") || kind == QLatin1String("KI"));
}

PostingTemplate JournalPostingTemplate(TUniSQLDatabase &db, int year, const QString &journal,
                                       const QString &direction)
{
    const QString code = journal.trimmed();
    PostingTemplate t;
    t.lines = TemplateLines(db, year, {code, code + direction.trimmed()});
    if (!t.lines.isEmpty())
        t.journalAccount =
            direction == QLatin1String("+") ? t.lines.first().debit : t.lines.first().credit;
    if (t.lines.size() > kTemplateLinesProposed)
        t.lines.resize(kTemplateLinesProposed);
    return t;
}

EventLine EuVatTemplate(TUniSQLDatabase &db, int year)
{
    const QList<EventLine> stored = TemplateLines(db, year, {kEuVatOwner});
    if (!stored.isEmpty())
        return stored.first();
    const QString rowText = QStringLiteral("EU belüli besz.fiz.ÁFA");
    SqlExec(db,
            QStringLiteral("INSERT INTO GAZDES (EV, TULAJ, AZON, JELLEG, SORSZAM, SZOVEG, TARTOZIK,"
                           " KOVETEL, KEPLET, TARTALEK) VALUES (:EV, ':OWNER', ':LINE', '', 1,"
                           " ':TEXT', '368', '467', '', ''), (:EV, '', ':OWNER', '-', 0, ':TEXT',"
                           " '', '', '', '')"),
            {{"EV", QString::number(year)},
             {"OWNER", kEuVatOwner},
             {"LINE", EventLineId},
             {"TEXT", rowText}});
    // The form shows its own text until the year's line is read again.
    return {QStringLiteral("EU-n belüli beszerzés Fiz.ÁFA"), QStringLiteral("368"),
            QStringLiteral("467"), QString()};
}

VoucherTotals PostedVoucherTotals(double gross, double net, double rate)
{
    VoucherTotals v;
    v.DEV1 = net;
    v.DEV2 = v.DEV3 = gross;
    v.FT1 = RoundHalfEven(net * rate);
    v.FT2 = v.FT3 = RoundHalfEven(gross * rate);
    return v;
}

} // namespace wz
