#include "vatstatement/finalvatlistings.h"

#include "core/dbcontrols/datasource.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/journals/journals.h"
#include "masterdata/listings/listframe.h"

namespace wz {

namespace {

// 1-based character ranges as the captions name them; short ids give what
// they have.
QString Chars(const QString &text, int first, int last)
{
    return text.mid(first - 1, last - first + 1);
}

void AppendClosingIds(TUniSQLDatabase &db, const QString &table, bool ordered, QStringList &ids)
{
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT DISTINCT TENYLKIMUT FROM ") + table +
                QStringLiteral(" WHERE TENYLKIMUT>'0'") +
                (ordered ? QStringLiteral(" ORDER BY TENYLKIMUT") : QString()));
    for (q.First(); !q.Eof(); q.Next())
        ids << q.Fields(0).AsString();
}

} // namespace

QString FinalListingCaption(const QString &periodId)
{
    const QString id = periodId + QString(6, QLatin1Char(' '));
    const QString year = id.left(4);
    switch (id.at(4).unicode()) {
    case 'N':
        return year + u' ' + Chars(id, 6, 7) + QStringLiteral(".Negyedév");
    case 'H':
        return year + u' ' + Chars(id, 6, 7) + QStringLiteral(".Hónap");
    case 'K':
        return year + u' ' + Chars(id, 6, 8) + QStringLiteral(".Fél hónap");
    case ' ':
        return year + QStringLiteral(".Év");
    default:
        return year + u' ' + Chars(id, 5, 6) + QStringLiteral(" - ") + Chars(id, 7, 8) +
               QStringLiteral(" speciális");
    }
}

QString VatClosingCaption(const QString &periodId)
{
    if (periodId.isEmpty())
        return QString();
    const QString id = periodId + u' ';
    const QString year = id.left(4);
    const QChar kind = id.size() > 4 ? id.at(4) : QChar(u' ');
    switch (kind.unicode()) {
    case ' ':
        return year + QStringLiteral(" éves bevallás");
    case 'H':
        return year + u' ' + Chars(id, 6, 7) + QStringLiteral(" havi bevallás");
    case 'K':
        return year + u' ' + Chars(id, 6, 8) + QStringLiteral(" fél havi bevallás");
    case 'N':
        return year + u' ' + Chars(id, 6, 8) + QStringLiteral(" negyedéves bevallás");
    default:
        return year + u'/' + Chars(id, 5, 6) + u'-' + Chars(id, 7, 8) +
               QStringLiteral(" speciális bevallás");
    }
}

QStringList ReadFinalVatListings(TUniSQLDatabase &db, bool singleEntry, bool optionProgramA)
{
    if (!db.Connected())
        db.Connect();
    QStringList ids;
    AppendClosingIds(db, singleEntry ? QStringLiteral("AFA20021") : QStringLiteral("AFA2002"),
                     !optionProgramA, ids);
    const QString statementLines =
        optionProgramA && singleEntry ? QStringLiteral("AFA20131") : QStringLiteral("AFA2013");
    try {
        AppendClosingIds(db, statementLines, true, ids);
    } catch (const EDatabaseError &) {
        // No statement lines yet: the voucher lines' closings stand alone.
    }
    return ids;
}

void WriteVatVoucherLookup(TUniSQLDatabase &db, const VatVoucherLookupRequest &request,
                           const ListingTarget &target, bool startPrinter)
{
    if (!db.Connected())
        db.Connect();
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT * FROM AFA2002 WHERE EV=:PEV AND NAPLO=':PNAPLO' AND "
                           "BIZSZAM>=':PBSZTOL' AND BIZSZAM<=':PBSZIG' ORDER BY BIZSZAM, "
                           "SORSZAM"),
            {{QStringLiteral("PEV"), QString::number(request.year)},
             {QStringLiteral("PNAPLO"), request.journal},
             {QStringLiteral("PBSZTOL"), VoucherNumberForStorage(request.numberFrom)},
             {QStringLiteral("PBSZIG"), VoucherNumberForStorage(request.numberTo)}});

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("AFAholvolt"), QStringLiteral("AFAholvolt"), &source);
    TWHeader *h =
        r.Header(QStringLiteral("Melyik ÁFA kimutatásban szerepeltek a bizonylatok"), 110);
    r.Field(h, QStringLiteral("NAPLO"), 4, 44, 40);
    r.Label(h, QStringLiteral("Könyvelési év:"), 4, 62, 90);
    r.Field(h, QStringLiteral("EV"), 96, 62, 40);
    r.Label(h, QStringLiteral("Biz.szám:"), 150, 62, 60);
    r.Field(h, QStringLiteral("BSZTOL"), 212, 62, 80);
    r.Label(h, QStringLiteral("-tól"), 294, 62, 30);
    r.Field(h, QStringLiteral("BSZIG"), 326, 62, 80);
    struct Column {
        const char *caption;
        int left, width;
    };
    const Column heads[] = {{"Biz.szam", 4, 80},
                            {"Telj.kelte", 86, 70},
                            {"EBiz.szam", 158, 200},
                            {"ÁFA tipus", 360, 60},
                            {"ÁFA bevallás", 422, 190}};
    for (const Column &c : heads)
        r.Label(h, QString::fromUtf8(c.caption), c.left, 88, c.width);

    TWDetail *detail = r.Detail(kListLine + 2);
    r.Field(detail, QStringLiteral("BIZSZAM"), 4, 1, 80, true);
    r.Field(detail, QStringLiteral("TELJKELTE"), 86, 1, 70);
    r.Field(detail, QStringLiteral("EBIZSZAM"), 158, 1, 200, true);
    r.Field(detail, QStringLiteral("AFATIPUS"), 360, 1, 60, true);
    r.Field(detail, QStringLiteral("BEVALLAS"), 422, 1, 190);
    detail->OnEnter = [&](TWBand &) {
        const QString d = q.FieldByName(QStringLiteral("TELJDAT")).AsString().trimmed();
        r.Set(QStringLiteral("TELJKELTE"), d.left(4) + u'.' + d.mid(4, 2) + u'.' + d.mid(6, 2));
        r.Set(QStringLiteral("BEVALLAS"),
              VatClosingCaption(q.FieldByName(QStringLiteral("TENYLKIMUT")).AsString().trimmed()));
    };
    r.Footer(4);

    r.Set(QStringLiteral("CEGNEV"), TrialBalanceCompanyName(db, request.year));
    r.Set(QStringLiteral("TABLOKELTE"), DateDisplayText(request.listDate));
    r.Set(QStringLiteral("NAPLO"), request.journal);
    r.Set(QStringLiteral("EV"), QString::number(request.year));
    r.Set(QStringLiteral("BSZTOL"), request.numberFrom);
    r.Set(QStringLiteral("BSZIG"), request.numberTo);
    r.Write(target, startPrinter);
}

} // namespace wz
