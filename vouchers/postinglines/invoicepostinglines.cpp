#include "vouchers/postinglines/invoicepostinglines.h"

#include "core/platform/prompts.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"
#include "core/text/amounttext.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/settlement/settlement.h"
#include "vouchers/postinglines/postinglinechecks.h"

#include <algorithm>
#include <cmath>

namespace wz {

namespace {

// How far the posted gross, net and VAT may lie from the figures given
// before posting before OK asks whether to correct them.
constexpr double kPtGrossSlack = 2; // a "PT" voucher
constexpr double kGrossSlack = 0.05;
constexpr double kNetSlack = 2.5;
constexpr double kVatSlack = 0.1;

bool NearZero(double v, double tolerance = 0.0001)
{
    return std::fabs(v) < tolerance;
}

bool Linked(const TKontirRekord &r)
{
    return !r.KAPCSBIZ_BSZ.trimmed().isEmpty();
}

QString Shortest(double v)
{
    return ShortestNumberText(v);
}

} // namespace

double &AmountOfMode(TKontirRekord &r, AmountMode mode)
{
    return mode == AmountMode::Voucher ? r.OSSZEGDEV : mode == AmountMode::Base ? r.FT : r.DEV;
}

double AmountOfMode(const TKontirRekord &r, AmountMode mode)
{
    return mode == AmountMode::Voucher ? r.OSSZEGDEV : mode == AmountMode::Base ? r.FT : r.DEV;
}

TKontirRekord SplitRestLine(const TKontirRekord &line, double entered, double part)
{
    TKontirRekord rest;
    rest.KAPCSBIZ_EV = line.KAPCSBIZ_EV;
    rest.GYAZON1 = line.GYAZON1;
    rest.SZOVEG = line.SZOVEG;
    rest.IRANY = line.IRANY;
    rest.PAZON = line.PAZON;
    rest.KONT1 = entered > part ? line.KONT1 : line.KONT2;
    rest.KONT2 = entered > part ? line.KONT2 : line.KONT1;
    rest.DEV = rest.OSSZEGDEV = std::fabs(entered - part);
    return rest;
}

bool SplitHasRoom(int lineCount, int place, int limit)
{
    return std::max(lineCount, place) < limit;
}

FieldOutcome SplitRefusedAtLimit(int limit)
{
    return {false, QStringLiteral("A sor nem bontható: minden tételsor foglalt!"),
            QStringLiteral("max. ") + QString::number(limit) +
                QStringLiteral(" lehet lásd:wzuno.ini/KLIMIT")};
}

double OneSidedBalance(const TKontirRekordok &lines, int lineCount)
{
    double sum = 0;
    for (int p = 1; p <= lineCount; ++p) {
        const bool debit = !lines[p].KONT1.trimmed().isEmpty();
        const bool credit = !lines[p].KONT2.trimmed().isEmpty();
        if (credit && !debit)
            sum += lines[p].FT;
        else if (debit && !credit)
            sum -= lines[p].FT;
    }
    return sum;
}

QString CompletePostingPartner(const QString &typed)
{
    const QString t = typed.trimmed();
    QString code;
    const int dash = t.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        code = t.left(dash) + t.mid(dash + 1, 2);
    else if (t.size() <= 6)
        code = t + QStringLiteral("00");
    else
        code = t;
    return code.rightJustified(8, QLatin1Char('0'));
}

InvoicePostingLines::InvoicePostingLines(TUniSQLDatabase &company, TUniSQLDatabase *master,
                                         TKontirRekordok &lines, InvoicePostingHeader header,
                                         InvoicePostingCall &call, PostingCompanySettings settings)
    : m_company(company), m_master(master), m_lines(lines), m_header(std::move(header)),
      m_call(call), m_settings(std::move(settings)), m_lookups(company, m_header.year)
{
    m_call.gross -= m_call.euVat;
    if (m_header.currency != QStringLiteral("HUF") && m_call.fixedRateMarker == 1.0 &&
        m_call.direction == QStringLiteral("-")) {
        m_fixedRate = true;
        m_fixedRateValue = m_call.vatLawRate;
        m_call.fixedRateMarker = m_call.vatLawRate;
    }
    LineCountValue = ComputeLineCount();
}

int InvoicePostingLines::ComputeLineCount() const
{
    int count = 0;
    for (int p = 1; p <= Limit(); ++p) {
        const TKontirRekord &r = m_lines[p];
        if (r.FT != 0 || r.DEV != 0 || r.OSSZEGDEV != 0)
            count = p;
    }
    return count;
}

std::optional<double> InvoicePostingLines::ConvertLineAmount(const QString &currency, double amount)
{
    if (m_fixedRate && currency == m_header.currency)
        return amount * m_fixedRateValue;
    if (currency == m_call.baseCurrency || currency.trimmed().isEmpty())
        return amount;
    return ConvertToHuf(Master(), currency, m_call.rateBank, m_call.rateKind, m_call.conversionDate,
                        amount, m_call.askRate);
}

std::optional<double> InvoicePostingLines::Conv(double amount)
{
    const std::optional<double> v = ConvertLineAmount(m_header.currency, amount);
    if (!v)
        return std::nullopt;
    return RoundHalfEven(*v);
}

std::optional<double> InvoicePostingLines::ConvertFromHufTo(const QString &currency, double forints)
{
    if (currency == m_call.baseCurrency || currency.trimmed().isEmpty())
        return forints;
    return ConvertFromHuf(Master(), currency, m_call.rateBank, m_call.rateKind,
                          m_call.conversionDate, forints, m_call.askRate);
}

TUniSQLDatabase &InvoicePostingLines::Master() const
{
    if (!m_master)
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    return *m_master;
}

// --- field rules -----------------------------------------------------------

void InvoicePostingLines::StoreAmount(int place, AmountMode mode, double amount)
{
    TKontirRekord &r = m_lines[place];
    AmountOfMode(r, mode) = amount;
    if (r.DEV == 0)
        r.DEV = r.OSSZEGDEV;
    if (r.OSSZEGDEV == 0)
        r.OSSZEGDEV = r.DEV;
}

FieldOutcome InvoicePostingLines::AmountLeft(int place, AmountMode mode, double typed,
                                             double entered)
{
    if (mode != AmountMode::Voucher || m_header.kind == QStringLiteral("AK")) {
        StoreAmount(place, mode, typed);
        return {};
    }
    TKontirRekord r = m_lines[place];
    if (HufVoucher())
        r.FT = typed;
    if (!WithinCent(typed, entered)) {
        if (!HufVoucher()) {
            if (NearZero(r.OSSZEGDEV) || NearZero(r.FT)) {
                const std::optional<double> ft = Conv(typed);
                if (!ft)
                    return {false, {}, {}};
                r.FT = *ft;
            } else {
                r.FT = r.FT * typed / r.OSSZEGDEV;
            }
        }
        r.OSSZEGDEV = typed;
        const QString lineCurrency = r.PENZNEM.trimmed();
        if (lineCurrency == m_header.currency || !Linked(r)) {
            r.DEV = r.OSSZEGDEV;
        } else if (!lineCurrency.isEmpty() && BelowCent(std::fabs(r.DEV))) {
            const std::optional<double> dev = ConvertFromHufTo(lineCurrency, r.FT);
            if (!dev)
                return {false, {}, {}};
            r.DEV = *dev;
        }
    }
    m_lines[place] = r;
    StoreAmount(place, mode, typed);
    return {};
}

FieldOutcome InvoicePostingLines::JournalLeft(int place)
{
    const QString code = m_lines[place].KAPCSBIZ_TIP.trimmed();
    if (code.isEmpty() || m_lookups.JournalExists(code))
        return {};
    return {false, QStringLiteral("Nem jó Kapcsolodó biz. napló !"), {}};
}

FieldOutcome InvoicePostingLines::LinkedVoucherLeft(int place, const AskLinkedAmount &ask)
{
    TKontirRekord r = m_lines[place];
    const QString number = r.KAPCSBIZ_BSZ.trimmed();
    if (number.isEmpty())
        return {};
    const int year = r.KAPCSBIZ_EV.trimmed().toInt();
    const QString journal = r.KAPCSBIZ_TIP.trimmed();
    // Typed with "\", stored with "/".
    const QString stored = CleanLineText(number);

    const std::optional<LinkedVoucherHead> head =
        ReadLinkedVoucherHead(m_company, year, journal, stored);
    if (!head)
        return {false, QStringLiteral("Nincs meg a kapcsolodó bizonylat!"), {}};
    r.PENZNEM = head->currency;
    r.PAZON = head->partnerCode;

    QString account;
    double open = 0;
    GetInvoiceOpenBalance(m_company, year, journal, stored, account, open);

    if (BelowCent(std::fabs(r.DEV)) || (r.PENZNEM != m_header.currency && r.DEV == r.OSSZEGDEV)) {
        if (r.PENZNEM != m_header.currency) {
            QDate day = m_call.conversionDate;
            const std::optional<double> typed = ask(std::fabs(open), r.PENZNEM, day);
            r.DEV = typed ? *typed : 0;
        } else {
            r.DEV = std::fabs(open);
        }
        const std::optional<double> ft = ConvertLineAmount(r.PENZNEM, r.DEV);
        if (!ft)
            return {false, {}, {}};
        r.FT = RoundHalfEven(*ft);
        if (BelowCent(std::fabs(r.OSSZEGDEV))) {
            if (r.PENZNEM != m_header.currency) {
                const std::optional<double> own = ConvertFromHufTo(m_header.currency, r.FT);
                if (!own)
                    return {false, {}, {}};
                r.OSSZEGDEV = *own;
            } else {
                r.OSSZEGDEV = r.DEV;
            }
        }
        if (HufVoucher())
            r.FT = r.OSSZEGDEV;
    }
    if (BelowCent(open) && r.KONT1.trimmed().isEmpty()) {
        r.KONT1 = account;
        r.KONT2 = m_lines[1].KONT2;
    } else if (AboveCent(open) && r.KONT2.trimmed().isEmpty()) {
        r.KONT2 = account;
        r.KONT1 = m_lines[1].KONT1;
    }
    m_lines[place] = r;
    return {};
}

PostingAccount InvoicePostingLines::Account(const QString &code)
{
    return m_lookups.Account(code);
}

bool InvoicePostingLines::AccountNeedsChoice(const QString &code)
{
    return m_lookups.AccountNeedsChoice(code);
}

FieldOutcome InvoicePostingLines::CashDirectionLeft(int place)
{
    const QString own = m_call.journalAccount.trimmed();
    if (own.isEmpty() || m_header.kind != QStringLiteral("PT"))
        return {};
    const TKontirRekord &r = m_lines[place];
    const QString debit = r.KONT1.trimmed(), credit = r.KONT2.trimmed();
    bool broken = false;
    if (m_call.direction == QStringLiteral("+"))
        broken = debit != own || credit == own;
    else if (m_call.direction == QStringLiteral("-"))
        broken = credit != own || debit == own;
    const double amount = std::fabs(r.OSSZEGDEV) > 0 ? std::fabs(r.OSSZEGDEV) : std::fabs(r.FT);
    if (broken && amount > 2 && !debit.startsWith(QStringLiteral("368")) &&
        !credit.startsWith(QStringLiteral("368")))
        return {true, QStringLiteral("Az iránnyal nincs összhangban a kontirozás!"),
                QStringLiteral("Ez a ?NNNN tipusú automatikus bizonylatszámozást megzavarja!")};
    return {};
}

FieldOutcome InvoicePostingLines::CheckWorkNumberForAccount(const QString &account,
                                                            const QString &workNumber)
{
    return m_lookups.CheckWorkNumberForAccount(account, workNumber);
}

FieldOutcome InvoicePostingLines::WorkNumberLeft(int place, const std::function<QString()> &choose)
{
    TKontirRekord &r = m_lines[place];
    r.GYAZON1 = r.GYAZON1.trimmed();
    const bool compulsory = Account(r.KONT1).kltvKell == QStringLiteral("K") ||
                            Account(r.KONT2).kltvKell == QStringLiteral("K");
    if (r.GYAZON1.isEmpty()) {
        if (compulsory)
            return {false, QStringLiteral("Munkaszámot kötelező megadni!"), {}};
        return {};
    }
    if (!m_lookups.WorkNumberExists(r.GYAZON1) && m_settings.strictWorkNumbers && choose) {
        const QString chosen = choose();
        if (!chosen.isEmpty())
            r.GYAZON1 = chosen.trimmed();
        return {false, {}, {}}; // the cursor stays on the chosen number
    }
    for (const QString &account : {r.KONT1, r.KONT2}) {
        const FieldOutcome o = CheckWorkNumberForAccount(account, r.GYAZON1);
        if (!o.accepted)
            return o;
    }
    return {};
}

FieldOutcome InvoicePostingLines::PartnerLeft(int place, const QString &typed, QString *name,
                                              QString *taxNumber)
{
    TKontirRekord &r = m_lines[place];
    const QString t = typed.trimmed();
    if (name)
        name->clear();
    if (taxNumber)
        taxNumber->clear();
    if (t.isEmpty() || t == QStringLiteral("00000000")) {
        r.PAZON = t;
        const bool compulsory = Account(r.KONT1).partnerKell == QStringLiteral("K") ||
                                Account(r.KONT2).partnerKell == QStringLiteral("K");
        return {!compulsory, {}, {}};
    }
    const QString code = CompletePostingPartner(t);
    const std::optional<PostingPartner> partner = m_lookups.Partner(code);
    if (!partner)
        return {false, QStringLiteral("Nem jó Partner kód !"), {}};
    if (name)
        *name = partner->name;
    if (taxNumber)
        *taxNumber = partner->taxNumber;
    r.PAZON = PartnerCodeForDisplay(code);
    return {};
}

// --- line operations ---------------------------------------------------------

void InvoicePostingLines::DeleteLine(int place)
{
    for (int p = place; p < Limit(); ++p)
        m_lines[p] = m_lines[p + 1];
    m_lines[Limit()].Clear();
}

void InvoicePostingLines::InsertLine(int place)
{
    for (int p = Limit(); p > place; --p)
        m_lines[p] = m_lines[p - 1];
    TKontirRekord &r = m_lines[place];
    const QString year = r.KAPCSBIZ_EV;
    const QString partner = place > 1 ? m_lines[place - 1].PAZON : r.PAZON;
    r.Clear();
    r.KAPCSBIZ_EV = year;
    r.PAZON = partner;
}

FieldOutcome InvoicePostingLines::CopyLine(int place)
{
    if (place <= 1)
        return {false, QStringLiteral("Sor másolás a legfelső sorban nem lehetséges"), {}};
    for (int p = Limit(); p >= place; --p)
        m_lines[p] = m_lines[p - 1];
    return {};
}

void InvoicePostingLines::PaymentAccounts(int place)
{
    m_lines[place].KONT1 = m_call.paymentDebit;
    m_lines[place].KONT2 = m_call.paymentCredit;
}

PostingTotals InvoicePostingLines::TotalPostingLinesByKind()
{
    PostingTotals t;
    auto kindOf = [this](const QString &code) {
        if (code.trimmed().startsWith(QStringLiteral("389")))
            return QString();
        return Account(code).kind;
    };
    auto in = [](const QString &k, std::initializer_list<const char *> kinds) {
        for (const char *c : kinds)
            if (k == QLatin1String(c))
                return true;
        return false;
    };
    for (int p = 1; p <= Limit(); ++p) {
        const TKontirRekord &r = m_lines[p];
        if (r.OSSZEGDEV == 0)
            continue;
        const QString d = kindOf(r.KONT1), c = kindOf(r.KONT2);
        const double a = r.OSSZEGDEV;
        if (in(d, {"V", "SZ"}))
            t.partner += a;
        if (in(c, {"V", "SZ"}))
            t.partner -= a;
        if (in(d, {"P", "B"}))
            t.money += a;
        if (in(c, {"P", "B"}))
            t.money -= a;
        if (in(c, {"VA", "SA"}))
            t.vat += a;
        if (in(d, {"VA", "SA"}))
            t.vat -= a;
    }
    return t;
}

// --- save ----------------------------------------------------------------------

bool InvoicePostingLines::SiblingAccount(const QString &debit) const
{
    const QString d = debit.trimmed();
    if (d.isEmpty())
        return false;
    const QString accounts = m_settings.siblingAccounts.trimmed();
    if (!accounts.isEmpty() && d == accounts)
        return true;
    if (!m_settings.siblingCall)
        return false;
    for (const QString &entry : accounts.split(QLatin1Char(','))) {
        const QString e = entry.trimmed();
        if (!e.isEmpty() && d.startsWith(e))
            return true;
    }
    return false;
}

QList<PostingMessage> InvoicePostingLines::CheckLines(bool &siblingProgram)
{
    QList<PostingMessage> out;
    auto where = [](int line, const QString &what) {
        return QString::number(line) + QStringLiteral(". sorban ") + what;
    };
    for (int line = 1; line <= LineCountValue && out.isEmpty(); ++line) {
        const TKontirRekord &r = m_lines[line];
        const QString journal = r.KAPCSBIZ_TIP.trimmed();
        if (!journal.isEmpty() && !m_lookups.JournalExists(journal))
            out.append({QStringLiteral("Nem jó Kapcs.biz.napló!"), where(line, journal), line,
                        PostingField::Journal});
        if (r.FT != 0) {
            for (const QString &acc : {r.KONT1.trimmed(), r.KONT2.trimmed()}) {
                if (acc.isEmpty())
                    continue;
                const PostingAccount a = Account(acc);
                if (!a.found)
                    out.append(
                        {QStringLiteral("Nem jó Fökönyvi számla!"), where(line, acc), line,
                         acc == r.KONT1.trimmed() ? PostingField::Debit : PostingField::Credit});
                else if (a.type == QStringLiteral("LC"))
                    out.append({QStringLiteral("Gyüjtő számla!"), where(line, acc), line,
                                PostingField::Credit});
            }
        }
        if (r.OSSZEGDEV != 0 && r.KONT1.trimmed().isEmpty() && r.KONT2.trimmed().isEmpty())
            out.append({QStringLiteral("Nincs kontirozva a(z) ") + QString::number(line) +
                            QStringLiteral(". sor!"),
                        QString(), 0, std::nullopt});
        const QString wn = r.GYAZON1.trimmed();
        if (!wn.isEmpty() && m_settings.strictWorkNumbers && !m_lookups.WorkNumberExists(wn))
            out.append({QStringLiteral("Nem jó Munkaszám!"), where(line, wn), line,
                        PostingField::WorkNumber});
        const PostingAccount debit = Account(r.KONT1), credit = Account(r.KONT2);
        if (wn.isEmpty() &&
            (debit.kltvKell == QStringLiteral("K") || credit.kltvKell == QStringLiteral("K")))
            out.append({QStringLiteral("Munkaszám kötelező!"),
                        QString::number(line) + QStringLiteral(".sorban"), line,
                        PostingField::WorkNumber});
        // The partner field refuses only when it is left; F9 must not store
        // a customer or supplier line without its partner.
        const QString partner = r.PAZON.trimmed();
        if ((partner.isEmpty() || partner == QStringLiteral("00000000") ||
             partner == QStringLiteral("000000-00")) &&
            (debit.partnerKell == QStringLiteral("K") || credit.partnerKell == QStringLiteral("K")))
            out.append({QStringLiteral("Partner kötelező!"),
                        QString::number(line) + QStringLiteral(".sorban"), line,
                        PostingField::Partner});
        if (SiblingAccount(r.KONT1))
            siblingProgram = true;
    }
    if (!m_settings.siblingCall)
        siblingProgram = false;
    return out;
}

bool InvoicePostingLines::HasTelephoneVat()
{
    return SqlHasRow(
        m_company,
        QStringLiteral("SELECT AFATIPUS FROM AFA2002 WHERE EV=:EV AND NAPLO=':NAPLO' AND "
                       "BIZSZAM=':BIZSZAM' AND (AFATIPUS LIKE 'TEL%' OR AFATIPUS LIKE "
                       "'T7%' OR AFATIPUS LIKE 'T5%') LIMIT 1"),
        {{QStringLiteral("EV"), QString::number(m_header.year)},
         {QStringLiteral("NAPLO"), m_header.journal},
         {QStringLiteral("BIZSZAM"), m_header.number}});
}

PostingSaveResult InvoicePostingLines::SaveStep(bool &siblingProgram)
{
    PostingSaveResult result;
    LineCountValue = ComputeLineCount();
    siblingProgram = false;
    bool failed = false;
    if (m_call.editable) {
        result.messages = CheckLines(siblingProgram);
        failed = !result.messages.isEmpty();
        if (!failed) {
            if (!WithinCent(OneSidedBalance(m_lines, LineCountValue))) {
                result.messages.append({QStringLiteral("Nem egyezik a Tartozik - Követel oldal!"),
                                        QString(), 1, PostingField::Amount});
                failed = true;
            }
        }
    }
    bool stay = failed;
    if (!failed) {
        const PostingTotals t = TotalPostingLinesByKind();
        double p = t.money;
        if (NearZero(p, 0.001))
            p = t.partner;
        if (NearZero(p, 0.001))
            p = t.vat;
        double postedNet = p - t.vat;
        const QString direction = p > 0 ? QStringLiteral("BE") : QStringLiteral("KI");
        p = std::fabs(p);
        postedNet = std::fabs(postedNet);
        const double vat = std::fabs(t.vat);
        const bool partnerSettled = std::fabs(t.partner) > std::fabs(t.money);

        double telephone = m_call.telephoneVat;
        if (BelowCent(telephone) && HasTelephoneVat())
            telephone = 1;
        const double rTel = RoundHalfEven(telephone), rRepair = RoundHalfEven(m_call.carRepairVat),
                     rRental = RoundHalfEven(m_call.carRentalVat);
        const bool programmed = QStringLiteral("VMAL").contains(m_call.invoicingCode.trimmed()) &&
                                !m_call.invoicingCode.trimmed().isEmpty();
        const bool noParts = BelowCent(telephone) && BelowCent(m_call.carRepairVat) &&
                             BelowCent(m_call.carRentalVat);
        const double gross = m_call.gross, net = m_call.net;
        if (m_header.kind != QStringLiteral("NY") && m_header.kind != QStringLiteral("VE")) {
            const double close =
                m_header.kind == QStringLiteral("PT") ? kPtGrossSlack : kGrossSlack;
            if (!programmed && noParts && AboveCent(vat) && gross > 0 &&
                std::fabs(p - gross) > close && std::fabs(p - net) > close)
                stay = PromptYesNo(QStringLiteral("FIGYELEM"),
                                   QStringLiteral("Nem egyezik a kontirozott Bruttó érték\n"
                                                  "Az előre megadottal! ") +
                                       Shortest(p) + QLatin1Char('/') + Shortest(gross) +
                                       QStringLiteral("\nJavítani akarja?"));
            if (!stay && std::fabs(postedNet - net - rTel - rRepair - rRental) > kNetSlack &&
                !programmed && net > 0 && BelowCent(telephone))
                stay = PromptYesNo(QStringLiteral("FIGYELEM"),
                                   QStringLiteral("Nem egyezik a kontirozott Nettó érték\n"
                                                  "Az előre megadottal!\nJavítani akarja?"));
            if (!stay && std::fabs((p - postedNet - rTel) - (gross - net - rTel)) > kVatSlack &&
                AboveCent(vat) && noParts && gross > 0 && !programmed)
                stay = PromptYesNo(QStringLiteral("FIGYELEM"),
                                   QStringLiteral("Nem egyezik a kontirozott ÁFA érték\n"
                                                  "Az előre megadottal! \nJavítani akarja?"));
        }
        m_call.partnerSettled = partnerSettled;
        // Handed back only when the form closes: while it stays open the
        // direction still decides the "+" and "-" keys.
        if (!stay) {
            m_call.direction = direction;
            m_call.gross = p;
            m_call.net = postedNet;
        }
    }
    for (int p = 1; p <= LineCountValue; ++p)
        if (!Linked(m_lines[p]))
            m_lines[p].OSSZEGDEV = m_lines[p].DEV;
    if (!stay) {
        for (int p = 1; p <= LineCountValue; ++p) {
            const QString partner = m_lines[p].PAZON.trimmed();
            if (!partner.isEmpty()) {
                m_call.partnerCode = partner;
                break;
            }
        }
    }
    result.closes = !stay;
    return result;
}

} // namespace wz
