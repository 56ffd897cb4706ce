#include "optionb/apport/apportionment.h"

#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/worktable.h"
#include "core/text/rounding.h"
#include "listings/ledger/ledgeraccumulation.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/closing/monthclosing.h"
#include "vouchers/vat/vattypes.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QMap>

#include <cmath>
#include <memory>

namespace wz {

namespace {

QString Amount(double value, int decimals = 2)
{
    return QString::number(value, 'f', decimals);
}

QString Month2(int month)
{
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

// Which rates count as reduced in the carry-forward, and whether each row
// is rounded first, by the period the row belongs to.
bool ReducedRate(const QString &rate, int year, int month)
{
    if (rate == QLatin1String("12"))
        return true;
    const bool to2006Sept = year < 2006 || (year == 2006 && month <= 9);
    return !to2006Sept && rate == QLatin1String("15");
}

// The listed and the booked reduced rates from November 2006 on.
bool ListedReduced(const QString &rate)
{
    return rate == QLatin1String("12") || rate == QLatin1String("15");
}

} // namespace

QString AfaarParams::Prefix() const
{
    const QString p = prefix.trimmed().toUpper();
    return p.isEmpty() ? QStringLiteral("AR") + QString::number(year) : p;
}

QString AfaarParams::VoucherNumber() const
{
    return Prefix() + Month2(lastMonth);
}

QStringList AfaarParams::VatAccounts() const
{
    const QString a = costVat.trimmed(), b = investVat.trimmed();
    if (a == b)
        return {a};
    return a < b ? QStringList{a, b} : QStringList{b, a};
}

AfaarListing BuildAfaarListing(const QList<AfaarLine> &lines, const QString &account,
                               int firstMonth)
{
    AfaarListing out;
    double cfNet = 0, cfReduced = 0, cfNormal = 0;
    struct Scaled {
        const AfaarLine *line;
        double net, vat;
    };
    QList<Scaled> scaled;
    for (const AfaarLine &l : lines) {
        if (l.account.trimmed() != account.trimmed())
            continue;
        double share = 1;
        if (l.vatType == QLatin1String("TEL") || l.vatType == QLatin1String("TEL7"))
            share = 0.7;
        else if (l.vatType == QLatin1String("TEL5"))
            share = 0.5;
        const double sign = l.credit ? -1 : 1;
        scaled.append({&l, sign * l.net * share, sign * l.vat * share});
    }
    for (const Scaled &s : scaled) {
        const AfaarLine &l = *s.line;
        if (l.month >= firstMonth || l.rate == QLatin1String("0"))
            continue;
        const bool rounded = l.year > 2006 || (l.year == 2006 && l.month >= 11);
        const double net = rounded ? RoundHalfEven(s.net) : s.net;
        const double vat = rounded ? RoundHalfEven(s.vat) : s.vat;
        cfNet += net;
        (ReducedRate(l.rate, l.year, l.month) ? cfReduced : cfNormal) += vat;
    }
    AfaarRow carry;
    carry.kont = account;
    carry.datum1 = QStringLiteral("ÁTHOZAT");
    if (firstMonth > 1)
        carry.bizszam =
            QStringLiteral("1 - ") + QString::number(firstMonth - 1) + QStringLiteral(". hó");
    carry.net = RoundHalfEven(cfNet);
    carry.afa12 = RoundHalfEven(cfReduced);
    carry.afa25 = RoundHalfEven(cfNormal);
    carry.brutto = carry.net + carry.afa12 + carry.afa25;
    out.rows << carry;
    double net = carry.net, reduced = carry.afa12, normal = carry.afa25, gross = carry.brutto;
    for (const Scaled &s : scaled) {
        const AfaarLine &l = *s.line;
        if (l.month < firstMonth || l.rate == QLatin1String("0"))
            continue;
        AfaarRow r;
        r.kont = account;
        r.datum1 = l.date.toString(QStringLiteral("yyyy.MM.dd"));
        r.tipus = l.journal;
        r.bizszam = l.number;
        r.net = RoundHalfEven(s.net);
        const double vat = RoundHalfEven(s.vat);
        (ListedReduced(l.rate) ? r.afa12 : r.afa25) = vat;
        r.brutto = r.net + vat;
        net += r.net;
        reduced += r.afa12;
        normal += r.afa25;
        gross += r.brutto;
        if (l.eva)
            out.eva += vat;
        out.rows << r;
    }
    AfaarRow total;
    total.kont = account;
    total.datum1 = QStringLiteral("ÖSSZESEN");
    total.net = net;
    total.afa12 = reduced;
    total.afa25 = normal;
    total.brutto = gross;
    out.rows << total;
    out.net = net;
    out.reduced = reduced;
    out.normal = normal;
    return out;
}

AfaarComputation ComputeApportionment(const AfaarAmounts &a, bool fixed, double multiplier,
                                      double eva, double normalRate)
{
    auto round4 = [](double x) { return RoundHalfEven(x, 4); };
    AfaarComputation c;
    auto &v = c.v;
    v[1] = a.taxable;
    v[2] = a.exempt;
    v[3] = a.costVat + a.expensed;
    v[4] = a.investVat + a.capitalised;
    v[10] = a.expensed;
    v[11] = a.capitalised;
    c.computedRatio = (v[1] + v[2]) == 0 ? 0 : round4(v[1] / (v[1] + v[2]));
    c.fixed = fixed;
    v[5] = fixed ? multiplier : c.computedRatio;
    v[6] = RoundHalfEven(round4(v[3] * v[5]));
    v[7] = RoundHalfEven(round4(v[4] * v[5]));
    v[8] = RoundHalfEven(round4(v[3] - v[6]));
    v[9] = RoundHalfEven(round4(v[4] - v[7]));
    v[12] = round4(v[8] - v[10]);
    v[13] = round4(v[9] - v[11]);
    c.eva = eva;
    c.normalRate = normalRate;
    c.evaBase = eva / (normalRate / 100.0);
    return c;
}

double NormalVatRate(const QDate &date)
{
    TAFAini types;
    types.LoadVatTypes(VatDefinitionFileName(date.toString(QStringLiteral("yyyyMMdd"))));
    const double share = types.TopRateGrossShare();
    if (share > 0)
        return std::round(share * 100 / (100 - share) * 100) / 100;
    return date.year() >= 2006 ? 20 : 25;
}

QDate AfaarVoucherDate(int year, int month)
{
    const QDate first(year, month, 1);
    return QDate(year, month, first.daysInMonth());
}

AfaarAccountCheck CheckAfaarAccount(TUniSQLDatabase &db, int year, int field, const QString &code)
{
    if (field == 3)
        return {true, {}};
    const QString c = code.trimmed().toUpper();
    if (c.isEmpty())
        return {(field >= 5 && field <= 8) || field >= 10, {}};
    const QList<QStringList> rows =
        SqlTextRows(db, QStringLiteral("SELECT GYNEV, TIPUS FROM GYUJTOK WHERE EV = ") +
                            QString::number(year) + QStringLiteral(" AND GYAZON = ") + SqlText(c));
    if (rows.isEmpty())
        return {false, QStringLiteral("HIBÁS KONTÍRSZÁM!")};
    const QString name = rows.first().value(0).trimmed();
    if (rows.first().value(1).trimmed() == QLatin1String("LC") && !c.startsWith(QLatin1Char('9')))
        return {false, name + QStringLiteral(" (csomópont nem lehet!)")};
    return {true, name};
}

bool AfaarJournalValid(TUniSQLDatabase &db, int year, const QString &journal)
{
    const QString j = journal.trimmed().toUpper();
    return !j.isEmpty() &&
           SqlHasRow(db, QStringLiteral("SELECT 1 FROM BIZTIP WHERE EV = ") +
                             QString::number(year) + QStringLiteral(" AND AZON = ") + SqlText(j));
}

QString AfaarAccumulationLabel(TUniSQLDatabase &db, int year)
{
    const auto text =
        SqlValue(db, QStringLiteral("SELECT KODMEGN FROM PKOD WHERE KODTIP = 'HA' AND KODAZ = ") +
                         SqlText(QString::number(year)));
    return QStringLiteral("Gyüjtők halmozása: ") +
           (text ? text->trimmed() : QStringLiteral("nincs halmozás"));
}

namespace {

QList<AfaarLine> ReadLines(TUniSQLDatabase &db, const AfaarParams &p, const QString &account)
{
    const QString acc = SqlText(account);
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT DATE_FORMAT(f.DATUM1, '%Y-%m-%d'), f.TIPUS, f.BIZSZAM, f.EV, f.HO,"
            " IF(t.KONT1 = ") +
        acc +
        QStringLiteral(", 'T', 'K') AS OLDAL, a.NETTOFT, a.AFAFT, TRIM(a.AFASZ), a.EVA,"
                       " TRIM(a.AFATIPUS) FROM BIZFEJ f JOIN BIZTET t ON t.EV = f.EV AND t.TIPUS ="
                       " f.TIPUS AND t.BIZSZAM = f.BIZSZAM JOIN AFA2002 a ON a.EV = f.EV AND"
                       " a.NAPLO = f.TIPUS AND a.BIZSZAM = f.BIZSZAM AND a.MEGOSZT = 'I' WHERE"
                       " f.EV = ") +
        QString::number(p.year) +
        QStringLiteral(" AND UPPER(IFNULL(t.HIBAJEL, '')) <> 'S' AND f.HO BETWEEN 1 AND ") +
        QString::number(p.lastMonth) + QStringLiteral(" AND (f.TIPUS <> ") + SqlText(p.journal) +
        QStringLiteral(" OR f.BIZSZAM NOT LIKE ") + SqlLikePrefix(p.Prefix()) +
        QStringLiteral(") AND (t.KONT1 = ") + acc + QStringLiteral(" OR t.KONT2 = ") + acc +
        QStringLiteral(") ORDER BY OLDAL DESC, f.HO, f.DATUM1, f.TIPUS, f.BIZSZAM, 9");
    QList<AfaarLine> lines;
    for (const QStringList &r : SqlTextRows(db, sql)) {
        AfaarLine l;
        l.date = QDate::fromString(r.value(0), QStringLiteral("yyyy-MM-dd"));
        l.journal = r.value(1).trimmed();
        l.number = r.value(2).trimmed();
        l.year = r.value(3).toInt();
        l.month = r.value(4).toInt();
        l.account = account;
        l.credit = r.value(5) == QLatin1String("K");
        l.net = r.value(6).toDouble();
        l.vat = r.value(7).toDouble();
        l.rate = r.value(8);
        l.eva = r.value(9).trimmed().toUpper() == QLatin1String("I");
        l.vatType = r.value(10);
        lines << l;
    }
    // Debit and credit lines in one order: month, date, journal, number, rate.
    std::stable_sort(lines.begin(), lines.end(), [](const AfaarLine &a, const AfaarLine &b) {
        return std::tie(a.month, a.date, a.journal, a.number, a.rate) <
               std::tie(b.month, b.date, b.journal, b.number, b.rate);
    });
    return lines;
}

// Credit minus debit (or debit minus credit) of the account over months
// 1 .. last month of the accumulation.
double LedgerSum(TUniSQLDatabase &db, int year, int lastMonth, const QString &account, bool credit)
{
    if (account.trimmed().isEmpty())
        return 0;
    QStringList terms;
    for (int m = 1; m <= lastMonth; ++m)
        terms << (credit ? QStringLiteral("IFNULL(KOVETEL_%1, 0) - IFNULL(TARTOZIK_%1, 0)")
                         : QStringLiteral("IFNULL(TARTOZIK_%1, 0) - IFNULL(KOVETEL_%1, 0)"))
                     .arg(m);
    const auto v =
        SqlValue(db, QStringLiteral("SELECT ") + terms.join(QStringLiteral(" + ")) +
                         QStringLiteral(" FROM GYUJTOK WHERE EV = ") + QString::number(year) +
                         QStringLiteral(" AND GYAZON = ") + SqlText(account.trimmed()));
    return v ? v->toDouble() : 0;
}

AfaarAmounts ReadAmounts(TUniSQLDatabase &db, const AfaarParams &p)
{
    AfaarAmounts a;
    for (const QString &acc : p.taxable)
        a.taxable += LedgerSum(db, p.year, p.lastMonth, acc, true);
    for (const QString &acc : p.exempt)
        a.exempt += LedgerSum(db, p.year, p.lastMonth, acc, true);
    a.costVat = LedgerSum(db, p.year, p.lastMonth, p.costVat, false);
    if (p.VatAccounts().size() > 1)
        a.investVat = LedgerSum(db, p.year, p.lastMonth, p.investVat, false);
    const QString e = p.expense.trimmed();
    for (const QStringList &r : SqlTextRows(
             db, QStringLiteral("SELECT TRIM(t.KONT1), TRIM(t.KONT2), t.FT FROM BIZTET t WHERE"
                                " t.EV = ") +
                     QString::number(p.year) + QStringLiteral(" AND t.BIZSZAM LIKE ") +
                     SqlLikePrefix(p.Prefix()) + QStringLiteral(" AND t.HO < ") +
                     QString::number(p.firstMonth) +
                     QStringLiteral(" AND UPPER(IFNULL(t.HIBAJEL, '')) <> 'S'"))) {
        const QString debit = r.value(0), credit = r.value(1);
        const double ft = r.value(2).toDouble();
        const bool touchesE = debit == e || credit == e;
        double amount = 0;
        if (debit == e || (credit != e && credit.startsWith(QLatin1Char('4'))))
            amount += ft;
        if (credit == e || (debit != e && debit.startsWith(QLatin1Char('4'))))
            amount -= ft;
        (touchesE ? a.expensed : a.capitalised) += amount;
    }
    return a;
}

QString RowInsert(const QString &table, const AfaarRow &r)
{
    return QStringLiteral("INSERT INTO ") + table +
           QStringLiteral(
               " (kont, datum1, tipus, bizszam, nettoft, afa12, afa25, brutto) VALUES (") +
           SqlText(r.kont) + QStringLiteral(", ") + SqlText(r.datum1) + QStringLiteral(", ") +
           SqlText(r.tipus) + QStringLiteral(", ") + SqlText(r.bizszam) + QStringLiteral(", ") +
           Amount(r.net) + QStringLiteral(", ") + Amount(r.afa12) + QStringLiteral(", ") +
           Amount(r.afa25) + QStringLiteral(", ") + Amount(r.brutto) + QStringLiteral(")");
}

// One VAT line of the generated voucher.
QString VatLineInsert(const VoucherKey &k, int line, const QDate &date, double afa, bool te,
                      bool eva, double normalRate, bool roundDev)
{
    const double divisor = normalRate / 100.0;
    const double nettoFt = RoundHalfEven(afa / divisor);
    const double nettoDev = roundDev ? RoundHalfEven(afa / divisor) : afa / divisor;
    const QString d = SqlText(date.toString(QStringLiteral("yyyyMMdd")));
    return QStringLiteral("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, ELVIKIMUT,"
                          " AFATIPUS, AFASZ, PENZNEM, APPORT, EU, FL, EVA, MEGOSZT, TE, EBIZSZAM,"
                          " TENYLKIMUT, TARTALEK, AFAFT, AFADEV, NETTODEV, NETTOFT, BRUTTODEV,"
                          " BRUTTOFT) VALUES (") +
           QString::number(k.year) + QStringLiteral(", ") + SqlText(k.journal) +
           QStringLiteral(", ") + SqlText(k.number) + QStringLiteral(", ") + QString::number(line) +
           QStringLiteral(", ") + d + QStringLiteral(", ") + d +
           QStringLiteral(", 'AA', 'xx', 'HUF', 'N', 'N', 'L', ") +
           (eva ? QStringLiteral("'I'") : QStringLiteral("'N'")) + QStringLiteral(", 'I', ") +
           (te ? QStringLiteral("'I'") : QStringLiteral("'N'")) + QStringLiteral(", '', '', '', ") +
           Amount(afa) + QStringLiteral(", ") + Amount(afa) + QStringLiteral(", ") +
           Amount(nettoDev, 6) + QStringLiteral(", ") + Amount(nettoFt) + QStringLiteral(", ") +
           Amount(nettoDev + afa, 6) + QStringLiteral(", ") + Amount(nettoFt + afa) +
           QStringLiteral(")");
}

void WriteVoucher(TUniSQLDatabase &db, const AfaarParams &p, const AfaarComputation &c,
                  const VoucherKey &key, const QDate &date)
{
    const double v12 = c.v[12], v13 = c.v[13];
    const double total = std::abs(v12) + std::abs(v13);
    const QString text =
        QStringLiteral("ÁFA megosztás ") + QString::number(p.lastMonth) + QStringLiteral(".hó");
    const QString d = SqlText(date.toString(QStringLiteral("yyyy-MM-dd")));
    const QString today = SqlText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    const QString year = QString::number(key.year);
    SqlExec(db,
            QStringLiteral("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3,"
                           " EBIZSZAM, FT1, FT2, FT3, FT4, PENZNEM, DEV1, DEV2, DEV3, DEV4,"
                           " SZOVEG1, SZOVEG2, SZOVEG3, SZOVEG4, ADATOK, EGYEBADATOK, FELH, GEP,"
                           " KONYVELENDO, ALL1, ALL2, KKAMAT, UTALAS, FELSZOLITAS, TARDEX,"
                           " PERES, ATVETT, LEV3, FELDAT, MODDAT, JELLEG) VALUES (") +
                SqlText(key.journal) + QStringLiteral(", ") + year + QStringLiteral(", ") +
                SqlText(key.number) + QStringLiteral(", ") + QString::number(p.lastMonth) +
                QStringLiteral(", ") + d + QStringLiteral(", ") + d + QStringLiteral(", ") + d +
                QStringLiteral(", '', 0, ") + Amount(total) + QStringLiteral(", ") + Amount(total) +
                QStringLiteral(", 0, 'HUF', 0, ") + Amount(total) + QStringLiteral(", ") +
                Amount(total) + QStringLiteral(", 0, ") + SqlText(text) +
                QStringLiteral(", '', '', '', '', '', '', '', 0, ' ', ' ', 0, 'N', 'N', 'N',"
                               " 'N', 'N', 'N', ") +
                today + QStringLiteral(", ") + today + QStringLiteral(", 'VE')"));
    auto postingLine = [&](int line, const QString &debit, const QString &credit, double amount) {
        SqlExec(db, QStringLiteral("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV,"
                                   " OSSZEGDEV, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, KONT1,"
                                   " KONT2, PAZON, GYAZON1, GYAZON2, GYAZON3, KONT3, KONT4, JELLEG,"
                                   " SZOVEG, PNZNEM, IRANY, HIBAJEL, FELDAT, MODDAT, FELH, GEP)"
                                   " VALUES (") +
                        SqlText(key.journal) + QStringLiteral(", ") + year + QStringLiteral(", ") +
                        SqlText(key.number) + QStringLiteral(", ") + QString::number(line) +
                        QStringLiteral(", ") + QString::number(p.lastMonth) + QStringLiteral(", ") +
                        Amount(amount) + QStringLiteral(", ") + Amount(amount) +
                        QStringLiteral(", 0, 0, '', '', ") + SqlText(debit) + QStringLiteral(", ") +
                        SqlText(credit) + QStringLiteral(", '', '', '', '', '', '', 'VE', ") +
                        SqlText(text) + QStringLiteral(", 'HUF', '', '', ") + today +
                        QStringLiteral(", ") + today + QStringLiteral(", '', '')"));
        if (const auto &hook = PendingStoreStepHook())
            hook(QStringLiteral("line"));
    };
    auto vatLine = [&](const QString &sql) {
        if (const auto &hook = PendingStoreStepHook())
            hook(QStringLiteral("vatline"));
        SqlExec(db, sql);
    };
    const QString expense = p.expense.trimmed(), cost = p.costVat.trimmed(),
                  invest = p.investVat.trimmed();
    if (v12 != 0) {
        postingLine(0, v12 >= 0 ? expense : cost, v12 >= 0 ? cost : expense, std::abs(v12));
        vatLine(VatLineInsert(key, 0, date, -v12, false, false, c.normalRate, false));
    }
    if (v13 != 0) {
        postingLine(1, v13 >= 0 ? QStringLiteral("?") : invest,
                    v13 >= 0 ? invest : QStringLiteral("?"), std::abs(v13));
        vatLine(VatLineInsert(key, 1, date, -v13, true, false, c.normalRate, false));
    }
    if (c.eva != 0) {
        vatLine(VatLineInsert(key, 3, date, -c.eva, false, true, c.normalRate, true));
        vatLine(VatLineInsert(key, 4, date, c.eva, false, false, c.normalRate, false));
    }
}

} // namespace

AfaarOutcome RunApportionment(TUniSQLDatabase &db, const AfaarParams &p, const AfaarReport &report,
                              const std::function<void(int)> &progress)
{
    auto step = [&](int s) {
        if (progress)
            progress(s);
    };
    AfaarOutcome out;
    if (p.accumulate) {
        p.accumulate(db, p.year);
    } else {
        LedgerAccumulationRequest request;
        request.year = p.year;
        request.workstationKey = p.workstationKey;
        AccumulateLedger(db, request);
    }
    // The checks of the fields, in field order.
    if (!AfaarJournalValid(db, p.year, p.journal)) {
        out.message = QStringLiteral("A megadott NAPLÓKÓD nem megfelelő!");
        out.caption = QStringLiteral("HIBA!");
        out.field = AfaarField::Journal;
        return out;
    }
    QStringList fields{p.costVat, p.investVat, p.expense, QStringLiteral("2")};
    for (int i = 0; i < 5; ++i)
        fields << p.taxable.value(i);
    for (int i = 0; i < 5; ++i)
        fields << p.exempt.value(i);
    for (int i = 0; i < fields.size(); ++i)
        if (!CheckAfaarAccount(db, p.year, i, fields.at(i)).valid) {
            out.message = QStringLiteral("A megadott KONTÍRSZÁM nem megfelelő!");
            out.caption = QStringLiteral("HIBA!");
            out.field = AfaarField::Account;
            out.accountField = i;
            return out;
        }
    const VoucherKey key{p.year, p.journal.trimmed().toUpper(), p.VoucherNumber()};
    const QString exists = QStringLiteral("\"") + QString::number(key.year) + QLatin1Char(' ') +
                           key.journal + QLatin1Char(' ') + key.number +
                           QStringLiteral("\" bizonylat már létezik!");
    auto voucherExists = [&] {
        return SqlHasRow(db,
                         QStringLiteral("SELECT 1 FROM BIZFEJ WHERE ") + VoucherKeyCondition(key));
    };
    if (voucherExists()) {
        out.message = exists;
        out.field = AfaarField::Prefix;
        return out;
    }
    out.voucher = key;
    step(0); // the checks passed

    // Listing and computation.
    TWorkTable work(db, QStringLiteral("artmp1"), p.workstationKey);
    AfaarAmounts amounts;
    double eva = 0;
    try {
        SqlExec(db, QStringLiteral("CREATE TABLE ") + work.Sql() +
                        QStringLiteral(" (kont char(8), datum1 char(10), tipus char(2), bizszam"
                                       " char(10), nettoft numeric(14,2), afa12 numeric(14,2),"
                                       " afa25 numeric(14,2), brutto numeric(14,2))"));
        for (const QString &account : p.VatAccounts()) {
            const AfaarListing l =
                BuildAfaarListing(ReadLines(db, p, account), account, p.firstMonth);
            for (const AfaarRow &r : l.rows) {
                SqlExec(db, RowInsert(work.Sql(), r));
                out.rows << r;
            }
            out.listNet += l.net;
            out.listReduced += l.reduced;
            out.listNormal += l.normal;
            eva += l.eva;
        }
        for (int s = 1; s <= 5; ++s)
            step(s);
        amounts = ReadAmounts(db, p);
    } catch (const EDatabaseError &) {
        out.message =
            QStringLiteral("Hiba történt a feldolgozás során ezért a lekönyvelés nem lehetséges!");
        out.caption = QStringLiteral("FIGYELEM!");
        return out;
    }
    const QDate date = AfaarVoucherDate(p.year, p.lastMonth);
    out.computation =
        ComputeApportionment(amounts, p.fixed, p.fixedMultiplier, eva, NormalVatRate(date));
    step(6);

    // The voucher: one store under the voucher tables' lock.
    const AfaarComputation &c = out.computation;
    if (c.v[12] != 0 || c.v[13] != 0) {
        if (IsMonthClosed(db, MonthLockCodeType, QString::number(p.year), p.lastMonth) ==
            QLatin1String("I")) {
            out.message = QStringLiteral("Lezárt hónap!");
            return out;
        }
        CreatePendingStoreTable(db);
        std::unique_ptr<TPendingStore> pending;
        bool existed = false;
        try {
            WriteUnderTableLock(
                db, kVoucherStoreLock,
                [&] {
                    RecoverPendingStores(db);
                    if (voucherExists()) {
                        existed = true;
                        return;
                    }
                    pending = TPendingStore::NewVoucher(db, key, QString());
                    WriteVoucher(db, p, c, key, date);
                    pending->Written();
                    pending->Finish();
                },
                [&] {
                    if (pending)
                        pending->Undo();
                });
        } catch (const EMessageError &e) {
            out.message = kAfaarBookingError;
            return out;
        }
        if (existed) {
            out.message = exists;
            out.field = AfaarField::Prefix;
            return out;
        }
        out.booked = true;
    }
    step(7);
    if (report)
        report(out, work.Name());
    step(8);
    out.ran = true;
    return out;
}

} // namespace wz
