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

QString VoucherKeyCondition(const VoucherKey &key, const VoucherKeyColumns &columns)
{
    return QStringLiteral("%1=%2 AND %3='%4' AND %5='%6'")
        .arg(columns.year, QString::number(key.year), columns.journal, EscapeSqlText(key.journal),
             columns.number, EscapeSqlText(key.number));
}

} // namespace wz
