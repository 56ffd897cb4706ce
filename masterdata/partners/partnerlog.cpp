#include "masterdata/partners/partnerlog.h"

#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"

#include <QDateTime>

#include <vector>

namespace wz {

namespace {

struct LogColumn {
    QString name;
    QString type;
    // What the partner form writes: empty for the log's own first three and
    // the partner's columns, else the supplement's constant.
    QString constant;
};

const std::vector<LogColumn> &Columns()
{
    static const std::vector<LogColumn> columns = [] {
        std::vector<LogColumn> c;
        auto add = [&](const QString &name, const QString &type, const QString &constant = {}) {
            c.push_back({name, type, constant});
        };
        const QString text = QStringLiteral("''");
        const QString noDate = QStringLiteral("'1900-01-01'");
        const QString zero = QStringLiteral("0.0");
        add("USER", "char(8)");
        add("TIME", "char(16)");
        add("STATUS", "char(8)");
        add("PAZON", "char(8)");
        add("PNEV1", "char(40)");
        add("PNEV2", "char(39)");
        add("EVALL", "char(1)");
        add("BANK", "char(10)");
        add("BANKSZ1_1", "char(30)");
        add("BANKSZ2", "char(30)");
        add("BANKSZ3", "char(30)");
        add("ADOSZAM_1", "char(15)");
        add("IRSZ", "char(10)");
        add("ORSZAG", "char(2)");
        add("MEGYE", "char(2)");
        add("VAROS", "char(35)");
        add("CIM", "char(40)");
        add("JELLEG", "char(2)");
        add("FIZMOD", "char(2)");
        add("HATIDO", "integer");
        add("PENZNEM", "char(3)");
        add("NYELV", "char(2)");
        add("MEGJ", "char(80)");
        add("AMENTES", "char(1)");
        add("ALLAPOT", "char(1)");
        add("FELDAT", "date");
        add("MODDAT", "date");
        add("FELH", "char(6)");
        add("GEP", "char(1)");
        add("EUADOSZAM", "char(16)");
        add("PENZFORGAFA", "char(1)");
        add("ADOTIPUS", "char(20)");
        add("KORZET", "char(6)", text);
        add("KIEGMEGYE", "char(2)", text);
        add("MANAGER", "char(8)", text);
        add("BSZSZAM", "char(12)", text);
        add("BSZKELTE", "date", noDate);
        add("BSZELFOG", "date", noDate);
        add("BSZSTATUSZ", "char(12)", text);
        add("BSZTIPUS", "char(12)", text);
        for (int i = 1; i <= 9; ++i)
            add(QStringLiteral("ERTEKH%1").arg(i), "numeric(14,2)", zero);
        for (int i = 1; i <= 9; ++i)
            add(QStringLiteral("BSZ%1").arg(i), "numeric(6,1)", zero);
        add("KIEMELT", "char(1)", text);
        for (int i = 1; i <= 5; ++i)
            add(QStringLiteral("TUL%1").arg(i), "char(1)", text);
        add("MODUSR", "char(10)", text);
        add("KIEGMODDAT", "date", noDate);
        for (int i = 1; i <= 4; ++i)
            add(QStringLiteral("TARTALEK%1").arg(i), "char(10)", text);
        add("EVTOL", "integer", QStringLiteral("0"));
        add("EVIG", "integer", QStringLiteral("0"));
        return c;
    }();
    return columns;
}

constexpr int kOwnColumns = 3; // USER, TIME, STATUS

// A statement may fail because the table is missing or old: the table's
// own repairs are errors of the caller's save, an insert that fails is not.
void Repair(TUniSQLDatabase &company)
{
    if (ColumnType(company, QStringLiteral("PARTLOG"), QStringLiteral("PENZFORGAFA")).isEmpty()) {
        SqlExec(company, QStringLiteral("ALTER TABLE PARTLOG ADD `PENZFORGAFA` char(1) AFTER "
                                        "`EUADOSZAM`"));
        SqlExec(company, QStringLiteral("ALTER TABLE PARTLOG ADD `ADOTIPUS` char(20) AFTER "
                                        "`PENZFORGAFA`"));
        SqlExec(company, QStringLiteral("UPDATE PARTLOG SET `PENZFORGAFA`='', `ADOTIPUS`='' "
                                        "WHERE `PENZFORGAFA` IS NULL AND `ADOTIPUS` IS NULL"));
    }
    if (ColumnType(company, QStringLiteral("PARTLOG"), QStringLiteral("MEGJ")).toUpper() !=
        QLatin1String("CHAR(80)"))
        SqlExec(company, QStringLiteral("ALTER TABLE PARTLOG MODIFY `MEGJ` char(80)"));
}

QString InsertStatement()
{
    QStringList names;
    QStringList values{QStringLiteral("':USER'"), QStringLiteral("':TIME'"),
                       QStringLiteral("':STATUS'")};
    const auto &columns = Columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        names << QuoteSqlIdentifier(columns[i].name);
        if (int(i) < kOwnColumns)
            continue;
        values << (columns[i].constant.isEmpty()
                       ? QStringLiteral("P.") + QuoteSqlIdentifier(columns[i].name)
                       : columns[i].constant);
    }
    return QStringLiteral("INSERT INTO PARTLOG (") + names.join(QLatin1Char(',')) +
           QStringLiteral(") SELECT ") + values.join(QLatin1Char(',')) +
           QStringLiteral(" FROM PARTNER P WHERE P.PAZON=':CODE'");
}

} // namespace

bool PartnerLogHasRow(TUniSQLDatabase &company, const QString &code)
{
    try {
        return SqlHasRow(company, QStringLiteral("SELECT 1 FROM PARTLOG WHERE PAZON=':CODE'"),
                         {{QStringLiteral("CODE"), code}});
    } catch (const EDatabaseError &) {
        return false;
    }
}

QStringList PartnerLogColumns()
{
    QStringList names;
    for (const LogColumn &c : Columns())
        names << c.name;
    return names;
}

void EnsurePartnerLogTable(TUniSQLDatabase &company)
{
    if (!TableExists(company, QStringLiteral("PARTLOG"))) {
        QStringList definitions;
        for (const LogColumn &c : Columns())
            definitions << QuoteSqlIdentifier(c.name) + QLatin1Char(' ') + c.type;
        SqlExec(company, QStringLiteral("CREATE TABLE IF NOT EXISTS PARTLOG (") +
                             definitions.join(QStringLiteral(", ")) + QStringLiteral(")"));
        SqlExec(company, QStringLiteral("CREATE INDEX IF NOT EXISTS PARTLOGI1 ON PARTLOG (PAZON)"));
        return;
    }
    Repair(company);
}

bool WritePartnerLog(TUniSQLDatabase &company, bool logEnabled, const QString &user,
                     const QString &time, const QString &status, const QString &code)
{
    if (!logEnabled)
        return true;
    EnsurePartnerLogTable(company);
    QString written = status;
    if (status != QLatin1String("ORIG") && !PartnerLogHasRow(company, code))
        written = QStringLiteral("INS");
    try {
        SqlExec(company, InsertStatement(),
                {{QStringLiteral("STATUS"), written},
                 {QStringLiteral("USER"), user.left(8)},
                 {QStringLiteral("TIME"), time},
                 {QStringLiteral("CODE"), code}});
    } catch (const EDatabaseError &) {
        return false;
    }
    return true;
}

QString PartnerLogTime(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy.MM.dd hh:mm"));
}

QString PartnerLogQuery(const PartnerLogFilter &filter)
{
    const QString dateText = QStringLiteral("yyyy.MM.dd");
    // The times are texts: "z" sorts after every digit, blank and colon.
    QString sql = QStringLiteral("SELECT * FROM PARTLOG WHERE `TIME`>=") +
                  SqlText(filter.from.toString(dateText)) + QStringLiteral(" AND `TIME`<=") +
                  SqlText(filter.to.toString(dateText) + QStringLiteral("zzzzzzzz"));
    QString code = filter.code.trimmed();
    if (code.size() >= 7 && code.at(6) == QLatin1Char('-'))
        code = code.left(6) + code.mid(7, 2);
    // An empty masked field reads as its dash alone.
    if (filter.byCode && !QString(code).remove(QLatin1Char('-')).trimmed().isEmpty())
        sql += QStringLiteral(" AND PAZON=") + SqlText(code);
    sql += filter.orderByDate ? QStringLiteral(" ORDER BY `TIME`")
                              : QStringLiteral(" ORDER BY PAZON, `TIME`");
    return sql;
}

} // namespace wz
