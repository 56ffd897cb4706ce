#include "vatstatement/vatlinerules.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"

namespace wz {

namespace {

QString RateText(int rate)
{
    return QString::number(rate).rightJustified(2);
}

} // namespace

QString VatLinePeriod(const QString &periodId, const QString &elvikimut)
{
    const QString id = periodId.trimmed();
    const QString y = elvikimut.left(4);
    const QString mm = elvikimut.mid(4, 2);
    const QChar kind = id.size() > 4 ? id.at(4) : QChar(u' ');
    QString period;
    if (kind == u' ') {
        period = y;
    } else if (kind == u'N') {
        const char q = mm < QLatin1String("04")   ? '1'
                       : mm < QLatin1String("07") ? '2'
                       : mm < QLatin1String("10") ? '3'
                                                  : '4';
        period = y + u'N' + QLatin1Char(q);
    } else if (kind == u'H') {
        period = y + u'H' + mm;
    } else if (kind == u'K') {
        period = y + u'K' + mm + (elvikimut.mid(6, 2) < QLatin1String("16") ? u'A' : u'B');
    } else {
        const QString yyyymm = elvikimut.left(6);
        const bool inside = yyyymm >= id.left(6) && yyyymm <= id.left(4) + id.right(2);
        period = inside ? id : y + u'H' + mm;
    }
    return period.leftJustified(8, u' ', true);
}

std::optional<std::array<QString, 3>> VatCategoryRates(const TVatListEngine &engine,
                                                       const QString &typeKey)
{
    const QString key = typeKey.leftJustified(6, u' ', true);
    for (int k = 1; k <= TVatListEngine::CategoryCount; ++k) {
        const TVatCategory &c = engine.Categories[size_t(k)];
        if (c.Code.leftJustified(6, u' ', true) == key)
            return std::array<QString, 3>{RateText(c.Rate1), RateText(c.Rate2), RateText(c.Rate3)};
    }
    return std::nullopt;
}

std::array<QString, 3> VatLineRates(const TVatListEngine &engine, const QString &typeKey,
                                    const QString &year, const QString &elvikimut)
{
    if (const auto rates = VatCategoryRates(engine, typeKey))
        return *rates;
    const QString two = QStringLiteral("  ");
    if (year < QLatin1String("2004"))
        return {QStringLiteral(" 0"), QStringLiteral("12"), QStringLiteral("25")};
    if (year < QLatin1String("2006"))
        return {QStringLiteral(" 5"), QStringLiteral("15"), QStringLiteral("25")};
    if (year < QLatin1String("2009"))
        return {QStringLiteral(" 5"), QStringLiteral("15"), QStringLiteral("20")};
    if (elvikimut < QLatin1String("200907"))
        return {QStringLiteral(" 5"), two, QStringLiteral("20")};
    return {QStringLiteral(" 5"), QStringLiteral("18"), QStringLiteral("25")};
}

int VatRateColumn(const QString &afasz, const std::array<QString, 3> &rates)
{
    if (afasz == rates[1] || afasz == QLatin1String("12"))
        return 2;
    static const QStringList third{QStringLiteral(" 7"), QStringLiteral("7"), QStringLiteral("20"),
                                   QStringLiteral("25"), QStringLiteral("xx")};
    if (afasz == rates[2] || third.contains(afasz))
        return 3;
    if (afasz == QLatin1String("5"))
        return 1;
    return afasz > rates[2] ? 3 : 1;
}

void PutInRateColumn(TVatListLine &line, int column, double net, double vat)
{
    switch (column) {
    case 1:
        line.Net1 = net;
        line.Vat1 = vat;
        break;
    case 2:
        line.Net2 = net;
        line.Vat2 = vat;
        break;
    default:
        line.Net3 = net;
        line.Vat3 = vat;
    }
}

QString VatVoucherKey(int year, const QString &journal, const QString &number)
{
    return QString::number(year) + u'|' + journal.trimmed() + u'|' + number.trimmed();
}

VatPostingLines ReadVatPostingLines(TUniSQLDatabase &db, const QString &rowTable)
{
    VatPostingLines lines;
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral(
                 "SELECT B.EV, B.TIPUS, B.BIZSZAM, B.SORSZAM, B.KONT1, B.KONT2, P.PNEV1, "
                 "P.ADOSZAM_1, P.EUADOSZAM FROM BIZTET B JOIN (SELECT DISTINCT EV, NAPLO, "
                 "BIZSZAM FROM %1) V ON V.EV=B.EV AND V.NAPLO=B.TIPUS AND V.BIZSZAM=B.BIZSZAM "
                 "LEFT JOIN PARTNER P ON P.PAZON=B.PAZON ORDER BY B.EV, B.TIPUS, B.BIZSZAM, "
                 "B.SORSZAM")
                 .arg(rowTable));
    q.Open();
    QString lastKey;
    int lastNumber = -1;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString key = VatVoucherKey(q.FieldByName(QStringLiteral("EV")).AsInteger(),
                                          q.FieldByName(QStringLiteral("TIPUS")).AsString(),
                                          q.FieldByName(QStringLiteral("BIZSZAM")).AsString());
        const int number = q.FieldByName(QStringLiteral("SORSZAM")).AsInteger();
        // A partner code kept twice in PARTNER must not double the line.
        if (key == lastKey && number == lastNumber)
            continue;
        lastKey = key;
        lastNumber = number;
        lines[key].append({q.FieldByName(QStringLiteral("KONT1")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("KONT2")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("PNEV1")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("ADOSZAM_1")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("EUADOSZAM")).AsString().trimmed()});
    }
    return lines;
}

} // namespace wz
