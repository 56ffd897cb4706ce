#include "masterdata/partners/partnercode.h"

#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "masterdata/partners/partners.h"

#include <set>

namespace wz {

namespace {

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString eightDigits(qint64 number)
{
    return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
}

} // namespace

QString NormalizePartnerCode(const QString &typed)
{
    if (typed.isEmpty())
        return QString();
    QString code = typed;
    const int slash = code.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        code[slash] = QLatin1Char('-');
    if (!code.contains(QLatin1Char('-'))) {
        if (code.size() <= 6)
            code += QStringLiteral("-00");
        else
            code = code.left(6) + QLatin1Char('-') + code.mid(6, 2);
    }
    code = code.left(9);
    while (code.size() < 9)
        code.prepend(QLatin1Char('0'));
    return code;
}

QString StoredPartnerCode(const QString &normalized)
{
    return normalized.left(6) + normalized.mid(7, 2);
}

QString ShownPartnerCode(const QString &stored)
{
    return stored.left(6) + QLatin1Char('-') + stored.mid(6);
}

QString PaddedPartnerCode(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return text;
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    QString head = dash < 0 ? text : text.left(dash);
    QString tail = dash < 0 ? QString() : text.mid(dash + 1);
    while (head.size() < 6)
        head.prepend(QLatin1Char('0'));
    while (tail.size() < 2 && head.size() + tail.size() <= 7)
        tail.prepend(QLatin1Char('0'));
    return head + tail;
}

std::optional<QString> NextHundredPartnerCode(TUniSQLDatabase &company)
{
    const QString largest =
        SqlValue(company, QStringLiteral("SELECT MAX(PAZON) FROM PARTNER WHERE PAZON<='99999999'"))
            .value_or(QString())
            .trimmed();
    if (!allDigits(largest))
        return QStringLiteral("00000100");
    const qint64 next = (largest.toLongLong() + 100) / 100 * 100;
    if (next > 99999999)
        return std::nullopt;
    return eightDigits(next);
}

std::optional<QString> NextHundredPartnerCodeInRange(TUniSQLDatabase &company, const QString &low,
                                                     const QString &high)
{
    const QString largest =
        SqlValue(company,
                 QStringLiteral("SELECT MAX(PAZON) FROM PARTNER WHERE PAZON BETWEEN ':LOW' AND"
                                " ':HIGH'"),
                 {{QStringLiteral("LOW"), low}, {QStringLiteral("HIGH"), high}})
            .value_or(QString())
            .trimmed();
    if (!allDigits(largest))
        return low;
    const qint64 next = (largest.toLongLong() + 100) / 100 * 100;
    if (next > high.toLongLong())
        return std::nullopt;
    return eightDigits(next);
}

std::optional<QString> FirstFreeMainPartnerCode(TUniSQLDatabase &company)
{
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral("SELECT PAZON FROM PARTNER WHERE PAZON BETWEEN '00000002' AND "
                            "'00099900' ORDER BY PAZON"));
    q.Open();
    // Only codes of variant 00 take a main code.
    std::set<qint64> taken;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString code = q.Fields(0).AsString().trimmed();
        if (!allDigits(code))
            continue;
        const qint64 value = code.toLongLong();
        if (value >= 2 && value <= 99900 && value % 100 == 0)
            taken.insert(value / 100);
    }
    for (qint64 i = 3; i <= 998; ++i)
        if (!taken.count(i))
            return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')) + QStringLiteral("00");
    return std::nullopt;
}

QString NextVariantPartnerCode(TUniSQLDatabase &company, const QString &code)
{
    const QString main = code.left(6);
    const QString ceiling = main + QStringLiteral("99");
    const QString below =
        SqlValue(company,
                 QStringLiteral("SELECT MAX(PAZON) FROM PARTNER WHERE PAZON<") + SqlText(ceiling))
            .value_or(QString())
            .trimmed();
    // The largest variant of this main code; a code of another main code
    // (the current one is variant 99) gives no variant number.
    if (below.size() == 8 && below.left(6) == main && allDigits(below.mid(6)))
        return main + QStringLiteral("%1").arg(below.mid(6).toInt() + 1, 2, 10, QLatin1Char('0'));
    return ceiling;
}

void PostNewPartner(TUniSQLTable &table, const QString &proposed, const PartnerCodeRule &rule)
{
    if (!table.Database())
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    TUniSQLDatabase &db = *table.Database();
    TSqlField &field = table.FieldByName(QStringLiteral("PAZON"));
    TTableLock lock(db, QStringLiteral("LOCK TABLES PARTNER WRITE"), TableLockWait::Once());
    QString code = field.AsString().trimmed();
    if (PartnerCodeExists(db, code)) {
        if (!rule || code != proposed.trimmed())
            throw EMessageError(kPartnerCodeTaken);
        const std::optional<QString> next = rule(db);
        if (!next || PartnerCodeExists(db, *next))
            throw EMessageError(kNoFreePartnerCode);
        code = *next;
        field.SetAsString(code);
    }
    try {
        table.Post();
    } catch (const EDatabaseError &) {
        // The unique index refused a code that a program without this lock
        // wrote meanwhile.
        if (PartnerCodeExists(db, code))
            throw EMessageError(kPartnerCodeTaken);
        throw;
    }
}

} // namespace wz
