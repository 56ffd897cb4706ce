#include "vouchers/entry/invoicevoucherentry.h"

#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/platform/process.h"
#include "core/settings/commandfile.h"
#include "core/settings/programsettings.h"
#include "core/settings/runandwait.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/text/datetext.h"
#include "masterdata/journals/journals.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/settlement/settlement.h"
#include "vouchers/averagerate/averagerate.h"
#include "vouchers/correction/formazonjav.h"
#include "vouchers/entry/headersteps.h"
#include "vouchers/invoices/commandfilevoucher.h"
#include "vouchers/invoices/formzunosz.h"
#include "vouchers/numbering/formduplabsz.h"
#include "vouchers/postinglines/formkapcsbizker.h"
#include "vouchers/postinglines/formkontirozo.h"
#include "vouchers/vat/formafa2k2.h"
#include "vouchers/vat/vatscreencall.h"
#include "vouchers/voucher/storedforms.h"
#include "vouchers/voucher/storedvoucherforms.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace wz {

namespace {

constexpr int kConfirmed = 1;
constexpr int kMenuClosed = 5;

// Menu indexes of a changed voucher; a viewed one has no "Azonosító javítás".
enum Choice { MainData = 0, VatData, Posting, State, IdCorrection, Linked };

InvoiceEntryConnections DataModuleConnections()
{
    TFormDB *dm = FormDB();
    if (dm == nullptr)
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    return {dm->DB1, &dm->DB0, {}, AskOtherNumberInDialog, {}};
}

// The partner code as the VAT lines and the posting screen take it: the
// shown code without its "-".
QString CodeWithoutDash(const QString &field)
{
    return field.size() < 9 ? field : field.mid(0, 6) + field.mid(7, 2);
}

// The header row's values, to put a posted row back into a new one.
struct RowSnapshot {
    QList<std::pair<QString, std::optional<QString>>> values;

    static RowSnapshot Of(TUniSQLTable &row)
    {
        RowSnapshot s;
        for (int i = 0; i < row.FieldCount(); ++i) {
            TSqlField &f = row.Fields(i);
            s.values.append(
                {f.FieldName(), f.IsNull() ? std::nullopt : std::optional<QString>(f.AsString())});
        }
        return s;
    }
    void Into(TUniSQLTable &row) const
    {
        for (const auto &[name, value] : values) {
            TSqlField &f = row.FieldByName(name);
            if (value)
                f.SetAsString(*value);
            else
                f.Clear();
        }
    }
};

} // namespace

InvoiceEntryRun::InvoiceEntryRun(const InvoiceEntryConnections &connections, QWidget *owner,
                                 bool proposeNumber)
    : m_connections(connections)
{
    m_row.SetDatabase(&m_connections.company);
    m_row.Tablename = QStringLiteral("BIZFEJ");
    m_header = std::make_unique<TFormZunosz>(m_connections.company, m_connections.master, owner);
    m_header->ProposeNumber = proposeNumber;
    m_vat = std::make_unique<TFormAFA2k2>(m_connections.company, owner);
    if (m_connections.master)
        m_vat->Master = m_connections.master;
}

InvoiceEntryRun::~InvoiceEntryRun()
{
    m_posting.reset();
    m_vat.reset();
    m_header.reset();
    if (m_row.Active()) {
        if (m_row.State() == TDataSetState::Insert || m_row.State() == TDataSetState::Edit)
            m_row.Cancel();
        m_row.Close();
    }
}

bool InvoiceEntryRun::Editable() const
{
    return m_row.State() == TDataSetState::Insert || m_row.State() == TDataSetState::Edit;
}

bool InvoiceEntryRun::IsNew() const
{
    return m_row.State() == TDataSetState::Insert;
}

VoucherKey InvoiceEntryRun::RowKey()
{
    return {m_row.FieldByName(QStringLiteral("EV")).AsInteger(),
            m_row.FieldByName(QStringLiteral("TIPUS")).AsString().trimmed(),
            m_row.FieldByName(QStringLiteral("BIZSZAM")).AsString().trimmed()};
}

void InvoiceEntryRun::OpenRow(const QString &filter)
{
    m_row.Close();
    m_row.Filter = filter;
    m_row.Filtered = true;
    m_row.Open();
}

// --- the two steps ---------------------------------------------------------------

int InvoiceEntryRun::RunHeaderVatStep()
{
    TFormZunosz &h = *m_header;
    const HeaderJournal &journal = h.Journal();
    auto field = [this](const char *name) { return m_row.FieldByName(QLatin1String(name)); };
    const bool editable = Editable();
    if (IsNew())
        h.VatSourceNumber = field("EBIZSZAM").AsString().trimmed();
    h.VatLawRate = h.ExchangeRate;
    h.VatDate = VoucherVatDate(journal.vatDateRule, journal.vatType, journal.forintositas,
                               field("DATUM1").AsDate(), field("DATUM2").AsDate());
    QString vatType = journal.vatType;
    if (IsNew() && h.CreditNoteChosen() && h.CBirany->currentText() == kPaymentText) {
        if (const std::optional<QString> type = CreditNoteVatType(h.Label1Ev->text().toInt())) {
            vatType = *type;
            h.VatDirection = QStringLiteral("H");
        }
    }

    VatScreenCall call;
    call.partnerCodeField = h.EditPazon->text();
    call.direction = h.VatDirection;
    call.currency = field("PENZNEM").AsString().trimmed();
    call.journal = field("TIPUS").AsString().trimmed();
    call.year = field("EV").AsInteger();
    call.voucherNumber = field("BIZSZAM").AsString().trimmed();
    call.vatDate = h.VatDate;
    call.voucherDate = field("DATUM2").AsDate();
    call.wholeUnitVat = h.Forint;
    call.editable = editable;
    call.defaultType = vatType;
    call.defaultEu = false;
    call.defaultRate = QString::number(journal.defaultVatRate);
    call.partnerEuNumber = h.EditEUadoszam->text();
    call.partnerCountry = h.EditOrszag->text();
    call.ownEuNumber = h.CompanyReserved;
    call.paymentCode = field("ADATOK").AsString().left(2);
    call.conversionRate = h.VatLawRate;
    call.gross = h.Gross;
    call.net = h.Net;
    call.externalNumber = h.VatSourceNumber;
    const int result = RunVatScreen(&h, *m_vat, call);
    h.VatDirection = call.direction;
    h.VatDate = call.vatDate;
    h.Gross = call.gross;
    h.Net = call.net;
    h.VatShare = call.telephoneVat;
    h.SelfAssessedVat = call.selfAssessedVat;
    h.VatLawRate = call.conversionRate;
    h.ShowTotals(h.Net, h.Gross);
    return result;
}

int InvoiceEntryRun::RunHeaderPostingStep()
{
    TFormZunosz &h = *m_header;
    const HeaderJournal &journal = h.Journal();
    const bool editable = Editable();
    const bool isNew = IsNew();
    const bool linksAllowed = LinkedVouchersAllowed(journal.kind, h.CreditNoteChosen());

    m_posting = std::make_unique<TFormKontirozo>(m_connections.company, &h, m_connections.master);
    m_posting->move(h.x() + 10, h.y() + h.LabelNaplo->y());
    TKontirRekordok &lines = m_posting->Lines;
    const bool copying = isNew && VoucherCopyMode() && RememberedVoucher().IsSet();
    if (copying) {
        const RememberedVoucherKey &r = RememberedVoucher();
        lines.Load(r.year, r.journal, r.voucherNumber);
    } else if (!isNew) {
        // A new voucher has no lines, whatever number its header shows.
        lines.LoadForHeader(m_row);
    }

    const QString direction =
        h.CBirany->currentIndex() < 0 ? QString() : h.CBirany->currentText().left(1);
    const int year = m_row.FieldByName(QStringLiteral("EV")).AsInteger();
    if (isNew && !copying) {
        const PostingTemplate t =
            JournalPostingTemplate(m_connections.company, year, journal.code, direction);
        h.JournalAccount = t.journalAccount;
        for (int i = 0; i < t.lines.size(); ++i) {
            TKontirRekord &line = lines[i + 1];
            line.KONT1 = t.lines[i].debit;
            line.KONT2 = t.lines[i].credit;
            line.SZOVEG = t.lines[i].text;
        }
        const EventLine eu = EuVatTemplate(m_connections.company, year);
        m_posting->EuDebit = eu.debit;
        m_posting->EuCredit = eu.credit;
        m_posting->EuText = eu.text;
        const QString text1 = m_row.FieldByName(QStringLiteral("SZOVEG1")).AsString().trimmed();
        if (!text1.isEmpty())
            lines[1].SZOVEG = text1.left(40);
        // The command file's voucher is this one, stored or not: the tree is
        // spent here so that no later voucher or company switch acts on it.
        if (cmd.IsLoaded()) {
            ApplyCommandFileLine(cmd, lines[1]);
            cmd.Clear();
        }
    }

    QString partner = CodeWithoutDash(h.EditPazon->text());
    double gross = std::fabs(h.Gross);
    double net = std::fabs(h.Net);
    const double telephoneVat = std::fabs(h.VatShare);
    const double selfAssessed = std::fabs(h.SelfAssessedVat);
    if (journal.averageRate)
        h.ExchangeRate = 1;
    double rate = h.ExchangeRate;
    bool settled = false;
    QString returnedDirection = direction;
    int result = 0;
    for (;;) {
        result = m_posting->EditInvoicePostingLines(
            m_row, editable, linksAllowed, QStringLiteral("HUF"), h.RateBank, h.RateKind,
            m_row.FieldByName(QStringLiteral("DATUM1")).AsDate(), QString(), QString(), QString(),
            QString(), journal.invoicingLetter, gross, net, telephoneVat, selfAssessed, rate,
            h.VatLawRate, settled, returnedDirection, partner, h.JournalAccount);
        h.ExchangeRate = rate;
        if (result != kConfirmed || !editable || isNew || lines.Save(m_row))
            break;
        // Lines of a changed voucher that could not be saved leave its header
        // as stored; when another workstation changed the voucher meanwhile
        // the user's lines come back on the screen, to be noted or left.
        if (!lines.Refused()) {
            result = 2;
            break;
        }
    }

    if (result == kConfirmed && editable) {
        const VoucherTotals v = PostedVoucherTotals(gross, net, rate);
        auto set = [this](const char *name, double value) {
            m_row.FieldByName(QLatin1String(name)).SetAsFloat(value);
        };
        set("DEV1", v.DEV1);
        set("DEV2", v.DEV2);
        set("DEV3", v.DEV3);
        set("FT1", v.FT1);
        set("FT2", v.FT2);
        set("FT3", v.FT3);
        if (isNew) {
            set("DEV4", 0);
            set("FT4", 0);
        }
    }
    if (!isNew)
        m_posting.reset();
    return result;
}

// --- new voucher ------------------------------------------------------------------

int InvoiceEntryRun::NewVoucher(int year, const QString &journal)
{
    TUniSQLDatabase &company = m_connections.company;
    company.StartTransaction();
    OpenRow(QStringLiteral("EV = 9999"));
    m_row.Append();
    TFormZunosz &h = *m_header;
    h.SetupForJournal(m_row, year, journal);
    h.SetNewVoucherDefaults();

    int result = 0;
    bool stored = false;
    while (!stored) {
        result = ExecModal(h);
        if (result != kConfirmed)
            break;
        const RowSnapshot shown = RowSnapshot::Of(m_row);
        LockedStoreOutcome outcome;
        try {
            if (RunHeaderVatStep() != kConfirmed || RunHeaderPostingStep() != kConfirmed)
                continue;
            outcome = Store();
        } catch (const EMessageError &e) {
            // A database error in a step, or in the store before it wrote:
            // its lock has gone with it, and the header is shown again.
            outcome.error = e.Message();
        }
        if (outcome.stored) {
            stored = true;
            try {
                AfterStore({year, h.Journal().code, outcome.number});
            } catch (const EMessageError &e) {
                ShowError(e.Message());
            }
            break;
        }
        if (!outcome.error.isEmpty())
            ShowError(outcome.error);
        // Nothing of the voucher stayed: the header shows it new again.
        if (m_row.State() != TDataSetState::Insert) {
            OpenRow(QStringLiteral("EV = 9999"));
            m_row.Append();
            shown.Into(m_row);
        }
    }
    if (!stored && m_row.State() == TDataSetState::Insert)
        m_row.Cancel();
    m_row.Close();
    m_row.Filter.clear();
    m_row.Filtered = false;
    company.Commit();
    return stored ? kConfirmed : result;
}

LockedStoreOutcome InvoiceEntryRun::Store()
{
    TFormZunosz &h = *m_header;
    const HeaderJournal &journal = h.Journal();
    TUniSQLDatabase &company = m_connections.company;
    const int year = m_row.FieldByName(QStringLiteral("EV")).AsInteger();
    const QString directionText = h.CBirany->currentText();

    LockedStoreVoucher voucher;
    voucher.key = {year, journal.code, m_row.FieldByName(QStringLiteral("BIZSZAM")).AsString()};
    voucher.automaticNumbering = journal.autoNumbering;
    voucher.kind = journal.kind;
    voucher.numberMask = journal.numberMask;
    voucher.proposeCashNumber = [&](const QString &) {
        return ProposeCashNumber(company, year, journal.code, journal.numberMask, directionText);
    };
    voucher.askOtherNumber = m_connections.askOtherNumber;

    LockedStoreWrites writes;
    writes.header = [this](const QString &number) {
        m_row.FieldByName(QStringLiteral("BIZSZAM")).SetAsString(number);
        m_row.Post();
    };
    writes.vatLines = [this, &h, year](const QString &number) {
        m_vat->Model.Lines.Save(year, h.Journal().code, number, DateDisplayText(h.VatDate),
                                m_row.FieldByName(QStringLiteral("PENZNEM")).AsString(),
                                h.VatLawRate, h.VatDirection, h.PartnerCode());
    };
    writes.postingLines = [this](const QString &) { return m_posting->Lines.Save(m_row); };
    writes.linkedVouchers = LinkedVouchersOfLines(m_posting->Lines);
    const LockedStoreOutcome outcome =
        LockedVoucherStore(company, voucher, writes, m_connections.lock);
    if (m_connections.storeDone)
        m_connections.storeDone(outcome);
    if (outcome.stored)
        m_posting.reset();
    return outcome;
}

void InvoiceEntryRun::AfterStore(const VoucherKey &stored)
{
    TUniSQLDatabase &company = m_connections.company;
    const HeaderJournal &journal = m_header->Journal();
    UpdateInvoiceSettlement(company, stored.year, stored.journal, stored.number, true);
    if (journal.autoNumbering)
        ShowError(QStringLiteral("Bizonylat rögzitve"), QStringLiteral("Bizszam=") + stored.number);
    const bool cash = journal.kind == QLatin1String("PT");
    if (cash && StoredVoucherForms().printCashVoucher &&
        CashVoucherPrintWanted(ProgramSettings().CompanyAlias, stored.journal))
        StoredVoucherForms().printCashVoucher(stored);
    if (SiblingProgramRequested())
        StartSiblingProgram();
    const QString currency = m_row.FieldByName(QStringLiteral("PENZNEM")).AsString().trimmed();
    if (cash && journal.averageRate && currency != QLatin1String("HUF"))
        ClosingAverageRate(company, stored.year, stored.journal, stored.number, currency,
                           CashAccountOfJournal());
    ForgetIndividualRate();
}

void InvoiceEntryRun::ForgetIndividualRate()
{
    // An individual ("A_") rate belongs to the voucher it was asked for: the
    // next one must not be priced with it.
    const QString currency = m_row.FieldByName(QStringLiteral("PENZNEM")).AsString().trimmed();
    if (currency != QLatin1String("HUF") && currency != QLatin1String("FT"))
        ClearAdHocRate();
}

// --- stored vouchers ------------------------------------------------------------------

void InvoiceEntryRun::PrepareStoredVoucher(const VoucherKey &key)
{
    TFormZunosz &h = *m_header;
    const QString kind = m_row.FieldByName(QStringLiteral("JELLEG")).AsString().trimmed();
    h.CBJelleg->setCurrentIndex(kind == QLatin1String("KJ") || kind == QLatin1String("BJ") ? 1 : 0);
    h.EditBizszam->setEnabled(false);
    const std::optional<FirstLinePartner> line = ReadFirstLinePartner(m_connections.company, key);
    if (!line) {
        h.EditPazon->clear();
    } else {
        if (!line->partnerCode.isEmpty())
            h.EditPazon->setText(line->partnerCode);
        if (h.CBirany->currentIndex() < 0)
            h.CBirany->setCurrentIndex(line->direction == QLatin1String("+") ? 0 : 1);
    }
    h.ShowStoredPartner(h.EditPazon->text());
    h.Label1Ev->setText(QString::number(key.year));
    h.ShowTotals(m_row.FieldByName(QStringLiteral("DEV1")).AsFloat(),
                 m_row.FieldByName(QStringLiteral("DEV2")).AsFloat());
}

int InvoiceEntryRun::RunMenu(const QString &caption, const QStringList &choices, int &chosen)
{
    const auto &menu = StoredVoucherForms().modificationMenu;
    if (!menu)
        return kMenuClosed;
    chosen = 0;
    return menu(m_header.get(), caption, choices, chosen);
}

bool InvoiceEntryRun::HeaderOkWithRate()
{
    TFormZunosz &h = *m_header;
    const bool shown = h.isVisible();
    h.setResult(0);
    h.BtnOKClick();
    if (shown && !h.isVisible())
        h.show();
    return h.ExchangeRate > 0;
}

void InvoiceEntryRun::SaveVatLines()
{
    TFormZunosz &h = *m_header;
    const VoucherKey key = RowKey();
    m_vat->Model.Lines.Save(key.year, key.journal, key.number, DateDisplayText(h.VatDate),
                            m_row.FieldByName(QStringLiteral("PENZNEM")).AsString(), h.VatLawRate,
                            h.VatDirection, h.PartnerCode());
}

int InvoiceEntryRun::VatThenPosting()
{
    int result = RunHeaderVatStep();
    if (result != kConfirmed)
        return result;
    result = RunHeaderPostingStep();
    // The VAT lines follow only once the posting lines are saved too, so a
    // cancelled posting screen leaves the voucher as it was stored.
    if (result == kConfirmed)
        SaveVatLines();
    return result;
}

void InvoiceEntryRun::StoreChange()
{
    const VoucherKey key = RowKey();
    m_row.FieldByName(QStringLiteral("ALL1")).SetAsString(QString());
    m_row.Post();
    UpdateInvoiceSettlement(m_connections.company, key.year, key.journal, key.number, true);
    m_row.Edit();
    ForgetIndividualRate();
}

void InvoiceEntryRun::ShowLinkedVouchers(const VoucherKey &key)
{
    if (const auto &list = StoredVoucherForms().linkedVouchers)
        list(m_header.get(), key, m_header->pos() + QPoint(0, 350));
}

// One choice of the modification menu; its result.
int InvoiceEntryRun::ChangeChoice(int chosen, const VoucherKey &key)
{
    TUniSQLDatabase &company = m_connections.company;
    TFormZunosz &h = *m_header;
    int result = kConfirmed;
    switch (chosen) {
    case MainData:
        h.hide();
        result = ExecModal(h);
        if (result == kConfirmed) {
            result = VatThenPosting();
            if (result == kConfirmed)
                StoreChange();
        }
        h.show();
        break;
    case VatData:
        // Forint totals are never stored without a rate.
        if (!HeaderOkWithRate()) {
            result = 0;
            break;
        }
        result = VatThenPosting();
        if (result == kConfirmed)
            StoreChange();
        break;
    case Posting: {
        if (!HeaderOkWithRate()) {
            result = 0;
            break;
        }
        const StoredVatTotals vat = ReadStoredVatTotals(company, key);
        h.Gross = vat.gross;
        h.Net = vat.net;
        h.VatShare = vat.telephoneVat;
        h.SelfAssessedVat = 0;
        h.VatLawRate = h.ExchangeRate;
        result = RunHeaderPostingStep();
        if (result == kConfirmed)
            StoreChange();
        break;
    }
    case State:
        if (const auto &form = StoredVoucherForms().stateForm;
            form && form(&h, m_row) == kConfirmed) {
            m_row.FieldByName(QStringLiteral("ALL1")).SetAsString(QString());
            m_row.Post();
            m_row.Edit();
        }
        break;
    case IdCorrection:
        if (h.Journal().autoNumbering)
            ShowError(QStringLiteral("Automatikus Bizonylatszámozásnál"),
                      QStringLiteral("az azonosító adatok nem javíthatóak!"));
        else
            RunVoucherIdCorrection(company, QString::number(key.year), key.journal, key.number, &h);
        break;
    case Linked:
        ShowLinkedVouchers(key);
        break;
    default:
        break;
    }
    return result;
}

int InvoiceEntryRun::ChangeVoucher(const VoucherKey &key)
{
    TUniSQLDatabase &company = m_connections.company;
    TFormZunosz &h = *m_header;
    SiblingProgramRequested() = false;
    company.StartTransaction();
    int result = 2;
    OpenRow(VoucherKeyCondition(key));
    if (!m_row.IsEmpty()) {
        m_row.Edit();
        h.SetupForJournal(m_row, key.year, key.journal);
        m_row.FieldByName(QStringLiteral("MODDAT")).SetAsDate(QDate::currentDate());
        m_row.FieldByName(QStringLiteral("FELH")).SetAsString(ProgramSettings().CurrentUser);
        m_row.FieldByName(QStringLiteral("GEP")).SetAsString(ProgramSettings().WorkstationKey);
        PrepareStoredVoucher(key);
        h.show();
        int chosen = 0;
        result = RunMenu(kModificationCaption, kModificationChoices, chosen);
        if (result == kConfirmed) {
            try {
                result = ChangeChoice(chosen, key);
            } catch (const EMessageError &e) {
                ShowError(e.Message());
                result = 2;
            }
            if (chosen >= State)
                result = kConfirmed;
        }
    }
    if (m_row.State() == TDataSetState::Edit)
        m_row.Cancel();
    m_row.Close();
    company.Commit();
    const TProgramSettings &s = ProgramSettings();
    if (SiblingProgramRequested() && s.WqecsAfterChange)
        StartSiblingProgram();
    return result;
}

int InvoiceEntryRun::ViewVoucher(const VoucherKey &key)
{
    TFormZunosz &h = *m_header;
    OpenRow(VoucherKeyCondition(key));
    if (m_row.IsEmpty())
        return 2;
    h.SetupForJournal(m_row, key.year, key.journal);
    PrepareStoredVoucher(key);
    h.show();
    QStringList choices = kModificationChoices;
    choices.removeAt(IdCorrection);
    for (;;) {
        int chosen = 0;
        const int result = RunMenu(kViewCaption, choices, chosen);
        if (result != kConfirmed) {
            m_row.Close();
            return result;
        }
        try {
            switch (chosen) {
            case MainData:
                h.hide();
                if (ExecModal(h) == kConfirmed && RunHeaderVatStep() == kConfirmed)
                    RunHeaderPostingStep();
                h.show();
                break;
            case VatData:
                HeaderOkWithRate();
                if (RunHeaderVatStep() == kConfirmed)
                    RunHeaderPostingStep();
                break;
            case Posting:
                HeaderOkWithRate();
                RunHeaderPostingStep();
                break;
            case State:
                if (const auto &form = StoredVoucherForms().stateForm)
                    form(&h, m_row);
                break;
            case State + 1:
                ShowLinkedVouchers(key);
                break;
            default:
                break;
            }
        } catch (const EMessageError &e) {
            ShowError(e.Message());
        }
    }
}

void InvoiceEntryRun::ShowWithSettlements(const VoucherKey &key)
{
    TFormZunosz &h = *m_header;
    OpenRow(VoucherKeyCondition(key));
    if (m_row.IsEmpty())
        return;
    h.BtnKapcsbiz->show();
    h.SetupWithoutJournal(m_row, key.year, key.journal);
    PrepareStoredVoucher(key);
    h.LabelFizetendo->setText(OpenAmountText(m_row.FieldByName(QStringLiteral("DEV3")).AsFloat(),
                                             m_row.FieldByName(QStringLiteral("DEV4")).AsFloat()));
    try {
        if (ExecModal(h) == kConfirmed)
            RunHeaderPostingStep();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    m_row.Close();
}

// --- entry points ------------------------------------------------------------------

namespace {

VoucherKey TrimmedKey(const QString &year, const QString &journal, const QString &number)
{
    return {year.trimmed().toInt(), journal.trimmed(), number.trimmed()};
}

} // namespace

int InvoiceVoucherEntry(const InvoiceEntryConnections &connections, QWidget *owner,
                        const QString &mode, const QString &year, const QString &journal,
                        const QString &number, bool proposeNumber)
{
    std::optional<VoucherKey> creditNote;
    int result = 2;
    {
        InvoiceEntryRun run(connections, owner, proposeNumber);
        if (mode == QLatin1String("F"))
            result = run.NewVoucher(year.trimmed().toInt(), journal.trimmed());
        else if (mode == QLatin1String("M"))
            result = run.ChangeVoucher(TrimmedKey(year, journal, number));
        else if (mode == QLatin1String("L"))
            result = run.ViewVoucher(TrimmedKey(year, journal, number));
        creditNote = run.Header().ReopenRequest;
    }
    if (!creditNote)
        return result;
    InvoiceEntryRun again(connections, owner, proposeNumber);
    return again.ChangeVoucher(*creditNote);
}

int InvoiceVoucherEntry(QWidget *owner, const QString &mode, const QString &year,
                        const QString &journal, const QString &number, bool proposeNumber)
{
    return InvoiceVoucherEntry(DataModuleConnections(), owner, mode, year, journal, number,
                               proposeNumber);
}

void ShowVoucherWithSettlements(const InvoiceEntryConnections &connections, QWidget *owner,
                                const QString &year, const QString &journal, const QString &number)
{
    InvoiceEntryRun run(connections, owner, false);
    run.ShowWithSettlements(TrimmedKey(year, journal, number));
}

void ShowVoucherWithSettlements(QWidget *owner, const QString &year, const QString &journal,
                                const QString &number)
{
    ShowVoucherWithSettlements(DataModuleConnections(), owner, year, journal, number);
}

void InstallVoucherEntryServices()
{
    InstallStoredVoucherForms();
    OpenVoucherDetailsHook() = [](QWidget *owner, const QString &year, const QString &journal,
                                  const QString &number) {
        ShowVoucherWithSettlements(owner, year, journal, number);
    };
}

} // namespace wz
