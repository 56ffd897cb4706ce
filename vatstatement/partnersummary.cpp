#include "vatstatement/partnersummary.h"

#include "core/dbcontrols/datasource.h"
#include "core/platform/paths.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/text/datetext.h"
#include "core/text/textfile.h"
#include "masterdata/listings/listframe.h"

#include <QFont>

#include <vector>

namespace wz {

PartnerThreshold DefaultPartnerThreshold(const QString &programDir, const QDate &periodEnd)
{
    // Lines "yyyy/h;amount;I|N", the first line a title; the last row that
    // starts on or before the half-year of the period end holds.
    QStringList lines;
    LoadStringsFromFile(lines, ResolveIn(programDir, QStringLiteral("ertekhatar65M.csv")));
    const int half = periodEnd.year() * 10 + (periodEnd.month() <= 6 ? 1 : 2);
    PartnerThreshold found;
    int foundStart = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList c = lines[i].split(u';');
        if (c.size() < 3)
            continue;
        const QStringList yh = c[0].trimmed().split(u'/');
        const int start = yh.value(0).toInt() * 10 + yh.value(1).toInt();
        bool ok = false;
        const double amount = c[1].trimmed().toDouble(&ok);
        if (!ok || start == 0 || start > half || start < foundStart)
            continue;
        foundStart = start;
        found.amount = amount;
        found.editable = c[2].trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) != 0;
    }
    return found;
}

PartnerSummary::PartnerSummary(TUniSQLDatabase &db, const PartnerSummaryInputs &in) : db(db), in(in)
{
}

QString PartnerSummary::Table(const QString &stem) const
{
    return QuoteSqlIdentifier(WorkTableName(stem, in.WorkstationKey));
}

QString PartnerSummary::ResultTable() const
{
    return QStringLiteral("W1365M_BIZ") + in.WorkstationKey;
}

namespace {

const QString kResultColumns = QStringLiteral(
    "(rektip char(2), fl char(1), pazon char(8), ev integer, naplo char(2), bizszam char(10), "
    "ebizszam char(62), netto numeric(16,2), afa numeric(16,2), teljdat date, bizdat char(10), "
    "rendezo char(90), eredeti char(62), penzforgafa char(1))");

const QString kVatAccount466 =
    QStringLiteral("(%1.KONT1 LIKE '466%' OR %1.KONT1 LIKE '467%' OR %1.KONT2 LIKE '466%' OR "
                   "%1.KONT2 LIKE '467%')");

QString SqlTypeList(const QString &lists)
{
    QStringList types;
    for (const QString &t : lists.split(u','))
        if (!t.trimmed().isEmpty())
            types << t.trimmed();
    return types.isEmpty() ? QStringLiteral("''") : SqlTextList(types);
}

// The number of an original padded, so that its corrections sort after it.
QString SortKey(const QString &column, const QString &suffix)
{
    return QStringLiteral("CONCAT(%1, REPEAT(' ', GREATEST(0, 20-CHAR_LENGTH(%1))), '%2')")
        .arg(column, suffix);
}

} // namespace

void PartnerSummary::Exec(const QString &sql)
{
    QString s = sql;
    const QList<std::pair<QString, QString>> names{
        {QStringLiteral("{TT}"), Table(QStringLiteral("TOVITART"))},
        {QStringLiteral("{H1}"), Table(QStringLiteral("WHELYESBITO1"))},
        {QStringLiteral("{H2}"), Table(QStringLiteral("WHELYESBITO2"))},
        {QStringLiteral("{WN}"), Table(QStringLiteral("WNORMAL"))},
        {QStringLiteral("{WK}"), Table(QStringLiteral("WKBIZPOTLAS_"))},
        {QStringLiteral("{WE}"), Table(QStringLiteral("WEREDETI"))},
        {QStringLiteral("{WP}"), Table(QStringLiteral("W1365M_PART"))},
        {QStringLiteral("{WT}"), Table(QStringLiteral("W1365M_temp"))},
        {QStringLiteral("{WB}"), Table(QStringLiteral("W1365M_BIZ"))},
        {QStringLiteral("{COLS}"), kResultColumns},
        {QStringLiteral("{Y}"), QString::number(in.Year)},
        {QStringLiteral("{F8}"), in.From.toString(QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("{T8}"), in.To.toString(QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("{FROM}"), FormatSqlDate(in.From)},
        {QStringLiteral("{TO}"), FormatSqlDate(in.To)},
        {QStringLiteral("{TYPES}"), SqlTypeList(in.VatTypes)},
        {QStringLiteral("{T}"), QString::number(in.ThresholdT, 'f', 2)},
        {QStringLiteral("{P}"), QString::number(in.ThresholdP, 'f', 2)},
    };
    for (const auto &[key, value] : names)
        s.replace(key, value);
    SqlExec(db, s);
}

void PartnerSummary::DropResult()
{
    m_result.reset();
    m_partnerTotals.reset();
}

void PartnerSummary::Build()
{
    const bool marked = SqlHasRow(
        db, QStringLiteral("SELECT 1 FROM BIZTET WHERE EV=:EV AND SZOVEG LIKE '%<KEBSZ=%' LIMIT 1"),
        {{QStringLiteral("EV"), QString::number(in.Year)}});
    // The intermediate tables go at the end of the build, the result with
    // DropResult().
    std::vector<TWorkTable> intermediate;
    intermediate.reserve(7);
    for (const char *stem : {"TOVITART", "WHELYESBITO1", "WHELYESBITO2", "WNORMAL", "WKBIZPOTLAS_",
                             "WEREDETI", "W1365M_temp"})
        intermediate.emplace_back(db, QLatin1String(stem), in.WorkstationKey);
    m_result.reset();
    m_result.emplace(db, QStringLiteral("W1365M_BIZ"), in.WorkstationKey);
    m_partnerTotals.reset();
    m_partnerTotals.emplace(db, QStringLiteral("W1365M_PART"), in.WorkstationKey);
    // 1. Totals per voucher of the year; opening vouchers of later years left out.
    Exec(QStringLiteral(
        "CREATE TABLE {TT} AS SELECT A.EV, A.NAPLO, A.BIZSZAM, "
        "SUM(A.NETTOFT) AS ossznetto, SUM(A.AFAFT) AS osszafa FROM AFA2013 A LEFT JOIN BIZFEJ "
        "F ON F.EV=A.EV AND F.TIPUS=A.NAPLO AND F.BIZSZAM=A.BIZSZAM WHERE A.TELJDAT BETWEEN "
        "'{Y}0101' AND '{Y}1231' AND NOT (COALESCE(F.JELLEG,'')='NY' AND A.EV>{Y}) GROUP BY "
        "A.EV, A.NAPLO, A.BIZSZAM; CREATE INDEX tovitart_i ON {TT} (EV, NAPLO, BIZSZAM)"));
    // 2. The correcting lines of the period.
    Exec(QStringLiteral(
        "CREATE TABLE {H1} AS SELECT DISTINCT A.EV AS ev, A.NAPLO "
        "AS naplo, A.BIZSZAM AS bizszam, A.TELJDAT AS teljdat, A.FL AS fl, A.PENZFORGAFA AS "
        "penzforgafa FROM AFA2013 A WHERE A.EV={Y} AND A.TELJDAT BETWEEN '{F8}' AND '{T8}' "
        "AND A.AFATIPUS IN ({TYPES}) AND (A.FL='H' OR A.NETTOFT<0)"));
    // 3. Normal rows with the voucher's totals.
    Exec(QStringLiteral(
        "CREATE TABLE {WN} {COLS}; INSERT INTO {WN} SELECT DISTINCT "
        "'__', A.FL, '00000000', A.EV, A.NAPLO, A.BIZSZAM, A.EBIZSZAM, T.ossznetto, "
        "T.osszafa, STR_TO_DATE(A.TELJDAT, '%Y%m%d'), '', '', '', A.PENZFORGAFA FROM AFA2013 "
        "A JOIN {TT} T ON T.EV=A.EV AND T.NAPLO=A.NAPLO AND T.BIZSZAM=A.BIZSZAM WHERE "
        "A.TELJDAT BETWEEN '{F8}' AND '{T8}' AND A.AFATIPUS IN ({TYPES}) AND T.ossznetto>0 "
        "AND ((A.FL='F' AND A.NETTOFT>0 AND T.osszafa>={T}) OR A.FL IN ('L','M'))"));
    // 4. A cash-basis voucher only in the period of its first settlement.
    for (const char *t : {"{WN}", "{H1}"})
        Exec(QStringLiteral("DELETE FROM %1 WHERE penzforgafa='I' AND EXISTS (SELECT 1 FROM "
                            "AFA2013 A WHERE A.EV=%1.ev AND A.NAPLO=%1.naplo AND "
                            "A.BIZSZAM=%1.bizszam AND A.TELJDAT<'{F8}')")
                 .arg(QLatin1String(t)));
    // 5. Originals named by "<KEBSZ=number>" in a posting line, of the same partner.
    Exec(QStringLiteral(
        "CREATE TABLE {WK} (tev integer, ttipus char(2), tbizszam "
        "char(10), fev integer, ftipus char(2), fbizszam char(10), ebizszam char(60)); "
        "INSERT INTO {WK} SELECT DISTINCT T.EV, T.TIPUS, T.BIZSZAM, F.EV, F.TIPUS, F.BIZSZAM, "
        "F.EBIZSZAM FROM BIZTET T JOIN BIZFEJ F ON F.EV<=T.EV AND F.EBIZSZAM<>'' AND "
        "F.EBIZSZAM=SUBSTRING_INDEX(SUBSTRING(T.SZOVEG, LOCATE('<KEBSZ=', T.SZOVEG)+7), '>', "
        "1) WHERE T.EV={Y} AND T.TIPUS<>'NY' AND T.SZOVEG LIKE '%<KEBSZ=%' AND EXISTS "
        "(SELECT 1 FROM BIZTET O WHERE O.EV=F.EV AND O.TIPUS=F.TIPUS AND O.BIZSZAM=F.BIZSZAM "
        "AND O.PAZON=T.PAZON)"));
    // 6. The originals of the period's corrections.
    const QString original = QStringLiteral(
        "SELECT F.EV, F.TIPUS, F.BIZSZAM, IF(TRIM(F.EBIZSZAM)='', F.BIZSZAM, F.EBIZSZAM), "
        "'%1', 'E_', F.DATUM1, %2, B.PAZON, '1', H.penzforgafa FROM {H1} H JOIN BIZTET B ON "
        "B.EV=H.ev AND B.TIPUS=H.naplo AND B.BIZSZAM=H.bizszam %3 WHERE H.fl='%4' AND "
        "F.DATUM1<={TO} AND %5");
    const QString byLink =
        QStringLiteral("JOIN BIZFEJ F ON F.EV=B.KAPCSBIZ_EV AND F.TIPUS=B.KAPCSBIZ_TIP AND "
                       "F.BIZSZAM=B.KAPCSBIZ_BSZ JOIN {TT} T ON T.EV=F.EV AND T.NAPLO=F.TIPUS "
                       "AND T.BIZSZAM=F.BIZSZAM");
    const QString byMarker = QStringLiteral(
        "JOIN {WK} K ON K.tev=B.EV AND K.ttipus=B.TIPUS AND K.tbizszam=B.BIZSZAM AND "
        "B.SZOVEG LIKE '%<KEBSZ=%' JOIN BIZFEJ F ON F.EV=K.fev AND F.TIPUS=K.ftipus AND "
        "F.BIZSZAM=K.fbizszam JOIN {TT} C ON C.EV=H.ev AND C.NAPLO=H.naplo AND "
        "C.BIZSZAM=H.bizszam");
    const QString totals = QStringLiteral("T.ossznetto, T.osszafa");
    Exec(QStringLiteral(
             "CREATE TABLE {WE} (e_ev integer, e_naplo char(2), "
             "e_bizszam char(10), e_ebizszam char(60), e_fl char(1), e_rektip char(2), "
             "e_teljdat date, e_netto numeric(16,2), e_afa numeric(16,2), e_pazon char(8), "
             "rendezo char(90), penzforgafa char(1)); INSERT INTO {WE} ") +
         original.arg(QStringLiteral("F"), totals, byLink, QStringLiteral("F"),
                      QStringLiteral("ABS(T.osszafa)>={T}")) +
         QStringLiteral(" UNION ") +
         original.arg(QStringLiteral("L"), totals, byLink, QStringLiteral("H"),
                      QStringLiteral("ABS(T.osszafa)>={T}")) +
         QStringLiteral(" UNION ") +
         original.arg(QStringLiteral("L"), QStringLiteral("F.FT1, F.FT2-F.FT1"), byMarker,
                      QStringLiteral("H"), QStringLiteral("ABS(C.osszafa)>={T}")));
    // 7. The joins over the marker links need their indexes on large books.
    if (marked)
        Exec(QStringLiteral("CREATE INDEX wkbizpotlas_i ON {WK} (tev, ttipus, tbizszam); "
                            "CREATE INDEX weredeti_i ON {WE} (e_ev, e_naplo, e_bizszam)"));
    // 8. Every correction of those originals up to the period end.
    const QString correction =
        QStringLiteral(
            "SELECT E.e_ev, E.e_naplo, E.e_bizszam, E.e_ebizszam, E.e_fl, E.e_rektip, "
            "E.e_teljdat, E.e_netto, E.e_afa, E.e_pazon, V.EV, V.TIPUS, V.BIZSZAM, "
            "IF(TRIM(V.EBIZSZAM)='', V.BIZSZAM, V.EBIZSZAM), E.e_fl, V.DATUM1, V.DATUM2, "
            "-T.ossznetto, -T.osszafa, IF(V.DATUM1>={FROM}, 'KT', 'K_'), "
            "IF(V.DATUM1>={FROM}, %1, %2), E.penzforgafa FROM {WE} E %3 JOIN {TT} T ON "
            "T.EV=V.EV AND T.NAPLO=V.TIPUS AND T.BIZSZAM=V.BIZSZAM WHERE V.DATUM1<={TO} AND "
            "EXISTS (SELECT 1 FROM BIZTET X WHERE X.EV=V.EV AND X.TIPUS=V.TIPUS AND "
            "X.BIZSZAM=V.BIZSZAM AND %4)")
            .arg(SortKey(QStringLiteral("E.e_ebizszam"), QStringLiteral("3")),
                 SortKey(QStringLiteral("E.e_ebizszam"), QStringLiteral("2")));
    Exec(QStringLiteral(
             "CREATE TABLE {H2} (e_ev integer, e_naplo char(2), "
             "e_bizszam char(10), e_ebizszam char(60), e_fl char(1), e_rektip char(2), "
             "e_teljdat date, e_netto numeric(16,2), e_afa numeric(16,2), e_pazon char(8), "
             "h_ev integer, h_naplo char(2), h_bizszam char(10), h_ebizszam char(60), h_fl "
             "char(1), h_teljdat date, h_bizdat date, h_netto numeric(16,2), h_afa "
             "numeric(16,2), h_rektip char(2), rendezo char(90), penzforgafa char(1)); "
             "INSERT INTO {H2} ") +
         correction.arg(
             QStringLiteral("JOIN BIZTET B ON B.KAPCSBIZ_EV=E.e_ev AND B.KAPCSBIZ_TIP=E.e_naplo "
                            "AND B.KAPCSBIZ_BSZ=E.e_bizszam JOIN BIZFEJ V ON V.EV=B.EV AND "
                            "V.TIPUS=B.TIPUS AND V.BIZSZAM=B.BIZSZAM"),
             kVatAccount466.arg(QStringLiteral("X"))) +
         QStringLiteral(" UNION ") +
         correction.arg(QStringLiteral("JOIN {WK} K ON K.fev=E.e_ev AND K.ftipus=E.e_naplo AND "
                                       "K.fbizszam=E.e_bizszam JOIN BIZFEJ V ON V.EV=K.tev AND "
                                       "V.TIPUS=K.ttipus AND V.BIZSZAM=K.tbizszam"),
                        kVatAccount466.arg(QStringLiteral("X"))));
    // 9. The result: originals, their corrections, and unpaired corrections.
    Exec(QStringLiteral(
             "CREATE TABLE {WB} {COLS}; INSERT INTO {WB} SELECT "
             "DISTINCT 'E_', e_fl, e_pazon, e_ev, e_naplo, e_bizszam, e_ebizszam, e_netto, "
             "e_afa, e_teljdat, '', %1, '', penzforgafa FROM {H2}; INSERT INTO {WB} SELECT "
             "DISTINCT h_rektip, h_fl, e_pazon, h_ev, h_naplo, h_bizszam, h_ebizszam, h_netto, "
             "h_afa, h_teljdat, h_bizdat, rendezo, e_ebizszam, penzforgafa FROM {H2}; INSERT "
             "INTO {WB} SELECT DISTINCT IF(V.DATUM1<{FROM}, 'K_', 'KT'), IF(H.fl='F', 'F', "
             "'L'), B.PAZON, H.ev, H.naplo, H.bizszam, IF(TRIM(V.EBIZSZAM)='', V.BIZSZAM, "
             "V.EBIZSZAM), -T.ossznetto, -T.osszafa, V.DATUM1, V.DATUM2, CONCAT(REPEAT(' ', "
             "20), '2'), '', H.penzforgafa FROM {H1} H JOIN BIZFEJ V ON V.EV=H.ev AND "
             "V.TIPUS=H.naplo AND V.BIZSZAM=H.bizszam JOIN {TT} T ON T.EV=H.ev AND "
             "T.NAPLO=H.naplo AND T.BIZSZAM=H.bizszam JOIN BIZTET B ON B.EV=H.ev AND "
             "B.TIPUS=H.naplo AND B.BIZSZAM=H.bizszam AND %2 WHERE ABS(T.osszafa)>={T} AND "
             "V.DATUM1<={TO} AND H.fl IN ('F','H') AND NOT EXISTS (SELECT 1 FROM {H2} X "
             "WHERE X.h_ev=H.ev AND X.h_naplo=H.naplo AND X.h_bizszam=H.bizszam)")
             .arg(SortKey(QStringLiteral("e_ebizszam"), QStringLiteral("1")),
                  kVatAccount466.arg(QStringLiteral("B"))));
    // 10. The partner of a normal row: that of its customer or supplier line,
    // else the smallest code on the voucher.
    Exec(QStringLiteral(
        "UPDATE {WN} SET pazon=COALESCE((SELECT MIN(B.PAZON) FROM BIZTET B JOIN GYUJTOK G ON "
        "G.EV=B.EV AND (G.GYAZON=B.KONT1 OR G.GYAZON=B.KONT2) AND G.JELLEG IN ('V','SZ') "
        "WHERE B.EV={WN}.ev AND B.TIPUS={WN}.naplo AND B.BIZSZAM={WN}.bizszam AND "
        "B.PAZON<>''), (SELECT MIN(B.PAZON) FROM BIZTET B WHERE B.EV={WN}.ev AND "
        "B.TIPUS={WN}.naplo AND B.BIZSZAM={WN}.bizszam AND B.PAZON<>''), pazon)"));
    // 11-12. Normal rows of partners whose total reaches the partner threshold.
    Exec(QStringLiteral(
        "CREATE TABLE {WP} AS SELECT rektip, fl, pazon, "
        "SUM(netto) AS netto, SUM(afa) AS afa FROM {WN} GROUP BY rektip, fl, pazon; INSERT "
        "INTO {WB} SELECT W.* FROM {WN} W JOIN {WP} P ON P.rektip=W.rektip AND P.fl=W.fl AND "
        "P.pazon=W.pazon WHERE W.fl IN ('F','L') AND P.afa>={P}"));
    // 13. Numbers as the partner knows them; cash-basis rows marked.
    Exec(QStringLiteral(
        "UPDATE {WB} W JOIN BIZFEJ F ON F.EV=W.ev AND F.TIPUS=W.naplo AND "
        "F.BIZSZAM=W.bizszam SET W.ebizszam=F.EBIZSZAM WHERE TRIM(W.ebizszam)=''; UPDATE {WB} "
        "SET ebizszam=bizszam WHERE TRIM(ebizszam)=''; UPDATE {WB} SET ebizszam=CONCAT('* ', "
        "ebizszam) WHERE penzforgafa='I'"));
    // 14. Rows equal in every column once.
    Exec(QStringLiteral("CREATE TABLE {WT} AS SELECT DISTINCT * FROM {WB}; "
                        "DELETE FROM {WB}; INSERT INTO {WB} SELECT * FROM {WT}"));
}

QString PartnerSummary::CategorySql(bool detail) const
{
    // One select per category; the detail lists rows, the summary sums them.
    const QString before = QStringLiteral("'2018-07-01'");
    struct Category {
        const char16_t *text;
        QString condition;
    };
    QList<Category> categories{
        {u"Egyedi értékhatár feletti fizetendő",
         QStringLiteral("W.rektip='__' AND W.fl='F' AND F.DATUM2<%1 AND ((W.teljdat<%1 AND "
                        "W.afa>={T}) OR (W.teljdat>=%1 AND W.afa>=1000000))")
             .arg(before)},
        {u"Egyedi értékhatár feletti levonható",
         QStringLiteral("W.rektip='__' AND W.fl='L' AND W.afa>={T}")},
    };
    if (in.From < kReceivedOnlyFrom)
        categories.append({u"Egyedi értékhatár alatti levonható",
                           QStringLiteral("W.rektip='__' AND W.fl='L' AND W.afa<{T}")});
    if (detail) {
        categories.append({u"Fizetendő korrekció", QStringLiteral("W.rektip<>'__' AND W.fl='F'")});
        categories.append({u"Levonható korrekció", QStringLiteral("W.rektip<>'__' AND W.fl='L'")});
    } else {
        categories.append(
            {u"Fizetendő korrekció",
             QStringLiteral("W.rektip='KT' AND W.fl='F' AND F.DATUM2<%1 AND (EXISTS (SELECT 1 "
                            "FROM AFA2013 A WHERE A.EV=W.ev AND A.NAPLO=W.naplo AND "
                            "A.BIZSZAM=W.bizszam AND A.TELJDAT<'20180701') OR W.afa>1000000)")
                 .arg(before)});
        categories.append({u"Levonható korrekció", QStringLiteral("W.rektip='KT' AND W.fl='L'")});
    }
    QStringList selects;
    int order = 0;
    for (const Category &c : categories) {
        const QString text = SqlText(QString::fromUtf16(c.text));
        ++order;
        if (detail)
            selects
                << QStringLiteral(
                       "SELECT W.pazon, COALESCE(P.PNEV1,'') AS PNEV1, COALESCE(P.ADOSZAM_1,'') "
                       "AS ADOSZAM_1, %1 AS kategoria, %2 AS katsor, W.ebizszam, CASE "
                       "W.rektip WHEN '__' THEN '' WHEN 'E_' THEN 'E' WHEN 'K_' THEN 'K' "
                       "ELSE W.rektip END AS rektipnev, W.eredeti, REPLACE(W.bizdat, '-', '.') AS bizdat, "
                       "W.teljdat, "
                       "W.netto, W.afa, IF(W.rektip IN ('__','KT'), W.netto, 0) AS snetto, "
                       "IF(W.rektip IN ('__','KT'), W.afa, 0) AS safa, W.rendezo, W.rektip, "
                       "W.ev, W.naplo, W.bizszam FROM {WB} W LEFT JOIN PARTNER P ON "
                       "P.PAZON=W.pazon LEFT JOIN BIZFEJ F ON F.EV=W.ev AND F.TIPUS=W.naplo "
                       "AND F.BIZSZAM=W.bizszam WHERE %3")
                       .arg(text)
                       .arg(order)
                       .arg(c.condition);
        else
            selects
                << QStringLiteral(
                       "SELECT W.pazon, COALESCE(P.PNEV1,'') AS PNEV1, COALESCE(P.ADOSZAM_1,'') "
                       "AS ADOSZAM_1, %1 AS kategoria, %2 AS katsor, COUNT(*) AS db, "
                       "SUM(W.netto) AS netto, SUM(W.afa) AS afa FROM {WB} W LEFT JOIN "
                       "PARTNER P ON P.PAZON=W.pazon LEFT JOIN BIZFEJ F ON F.EV=W.ev AND "
                       "F.TIPUS=W.naplo AND F.BIZSZAM=W.bizszam WHERE %3 GROUP BY W.pazon, "
                       "P.PNEV1, P.ADOSZAM_1")
                       .arg(text)
                       .arg(order)
                       .arg(c.condition);
    }
    QString sql = selects.join(QStringLiteral(" UNION ALL "));
    sql += detail ? QStringLiteral(" ORDER BY pazon, katsor, rendezo, rektip, ev, naplo, bizszam")
                  : QStringLiteral(" ORDER BY pazon, PNEV1, katsor");
    const QList<std::pair<QString, QString>> names{
        {QStringLiteral("{WB}"), Table(QStringLiteral("W1365M_BIZ"))},
        {QStringLiteral("{T}"), QString::number(in.ThresholdT, 'f', 2)},
    };
    for (const auto &[key, value] : names)
        sql.replace(key, value);
    return sql;
}

namespace {

// The page header both reports share, titled as the list.
TWHeader *PartnerSummaryHeader(ListFrame &frame, const PartnerSummaryInputs &in)
{
    TWHeader *h = frame.Header(frame.report->Title, 150);
    frame.Field(h, QStringLiteral("EVSZOV"), 4, 44, 600);
    frame.Field(h, QStringLiteral("HATAR"), 4, 60, 600);
    frame.Field(h, QStringLiteral("AFATIP1"), 4, 76, 600);
    frame.Field(h, QStringLiteral("AFATIP2"), 4, 92, 600);
    frame.Field(h, QStringLiteral("AFATIP3"), 4, 108, 600);
    frame.Set(QStringLiteral("CEGNEV"), in.CompanyName);
    frame.Set(QStringLiteral("TABLOKELTE"), DateDisplayText(in.ListDate));
    frame.Set(QStringLiteral("EVSZOV"),
              QStringLiteral("Év: ") + QString::number(in.Year) +
                  QStringLiteral(" Teljesítés datuma: ") +
                  DateDisplayText(in.From) + QStringLiteral("-tól ") +
                  DateDisplayText(in.To) + QStringLiteral("-ig"));
    QString limits = QStringLiteral("Tételenkénti ÁFA >= ") + in.ThresholdText;
    if (in.From < kReceivedOnlyFrom)
        limits += QStringLiteral(" Partner összesen ÁFA >= ") + in.PartnerThresholdText;
    frame.Set(QStringLiteral("HATAR"), limits);
    frame.Set(QStringLiteral("AFATIP1"), in.VatTypeLists[0]);
    frame.Set(QStringLiteral("AFATIP2"), in.VatTypeLists[1]);
    frame.Set(QStringLiteral("AFATIP3"), in.VatTypeLists[2]);
    return h;
}

} // namespace

void PartnerSummary::WriteReports(const ListingTarget &target, bool startPrinter)
{
    {
        TUniSQLQuery q;
        SqlOpen(q, db, CategorySql(false));
        TDataSource source;
        source.SetDataSet(&q);
        ListFrame frame(QStringLiteral("afaosszuj"),
                        QStringLiteral("ÁFA összesítés partnerenként (HUF)"), &source);
        TWHeader *h = PartnerSummaryHeader(frame, in);
        frame.Label(h, QStringLiteral("Adószám"), 4, 130, 90);
        frame.Label(h, QStringLiteral("Név"), 96, 130, 180);
        frame.Label(h, QStringLiteral("Fiz/Lev"), 280, 130, 150);
        frame.Label(h, QStringLiteral("Bizonylat db."), 380, 130, 60);
        frame.Label(h, QStringLiteral("ÁFA alap"), 440, 130, 80);
        frame.Label(h, QStringLiteral("ÁFA"), 530, 130, 80);
        TWDetail *d = frame.Detail(kListLine + 2);
        frame.Field(d, QStringLiteral("ADOSZAM_1"), 4, 1, 90, true);
        frame.Field(d, QStringLiteral("PNEV1"), 96, 1, 180, true);
        frame.Field(d, QStringLiteral("kategoria"), 280, 1, 150, true);
        frame.Field(d, QStringLiteral("db"), 380, 1, 50, true);
        frame.Field(d, QStringLiteral("netto"), 440, 1, 86, true);
        frame.Field(d, QStringLiteral("afa"), 530, 1, 84, true);
        TWFooter *f = frame.Footer(kListLine * 4 + 8);
        frame.Label(f, QStringLiteral("Minden partner összesen:"), 96, 2, 200);
        frame.SumField(f, QStringLiteral("SDB"), QStringLiteral("db"), 380, 2, 50);
        frame.SumField(f, QStringLiteral("SNETTO"), QStringLiteral("netto"), 440, 2, 86);
        frame.SumField(f, QStringLiteral("SAFA"), QStringLiteral("afa"), 530, 2, 84);
        frame.Label(f,
                    QStringLiteral("A Fiz.korr., Lev.korr. sorokban a tárgyidőszaki korrekciók "
                                   "összegei vannak figyelembe véve."),
                    4, kListLine + 4, 610);
        frame.Label(f,
                    QStringLiteral("Pénzforgalmi szemléletü tételek * -al vannak jelölve és  az "
                                   "első részkiegyenlitésnél szerepelnek"),
                    4, kListLine * 2 + 4, 610);
        frame.Write(target, startPrinter);
    }
    TUniSQLQuery q;
    SqlOpen(q, db, CategorySql(true));
    TDataSource source;
    source.SetDataSet(&q);
    ListFrame frame(QStringLiteral("afapartreszletes"),
                    QStringLiteral("ÁFA részletezés partnerenként (HUF)"), &source);
    TWHeader *h = PartnerSummaryHeader(frame, in);
    const QStringList captions{QStringLiteral("Biz.szám"),     QStringLiteral("Rek.tip."),
                               QStringLiteral("Eredeti biz."), QStringLiteral("Biz.kelte"),
                               QStringLiteral("Telj.kelte"),   QStringLiteral("ÁFA alap"),
                               QStringLiteral("ÁFA")};
    const int lefts[] = {4, 130, 180, 300, 370, 440, 530};
    for (int i = 0; i < captions.size(); ++i)
        frame.Label(h, captions[i], lefts[i], 130, 80);
    TWGroup *partner = frame.Group(QStringLiteral("Partner"), QStringLiteral("pazon"));
    TWHeader *ph = frame.GroupHeader(partner, QStringLiteral("PartnerFej"), kListLine + 6);
    frame.Label(ph, QStringLiteral("Adószám:"), 4, 2, 60);
    frame.Field(ph, QStringLiteral("ADOSZAM_1"), 66, 2, 100, true);
    frame.Field(ph, QStringLiteral("PNEV1"), 170, 2, 300, true);
    TWGroup *category = frame.Group(QStringLiteral("Kategoria"), QStringLiteral("katsor"), partner);
    TWHeader *ch = frame.GroupHeader(category, QStringLiteral("KategoriaFej"), kListLine + 2);
    frame.Field(ch, QStringLiteral("kategoria"), 20, 1, 300, true);
    TWDetail *d = frame.Detail(kListLine + 2, category);
    frame.Field(d, QStringLiteral("ebizszam"), 4, 1, 124, true);
    frame.Field(d, QStringLiteral("rektipnev"), 130, 1, 40, true);
    frame.Field(d, QStringLiteral("eredeti"), 180, 1, 116, true);
    frame.Field(d, QStringLiteral("bizdat"), 300, 1, 66, true);
    frame.Field(d, QStringLiteral("teljdat"), 370, 1, 66, true);
    frame.Field(d, QStringLiteral("netto"), 440, 1, 86, true);
    frame.Field(d, QStringLiteral("afa"), 530, 1, 84, true);
    TWFooter *cf = frame.Footer(kListLine + 4, category);
    frame.Label(cf, QStringLiteral("Összesen:"), 300, 2, 100);
    frame.SumField(cf, QStringLiteral("KNETTO"), QStringLiteral("snetto"), 440, 2, 86);
    frame.SumField(cf, QStringLiteral("KAFA"), QStringLiteral("safa"), 530, 2, 84);
    TWFooter *f = frame.Footer(kListLine * 5 + 8);
    const QStringList notes{
        QStringLiteral(
            "Az összesen adatokban a 'E' és 'K' típusú sorok nincsenek figyelembe véve."),
        QStringLiteral("Rek.tip:   'E' - eredeti bizonylat,  'K' - korábbi korrekció,  'KT' - "
                       "tárgyidőszaki korrekció"),
        QStringLiteral("Ezen a listán  a program 'eredeti biz.szám' adatai szerepelnek - ha az meg "
                       "volt adva, ennek hiányában a 'biz.szám'. adat van kiirva"),
        QStringLiteral("Pénzforgalmi szemléletü tételek * -al vannak jelölve és az első "
                       "részkiegyenlítésmél szerepelnek")};
    for (int i = 0; i < notes.size(); ++i)
        frame.Label(f, notes[i], 4, 2 + i * kListLine, 610);
    frame.Write(target, startPrinter);
}

} // namespace wz
