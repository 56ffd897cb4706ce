#include "customerfirm/supplementreports.h"

#include "core/dbcontrols/datasource.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/text/datetext.h"
#include "customerfirm/bonuscontract.h"
#include "masterdata/listings/listframe.h"

#include <QDate>
#include <QFont>

#include <cmath>

namespace wz {

namespace {

constexpr int kInfoLines = 9;

QString WholeAmount(double value)
{
    QString digits = QString::number(std::llround(std::fabs(value)));
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return value < -0.5 ? QLatin1Char('-') + digits : digits;
}

QString Joined(const QStringList &parts, const QString &separator = QStringLiteral(" "))
{
    QStringList kept;
    for (const QString &p : parts)
        kept << p.trimmed();
    return kept.join(separator).trimmed();
}

// The notes as the sheet prints them: eight lines, the rest on the ninth.
QStringList InfoLines(const QStringList &texts)
{
    QStringList lines(kInfoLines);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i < kInfoLines - 1)
            lines[i] = texts[i];
        else
            lines[kInfoLines - 1] += texts[i];
    }
    return lines;
}

} // namespace

TWHeader *SupplementPageHead(ListFrame &l, const QString &title, int height)
{
    auto *h = new TWHeader(l.main);
    h->setObjectName(QStringLiteral("Fej"));
    h->RepeatNewpage = true;
    h->resize(kListWidth, height);
    l.Label(h, QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")), 4, 2, 100);
    l.Label(h, title, 180, 2, 300)->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    auto *page = new TWPageNo(h);
    page->setObjectName(QStringLiteral("PageNo"));
    page->setGeometry(560, 2, 40, kListLine);
    return h;
}

QString ThresholdText(double value)
{
    if (std::fabs(value - kOpenThreshold) < 0.5)
        return QStringLiteral("0");
    return WholeAmount(value);
}

void PrintDataSheet(TUniSQLDatabase &company, const ListingTarget &target, const QString &partner,
                    bool startPrinter)
{
    QStringList columns{QStringLiteral("P.PAZON"),
                        QStringLiteral("P.PNEV1"),
                        QStringLiteral("P.PNEV2"),
                        QStringLiteral("P.IRSZ"),
                        QStringLiteral("P.VAROS"),
                        QStringLiteral("P.CIM"),
                        QStringLiteral("P.BANKSZ3"),
                        QStringLiteral("P.ADOSZAM_1"),
                        QStringLiteral("P.EUADOSZAM"),
                        QStringLiteral("P.BANKSZ1_1"),
                        QStringLiteral("P.BANKSZ2"),
                        QStringLiteral("P.MEGJ"),
                        QStringLiteral("P.BANK"),
                        QStringLiteral("P.HATIDO"),
                        QStringLiteral("K.BSZSZAM"),
                        QStringLiteral("DATE_FORMAT(K.BSZKELTE, '%Y.%m.%d')"),
                        QStringLiteral("DATE_FORMAT(K.BSZELFOG, '%Y.%m.%d')"),
                        QStringLiteral("K.BSZSTATUSZ"),
                        QStringLiteral("K.BSZTIPUS"),
                        QStringLiteral("K.PGROUP"),
                        QStringLiteral("K.TARTALEK1")};
    const int fixed = int(columns.size());
    for (int k = 1; k <= 9; ++k)
        columns << QStringLiteral("K.") + NumberedColumn("ERTEKH", k)
                << QStringLiteral("K.") + NumberedColumn("BSZ", k + 1);
    for (int k = 1; k <= 5; ++k)
        columns << QStringLiteral("K.") + NumberedColumn("VALLALEV", k)
                << QStringLiteral("K.") + NumberedColumn("VALLALBEV", k);
    QStringList selected;
    for (const QString &c : columns)
        selected << QStringLiteral("IFNULL(%1, '')").arg(c);
    const QList<QStringList> rows = SqlTextRows(
        company, QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) +
                     QStringLiteral(" FROM PARTNER P LEFT JOIN PKIEG K ON K.PAZON=P.PAZON WHERE "
                                    "P.PAZON=") +
                     SqlText(partner) + QStringLiteral(" ORDER BY K.EVTOL, K.EVIG"));
    QStringList notes;
    for (const QStringList &r : SqlTextRows(
             company, QStringLiteral("SELECT TXT FROM PINFO WHERE PAZON=") + SqlText(partner) +
                          QStringLiteral(" ORDER BY PAZON, SORSZAM, TXT")))
        notes << r.value(0);
    const QStringList info = InfoLines(notes);

    TDataSource source; // the lines are given one by one
    ListFrame l(kDataSheetReport, QStringLiteral("Partner adatai"), &source);
    SupplementPageHead(l, QStringLiteral("Partner adatai"), 24);
    TWDetail *d = l.Detail(40 * kListLine);
    int top = 2;
    const auto line = [&](const QString &caption, const QString &id, int width = 400) {
        if (!caption.isEmpty())
            l.Label(d, caption, 4, top, 200);
        l.Field(d, id, 206, top, width);
        top += kListLine;
    };
    line(QStringLiteral("Partner:"), QStringLiteral("PARTNER"));
    line(QStringLiteral("Név:"), QStringLiteral("NEV"));
    line(QStringLiteral("Cím:"), QStringLiteral("CIM"));
    line(QStringLiteral("Telefon:"), QStringLiteral("BANKSZ3"));
    line(QStringLiteral("Adószám:"), QStringLiteral("ADOSZAM_1"));
    line(QStringLiteral("EU adószám:"), QStringLiteral("EUADOSZAM"));
    line(QStringLiteral("Bankszámlák:"), QStringLiteral("BANKSZAMLAK"));
    line(QStringLiteral("Megjegyzés:"), QStringLiteral("MEGJ"));
    line(QString(), QStringLiteral("BANK"));
    line(QStringLiteral("Fizetési határidő:"), QStringLiteral("HATIDO"));
    line(QStringLiteral("Bónusz szerződés száma / kelte:"), QStringLiteral("BSZSZAM_KELTE"));
    line(QStringLiteral("elfogadva:"), QStringLiteral("BSZELFOG"));
    line(QStringLiteral("státusza:"), QStringLiteral("BSZSTATUSZ"));
    line(QStringLiteral("típusa:"), QStringLiteral("BSZTIPUS"));
    l.Label(d, QStringLiteral("Érték határok"), 4, top, 200);
    l.Label(d, QStringLiteral("%"), 306, top, 60);
    top += kListLine;
    for (int k = 1; k <= 9; ++k) {
        l.Field(d, NumberedColumn("ERTEKH", k), 4, top, 120);
        l.Label(d, QStringLiteral("- fölött"), 130, top, 60);
        l.Field(d, NumberedColumn("BSZ", k + 1), 306, top, 60);
        top += kListLine;
    }
    l.Label(d, QStringLiteral("Vállalt bevétel"), 4, top, 200);
    top += kListLine;
    l.Label(d, QStringLiteral("Év"), 4, top, 60);
    l.Label(d, QStringLiteral("Összeg"), 70, top, 120);
    top += kListLine;
    for (int k = 1; k <= 5; ++k) {
        l.Field(d, NumberedColumn("VALLALEV", k), 4, top, 60);
        l.Field(d, NumberedColumn("VALLALBEV", k), 70, top, 120);
        top += kListLine;
    }
    l.Label(d, QStringLiteral("Egyéb információ:"), 4, top, 200);
    top += kListLine;
    for (int i = 1; i <= kInfoLines; ++i) {
        l.Field(d, NumberedColumn("INFO", i), 4, top, 600);
        top += kListLine;
    }
    line(QStringLiteral("Partner csoport:"), QStringLiteral("PGROUP"));
    line(QStringLiteral("Bonusz kedvezményzett:"), QStringLiteral("TARTALEK1"));

    l.WriteLines(target, int(rows.size()), [&](int i) {
        const QStringList &r = rows.at(i);
        const auto v = [&r](int c) { return r.value(c).trimmed(); };
        l.Set(QStringLiteral("PARTNER"), v(0));
        l.Set(QStringLiteral("NEV"), Joined({v(1), v(2)}));
        l.Set(QStringLiteral("CIM"), Joined({v(3), v(4), v(5)}));
        l.Set(QStringLiteral("BANKSZ3"), v(6));
        l.Set(QStringLiteral("ADOSZAM_1"), v(7));
        l.Set(QStringLiteral("EUADOSZAM"), v(8));
        l.Set(QStringLiteral("BANKSZAMLAK"), v(9) + QStringLiteral(" -- ") + v(10));
        l.Set(QStringLiteral("MEGJ"), v(11));
        l.Set(QStringLiteral("BANK"), v(12));
        l.Set(QStringLiteral("HATIDO"), v(13));
        l.Set(QStringLiteral("BSZSZAM_KELTE"), Joined({v(14), v(15)}));
        l.Set(QStringLiteral("BSZELFOG"), v(16));
        l.Set(QStringLiteral("BSZSTATUSZ"), v(17));
        l.Set(QStringLiteral("BSZTIPUS"), v(18));
        l.Set(QStringLiteral("PGROUP"), v(19));
        l.Set(QStringLiteral("TARTALEK1"), v(20));
        int c = fixed;
        for (int k = 1; k <= 9; ++k) {
            const QString threshold = v(c++);
            l.Set(NumberedColumn("ERTEKH", k),
                  threshold.isEmpty() ? QString() : ThresholdText(threshold.toDouble()));
            l.Set(NumberedColumn("BSZ", k + 1), v(c++));
        }
        for (int k = 1; k <= 5; ++k) {
            l.Set(NumberedColumn("VALLALEV", k), v(c++));
            const QString amount = v(c++);
            l.Set(NumberedColumn("VALLALBEV", k),
                  amount.isEmpty() ? QString() : WholeAmount(amount.toDouble()));
        }
        for (int n = 1; n <= kInfoLines; ++n)
            l.Set(NumberedColumn("INFO", n), info.at(n - 1));
    });
    if (startPrinter)
        StartListPrinter(target, kDataSheetReport);
}

} // namespace wz
