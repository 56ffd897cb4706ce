#include "core/mail/groupmailrequests.h"

#include "core/nav/navsecret.h"
#include "core/nav/smtpmail.h"
#include "core/settings/credentials.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/text/mailaddress.h"

#include <QJsonArray>

#include <exception>

QString PartnerCodeByNameAndAddress(TUniSQLDatabase &db, const QString &name,
                                    const QString &postcode, const QString &city,
                                    const QString &street)
{
    QString sql = QStringLiteral("SELECT PAZON FROM PARTNER WHERE 1=1");
    const std::pair<const char *, QString> fields[] = {
        {"PNEV1", name}, {"IRSZ", postcode}, {"VAROS", city}, {"CIM", street}};
    for (const auto &[column, value] : fields)
        if (value != QLatin1String("%"))
            sql +=
                QStringLiteral(" AND %1 LIKE %2").arg(QLatin1String(column), SqlLikeWhole(value));
    sql += QStringLiteral(" LIMIT 2");
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(sql);
    q.Open();
    if (q.RecordCount() != 1)
        return {};
    return q.FieldByName(QStringLiteral("PAZON")).AsString();
}

QString PartnerMailAddress(TUniSQLDatabase &db, const QString &code)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("SELECT MEGJ FROM PARTNER WHERE PAZON = ':PAZON' AND MEGJ LIKE '%@%'"));
    q.SetParamText(QStringLiteral("PAZON"), code);
    q.Open();
    if (q.RecordCount() == 0)
        return {};
    return wz::AddressFromNote(q.FieldByName(QStringLiteral("MEGJ")).AsString());
}

namespace {

QString text(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

QByteArray secretKey(const QJsonObject &request)
{
    const QString keyFile = text(request, "keyFile");
    return LoadOrCreateNavSecretKey(keyFile.isEmpty() ? NavSecretKeyPath() : keyFile);
}

QJsonObject answerPartners(const QJsonObject &request)
{
    const QJsonObject c = request.value(QLatin1String("connection")).toObject();
    TUniSQLDatabase db;
    db.Host = text(c, "host");
    db.Port = text(c, "port");
    db.User = text(c, "user");
    db.password = text(c, "password");
    db.Databasename = text(c, "database");
    db.Connect();
    QJsonArray codes;
    QJsonObject addresses;
    for (const QJsonValue &v : request.value(QLatin1String("pages")).toArray()) {
        const QJsonObject page = v.toObject();
        QString code = text(page, "code");
        const QString name = text(page, "name");
        if (code.isEmpty() && name != QLatin1String("%"))
            code = PartnerCodeByNameAndAddress(db, name, text(page, "postcode"), text(page, "city"),
                                               text(page, "street"));
        codes.append(code);
        if (!code.isEmpty() && !addresses.contains(code))
            addresses.insert(code, PartnerMailAddress(db, code));
    }
    return QJsonObject{{QStringLiteral("codes"), codes}, {QStringLiteral("addresses"), addresses}};
}

QJsonObject answerSend(const QJsonObject &request)
{
    const QJsonObject a = request.value(QLatin1String("account")).toObject();
    const QJsonObject l = request.value(QLatin1String("letter")).toObject();
    const SmtpAccount account{text(a, "server"), a.value(QLatin1String("port")).toInt(),
                              text(a, "user"), text(a, "password"), text(a, "caFile")};
    const SmtpLetter letter{text(l, "sender"), text(l, "recipient"), text(l, "subject"),
                            text(l, "body"), text(l, "attachmentFile")};
    QString why;
    const bool sent = SendSmtpLetter(account, letter, &why);
    return QJsonObject{{QStringLiteral("sent"), sent}, {QStringLiteral("why"), why}};
}

} // namespace

QJsonObject AnswerGroupMailRequest(const QJsonObject &request)
{
    try {
        const QString op = text(request, "op");
        if (op == QLatin1String("partners"))
            return answerPartners(request);
        if (op == QLatin1String("send"))
            return answerSend(request);
        if (op == QLatin1String("protect"))
            return QJsonObject{{QStringLiteral("stored"),
                                ProtectNavSecret(text(request, "password"), secretKey(request))}};
        if (op == QLatin1String("reveal")) {
            // Values of the older reversible form are read by its rule.
            const QString stored = text(request, "stored");
            const QString clear = IsProtectedNavSecret(stored)
                                      ? RevealNavSecret(stored, secretKey(request))
                                      : wz::UnscrambleCredential(stored);
            return QJsonObject{{QStringLiteral("password"), clear}};
        }
        return QJsonObject{{QStringLiteral("error"), QStringLiteral("Ismeretlen kérés: ") + op}};
    } catch (const std::exception &e) {
        return QJsonObject{{QStringLiteral("error"), QString::fromUtf8(e.what())}};
    }
}
