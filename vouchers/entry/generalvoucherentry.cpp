#include "vouchers/entry/generalvoucherentry.h"

#include "core/db/formdb.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "vouchers/entry/voucherentryrun.h"
#include "vouchers/general/formvegyeskontirozo.h"
#include "vouchers/general/formzunove.h"
#include "vouchers/numbering/formduplabsz.h"

#include <algorithm>
#include <memory>

namespace wz {

namespace {

constexpr int kGeneralLastVatYear = 2012;

GeneralEntryConnections DataModuleGeneralConnections()
{
    TFormDB *dm = FormDB();
    if (dm == nullptr)
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    return {dm->DB1, &dm->DB0, kLockWaitSeconds * kLockAttempts, AskOtherNumberInDialog};
}

// The general-journal voucher's run: its posting step, the VAT step of the
// years before 2013, a change's lines written at once.
class GeneralEntryRun : public VoucherEntryRun<TFormZunoVE, TFormVegyesKontirozo> {
public:
    // The forms take the data module's master connection when none is given.
    GeneralEntryRun(const GeneralEntryConnections &connections, QWidget *owner, bool proposeNumber)
        : VoucherEntryRun(
              connections.company, connections.master, connections.askOtherNumber, owner,
              std::make_unique<TFormZunoVE>(connections.company, connections.master, owner),
              proposeNumber, false),
          m_lockWaitSeconds(connections.lockWaitSeconds)
    {
    }

private:
    int ConfirmedStep() override;
    // A change or a view gives the header's result after "Fő adatok" alone.
    int MenuResult(const VoucherMenuOutcome &outcome) const override
    {
        return outcome.mainData.value_or(0);
    }
    LockedStoreOutcome StoreLocked(const LockedStoreVoucher &voucher,
                                   const LockedStoreWrites &writes) override
    {
        LockedStoreOptions options;
        options.lockOnceSeconds = std::max(1, m_lockWaitSeconds);
        return LockedVoucherStore(m_company, voucher, writes, options);
    }

    int m_lockWaitSeconds;
};

// --- the steps after the header ---------------------------------------------------

int GeneralEntryRun::ConfirmedStep()
{
    TFormZunoVE &h = *m_header;
    const bool isNew = IsNew();
    const bool editable = Editable();

    OpenPosting();
    QString partner;
    double vatAmount = 0;
    for (;;) {
        const int result = RunGeneralPostingScreen(*m_posting, m_row, editable, partner, vatAmount,
                                                   F("DATUM2").AsDate(), h.RateKind, h.RateBank,
                                                   QStringLiteral("HUF"));
        if (result != kConfirmed) {
            m_posting.reset();
            return kNotStored;
        }
        // A change is written at once, without the table lock. When another
        // workstation changed the voucher meanwhile the user's lines come
        // back on the screen, to be noted or left.
        if (!editable || isNew || m_posting->Lines.Save(m_row))
            break;
        if (!m_posting->Lines.Refused()) {
            m_posting.reset();
            return kNotStored;
        }
    }
    const bool vatScreenAsked = m_posting->Model() && m_posting->Model()->VatScreenAsked();
    if (editable) {
        for (const char *name : {"DEV1", "DEV2", "DEV3", "DEV4", "FT1", "FT2", "FT3", "FT4"})
            F(name).SetAsFloat(0);
        F("ALL1").SetAsString(QString());
    }
    if (!isNew)
        m_posting.reset();
    m_partner = partner;
    m_vatLines = false;
    // F10's mark (0.001) only calls the screen; it is no part of the VAT.
    const double mark = vatScreenAsked ? 0.001 : 0;
    if (vatAmount != 0 && F("EV").AsInteger() <= kGeneralLastVatYear &&
        RunVatStep(vatAmount, vatAmount - mark, h.ExchangeRate, false) == kConfirmed && editable) {
        if (isNew)
            m_vatLines = true;
        else
            SaveVatLines(F("BIZSZAM").AsString().trimmed());
    }
    return kConfirmed;
}

} // namespace

int GeneralVoucherEntry(const GeneralEntryConnections &connections, QWidget *owner,
                        const QString &mode, const QString &year, const QString &journal,
                        const QString &number, bool proposeNumber)
{
    return RunVoucherEntryMode<GeneralEntryRun>(connections, owner, mode, year, journal, number,
                                                proposeNumber);
}

int GeneralVoucherEntry(QWidget *owner, const QString &mode, const QString &year,
                        const QString &journal, const QString &number, bool proposeNumber)
{
    return GeneralVoucherEntry(DataModuleGeneralConnections(), owner, mode, year, journal, number,
                               proposeNumber);
}

} // namespace wz
