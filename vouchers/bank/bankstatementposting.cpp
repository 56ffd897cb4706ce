#include "vouchers/bank/bankstatementposting.h"

#include "core/forms/messages.h"
#include "core/text/amounttext.h"
#include "core/text/money.h"
#include "masterdata/settlement/settlement.h"
#include "vouchers/postinglines/postinglinechecks.h"

#include <algorithm>
#include <cmath>

namespace wz {

namespace {

BankLine ToBankLine(const TKontirRekord &r)
{
    BankLine l;
    l.linkYear = r.KAPCSBIZ_EV.trimmed().toInt();
    l.linkJournal = r.KAPCSBIZ_TIP.trimmed();
    l.linkNumber = r.KAPCSBIZ_BSZ.trimmed();
    l.currency = r.PENZNEM.trimmed();
    l.DEV = r.DEV;
    l.OSSZEGDEV = r.OSSZEGDEV;
    l.FT = r.FT;
    l.debit = r.KONT1.trimmed();
    l.credit = r.KONT2.trimmed();
    l.direction = r.IRANY;
    l.partner = PartnerCodeForStorage(r.PAZON);
    l.workNumber = r.GYAZON1.trimmed();
    l.text = r.SZOVEG;
    return l;
}

// Only what the amounts changed goes back, so a text the user is still
// typing (a partner not yet completed, a blank year) stays as it is.
void TakeBankLine(const BankLine &was, const BankLine &now, TKontirRekord &r)
{
    if (now.linkYear != was.linkYear)
        r.KAPCSBIZ_EV = now.linkYear ? QString::number(now.linkYear) : QString();
    if (now.linkJournal != was.linkJournal)
        r.KAPCSBIZ_TIP = now.linkJournal;
    if (now.linkNumber != was.linkNumber)
        r.KAPCSBIZ_BSZ = now.linkNumber;
    if (now.currency != was.currency)
        r.PENZNEM = now.currency;
    r.DEV = now.DEV;
    r.OSSZEGDEV = now.OSSZEGDEV;
    r.FT = now.FT;
    if (now.debit != was.debit)
        r.KONT1 = now.debit;
    if (now.credit != was.credit)
        r.KONT2 = now.credit;
    if (now.direction != was.direction)
        r.IRANY = now.direction;
    if (now.partner != was.partner)
        r.PAZON = PartnerCodeForDisplay(now.partner);
    if (now.workNumber != was.workNumber)
        r.GYAZON1 = now.workNumber;
    if (now.text != was.text)
        r.SZOVEG = now.text;
}

bool SameTrimmed(const QString &a, const QString &b)
{
    return a.trimmed() == b.trimmed();
}

} // namespace

QString BankPartnerTotalText(const TKontirRekordok &lines, const QString &partner)
{
    double receipts = 0, payments = 0;
    for (int p = 1; p <= lines.KLIMIT(); ++p) {
        const TKontirRekord &r = lines[p];
        if (!SameTrimmed(r.PAZON, partner))
            continue;
        if (r.IRANY == QLatin1String("+"))
            receipts += r.OSSZEGDEV;
        else if (r.IRANY == QLatin1String("-"))
            payments += r.OSSZEGDEV;
    }
    return QStringLiteral(" PARTNER ÖSSZESEN \r\n \r\n+") + ShortestNumberText(receipts) +
           QStringLiteral(" \r\n-") + ShortestNumberText(payments) + QStringLiteral(" \r\n\r\n=") +
           ShortestNumberText(receipts - payments);
}

BankStatementPosting::BankStatementPosting(TUniSQLDatabase &company, TUniSQLDatabase &master,
                                           TKontirRekordok &lines, BankPostingHeader header,
                                           BankPostingCall &call, BankPostingSettings settings)
    : VoucherPostingLines(company, lines, header.year, settings.strictWorkNumbers),
      m_header(std::move(header)), m_call(call), m_settings(std::move(settings)),
      m_amounts(company, master)
{
    m_amounts.rates = {m_header.currency, m_call.rateBank, m_call.rateKind, m_call.conversionDate};
    m_amounts.askRate = m_call.askRate;
    m_amounts.receiptDebit = m_call.receiptDebit;
    m_amounts.paymentCredit = m_call.paymentCredit;
    m_amounts.customerFirm = m_settings.customerFirm;
    m_amounts.openingBalance = m_call.opening;
}

bool BankStatementPosting::ForintAccount() const
{
    return SameTrimmed(m_header.currency, m_call.baseCurrency);
}

void BankStatementPosting::FixPartner()
{
    const QString partner = m_call.partnerCode.trimmed();
    if (partner.isEmpty())
        return;
    for (int p = 1; p <= Limit(); ++p)
        m_lines[p].PAZON = partner;
}

void BankStatementPosting::Load(int count)
{
    m_amounts.lines.clear();
    for (int p = 1; p <= count; ++p)
        m_amounts.lines.append(ToBankLine(m_lines[p]));
    m_loaded = m_amounts.lines;
}

void BankStatementPosting::Store()
{
    const int n = int(std::min(m_loaded.size(), m_amounts.lines.size()));
    for (int i = 0; i < n; ++i)
        TakeBankLine(m_loaded[i], m_amounts.lines[i], m_lines[i + 1]);
}

void BankStatementPosting::SettleRates(double openingRate, double headerDev1, double &headerFt1)
{
    m_amounts.SettleRates(m_header.mode, openingRate, headerDev1, headerFt1);
}

double BankStatementPosting::ComputeBalance()
{
    Load(LineCount);
    m_amounts.ComputeBankBalance();
    return m_amounts.computedBalance;
}

// --- field rules -----------------------------------------------------------------

FieldOutcome BankStatementPosting::LinkedVoucherLeft(int place)
{
    const QString typed = m_lines[place].KAPCSBIZ_BSZ.trimmed();
    if (typed.isEmpty())
        return {};
    Reach(place);
    Load(LineCount);
    const bool filled = m_amounts.LinkedVoucherEntered(place - 1, typed);
    Store();
    m_amounts.ComputeBankBalance();
    return {filled, {}, {}};
}

void BankStatementPosting::AmountFieldEntered(bool allCreditsAtOneRate)
{
    m_amounts.AmountFieldEntered(allCreditsAtOneRate);
}

FieldOutcome BankStatementPosting::AmountLeft(int place, AmountMode mode, double typed,
                                              double atEntry, bool userLeft)
{
    Reach(place);
    TKontirRekord &r = m_lines[place];
    if (!m_call.editable || mode != AmountMode::Voucher) {
        if (m_call.editable && mode == AmountMode::Base)
            r.FT = typed;
        else if (m_call.editable && mode == AmountMode::Linked)
            r.DEV = typed;
        ComputeBalance();
        return {};
    }
    Load(LineCount);
    const bool accepted = m_amounts.AmountEntered(place - 1, typed, atEntry, userLeft);
    Store();
    return {accepted, {}, {}};
}

bool BankStatementPosting::NoBankAccountOnLine(int place, PostingField field) const
{
    const TKontirRekord &r = m_lines[place];
    const QString self = (field == PostingField::Debit ? r.KONT1 : r.KONT2).trimmed();
    const QString other = (field == PostingField::Debit ? r.KONT2 : r.KONT1).trimmed();
    static const QString bank = QStringLiteral("38");
    return !self.startsWith(bank) && (other.isEmpty() || !other.startsWith(bank));
}

QList<BankLineError> BankStatementPosting::DebitLeft(int place)
{
    const TKontirRekord &r = m_lines[place];
    const QString bank = m_call.receiptDebit.trimmed();
    if (!bank.isEmpty() && r.IRANY == QLatin1String("+") && !SameTrimmed(r.KONT1, bank))
        return {{QStringLiteral("Ellentmodó irány és kontirozás"), {}}};
    return {};
}

QList<BankLineError> BankStatementPosting::CreditLeft(int place)
{
    QList<BankLineError> out;
    ComputeBalance();
    const TKontirRekord &r = m_lines[place];
    const QString linked = r.KAPCSBIZ_BSZ.trimmed();
    if (m_header.mode != BankLineAmounts::Mode::New || linked.isEmpty())
        return out;
    QString account;
    double balance = 0;
    GetInvoiceOpenBalance(m_company, r.KAPCSBIZ_EV.trimmed().toInt(), r.KAPCSBIZ_TIP.trimmed(),
                          CleanLineText(linked), account, balance);
    if (std::fabs(balance) < std::fabs(r.DEV))
        out.append(
            {QStringLiteral("Túlfizetés"),
             QStringLiteral("A kapcsolodó bizonylat jelenlegi egyenlege: ") + MoneyText(balance)});
    const QString bank = m_call.receiptDebit.trimmed();
    if (!bank.isEmpty() && r.IRANY == QLatin1String("-") && !SameTrimmed(r.KONT2, bank))
        out.append({QStringLiteral("Ellentmodó irány és kontirozás"), {}});
    return out;
}

// --- buttons -----------------------------------------------------------------------

void BankStatementPosting::Receipt(int place)
{
    if (m_call.direction != QLatin1String("?"))
        return;
    TKontirRekord &r = m_lines[place];
    r.KAPCSBIZ_EV = QString::number(m_header.year);
    if (!m_call.receiptDebit.trimmed().isEmpty())
        r.KONT1 = m_call.receiptDebit.trimmed();
    if (r.SZOVEG.trimmed().isEmpty())
        r.SZOVEG = m_call.receiptText;
    r.IRANY = QStringLiteral("+");
    Reach(place);
    // The direction decides the sign of the line in the computed closing balance.
    ComputeBalance();
}

void BankStatementPosting::Payment(int place)
{
    if (m_call.direction != QLatin1String("?"))
        return;
    TKontirRekord &r = m_lines[place];
    r.KAPCSBIZ_EV = QString::number(m_header.year);
    if (!m_call.paymentCredit.trimmed().isEmpty())
        r.KONT2 = m_call.paymentCredit.trimmed();
    if (r.SZOVEG.trimmed().isEmpty())
        r.SZOVEG = m_call.paymentText;
    r.IRANY = QStringLiteral("-");
    Reach(place);
    // The direction decides the sign of the line in the computed closing balance.
    ComputeBalance();
}

bool BankStatementPosting::DeleteLine(int place)
{
    const bool done = DeleteBankLine(m_lines, place, LineCount);
    ComputeBalance();
    return done;
}

bool BankStatementPosting::InsertLine(int place)
{
    const bool done = InsertBankLine(m_lines, place, LineCount);
    ComputeBalance();
    return done;
}

bool BankStatementPosting::CopyLine(int place)
{
    const bool done = CopyBankLine(m_lines, place, LineCount);
    ComputeBalance();
    return done;
}

void BankStatementPosting::LayEvent(int place, const EconomicEventRecord &event)
{
    LayEconomicEvent(m_lines, place, event, LineCount);
    ComputeBalance();
}

void BankStatementPosting::CopyTextFromAbove(int place)
{
    m_lines[place].SZOVEG = place > 1 ? m_lines[place - 1].SZOVEG : QString();
}

bool BankStatementPosting::Split(int place, const QString &answer, double atEntry)
{
    // The new line needs a place of its own, as an inserted one does.
    if (!SplitHasRoom(LineCount, place, Limit()))
        return false;
    Reach(place);
    Load(LineCount);
    if (!m_amounts.Split(place - 1, answer, atEntry)) {
        ComputeBalance();
        return false;
    }
    for (int p = Limit(); p > place + 1; --p)
        m_lines[p] = m_lines[p - 1];
    TKontirRekord &added = m_lines[place + 1];
    added.Clear();
    TakeBankLine(m_loaded[place - 1], m_amounts.lines[place - 1], m_lines[place]);
    TakeBankLine(ToBankLine(added), m_amounts.lines[place], added);
    ++LineCount;
    ComputeBalance();
    return true;
}

// --- OK ------------------------------------------------------------------------------

void BankStatementPosting::SetVatLine(int place)
{
    m_vatLine = place;
    m_call.vatScreen = true;
}

bool BankStatementPosting::CheckLine(int place, double &vat, bool &siblingProgram,
                                     BankOkResult &result)
{
    const TKontirRekord &r = m_lines[place];
    QList<PostingMessage> failures;
    if (const std::optional<BankLineError> e = CheckBankDirection(r, place))
        failures.append({e->text, e->detail, place, PostingField::Amount});
    failures += CheckPostingLine(m_lookups, r, place, m_strictWorkNumbers, vat);
    if (!siblingProgram && m_settings.siblingCall &&
        BankSiblingAccount(r.KONT1.trimmed(), m_settings.siblingAccounts, true))
        siblingProgram = true;
    for (const PostingMessage &m : failures)
        ShowError(m.text, m.detail);
    if (failures.isEmpty())
        return true;
    result.line = place;
    result.field = failures.first().field;
    return false;
}

BankOkResult BankStatementPosting::OkStep(bool &siblingProgram,
                                          const std::function<void(int)> &progress)
{
    BankOkResult result;
    siblingProgram = false;
    m_call.exchangeRate = 1;
    bool error = false;
    double vat = 0;
    if (m_call.editable) {
        int checked = 0;
        while (checked < LineCount && !error) {
            ++checked;
            if (progress)
                progress(checked);
            error = !CheckLine(checked, vat, siblingProgram, result);
        }
        // The lines checked are valued at the running average rate, in order.
        Load(checked);
        const std::optional<AverageClosing> closing = m_amounts.AverageRateAtOk();
        Store();
        if (!error) {
            result.averageClosing = closing;
            m_call.exchangeRate = m_amounts.RateResult();
        }
    }
    if (const std::optional<BankLineError> e = CheckOneSidedBalance(m_lines, LineCount)) {
        ShowError(e->text, e->detail);
        if (!error) {
            result.line = 1;
            result.field = PostingField::Amount;
        }
        error = true;
    }
    m_call.vatAmount = vat + (m_call.vatScreen ? 0.001 : 0);
    const double computed = ComputeBalance();
    if (m_call.editable && !error && !WithinCent(computed, m_call.closing) &&
        !AskYesNo(QStringLiteral("Nem egyezik a záró egyenleg"),
                  QStringLiteral("az előre megadottal Eltérés: ") +
                      MoneyText(computed - m_call.closing),
                  QStringLiteral("Ennek ellenére tárolja?"), QStringLiteral("Figyelem!")))
        error = true;
    OwnAmountsFromDev();
    if (error) {
        result.averageClosing.reset();
        return result;
    }
    result.closes = true;
    m_call.partnerCode = VoucherPartner(true);
    return result;
}

} // namespace wz
