#include "vatstatement/vatstatementengine.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "vatstatement/formtoviobj.h"

namespace wz {

namespace {

const QString kUnpaid = QStringLiteral("KFA");

// Which pair of the line takes the amounts, by the line's rate text.
int PairOfRate(const QString &afasz, const std::array<QString, 3> &rates)
{
    if (afasz == rates[1] || afasz == QLatin1String("12"))
        return 2;
    static const QStringList third{QStringLiteral(" 7"), QStringLiteral("7"), QStringLiteral("20"),
                                   QStringLiteral("25"), QStringLiteral("xx")};
    if (afasz == rates[2] || third.contains(afasz))
        return 3;
    if (afasz == QLatin1String("5"))
        return 1;
    return afasz > rates[2] ? 3 : 1;
}

QString RateText(int rate)
{
    return QString::number(rate).rightJustified(2);
}

QString VoucherKey(int year, const QString &journal, const QString &number)
{
    return QString::number(year) + u'|' + journal.trimmed() + u'|' + number.trimmed();
}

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
    : TVatListEngine(db, programDir, privateDir, TVatEngineEdition::Statement)
{
}

TVatStatementEngine::~TVatStatementEngine() = default;

QString TVatStatementEngine::TOVITable() const
{
    return QuoteSqlIdentifier(QStringLiteral("TOVI") + In.WorkstationKey);
}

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

// --- the customer/supplier balances -----------------------------------

// What each voucher's customer and supplier lines leave open: its own lines
// on the accounts (credit plus, debit minus), and the lines of other
// vouchers that settle it up to the settlement date.
TWorkTable TVatStatementEngine::BuildBalanceTable()
{
    TWorkTable balances(Database(), QStringLiteral("WANAL"), In.WorkstationKey);
    const QString table = balances.Sql();
    const QString index = QuoteSqlIdentifier(QStringLiteral("WANALI") + In.WorkstationKey);
    SqlExec(Database(), QStringLiteral("CREATE TABLE ") + table +
                            QStringLiteral(" (EV integer NOT NULL DEFAULT 0, TIPUS char(2) NOT "
                                           "NULL DEFAULT '', BIZSZAM char(10) NOT NULL DEFAULT "
                                           "'', DEV numeric(14,2) NOT NULL DEFAULT 0)") +
                            QLatin1String(WorkTableKeys));
    SqlExec(Database(), QStringLiteral("CREATE INDEX ") + index + QStringLiteral(" ON ") + table +
                            QStringLiteral(" (BIZSZAM)"));

    const QString own = QStringLiteral(
        "INSERT INTO %1 (EV, TIPUS, BIZSZAM, DEV) SELECT T.EV, T.TIPUS, T.BIZSZAM, %2T.DEV "
        "FROM BIZTET T JOIN GYUJTOK G ON G.EV=T.EV AND G.GYAZON=T.%3 "
        "WHERE G.JELLEG='SZ' AND T.HIBAJEL<>'S'");
    const QString settled = QStringLiteral(
        "INSERT INTO %1 (EV, TIPUS, BIZSZAM, DEV) "
        "SELECT T.KAPCSBIZ_EV, T.KAPCSBIZ_TIP, T.KAPCSBIZ_BSZ, %2T.DEV "
        "FROM BIZTET T JOIN GYUJTOK G ON G.EV=T.EV AND G.GYAZON=T.%3 "
        "JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM "
        "WHERE G.JELLEG='SZ' AND T.HIBAJEL<>'S' AND T.KAPCSBIZ_BSZ<>'' AND F.DATUM2<=%4");
    const QString until = FormatSqlDate(In.SettlementDate);
    for (const auto &[sign, side] : {std::pair{"", "KONT2"}, std::pair{"-", "KONT1"}}) {
        SqlExec(Database(), own.arg(table, QLatin1String(sign), QLatin1String(side)));
        SqlExec(Database(), settled.arg(table, QLatin1String(sign), QLatin1String(side), until));
    }
    return balances;
}

// Every posting line of the vouchers of the statement, read once a run.
void TVatStatementEngine::ReadPostingLines()
{
    postingLines.clear();
    TUniSQLQuery q;
    q.SetDatabase(&Database());
    q.SetSQL(QStringLiteral(
                 "SELECT B.EV, B.TIPUS, B.BIZSZAM, B.SORSZAM, B.KONT1, B.KONT2, P.PNEV1, "
                 "P.ADOSZAM_1, P.EUADOSZAM FROM BIZTET B JOIN (SELECT DISTINCT EV, NAPLO, "
                 "BIZSZAM FROM %1) V ON V.EV=B.EV AND V.NAPLO=B.TIPUS AND V.BIZSZAM=B.BIZSZAM "
                 "LEFT JOIN PARTNER P ON P.PAZON=B.PAZON ORDER BY B.EV, B.TIPUS, B.BIZSZAM, "
                 "B.SORSZAM")
                 .arg(TOVITable()));
    q.Open();
    QString lastKey;
    int lastNumber = -1;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString key = VoucherKey(q.FieldByName(QStringLiteral("EV")).AsInteger(),
                                       q.FieldByName(QStringLiteral("TIPUS")).AsString(),
                                       q.FieldByName(QStringLiteral("BIZSZAM")).AsString());
        const int number = q.FieldByName(QStringLiteral("SORSZAM")).AsInteger();
        // A partner code kept twice in PARTNER must not double the line.
        if (key == lastKey && number == lastNumber)
            continue;
        lastKey = key;
        lastNumber = number;
        postingLines[key].append({q.FieldByName(QStringLiteral("KONT1")).AsString().trimmed(),
                                  q.FieldByName(QStringLiteral("KONT2")).AsString().trimmed(),
                                  q.FieldByName(QStringLiteral("PNEV1")).AsString().trimmed(),
                                  q.FieldByName(QStringLiteral("ADOSZAM_1")).AsString().trimmed(),
                                  q.FieldByName(QStringLiteral("EUADOSZAM")).AsString().trimmed()});
    }
}

const QList<TVatStatementEngine::PostingLine> &
TVatStatementEngine::LinesOf(int year, const QString &journal, const QString &number)
{
    static const QList<PostingLine> none;
    const auto it = postingLines.constFind(VoucherKey(year, journal, number));
    return it == postingLines.constEnd() ? none : *it;
}

// --- the lines ---------------------------------------------------------

bool TVatStatementEngine::FirstLine()
{
    static const char *const orders[] = {"A.TELJDAT, T.NAPLO, T.BIZSZAM",
                                         "F.DATUM2, T.NAPLO, T.BIZSZAM", "T.NAPLO, T.BIZSZAM"};
    const char *order = orders[qBound(0, In.SortOrder, 2)];

    // Read whole at the open: the table goes when this ends.
    const TWorkTable balances = BuildBalanceTable();
    query = std::make_unique<TUniSQLQuery>();
    query->SetDatabase(&Database());
    const QString sql =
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
            "ORDER BY T.ONREV, T.FL, T.RTELJDAT, T.AFATIPUS, %3, T.SORSZAM")
            .arg(TOVITable(), balances.Sql(), QLatin1String(order));
    query->SetSQL(sql);
    query->Open();
    lookAhead.reset();
    if (query->IsEmpty())
        return false;
    ReadPostingLines();
    if (ProgressRange)
        ProgressRange(query->RecordCount() + 20);
    query->First();
    return NextLine();
}

void TVatStatementEngine::CloseStatementQuery()
{
    query.reset();
}

bool TVatStatementEngine::NextLine()
{
    if (!query)
        return false;
    TVatListLine current;
    if (lookAhead) {
        current = *lookAhead;
        lookAhead.reset();
    } else if (!NextDelivered(current)) {
        return false;
    }
    TVatListLine next;
    while (NextDelivered(next)) {
        if (!SameLine(current, next)) {
            lookAhead = next;
            break;
        }
        AddAmounts(current, next);
    }
    Line = current;
    return true;
}

// The next row that the statement lists, read into `line`. Rows passed over
// neither end nor start a merge.
bool TVatStatementEngine::NextDelivered(TVatListLine &line)
{
    while (!query->Eof()) {
        if (ProgressStep)
            ProgressStep();
        const QString journal = query->FieldByName(QStringLiteral("NAPLO")).AsString();
        const bool deliver =
            IsStatementRow() && journal >= In.JournalFrom && journal <= In.JournalTo;
        if (deliver) {
            ReadVatLine();
            line = Line;
        }
        query->Next();
        if (deliver)
            return true;
    }
    return false;
}

// One line of the analytics: the same voucher line, type and flags. The
// period counts too, so that a self-revision of one month never swallows
// another month's amounts.
bool TVatStatementEngine::SameLine(const TVatListLine &a, const TVatListLine &b)
{
    return a.Period == b.Period && a.Year == b.Year && a.Journal == b.Journal &&
           a.ShownNo == b.ShownNo && a.OriginalNo == b.OriginalNo && a.TypeCode == b.TypeCode &&
           a.MEGOSZT == b.MEGOSZT && a.APPORT == b.APPORT && a.TE == b.TE && a.EU == b.EU &&
           a.EVA == b.EVA;
}

bool TVatStatementEngine::IsStatementRow()
{
    TUniSQLQuery &q = *query;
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
            const QList<PostingLine> &lines = LinesOf(year, text("NAPLO"), text("BIZSZAM"));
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

QString TVatStatementEngine::LinePeriod(const QString &elvikimut) const
{
    const QString id = In.PeriodId.trimmed();
    const QString y = elvikimut.left(4);
    const QString mm = elvikimut.mid(4, 2);
    const QChar kind = id.size() > 4 ? id.at(4) : QChar(u' ');
    QString period;
    if (kind == u' ') {
        period = y;
    } else if (kind == u'N') {
        const char q = mm < QLatin1String("04")   ? '1'
                       : mm < QLatin1String("07") ? '2'
                       : mm < QLatin1String("10") ? '3'
                                                  : '4';
        period = y + u'N' + QLatin1Char(q);
    } else if (kind == u'H') {
        period = y + u'H' + mm;
    } else if (kind == u'K') {
        period = y + u'K' + mm + (elvikimut.mid(6, 2) < QLatin1String("16") ? u'A' : u'B');
    } else {
        const QString yyyymm = elvikimut.left(6);
        const bool inside = yyyymm >= id.left(6) && yyyymm <= id.left(4) + id.right(2);
        period = inside ? id : y + u'H' + mm;
    }
    return period.leftJustified(8, u' ', true);
}

std::optional<std::array<QString, 3>>
TVatStatementEngine::FindCategoryRates(const QString &typeKey) const
{
    const QString key = typeKey.leftJustified(6, u' ', true);
    for (int k = 1; k <= CategoryCount; ++k) {
        const TVatCategory &c = Categories[size_t(k)];
        if (c.Code.leftJustified(6, u' ', true) == key)
            return std::array<QString, 3>{RateText(c.Rate1), RateText(c.Rate2), RateText(c.Rate3)};
    }
    return std::nullopt;
}

std::array<QString, 3> TVatStatementEngine::RatesOf(const QString &typeKey, const QString &year,
                                                    const QString &elvikimut) const
{
    if (const auto rates = FindCategoryRates(typeKey))
        return *rates;
    const QString two = QStringLiteral("  ");
    if (year < QLatin1String("2004"))
        return {QStringLiteral(" 0"), QStringLiteral("12"), QStringLiteral("25")};
    if (year < QLatin1String("2006"))
        return {QStringLiteral(" 5"), QStringLiteral("15"), QStringLiteral("25")};
    if (year < QLatin1String("2009"))
        return {QStringLiteral(" 5"), QStringLiteral("15"), QStringLiteral("20")};
    if (elvikimut < QLatin1String("200907"))
        return {QStringLiteral(" 5"), two, QStringLiteral("20")};
    return {QStringLiteral(" 5"), QStringLiteral("18"), QStringLiteral("25")};
}

void TVatStatementEngine::ReadVatLine()
{
    TUniSQLQuery &q = *query;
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

    l.Period = LinePeriod(elvikimut);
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

    const std::array<QString, 3> rates = RatesOf(l.TypeCode, l.Year, elvikimut);
    const double net = q.FieldByName(QStringLiteral("NETTOFT")).AsFloat();
    const double vat = q.FieldByName(QStringLiteral("AFAFT")).AsFloat();
    switch (PairOfRate(q.FieldByName(QStringLiteral("AFASZ")).AsString(), rates)) {
    case 1:
        l.Net1 = net;
        l.Vat1 = vat;
        break;
    case 2:
        l.Net2 = net;
        l.Vat2 = vat;
        break;
    default:
        l.Net3 = net;
        l.Vat3 = vat;
    }
    double factor = 1;
    // Only 70 % of a telephone's VAT may be deducted.
    if (rowType == kUnpaid && text("AAFATIPUS") == QLatin1String("TEL"))
        factor = 0.7;

    const QList<PostingLine> &lines = LinesOf(year, journal, number);
    bool reversed = false;
    const PostingLine *partner = nullptr;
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
        for (const PostingLine &p : lines) {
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
