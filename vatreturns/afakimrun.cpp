#include "vatreturns/afakimrun.h"

#include "core/platform/prompts.h"
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "vatstatement/vatclosing.h"
#include "vatstatement/vatstatementrun.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>

#include <optional>

namespace wz {

namespace {

// The types of a deductible line that are also due (reverse charge) from May 2004.
const char *const kReverseCharge =
    "'EUIM','EUI2','EUIS','EUS','EUIZ','EUIG','EU3V','EU32','IMP','IMP2','ISZ','EUAE','EUEV',"
    "'HULL','AVF','INGF','FSZO','FMTE','EUH','EUGH'";

// The self-assessed types that the unpaid rows leave out.
const char *const kSelfAssessedUnpaid =
    "'EUIM','EUI2','EUIS','EUS','EUIZ','EUIG','EU3V','EU32','IMP','IMP2','ISZ','HULL','AVF',"
    "'INGF','FSZO','FMTE','VKIM','VKI2','EUAE','EUEV','EUH','EUGH'";

const QDate kLastListedDay(2012, 12, 31);

} // namespace

TAfakimRun::TAfakimRun(TUniSQLDatabase &db, TAfakimEngine &engine) : m_db(db), m_engine(engine)
{
}

QString TAfakimRun::WorkTable(const QString &stem) const
{
    return QuoteSqlIdentifier(WorkTableName(stem, m_engine.In.WorkstationKey));
}

QString TAfakimRun::DefinitionFile() const
{
    return m_engine.DefinitionFilePath();
}

void TAfakimRun::Step(const QString &label, int progress)
{
    if (!label.isNull() && StepLabel)
        StepLabel(label);
    if (progress >= 0 && Progress)
        Progress(progress);
}

TAfakimOutcome TAfakimRun::Execute()
{
    TVatStatementInputs &in = m_engine.In;
    if (!m_db.Connected())
        m_db.Connect();
    if (in.PeriodEnd > kLastListedDay)
        return TAfakimOutcome::OutsideYears;
    in.PeriodId = MakeVatPeriodId(in.Start8(), in.End8());
    m_engine.PeriodId = in.PeriodId.left(8);
    m_engine.FromMay2004 = in.PeriodEnd >= QDate(2004, 5, 1);
    if (!QFileInfo(DefinitionFile()).isFile())
        return TAfakimOutcome::NoDefinition;

    std::optional<TNamedRunLock> lock;
    if (in.Kind == TVatStatementKind::NewFinal) {
        lock.emplace(m_db, VatStatementRunName);
        if (!lock->Held())
            return TAfakimOutcome::Busy;
    }
    in.OpeningVoucher =
        SqlHasRow(m_db, QStringLiteral("SELECT 1 FROM BIZFEJ WHERE EV=%1 AND JELLEG='NY' LIMIT 1")
                            .arg(in.PeriodStart.year()));
    if (in.PeriodStart.year() != in.PeriodEnd.year()) {
        const bool goOn =
            AcrossYears ? AcrossYears() : PromptYesNo(QString(), AfakimAcrossYearsText);
        if (!goOn)
            return TAfakimOutcome::Declined;
    }
    try {
        ListingRun();
    } catch (...) {
        CleanUp(true);
        throw;
    }
    return TAfakimOutcome::Listed;
}

void TAfakimRun::ListingRun()
{
    TVatStatementInputs &in = m_engine.In;
    m_engine.Init();
    m_engine.FromMay2004 = in.PeriodEnd >= QDate(2004, 5, 1);
    m_engine.Options.UnpaidAnalytics = in.Options.KIFIZETETLEN;

    MakeRowTable();
    Step(QStringLiteral("Munka file feltöltés"), 3);
    FillRows();
    Step(QStringLiteral("Kifizetetlen gyüjtés"));
    FillUnpaidRows();
    Step(QString(), 12);
    Step(QStringLiteral("Végleges RTELJDAT képzés"));
    RegroupVatRowKeys(m_db, WorkTable(QStringLiteral("TOVI")), in.Start8(), in.End8());
    MarkRates2006();
    Step(QStringLiteral("Lista generálás"), 14);
    m_engine.Run(in.PeriodId);
    m_engine.Done();
    if (in.Kind == TVatStatementKind::NewFinal)
        CloseVatPeriod();
    CleanUp(false);
}

void TAfakimRun::MakeRowTable()
{
    m_rows.emplace(m_db, QStringLiteral("TOVI"), m_engine.In.WorkstationKey);
    const QString tovi = m_rows->Sql();
    SqlExec(m_db, QStringLiteral("CREATE TABLE %1 (ONREV char(1), RTELJDAT char(30), AFATIPUS "
                                 "char(5), FL char(1), EV smallint, NAPLO char(2), BIZSZAM "
                                 "char(10), SORSZAM smallint, INDEX w_afai (EV, NAPLO, BIZSZAM))")
                      .arg(tovi));
    SqlExec(m_db, QStringLiteral("UPDATE AFA2002 SET AFATIPUS='AM' WHERE AFATIPUS='ALM'"));
}

void TAfakimRun::FillRows()
{
    const TVatStatementInputs &in = m_engine.In;
    const bool byDate = in.ByPerformanceDate;
    const bool repeat = in.Kind == TVatStatementKind::Repetition;
    const QString start8 = SqlText(in.Start8());
    const QString year = QString::number(in.PeriodStart.year());
    const QString startMonth = QString::number(in.PeriodStart.month());
    const QString open = repeat ? QStringLiteral("A.TENYLKIMUT=") + SqlText(in.PeriodId.trimmed())
                                : QStringLiteral("A.TENYLKIMUT<'0'");
    const QString base = QStringLiteral("%1 AND A.NAPLO BETWEEN %2 AND %3")
                             .arg(open, SqlText(in.JournalFrom), SqlText(in.JournalTo));
    // Earlier lines still open come before the period's own; by posting
    // month an earlier line is of an earlier year or of the start's year
    // before its month.
    const QString earlier =
        byDate ? QStringLiteral("A.TELJDAT<") + start8
               : QStringLiteral("(A.EV<%1 OR (A.EV=%1 AND BF.HO<%2))").arg(year, startMonth);
    QString current;
    if (repeat) // every line the closing took
        current = QStringLiteral("NOT ") + earlier;
    else if (byDate)
        current = QStringLiteral("A.TELJDAT BETWEEN %1 AND %2").arg(start8, SqlText(in.End8()));
    else
        current = QStringLiteral("A.EV=%1 AND BF.HO BETWEEN %2 AND %3")
                      .arg(year, startMonth)
                      .arg(in.PeriodEnd.month());
    const QString key = byDate ? QStringLiteral("A.TELJDAT") : QStringLiteral("100+BF.HO");

    auto insert = [&](const QString &fl, const QString &which, bool isCurrent) {
        SqlExec(m_db, QStringLiteral("INSERT INTO %1 SELECT '%2', %3, A.AFATIPUS, %4, A.EV, "
                                     "A.NAPLO, A.BIZSZAM, A.SORSZAM FROM AFA2002 A JOIN BIZFEJ BF "
                                     "ON BF.EV=A.EV AND BF.TIPUS=A.NAPLO AND BF.BIZSZAM=A.BIZSZAM "
                                     "WHERE BF.ALL1<>'S' AND %5 AND (%6) AND %7")
                          .arg(WorkTable(QStringLiteral("TOVI")),
                               isCurrent ? QStringLiteral("N") : QStringLiteral("I"), key, fl, base,
                               isCurrent ? current : earlier, which));
    };
    for (bool isCurrent : {true, false}) {
        insert(QStringLiteral("A.FL"), QStringLiteral("(A.MEGOSZT<>'I' OR A.FL='F')"), isCurrent);
        insert(QStringLiteral("'M'"), QStringLiteral("A.MEGOSZT='I' AND A.FL='L'"), isCurrent);
        if (isCurrent)
            insert(QStringLiteral("'H'"), QStringLiteral("A.MEGOSZT='I' AND A.FL='H'"), isCurrent);
        insert(QStringLiteral("'F'"),
               QStringLiteral("A.FL IN ('L', 'H') AND A.TELJDAT>='20040501' AND A.AFATIPUS IN "
                              "(%1)")
                   .arg(QLatin1String(kReverseCharge)),
               isCurrent);
        Step(QString(), isCurrent ? 8 : 10);
    }
}

void TAfakimRun::FillUnpaidRows()
{
    const TVatStatementInputs &in = m_engine.In;
    QString sql =
        QStringLiteral("INSERT INTO %1 SELECT 'N', A.TELJDAT, 'KFA', A.FL, A.EV, "
                       "A.NAPLO, A.BIZSZAM, A.SORSZAM FROM AFA2002 A JOIN BIZFEJ BF ON "
                       "BF.EV=A.EV AND BF.TIPUS=A.NAPLO AND BF.BIZSZAM=A.BIZSZAM WHERE "
                       "BF.ALL1<>'S' AND A.FL='L' AND A.AFAFT>0 AND A.ELVIKIMUT BETWEEN "
                       "%2 AND %3")
            .arg(WorkTable(QStringLiteral("TOVI")),
                 SqlText(in.UnpaidFrom.toString(QStringLiteral("yyyyMMdd"))), SqlText(in.End8()));
    if (!in.Options.KLFONBEV)
        sql +=
            QStringLiteral(" AND A.AFATIPUS NOT IN (%1)").arg(QLatin1String(kSelfAssessedUnpaid));
    SqlExec(m_db, sql);
}

// The 25 % lines of 2006 get types of their own, which the year's
// definition file tells apart.
void TAfakimRun::MarkRates2006()
{
    SqlExec(m_db, QStringLiteral("UPDATE %1 T SET T.AFATIPUS=CONCAT('_', T.AFATIPUS) WHERE "
                                 "T.AFATIPUS<>'KFA' AND EXISTS (SELECT 1 FROM AFA2002 A WHERE "
                                 "A.EV=T.EV AND A.NAPLO=T.NAPLO AND A.BIZSZAM=T.BIZSZAM AND "
                                 "A.SORSZAM=T.SORSZAM AND A.AFASZ='25' AND A.TELJDAT BETWEEN "
                                 "'20060101' AND '20061231')")
                      .arg(WorkTable(QStringLiteral("TOVI"))));
}

void TAfakimRun::CloseVatPeriod()
{
    const TVatStatementInputs &in = m_engine.In;
    const QString closing = WorkTable(QStringLiteral("TOVIZARO_"));
    const QString id = in.PeriodId.trimmed();
    if (Caption)
        Caption(QStringLiteral("ÁFA zárlat...."));
    // The vouchers to close are gathered before the transaction.
    m_engine.FillClosingTable(WorkTableName(QStringLiteral("TOVIZARO_"), in.WorkstationKey), id,
                              [this](int n, int) {
                                  Step(QString(), n);
                                  QCoreApplication::processEvents();
                              });
    RunInTransaction(m_db, [&] {
        Step(QStringLiteral("ÁFA zárás"));
        LockVatClosingMonths(m_db, in.PeriodStart, in.PeriodEnd);
        m_engine.StoreCarriedForward();
        // Every open line of the listed vouchers, in one statement: a closed
        // line keeps the id and the amounts of its own closing.
        SqlExec(m_db,
                QStringLiteral("UPDATE AFA2002 SET NETTOFT=ROUND(NETTOFT), AFAFT=ROUND(AFAFT), "
                               "BRUTTOFT=ROUND(NETTOFT)+ROUND(AFAFT), TENYLKIMUT=%1 WHERE "
                               "TENYLKIMUT<'0' AND EXISTS (SELECT 1 FROM %2 Z WHERE "
                               "Z.EV=AFA2002.EV AND Z.NAPLO=AFA2002.NAPLO AND "
                               "Z.BIZSZAM=AFA2002.BIZSZAM)")
                    .arg(SqlText(id), closing));
        Step(QStringLiteral("Kész"));
    });
}

void TAfakimRun::CleanUp(bool afterFailure)
{
    m_engine.CloseRowQuery();
    if (afterFailure)
        m_engine.Done(); // a report cut short is not left for viewing
    m_rows.reset();
    // After a failure the first error is the one to report.
    try {
        DropWorkTable(m_db, WorkTableName(QStringLiteral("TOVIZARO_"), m_engine.In.WorkstationKey));
    } catch (const EDatabaseError &) {
        if (!afterFailure)
            throw;
    }
}

} // namespace wz
