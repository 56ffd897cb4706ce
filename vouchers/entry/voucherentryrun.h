#pragma once
// One run of a voucher entry driver over one header: the BIZFEJ row, the
// header form, its VAT screen and the posting form while the voucher needs
// it. What the bank statement and the general-journal entry share: the new
// voucher stored under the voucher-table lock, a stored one changed or
// viewed through TFormBankjavmenu. A driver adds its posting step, the lock
// of its store and which result it gives.
//
//     class BankEntryRun : public VoucherEntryRun<TFormZunoB, TFormBankKontirozo> { ... };
//     return RunVoucherEntryMode<BankEntryRun>(connections, owner, "F", "2024", "B1", "", true);

#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqltable.h"
#include "core/sql/voucherkey.h"
#include "core/text/datetext.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/postinglines/kontirrekordok.h"
#include "vouchers/bank/bankvoucherheader.h"
#include "vouchers/bank/formbankjavmenu.h"
#include "vouchers/correction/formazonjav.h"
#include "vouchers/entry/headersteps.h"
#include "vouchers/vat/formafa2k2.h"
#include "vouchers/vat/vatscreencall.h"
#include "vouchers/voucher/lockedvoucherstore.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QListWidget>

#include <cmath>
#include <memory>
#include <optional>

namespace wz {

// What a change or a view through the menu came to.
struct VoucherMenuOutcome {
    int item = 0;                // the chosen item's result
    std::optional<int> mainData; // the header's result when "Fő adatok" went through
};

template <class Header, class Posting> class VoucherEntryRun {
public:
    VoucherEntryRun(const VoucherEntryRun &) = delete;
    VoucherEntryRun &operator=(const VoucherEntryRun &) = delete;
    virtual ~VoucherEntryRun()
    {
        m_posting.reset();
        m_vat.reset();
        m_header.reset();
        if (m_row.Active()) {
            if (Editable())
                m_row.Cancel();
            m_row.Close();
        }
    }

    // Mode "F": the header's result, 1 when the voucher was stored.
    int NewVoucher(int year, const QString &journal);
    // Mode "M": MenuResult, whose `item` is 1 when the menu was closed.
    int ChangeVoucher(const VoucherKey &key);
    // Mode "L": MenuResult; nothing is written.
    int ViewVoucher(const VoucherKey &key);

protected:
    static constexpr int kConfirmed = 1;
    static constexpr int kNotStored = 2;

    // The header is the driver's own; its OK runs ConfirmedStep. The sibling
    // program of a change starts before the commit when `siblingBeforeCommit`.
    VoucherEntryRun(TUniSQLDatabase &company, TUniSQLDatabase *master,
                    AskOtherVoucherNumber askOtherNumber, QWidget *owner,
                    std::unique_ptr<Header> header, bool proposeNumber, bool siblingBeforeCommit)
        : m_company(company), m_master(master), m_owner(owner), m_header(std::move(header)),
          m_askOtherNumber(std::move(askOtherNumber)), m_siblingBeforeCommit(siblingBeforeCommit)
    {
        m_row.SetDatabase(&m_company);
        m_row.Tablename = QStringLiteral("BIZFEJ");
        m_header->ProposeNumber = proposeNumber;
        // Called from the header's OK, inside the window's event handling.
        m_header->PostingStep = [this] {
            try {
                return ConfirmedStep();
            } catch (const EMessageError &e) {
                m_posting.reset();
                ShowError(e.Message());
                return kNotStored;
            }
        };
        m_vat = std::make_unique<TFormAFA2k2>(m_company, owner);
        if (m_master)
            m_vat->Master = m_master;
    }

    // The posting lines and the VAT step after the header's checks; its
    // result closes the header.
    virtual int ConfirmedStep() = 0;
    // The store of a new voucher under the driver's lock.
    virtual LockedStoreOutcome StoreLocked(const LockedStoreVoucher &voucher,
                                           const LockedStoreWrites &writes) = 0;
    // After a store, once the tables are free again.
    virtual void AfterStore(const VoucherKey &, const QString &) {}
    // What a change or a view gives: the chosen item's result unless the
    // driver says otherwise.
    virtual int MenuResult(const VoucherMenuOutcome &outcome) const { return outcome.item; }

    bool Editable() const
    {
        return m_row.State() == TDataSetState::Insert || m_row.State() == TDataSetState::Edit;
    }
    bool IsNew() const { return m_row.State() == TDataSetState::Insert; }
    TSqlField &F(const char *name) { return m_row.FieldByName(QLatin1String(name)); }
    VoucherKey RowKey()
    {
        return {F("EV").AsInteger(), F("TIPUS").AsString().trimmed(),
                F("BIZSZAM").AsString().trimmed()};
    }
    // The posting form over the lines of the voucher: those of the
    // remembered voucher when a new one is copied.
    void OpenPosting()
    {
        m_posting = std::make_unique<Posting>(m_company, m_header.get(), m_master);
        TKontirRekordok &lines = m_posting->Lines;
        if (IsNew() && VoucherCopyMode() && RememberedVoucher().IsSet()) {
            const RememberedVoucherKey &r = RememberedVoucher();
            lines.Load(r.year, r.journal, r.voucherNumber);
        } else if (!IsNew()) {
            lines.LoadForHeader(m_row);
        }
    }
    // The VAT screen over the voucher; `gross` without the sign.
    int RunVatStep(double vatAmount, double gross, double rate, bool withPartnerCode)
    {
        const auto [country, euNumber] = PartnerCountryAndEuNumber(m_company, m_partner);
        const QDate date = F("DATUM2").AsDate();
        VatScreenCall &call = m_vatCall;
        call = VatScreenCall();
        if (withPartnerCode)
            call.partnerCodeField = m_partner;
        call.direction = vatAmount > 0 ? QStringLiteral("F") : QStringLiteral("L");
        call.currency = F("PENZNEM").AsString().trimmed();
        call.net = 0;
        call.gross = std::fabs(gross);
        call.conversionRate = rate;
        call.paymentCode = QStringLiteral("01");
        call.partnerCountry = country;
        call.partnerEuNumber = euNumber;
        call.defaultRate = QString::number(m_header->Journal().defaultVatRate);
        call.defaultType = m_header->Journal().vatType;
        call.editable = Editable();
        call.wholeUnitVat = m_header->Forint;
        call.voucherDate = date;
        call.vatDate = date;
        call.voucherNumber = F("BIZSZAM").AsString().trimmed();
        call.year = F("EV").AsInteger();
        call.journal = F("TIPUS").AsString().trimmed();
        return RunVatScreen(m_header.get(), *m_vat, call);
    }
    void SaveVatLines(const QString &number)
    {
        m_vat->Model.Lines.Save(F("EV").AsInteger(), F("TIPUS").AsString().trimmed(), number,
                                DateDisplayText(F("DATUM2").AsDate()), F("PENZNEM").AsString(),
                                m_vatCall.conversionRate, m_vatCall.direction,
                                m_partner.isEmpty() ? QString() : StoredPartnerCode(m_partner));
    }

    TUniSQLDatabase &m_company;
    TUniSQLDatabase *m_master;
    QWidget *m_owner;
    TUniSQLTable m_row;
    std::unique_ptr<Header> m_header;
    std::unique_ptr<TFormAFA2k2> m_vat;
    std::unique_ptr<Posting> m_posting;
    bool m_vatLines = false; // the VAT screen was confirmed for a new voucher
    VatScreenCall m_vatCall;
    QString m_partner; // handed back by the posting lines, shown form

private:
    void OpenRow(const QString &filter)
    {
        m_row.Close();
        m_row.Filter = filter;
        m_row.Filtered = true;
        m_row.Open();
    }
    bool Store();
    bool PrepareStored(const VoucherKey &key);
    void PostOrCancel(int result)
    {
        if (m_row.State() != TDataSetState::Edit)
            return;
        if (result == kConfirmed)
            m_row.Post();
        else
            m_row.Cancel();
    }
    static QString ChosenItem(const TFormBankjavmenu &menu)
    {
        return menu.ListBox1->currentItem() ? menu.ListBox1->currentItem()->text() : QString();
    }
    VoucherMenuOutcome ChangeItem(const VoucherKey &key, const QString &chosen);

    AskOtherVoucherNumber m_askOtherNumber;
    const bool m_siblingBeforeCommit;
};

// --- new voucher -----------------------------------------------------------------------

template <class Header, class Posting>
int VoucherEntryRun<Header, Posting>::NewVoucher(int year, const QString &journal)
{
    m_company.StartTransaction();
    OpenRow(QStringLiteral("EV = 9999"));
    m_row.Append();
    Header &h = *m_header;
    h.SetupForJournal(m_row, year, journal);
    h.SetNewVoucherDefaults();
    h.PlaceAtOwnerCorner(m_owner);
    int result = ExecModal(h);
    if (result == kConfirmed && IsNew()) {
        try {
            if (!Store())
                result = kNotStored;
        } catch (const EMessageError &e) {
            ShowError(e.Message());
            result = kNotStored;
        }
    }
    if (IsNew())
        m_row.Cancel();
    m_row.Close();
    m_posting.reset();
    m_company.Commit();
    return result;
}

template <class Header, class Posting> bool VoucherEntryRun<Header, Posting>::Store()
{
    const BankHeaderJournal &journal = m_header->Journal();
    const VoucherKey shown = RowKey();

    LockedStoreVoucher voucher;
    voucher.key = shown;
    voucher.automaticNumbering = journal.autoNumbering;
    voucher.kind = journal.kind;
    voucher.numberMask = journal.numberMask;
    voucher.askOtherNumber = m_askOtherNumber;

    LockedStoreWrites writes;
    writes.header = [this](const QString &number) {
        F("BIZSZAM").SetAsString(number);
        m_row.Post();
    };
    if (m_vatLines)
        writes.vatLines = [this](const QString &number) { SaveVatLines(number); };
    writes.postingLines = [this](const QString &) { return m_posting->Lines.Save(m_row); };
    writes.linkedVouchers = LinkedVouchersOfLines(m_posting->Lines);
    const LockedStoreOutcome outcome = StoreLocked(voucher, writes);
    m_posting.reset();
    if (!outcome.stored) {
        if (!outcome.error.isEmpty())
            ShowError(outcome.error);
        return false;
    }
    // The messages wait until the tables are free again.
    AfterStore(shown, outcome.number);
    if (journal.autoNumbering)
        ShowError(QStringLiteral("Bizonylat rögzitve"),
                  QStringLiteral("Bizszam=") + outcome.number);
    if (SiblingProgramRequested())
        StartSiblingProgram();
    return true;
}

// --- stored vouchers ----------------------------------------------------------------------

template <class Header, class Posting>
bool VoucherEntryRun<Header, Posting>::PrepareStored(const VoucherKey &key)
{
    OpenRow(VoucherKeyCondition(key));
    if (m_row.IsEmpty())
        return false;
    Header &h = *m_header;
    h.SetupForJournal(m_row, key.year, key.journal);
    h.SetupStoredVoucher();
    h.PlaceAtOwnerCorner(m_owner);
    return true;
}

template <class Header, class Posting>
VoucherMenuOutcome VoucherEntryRun<Header, Posting>::ChangeItem(const VoucherKey &key,
                                                                const QString &chosen)
{
    VoucherMenuOutcome out;
    const bool header = chosen == kBankMainData || chosen == kBankPostingLines;
    if (header && !PrepareStored(key)) {
        out.item = kNotStored; // gone since it was chosen
    } else if (header) {
        m_row.Edit();
        out.item = chosen == kBankMainData ? ExecModal(*m_header) : m_header->OkAtOnce();
        PostOrCancel(out.item);
        if (chosen == kBankMainData)
            out.mainData = out.item;
    } else if (chosen == kBankIdCorrection) {
        if (ReadBankHeaderJournal(m_company, key.year, key.journal).autoNumbering) {
            ShowError(QStringLiteral("Automatikus Bizonylatszámozásnál"),
                      QStringLiteral("az azonosító adatok nem javíthatóak!"));
            out.item = kNotStored;
        } else {
            out.item = RunVoucherIdCorrection(m_company, QString::number(key.year), key.journal,
                                              key.number, m_owner);
        }
    } else {
        out.item = kConfirmed;
    }
    return out;
}

template <class Header, class Posting>
int VoucherEntryRun<Header, Posting>::ChangeVoucher(const VoucherKey &key)
{
    SiblingProgramRequested() = false;
    m_company.StartTransaction();
    VoucherMenuOutcome out{kConfirmed, std::nullopt};
    TFormBankjavmenu menu(m_owner);
    if (ExecModal(menu) == kConfirmed) {
        try {
            out = ChangeItem(key, ChosenItem(menu));
        } catch (const EMessageError &e) {
            if (m_row.State() == TDataSetState::Edit)
                m_row.Cancel();
            ShowError(e.Message());
            out = {kNotStored, std::nullopt};
        }
    }
    auto sibling = [] {
        if (SiblingProgramRequested() && ProgramSettings().WqecsAfterChange)
            StartSiblingProgram();
    };
    if (m_siblingBeforeCommit)
        sibling();
    m_company.Commit();
    if (!m_siblingBeforeCommit)
        sibling();
    return MenuResult(out);
}

template <class Header, class Posting>
int VoucherEntryRun<Header, Posting>::ViewVoucher(const VoucherKey &key)
{
    TFormBankjavmenu menu(m_owner);
    menu.SetViewMenu();
    if (ExecModal(menu) != kConfirmed)
        return MenuResult({});
    const QString chosen = ChosenItem(menu);
    if (!PrepareStored(key))
        return MenuResult({});
    VoucherMenuOutcome out;
    try {
        if (chosen == kBankMainData) {
            m_header->SetViewOnly();
            out.item = ExecModal(*m_header);
            out.mainData = out.item;
        } else if (chosen == kBankPostingLines) {
            out.item = m_header->OkAtOnce();
        }
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        out = {};
    }
    return MenuResult(out);
}

// Mode "F" new, "M" change, "L" view of the voucher by `Run`, a
// VoucherEntryRun; any other mode does nothing and gives 0.
template <class Run, class Connections>
int RunVoucherEntryMode(const Connections &connections, QWidget *owner, const QString &mode,
                        const QString &year, const QString &journal, const QString &number,
                        bool proposeNumber)
{
    const VoucherKey key{year.trimmed().toInt(), journal.trimmed(), number.trimmed()};
    if (mode == QLatin1String("F"))
        return Run(connections, owner, proposeNumber).NewVoucher(key.year, key.journal);
    if (mode == QLatin1String("M"))
        return Run(connections, owner, proposeNumber).ChangeVoucher(key);
    if (mode == QLatin1String("L"))
        return Run(connections, owner, proposeNumber).ViewVoucher(key);
    return 0;
}

} // namespace wz
