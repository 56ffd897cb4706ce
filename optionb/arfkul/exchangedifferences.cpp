#include "optionb/arfkul/exchangedifferences.h"

#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/voucherkey.h"
#include "core/sql/worktable.h"
#include "core/settings/programsettings.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "masterdata/settlement/settlement.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace wz {

namespace {

// One settlement, real or fictive: the settling voucher, its partner, amounts
// and accounts, and the voucher it settles.
struct Settlement {
    int year = 0;
    QString journal, number, partner, currency;
    double ft = 0, dev = 0;
    VoucherKey settled;
    QString debit, credit;
};

struct DiffLine {
    double ft = 0;
    QString debit, credit, partner, workNumber, text;
    VoucherKey settled;
};

QString AmountLiteral(double v)
{
    return QString::number(v, 'f', 2);
}

QString Day(const QDate &d)
{
    return SqlText(d.toString(QStringLiteral("yyyy-MM-dd")));
}

QString KeyText(const VoucherKey &k)
{
    return QString::number(k.year) + QLatin1Char('|') + k.journal + QLatin1Char('|') + k.number;
}

// Not cancelled, not excluded: ALL1 and HIBAJEL other than "S".
QString Live(const QString &header, const QString &line)
{
    return QStringLiteral(" AND IFNULL(") + header + QStringLiteral(".ALL1, '') <> 'S' AND IFNULL(") +
           line + QStringLiteral(".HIBAJEL, '') <> 'S'");
}

const QString kSettlementColumns = QStringLiteral(
    " (EV integer, TIPUS char(2), BIZSZAM char(10), PAZON char(8), FT numeric(14,2),"
    " DEV numeric(14,2), PENZNEM char(3), KAPCSBIZ_EV integer, KAPCSBIZ_TIP char(2),"
    " KAPCSBIZ_BSZ char(10), KONT1 char(8), KONT2 char(8))");
const QString kSettlementFields =
    QStringLiteral("EV, TIPUS, BIZSZAM, PAZON, FT, DEV, PENZNEM, KAPCSBIZ_EV, KAPCSBIZ_TIP,"
                   " KAPCSBIZ_BSZ, KONT1, KONT2");

QList<Settlement> ReadWorkSettlements(TUniSQLDatabase &db, const TWorkTable &work)
{
    QList<Settlement> out;
    const auto rows = SqlTextRows(
        db, QStringLiteral("SELECT EV, TRIM(IFNULL(TIPUS, '')), TRIM(BIZSZAM), TRIM(IFNULL(PAZON,"
                           " '')), FT, DEV, TRIM(IFNULL(PENZNEM, '')), KAPCSBIZ_EV,"
                           " TRIM(KAPCSBIZ_TIP), TRIM(KAPCSBIZ_BSZ), TRIM(IFNULL(KONT1, '')),"
                           " TRIM(IFNULL(KONT2, '')) FROM ") +
                work.Sql());
    for (const QStringList &r : rows) {
        Settlement s;
        s.year = r.value(0).toInt();
        s.journal = r.value(1);
        s.number = r.value(2);
        s.partner = r.value(3);
        s.ft = r.value(4).toDouble();
        s.dev = r.value(5).toDouble();
        s.currency = r.value(6);
        s.settled = {r.value(7).toInt(), r.value(8), r.value(9)};
        s.debit = r.value(10);
        s.credit = r.value(11);
        out << s;
    }
    return out;
}

// The settlements of the month into the "_0" table, identical rows summed
// into the settlement table.
void CollectSettlements(TUniSQLDatabase &db, const ExchangeDiffParams &p, const TWorkTable &all,
                        const TWorkTable &work)
{
    SqlExec(db, QStringLiteral("INSERT INTO ") + all.Sql() + QStringLiteral(" (") +
                    kSettlementFields +
                    QStringLiteral(") SELECT t.EV, t.TIPUS, t.BIZSZAM, IFNULL(t.PAZON, ''), t.FT,"
                                   " t.DEV, IFNULL(t.PNZNEM, ''), t.KAPCSBIZ_EV, t.KAPCSBIZ_TIP,"
                                   " t.KAPCSBIZ_BSZ, IFNULL(t.KONT1, ''), IFNULL(t.KONT2, '') FROM"
                                   " BIZTET t JOIN BIZFEJ f ON f.EV = t.EV AND f.TIPUS = t.TIPUS"
                                   " AND f.BIZSZAM = t.BIZSZAM WHERE t.EV = ") +
                    QString::number(p.settleYear) + QStringLiteral(" AND t.HO = ") +
                    QString::number(p.settleMonth) + Live(QStringLiteral("f"), QStringLiteral("t")) +
                    QStringLiteral(" AND t.KAPCSBIZ_BSZ > '0' AND IFNULL(t.JELLEG, '') <> 'AK'"
                                   " AND t.DEV > 0.01"));
    SqlExec(db, QStringLiteral("INSERT INTO ") + work.Sql() + QStringLiteral(" (") +
                    kSettlementFields +
                    QStringLiteral(") SELECT EV, TIPUS, BIZSZAM, PAZON, SUM(FT), SUM(DEV), PENZNEM,"
                                   " KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, KONT1, KONT2 FROM ") +
                    all.Sql() +
                    QStringLiteral(" GROUP BY EV, TIPUS, BIZSZAM, PAZON, PENZNEM, KAPCSBIZ_EV,"
                                   " KAPCSBIZ_TIP, KAPCSBIZ_BSZ, KONT1, KONT2"));
}

// The fictive settlements of the open items, appended to the settlement
// table; a rate not given stops with the message naming the currency and
// the day, and nothing is appended.
void CollectOpenItems(TUniSQLDatabase &db, TUniSQLDatabase &master, const ExchangeDiffParams &p,
                      const QStringList &revalued, const AskMissingRate &ask,
                      const TWorkTable &work, QString &failure)
{
    if (revalued.isEmpty())
        return;
    TWorkTable open(db, ProgramSettings().WorkstationKey, QStringLiteral("WKINTVAN"));
    SqlExec(db, QStringLiteral("CREATE TABLE ") + open.Sql() +
                    QStringLiteral(" (EV integer, TIPUS char(2), BIZSZAM char(10), FKSZ char(8),"
                                   " PAZON char(8), TARTDEV numeric(14,2), KOVDEV numeric(14,2),"
                                   " PENZNEM char(3), DATUM2 date)"));
    const QString year = QString::number(p.settleYear);
    const QString accounts = SqlTextList(revalued);
    const QString day = Day(p.revaluationDate);
    for (const QString &side : {QStringLiteral("KONT1"), QStringLiteral("KONT2")}) {
        const QString amount = side == QLatin1String("KONT1") ? QStringLiteral("TARTDEV")
                                                              : QStringLiteral("KOVDEV");
        // The open items' own lines on a revalued account.
        SqlExec(db, QStringLiteral("INSERT INTO ") + open.Sql() +
                        QStringLiteral(" (EV, TIPUS, BIZSZAM, FKSZ, PAZON, ") + amount +
                        QStringLiteral(", PENZNEM, DATUM2) SELECT t.EV, t.TIPUS, t.BIZSZAM, t.") +
                        side +
                        QStringLiteral(", IFNULL(t.PAZON, ''), SUM(t.DEV), f.PENZNEM, f.DATUM2"
                                       " FROM BIZTET t JOIN BIZFEJ f ON f.EV = t.EV AND f.TIPUS ="
                                       " t.TIPUS AND f.BIZSZAM = t.BIZSZAM WHERE t.EV = ") +
                        year +
                        QStringLiteral(" AND IFNULL(TRIM(t.KAPCSBIZ_BSZ), '') = '' AND"
                                       " IFNULL(f.PENZNEM, 'HUF') <> 'HUF'") +
                        Live(QStringLiteral("f"), QStringLiteral("t")) +
                        QStringLiteral(" AND f.DATUM1 <= ") + day + QStringLiteral(" AND t.") +
                        side + QStringLiteral(" IN (") + accounts +
                        QStringLiteral(") GROUP BY t.EV, t.TIPUS, t.BIZSZAM, t.") + side +
                        QStringLiteral(", t.PAZON, f.PENZNEM, f.DATUM2"));
        // The lines that settle them.
        SqlExec(db, QStringLiteral("INSERT INTO ") + open.Sql() +
                        QStringLiteral(" (EV, TIPUS, BIZSZAM, FKSZ, PAZON, ") + amount +
                        QStringLiteral(", PENZNEM, DATUM2) SELECT s.KAPCSBIZ_EV, s.KAPCSBIZ_TIP,"
                                       " s.KAPCSBIZ_BSZ, s.") +
                        side +
                        QStringLiteral(", IFNULL(s.PAZON, ''), SUM(s.DEV), v.PENZNEM, v.DATUM2"
                                       " FROM BIZTET s JOIN BIZFEJ sf ON sf.EV = s.EV AND sf.TIPUS ="
                                       " s.TIPUS AND sf.BIZSZAM = s.BIZSZAM JOIN BIZFEJ v ON v.EV ="
                                       " s.KAPCSBIZ_EV AND v.TIPUS = s.KAPCSBIZ_TIP AND v.BIZSZAM ="
                                       " s.KAPCSBIZ_BSZ WHERE s.KAPCSBIZ_EV = ") +
                        year +
                        QStringLiteral(" AND s.KAPCSBIZ_BSZ > '0' AND IFNULL(v.PENZNEM, 'HUF') <>"
                                       " 'HUF' AND v.DATUM2 <= ") +
                        day + Live(QStringLiteral("sf"), QStringLiteral("s")) +
                        QStringLiteral(" AND IFNULL(s.JELLEG, '') <> 'AK' AND s.EV ") +
                        (p.settledInYearOnly ? QStringLiteral("= ") : QStringLiteral(">= ")) +
                        year + QStringLiteral(" AND s.") + side + QStringLiteral(" IN (") +
                        accounts +
                        QStringLiteral(") GROUP BY s.KAPCSBIZ_EV, s.KAPCSBIZ_TIP, s.KAPCSBIZ_BSZ,"
                                       " s.") +
                        side + QStringLiteral(", s.PAZON, v.PENZNEM, v.DATUM2"));
    }
    QHash<int, std::pair<QString, QString>> rateOf; // year: bank, kind
    QStringList values;
    for (const QStringList &g : SqlTextRows(
             db, QStringLiteral("SELECT EV, TRIM(TIPUS), TRIM(BIZSZAM), TRIM(FKSZ), TRIM(PAZON),"
                                " UPPER(TRIM(IFNULL(PENZNEM, ''))), SUM(IFNULL(TARTDEV, 0)),"
                                " SUM(IFNULL(KOVDEV, 0)) FROM ") +
                     open.Sql() +
                     QStringLiteral(" GROUP BY EV, TIPUS, BIZSZAM, FKSZ, PAZON, PENZNEM"
                                    " ORDER BY 1, 2, 3, 4, 5"))) {
        const double tart = g.value(6).toDouble(), kov = g.value(7).toDouble();
        const double balance = tart - kov;
        const QString currency = g.value(5);
        if (std::abs(balance) < 0.01 || currency == BaseCurrency ||
            currency == QLatin1String("FT") || currency.isEmpty())
            continue;
        const int voucherYear = g.value(0).toInt();
        if (!rateOf.contains(voucherYear)) {
            const QStringList ceg = SqlTextRows(
                db, QStringLiteral("SELECT TRIM(IFNULL(ARFBANK, '')), IFNULL(ARFTIP, 0) FROM CEG"
                                   " WHERE EV = ") +
                        QString::number(voucherYear))
                                        .value(0);
            const int tip = ceg.value(1).toInt();
            rateOf.insert(voucherYear,
                          {ceg.value(0), tip == 0   ? QStringLiteral("K")
                                         : tip == 1 ? QStringLiteral("E")
                                                    : QStringLiteral("V")});
        }
        const auto [bank, kind] = rateOf.value(voucherYear);
        const std::optional<double> huf =
            ConvertToHuf(master, currency, bank, kind, p.revaluationDate, balance, ask);
        if (!huf) {
            failure = QStringLiteral("Nincs árfolyam: ") + currency + QLatin1Char(' ') +
                      p.revaluationDate.toString(QStringLiteral("yyyy.MM.dd.")) +
                      QStringLiteral("\nAz árfolyam különbözet nem készült el.");
            return;
        }
        const double ft = p.roundForints ? RoundHalfEven(std::abs(*huf)) : std::abs(*huf);
        const bool creditBalance = kov >= tart;
        values << QStringLiteral("(") + year + QStringLiteral(", '', 'ATERT.', ") +
                      SqlText(g.value(4)) + QStringLiteral(", ") + AmountLiteral(ft) +
                      QStringLiteral(", ") + AmountLiteral(std::abs(balance)) +
                      QStringLiteral(", ") + SqlText(currency) + QStringLiteral(", ") +
                      g.value(0) + QStringLiteral(", ") + SqlText(g.value(1)) +
                      QStringLiteral(", ") + SqlText(g.value(2)) + QStringLiteral(", ") +
                      SqlText(creditBalance ? g.value(3) : QStringLiteral("*")) +
                      QStringLiteral(", ") +
                      SqlText(creditBalance ? QStringLiteral("*") : g.value(3)) +
                      QStringLiteral(")");
    }
    if (!values.isEmpty())
        SqlExec(db, QStringLiteral("INSERT INTO ") + work.Sql() + QStringLiteral(" (") +
                        kSettlementFields + QStringLiteral(") VALUES ") +
                        values.join(QStringLiteral(", ")));
}

struct VoucherPart {
    QString workNumber;
    double ft = 0, dev = 0;
};

// The settled voucher's forint and currency amounts: its lines on a revalued
// account in one part, or all its lines per work number.
QList<VoucherPart> SettledParts(TUniSQLDatabase &db, const VoucherKey &k, bool perWorkNumber,
                                const QString &accounts)
{
    QList<VoucherPart> parts;
    if (accounts.isEmpty())
        return parts;
    const QString where = QStringLiteral(" FROM BIZTET t JOIN BIZFEJ f ON f.EV = t.EV AND f.TIPUS ="
                                         " t.TIPUS AND f.BIZSZAM = t.BIZSZAM WHERE ") +
                          VoucherKeyCondition(k, VoucherKeyColumns().Of(QStringLiteral("t"))) +
                          QStringLiteral(" AND IFNULL(f.PENZNEM, 'HUF') <> 'HUF'");
    const auto rows =
        perWorkNumber
            ? SqlTextRows(db, QStringLiteral("SELECT TRIM(IFNULL(t.GYAZON1, '')), SUM(t.FT),"
                                             " SUM(t.DEV)") +
                                  where + QStringLiteral(" GROUP BY 1 ORDER BY 1"))
            : SqlTextRows(db, QStringLiteral("SELECT '', SUM(t.FT), SUM(t.DEV)") + where +
                                  QStringLiteral(" AND (t.KONT1 IN (") + accounts +
                                  QStringLiteral(") OR t.KONT2 IN (") + accounts +
                                  QStringLiteral(")) HAVING COUNT(*) > 0"));
    for (const QStringList &r : rows)
        parts << VoucherPart{r.value(0), r.value(1).toDouble(), r.value(2).toDouble()};
    return parts;
}

QList<DiffLine> ComputeLines(TUniSQLDatabase &db, const ExchangeDiffParams &p,
                             QList<Settlement> settlements, const QStringList &revalued)
{
    const QSet<QString> isRevalued(revalued.begin(), revalued.end());
    const QString accounts = SqlTextList(revalued);
    const QString gain = p.openItems ? p.openGainAccount : p.gainAccount;
    const QString loss = p.openItems ? p.openLossAccount : p.lossAccount;
    std::stable_sort(settlements.begin(), settlements.end(),
                     [](const Settlement &a, const Settlement &b) {
                         const QString ka = KeyText(a.settled), kb = KeyText(b.settled);
                         return ka != kb ? ka < kb : a.number < b.number;
                     });
    QHash<QString, QList<VoucherPart>> partsOf;
    QList<DiffLine> lines;
    for (const Settlement &s : settlements) {
        const QString key = KeyText(s.settled);
        if (!partsOf.contains(key))
            partsOf.insert(key, SettledParts(db, s.settled, p.perWorkNumber, accounts));
        const QList<VoucherPart> &parts = partsOf[key];
        double total = 0;
        for (const VoucherPart &part : parts)
            total += part.dev;
        for (const VoucherPart &part : parts) {
            if (part.dev == 0 || total == 0)
                continue;
            // A settlement is shared among the work numbers by their currency amounts.
            const double share = parts.size() == 1 ? 1.0 : part.dev / total;
            const double rate = part.ft / part.dev;
            double diff = s.ft * share - s.dev * share * rate;
            diff = p.roundForints ? RoundHalfEven(diff) : ToCents(diff);
            const QString &gainSide = diff > 0 ? s.credit : s.debit;
            const QString &lossSide = diff > 0 ? s.debit : s.credit;
            const bool gainMarked = isRevalued.contains(gainSide);
            const bool lossMarked = isRevalued.contains(lossSide);
            if (std::abs(diff) <= 0.01 || gainMarked == lossMarked)
                continue;
            DiffLine l;
            l.ft = std::abs(diff);
            l.debit = gainMarked ? gainSide : loss;
            l.credit = gainMarked ? gain : lossSide;
            l.partner = s.partner;
            l.workNumber = p.perWorkNumber ? part.workNumber : QString();
            l.settled = s.settled;
            l.text = QString::number(s.year) + QLatin1Char(' ') + s.journal + QLatin1Char(' ') +
                     s.number + QStringLiteral(" árfolyam különbözet");
            lines << l;
        }
    }
    return lines;
}

void InsertHeader(TUniSQLDatabase &db, const ExchangeDiffParams &p, const QString &number,
                  const QString &now)
{
    const QString date = Day(ExchangeDiffDocumentDate(p.akYear, p.akMonth));
    SqlExec(db, QStringLiteral("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1, DATUM2,"
                               " DATUM3, FT1, FT2, FT3, FT4, PENZNEM, DEV1, DEV2, DEV3, DEV4,"
                               " SZOVEG1, SZOVEG2, SZOVEG3, SZOVEG4, KONYVELENDO, ALL1, ALL2,"
                               " KKAMAT, ADATOK, UTALAS, FELSZOLITAS, TARDEX, PERES, ATVETT,"
                               " EGYEBADATOK, LEV3, FELDAT, MODDAT, FELH, GEP, JELLEG) VALUES (") +
                    SqlText(p.akJournal) + QStringLiteral(", ") + QString::number(p.akYear) +
                    QStringLiteral(", ") + SqlText(number) + QStringLiteral(", '', ") +
                    QString::number(p.akMonth) + QStringLiteral(", ") + date + QStringLiteral(", ") +
                    date + QStringLiteral(", ") + date +
                    QStringLiteral(", 0, 0, 0, 0, 'HUF', 0, 0, 0, 0, 'Árfolyam különbözet', '', '',"
                                   " '', '1', '', ' ', 0, '  ', ' ', ' ', ' ', ' ', ' ', '', ' ', ") +
                    now + QStringLiteral(", ") + now + QStringLiteral(", 'arfKul', ' ', 'AK')"));
}

void InsertLine(TUniSQLDatabase &db, const ExchangeDiffParams &p, const QString &number, int line,
                const DiffLine &d, const QString &now)
{
    SqlExec(db, QStringLiteral("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV,"
                               " OSSZEGDEV, PNZNEM, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, KONT1,"
                               " KONT2, PAZON, GYAZON1, GYAZON2, GYAZON3, KONT3, KONT4, JELLEG,"
                               " SZOVEG, IRANY, HIBAJEL, FELDAT, MODDAT, FELH, GEP) VALUES (") +
                    SqlText(p.akJournal) + QStringLiteral(", ") + QString::number(p.akYear) +
                    QStringLiteral(", ") + SqlText(number) + QStringLiteral(", ") +
                    QString::number(line) + QStringLiteral(", ") + QString::number(p.akMonth) +
                    QStringLiteral(", ") + AmountLiteral(d.ft) + QStringLiteral(", 0, 0, '', ") +
                    QString::number(d.settled.year) + QStringLiteral(", ") +
                    SqlText(d.settled.journal) + QStringLiteral(", ") + SqlText(d.settled.number) +
                    QStringLiteral(", ") + SqlText(d.debit) + QStringLiteral(", ") +
                    SqlText(d.credit) + QStringLiteral(", ") + SqlText(d.partner) +
                    QStringLiteral(", ") + SqlText(d.workNumber) +
                    QStringLiteral(", '', '', '', '', 'AK', ") + SqlText(d.text) +
                    QStringLiteral(", ' ', '', ") + now + QStringLiteral(", ") + now +
                    QStringLiteral(", 'ArfKul', ' ')"));
}

} // namespace

QString ExchangeDiffDocumentNumber(int month, int index)
{
    if (index < 0 || index > 26)
        return {};
    const QString base = QStringLiteral("AK") + QString::number(month).rightJustified(2, '0');
    return index == 0 ? base : base + QChar(u'A' + index - 1);
}

QDate ExchangeDiffDocumentDate(int year, int month)
{
    if (month <= 1)
        return QDate(year, 1, 31);
    if (month >= 12)
        return QDate(year, 12, 31);
    const QDate first(year, month, 1);
    return first.addDays(first.daysInMonth() - 1);
}

QStringList RevaluedAccounts(TUniSQLDatabase &db, int year, const QString &accountList)
{
    QStringList conditions;
    for (const QString &item : accountList.split(QLatin1Char(','))) {
        const QString prefix = item.trimmed().left(100);
        if (!prefix.isEmpty())
            conditions << QStringLiteral("GYAZON LIKE ") + SqlLikePrefix(prefix);
    }
    if (conditions.isEmpty())
        return {};
    QStringList out;
    for (const QStringList &r :
         SqlTextRows(db, QStringLiteral("SELECT TRIM(GYAZON) FROM GYUJTOK WHERE EV = ") +
                             QString::number(year) +
                             QStringLiteral(" AND IFNULL(TIPUS, '') <> 'LC' AND (") +
                             conditions.join(QStringLiteral(" OR ")) +
                             QStringLiteral(") ORDER BY GYAZON")))
        out << r.value(0);
    return out;
}

ExchangeDiffOutcome CheckExchangeDiffParams(TUniSQLDatabase &db, const ExchangeDiffParams &p)
{
    ExchangeDiffOutcome out;
    const QString year = QString::number(p.akYear);
    SqlExec(db, QStringLiteral("UPDATE BIZTIP SET JELLEG = 'AK' WHERE AZON = 'AK' AND EV = ") + year);
    const auto journal = SqlTextRows(
        db, QStringLiteral("SELECT TRIM(IFNULL(JELLEG, '')) FROM BIZTIP WHERE EV = ") + year +
                QStringLiteral(" AND AZON = ") + SqlText(p.akJournal.trimmed().left(2)));
    if (journal.size() != 1) {
        out.message = QStringLiteral("Nem jó napló kód!");
        out.field = ExchangeDiffField::Journal;
        return out;
    }
    if (journal.first().value(0) != QLatin1String("AK")) {
        out.message = QStringLiteral("Csak \"AK\" jellegű napló használható!");
        out.field = ExchangeDiffField::Journal;
        return out;
    }
    const QList<std::pair<QString, ExchangeDiffField>> accounts{
        {p.openItems ? p.openGainAccount : p.gainAccount, ExchangeDiffField::GainAccount},
        {p.openItems ? p.openLossAccount : p.lossAccount, ExchangeDiffField::LossAccount}};
    for (const auto &[account, field] : accounts) {
        const auto rows = SqlTextRows(
            db, QStringLiteral("SELECT TRIM(IFNULL(TIPUS, '')) FROM GYUJTOK WHERE EV = ") + year +
                    QStringLiteral(" AND GYAZON = ") + SqlText(account.trimmed()));
        if (rows.size() != 1)
            out.message = QStringLiteral("Nem jó kontírszám! ") + account;
        else if (rows.first().value(0) == QLatin1String("LC"))
            out.message = QStringLiteral("Gyűjtő számlát nem adhat meg! ") + account;
        if (!out.message.isEmpty()) {
            out.field = field;
            return out;
        }
    }
    return out;
}

ExchangeDiffOutcome RunExchangeDifferences(TUniSQLDatabase &db, TUniSQLDatabase &master,
                                           const ExchangeDiffParams &p, const AskMissingRate &ask,
                                           const std::function<void(int)> &step)
{
    auto at = [&](int s) {
        if (step)
            step(s);
    };
    ExchangeDiffOutcome out;
    TNamedRunLock runLock(db, kExchangeDiffRunName);
    if (!runLock.Held()) {
        out.message = kExchangeDiffBusyText;
        return out;
    }
    QList<DiffLine> lines;
    try {
        at(1);
        const QStringList revalued = RevaluedAccounts(db, p.akYear, p.accountList);
        // The settlements and their rates first: a missing rate leaves the
        // earlier documents as they were.
        at(2);
        at(3);
        // The work tables hold the settlements, real or fictive, for the
        // computation; dropped at the end, also when the run stops.
        const QString key = ProgramSettings().WorkstationKey;
        TWorkTable work(db, key, QStringLiteral("WKIEGY"));
        TWorkTable all(db, key, QStringLiteral("WKIEGY_0"));
        for (const TWorkTable *t : {&work, &all})
            SqlExec(db, QStringLiteral("CREATE TABLE ") + t->Sql() + kSettlementColumns);
        if (!p.openItems) {
            at(4);
            CollectSettlements(db, p, all, work);
        } else {
            at(5);
            QString failure;
            CollectOpenItems(db, master, p, revalued, ask, work, failure);
            if (!failure.isEmpty()) {
                out.message = failure;
                return out;
            }
        }
        at(6);
        const QList<Settlement> settlements = ReadWorkSettlements(db, work);
        lines = ComputeLines(db, p, settlements, revalued);
    } catch (const EMessageError &e) {
        out.message = e.Message();
        return out;
    }
    const int documents =
        (lines.size() + kExchangeDiffDocumentLines - 1) / kExchangeDiffDocumentLines;
    if (ExchangeDiffDocumentNumber(p.akMonth, documents - 1).isEmpty() && documents > 0) {
        out.message = QStringLiteral("Túl sok árfolyam különbözet tétel: ") +
                      QString::number(lines.size()) +
                      QStringLiteral(", egy futás legfeljebb ") +
                      QString::number(27 * kExchangeDiffDocumentLines) +
                      QStringLiteral(" tételt könyvelhet! Nem készült bizonylat.");
        return out;
    }
    at(7);
    CreatePendingStoreTable(db);
    const QString prefix = QStringLiteral("AK") + QString::number(p.akMonth).rightJustified(2, '0');
    const QString now = Day(QDate::currentDate());
    std::vector<std::unique_ptr<TPendingStore>> pendings;
    QList<VoucherKey> settled;
    try {
        WriteUnderTableLock(
            db, kVoucherStoreLock,
            [&] {
                RecoverPendingStores(db);
                const QString ofRun = QStringLiteral(" WHERE EV = ") + QString::number(p.akYear) +
                                      QStringLiteral(" AND TIPUS = ") + SqlText(p.akJournal) +
                                      QStringLiteral(" AND BIZSZAM LIKE ") + SqlLikePrefix(prefix);
                QSet<QString> seen;
                auto settles = [&](const VoucherKey &k) {
                    if (k.year != 0 && !k.number.isEmpty() && !seen.contains(KeyText(k))) {
                        seen.insert(KeyText(k));
                        settled << k;
                    }
                };
                for (const QStringList &r : SqlTextRows(
                         db, QStringLiteral("SELECT DISTINCT KAPCSBIZ_EV, TRIM(KAPCSBIZ_TIP),"
                                            " TRIM(KAPCSBIZ_BSZ) FROM BIZTET") +
                                 ofRun))
                    settles({r.value(0).toInt(), r.value(1), r.value(2)});
                for (const DiffLine &d : lines)
                    settles(d.settled);
                QSet<QString> oldNumbers;
                for (const QStringList &r :
                     SqlTextRows(db, QStringLiteral("SELECT DISTINCT TRIM(BIZSZAM) FROM BIZFEJ") +
                                         ofRun +
                                         QStringLiteral(" UNION SELECT DISTINCT TRIM(BIZSZAM) FROM"
                                                        " BIZTET") +
                                         ofRun))
                    oldNumbers.insert(r.value(0));
                QStringList sortedOld(oldNumbers.begin(), oldNumbers.end());
                sortedOld.sort();
                for (const QString &number : sortedOld) {
                    const VoucherKey old{p.akYear, p.akJournal, number};
                    pendings.push_back(TPendingStore::ChangedRows(
                        db, old,
                        {QStringLiteral("BIZFEJ"), QStringLiteral("BIZTET"),
                         QStringLiteral("AFA2002")}));
                    for (const QString &table : {QStringLiteral("AFA2002"), QStringLiteral("BIZTET"),
                                                 QStringLiteral("BIZFEJ")})
                        SqlExec(db, QStringLiteral("DELETE FROM ") + table +
                                        QStringLiteral(" WHERE ") +
                                        VoucherRowsCondition(table, old));
                }
                for (int doc = 0; doc < documents; ++doc) {
                    const QString number = ExchangeDiffDocumentNumber(p.akMonth, doc);
                    if (!oldNumbers.contains(number))
                        pendings.push_back(TPendingStore::NewVoucher(
                            db, {p.akYear, p.akJournal, number}, QString()));
                    InsertHeader(db, p, number, now);
                    const int first = doc * kExchangeDiffDocumentLines;
                    const int last = std::min<int>(lines.size(), first + kExchangeDiffDocumentLines);
                    for (int i = first; i < last; ++i) {
                        InsertLine(db, p, number, i - first + 1, lines.at(i), now);
                        if (const auto &hook = PendingStoreStepHook())
                            hook(QStringLiteral("line"));
                    }
                    out.documents << number;
                }
                QList<TPendingStore *> all;
                for (const auto &pending : pendings)
                    all << pending.get();
                TPendingStore::Written(all);
                if (const auto &hook = PendingStoreStepHook())
                    hook(QStringLiteral("written"));
                // The settled vouchers of the old and the new lines, once each.
                for (const VoucherKey &k : settled)
                    UpdateInvoiceSettlement(db, k.year, k.journal, k.number, false);
                for (const auto &pending : pendings)
                    pending->Finish();
            },
            [&] {
                bool first = true;
                for (auto it = pendings.rbegin(); it != pendings.rend(); ++it) {
                    (*it)->Undo(first ? settled : QList<VoucherKey>{});
                    first = false;
                }
            });
    } catch (const EMessageError &e) {
        out.documents.clear();
        out.message = e.Message();
        return out;
    }
    at(8);
    at(9);
    out.ran = true;
    out.lines = lines.size();
    out.message = lines.isEmpty() ? kExchangeDiffNothingText
                                  : QStringLiteral("AK Bizonylat(ok) generálva\nTételek száma: ") +
                                        QString::number(lines.size());
    return out;
}

} // namespace wz
