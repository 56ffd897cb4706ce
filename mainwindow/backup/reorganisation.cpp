#include "mainwindow/backup/reorganisation.h"

#include "core/platform/hookcall.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/text/textfile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace wz {

namespace {

void Reconnect(TUniSQLDatabase &db)
{
    db.Disconnect();
    db.Connect();
}

// True when it ran.
bool RunIgnoringFailure(TUniSQLDatabase &db, const QString &sql)
{
    try {
        SqlExec(db, sql);
        return true;
    } catch (const EMessageError &) {
        return false;
    }
}

// Runs a statement of a script; a failure other than a missing table is
// added to `failed` with the server's text.
void RunScriptStatement(TUniSQLDatabase &db, const QString &sql, QStringList &failed)
{
    try {
        SqlExec(db, sql);
    } catch (const EMessageError &e) {
        if (!e.Message().contains(QStringLiteral("doesn't exist")))
            failed << sql + QStringLiteral(" -- ") + e.Message();
    }
}

void DropIndexes(TUniSQLDatabase &db, const QList<ScriptIndex> &indexes)
{
    for (const ScriptIndex &i : indexes)
        RunIgnoringFailure(db, QStringLiteral("DROP INDEX ") + i.index + QStringLiteral(" on ") +
                                   i.table);
}

bool IsComment(const QString &line)
{
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(QLatin1String("/*")) || t.startsWith(QLatin1String("--"));
}

QStringList ReadScript(const QString &path)
{
    if (!QFileInfo::exists(path))
        throw EMessageError(path + QStringLiteral(" nem található!"));
    QStringList lines;
    LoadStringsFromFile(lines, path);
    return lines;
}

} // namespace

QList<ScriptIndex> ScriptIndexes(const QStringList &lines)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"
                       "\\s+ON\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QList<ScriptIndex> found;
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = re.match(line);
        if (m.hasMatch())
            found.append({m.captured(1), m.captured(2)});
    }
    return found;
}

QList<ScriptIndex> LegacyCompanyIndexes()
{
    QList<ScriptIndex> list;
    const auto add = [&list](const char *table, std::initializer_list<const char *> indexes) {
        for (const char *i : indexes)
            list.append({QLatin1String(i), QLatin1String(table)});
    };
    add("AFA2002", {"AFA2002I1", "AFA2002I2"});
    add("AFA2013", {"AFA2013I1", "AFA2013I2"});
    add("ANAL", {"ANALI1", "ANALI2"});
    add("BIZFEJ", {"BIZFEJI1", "BIZFEJI2"});
    add("BIZTET", {"BIZTETI1", "BIZTETI2", "BIZTETI3", "BIZTETI4", "BIZTETI5", "BIZTETI6"});
    add("BIZTIP", {"BIZTIPI1"});
    add("CIKK", {"CIKKI1"});
    add("ELAB", {"ELABI1"});
    add("GAZDES", {"GAZDESI1", "GAZDESI2"});
    add("GYUJTOK", {"GYUJTOKI1", "GYUJTOKI2"});
    add("GYUJTOK0", {"GYUJTOK0I1"});
    add("MUNKASZA", {"MUNKASZAI1"});
    add("PARTNER", {"PARTNERI1", "PARTNERI2", "PARTNERI3", "PARTNERI4"});
    add("PKOD", {"PKODI1"});
    add("SZOTAR", {"SZOTARI1"});
    add("TERMEK", {"TERMEKI1"});
    add("PKIEG", {"PKIEGI1"});
    add("ARBEVANAL", {"ARBEVANALI1", "ARBEVANALI2", "ARBEVANALI3", "ARBEVANALI4", "ARBEVANALI5"});
    add("MELLEKL", {"MELLEKLI", "MELLEKLI2"});
    return list;
}

QStringList ReorganiseDatabases(TUniSQLDatabase &company, TUniSQLDatabase &master,
                                const QString &programDir, bool customerFirmIndex,
                                const ReorganisationSteps &steps)
{
    QStringList failed;
    const QString createDir = programDir + QStringLiteral("create/");
    const QStringList companyScript = ReadScript(createDir + QStringLiteral("creatind1.sql"));

    if (!company.Connected())
        company.Connect();
    CallIfSet(steps.started, 0);
    // A repair can leave the connections' table handles stale: both are
    // opened again.
    if (RunIgnoringFailure(master, QStringLiteral("REPAIR TABLE ARFOLYAM,CEGEK")))
        Reconnect(company);
    Reconnect(master);
    if (RunIgnoringFailure(
            company, QStringLiteral("REPAIR TABLE AFA2002,AFA2013,BIZFEJ,BIZTET,BIZTIP,GYUJTOK,\n"
                                    "   MUNKASZA,GAZDES,PARTNER,PKOD,CEG,ANAL,CIKK,ELAB,\n"
                                    "   SZOTAR,TERMEK,WGYUJTOK")))
        Reconnect(company);
    DropIndexes(company, LegacyCompanyIndexes());
    DropIndexes(company, ScriptIndexes(companyScript));
    CallIfSet(steps.done, 0);

    CallIfSet(steps.started, 1);
    for (const QString &line : companyScript) {
        if (line.startsWith(QLatin1String("/**"))) {
            if (steps.progress)
                steps.progress(line);
            continue;
        }
        if (IsComment(line))
            continue;
        RunScriptStatement(company, line, failed);
    }
    if (customerFirmIndex)
        RunScriptStatement(company, QStringLiteral("CREATE INDEX PKIEGI1 on PKIEG (PAZON)"),
                           failed);
    if (steps.progress)
        steps.progress(QString());
    CallIfSet(steps.done, 1);

    CallIfSet(steps.started, 2);
    if (!master.Connected())
        master.Connect();
    const QStringList masterScript = ReadScript(createDir + QStringLiteral("creatind0.sql"));
    QList<ScriptIndex> masterIndexes{{QStringLiteral("ARFOLYAMI1"), QStringLiteral("ARFOLYAM")},
                                     {QStringLiteral("CEGEKI1"), QStringLiteral("CEGEK")}};
    masterIndexes += ScriptIndexes(masterScript);
    DropIndexes(master, masterIndexes);
    CallIfSet(steps.done, 2);

    CallIfSet(steps.started, 3);
    QStringList body;
    for (const QString &line : masterScript)
        if (!IsComment(line))
            body << line;
    for (const QString &statement : SplitStatements(body.join(QLatin1Char('\n'))))
        if (!statement.trimmed().isEmpty())
            RunScriptStatement(master, statement.trimmed(), failed);
    CallIfSet(steps.done, 3);
    return failed;
}

} // namespace wz
