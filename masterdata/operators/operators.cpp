#include "masterdata/operators/operators.h"

#include "core/settings/credentials.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/operators/operatorpassword.h"

#include <QRegularExpression>

#include <openssl/crypto.h>

namespace wz {

namespace {

const QStringList kTextColumns{
    QStringLiteral("DOLGOZO"),   QStringLiteral("MEGN"),       QStringLiteral("EMAIL"),
    QStringLiteral("TEL"),       QStringLiteral("PSW"),        QStringLiteral("JOGOK1"),
    QStringLiteral("JOGOK2"),    QStringLiteral("JOGOK3"),     QStringLiteral("JOGOK4"),
    QStringLiteral("JOGOK5"),    QStringLiteral("JOGOK6"),     QStringLiteral("JOGOK7"),
    QStringLiteral("JOGOK8"),    QStringLiteral("JOGOK9"),     QStringLiteral("JOGOK10"),
    QStringLiteral("TARTJOGOK"), QStringLiteral("NAPLOJOGOK"), QStringLiteral("MODUSR")};

struct ColumnInfo {
    QString name;
    QString type;
};

QList<ColumnInfo> Columns(TUniSQLDatabase &db)
{
    QList<ColumnInfo> columns;
    if (!TableExists(db, QStringLiteral("DOLGOZO")))
        return columns;
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("SHOW COLUMNS FROM DOLGOZO"));
    q.Open();
    for (; !q.Eof(); q.Next())
        columns.append({q.Fields(0).AsString().toUpper(), q.Fields(1).AsString().toLower()});
    return columns;
}

// The declared width of a text column ("char(10)" gives 10), 0 for others.
int TextWidth(const QString &type)
{
    static const QRegularExpression re(QStringLiteral("^(?:var)?char\\((\\d+)\\)"));
    const QRegularExpressionMatch m = re.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The password a stored value stands for: scrambled values are unscrambled,
// plain ones trimmed.
QString StoredPassword(const QString &stored)
{
    const QString t = stored.trimmed();
    return t.startsWith(QLatin1Char('"')) ? UnscrambleCredential(t) : t;
}

} // namespace

unsigned OperatorLogin::RightsBits() const
{
    unsigned bits = 0;
    for (int i = 0; i < rights.size() && i < 6; ++i)
        if (RightHolds(rights[i]))
            bits |= 1u << i;
    return bits;
}

bool RightHolds(const QString &value)
{
    return value.trimmed().toUpper() == QLatin1String("I");
}

QStringList OperatorColumns(TUniSQLDatabase &db)
{
    QStringList names;
    for (const ColumnInfo &c : Columns(db))
        names << c.name;
    return names;
}

void EnsureOperatorsTable(TUniSQLDatabase &db)
{
    SqlExec(db,
            QStringLiteral("CREATE TABLE IF NOT EXISTS DOLGOZO (DOLGOZO char(10), MEGN char(40), "
                           "EMAIL char(30), TEL char(30), PSW varchar(%1), JOGOK1 char(1), "
                           "JOGOK2 char(1), JOGOK3 char(1), JOGOK4 char(1), JOGOK5 char(1), "
                           "JOGOK6 char(1), JOGOK7 char(1), JOGOK8 char(1), JOGOK9 char(1), "
                           "JOGOK10 char(1), TARTJOGOK char(20), UTMOD date, MODUSR char(10))")
                .arg(OperatorPasswordWidth));
}

void PrepareOperatorsForLogin(TUniSQLDatabase &db)
{
    // A company without operators yet gets the table, so that the login
    // finds no row instead of failing.
    EnsureOperatorsTable(db);
    QList<ColumnInfo> columns = Columns(db);
    const auto has = [&columns](const QString &name) {
        for (const ColumnInfo &c : columns)
            if (c.name == name)
                return true;
        return false;
    };
    if (!has(QStringLiteral("NAPLOJOGOK"))) {
        SqlExec(db, QStringLiteral("ALTER TABLE DOLGOZO ADD NAPLOJOGOK varchar(255)") +
                        (has(QStringLiteral("TARTJOGOK")) ? QStringLiteral(" AFTER TARTJOGOK")
                                                          : QString()));
        SqlExec(db, QStringLiteral("UPDATE DOLGOZO SET NAPLOJOGOK=''"));
        columns = Columns(db);
    }
    for (const ColumnInfo &c : columns)
        if (c.name == QLatin1String("PSW") && TextWidth(c.type) < OperatorPasswordWidth)
            SqlExec(db, QStringLiteral("ALTER TABLE DOLGOZO MODIFY PSW varchar(%1)")
                            .arg(OperatorPasswordWidth));
    for (const QString &name : kTextColumns)
        if (has(name))
            SqlExec(db, QStringLiteral("UPDATE DOLGOZO SET %1='' WHERE %1 IS NULL").arg(name));

    // Passwords kept plain or scrambled by the older editions become hashes.
    struct Row {
        QString code, psw;
    };
    QList<Row> rows;
    {
        TUniSQLQuery q;
        q.SetDatabase(&db);
        q.SetSQL(QStringLiteral("SELECT DOLGOZO, PSW FROM DOLGOZO"));
        q.Open();
        for (; !q.Eof(); q.Next())
            rows.append({q.Fields(0).AsString(), q.Fields(1).AsString()});
    }
    for (const Row &r : rows) {
        if (IsOperatorPasswordHash(r.psw))
            continue;
        const QString password = StoredPassword(r.psw);
        // An empty password stays empty: it never let anybody in.
        const QString stored = password.isEmpty() ? QString() : HashOperatorPassword(password);
        if (stored == r.psw)
            continue;
        SqlExec(db,
                QStringLiteral("UPDATE DOLGOZO SET PSW=':NEWPSW' WHERE DOLGOZO=':CODE' AND "
                               "PSW=':OLDPSW'"),
                {{QStringLiteral("NEWPSW"), stored},
                 {QStringLiteral("CODE"), r.code},
                 {QStringLiteral("OLDPSW"), r.psw}});
    }
}

std::optional<OperatorLogin> CheckOperatorLogin(TUniSQLDatabase &db, const QString &code,
                                                const QString &password,
                                                const QString &adminPassword)
{
    OperatorLogin login;
    login.code = code.trimmed().toUpper();
    if (login.code.isEmpty())
        return std::nullopt;
    bool matched = false;
    {
        TUniSQLQuery q;
        q.SetDatabase(&db);
        q.SetSQL(QStringLiteral("SELECT PSW, JOGOK1, JOGOK2, JOGOK3, JOGOK4, JOGOK5, JOGOK6 "
                                "FROM DOLGOZO WHERE DOLGOZO=':CODE'"));
        q.SetParamText(QStringLiteral("CODE"), login.code);
        q.Open();
        for (; !q.Eof() && !matched; q.Next()) {
            if (!VerifyOperatorPassword(password, q.Fields(0).AsString()))
                continue;
            matched = true;
            login.hasRow = true;
            for (int i = 1; i <= 6; ++i)
                login.rights << (RightHolds(q.Fields(i).AsString()) ? QStringLiteral("I")
                                                                    : QStringLiteral("N"));
        }
    }
    const bool administrator = login.code == AdministratorCode;
    if (!matched) {
        const QByteArray typed = password.toUtf8();
        const QByteArray configured = adminPassword.toUtf8();
        const bool fallback =
            administrator && !adminPassword.isEmpty() && typed.size() == configured.size() &&
            CRYPTO_memcmp(typed.constData(), configured.constData(), size_t(typed.size())) == 0;
        if (!fallback)
            return std::nullopt;
    }
    if (administrator)
        login.rights = QStringList(6, QStringLiteral("I"));
    return login;
}

void SetOperatorPassword(TUniSQLDatabase &db, const QString &code, const QString &password)
{
    SqlExec(db, QStringLiteral("UPDATE DOLGOZO SET PSW=':NEWPSW' WHERE DOLGOZO=':CODE'"),
            {{QStringLiteral("NEWPSW"), HashOperatorPassword(password)},
             {QStringLiteral("CODE"), code.trimmed().toUpper()}});
}

std::optional<QString> LoadJournalRights(TUniSQLDatabase &db, const QString &code)
{
    if (!OperatorColumns(db).contains(QStringLiteral("NAPLOJOGOK")))
        return std::nullopt;
    std::optional<QString> rights =
        SqlValue(db, QStringLiteral("SELECT NAPLOJOGOK FROM DOLGOZO WHERE DOLGOZO=':CODE'"),
                 {{QStringLiteral("CODE"), code.trimmed()}});
    if (rights)
        rights->remove(QLatin1Char(' '));
    return rights;
}

bool CopyOperator(TUniSQLDatabase &from, TUniSQLDatabase &to, const QString &code,
                  const QString &copiedBy)
{
    // The columns come from the fixed list, never from the data.
    const QStringList fromColumns = OperatorColumns(from);
    QStringList columns;
    for (const QString &c : kTextColumns)
        if (c != QLatin1String("MODUSR") && fromColumns.contains(c))
            columns << c;
    if (!columns.contains(QStringLiteral("DOLGOZO")))
        return false;
    QStringList values;
    {
        TUniSQLQuery q;
        q.SetDatabase(&from);
        q.SetSQL(QStringLiteral("SELECT %1 FROM DOLGOZO WHERE DOLGOZO=':CODE'")
                     .arg(columns.join(QStringLiteral(", "))));
        q.SetParamText(QStringLiteral("CODE"), code.trimmed());
        q.Open();
        if (q.IsEmpty())
            return false;
        for (int i = 0; i < columns.size(); ++i)
            values << q.Fields(i).AsString();
    }
    PrepareOperatorsForLogin(to);
    if (OperatorExists(to, code))
        return false;
    const QStringList toColumns = OperatorColumns(to);
    QStringList names, params;
    QList<SqlParam> bound;
    for (int i = 0; i < columns.size(); ++i) {
        if (!toColumns.contains(columns[i]))
            continue;
        names << columns[i];
        // ":V1X" is no prefix of ":V10X".
        params << QStringLiteral("':V%1X'").arg(i);
        bound.append({QStringLiteral("V%1X").arg(i), values[i]});
    }
    names << QStringLiteral("UTMOD") << QStringLiteral("MODUSR");
    params << QStringLiteral("CURDATE()") << QStringLiteral("':COPIEDBY'");
    bound.append({QStringLiteral("COPIEDBY"), copiedBy.left(10)});
    SqlExec(to,
            QStringLiteral("INSERT INTO DOLGOZO (%1) VALUES (%2)")
                .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
            bound);
    return true;
}

int OperatorCount(TUniSQLDatabase &db)
{
    return SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM DOLGOZO"));
}

bool OperatorExists(TUniSQLDatabase &db, const QString &code)
{
    return SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM DOLGOZO WHERE DOLGOZO=':CODE'"),
                      {{QStringLiteral("CODE"), code.trimmed()}}) > 0;
}

} // namespace wz
