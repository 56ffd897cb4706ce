#include "optionb/analyses/composition.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/texthelpers.h"
#include "listings/trialbalance/balanceview.h"

#include <algorithm>

namespace wz {

QList<CompositionAccount> ReadComposition(TUniSQLDatabase &db, int year, int firstMonth,
                                          int lastMonth)
{
    firstMonth = std::clamp(firstMonth, 0, 15);
    lastMonth = std::clamp(lastMonth, 0, 15);
    QString sum = QStringLiteral("0");
    for (int m = firstMonth; m <= lastMonth; ++m)
        sum += QStringLiteral("+TARTOZIK_%1-KOVETEL_%1").arg(m);
    const QList<QStringList> rows = SqlTextRows(
        db, QStringLiteral("SELECT GYAZON, GYNEV, ") + sum +
                QStringLiteral(" FROM GYUJTOK WHERE EV=") + QString::number(year) +
                QStringLiteral(" AND CHAR_LENGTH(TRIM(GYAZON)) BETWEEN 1 AND 4 ORDER BY GYAZON"));
    QList<CompositionAccount> out;
    QStringList codes;
    for (const QStringList &r : rows) {
        CompositionAccount a;
        a.code = r.value(0).trimmed();
        a.name = r.value(1).trimmed();
        a.value = r.value(2).toDouble();
        // Liabilities and the closing class show their usual side as positive.
        if (a.code.startsWith(QLatin1Char('4')) || a.code.startsWith(QLatin1Char('9')))
            a.value = -a.value;
        codes << a.code;
        out << a;
    }
    const QList<int> parents = AccountPrefixParents(codes);
    for (int i = 0; i < out.size(); ++i)
        out[i].parent = parents.at(i);
    return out;
}

QColor CompositionColour(int index)
{
    static const QList<QColor> colours = [] {
        QList<QColor> c{Qt::red,
                        QColor(0, 255, 0),
                        Qt::yellow,
                        QColor(0, 128, 0),
                        Qt::black,
                        QColor(128, 0, 0),
                        QColor(192, 192, 192),
                        QColor(128, 128, 0),
                        QColor(0, 0, 128)};
        // Eleven steps of 80 above navy as a colour number (blue in the high byte).
        int number = 0x800000;
        for (int k = 0; k < 11; ++k) {
            number += 80;
            c << QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
        }
        c << Qt::black;
        return c;
    }();
    if (index < colours.size())
        return colours.at(std::max(index, 0));
    return colours.at(1 + (index - colours.size()) % (colours.size() - 1));
}

QStringList CompositionTitle(const QString &company, const QString &nodeText, int year,
                             int firstMonth, int lastMonth)
{
    return {company, nodeText,
            QStringLiteral("Összetétele  Év:") + QString::number(year) + QStringLiteral(" Hó:") +
                QString::number(firstMonth) + QLatin1Char('-') + QString::number(lastMonth),
            QString()};
}

QString CompositionTitleLine(const QString &childText, double value)
{
    return childText + QStringLiteral(":  ") + FormatAmount(value).rightJustified(14);
}

} // namespace wz
