#include "optionb/tardex/tardexbooking.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/voucherkey.h"
#include "core/text/rounding.h"
#include "masterdata/settlement/settlement.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "optionb/tardex/tardexcomputation.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QHash>

#include <memory>
#include <vector>

namespace wz {

namespace {

struct BookedLine {
    double amount = 0;
    QString partner;
    VoucherKey invoice;
    QString debit, credit, text;
};

struct Invoice {
    QString currency = QStringLiteral("HUF");
    double ft3 = 0, dev3 = 0;
};

QString Amount(double value)
{
    return QString::number(value, 'f', 2);
}

bool BaseTaken(TUniSQLDatabase &db, int year, const QString &journal, const QString &base)
{
    return SqlHasRow(db, QStringLiteral("SELECT BIZSZAM FROM BIZFEJ WHERE EV = ") +
                             QString::number(year) + QStringLiteral(" AND TIPUS = ") +
                             SqlText(journal) + QStringLiteral(" AND BIZSZAM LIKE ") +
                             SqlLikePrefix(base) + QStringLiteral(" LIMIT 1"));
}

} // namespace

QString TardexStoredMessage(const QStringList &vouchers)
{
    QString list;
    for (const QString &v : vouchers)
        list += QStringLiteral(", ") + v;
    return list.mid(1).left(200) + QStringLiteral(" bizonylat tárolva");
}

TardexBookingOutcome BookTardex(TUniSQLDatabase &db, const TardexParams &params,
                                const QString &workstationKey, const QString &journal,
                                const TardexBookingAccounts &accounts, const QString &user)
{
    TardexBookingOutcome out;
    const QString base = params.BookingBase();
    const int inEur = TardexRowsInEur(db, params, workstationKey);
    if (inEur > 0) {
        out.message = QStringLiteral("%1 sor behajtási átalánya nincs forintosítva, a könyvelés"
                                     " nem indítható!")
                          .arg(inEur);
        return out;
    }
    const QString exists = QStringLiteral("Már van ") + base + QStringLiteral(" bizonylat.");
    const QString existsDetail =
        QStringLiteral("Újra könyveléshez törölni kell a meglévő bizonylatot.");
    // The number check is made under the lock only: a booking cut off part-way
    // is put right there first, and a second workstation is refused there.

    // The rows in the grid's order, each row's lines together.
    struct RowLines {
        QList<BookedLine> lines;
    };
    QList<RowLines> rows;
    {
        const QList<QStringList> read = SqlTextRows(
            db, QStringLiteral("SELECT ev, tipus, bizszam, pazon, tardex, behajtas,"
                               " IFNULL(fizetve, 0), IFNULL(kiegy_ev, 0), IFNULL(kiegy_naplo, ''),"
                               " IFNULL(kiegy_bizszam, '') FROM ") +
                    QuoteSqlIdentifier(TardexTableName(workstationKey)) +
                    QStringLiteral(" WHERE ") + TardexRowFilter(params) +
                    QStringLiteral(" ORDER BY pnev, pazon, id"));
        for (const QStringList &r : read) {
            RowLines row;
            const VoucherKey invoice{r.value(0).toInt(), r.value(1).trimmed(),
                                     r.value(2).trimmed()};
            const QString partner = r.value(3).trimmed();
            const double interest = r.value(4).toDouble();
            const double recovery = r.value(5).toDouble();
            if (interest != 0) {
                if (r.value(6).toDouble() > 0)
                    row.lines << BookedLine{interest,
                                            partner,
                                            invoice,
                                            accounts.t1,
                                            accounts.k1,
                                            QStringLiteral("KKAM ") + r.value(7).trimmed() +
                                                QLatin1Char(' ') + r.value(8).trimmed() +
                                                QLatin1Char(' ') + r.value(9).trimmed()};
                else
                    row.lines << BookedLine{interest,    partner,
                                            invoice,     accounts.t3,
                                            accounts.k3, QStringLiteral("KKAM (kintlévőséghez)")};
            }
            if (recovery != 0)
                row.lines << BookedLine{recovery,    partner,
                                        invoice,     accounts.t2,
                                        accounts.k2, QStringLiteral("Behajtási átalány")};
            if (!row.lines.isEmpty())
                rows << row;
        }
    }
    // Vouchers of at least 100 lines but the last; a row's two lines stay together.
    QList<QList<BookedLine>> vouchers;
    for (const RowLines &row : rows) {
        if (vouchers.isEmpty() || vouchers.last().size() >= kTardexVoucherLines)
            vouchers.append(QList<BookedLine>{});
        vouchers.last() << row.lines;
    }
    if (vouchers.isEmpty())
        return out;

    const QString year = QString::number(params.year);
    const QString month = QString::number(params.LastMonth());
    const QString day = SqlText(params.LastDay());
    const QString head = year + QStringLiteral(", ") + SqlText(journal) + QStringLiteral(", ");
    const QString who = SqlText(user.left(6));

    bool taken = false;
    std::vector<std::unique_ptr<TPendingStore>> pendings;
    QList<VoucherKey> linked;
    WriteUnderTableLock(
        db, kVoucherStoreLock,
        [&] {
            RecoverPendingStores(db);
            if (BaseTaken(db, params.year, journal, base)) {
                taken = true;
                return;
            }
            QHash<QString, Invoice> invoices;
            auto invoiceOf = [&](const VoucherKey &k) {
                const QString id = QString::number(k.year) + '|' + k.journal + '|' + k.number;
                if (!invoices.contains(id)) {
                    Invoice inv;
                    const QList<QStringList> r = SqlTextRows(
                        db, QStringLiteral("SELECT PENZNEM, FT3, DEV3 FROM BIZFEJ WHERE ") +
                                VoucherKeyCondition(k));
                    if (!r.isEmpty()) {
                        inv.currency = r.first().value(0).trimmed();
                        inv.ft3 = r.first().value(1).toDouble();
                        inv.dev3 = r.first().value(2).toDouble();
                    }
                    invoices.insert(id, inv);
                    linked << k;
                }
                return invoices.value(id);
            };
            for (int n = 0; n < vouchers.size(); ++n) {
                const VoucherKey key{params.year, journal,
                                     base + QLatin1Char('_') + QString::number(n + 1)};
                pendings.push_back(TPendingStore::NewVoucher(db, key, QString()));
                const QString number = SqlText(key.number);
                int sorszam = 0;
                for (const BookedLine &l : vouchers.at(n)) {
                    const Invoice inv = invoiceOf(l.invoice);
                    const QString currency =
                        inv.currency.isEmpty() ? QStringLiteral("HUF") : inv.currency;
                    // A foreign-currency invoice's line holds its amount in that
                    // currency too, at the invoice's own rate.
                    double dev = l.amount;
                    if (currency != QLatin1String("HUF") && inv.ft3 != 0 && inv.dev3 != 0)
                        dev = RoundHalfAway(l.amount * inv.dev3 / inv.ft3, 2);
                    SqlExec(db,
                            QStringLiteral(
                                "INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV,"
                                " OSSZEGDEV, PAZON, GYAZON1, GYAZON2, GYAZON3, KAPCSBIZ_EV,"
                                " KAPCSBIZ_TIP, KAPCSBIZ_BSZ, KONT1, KONT2, KONT3, KONT4, JELLEG,"
                                " SZOVEG, IRANY, HIBAJEL, PNZNEM, FELDAT, MODDAT, FELH, GEP)"
                                " VALUES (") +
                                SqlText(journal) + QStringLiteral(", ") + year +
                                QStringLiteral(", ") + number + QStringLiteral(", ") +
                                QString::number(++sorszam) + QStringLiteral(", ") + month +
                                QStringLiteral(", ") + Amount(l.amount) + QStringLiteral(", ") +
                                Amount(dev) + QStringLiteral(", ") + Amount(l.amount) +
                                QStringLiteral(", ") + SqlText(l.partner) +
                                QStringLiteral(", '', '', '', ") + QString::number(l.invoice.year) +
                                QStringLiteral(", ") + SqlText(l.invoice.journal) +
                                QStringLiteral(", ") + SqlText(l.invoice.number) +
                                QStringLiteral(", ") + SqlText(l.debit) + QStringLiteral(", ") +
                                SqlText(l.credit) + QStringLiteral(", '', '', 'VE', ") +
                                SqlText(l.text) + QStringLiteral(", '', '', ") + SqlText(currency) +
                                QStringLiteral(", NOW(), NOW(), ") + who + QStringLiteral(", '')"));
                    if (const auto &hook = PendingStoreStepHook())
                        hook(QStringLiteral("line"));
                }
                SqlExec(db,
                        QStringLiteral(
                            "INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1, DATUM2,"
                            " DATUM3, FT1, FT2, FT3, FT4, PENZNEM, DEV1, DEV2, DEV3, DEV4,"
                            " SZOVEG1, SZOVEG2, SZOVEG3, SZOVEG4, KONYVELENDO, ALL1, ALL2,"
                            " KKAMAT, ADATOK, UTALAS, FELSZOLITAS, TARDEX, PERES, ATVETT,"
                            " EGYEBADATOK, LEV3, FELDAT, MODDAT, FELH, GEP, JELLEG, kisadozo)"
                            " VALUES (") +
                            SqlText(journal) + QStringLiteral(", ") + year + QStringLiteral(", ") +
                            number + QStringLiteral(", '', ") + month + QStringLiteral(", ") + day +
                            QStringLiteral(", ") + day + QStringLiteral(", ") + day +
                            QStringLiteral(", 0, 0, 0, 0, 'HUF', 0, 0, 0, 0,"
                                           " 'Késedelmi kamat és behajtási átalány', '', '', '',"
                                           " '', '', '', '0', '', '', '', '', '', '', '', '',"
                                           " NOW(), NOW(), ") +
                            who + QStringLiteral(", '', 'VE', '')"));
            }
            QList<TPendingStore *> all;
            for (const auto &p : pendings)
                all << p.get();
            TPendingStore::Written(all);
            for (const VoucherKey &k : linked)
                UpdateInvoiceSettlement(db, k.year, k.journal, k.number, false);
            for (const auto &p : pendings)
                p->Finish();
        },
        [&] {
            for (auto it = pendings.rbegin(); it != pendings.rend(); ++it)
                (*it)->Undo(linked);
        });
    if (taken) {
        out.message = exists;
        out.detail = existsDetail;
        return out;
    }
    out.stored = true;
    for (int n = 0; n < vouchers.size(); ++n)
        out.vouchers << base + QLatin1Char('_') + QString::number(n + 1);
    out.message = TardexStoredMessage(out.vouchers);
    return out;
}

} // namespace wz
