#include "core/text/versiontext.h"

#include <QStringList>

#include <optional>

namespace wz {

namespace {

std::optional<QList<qlonglong>> numericParts(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QList<qlonglong> parts;
    for (const QString &p : t.split(u'.')) {
        if (p.isEmpty() || p.size() > 18)
            return std::nullopt;
        for (const QChar c : p) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
        }
        parts.append(p.toLongLong());
    }
    return parts;
}

} // namespace

int CompareVersionTexts(const QString &a, const QString &b)
{
    const auto pa = numericParts(a);
    const auto pb = numericParts(b);
    if (!pa || !pb)
        return QString::compare(a.trimmed(), b.trimmed());
    const qsizetype n = qMax(pa->size(), pb->size());
    for (qsizetype i = 0; i < n; ++i) {
        const qlonglong x = i < pa->size() ? pa->at(i) : 0;
        const qlonglong y = i < pb->size() ? pb->at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace wz
