#include "vouchers/general/generalpostinglines.h"

#include "core/forms/messages.h"
#include "core/sql/sqlerror.h"
#include "core/text/amounttext.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/settlement/settlement.h"
#include "vouchers/postinglines/bankpostinglines.h"
#include "vouchers/postinglines/postinglinechecks.h"

#include <algorithm>
#include <cmath>

namespace wz {

namespace {

bool SettlesVoucher(const TKontirRekord &r)
{
    return !r.KAPCSBIZ_BSZ.trimmed().isEmpty();
}

} // namespace

GeneralPostingLines::GeneralPostingLines(TUniSQLDatabase &company, TUniSQLDatabase *master,
                                         TKontirRekordok &lines, GeneralPostingHeader header,
                                         GeneralPostingCall &call, GeneralPostingSettings settings)
    : VoucherPostingLines(company, lines, header.year, settings.strictWorkNumbers),
      m_master(master), m_header(std::move(header)), m_call(call), m_settings(std::move(settings))
{
}

AmountMode GeneralPostingLines::OpeningMode() const
{
    return ExchangeDifference() ? AmountMode::Base : AmountMode::Voucher;
}

double GeneralPostingLines::Shown(int place, AmountMode mode) const
{
    const TKontirRekord &r = m_lines[place];
    if (mode == AmountMode::Voucher && r.OSSZEGDEV == 0 && m_header.currency == BaseCurrency)
        return r.FT;
    return AmountOfMode(r, mode);
}

TUniSQLDatabase &GeneralPostingLines::Master() const
{
    if (!m_master)
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    return *m_master;
}

std::optional<double> GeneralPostingLines::ToHuf(const QString &currency, double amount)
{
    return ConvertToHuf(Master(), currency.trimmed(), m_call.rateBank, m_call.rateKind,
                        m_call.conversionDate, amount, m_call.askRate);
}

std::optional<double> GeneralPostingLines::FromHuf(const QString &currency, double forints)
{
    return ConvertFromHuf(Master(), currency.trimmed(), m_call.rateBank, m_call.rateKind,
                          m_call.conversionDate, forints, m_call.askRate);
}

// --- cells -------------------------------------------------------------------------

FieldOutcome GeneralPostingLines::LinkedVoucherLeft(int place, const AskLinkedAmount &ask)
{
    TKontirRekord r = m_lines[place];
    if (r.KAPCSBIZ_BSZ.trimmed().isEmpty())
        return {};
    const int year = r.KAPCSBIZ_EV.trimmed().toInt();
    const QString journal = r.KAPCSBIZ_TIP.trimmed();
    // Typed with "\", stored with "/".
    const QString number = CleanLineText(r.KAPCSBIZ_BSZ.trimmed());
    const std::optional<LinkedVoucherHead> head =
        ReadLinkedVoucherHead(m_company, year, journal, number);
    if (!head)
        return {true, QStringLiteral("Nincs meg a kapcsolodó bizonylat!"), {}};
    Reach(place);
    r.PENZNEM = head->currency;
    r.PAZON = head->partnerCode;

    QString account;
    double open = 0;
    GetInvoiceOpenBalance(m_company, year, journal, number, account, open);
    if (BelowCent(std::fabs(r.DEV)) && !ExchangeDifference()) {
        const bool otherCurrency = r.PENZNEM != m_header.currency;
        r.DEV = std::fabs(open);
        if (otherCurrency) {
            QDate day = m_call.conversionDate;
            r.DEV = ask ? ask(r.DEV, r.PENZNEM, day).value_or(0) : 0;
        }
        const std::optional<double> ft = ToHuf(r.PENZNEM, r.DEV);
        if (!ft)
            return {false, {}, {}};
        r.FT = RoundHalfEven(*ft);
        if (BelowCent(std::fabs(r.OSSZEGDEV))) {
            if (otherCurrency) {
                const std::optional<double> own = FromHuf(m_header.currency, r.FT);
                if (!own)
                    return {false, {}, {}};
                r.OSSZEGDEV = *own;
            } else {
                r.OSSZEGDEV = r.DEV;
            }
        }
        // A payable is debited, a receivable credited.
        if (BelowCent(open)) {
            r.KONT1 = account;
            r.KONT2.clear();
        } else if (AboveCent(open)) {
            r.KONT2 = account;
        }
    }
    m_lines[place] = r;
    return {};
}

FieldOutcome GeneralPostingLines::AmountLeft(int place, AmountMode mode, double typed,
                                             double atEntry)
{
    Reach(place);
    TKontirRekord r = m_lines[place];
    AmountOfMode(r, mode) = typed;
    if (mode == AmountMode::Voucher && !ExchangeDifference() && !WithinCent(typed, atEntry)) {
        const std::optional<double> ft = ToHuf(m_header.currency, typed);
        if (!ft)
            return {false, {}, {}};
        r.FT = *ft;
        const QString lineCurrency = r.PENZNEM.trimmed();
        if (lineCurrency == m_header.currency || !SettlesVoucher(r))
            r.DEV = r.OSSZEGDEV;
        if (!lineCurrency.isEmpty() && BelowCent(std::fabs(r.DEV))) {
            const std::optional<double> dev = FromHuf(lineCurrency, r.FT);
            if (!dev)
                return {false, {}, {}};
            r.DEV = *dev;
        }
    }
    m_lines[place] = r;
    return {};
}

// --- line tools ------------------------------------------------------------------

bool GeneralPostingLines::InsertLine(int place)
{
    return InsertBankLine(m_lines, place, LineCount);
}

bool GeneralPostingLines::DeleteLine(int place)
{
    // Unlike the bank's, the only line may go too.
    for (int p = place; p < Limit(); ++p)
        m_lines[p] = m_lines[p + 1];
    m_lines[Limit()].Clear();
    if (place <= LineCount && LineCount > 1)
        --LineCount;
    return true;
}

bool GeneralPostingLines::CopyLine(int place)
{
    return CopyBankLine(m_lines, place, LineCount);
}

bool GeneralPostingLines::Split(int place, const QString &answer, double atEntry)
{
    // The rest needs a place of its own, as an inserted line does.
    if (!SplitHasRoom(LineCount, place, Limit()))
        return false;
    const std::optional<double> part =
        ParseNumberText(QString(answer).trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
    if (!part)
        return false;
    const double p = *part;
    const double rest = std::fabs(atEntry - p);
    const bool forint = m_header.currency == BaseCurrency;
    TKontirRekord current = m_lines[place];
    current.DEV = current.OSSZEGDEV = p;
    if (forint) {
        current.FT = p;
    } else if (atEntry != 0) {
        current.FT = p / atEntry * m_lines[place].FT;
    } else {
        const std::optional<double> ft = ToHuf(m_header.currency, p);
        if (!ft)
            return false;
        current.FT = *ft;
    }
    TKontirRekord added = SplitRestLine(current, atEntry, p);
    if (forint) {
        added.FT = rest;
    } else {
        const std::optional<double> ft = ToHuf(m_header.currency, rest);
        if (!ft)
            return false;
        added.FT = *ft;
    }
    Reach(place);
    for (int q = Limit(); q > place + 1; --q)
        m_lines[q] = m_lines[q - 1];
    m_lines[place] = current;
    m_lines[place + 1] = added;
    ++LineCount;
    return true;
}

void GeneralPostingLines::LayEvent(int place, const EconomicEventRecord &event)
{
    LayEconomicEvent(m_lines, place, event, LineCount);
}

// --- OK ------------------------------------------------------------------------------

void GeneralPostingLines::SetVatLine(int place)
{
    m_vatLine = place;
}

GeneralOkResult GeneralPostingLines::OkStep()
{
    GeneralOkResult result;
    bool failed = false;
    double vat = 0;
    if (m_call.editable) {
        for (int place = 1; place <= LineCount && !failed; ++place) {
            const TKontirRekord &r = m_lines[place];
            const QList<PostingMessage> messages =
                CheckPostingLine(m_lookups, r, place, m_strictWorkNumbers, vat);
            if (!result.siblingProgram &&
                BankSiblingAccount(r.KONT1, m_settings.siblingAccounts, m_settings.siblingCall))
                result.siblingProgram = true;
            for (const PostingMessage &m : messages)
                ShowError(m.text, m.detail);
            if (!messages.isEmpty()) {
                failed = true;
                result.line = place;
                result.field = messages.first().field;
            }
        }
        if (!failed) {
            if (!WithinCent(OneSidedBalance(m_lines, LineCount)) &&
                !AskYesNo(QStringLiteral("Nem egyezik a Tartozik - Követel oldal!"), QString(),
                          QStringLiteral("Ennek ellenére kívánja rögziteni a bizonylatot?"),
                          QStringLiteral("FIGYELEM!"))) {
                failed = true;
                result.line = 1;
                result.field = PostingField::Amount;
            }
        }
    }
    OwnAmountsFromDev();
    if (failed) {
        result.siblingProgram = false;
        return result;
    }
    result.closes = true;
    m_call.vatAmount = vat + (m_vatLine > 0 ? 0.001 : 0);
    m_call.partnerCode = VoucherPartner(false);
    return result;
}

} // namespace wz
