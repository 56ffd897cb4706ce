#include "vouchers/postinglines/postingproposals.h"

#include "core/platform/prompts.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "masterdata/events/economicevents.h"

#include <cmath>

namespace wz {

namespace {

// The forints of a voucher amount; a failed conversion leaves no forints.
double ConvOrZero(InvoicePostingLines &model, double amount)
{
    return model.Conv(amount).value_or(0);
}

// A non-deductible VAT part taken off line 2 onto line 3.
void NonDeductiblePart(InvoicePostingLines &model, double part, const QString &text)
{
    const InvoicePostingCall &c = model.Call();
    const double rounded = RoundHalfEven(part);
    TKontirRekord &l1 = model.Line(1), &l2 = model.Line(2), &l3 = model.Line(3);
    l2.OSSZEGDEV -= rounded;
    l2.DEV -= rounded;
    l2.FT = ConvOrZero(model, c.gross - c.net - rounded);
    l3.OSSZEGDEV = rounded;
    l3.DEV = rounded;
    l3.FT = ConvOrZero(model, rounded);
    l3.KONT1 = l1.KONT1;
    l3.KONT2 = l1.KONT2;
    l3.SZOVEG = text;
}

bool Begins(const QString &account, std::initializer_list<const char *> prefixes)
{
    for (const char *p : prefixes)
        if (account.trimmed().startsWith(QLatin1String(p)))
            return true;
    return false;
}

} // namespace

void ProposePostingLines(InvoicePostingLines &model)
{
    const InvoicePostingCall &c = model.Call();
    const PostingCompanySettings &s = model.Settings();
    const double G = c.gross, N = c.net, R = c.euVat, r = c.vatLawRate;
    TKontirRekord &l1 = model.Line(1), &l2 = model.Line(2), &l3 = model.Line(3);

    l1.OSSZEGDEV = N;
    l1.DEV = N;
    l1.FT = ConvOrZero(model, N);

    const double V = G - N + R;
    l2.OSSZEGDEV = V;
    l2.DEV = V;
    l2.FT = ConvOrZero(model, V);
    if (V == 0) {
        l2.KONT1.clear();
        l2.KONT2.clear();
        l2.SZOVEG.clear();
    }

    if (c.telephoneVat != 0) {
        NonDeductiblePart(model, c.telephoneVat, QStringLiteral("Telefon AFA nem levonható része"));
    } else if (R == 0 && !model.HufVoucher()) {
        // What the VAT is worth at the VAT-law rate against the books' rate;
        // a forint voucher has one rate only.
        const double d = RoundHalfEven(l2.DEV * r) - l2.FT;
        if (!WithinCent(d)) {
            l3.DEV = 0;
            l3.OSSZEGDEV = 0;
            l3.FT = std::fabs(d);
            l3.KONT1 = d > 0 ? l2.KONT1 : l2.KONT2;
            l3.KONT2 = d > 0 ? l2.KONT2 : l2.KONT1;
            l3.SZOVEG = QStringLiteral("ÁFA tv. - számv.tv. árf.kül.");
            if (Begins(l3.KONT1, {"3", "45"}))
                l3.KONT1 = s.exchangeLoss;
            if (Begins(l3.KONT2, {"3", "45"}))
                l3.KONT2 = s.exchangeGain;
        }
    }
    if (c.carRepairVat != 0)
        NonDeductiblePart(model, c.carRepairVat,
                          QStringLiteral("SZG javitás AFA nem levonható része"));
    if (c.carRentalVat != 0)
        NonDeductiblePart(model, c.carRentalVat,
                          QStringLiteral("SZG bérlet AFA nem levonható része"));
    if (R != 0) {
        // EU acquisition: the VAT is deductible and payable at once.
        l2.FT = RoundHalfEven(l2.DEV * r);
        l3.DEV = l2.DEV;
        l3.OSSZEGDEV = l2.DEV;
        l3.FT = l2.FT;
        l2.KONT2 = c.euDebit;
        l3.KONT1 = c.euDebit;
        l3.KONT2 = c.euCredit;
        l3.SZOVEG = c.euText;
    }
    model.LineCountValue = 3;
}

namespace {

bool CreditNote(const InvoicePostingLines &model)
{
    const QString k = model.Header().kind;
    return k == QStringLiteral("KJ") || k == QStringLiteral("BJ");
}

// From 2008 a received credit note's VAT is payable: a credit of "466" on
// the places first..last is offered as "467".
void OfferPayableVat(InvoicePostingLines &model, int first, int last)
{
    if (model.Header().year <= 2007 || model.Call().euVat != 0)
        return;
    for (int p = first; p <= last; ++p) {
        TKontirRekord &r = model.Line(p);
        if (!r.KONT2.trimmed().startsWith(QStringLiteral("466")))
            continue;
        if (PromptYesNo(QStringLiteral("Figyelem!"),
                        QStringLiteral("2008-tól a bejövő jováirás fizetendő ÁFA.\n"
                                       "Kívánja 467-re cserélni a ") +
                            r.KONT2.trimmed() + QStringLiteral(" kontírszámot?")))
            r.KONT2 = QStringLiteral("467");
    }
}

} // namespace

void SwapCreditNoteLines(InvoicePostingLines &model)
{
    for (int p = 1; p <= model.Limit(); ++p) {
        TKontirRekord &r = model.Line(p);
        std::swap(r.KONT1, r.KONT2);
    }
    OfferPayableVat(model, 1, model.Limit());
}

bool ApplyEconomicEvent(InvoicePostingLines &model, const EconomicEventRecord &event, int current)
{
    if (event.Name.isEmpty())
        return false;
    const InvoicePostingCall &c = model.Call();
    const double G = c.gross, N = c.net;
    // A credit note's lines were turned when the form opened: only the
    // event's own accounts are laid turned, the rest stays as it stands.
    const bool turned = CreditNote(model);
    int last = current - 1;
    // Only the event's own lines: the lines the user typed after them stay.
    for (int k = 0; k < event.LineCount && k < EventRecordLines; ++k) {
        const int place = current + k;
        if (place > model.Limit())
            break;
        TKontirRekord &r = model.Line(place);
        const int i = k + 1;
        QString &debit = turned ? r.KONT2 : r.KONT1;
        QString &credit = turned ? r.KONT1 : r.KONT2;
        if (!event.Debit[i].trimmed().isEmpty())
            debit = event.Debit[i].trimmed();
        if (!event.Credit[i].trimmed().isEmpty())
            credit = event.Credit[i].trimmed();
        const QString kind = event.AmountKind[i].trimmed();
        std::optional<double> amount;
        if (kind == QStringLiteral("N"))
            amount = N;
        else if (kind == QStringLiteral("A"))
            amount = G - N;
        else if (kind == QStringLiteral("B"))
            amount = G;
        if (amount) {
            r.DEV = *amount;
            r.FT = ConvOrZero(model, *amount);
        }
        r.SZOVEG = event.LineText[i];
        model.LineCountValue = std::max(model.LineCountValue, place);
        last = place;
    }
    if (turned)
        OfferPayableVat(model, current, last);
    return true;
}

std::optional<double> ParseSplitAmount(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

bool SplitLine(InvoicePostingLines &model, int current, double part, double entered)
{
    const int count = std::max(model.ComputeLineCount(), model.LineCountValue);
    if (!SplitHasRoom(count, current, model.Limit()))
        return false;
    const double rest = std::fabs(entered - part);
    std::optional<double> partFt = part, restFt = rest;
    if (!model.HufVoucher()) {
        partFt = model.Conv(part);
        restFt = model.Conv(rest);
        if (!partFt || !restFt)
            return false;
    }
    for (int p = count; p > current; --p)
        model.Line(p + 1) = model.Line(p);
    TKontirRekord &l = model.Line(current);
    l.DEV = part;
    l.OSSZEGDEV = part;
    l.FT = *partFt;
    TKontirRekord &n = model.Line(current + 1);
    n = SplitRestLine(l, entered, part);
    n.FT = *restFt;
    model.LineCountValue = std::max(count, current) + 1;
    return true;
}

std::optional<double> MissingAmount(InvoicePostingLines &model, int current, AmountMode mode)
{
    const InvoicePostingCall &c = model.Call();
    if (!c.editable || c.gross <= 0 || model.Header().kind == QStringLiteral("VE"))
        return std::nullopt;
    const PostingTotals t = model.TotalPostingLinesByKind();
    double x = t.money != 0 ? t.money : t.partner;
    if (std::fabs(x) < 0.001)
        x = t.vat;
    for (int p = 1; p < current; ++p)
        if (model.Line(p).KONT1.trimmed().isEmpty() || model.Line(p).KONT2.trimmed().isEmpty())
            x = 0;
    if (mode != AmountMode::Voucher || x == 0)
        return std::nullopt;
    return c.gross - std::fabs(x);
}

FieldOutcome DenominationRounding(InvoicePostingLines &model, int current, AmountMode mode,
                                  bool &changed)
{
    changed = false;
    const InvoicePostingCall &c = model.Call();
    if (!c.editable || c.gross <= 0)
        return {};
    if (mode != AmountMode::Voucher)
        return {
            false,
            QStringLiteral("Ez a funkció csak a \"Bizonlyat pénznemében\" üzemmódban használható"),
            {}};
    if (model.Header().currency != QStringLiteral("HUF"))
        return {false, QStringLiteral("Ez a funkció csak a HUF bizonylatnál használható"), {}};
    TKontirRekord &r = model.Line(current);
    if (r.OSSZEGDEV != 0)
        return {false, QStringLiteral("Ez a funkciót csak üres soron állva lehet használni."), {}};
    const long long whole = static_cast<long long>(RoundHalfEven(c.gross));
    const int m = static_cast<int>(((whole % 5) + 5) % 5);
    const int e = m > 2 ? 5 - m : -m;
    if (e == 0)
        return {};
    const QString own = c.journalAccount;
    const PostingCompanySettings &s = model.Settings();
    r.SZOVEG = QStringLiteral("Címlet kerekítés");
    if (c.direction == QStringLiteral("+")) {
        r.KONT1 = e > 0 ? own : s.roundingLoss;
        r.KONT2 = e > 0 ? s.roundingGain : own;
    } else {
        r.KONT1 = e > 0 ? s.roundingLoss : own;
        r.KONT2 = e > 0 ? own : s.roundingGain;
    }
    // The amount itself goes through the amount rules of the form.
    r.OSSZEGDEV = std::abs(e);
    r.DEV = r.OSSZEGDEV;
    r.FT = r.OSSZEGDEV;
    model.LineCountValue = std::max(model.LineCountValue, current);
    changed = true;
    return {};
}

} // namespace wz
