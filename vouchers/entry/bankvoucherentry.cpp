#include "vouchers/entry/bankvoucherentry.h"

#include "core/db/formdb.h"
#include "core/forms/messages.h"
#include "core/sql/sqlerror.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "vouchers/bank/bankvoucherheader.h"
#include "vouchers/bank/formbankkontirozo.h"
#include "vouchers/bank/formzunob.h"
#include "vouchers/entry/voucherentryrun.h"
#include "vouchers/numbering/formduplabsz.h"

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <optional>

namespace wz {

namespace {

// Raised between two lock attempts once the last one failed.
struct BankTablesBusy {};

BankEntryConnections DataModuleBankConnections()
{
    TFormDB *dm = FormDB();
    if (dm == nullptr)
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    return {dm->DB1, &dm->DB0, {}, AskOtherNumberInDialog};
}

// The bank statement's run: its posting step with the balances, a change's
// lines and VAT lines written under the store's lock.
class BankEntryRun : public VoucherEntryRun<TFormZunoB, TFormBankKontirozo> {
public:
    BankEntryRun(const BankEntryConnections &connections, QWidget *owner, bool proposeNumber)
        : VoucherEntryRun(connections.company, connections.master, connections.askOtherNumber,
                          owner, std::make_unique<TFormZunoB>(connections.company, owner),
                          proposeNumber, true),
          m_lock(connections.lock)
    {
    }

private:
    int ConfirmedStep() override;
    LockedStoreOutcome StoreLocked(const LockedStoreVoucher &voucher,
                                   const LockedStoreWrites &writes) override
    {
        return StoreBankVoucher(m_company, voucher, writes, m_lock);
    }
    void AfterStore(const VoucherKey &shown, const QString &number) override
    {
        CheckStoredLineSum(m_company, shown.year, shown.journal, number,
                           F("DEV2").AsFloat() - F("DEV1").AsFloat());
    }
    bool UnderLock(const std::function<bool()> &save);

    LockedStoreOptions m_lock;
};

// --- the steps after the header ---------------------------------------------------

int BankEntryRun::ConfirmedStep()
{
    TFormZunoB &h = *m_header;
    const bool isNew = IsNew();
    const bool editable = Editable();
    const VoucherKey key = RowKey();

    OpenPosting();
    const BankTemplates t = ReadBankTemplates(m_company, key.year, key.journal);
    const double opening = h.Opening();
    const double closing = h.Closing();
    QString partner;
    QString direction = QStringLiteral("?");
    bool vatScreen = false;
    double vatAmount = 0;
    double rate = 1;
    for (;;) {
        const int result = m_posting->RunBankPosting(
            m_row, editable, partner, direction, vatScreen, vatAmount, opening, closing, rate,
            t.receiptDebit, t.receiptCredit, t.paymentDebit, t.paymentCredit, t.receiptText,
            t.paymentText, F("DATUM2").AsDate(), h.Rates.rateKind, h.Rates.rateBank,
            QStringLiteral("HUF"));
        if (result != kConfirmed) {
            m_posting.reset();
            return kNotStored;
        }
        bool refused = false;
        if (!editable || isNew || UnderLock([this, &refused] {
                const bool saved = m_posting->Lines.Save(m_row);
                refused = m_posting->Lines.Refused();
                return saved;
            }))
            break;
        // A change's lines that the server refused leave the voucher as it
        // was; when another workstation changed the voucher meanwhile the
        // user's lines come back on the screen, to be noted or left.
        if (!refused) {
            m_posting.reset();
            return kNotStored;
        }
    }
    if (editable) {
        if (!isNew)
            CheckStoredLineSum(m_company, key.year, key.journal, key.number, closing - opening);
        F("DEV1").SetAsFloat(opening);
        F("DEV2").SetAsFloat(closing);
        for (const char *name : {"DEV3", "DEV4", "FT3", "FT4"})
            F(name).SetAsFloat(0);
        F("ALL1").SetAsString(QString());
    }
    if (!isNew)
        m_posting.reset();
    m_partner = partner;
    m_vatLines = false;
    // F10's mark (0.001) only calls the screen; it is no part of the VAT.
    const double vat = vatScreen ? vatAmount - 0.001 : vatAmount;
    if (vatAmount != 0 && RunVatStep(vatAmount, vat, rate, true) == kConfirmed && editable) {
        m_vatLines = true;
        if (!isNew)
            UnderLock([this, &key] {
                SaveVatLines(key.number);
                return true;
            });
    }
    return kConfirmed;
}

// A change writes under the store's own lock, taken for the save alone.
bool BankEntryRun::UnderLock(const std::function<bool()> &save)
{
    std::optional<TTableLock> lock;
    try {
        lock.emplace(m_company, kVoucherStoreLock, TableLockWait::Once());
    } catch (const EDatabaseError &) {
        ShowError(kBankTablesBusyText);
        return false;
    }
    bool saved = false;
    try {
        saved = save();
    } catch (const EMessageError &e) {
        lock->Unlock();
        ShowError(e.Message());
        return false;
    }
    lock->Unlock();
    return saved;
}

} // namespace

LockedStoreOutcome StoreBankVoucher(TUniSQLDatabase &company, const LockedStoreVoucher &voucher,
                                    const LockedStoreWrites &writes, LockedStoreOptions options)
{
    // The shared store ends the program when its tries run out; the bank
    // store stops before that with nothing written.
    int failed = 0;
    const int attempts = options.lockAttempts;
    const std::function<void()> between = options.betweenAttempts;
    options.betweenAttempts = [&failed, attempts, between] {
        if (++failed >= attempts)
            throw BankTablesBusy();
        if (between)
            between();
        else if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    };
    try {
        return LockedVoucherStore(company, voucher, writes, options);
    } catch (const BankTablesBusy &) {
        LockedStoreOutcome out;
        out.number = voucher.key.number;
        out.error = kBankTablesBusyText;
        return out;
    }
}

int BankVoucherEntry(const BankEntryConnections &connections, QWidget *owner, const QString &mode,
                     const QString &year, const QString &journal, const QString &number,
                     bool proposeNumber)
{
    return RunVoucherEntryMode<BankEntryRun>(connections, owner, mode, year, journal, number,
                                             proposeNumber);
}

int BankVoucherEntry(QWidget *owner, const QString &mode, const QString &year,
                     const QString &journal, const QString &number, bool proposeNumber)
{
    return BankVoucherEntry(DataModuleBankConnections(), owner, mode, year, journal, number,
                            proposeNumber);
}

} // namespace wz
