#include "vouchers/netting/nettingposting.h"

#include "core/numbering/vouchernumber.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/voucherkey.h"
#include "masterdata/journals/journals.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/settlement/settlement.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "masterdata/voucherstore/voucherchange.h"
#include "vouchers/netting/nettingcompany.h"
#include "vouchers/netting/nettingworkfiles.h"
#include "vouchers/records/voucherrecords.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QDate>

#include <memory>
#include <optional>
#include <vector>

namespace wz {

namespace {

// A record write that did not go through.
[[noreturn]] void NettingWriteFailed(const QString &table)
{
    throw EMessageError(QStringLiteral("Hiba a(z) %1 tábla írásakor, a bizonylat nem került rögzítésre.")
                            .arg(table));
}

void AddSettled(QList<VoucherKey> &settled, const VoucherKey &key)
{
    if (key.year != 0 && !key.journal.isEmpty() && !key.number.isEmpty() && !settled.contains(key))
        settled.append(key);
}

VoucherKey LinkedOfLine(const is_File &line)
{
    return {line.GetInteger("KAPCSBIZ_EV"), line.GetText("KAPCSBIZ_TIP").trimmed(),
            line.GetText("KAPCSBIZ_BSZ").trimmed()};
}

// Deletes the stored voucher line by line (each settled voucher's totals
// brought up to date), then its header.
void DeleteStoredVoucher(VoucherRecordFiles &files, TUniSQLDatabase &company,
                         QList<VoucherKey> &settled)
{
    FindFirstVoucherLine(files);
    while (IsStatus && LineBelongsToHeader(files)) {
        const VoucherKey linked = LinkedOfLine(*files.lines);
        DeleteIs(files.lines);
        if (!IsStatus)
            NettingWriteFailed(QStringLiteral("BIZTET"));
        AddSettled(settled, linked);
        UpdateInvoiceSettlement(company, linked.year, linked.journal, linked.number, false);
        FindFirstVoucherLine(files);
    }
    DeleteIs(files.header);
    if (!IsStatus)
        NettingWriteFailed(QStringLiteral("BIZFEJ"));
}

void BuildNettingHeader(is_File &h, const NettingRequest &request, const VoucherKey &key,
                        const QDate &day)
{
    const QDate today = QDate::currentDate();
    h.SetText("TIPUS", key.journal.leftJustified(2, QLatin1Char(' ')));
    h.SetInteger("EV", key.year);
    h.SetText("BIZSZAM", key.number);
    h.SetText("EBIZSZAM", QString());
    h.SetInteger("HO", request.month);
    for (const char *column : {"DATUM1", "DATUM2", "DATUM3"})
        h.SetDate(QLatin1String(column), day);
    for (const char *column : {"FT1", "FT2", "FT3", "FT4", "DEV1", "DEV2", "DEV3", "DEV4", "KKAMAT"})
        h.SetFloat(QLatin1String(column), 0);
    h.SetText("PENZNEM", request.currency.leftJustified(3, QLatin1Char(' ')));
    h.SetText("SZOVEG1", request.voucherText);
    for (const char *column : {"SZOVEG2", "SZOVEG3", "SZOVEG4", "EGYEBADATOK", "FELH"})
        h.SetText(QLatin1String(column), QString());
    h.SetInteger("KONYVELENDO", 1);
    for (const char *column : {"ALL1", "ALL2", "UTALAS", "FELSZOLITAS", "TARDEX", "PERES", "ATVETT",
                               "LEV3", "GEP"})
        h.SetText(QLatin1String(column), QString());
    h.SetText("ADATOK", QStringLiteral("  "));
    h.SetDate("FELDAT", today);
    h.SetDate("MODDAT", today);
    h.SetText("JELLEG", QStringLiteral("KO"));
}

void BuildNettingLine(is_File &l, const is_File &h, int lineNumber, const NettingRequest &request,
                      const NettingItem &item, double forints)
{
    l.SetText("TIPUS", h.GetText("TIPUS"));
    l.SetInteger("EV", h.GetInteger("EV"));
    l.SetText("BIZSZAM", h.GetText("BIZSZAM"));
    l.SetInteger("SORSZAM", lineNumber);
    l.SetInteger("HO", h.GetInteger("HO"));
    l.SetText("JELLEG", h.GetText("JELLEG"));
    l.SetDate("FELDAT", h.GetDate("FELDAT"));
    l.SetDate("MODDAT", h.GetDate("MODDAT"));
    l.SetFloat("DEV", item.netted);
    l.SetFloat("OSSZEGDEV", item.netted);
    l.SetFloat("FT", forints);
    l.SetText("PAZON", request.partner);
    for (const char *column : {"GYAZON1", "GYAZON2", "GYAZON3", "KONT3", "KONT4", "SZOVEG", "FELH",
                               "IRANY", "HIBAJEL", "GEP"})
        l.SetText(QLatin1String(column), QString());
    l.SetInteger("KAPCSBIZ_EV", item.year);
    l.SetText("KAPCSBIZ_TIP", item.journal);
    l.SetText("KAPCSBIZ_BSZ", item.number);
    l.SetText("KONT1", item.debitAccount);
    l.SetText("KONT2", item.creditAccount);
    l.SetText("PNZNEM", h.GetText("PENZNEM"));
}

} // namespace

NettingPostOutcome PostNettingVoucher(TUniSQLDatabase &company, TUniSQLDatabase &master,
                                      const QString &privateFolder, const QString &programFolder,
                                      const NettingPostOptions &options)
{
    NettingPostOutcome out;
    NettingRequest request = ReadNettingRequest(privateFolder);
    request.journal = request.journal.toUpper();
    request.number = request.number.toUpper();
    const std::vector<NettingItem> items = ReadNettingItems(privateFolder, kNettingItemLimit + 1);
    const QDate day = QDate::fromString(request.date, QStringLiteral("yyyy.MM.dd"));
    const QString currency = request.currency.trimmed();

    // The forint amounts first: a rate that has to be asked for is asked
    // before anything is locked or written.
    const QString rateBank = ReadNettingCompany(company, request.year).rateBank;
    std::vector<double> forints(items.size(), 0.0);
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].selected)
            continue;
        if (currency == BaseCurrency) {
            forints[i] = items[i].netted;
            continue;
        }
        const std::optional<double> ft = ConvertToHuf(
            master, currency, rateBank, QStringLiteral("K"), day, items[i].netted, options.askRate);
        if (!ft) {
            out.error = QStringLiteral("Nincs árfolyam, a bizonylat nem került rögzítésre.");
            return out;
        }
        forints[i] = *ft;
    }

    bool automatic = false;
    bool journalFound = false;
    {
        TNaploRekord journal(company, request.year, request.journal);
        journalFound = journal.RecordCount() > 0;
        automatic = journalFound &&
                    journal.FieldByName(QStringLiteral("AUTOSZAM")).AsString().trimmed() == QLatin1String("I");
    }

    VoucherRecordFiles files;
    OpenVoucherRecordFiles(files, company);
    std::optional<TTableLock> lock;
    try {
        lock.emplace(
            company, kVoucherStoreLock,
            TableLockWait{options.lockAttempts, kLockWaitSeconds, options.betweenAttempts});
    } catch (const EDatabaseError &) {
        CloseAllIs();
        out.error = kFatalLockText;
        return out;
    }

    const bool wasNew = request.result != NettingVoucherExists;
    VoucherKey key{request.year, request.journal.trimmed(), request.number.trimmed()};
    std::unique_ptr<TPendingStore> pending;
    std::unique_ptr<TVoucherChange> change;
    QList<VoucherKey> settled;
    bool written = false;
    try {
        RecoverPendingStores(company);
        if (wasNew) {
            if (automatic) {
                const QString counter = SqlValue(company, QStringLiteral("SELECT KOVSZAM FROM BIZTIP WHERE EV=:EV AND AZON=':AZON'"),
                                                 {{"EV", QString::number(key.year)}, {"AZON", key.journal}})
                                            .value_or(QString())
                                            .trimmed();
                if (counter.isEmpty())
                    throw EMessageError(kEmptyCounterText);
                // Past every number taken meanwhile.
                const QString number =
                    FreeVoucherNumber(company, key.year, key.journal, counter,
                                      JournalNumberMask(company, key.year, key.journal));
                if (number != key.number) {
                    key.number = number;
                    out.renumbered = true;
                }
            } else if (VoucherNumberStored(company, key)) {
                lock->Unlock();
                CloseAllIs();
                out.duplicate = true;
                out.error = QStringLiteral("Már van ilyen bizonylat!");
                return out;
            }
            pending = TPendingStore::NewVoucher(
                company, key,
                journalFound ? CounterAfter(company, key.year, key.journal, key.number)
                             : QString());
        } else {
            // The stored voucher is replaced: its rows are recorded first.
            change = std::make_unique<TVoucherChange>(
                company, key, QStringList{QStringLiteral("BIZTET"), QStringLiteral("BIZFEJ")},
                std::nullopt);
            if (change->Refused())
                throw EMessageError(change->Refusal());
            is_File &h = *files.header;
            h.SetText("TIPUS", key.journal);
            h.SetInteger("EV", key.year);
            h.SetText("BIZSZAM", key.number);
            GetEqualIs(files.header, 1);
            if (IsStatus)
                DeleteStoredVoucher(files, company, settled);
        }

        BuildNettingHeader(*files.header, request, key, day);
        AddIs(files.header);
        if (!IsStatus)
            NettingWriteFailed(QStringLiteral("BIZFEJ"));
        int lineNumber = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const NettingItem &item = items[i];
            if (!item.selected)
                continue;
            BuildNettingLine(*files.lines, *files.header, ++lineNumber, request, item, forints[i]);
            AddIs(files.lines);
            if (!IsStatus)
                NettingWriteFailed(QStringLiteral("BIZTET"));
            const VoucherKey linked{item.year, item.journal.trimmed(), item.number.trimmed()};
            AddSettled(settled, linked);
            UpdateInvoiceSettlement(company, linked.year, linked.journal, linked.number, false);
        }
        TPendingStore &record = change ? change->Pending() : *pending;
        record.Written();
        // The counter last, so that a failure above leaves it alone.
        record.Finish();
        written = true;
    } catch (const VoucherNumberOverflow &e) {
        out.error = e.text();
    } catch (const EMessageError &e) {
        out.error = e.Message();
    }

    if (!written) {
        try {
            // The replaced voucher comes back whole, or the new one goes.
            if (pending)
                pending->Undo(settled);
            else if (change && !change->Refused())
                change->Pending().Undo(settled);
        } catch (const EMessageError &) {
            lock.reset();
            CloseAllIs();
            throw;
        }
    }
    change.reset();
    lock->Unlock();
    CloseAllIs();
    if (!written)
        return out;

    out.stored = true;
    out.number = key.number;
    // The warnings of overpaid invoices, now that no table is locked.
    for (const VoucherKey &k : settled)
        UpdateInvoiceSettlement(company, k.year, k.journal, k.number, true);
    if (wasNew && journalFound) {
        const QString next = SqlValue(company, QStringLiteral("SELECT KOVSZAM FROM BIZTIP WHERE EV=:EV AND AZON=':AZON'"),
                                      {{"EV", QString::number(key.year)}, {"AZON", key.journal}})
                                 .value_or(QString())
                                 .trimmed();
        WriteNettingNumberFile(programFolder, next);
    }
    request.number = key.number;
    WriteNettingRequest(privateFolder, request);
    return out;
}

} // namespace wz
