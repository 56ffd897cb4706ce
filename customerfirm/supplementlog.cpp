#include "customerfirm/supplementlog.h"

#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/partners/partnerlog.h"

#include <QHash>
#include <QStringList>

namespace wz {

namespace {

// The log's supplement columns and the PKIEG column each is copied from.
const QHash<QString, QString> &SupplementSources()
{
    static const QHash<QString, QString> sources = [] {
        QHash<QString, QString> s;
        for (const char *same : {"KORZET", "MANAGER", "BSZSZAM", "BSZKELTE", "BSZELFOG",
                                 "BSZSTATUSZ", "BSZTIPUS", "KIEMELT", "MODUSR", "EVTOL", "EVIG"})
            s.insert(QLatin1String(same), QLatin1String(same));
        for (int i = 1; i <= 9; ++i) {
            s.insert(QStringLiteral("ERTEKH%1").arg(i), QStringLiteral("ERTEKH%1").arg(i));
            s.insert(QStringLiteral("BSZ%1").arg(i), QStringLiteral("BSZ%1").arg(i));
        }
        for (int i = 1; i <= 5; ++i)
            s.insert(QStringLiteral("TUL%1").arg(i), QStringLiteral("TUL%1").arg(i));
        for (int i = 1; i <= 4; ++i)
            s.insert(QStringLiteral("TARTALEK%1").arg(i), QStringLiteral("TARTALEK%1").arg(i));
        s.insert(QStringLiteral("KIEGMEGYE"), QStringLiteral("MEGYE"));
        s.insert(QStringLiteral("KIEGMODDAT"), QStringLiteral("MODDAT"));
        return s;
    }();
    return sources;
}

// One statement for all the partner's supplement rows. The table is named
// without an alias: a save runs it under LOCK TABLES, which knows no alias.
QString InsertStatement(const QString &user, const QString &time, const QString &status,
                        const QString &code)
{
    const QString own[] = {SqlText(user.left(8)), SqlText(time), SqlText(status)};
    QStringList names;
    QStringList values;
    const QStringList columns = PartnerLogColumns();
    for (int i = 0; i < columns.size(); ++i) {
        const QString &name = columns[i];
        names << QuoteSqlIdentifier(name);
        if (i < 3)
            values << own[i];
        else if (name == QLatin1String("PAZON"))
            values << SqlText(code);
        else if (SupplementSources().contains(name))
            values << QStringLiteral("PKIEG.") + QuoteSqlIdentifier(SupplementSources()[name]);
        else if (name == QLatin1String("HATIDO"))
            values << QStringLiteral("0");
        else if (name == QLatin1String("FELDAT") || name == QLatin1String("MODDAT"))
            values << QStringLiteral("'1900-01-01'");
        else
            values << QStringLiteral("''");
    }
    return QStringLiteral("INSERT INTO PARTLOG (") + names.join(QLatin1Char(',')) +
           QStringLiteral(") SELECT ") + values.join(QLatin1Char(',')) +
           QStringLiteral(" FROM PKIEG WHERE PKIEG.PAZON=") + SqlText(code);
}

} // namespace

bool WritePkiegLog(TUniSQLDatabase &company, bool logEnabled, const QString &user,
                   const QString &time, const QString &status, const QString &code)
{
    if (!logEnabled)
        return true;
    if (!company.HoldsTableLocks())
        EnsurePartnerLogTable(company);
    QString written = status;
    if (status != QLatin1String("ORIG") && !PartnerLogHasRow(company, code))
        written = QStringLiteral("INS");
    try {
        SqlExec(company, InsertStatement(user, time, written, code));
    } catch (const EDatabaseError &) {
        return false;
    }
    return true;
}

int SupplementLogRows(TUniSQLDatabase &company, const QString &user, const QString &time,
                      const QString &code)
{
    // The partner form's rows carry the partner's name; the supplement's never do.
    return SqlInteger(company, QStringLiteral("SELECT COUNT(*) FROM PARTLOG WHERE PAZON=") +
                                   SqlText(code) + QStringLiteral(" AND `USER`=") +
                                   SqlText(user.left(8)) + QStringLiteral(" AND `TIME`=") +
                                   SqlText(time) +
                                   QStringLiteral(" AND STATUS IN ('UPDATED','INS') AND PNEV1=''"));
}

} // namespace wz
