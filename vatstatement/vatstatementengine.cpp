#include "vatstatement/vatstatementengine.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "vatstatement/formtoviobj.h"
#include "vatstatement/vatlinerules.h"

namespace wz {

namespace {

const QString kUnpaid = QStringLiteral("KFA");

} // namespace

QString VatListingKindText(TVatStatementKind kind, bool byPerformanceDate)
{
    QString text;
    switch (kind) {
    case TVatStatementKind::NewInformative:
        text = QStringLiteral("Új tájékoztató");
        break;
    case TVatStatementKind::NewFinal:
        text = QStringLiteral("Új végleges (ÁFA zárlat)");
        break;
    case TVatStatementKind::Repetition:
        text = QStringLiteral("Korábbi ismétlése");
        break;
    }
    return text + (byPerformanceDate
                       ? QStringLiteral(", teljesítés vagy kiegyenlítés kelte szerint")
                       : QStringLiteral(", könyvelési hónap vagy kiegyenlítés kelte szerint"));
}

TVatStatementEngine::TVatStatementEngine(TUniSQLDatabase &db, const QString &programDir,
                                         const QString &privateDir)
    : TVatRowEngine(db, programDir, privateDir, TVatEngineEdition::Statement)
{
}

TVatStatementEngine::~TVatStatementEngine() = default;

// --- the engine's own operations --------------------------------------

void TVatStatementEngine::OpenAnalyticsReport()
{
    TVatListEngine::OpenAnalyticsReport();
    PrintForm()->SetListingKind(VatListingKindText(In.Kind, In.ByPerformanceDate));
    PrintAllRows = !In.Options.NULLA65;
}

void TVatStatementEngine::SetupDetailBand()
{
    TVatListEngine::SetupDetailBand();
    TWDetail *detail = PrintForm()->Detail;
    detail->resize(detail->width(), In.Options.PARTNER ? 30 : 15);
}

void TVatStatementEngine::PrintPartnerLine(const QString &, const QString &, const QString &)
{
    if (!In.Options.PARTNER)
        return;
    const QString text = (QString(10, u' ') + LastLine.PartnerName).left(70) +
                         QStringLiteral(": ") + LastLine.PartnerTaxNo;
    PrintForm()->DetailText2->Hint = text.left(112);
}

// --- the lines ---------------------------------------------------------

bool TVatStatementEngine::FirstLine()
{
    static const char *const orders[] = {"A.TELJDAT, T.NAPLO, T.BIZSZAM",
                                         "F.DATUM2, T.NAPLO, T.BIZSZAM", "T.NAPLO, T.BIZSZAM"};
    const char *order = orders[qBound(0, In.SortOrder, 2)];

    return OpenRowQuery(
        QStringLiteral(
            "SELECT T.ONREV, T.RTELJDAT, T.EV, T.NAPLO, T.BIZSZAM, T.SORSZAM, A.ELVIKIMUT, "
            "A.TENYLKIMUT, T.AFATIPUS, T.FL, A.TELJDAT, A.EBIZSZAM, A.AFASZ, A.AFAFT, A.NETTOFT, "
            "A.TE, A.APPORT, A.EU, A.EVA, A.MEGOSZT, A.AFATIPUS AS AAFATIPUS, F.HO, F.DATUM2, "
            "F.EBIZSZAM AS BFEBIZSZAM, F.ADATOK, F.JELLEG, F.DEV2, F.DEV4, "
            "(SELECT IFNULL(SUM(W.DEV), 0) FROM %2 W WHERE W.BIZSZAM=T.BIZSZAM AND "
            "((W.EV=T.EV AND W.TIPUS=T.NAPLO) OR (W.EV=T.EV+1 AND EXISTS (SELECT 1 FROM BIZFEJ "
            "N WHERE N.EV=W.EV AND N.TIPUS=W.TIPUS AND N.BIZSZAM=W.BIZSZAM AND "
            "N.JELLEG='NY')))) AS EGYENLEG, A.PENZFORGAFA "
            "FROM %1 T JOIN AFA2013 A ON A.EV=T.EV AND A.NAPLO=T.NAPLO AND A.BIZSZAM=T.BIZSZAM "
            "AND A.SORSZAM=T.SORSZAM AND (T.AFATIPUS='KFA' OR A.AFATIPUS=T.AFATIPUS OR "
            "CONCAT('_', A.AFATIPUS)=T.AFATIPUS) AND (T.ELVIKIMUT='' OR A.ELVIKIMUT=T.ELVIKIMUT) "
            "JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.NAPLO AND F.BIZSZAM=T.BIZSZAM "
            "ORDER BY T.ONREV, T.FL, T.RTELJDAT, T.AFATIPUS, %3, T.SORSZAM"),
        QLatin1String(order));
}

bool TVatStatementEngine::IsListedRow()
{
    TUniSQLQuery &q = *RowQuery();
    auto text = [&q](const char *name) {
        return q.FieldByName(QLatin1String(name)).AsString().trimmed();
    };
    const QString closed = text("TENYLKIMUT");
    const QString type = text("AFATIPUS");
    const QString fl = text("FL");
    const QString kind = text("JELLEG");
    const bool unpaid = type == kUnpaid;
    const int year = q.FieldByName(QStringLiteral("EV")).AsInteger();

    if (In.Kind == TVatStatementKind::Repetition) {
        if (closed != In.PeriodId.trimmed())
            return false;
    } else {
        if (!closed.isEmpty() && !unpaid)
            return false;
        if (text("TELJDAT") > In.End8())
            return false;
    }
    if (!unpaid && kind == QLatin1String("NY") && text("PENZFORGAFA") != QLatin1String("I") &&
        !In.SingleEntry)
        return false;
    if (unpaid) {
        const int idYear = In.PeriodId.left(4).toInt();
        if (In.OpeningVoucher && year < idYear)
            return false;
        if (year <= In.PeriodEnd.year() - 2)
            return false;
        if (kind == QLatin1String("NY") && year > idYear)
            return false;
        if (!In.Options.KIFIZETETLEN)
            return false;
        if (kind != QLatin1String("BE") && kind != QLatin1String("NY"))
            return false;
        if (q.FieldByName(QStringLiteral("EGYENLEG")).AsFloat() <= 0.1)
            return false;
        if (kind == QLatin1String("NY")) {
            const QList<VatPostingLine> &lines = LinesOf(year, text("NAPLO"), text("BIZSZAM"));
            if (lines.isEmpty() || !lines.first().credit.startsWith(QLatin1String("45")))
                return false;
        }
    }
    if (fl == QLatin1String("F") && type == QLatin1String("AKT") && !In.Options.NEMAFASBEV)
        return false;
    if (fl == QLatin1String("L") && type == QLatin1String("AK") && !In.Options.NEMAFASKIAD)
        return false;
    if (fl == QLatin1String("L") && type == QLatin1String("TM") && !In.Options.TMKIAD)
        return false;
    return true;
}

std::optional<std::array<QString, 3>>
TVatStatementEngine::FindCategoryRates(const QString &typeKey) const
{
    return VatCategoryRates(*this, typeKey);
}

void TVatStatementEngine::ReadVatLine()
{
    TUniSQLQuery &q = *RowQuery();
    auto text = [&q](const char *name) {
        return q.FieldByName(QLatin1String(name)).AsString().trimmed();
    };
    TVatListLine l;
    const QString elvikimut = text("ELVIKIMUT");
    const QString rowType = text("AFATIPUS");
    const QString number = text("BIZSZAM");
    const QString journal = text("NAPLO");
    const QString kind = text("JELLEG");
    const QString performed = text("TELJDAT");
    const int year = q.FieldByName(QStringLiteral("EV")).AsInteger();

    l.Period = VatLinePeriod(In.PeriodId, elvikimut);
    l.TypeCode = text("FL") + u' ' + rowType;
    l.VoucherNo = number;
    l.VoucherDate =
        q.FieldByName(QStringLiteral("DATUM2")).AsDate().toString(QStringLiteral("yyyyMMdd"));
    l.Year = l.Period.left(4);
    l.Journal = journal;
    l.ShownNo =
        (text("PENZFORGAFA") == QLatin1String("I") ? QStringLiteral("*") : QString()) + number;
    l.PerformanceDate = performed;
    l.OriginalNo = text("EBIZSZAM");
    if (l.OriginalNo.isEmpty())
        l.OriginalNo = text("BFEBIZSZAM");
    l.PaymentMethod = text("ADATOK");

    const std::array<QString, 3> rates = VatLineRates(*this, l.TypeCode, l.Year, elvikimut);
    PutInRateColumn(l, VatRateColumn(q.FieldByName(QStringLiteral("AFASZ")).AsString(), rates),
                    q.FieldByName(QStringLiteral("NETTOFT")).AsFloat(),
                    q.FieldByName(QStringLiteral("AFAFT")).AsFloat());
    double factor = 1;
    // Only 70 % of a telephone's VAT may be deducted.
    if (rowType == kUnpaid && text("AAFATIPUS") == QLatin1String("TEL"))
        factor = 0.7;

    const QList<VatPostingLine> &lines = LinesOf(year, journal, number);
    bool reversed = false;
    const VatPostingLine *partner = nullptr;
    static const QStringList invoiceKinds{QStringLiteral("KI"), QStringLiteral("BE"),
                                          QStringLiteral("BJ"), QStringLiteral("KJ")};
    if (invoiceKinds.contains(kind)) {
        if (!lines.isEmpty()) {
            partner = &lines.first();
            if (kind == QLatin1String("BJ"))
                reversed = performed < QLatin1String("20080101");
            else if (kind == QLatin1String("KJ"))
                reversed = !lines.first().debit.startsWith(QLatin1String("31"));
        }
    } else {
        for (const VatPostingLine &p : lines) {
            partner = &p;
            if (p.debit.startsWith(QLatin1String("466")) ||
                p.credit.startsWith(QLatin1String("467")))
                break;
            if (p.credit.startsWith(QLatin1String("466")) ||
                p.debit.startsWith(QLatin1String("467"))) {
                reversed = true;
                break;
            }
        }
    }
    if (partner) {
        l.PartnerName = partner->partnerName;
        l.PartnerTaxNo = partner->taxNo.isEmpty() ? partner->euTaxNo : partner->taxNo;
    }
    if (reversed && l.Net1 >= 0 && l.Net2 >= 0 && l.Net3 >= 0 && rowType != QLatin1String("AA"))
        factor = -factor;
    for (double *amount : {&l.Net1, &l.Vat1, &l.Net2, &l.Vat2, &l.Net3, &l.Vat3})
        *amount *= factor;

    l.TE = text("TE");
    l.APPORT = text("APPORT");
    l.EU = text("EU");
    l.EVA = text("EVA");
    l.MEGOSZT = text("MEGOSZT");
    Line = l;
}

} // namespace wz
