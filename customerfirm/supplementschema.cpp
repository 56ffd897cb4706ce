#include "customerfirm/supplementschema.h"

#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/operators/operators.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace wz {

namespace {

using Column = QPair<QString, QString>; // name, definition

// Every column of PKIEG in its order.
const QList<Column> &SupplementColumns()
{
    static const QList<Column> columns = [] {
        QList<Column> c;
        auto add = [&c](const QString &name, const QString &definition) {
            c.append({name, definition});
        };
        const auto numbered = [&add](const QString &stem, int from, int to,
                                     const QString &definition) {
            for (int i = from; i <= to; ++i)
                add(stem + QString::number(i), definition);
        };
        add("PAZON", "char(8)");
        add("KORZET", "char(6)");
        add("MEGYE", "char(2)");
        add("MANAGER", "char(8)");
        add("BSZSZAM", "char(12)");
        add("BSZKELTE", "date");
        add("BSZELFOG", "date");
        add("BSZSTATUSZ", "char(12)");
        add("BSZTIPUS", "char(12)");
        numbered("ERTEKH", 1, 9, "numeric(14,2)");
        numbered("BSZ", 1, 9, "numeric(6,1)");
        add("KIEMELT", "char(1)");
        add("PGROUP", "char(10)");
        numbered("TUL", 1, 5, "char(1)");
        add("MODUSR", "char(10)");
        add("MODDAT", "date");
        numbered("TARTALEK", 1, 4, "char(10)");
        add("ECOSAV", "char(1) not null");
        add("SCONTO", "numeric(14,1) not null");
        add("SCONTODATTOL", "date");
        add("EVTOL", "integer");
        add("EVIG", "integer");
        add("ERTEKH10", "numeric(14,2)");
        add("BSZ10", "numeric(6,1)");
        numbered("VALLALEV", 1, 5, "integer");
        numbered("VALLALBEV", 1, 5, "numeric(14,2)");
        add("GLORASAV", "char(1) not null");
        add("SCONTOMORAT", "integer not null default -1");
        add("BOGOSZ", "integer not null default 0");
        numbered("BKFH", 1, 9, "numeric(8,2) default 0");
        numbered("BKSZ", 1, 9, "numeric(6,1) default 0");
        add("BKLENCSE", "char(80) default ''");
        add("FIRSTKOD", "char(20)");
        add("SECONDKOD", "char(20)");
        return c;
    }();
    return columns;
}

QString Definitions(const QList<Column> &columns)
{
    QStringList parts;
    for (const Column &c : columns)
        parts << QuoteSqlIdentifier(c.first) + QLatin1Char(' ') + c.second;
    return parts.join(QStringLiteral(", "));
}

const QStringList kCounties = {"01|BARANYA",     "02|BÁCS.KISKUN",
                               "03|BÉKÉS",       "04|BORSOD-ABAÚJ-ZEMPLÉN",
                               "05|BUDAPEST",    "06|CSONGRÁD",
                               "07|FEJÉR",       "08|GYŐR-MOSON-SOPRON",
                               "09|HAJDÚ-BIHAR", "10|JÁSZ-NAGYKUN-SZOLNOK",
                               "11|HEVES",       "12|KOMÁROM-ESZTERGOM",
                               "13|NÓGRÁD",      "14|PEST",
                               "15|SOMOGY",      "16|SZABOLCS-SZATMÁR-BEREG",
                               "17|TOLNA",       "18|VAS",
                               "19|VESZPRÉM",    "20|ZALA"};

const QStringList kRegions = {"1|BP, PEST MEGYE", "2|KELET M.O.", "3|KÖZÉP M.O.", "4|NYUGAT M.O.",
                              "5|LÁNCOK"};

void Step(const QString &step)
{
    if (SupplementSchemaStepHook())
        SupplementSchemaStepHook()(step);
}

bool HasColumn(TUniSQLDatabase &db, const QString &table, const QString &column)
{
    return !ColumnType(db, table, column).isEmpty();
}

void CreateMissingTables(TUniSQLDatabase &db)
{
    if (!TableExists(db, QStringLiteral("PKIEG"))) {
        SqlExec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS PKIEG (") +
                        Definitions(SupplementColumns()) + QStringLiteral(")"));
        // The reorganisation rebuilds the same index.
        SqlExec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS PKIEGI1 ON PKIEG (PAZON)"));
    }
    if (!TableExists(db, QStringLiteral("MEGYE")))
        SqlExec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS MEGYE (MEGYE char(2), MEGN "
                                   "char(40))"));
    // The operators as the login keeps them (a password hash, not the clear text).
    EnsureOperatorsTable(db);
    if (!TableExists(db, QStringLiteral("KORZET")))
        SqlExec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS KORZET (KOD char(2), MEGN "
                                   "char(40))"));
    if (!TableExists(db, QStringLiteral("PINFO")))
        SqlExec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS PINFO (PAZON char(8), SORSZAM "
                                   "numeric(3), TXT char(128))"));
    if (!TableExists(db, QStringLiteral("PKIEGFUGG")))
        SqlExec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS PKIEGFUGG (AZON char(32) NOT NULL "
                                   "DEFAULT '', PAZON char(8) NOT NULL DEFAULT '', NAPLOUSER "
                                   "char(8) NOT NULL DEFAULT '', NAPLOIDO char(16) NOT NULL "
                                   "DEFAULT '', NAPLOELOTTE integer NOT NULL DEFAULT -1, MENTES "
                                   "longtext, FELDAT datetime)"));
}

void AddMissingColumns(TUniSQLDatabase &db)
{
    const QString table = QStringLiteral("PKIEG");
    if (!HasColumn(db, table, QStringLiteral("BKFH1"))) {
        QStringList adds;
        for (const Column &c : SupplementColumns())
            if (c.first.startsWith(QLatin1String("BKFH")) ||
                c.first.startsWith(QLatin1String("BKSZ")) || c.first == QLatin1String("BKLENCSE"))
                adds << QStringLiteral("ADD ") + QuoteSqlIdentifier(c.first) + QLatin1Char(' ') +
                            c.second;
        SqlExec(db, QStringLiteral("ALTER TABLE PKIEG ") + adds.join(QStringLiteral(", ")));
    }
    const auto addWhenMissing = [&](const QString &column, const QString &definition) {
        if (!HasColumn(db, table, column))
            SqlExec(db, QStringLiteral("ALTER TABLE PKIEG ADD ") + QuoteSqlIdentifier(column) +
                            QLatin1Char(' ') + definition);
    };
    addWhenMissing("ECOSAV", "char(1) not null");
    addWhenMissing("SCONTO", "numeric(14,1) not null");
    if (ColumnType(db, table, QStringLiteral("SCONTO")).toUpper().contains(QLatin1String("INT")))
        SqlExec(db, QStringLiteral("ALTER TABLE PKIEG MODIFY SCONTO numeric(14,1) not null"));
    addWhenMissing("SCONTODATTOL", "date");
    addWhenMissing("GLORASAV", "char(1) not null");
    addWhenMissing("SCONTOMORAT", "integer not null default -1");
    addWhenMissing("BOGOSZ", "integer not null default 0");
    // A table of an older layout (or of the revenue-analysis program) gets
    // every other column the form reads, too.
    for (const Column &c : SupplementColumns())
        addWhenMissing(c.first, c.second);
}

bool IsEmpty(TUniSQLDatabase &db, const QString &table)
{
    return SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM ") + QuoteSqlIdentifier(table)) == 0;
}

void Seed(TUniSQLDatabase &db, const QString &table, const QString &codeColumn,
          const QStringList &rows)
{
    QStringList values;
    for (const QString &row : rows)
        values << QLatin1Char('(') + SqlText(row.section(QLatin1Char('|'), 0, 0)) +
                      QLatin1Char(',') + SqlText(row.section(QLatin1Char('|'), 1)) +
                      QLatin1Char(')');
    SqlExec(db, QStringLiteral("INSERT INTO ") + QuoteSqlIdentifier(table) + QStringLiteral(" (") +
                    QuoteSqlIdentifier(codeColumn) + QStringLiteral(", MEGN) VALUES ") +
                    values.join(QLatin1Char(',')));
}

} // namespace

std::function<void(const QString &step)> &SupplementSchemaStepHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

void UpgradeSupplementSchema(TUniSQLDatabase &company)
{
    if (!company.Connected())
        company.Connect();
    TNamedRunLock lock(company, kSupplementSchemaRun, kSupplementSchemaWaitSeconds);
    if (!lock.Held())
        throw EMessageError(lock.Holder().isEmpty() ? kSupplementSchemaBusy
                                                    : kSupplementSchemaBusy + QStringLiteral(" (") +
                                                          lock.Holder() + QLatin1Char(')'));
    Step(QStringLiteral("locked"));
    CreateMissingTables(company);
    Step(QStringLiteral("tables"));
    AddMissingColumns(company);
    Step(QStringLiteral("columns"));
    const bool counties = IsEmpty(company, QStringLiteral("MEGYE"));
    const bool regions = IsEmpty(company, QStringLiteral("KORZET"));
    Step(QStringLiteral("seeding"));
    if (counties)
        Seed(company, QStringLiteral("MEGYE"), QStringLiteral("MEGYE"), kCounties);
    if (regions)
        Seed(company, QStringLiteral("KORZET"), QStringLiteral("KOD"), kRegions);
    // NULLs there made the saves of some partners fail.
    for (const QString &column : {QStringLiteral("FIRSTKOD"), QStringLiteral("SECONDKOD")})
        if (HasColumn(company, QStringLiteral("PKIEG"), column))
            SqlExec(company, QStringLiteral("UPDATE PKIEG SET %1='' WHERE %1 IS NULL")
                                 .arg(QuoteSqlIdentifier(column)));
}

} // namespace wz
