#include "core/sql/voucherkey.h"

#include "core/sql/sqlliterals.h"

namespace wz {

VoucherKeyColumns VoucherKeyColumns::Linked()
{
    return {QStringLiteral("KAPCSBIZ_EV"), QStringLiteral("KAPCSBIZ_TIP"),
            QStringLiteral("KAPCSBIZ_BSZ")};
}

VoucherKeyColumns VoucherKeyColumns::Of(const QString &alias) const
{
    const QString prefix = alias + QLatin1Char('.');
    return {prefix + year, prefix + journal, prefix + number};
}

namespace {

QString KeyList(const VoucherKey &key, const VoucherKeyColumns &columns, const QString &separator)
{
    return columns.year + QLatin1Char('=') + QString::number(key.year) + separator +
           columns.journal + QLatin1Char('=') + SqlText(key.journal) + separator + columns.number +
           QLatin1Char('=') + SqlText(key.number);
}

} // namespace

QString VoucherKeyCondition(const VoucherKey &key, const VoucherKeyColumns &columns)
{
    return KeyList(key, columns, QStringLiteral(" AND "));
}

QString VoucherKeyAssignment(const VoucherKey &key, const VoucherKeyColumns &columns)
{
    return KeyList(key, columns, QStringLiteral(", "));
}

} // namespace wz
