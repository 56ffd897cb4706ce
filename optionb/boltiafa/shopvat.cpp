#include "optionb/boltiafa/shopvat.h"

#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/voucherkey.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "core/text/textfile.h"
#include "core/text/texthelpers.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/closing/monthclosing.h"
#include "vouchers/records/voucherrecords.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <cmath>
#include <memory>

namespace wz {

namespace {

QString W(double value, int width = 14)
{
    return PadLeft(MoneyText(value), width, QLatin1Char(' '));
}

QString W10(double value)
{
    return PadLeft(QString::number(value, 'f', 4), 10, QLatin1Char(' '));
}

QString Month2(int month)
{
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

bool Matches(const QString &code, const QString &setting)
{
    const QString s = setting.trimmed();
    return !s.isEmpty() && code.trimmed().startsWith(s);
}

QString Amount(double value)
{
    return QString::number(value, 'f', 2);
}

// The normal-rate divisor of the cap.
double CapDivisor(int year)
{
    return year >= 2006 ? 1.2 : 1.25;
}

} // namespace

ShopVatClass ShopVatRateClass(const QString &rate)
{
    bool ok = false;
    const double r = rate.trimmed().toDouble(&ok);
    if (!ok || r <= 0)
        return ShopVatClass::Zero;
    return r >= 20 ? ShopVatClass::Normal : ShopVatClass::Reduced;
}

ShopVatResult ComputeShopVat(double c0, double cR, double cN, double cT, double s, double e,
                             double lambda, int year)
{
    ShopVatResult r;
    r.k = c0 + cR + cN;
    if (r.k > 0) {
        r.s0 = RoundHalfEven(c0 / r.k * 10000) / 10000;
        r.sR = RoundHalfEven(cR / r.k * 10000) / 10000;
    }
    r.sN = 1 - r.s0 - r.sR;
    r.vR = RoundHalfEven(lambda * s * r.sR * 6 / 106);
    r.vN = RoundHalfEven(lambda * s * r.sN * 0.2);
    r.v = r.vR + r.vN;
    const double cap = (1 - 1 / CapDivisor(year)) * s;
    if (cap < r.v) {
        r.v = cap;
        r.capped = true;
    }
    r.m = RoundHalfEven(r.v - e);
    r.cumulative = r.m + e;
    if (cT != 0 && r.k != 0) {
        r.t = RoundHalfEven(cT / r.k * 10000) / 10000;
        r.r = RoundHalfEven(s * r.t * 0.2 + 0.1);
        r.m -= r.r;
    }
    return r;
}

namespace {

struct Sums {
    double zero = 0, reduced = 0, normal = 0, tobacco = 0;
    double &Of(ShopVatClass c)
    {
        return c == ShopVatClass::Zero ? zero : c == ShopVatClass::Reduced ? reduced : normal;
    }
};

// The analytic net's divisors of the booking check by year.
std::pair<double, double> CheckDivisors(int year)
{
    if (year == 2003)
        return {1.12, 1.25};
    if (year == 2004 || year == 2005)
        return {1.15, 1.25};
    return {1.15, 1.2};
}

void WriteVoucher(TUniSQLDatabase &db, const VoucherKey &key, int month, const QDate &date,
                  double m, const ShopVatParams &p)
{
    const QString d = SqlText(date.toString(QStringLiteral("yyyy-MM-dd")));
    const QString year = QString::number(key.year);
    const QString mm = Month2(month);
    SqlExec(
        db,
        QStringLiteral("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, EBIZSZAM, DATUM1, DATUM2,"
                       " DATUM3, FT1, FT2, FT3, FT4, PENZNEM, DEV1, DEV2, DEV3, DEV4,"
                       " SZOVEG1, SZOVEG2, SZOVEG3, SZOVEG4, KONYVELENDO, ALL1, ALL2,"
                       " JELLEG) VALUES (") +
            SqlText(key.journal) + QStringLiteral(", ") + year + QStringLiteral(", ") +
            SqlText(key.number) + QStringLiteral(", ") + QString::number(month) +
            QStringLiteral(", '            ', ") + d + QStringLiteral(", ") + d +
            QStringLiteral(", ") + d + QStringLiteral(", 0, ") + Amount(m) + QStringLiteral(", ") +
            Amount(m) + QStringLiteral(", ") + Amount(m) + QStringLiteral(", 'FT ', 0, ") +
            Amount(m) + QStringLiteral(", ") + Amount(m) + QStringLiteral(", ") + Amount(m) +
            QStringLiteral(", ") +
            SqlText(QStringLiteral("   ") + mm + QStringLiteral("   havi számitott Bbolti ÁFA")) +
            QStringLiteral(", '', '', '', 0, ' ', ' ', 'VE')"));
    const QString sales = PadRight(p.efsz.trimmed(), 8, QLatin1Char(' '));
    const QString payable = PadRight(p.afafsz.trimmed(), 8, QLatin1Char(' '));
    SqlExec(db,
            QStringLiteral("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, KONT1,"
                           " KONT2, PAZON, GYAZON1, GYAZON2, GYAZON3, KAPCSBIZ_EV, KAPCSBIZ_TIP,"
                           " KAPCSBIZ_BSZ, JELLEG, SZOVEG) VALUES (") +
                SqlText(key.journal) + QStringLiteral(", ") + year + QStringLiteral(", ") +
                SqlText(key.number) + QStringLiteral(", 1, ") + QString::number(month) +
                QStringLiteral(", ") + Amount(std::abs(m)) + QStringLiteral(", ") +
                Amount(std::abs(m)) + QStringLiteral(", ") + SqlText(m > 0 ? sales : payable) +
                QStringLiteral(", ") + SqlText(m > 0 ? payable : sales) +
                QStringLiteral(", '        ', '        ', '      ', '      ', 0, '  ',"
                               " '        ', 'VE', ") +
                SqlText(PadRight(QStringLiteral("   ") + mm +
                                     QStringLiteral(" havi számitott bolti ÁFA"),
                                 30, QLatin1Char(' '))
                            .left(30)) +
                QStringLiteral(")"));
    if (const auto &hook = PendingStoreStepHook())
        hook(QStringLiteral("line"));
    if (const auto &hook = PendingStoreStepHook())
        hook(QStringLiteral("vatline"));
    const QString ymd = SqlText(date.toString(QStringLiteral("yyyyMMdd")));
    SqlExec(db,
            QStringLiteral("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, ELVIKIMUT,"
                           " AFATIPUS, AFASZ, BRUTTODEV, AFADEV, BRUTTOFT, AFAFT, NETTODEV,"
                           " NETTOFT, PENZNEM, TE, APPORT, EU, EBIZSZAM, TENYLKIMUT, TARTALEK,"
                           " FL) VALUES (") +
                year + QStringLiteral(", ") + SqlText(key.journal) + QStringLiteral(", ") +
                SqlText(key.number) + QStringLiteral(", 1, ") + ymd + QStringLiteral(", ") + ymd +
                QStringLiteral(", 'KL', 'xx', ") + Amount(m) + QStringLiteral(", ") + Amount(m) +
                QStringLiteral(", ") + Amount(m) + QStringLiteral(", ") + Amount(m) +
                QStringLiteral(", 0, 0, 'HUF', 'N', 'N', 'N', '            ', '', '', 'F')"));
}

} // namespace

ShopVatOutcome RunShopVat(TUniSQLDatabase &db, const ShopVatParams &p,
                          const std::function<void(int, int)> &progress)
{
    ShopVatOutcome out;
    if (p.year < 2003) {
        out.message = kShopVatEarlyYearText;
        return out;
    }
    TNamedRunLock runLock(db, kShopVatRunName);
    if (!runLock.Held()) {
        out.message = kShopVatBusyText;
        return out;
    }
    const QString journal = p.journal.trimmed().toUpper();
    const QString year = QString::number(p.year);

    // What the earlier months booked.
    for (int m = 1; m < p.month; ++m) {
        const auto dev2 = SqlValue(
            db, QStringLiteral("SELECT DEV2 FROM BIZFEJ WHERE ") +
                    VoucherKeyCondition({p.year, journal, QStringLiteral("BLTAFA") + Month2(m)}));
        if (!dev2) {
            out.message = QStringLiteral(" Nincs a(z) ") + Month2(m) +
                          QStringLiteral("  havi ÁFA kiszámolva");
            return out;
        }
        out.e += dev2->toDouble();
    }

    Sums c{p.open0, p.openR, p.openN, p.openT}, prev;
    double s = 0;
    QStringList &lines = out.lines;
    lines << p.companyName + QStringLiteral("     BOLTI ÁTLAG ÁFA SZÁMITÁS   ") + year +
                 QStringLiteral(" év ") + QString::number(p.month) + QStringLiteral(".hónap")
          << QStringLiteral("      Beszerzések")
          << QStringLiteral("    Dátum    BizSzám   Jelleg    Hó   EBizSzám                    0 % "
                            "  kedvezményes kulcs    25 %  Ebből adójegyes d.á.");
    QStringList warnings;

    // The scan through the record files, the chosen year's headers in key order.
    {
        VoucherRecordFiles files;
        OpenVoucherRecordFiles(files, db);
        IsFileVar vat;
        RecordBuffer vatRecord{};
        OpenRecordFile(vat, &files.connection, QStringLiteral("AFA2002"), vatRecord);
        SetIsKey(*vat, 1, {"EV", "NAPLO", "BIZSZAM", "SORSZAM"});
        const QString yearFilter = QStringLiteral("EV = ") + year;
        const int total =
            SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM BIZFEJ WHERE ") + yearFilter);
        int done = 0;
        const auto [d1, d2] = CheckDivisors(p.year);
        for (GetFirstByFilterIs(files.header, 1, yearFilter); IsStatus; GetNextIs(files.header)) {
            is_File &h = *files.header;
            if (progress)
                progress(++done, total);
            const int month = h.GetInteger(QStringLiteral("HO"));
            if (month > p.month ||
                h.GetText(QStringLiteral("ALL1")).trimmed() == QLatin1String("S"))
                continue;
            const QString kind = h.GetText(QStringLiteral("JELLEG")).trimmed();
            const QString vJournal = h.GetText(QStringLiteral("TIPUS")).trimmed();
            const QString number = h.GetText(QStringLiteral("BIZSZAM")).trimmed();
            struct Line {
                QString debit, credit;
                double ft;
            };
            QList<Line> vLines;
            for (GetFirstByFilterIs(files.lines, 1,
                                    VoucherKeyCondition({p.year, vJournal, number}));
                 IsStatus && LineBelongsToHeader(files); GetNextIs(files.lines))
                vLines << Line{files.lines->GetText(QStringLiteral("KONT1")).trimmed(),
                               files.lines->GetText(QStringLiteral("KONT2")).trimmed(),
                               files.lines->GetFloat(QStringLiteral("FT"))};
            const bool purchaseKind = kind == QLatin1String("BE") || kind == QLatin1String("PT") ||
                                      kind == QLatin1String("BJ");
            auto purchase = [&](const QString &a) {
                return Matches(a, p.bfsz) || Matches(a, p.bfszd);
            };
            bool isPurchase = false;
            for (const Line &l : vLines)
                isPurchase |= purchase(l.debit) || purchase(l.credit);
            if (purchaseKind && isPurchase) {
                double b = 0, t = 0;
                bool reversed = false;
                for (const Line &l : vLines) {
                    if (Matches(l.debit, p.bfsz))
                        b += l.ft;
                    if (Matches(l.credit, p.bfsz))
                        b -= l.ft;
                    if (Matches(l.debit, p.bfszd))
                        t += l.ft;
                    if (Matches(l.credit, p.bfszd))
                        t -= l.ft;
                    reversed |= purchase(l.credit);
                }
                Sums v;
                bool agricultural = false;
                for (GetFirstByFilterIs(vat, 1,
                                        VoucherKeyCondition({p.year, vJournal, number},
                                                            {.journal = QStringLiteral("NAPLO")}));
                     IsStatus; GetNextIs(vat)) {
                    QString rate = vat->GetText(QStringLiteral("AFASZ")).trimmed();
                    if (vat->GetText(QStringLiteral("AFATIPUS")).trimmed() == QLatin1String("MG")) {
                        agricultural = true;
                        rate = p.mgRate.trimmed().left(2);
                    }
                    const double gross =
                        vat->GetFloat(QStringLiteral("BRUTTOFT")) * (reversed ? -1 : 1);
                    const ShopVatClass cls = ShopVatRateClass(rate);
                    v.Of(cls) += gross;
                    c.Of(cls) += gross;
                    if (month < p.month)
                        prev.Of(cls) += gross;
                }
                if (!agricultural) {
                    const double a = p.year >= 2003 ? v.zero + RoundHalfEven(v.reduced / d1) +
                                                          RoundHalfEven(v.normal / d2)
                                                    : 0;
                    if (std::abs(a - b) > 2)
                        warnings << QStringLiteral("*** Eltér az ÁFA analitika a könyveléstől!")
                                 << QStringLiteral("    ") + vJournal + QLatin1Char(' ') + number
                                 << QStringLiteral("    Könyvelésben:") +
                                        QString::number(b, 'g', 15)
                                 << QStringLiteral("    ÁFA analitikában:") +
                                        QString::number(a, 'g', 15);
                }
                if (std::abs(t) > 0.1) {
                    c.tobacco += t;
                    c.normal += t;
                    v.normal += t;
                    if (month < p.month)
                        prev.tobacco += t;
                }
                if (month == p.month)
                    lines << QStringLiteral("  ") +
                                 h.GetDate(QStringLiteral("DATUM2"))
                                     .toString(QStringLiteral("yyyy.MM.dd")) +
                                 QStringLiteral("  ") + number + QLatin1Char(' ') + kind +
                                 QStringLiteral("      ") + QString::number(month) +
                                 QStringLiteral("      ") +
                                 h.GetText(QStringLiteral("EBIZSZAM")).trimmed() +
                                 QLatin1Char(' ') + W(v.zero) + W(v.reduced) + W(v.normal) +
                                 (std::abs(t) > 0.1 ? W(t)
                                  : agricultural    ? QStringLiteral(" Mg.komp")
                                                    : QStringLiteral(" "));
            }
            if (kind == QLatin1String("KI") || kind == QLatin1String("PT") ||
                kind == QLatin1String("KJ")) {
                auto sales = [&](const QString &a) {
                    return Matches(a, p.efsz) || Matches(a, p.efszd);
                };
                for (const Line &l : vLines) {
                    if (sales(l.credit))
                        s += l.ft;
                    if (sales(l.debit))
                        s -= l.ft;
                }
            }
        }
        CloseAllIs();
    }
    lines << warnings;
    out.s = s;

    // The purchases block.
    const bool closing = p.month == 12 && p.closingConfirmed;
    if (closing) {
        c.zero -= p.close0;
        c.reduced -= p.closeR;
        c.normal -= p.closeN;
        c.tobacco -= p.closeT;
    }
    const QString pad = QStringLiteral("                          ");
    lines << QString()
          << pad + QStringLiteral("Évnyitó adatok        :    ") + W(p.open0) + W(p.openR) +
                 W(p.openN) + W(p.openT)
          << pad + QStringLiteral("Előző hónapokból      :    ") + W(prev.zero) + W(prev.reduced) +
                 W(prev.normal) + W(prev.tobacco);
    if (p.month == 12)
        lines << pad + QStringLiteral("Év záró leltár             ") + W(closing ? -p.close0 : 0) +
                     W(closing ? -p.closeR : 0) + W(closing ? -p.closeN : 0) +
                     W(closing ? -p.closeT : 0);
    lines << QString()
          << pad + QStringLiteral("Összesen              :    ") + W(c.zero) + W(c.reduced) +
                 W(c.normal) + W(c.tobacco);

    // The computation.
    const ShopVatResult r =
        ComputeShopVat(c.zero, c.reduced, c.normal, c.tobacco, s, out.e, p.lambda, p.year);
    out.result = r;
    const QString pad2 = QStringLiteral("                             ");
    lines << QString()
          << pad + QStringLiteral("Részarányok           :     ") + W10(r.s0) + QLatin1Char(' ') +
                 W10(r.sR) + QLatin1Char(' ') + W10(r.sN)
          << QString() << pad + QStringLiteral("Év eleje óta göngyölt")
          << pad + QStringLiteral("Értékesítések         :  ") + W(s)
          << pad + QStringLiteral("Megosztása            :    ") + W(s * r.s0) + W(s * r.sR) +
                 W(s * r.sN)
          << QString() << pad + QStringLiteral("Szorzótényező               : ") + W10(p.lambda)
          << QString()
          << pad + QStringLiteral("Számolt göngyölt ÁFA  :    ") + W(0) + W(r.vR) + W(r.vN)
          << QString()
          << pad2 + QStringLiteral("Göngyölt fizetendő ÁFA:        ") + W(r.cumulative);
    if (r.vR + r.vN - 1 > r.cumulative)
        lines << QStringLiteral("                                 FIGYELEM LIMIT TÚllÉPÉS!");
    if (c.tobacco != 0) {
        const QString pad3 = QStringLiteral("                                   ");
        lines << QString() << pad3 + QStringLiteral("Összes beszerzés:                   ") + W(r.k)
              << pad3 + QStringLiteral("Dohányáru beszerzés:                ") + W(c.tobacco)
              << pad3 + QStringLiteral("Adójegyes besz. / összes besz.:         ") + W10(r.t)
              << QString() << pad2 + QStringLiteral("Adójegyes besz. ÁFA csökkentés:") + W(-r.r)
              << pad2 + QStringLiteral("Csökentett göngyölt fiz. ÁFA:  ") + W(r.m + out.e)
              << QString();
    }
    lines << pad2 + QStringLiteral("Eddig kimutatott ÁFA  :        ") + W(out.e)
          << pad2 + QStringLiteral("Fizetendő ÁFA         :        ") + W(r.m)
          << QStringLiteral("Készítette: ") + p.user + QLatin1Char(' ') + p.version << QString();

    // The month's voucher: one store under the voucher tables' lock.
    if (IsMonthClosed(db, MonthLockCodeType, year, p.month) == QLatin1String("I")) {
        out.message = QStringLiteral("Lezárt hónap!");
        return out;
    }
    const VoucherKey key{p.year, journal, QStringLiteral("BLTAFA") + Month2(p.month)};
    const QDate first(p.year, p.month, 1);
    const QDate date(p.year, p.month, first.daysInMonth());
    CreatePendingStoreTable(db);
    std::unique_ptr<TPendingStore> pending;
    try {
        WriteUnderTableLock(
            db, kVoucherStoreLock,
            [&] {
                RecoverPendingStores(db);
                if (SqlHasRow(db, QStringLiteral("SELECT 1 FROM BIZFEJ WHERE ") +
                                      VoucherKeyCondition(key))) {
                    pending = TPendingStore::ChangedRows(db, key,
                                                         {QStringLiteral("BIZFEJ"),
                                                          QStringLiteral("BIZTET"),
                                                          QStringLiteral("AFA2002")});
                } else {
                    pending = TPendingStore::NewVoucher(db, key, QString());
                }
                SqlExec(db, QStringLiteral("DELETE FROM BIZFEJ WHERE ") + VoucherKeyCondition(key));
                SqlExec(db, QStringLiteral("DELETE FROM BIZTET WHERE ") + VoucherKeyCondition(key) +
                                QStringLiteral(" AND SORSZAM = 1"));
                SqlExec(db, QStringLiteral("DELETE FROM AFA2002 WHERE ") +
                                VoucherKeyCondition(key, {.journal = QStringLiteral("NAPLO")}) +
                                QStringLiteral(" AND SORSZAM = 1"));
                WriteVoucher(db, key, p.month, date, r.m, p);
                pending->Written();
                pending->Finish();
            },
            [&] {
                if (pending)
                    pending->Undo();
            });
    } catch (const EMessageError &) {
        out.message = QStringLiteral("Hiba történt a lekönyveléskor!");
        return out;
    }

    if (!p.textFile.isEmpty()) {
        TextFile txt(p.textFile);
        txt.Rewrite();
        txt.Write(QString(129, QLatin1Char('*')));
        txt.WriteLine(QString());
        txt.Close();
    }
    out.ran = true;
    return out;
}

} // namespace wz
