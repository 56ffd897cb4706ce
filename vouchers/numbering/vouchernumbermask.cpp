#include "vouchers/numbering/vouchernumbermask.h"

namespace wz {

QString VoucherNumberEditMask(const QString &szamforma)
{
    const QString format = szamforma.trimmed();
    if (format.isEmpty())
        return QString();
    QString mask = QStringLiteral(">");
    for (const QChar c : format) {
        if (c == QLatin1Char('N'))
            mask += QLatin1Char('9');
        else if (c == QLatin1Char('X') || c == QLatin1Char('?'))
            mask += QLatin1Char('x');
        else if (c == QLatin1Char('/'))
            mask += QStringLiteral("\\\\");
        else
            mask += QLatin1Char('\\') + QString(c); // every other character stands as it is
    }
    return mask + QStringLiteral(";_");
}

} // namespace wz
