#include "vouchers/invoices/headerchecks.h"

#include "core/nav/naverror.h"
#include "core/numbering/vouchernumber.h"
#include "masterdata/journals/journals.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/partners/partners.h"
#include "masterdata/rates/currencyconversion.h"
#include "vouchers/closing/monthclosing.h"

namespace wz {

namespace {

// Hands the findings over one by one and keeps them with their answers.
class Findings {
public:
    Findings(HeaderCheckRun &run, const HeaderAnswerer &answer) : m_run(run), m_answer(answer) {}

    HeaderAnswer Put(HeaderFinding f)
    {
        f.answer = m_answer ? m_answer(f) : HeaderAnswer::Ok;
        m_run.findings.append(f);
        return f.answer;
    }
    // An error: the header stays open.
    void Error(HeaderField field, const QString &text, const QString &detail = QString())
    {
        HeaderFinding f;
        f.field = field;
        f.text1 = text;
        f.text2 = detail;
        Put(f);
        Fail();
    }
    void Notice(const QString &text, const QString &detail = QString())
    {
        HeaderFinding f;
        f.kind = HeaderFindingKind::Notice;
        f.text1 = text;
        f.text2 = detail;
        Put(f);
    }
    // True for Yes.
    bool Ask(HeaderField field, const QString &t1, const QString &t2, const QString &t3,
             const QString &caption, bool focusAlways = false)
    {
        HeaderFinding f;
        f.kind = HeaderFindingKind::Question;
        f.field = field;
        f.text1 = t1;
        f.text2 = t2;
        f.text3 = t3;
        f.caption = caption;
        f.focusAlways = focusAlways;
        return Put(f) == HeaderAnswer::Yes;
    }
    void Fail()
    {
        if (m_run.outcome == HeaderCheckOutcome::Passed)
            m_run.outcome = HeaderCheckOutcome::Failed;
    }

private:
    HeaderCheckRun &m_run;
    const HeaderAnswerer &m_answer;
};

} // namespace

bool FocusesField(const HeaderFinding &finding, HeaderAnswer answer)
{
    if (finding.field == HeaderField::None)
        return false;
    switch (finding.kind) {
    case HeaderFindingKind::Error:
        return true;
    case HeaderFindingKind::Notice:
        return false;
    case HeaderFindingKind::Question:
        return finding.focusAlways || answer == HeaderAnswer::Yes;
    case HeaderFindingKind::DuplicateSource:
        return answer != HeaderAnswer::StoreAnyway && answer != HeaderAnswer::DoNotStore;
    }
    return false;
}

HeaderCheckRun CheckHeaderTaxNumber(const QString &country, const QString &taxNumber,
                                    const std::function<bool(const QString &)> &taxNumberValid,
                                    const HeaderAnswerer &answer)
{
    HeaderCheckRun run;
    Findings findings(run, answer);
    const QString upper = country.trimmed().toUpper();
    const QString tax = taxNumber.trimmed();
    const bool domestic = upper.isEmpty() || upper == QLatin1String("HU");
    bool ask = false;
    if (domestic && tax.isEmpty()) {
        ask = true;
    } else if (domestic && taxNumberValid) {
        // A failed query is no verdict on the number: the user decides.
        try {
            ask = !taxNumberValid(tax.left(8));
        } catch (const NavError &e) {
            findings.Notice(e.text());
            ask = true;
        }
    }
    if (ask && !findings.Ask(HeaderField::None,
                             QStringLiteral("A megadott adószám nem érvényes belföldi adószám!"),
                             QString(), QStringLiteral("Biztosan rögzíti így a bizonylatot?"),
                             QStringLiteral("FIGYELEM!")))
        run.outcome = HeaderCheckOutcome::Stopped;
    return run;
}

HeaderCheckRun CheckHeaderFields(TUniSQLDatabase &company, const HeaderCheckInput &in,
                                 const HeaderAnswerer &answer)
{
    HeaderCheckRun run;
    Findings findings(run, answer);
    const bool newOrModify = in.mode != HeaderMode::View;
    const bool isPt = in.journal.kind == QLatin1String("PT");

    if (in.mode == HeaderMode::New && !in.journal.autoNumbering) {
        const QString number = VoucherNumberForStorage(in.numberText).left(VoucherNumberWidth);
        const QStringList problems = ManualNumberProblems(number);
        for (const QString &problem : problems)
            findings.Error(HeaderField::None, problem);
        if (problems.isEmpty() && in.numberEnabled &&
            VoucherNumberTaken(company, in.year, in.journal.code, number))
            findings.Error(HeaderField::Number, QStringLiteral("Már van ilyen bizonylat"),
                           in.numberText);
    }
    if (newOrModify && !in.sourceNumber.trimmed().isEmpty()) {
        const bool modify = in.mode == HeaderMode::Modify;
        const QList<DuplicateSourceVoucher> rows = DuplicateSourceNumbers(
            company, in.year, in.sourceNumber, modify ? in.journal.code : QString(),
            modify ? in.storedNumber : QString());
        if (!rows.isEmpty() && in.sourceEnabled) {
            HeaderFinding f;
            f.kind = HeaderFindingKind::DuplicateSource;
            f.field = HeaderField::SourceNumber;
            f.duplicates = rows;
            const HeaderAnswer a = findings.Put(f);
            if (a == HeaderAnswer::DoNotStore) {
                run.outcome = HeaderCheckOutcome::Declined;
                return run;
            }
            if (a != HeaderAnswer::StoreAnyway)
                findings.Fail();
        }
    }
    if (newOrModify) {
        if (in.month < 0 || in.month > 14)
            findings.Error(HeaderField::Month, QStringLiteral("nem jó a hónap adat!"),
                           QStringLiteral("(0 .. 14 lehet)"));
        if (in.voucherDate > in.dueDate &&
            findings.Ask(HeaderField::DueDate, QStringLiteral("Figyelmeztetés"),
                         QStringLiteral("A fizetési határidő kisebb a számla kelténél"),
                         QStringLiteral("Javítani akarja?"), QString(), true))
            findings.Fail();
        if (in.currency.trimmed().isEmpty())
            findings.Error(HeaderField::Currency, QStringLiteral("Pénznem nincs megadva!"));
        if (in.year < in.voucherDate.year() &&
            findings.Ask(HeaderField::VoucherDate,
                         QStringLiteral("A könyvelési év korábbi, mint a bizonylat kelte!"),
                         QStringLiteral("Javítani akarja?"), QString(),
                         QStringLiteral("FIGYELEM!")))
            findings.Fail();
        if (!in.partner.isEmpty()) {
            if (!PartnerCodeExists(company, StoredPartnerCode(in.partner)))
                findings.Error(HeaderField::Partner, QStringLiteral("Nem jó partner kód!"));
        } else if (!QStringList{"PT", "NY", "VE"}.contains(in.kind)) {
            findings.Error(HeaderField::Partner, QStringLiteral("Partnert meg kell adni!"));
        }
        if (IsMonthClosed(company, MonthLockCodeType, QString::number(in.year), in.month) ==
            QLatin1String("I"))
            findings.Error(HeaderField::Month, QStringLiteral("lezárt hónap!"));
        if (in.month >= 1 && in.month <= 12 && in.month != in.fulfilment.month() &&
            findings.Ask(HeaderField::Month, QStringLiteral("Figyelmeztetés"),
                         QStringLiteral("A teljesítés kelte nem a könyvelési hónapban van!"),
                         QStringLiteral("Javítani akarja?"), QString()))
            findings.Fail();
    }
    const bool receipt = in.directionText == kReceiptText;
    run.vatDirection = receipt ? QStringLiteral("F") : QStringLiteral("L");
    if (isPt && in.directionText.isEmpty())
        findings.Error(HeaderField::Direction, QStringLiteral("Irányt kötelező megadni!"));
    const QString currency = in.currency.left(3);
    run.forint = currency == BaseCurrency || currency == QLatin1String("FT ") ||
                 currency == QLatin1String("FT");

    const CompanyRateSettings settings = ReadCompanyRateSettings(company, in.year);
    if (!settings.found)
        findings.Notice(QStringLiteral("Kérem, hogy a Beállitások/Cégfüggő beállitások/Cégadatok"),
                        QStringLiteral("Menüpontba ellenörizze/adja meg a cég adatokat!"));
    run.rateBank = settings.rateBank;
    run.companyReserved = !settings.reserve.trimmed().isEmpty();
    run.companyBankName = settings.bankName;
    // This customer's receipts and issued invoices go at a rate asked each time.
    if (in.companyName.contains(QStringLiteral("VELMORA")) &&
        ((isPt && receipt) || in.kind == QLatin1String("KI") || in.kind == QLatin1String("KJ")))
        run.rateBank = QStringLiteral("A_egyedi");
    run.rateKind = RateKindLetter(settings.rateType);
    return run;
}

} // namespace wz
