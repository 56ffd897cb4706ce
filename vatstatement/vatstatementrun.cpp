#include "vatstatement/vatstatementrun.h"

#include "core/forms/messages.h"
#include "core/sql/namedlock.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "vatstatement/vatclosing.h"

#include <QDate>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>

namespace wz {

namespace {

const QString kColumns = QStringLiteral(
    "EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ, BRUTTODEV, NETTODEV, AFADEV, "
    "PENZNEM, BRUTTOFT, NETTOFT, AFAFT, TE, APPORT, EU, EVA, MEGOSZT, EBIZSZAM, ELVIKIMUT, "
    "TENYLKIMUT, FL, TARTALEK, PENZFORGAFA");

// Every column but the six amounts and TARTALEK: what the net lines are
// grouped by.
const QString kKeyColumns = QStringLiteral(
    "EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ, PENZNEM, TE, APPORT, EU, EVA, "
    "MEGOSZT, EBIZSZAM, ELVIKIMUT, TENYLKIMUT, FL, PENZFORGAFA");

// The self-assessed types that the unpaid rows leave out.
const char *const kSelfAssessedUnpaid =
    "'EUIM','EUI2','EUIS','EUS','EUIZ','EUIG','EU3V','EU32','IMP','IMP2','ISZ','HULL','AVF',"
    "'INGF','FSZO','FMTE','VKIM','VKI2','EUAE','EUEV','EUH','EUGH','FACE','FMER'";

QString D8(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// The definition file's list of types ("EUIM","EUI2",...) as an SQL list of
// escaped literals; "''" when empty.
QString TypeList(const QString &names)
{
    QStringList items;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    for (auto it = quoted.globalMatch(names); it.hasNext();)
        items << it.next().captured(1).trimmed();
    return items.isEmpty() ? QStringLiteral("''") : SqlTextList(items);
}

} // namespace

QString MakeVatPeriodId(const QString &start8, const QString &end8)
{
    const QString year = end8.left(4);
    const QString sm = start8.mid(4, 2), em = end8.mid(4, 2);
    const QString sd = start8.mid(6, 2), ed = end8.mid(6, 2);
    const bool sameMonth = start8.left(6) == end8.left(6);
    QString id;
    if (start8.mid(4) == QLatin1String("0101") && end8.mid(4) == QLatin1String("1231"))
        id = year;
    else if (sameMonth && sd == QLatin1String("01") && ed > QLatin1String("16"))
        id = year + u'H' + em;
    else if (sameMonth && sd == QLatin1String("01") && ed == QLatin1String("15"))
        id = year + u'K' + em + u'A';
    else if (sameMonth && sd == QLatin1String("16") && ed > QLatin1String("16"))
        id = year + u'K' + em + u'B';
    else if ((sm == QLatin1String("01") && em == QLatin1String("03")) ||
             (sm == QLatin1String("04") && em == QLatin1String("06")) ||
             (sm == QLatin1String("07") && em == QLatin1String("09")) ||
             (sm == QLatin1String("10") && em == QLatin1String("12")))
        id = year + u'N' + QString::number((sm.toInt() + 2) / 3);
    else
        id = start8.left(6) + em;
    return id.leftJustified(15, u' ');
}

QString MakeSortKeyPeriod(const QString &rowKey, const QString &start8, const QString &end8)
{
    QString key = rowKey.trimmed();
    if (key.size() < 8) // a posting month: the start's year, the month, day 01
        key = start8.left(4) + key.right(2) + QStringLiteral("01");
    const QDate start = QDate::fromString(start8, QStringLiteral("yyyyMMdd"));
    const QDate end = QDate::fromString(end8, QStringLiteral("yyyyMMdd"));
    const qint64 days = start.daysTo(end);
    const QString sm = start8.mid(4, 2), em = end8.mid(4, 2);
    if (days > 360)
        return start8.left(4) + QStringLiteral("   ");
    if (days > 31) {
        if ((sm == QLatin1String("01") && em == QLatin1String("03")) ||
            (sm == QLatin1String("04") && em == QLatin1String("06")) ||
            (sm == QLatin1String("07") && em == QLatin1String("09")) ||
            (sm == QLatin1String("10") && em == QLatin1String("12"))) {
            const QString m = key.mid(4, 2);
            const QChar q = m > QLatin1String("09")   ? u'4'
                            : m > QLatin1String("06") ? u'3'
                            : m > QLatin1String("03") ? u'2'
                                                      : u'1';
            return start8.left(4) + q + QStringLiteral("N ");
        }
        if (key >= start8 && key <= end8)
            return start8.left(6) + em;
        return key.left(6) + u'H';
    }
    if (days > 16 && start8.left(6) == end8.left(6))
        return key.left(6) + u'H';
    return key.left(6) + (key.mid(6, 2) > QLatin1String("15") ? u'B' : u'A');
}

void RegroupVatRowKeys(TUniSQLDatabase &db, const QString &rowTable, const QString &start8,
                       const QString &end8)
{
    const std::optional<QString> first =
        SqlValue(db, QStringLiteral("SELECT RTELJDAT FROM %1 LIMIT 1").arg(rowTable));
    if (first) {
        const QString r = MakeSortKeyPeriod(*first, start8, end8);
        QString expr;
        if (r.mid(6, 1) == QLatin1String("H"))
            expr = QStringLiteral("CONCAT(LEFT(RTELJDAT, 6), 'H', FL, AFATIPUS)");
        else if (r.mid(5, 1) == QLatin1String("N"))
            expr = QStringLiteral("CONCAT(LEFT(RTELJDAT, 4), '%1', 'N', FL, AFATIPUS)")
                       .arg(r.mid(4, 1));
        else if (r.mid(4, 1) == QLatin1String(" "))
            expr = QStringLiteral("CONCAT(LEFT(RTELJDAT, 4), '    ', FL, AFATIPUS)");
        else if (r.mid(6, 1) == QLatin1String("A") || r.mid(6, 1) == QLatin1String("B"))
            expr = QStringLiteral("CONCAT(LEFT(RTELJDAT, 6), '%1', FL, AFATIPUS)").arg(r.mid(6, 1));
        if (!expr.isEmpty())
            SqlExec(db, QStringLiteral("UPDATE %1 SET RTELJDAT=%2").arg(rowTable, expr));
    }
    SqlExec(db, QStringLiteral("UPDATE %1 SET RTELJDAT='KFA' WHERE AFATIPUS='KFA'").arg(rowTable));
}

TVatStatementRun::TVatStatementRun(TUniSQLDatabase &db, TVatStatementEngine &engine)
    : m_db(db), m_engine(engine)
{
}

QString TVatStatementRun::SourceTable() const
{
    return m_engine.In.SingleEntry ? QStringLiteral("AFA20021") : QStringLiteral("AFA2002");
}

QString TVatStatementRun::WorkTable(const QString &stem) const
{
    return QuoteSqlIdentifier(WorkTableName(stem, m_engine.In.WorkstationKey));
}

void TVatStatementRun::Step(const QString &label, int progress)
{
    if (!label.isNull() && StepLabel)
        StepLabel(label);
    if (progress >= 0 && Progress)
        Progress(progress);
}

bool TVatStatementRun::Execute()
{
    if (!m_db.Connected())
        m_db.Connect();
    TNamedRunLock lock(m_db, VatStatementRunName);
    if (!lock.Held()) {
        ShowError(VatRunBusyText);
        return false;
    }
    SqlExecIgnoringErrors(m_db, {QStringLiteral("DROP INDEX egyebadatok_i ON BIZFEJ")});
    try {
        return ExecuteLocked();
    } catch (...) {
        // Between runs AFA2013 holds closed lines only, which the release and
        // the look-ups read: a failed run takes its open lines with it.
        CleanUp(true);
        throw;
    }
}

bool TVatStatementRun::ExecuteLocked()
{
    TVatStatementInputs &in = m_engine.In;
    const bool final = in.Kind == TVatStatementKind::NewFinal;
    if (final && !AskSignSwap())
        return false;
    in.OpeningVoucher = SqlHasRow(
        m_db, QStringLiteral("SELECT 1 FROM BIZFEJ WHERE EV=%1 AND JELLEG='NY' LIMIT 1")
                  .arg(in.PeriodStart.year()));
    if (in.PeriodStart.year() != in.PeriodEnd.year() &&
        !AskYesNo(QStringLiteral("Éven átnyuló ÁFA kimutatást akar késziteni?"), QString(),
                  QString()))
        return false;
    RoundPeriodLines();
    BuildVatStatement();
    if (final)
        LockMonths();
    return true;
}

// Vouchers whose sign was swapped since an earlier final statement would show
// as self-revisions that cancel out; the bookkeeper is asked before going on.
bool TVatStatementRun::AskSignSwap()
{
    const int y = m_engine.In.PeriodStart.month() == 1 ? m_engine.In.PeriodStart.year() - 1
                                                       : m_engine.In.PeriodStart.year();
    const TWorkTable table(m_db, QStringLiteral("tovielojelhiba_"), m_engine.In.WorkstationKey);
    const QString t = table.Sql();
    SqlExec(m_db, QStringLiteral("CREATE TABLE %1 (tabla char(5), ev "
                                 "integer, naplo char(2), bizszam char(10), afatipus char(5), "
                                 "afasz char(2), nettodev numeric(16,2))%2")
                      .arg(t, QLatin1String(WorkTableKeys)));
    // Before the first statement there is nothing closed to compare with.
    if (!TableExists(m_db, QStringLiteral("AFA2013")))
        return true;
    SqlExec(m_db, QStringLiteral("INSERT INTO %1 SELECT 'A2013', EV, NAPLO, BIZSZAM, AFATIPUS, "
                                 "AFASZ, SUM(NETTODEV) FROM AFA2013 WHERE EV=%2 AND "
                                 "TENYLKIMUT<>'' GROUP BY EV, NAPLO, BIZSZAM, AFATIPUS, AFASZ")
                      .arg(t)
                      .arg(y));
    // Only the vouchers closed with a negative sum can have swapped: the
    // year's other lines are not summed. The vouchers' own VAT lines are
    // compared, in single-entry mode too.
    SqlExec(m_db, QStringLiteral("INSERT INTO %1 SELECT 'A2002', A.EV, A.NAPLO, A.BIZSZAM, "
                                 "A.AFATIPUS, A.AFASZ, SUM(A.NETTODEV) FROM %2 A JOIN (SELECT "
                                 "DISTINCT ev, naplo, bizszam FROM %1 WHERE tabla='A2013' AND "
                                 "nettodev<0) B ON B.ev=A.EV AND B.naplo=A.NAPLO AND "
                                 "B.bizszam=A.BIZSZAM WHERE A.EV=%3 GROUP BY A.EV, A.NAPLO, "
                                 "A.BIZSZAM, A.AFATIPUS, A.AFASZ")
                      .arg(t, QStringLiteral("AFA2002"))
                      .arg(y));
    QStringList list;
    for (const QStringList &r :
         SqlTextRows(m_db, QStringLiteral("SELECT B.ev, B.naplo, B.bizszam FROM %1 B JOIN %1 A "
                                          "ON A.tabla='A2002' AND A.ev=B.ev AND A.naplo=B.naplo "
                                          "AND A.bizszam=B.bizszam AND A.afatipus=B.afatipus AND "
                                          "A.afasz=B.afasz AND A.nettodev=-B.nettodev WHERE "
                                          "B.tabla='A2013' AND B.nettodev<0 ORDER BY 1, 2, 3")
                               .arg(t)))
        list << r.value(0) + u' ' + r.value(1) + u' ' + r.value(2);
    if (list.isEmpty())
        return true;
    return AskYesNo(QStringLiteral("Biztosan el kívánja készíteni az ÁFA kimutatást?"),
                    QStringLiteral("Az alábbi bizonylatok az előjel felcserélődése miatt "
                                   "szükségtelenűl megjelenhetnek önrevizióként az ÁFA "
                                   "kimutatásban: "),
                    list.join(QStringLiteral(", ")), QStringLiteral("HIBA!"));
}

void TVatStatementRun::RoundPeriodLines()
{
    const TVatStatementInputs &in = m_engine.In;
    SqlExecIgnoringErrors(
        m_db, {QStringLiteral("CREATE TABLE IF NOT EXISTS AFA2013 LIKE %1").arg(SourceTable())});
    SqlExecIgnoringErrors(
        m_db, {QStringLiteral("UPDATE AFA2013 SET NETTOFT=ROUND(NETTOFT), AFAFT=ROUND(AFAFT), "
                              "BRUTTOFT=ROUND(NETTOFT)+ROUND(AFAFT) WHERE TELJDAT BETWEEN "
                              "'%1' AND '%2'")
                   .arg(in.Start8(), in.End8())});
}

void TVatStatementRun::BuildVatStatement()
{
    TVatStatementInputs &in = m_engine.In;
    const TVatStatementInputs inputs = in;
    m_engine.Init();
    m_engine.In = inputs;
    m_engine.FromMay2004 = in.PeriodEnd >= QDate(2004, 5, 1);

    // The rows of the statement, for the engine's run below.
    const TWorkTable toviTable(m_db, QStringLiteral("TOVI"), in.WorkstationKey);
    const QString tovi = toviTable.Sql();
    SqlExec(m_db, QStringLiteral("CREATE TABLE %1 (ONREV char(1), RTELJDAT char(30), AFATIPUS "
                                 "char(5), FL char(1), EV smallint, NAPLO char(2), BIZSZAM "
                                 "char(10), SORSZAM smallint, ELVIKIMUT char(20))")
                      .arg(tovi));
    Step(QStringLiteral("Munka file feltöltés"), 3);
    in.PeriodId = MakeVatPeriodId(in.Start8(), in.End8());
    if (in.Kind != TVatStatementKind::Repetition)
        BuildNetLines();

    Step(QString(), 4);
    // The definition file of the start's month (the second half of 2009 has a
    // file of its own): the start's month as a one-month range id.
    m_engine.PeriodId = in.Start8().left(6) + in.Start8().mid(4, 2);
    m_engine.ReadVatDefinitionV8();
    FillRows();
    Step(QString(), 10);
    Step(QStringLiteral("Kifizetetlen gyüjtés        "));
    FillUnpaidRows();
    Step(QString(), 12);
    Step(QStringLiteral("Végleges RTELJDAT képzés     "));
    MakeSortKeys();
    Mark2006();
    Step(QString(), 14);
    Step(QStringLiteral("Lista generálás                         "));
    m_engine.Run(in.PeriodId);
    m_engine.Done();
    if (in.Kind == TVatStatementKind::NewFinal)
        CloseVatPeriod();
    CleanUp(false);
}

void TVatStatementRun::BuildNetLines()
{
    const TVatStatementInputs &in = m_engine.In;
    const QString s = SourceTable();
    const int y = in.PeriodStart.year();
    const QString end8 = in.End8();
    const TWorkTable workTable(m_db, QStringLiteral("tovi2013"), in.WorkstationKey);
    const QString work = workTable.Sql();
    auto exec = [this, &s, &work, &end8, y](const QString &sql) {
        SqlExec(m_db, QString(sql)
                          .replace(QLatin1String("{S}"), s)
                          .replace(QLatin1String("{W}"), work)
                          .replace(QLatin1String("{END8}"), end8)
                          .replace(QLatin1String("{Y}"), QString::number(y))
                          .replace(QLatin1String("{Y-1}"), QString::number(y - 1))
                          .replace(QLatin1String("{Y+1}"), QString::number(y + 1))
                          .replace(QLatin1String("{COLS}"), kColumns));
    };

    // 1. No open line survives an earlier run.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS AFA2013 LIKE {S}"));
    exec(QStringLiteral("DELETE FROM AFA2013 WHERE TENYLKIMUT='' OR TENYLKIMUT IS NULL OR EV<-1"));
    exec(QStringLiteral("UPDATE {S} SET PENZFORGAFA='' WHERE PENZFORGAFA IS NULL"));
    exec(QStringLiteral("UPDATE AFA2013 SET PENZFORGAFA='' WHERE PENZFORGAFA IS NULL"));

    // 2. The lines as they stand, cash-accounting invoices left for 4.
    exec(QStringLiteral(
        "CREATE TABLE {W} LIKE {S}; "
        "INSERT INTO {W} ({COLS}) SELECT {COLS} FROM {S} A WHERE A.EV BETWEEN {Y-1} AND {Y+1} "
        "AND A.TELJDAT<='{END8}' AND EXISTS (SELECT 1 FROM BIZFEJ F WHERE F.EV=A.EV AND "
        "F.TIPUS=A.NAPLO AND F.BIZSZAM=A.BIZSZAM AND (A.PENZFORGAFA<>'I' OR F.JELLEG='PT'))"));

    // 3. An opening voucher carries the original invoice's total. The index
    // for finding the original is built only when the year has an opening
    // voucher: building and dropping it cost a second on a large year.
    if (in.OpeningVoucher) {
        const TWorkTable othersTable(m_db, QStringLiteral("WEGYEBADATOK"), in.WorkstationKey);
        const QString others = othersTable.Sql();
        SqlExecIgnoringErrors(m_db,
                              {QStringLiteral("CREATE INDEX egyebadatok_i ON BIZFEJ (SZOVEG2)")});
        exec(QStringLiteral("CREATE TABLE %1 AS SELECT N.EV, N.TIPUS, "
                            "N.BIZSZAM, MAX(O.DEV2) AS DEV2 FROM BIZFEJ N JOIN BIZFEJ O ON "
                            "O.EV={Y-1} AND O.JELLEG<>'NY' AND CONCAT(O.TIPUS, ' ', O.BIZSZAM)="
                            "N.SZOVEG2 WHERE N.EV={Y} AND N.JELLEG='NY' AND (N.EGYEBADATOK='' OR "
                            "N.EGYEBADATOK IS NULL) GROUP BY N.EV, N.TIPUS, N.BIZSZAM")
                 .arg(others));
        exec(QStringLiteral("UPDATE BIZFEJ N SET EGYEBADATOK=(SELECT CAST(W.DEV2 AS CHAR) FROM %1 "
                            "W WHERE W.EV=N.EV AND W.TIPUS=N.TIPUS AND W.BIZSZAM=N.BIZSZAM) WHERE "
                            "N.EV={Y} AND N.JELLEG='NY' AND EXISTS (SELECT 1 FROM %1 W WHERE "
                            "W.EV=N.EV AND W.TIPUS=N.TIPUS AND W.BIZSZAM=N.BIZSZAM)")
                 .arg(others));
        SqlExecIgnoringErrors(m_db, {QStringLiteral("DROP INDEX egyebadatok_i ON BIZFEJ")});
    }
    exec(QStringLiteral("UPDATE BIZFEJ SET EGYEBADATOK=CAST(DEV2 AS CHAR) WHERE EV BETWEEN {Y-1} "
                        "AND {Y} AND JELLEG='NY' AND (EGYEBADATOK='' OR EGYEBADATOK IS NULL)"));

    // 4. A cash-accounting invoice counts by its settlements up to the period
    // end, each its share of the invoice total. The total an opening voucher
    // keeps as text is read as a decimal: the shares stay exact, and their
    // halves round up as on paper.
    const QString total = QStringLiteral("(CASE WHEN H.JELLEG='NY' THEN CAST(H.EGYEBADATOK AS "
                                         "DECIMAL(14,2)) ELSE H.DEV2 END)");
    const QString share =
        QStringLiteral("ROUND(A.%1*ABS(T.DEV)/ABS(") + total + QStringLiteral("))");
    exec(QStringLiteral(
             "INSERT INTO {W} ({COLS}) SELECT A.EV, A.NAPLO, A.BIZSZAM, A.SORSZAM, "
             "DATE_FORMAT(F.DATUM2, '%Y%m%d'), A.AFATIPUS, A.AFASZ, %1, %2, %3, A.PENZNEM, %4, "
             "%5, %6, A.TE, A.APPORT, A.EU, A.EVA, A.MEGOSZT, A.EBIZSZAM, "
             "DATE_FORMAT(F.DATUM2, '%Y%m%d'), '', A.FL, A.TARTALEK, A.PENZFORGAFA "
             "FROM {S} A JOIN BIZFEJ H ON H.EV=A.EV AND H.TIPUS=A.NAPLO AND H.BIZSZAM=A.BIZSZAM "
             "JOIN BIZTET T ON T.KAPCSBIZ_EV=A.EV AND T.KAPCSBIZ_TIP=A.NAPLO AND "
             "T.KAPCSBIZ_BSZ=A.BIZSZAM AND NOT (T.EV=A.EV AND T.TIPUS=A.NAPLO AND "
             "T.BIZSZAM=A.BIZSZAM) AND T.HIBAJEL<>'S' "
             "JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM "
             "WHERE A.PENZFORGAFA='I' AND A.EV BETWEEN {Y-1} AND {Y+1} AND A.NAPLO<>'NY' AND "
             "(T.KONT1 LIKE '38%' OR T.KONT2 LIKE '38%' OR F.TIPUS='KO') AND F.DATUM2<=%7 AND "
             "%8<>0")
             .arg(share.arg(QLatin1String("BRUTTODEV")), share.arg(QLatin1String("NETTODEV")),
                  share.arg(QLatin1String("AFADEV")), share.arg(QLatin1String("BRUTTOFT")),
                  share.arg(QLatin1String("NETTOFT")), share.arg(QLatin1String("AFAFT")),
                  FormatSqlDate(in.PeriodEnd), total));

    // 5. What earlier final statements declared is subtracted.
    const QString negated = QStringLiteral(
        "INSERT INTO {W} ({COLS}) SELECT EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ, "
        "-BRUTTODEV, -NETTODEV, -AFADEV, PENZNEM, -BRUTTOFT, -NETTOFT, -AFAFT, TE, APPORT, EU, "
        "EVA, MEGOSZT, EBIZSZAM, ELVIKIMUT, '', FL, TARTALEK, PENZFORGAFA FROM %1 WHERE "
        "TENYLKIMUT<>'' AND EV BETWEEN {Y-1} AND %2 AND TELJDAT<='{END8}'");
    exec(negated.arg(QStringLiteral("AFA2013"), QStringLiteral("{Y}")));
    exec(negated.arg(QStringLiteral("{S}"), QStringLiteral("{Y+1}")));

    // 6, 7. What is left to declare, line by line.
    exec(QStringLiteral("UPDATE {W} SET TENYLKIMUT=''; UPDATE {W} SET AFATIPUS='AM' WHERE "
                        "AFATIPUS='ALM'"));
    exec(QStringLiteral("INSERT INTO AFA2013 (%1, BRUTTODEV, NETTODEV, AFADEV, BRUTTOFT, NETTOFT, "
                        "AFAFT, TARTALEK) SELECT %1, SUM(BRUTTODEV), SUM(NETTODEV), SUM(AFADEV), "
                        "SUM(BRUTTOFT), SUM(NETTOFT), SUM(AFAFT), MAX(TARTALEK) FROM {W} GROUP BY "
                        "%1 HAVING ABS(SUM(NETTOFT))>=1 OR ABS(SUM(AFAFT))>=1")
             .arg(kKeyColumns));
    exec(QStringLiteral("UPDATE AFA2013 SET AFATIPUS='AM' WHERE AFATIPUS='ALM'"));
}

void TVatStatementRun::FillRows()
{
    const TVatStatementInputs &in = m_engine.In;
    const bool byDate = in.ByPerformanceDate;
    const QString open =
        in.Kind == TVatStatementKind::Repetition
            ? QStringLiteral("A.TENYLKIMUT=") + SqlText(in.PeriodId.left(8).trimmed())
            : QStringLiteral("A.TENYLKIMUT<'0'");
    const QString base = QStringLiteral("%1 AND A.NAPLO BETWEEN %2 AND %3")
                             .arg(open, SqlText(in.JournalFrom), SqlText(in.JournalTo));
    const QString current =
        byDate ? QStringLiteral("A.TELJDAT BETWEEN '%1' AND '%2'").arg(in.Start8(), in.End8())
               : QStringLiteral("F.HO BETWEEN %1 AND %2")
                     .arg(in.PeriodStart.month())
                     .arg(in.PeriodEnd.month());
    const QString earlier = byDate ? QStringLiteral("A.TELJDAT<'%1'").arg(in.Start8())
                                   : QStringLiteral("F.HO<%1").arg(in.PeriodStart.month());
    const QString key = byDate ? QStringLiteral("A.TELJDAT") : QStringLiteral("201300+F.HO");
    const QString selfAssessed = TypeList(m_engine.FORDITOTTAK);

    auto insert = [&](const QString &fl, const QString &cond, bool isCurrent) {
        SqlExec(m_db, QStringLiteral("INSERT INTO %1 SELECT '%2', %3, A.AFATIPUS, %4, A.EV, "
                                     "A.NAPLO, A.BIZSZAM, A.SORSZAM, A.ELVIKIMUT FROM AFA2013 A "
                                     "JOIN BIZFEJ F ON F.EV=A.EV AND F.TIPUS=A.NAPLO AND "
                                     "F.BIZSZAM=A.BIZSZAM WHERE F.ALL1<>'S' AND %5 AND %6 AND %7")
                          .arg(WorkTable(QStringLiteral("TOVI")),
                               isCurrent ? QStringLiteral("N") : QStringLiteral("I"), key, fl,
                               base, isCurrent ? current : earlier, cond));
    };
    for (bool isCurrent : {true, false}) {
        insert(QStringLiteral("A.FL"), QStringLiteral("(A.MEGOSZT<>'I' OR A.FL='F')"), isCurrent);
        insert(QStringLiteral("'M'"), QStringLiteral("A.MEGOSZT='I' AND A.FL='L'"), isCurrent);
        if (byDate && isCurrent)
            insert(QStringLiteral("'H'"), QStringLiteral("A.MEGOSZT='I' AND A.FL='H'"), isCurrent);
        insert(QStringLiteral("'F'"),
               QStringLiteral("A.FL IN ('L', 'H') AND A.AFATIPUS IN (%1) AND "
                              "A.TELJDAT>='2004-05-01'")
                   .arg(selfAssessed),
               isCurrent);
        Step(QString(), isCurrent ? 8 : 10);
    }
}

void TVatStatementRun::FillUnpaidRows()
{
    const TVatStatementInputs &in = m_engine.In;
    QString sql = QStringLiteral(
                      "INSERT INTO %1 SELECT 'N', A.TELJDAT, 'KFA', 'L', A.EV, A.NAPLO, A.BIZSZAM, "
                      "A.SORSZAM, '' FROM AFA2013 A JOIN BIZFEJ F ON F.EV=A.EV AND "
                      "F.TIPUS=A.NAPLO AND F.BIZSZAM=A.BIZSZAM WHERE F.ALL1<>'S' AND A.FL='L' AND "
                      "A.AFAFT>0 AND A.ELVIKIMUT BETWEEN '%2' AND '%3'")
                      .arg(WorkTable(QStringLiteral("TOVI")), D8(in.UnpaidFrom), in.End8());
    if (!in.Options.KLFONBEV)
        sql += QStringLiteral(" AND A.AFATIPUS NOT IN (%1)").arg(QLatin1String(kSelfAssessedUnpaid));
    SqlExec(m_db, sql);
}

void TVatStatementRun::MakeSortKeys()
{
    const TVatStatementInputs &in = m_engine.In;
    RegroupVatRowKeys(m_db, WorkTable(QStringLiteral("TOVI")), in.Start8(), in.End8());
}

void TVatStatementRun::Mark2006()
{
    const QString tovi = WorkTable(QStringLiteral("TOVI"));
    SqlExec(m_db, QStringLiteral("CREATE INDEX w_afai ON %1 (EV, NAPLO, BIZSZAM)").arg(tovi));
    SqlExec(m_db, QStringLiteral("UPDATE %1 T SET T.AFATIPUS=CONCAT('_', T.AFATIPUS) WHERE "
                                 "T.AFATIPUS<>'KFA' AND EXISTS (SELECT 1 FROM AFA2013 A WHERE "
                                 "A.EV=T.EV AND A.NAPLO=T.NAPLO AND A.BIZSZAM=T.BIZSZAM AND "
                                 "A.SORSZAM=T.SORSZAM AND A.AFASZ='25' AND A.TELJDAT BETWEEN "
                                 "'2006-01-01' AND '2007-01-01')")
                      .arg(tovi));
}

void TVatStatementRun::CloseVatPeriod()
{
    const QString closing = WorkTable(QStringLiteral("TOVIZARO_"));
    const QString id = m_engine.In.PeriodId.left(8).trimmed();
    if (Caption)
        Caption(QStringLiteral("ÁFA zárlat...."));
    // The table is made and the vouchers collected before the transaction:
    // DDL would end it, and only the closing of AFA2013 needs the journal.
    // The list of the closing stays after the run.
    m_engine.FillClosingTable(WorkTableName(QStringLiteral("TOVIZARO_"),
                                            m_engine.In.WorkstationKey),
                              id, [this](int n, int count) {
                                  Step(QStringLiteral("Ez a művelet több percig is eltarthat: "
                                                      "%1/%2")
                                           .arg(n)
                                           .arg(count),
                                       n);
                                  QGuiApplication::processEvents();
                              });
    RunInTransaction(m_db, [&] {
        Step(QStringLiteral("ÁFA zárás"));
        // One single-table update, so the journal can record it.
        SqlExec(m_db, QStringLiteral("UPDATE AFA2013 SET TENYLKIMUT=%1 WHERE TENYLKIMUT='' AND "
                                     "EXISTS (SELECT 1 FROM %2 Z WHERE Z.Ev=AFA2013.EV AND "
                                     "Z.NAPLO=AFA2013.NAPLO AND Z.BIZSZAM=AFA2013.BIZSZAM)")
                          .arg(SqlText(id), closing));
        Step(QStringLiteral("Kész"));
    });
}

void TVatStatementRun::LockMonths()
{
    LockVatClosingMonths(m_db, m_engine.In.PeriodStart, m_engine.In.PeriodEnd);
}

void TVatStatementRun::CleanUp(bool afterFailure)
{
    m_engine.CloseRowQuery();
    if (afterFailure)
        m_engine.Done(); // a report cut short is not left for viewing
    // After a failure the first error is the one to report.
    const QString open =
        QStringLiteral("DELETE FROM AFA2013 WHERE TENYLKIMUT='' OR TENYLKIMUT IS NULL");
    if (afterFailure)
        SqlExecIgnoringErrors(m_db, {open});
    else
        SqlExec(m_db, open);
}

} // namespace wz
