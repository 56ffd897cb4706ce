#include "vouchers/postinglines/linkedvouchersearch.h"

#include "core/sql/sqlliterals.h"

#include <algorithm>

namespace wz {

namespace {

QString Amount(double v)
{
    return QString::number(v, 'f', 4);
}

const QString VoucherKeyOrder = QStringLiteral("F.EV, F.TIPUS, F.BIZSZAM");

} // namespace

QString CompleteSearchPartner(const QString &typed)
{
    QString t = typed.trimmed();
    if (!t.contains(QLatin1Char('-')))
        t += QStringLiteral("-00");
    else if (t.right(2).contains(QLatin1Char('-')))
        t += QLatin1Char('0');
    return t.rightJustified(9, QLatin1Char('0'));
}

QString OpenItemSearchSql(const OpenItemSearch &s)
{
    QString sql = QStringLiteral(
                      "SELECT DISTINCT F.EV AS `Év`, F.TIPUS AS `Napló`, F.BIZSZAM AS `Bizszám`, "
                      "P.PNEV1 AS `Partner`, F.DATUM2 AS `Bizkelte`, F.DATUM3 AS `Esedékes`, "
                      "F.DEV3 AS `Fizetetndő`, F.DEV4 AS `Fizetve`, F.DEV3-F.DEV4 AS `Nyitott`, "
                      "F.EBIZSZAM AS `Ebizszám`, T.PAZON AS `Kód` "
                      "FROM BIZFEJ F LEFT OUTER JOIN BIZTET T ON T.EV=F.EV AND T.TIPUS=F.TIPUS AND "
                      "T.BIZSZAM=F.BIZSZAM LEFT OUTER JOIN PARTNER P ON P.PAZON=T.PAZON "
                      "WHERE F.EV=%1 AND F.ALL1<>'S'")
                      .arg(s.year);
    if (s.onlyOpenInvoices)
        sql += QStringLiteral(" AND F.DEV3-F.DEV4<>0 AND F.JELLEG IN ('KI','KJ','BE','BJ','NY')");
    QString order = QStringLiteral("F.DATUM3, F.BIZSZAM");
    switch (s.criterion) {
    case OpenItemCriterion::JournalNumber: {
        // Voucher numbers are typed with "\" and stored with "/".
        QString number = s.number.trimmed();
        number.replace(QLatin1Char('\\'), QLatin1Char('/'));
        sql += QStringLiteral(" AND F.TIPUS=") + SqlText(s.journal.trimmed()) +
               QStringLiteral(" AND F.BIZSZAM LIKE ") + SqlLikePrefix(number);
        order = VoucherKeyOrder;
        break;
    }
    case OpenItemCriterion::ExternalNumber:
        sql += QStringLiteral(" AND F.EBIZSZAM=") + SqlText(s.externalNumber.trimmed());
        break;
    case OpenItemCriterion::Date:
        sql += QStringLiteral(" AND F.DATUM2>=") + FormatSqlDate(s.date);
        order = QStringLiteral("F.DATUM2");
        break;
    case OpenItemCriterion::Partner: {
        const QString p = s.partner.trimmed();
        sql += QStringLiteral(" AND T.PAZON=") + SqlText(p.left(6) + p.mid(7, 2));
        break;
    }
    case OpenItemCriterion::OpenAmount:
        if (s.tenPercent) {
            const double a = s.openAmount * 0.9, b = s.openAmount * 1.1;
            sql += QStringLiteral(" AND F.DEV3-F.DEV4 BETWEEN ") + Amount(std::min(a, b)) +
                   QStringLiteral(" AND ") + Amount(std::max(a, b));
        } else {
            sql += QStringLiteral(" AND F.DEV3-F.DEV4=") + Amount(s.openAmount);
        }
        break;
    case OpenItemCriterion::WorkNumber:
        sql += QStringLiteral(" AND T.GYAZON1=") + SqlText(s.workNumber.trimmed());
        break;
    }
    if (s.orderColumn > 0)
        order = QString::number(s.orderColumn) + QStringLiteral(", ") + VoucherKeyOrder;
    return sql + QStringLiteral(" ORDER BY ") + order;
}

QString ExternalNumberSideLabel(const QString &direction)
{
    return direction == QStringLiteral("-") ? QStringLiteral("(Csak kiadások!)")
                                            : QStringLiteral("(Csak bevételek!)");
}

namespace {

QString SideKinds(const QString &direction)
{
    return direction == QStringLiteral("-") ? QStringLiteral("'BE','KJ'")
                                            : QStringLiteral("'KI','BJ'");
}

} // namespace

QString ExternalNumberSearchSql(const ExternalNumberSearch &s)
{
    // The collation ignores case, so the column needs no UPPER() and its
    // index serves the prefix. The places are filled in one pass: a later
    // arg() would fill a "%3" of the typed text too.
    QString sql =
        QStringLiteral(
            "SELECT DISTINCT F.EV AS `Év`, F.TIPUS AS `Napló`, F.BIZSZAM AS `Bizszám`, "
            "F.EBIZSZAM AS `Ebizszám`, F.DEV3-F.DEV4 AS `Fizetendő`, F.DATUM3 AS `Hatidő`, "
            "F.PENZNEM AS `Pénz`, P.PNEV1 AS `Név` "
            "FROM BIZFEJ F LEFT OUTER JOIN BIZTET T ON T.EV=F.EV AND T.TIPUS=F.TIPUS AND "
            "T.BIZSZAM=F.BIZSZAM LEFT OUTER JOIN PARTNER P ON P.PAZON=T.PAZON "
            "WHERE F.EBIZSZAM LIKE %1 AND F.EV>=%2 AND F.JELLEG IN (%3,'NY')")
            .arg(SqlLikePrefix(s.text.trimmed().toUpper()), QString::number(s.firstYear),
                 SideKinds(s.direction));
    if (s.onlyUnpaid)
        sql += QStringLiteral(" AND F.DEV4<>F.DEV3");
    if (s.orderColumn > 0)
        return sql + QStringLiteral(" ORDER BY ") + QString::number(s.orderColumn);
    return sql + QStringLiteral(" ORDER BY F.DATUM3, ") + VoucherKeyOrder;
}

QString ExternalNumberListSql(const ExternalNumberSearch &s)
{
    QString sql = QStringLiteral("SELECT DISTINCT EBIZSZAM FROM BIZFEJ WHERE EBIZSZAM<>'' AND "
                                 "EV>=%1 AND JELLEG IN (%2)")
                      .arg(s.firstYear)
                      .arg(SideKinds(s.direction));
    if (s.onlyUnpaid)
        sql += QStringLiteral(" AND DEV4<>DEV3");
    return sql + QStringLiteral(" ORDER BY EBIZSZAM");
}

QString PartnerNameSearchSql(const PartnerNameSearch &s)
{
    QString sql =
        QStringLiteral(
            "SELECT DISTINCT F.EV AS `Év`, F.TIPUS AS `Napló`, F.BIZSZAM AS `Bizszám`, "
            "P.PNEV1 AS `Név`, F.DATUM3 AS `Hatidő`, F.DEV3-F.DEV4 AS `Fizetendő`, "
            "F.PENZNEM AS `Pénz`, F.EBIZSZAM AS `Ebizszám` "
            "FROM BIZFEJ F JOIN BIZTET T ON T.EV=F.EV AND T.TIPUS=F.TIPUS AND "
            "T.BIZSZAM=F.BIZSZAM JOIN PARTNER P ON P.PAZON=T.PAZON "
            "WHERE P.PNEV1 LIKE %1 AND F.EV>=%2 AND F.JELLEG IN ('KI','KJ','BE','BJ','NY') "
            "AND F.ALL1<>'S'")
            .arg(SqlLikePrefix(s.name.trimmed()), QString::number(s.firstYear));
    sql += s.onlyUnpaid ? QStringLiteral(" AND F.DEV3-F.DEV4>0")
                        : QStringLiteral(" AND F.DEV3-F.DEV4>=0");
    if (s.debit3145 != s.credit4531) {
        const QString column = s.debit3145 ? QStringLiteral("K.KONT1") : QStringLiteral("K.KONT2");
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM BIZTET K WHERE K.EV=F.EV AND "
                              "K.TIPUS=F.TIPUS AND K.BIZSZAM=F.BIZSZAM AND (%1 LIKE '31%' OR "
                              "%1 LIKE '45%'))")
                   .arg(column);
    }
    const QString order = s.orderColumn > 0 ? QString::number(s.orderColumn) + QStringLiteral(", ")
                                            : QStringLiteral("F.DATUM3, ");
    return sql + QStringLiteral(" ORDER BY ") + order + VoucherKeyOrder;
}

} // namespace wz
