#include "imports/sapimport.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "imports/szamlazzfile.h"
#include "masterdata/journals/journals.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/closing/monthclosing.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <memory>

namespace wz {

namespace {

// "" when the account takes postings in the year, else why not.
QString sapAccountFault(TUniSQLDatabase &db, int year, const QString &account, int lineNumber)
{
    const std::optional<QString> type = SqlValue(
        db, QStringLiteral("SELECT TIPUS FROM GYUJTOK WHERE EV=%1 AND GYAZON=':A'").arg(year),
        {{QStringLiteral("A"), account}});
    if (!type)
        return QStringLiteral("A(z) %1. sor főkönyvi száma nem létezik a %2. évben: %3")
            .arg(lineNumber)
            .arg(year)
            .arg(account);
    if (type->trimmed().toUpper() == QLatin1String("LC"))
        return QStringLiteral("A(z) %1. sor főkönyvi száma gyűjtő számla, nem könyvelhető: %2")
            .arg(lineNumber)
            .arg(account);
    return QString();
}

} // namespace

SapPostings ReadSapPostings(TUniSQLDatabase &company, int year, const QStringList &lines)
{
    SapPostings result;
    int lineNumber = 0;
    for (const QString &line : lines) {
        ++lineNumber;
        if (line.trimmed().isEmpty())
            continue;
        SapPosting p;
        p.date = QDate::fromString(line.left(8), QStringLiteral("yyyyMMdd"));
        if (!p.date.isValid()) {
            result.error =
                QStringLiteral("A(z) %1. sor dátuma hibás: %2").arg(lineNumber).arg(line.left(8));
            return result;
        }
        const QString amountText = line.mid(27, 9).trimmed();
        const std::optional<double> amount = ParseAmount(amountText);
        if (!amount) {
            result.error =
                QStringLiteral("A(z) %1. sor összege hibás: %2").arg(lineNumber).arg(amountText);
            return result;
        }
        p.amount = *amount;
        p.debit = line.mid(43, 7).trimmed();
        p.credit = line.mid(51, 7).trimmed();
        for (const QString &account : {p.debit, p.credit}) {
            const QString fault = sapAccountFault(company, year, account, lineNumber);
            if (!fault.isEmpty()) {
                result.error = fault;
                return result;
            }
        }
        result.postings.append(p);
    }
    return result;
}

SapImportOutcome ImportSapVoucher(TUniSQLDatabase &company, const VoucherKey &key, int month,
                                  const QStringList &lines,
                                  const std::function<bool(const QString &)> &journalAllowed)
{
    SapImportOutcome out;
    if (VoucherNumberStored(company, key)) {
        out.status = SapImportStatus::VoucherExists;
        return out;
    }
    if (IsMonthClosed(company, MonthLockCodeType, QString::number(key.year), month) ==
        QLatin1String("I")) {
        out.error = QStringLiteral("Lezárt hónap!");
        return out;
    }
    if (journalAllowed && !journalAllowed(key.journal)) {
        out.error = QStringLiteral(
            "A felhasználónak nincs jogosultsága adatot felvinni a kiválasztott naplóba!");
        return out;
    }
    const SapPostings read = ReadSapPostings(company, key.year, lines);
    if (!read.error.isEmpty()) {
        out.error = read.error;
        return out;
    }
    if (read.postings.isEmpty()) {
        out.status = SapImportStatus::NoLines;
        return out;
    }
    bool exists = false;
    std::unique_ptr<TPendingStore> pending;
    WriteUnderTableLock(
        company, kVoucherStoreLock,
        [&] {
            RecoverPendingStores(company);
            if (VoucherNumberStored(company, key)) {
                exists = true;
                return;
            }
            // A number typed for an automatically numbered journal moves its counter past it.
            pending = TPendingStore::NewVoucher(
                company, key, CounterPast(company, key.year, key.journal, key.number));
            const QString head = QString::number(key.year) + QLatin1Char(',') +
                                 SqlText(key.journal) + QLatin1Char(',') + SqlText(key.number) +
                                 QLatin1Char(',') + QString::number(month) +
                                 QStringLiteral(",'VE'");
            int sorszam = 0;
            for (const SapPosting &p : read.postings) {
                const QString amount = QString::number(p.amount, 'f', 2);
                SqlExec(company, QStringLiteral("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, HO,"
                                                " JELLEG, SORSZAM, FT, DEV, OSSZEGDEV, KONT1,"
                                                " KONT2, HIBAJEL) VALUES (") +
                                     head + QLatin1Char(',') + QString::number(sorszam++) +
                                     QLatin1Char(',') + amount + QLatin1Char(',') + amount +
                                     QLatin1Char(',') + amount + QLatin1Char(',') +
                                     SqlText(p.debit) + QLatin1Char(',') + SqlText(p.credit) +
                                     QStringLiteral(",'')"));
            }
            const QString date = FormatSqlDate(read.postings.last().date);
            SqlExec(company, QStringLiteral("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, HO, JELLEG,"
                                            " ALL1, PENZNEM, DATUM1, DATUM2, DATUM3) VALUES (") +
                                 head + QStringLiteral(",'','HUF',") + date + QLatin1Char(',') +
                                 date + QLatin1Char(',') + date + QLatin1Char(')'));
            pending->Written();
            pending->Finish();
        },
        [&] {
            if (pending)
                pending->Undo();
        });
    if (exists) {
        out.status = SapImportStatus::VoucherExists;
        return out;
    }
    out.status = SapImportStatus::Stored;
    out.lines = int(read.postings.size());
    return out;
}

} // namespace wz
