#include "vatstatement/eusummary.h"

#include "core/dbcontrols/datasource.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/worktable.h"
#include "core/text/codepages.h"
#include "core/text/datetext.h"
#include "core/text/rounding.h"
#include "core/text/textfile.h"
#include "masterdata/listings/listframe.h"
#include "vatstatement/anyktext.h"

#include <array>

namespace wz {

// --- the field map ------------------------------------------------------

namespace {

// One line of comma-separated text: values may stand in double quotes.
QStringList SplitCommaTextLine(const QString &line)
{
    QStringList values;
    QString value;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                value += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                value += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            values << value;
            value.clear();
        } else {
            value += c;
        }
    }
    values << value;
    return values;
}

} // namespace

A60FieldMap A60FieldMap::Load(const QString &path)
{
    QStringList lines;
    LoadStringsFromFile(lines, path);
    A60FieldMap map;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList v = SplitCommaTextLine(lines[i]);
        if (v.size() >= 3)
            map.Add(v[2].trimmed(), v[1].trimmed());
    }
    return map;
}

void A60FieldMap::Add(const QString &name, const QString &code)
{
    codes.insert(name.toLower(), code);
}

QString A60FieldMap::LookupFieldCode(const QString &name) const
{
    return codes.value(name.toLower());
}

// --- the import file ----------------------------------------------------

namespace {

struct A60Sheet {
    const char *category;
    const char *sheet;
    const char *emptyColumn;
    std::array<const char *, 4> falseColumns;
};

// In the order of their "$d_lap" lines.
const std::array<A60Sheet, 4> kA60Sheets{{
    {"EUSI", "04", "D", {"E", "F", "G", nullptr}},
    {"EUSE", "03", "D", {"E", "F", "G", nullptr}},
    {"EUTI", "02", "F", {"G", "H", "I", "J"}},
    {"EUTE", "01", "F", {"G", "H", "I", "J"}},
}};

QString A60Value(const QString &value)
{
    QString v = value;
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

} // namespace

QStringList BuildA60Lines(const A60Input &in, const A60FieldMap &map)
{
    QStringList body{QStringLiteral("$info=")};
    const A60Company &c = in.Company;
    const QString euNumber = c.tartalek.trimmed().isEmpty()
                                 ? CleanEuTaxNumber(QStringLiteral("HU"), c.taxNumber).left(8)
                                 : CleanEuTaxNumber(QStringLiteral("HU"), c.tartalek);
    const QString from = in.From.toString(QStringLiteral("yyyyMMdd"));
    const QString to = in.To.toString(QStringLiteral("yyyyMMdd"));
    // A period counts both its first and its last day.
    const QString frequency =
        in.From.daysTo(in.To) + 1 > 31 ? QStringLiteral("N") : QStringLiteral("H");
    auto field = [&body](const QString &code, const QString &value) {
        body << code + u'=' + A60Value(value);
    };
    if (in.Year <= 2010) {
        field(QStringLiteral("17"), from);
        field(QStringLiteral("20"), to);
        field(QStringLiteral("1082"), QString());
        field(QStringLiteral("1084"), euNumber);
        field(QStringLiteral("7635"), c.name1.trimmed() + c.name2.trimmed());
        field(QStringLiteral("7638"), QString());
        field(QStringLiteral("9048"), c.irsz);
        field(QStringLiteral("9049"), c.varos);
        field(QStringLiteral("9050"), StreetNamePart(c.utca));
        field(QStringLiteral("9051"), SplitStreetAddress(c.utca, false));
        for (const char *code : {"9052", "9053", "9054", "9071"})
            field(QLatin1String(code), QString());
        field(QStringLiteral("10419"), frequency);
    } else {
        auto named = [&](const char16_t *name, const QString &value) {
            field(map.LookupFieldCode(QString::fromUtf16(name)), value);
        };
        named(u"bevtol", from);
        named(u"bevig", to);
        named(u"adóazonosító", QString());
        named(u"közösségi_adószám", euNumber);
        named(u"adózó_név", c.name1.trimmed() + c.name2.trimmed());
        if (in.Year <= 2019 || in.Edition == TEuOsszEdition::OptionA) {
            named(u"cím_irszám", c.irsz);
            named(u"cím_város", c.varos);
            named(u"cím_közterületnév", StreetNamePart(c.utca));
            named(u"cím_közterületjelleg", SplitStreetAddress(c.utca, false));
        }
        named(u"gyakoriság", frequency);
    }

    QHash<QString, int> counts;
    QHash<QString, bool> keepMissing;
    for (const A60Row &r : in.Rows) {
        const A60Sheet *sheet = nullptr;
        for (const A60Sheet &s : kA60Sheets)
            if (r.category == QLatin1String(s.category))
                sheet = &s;
        if (!sheet)
            continue;
        const QString orszag = r.orszag.trimmed().toUpper().left(2);
        const QString number = CleanEuTaxNumber(orszag, r.euTaxNumber);
        if (number.isEmpty()) {
            if (!keepMissing.contains(r.category))
                keepMissing.insert(r.category,
                                   in.keepMissingNumbers && in.keepMissingNumbers(r.category));
            if (!keepMissing.value(r.category))
                continue;
        }
        const int n = ++counts[r.category];
        const QString page = u'[' + QString::number((n - 1) / 24 + 1) + u']';
        const QString row = QString::number((n - 1) % 24 + 1);
        const QString prefix = u'[' + QLatin1String(sheet->sheet) + u']';
        auto cell = [&](const char *column, const QString &value) {
            body << map.LookupFieldCode(prefix + QLatin1String(column) + row) + page + u'=' +
                        A60Value(value);
        };
        cell("A", orszag.isEmpty() ? EuCountryCode(r.euTaxNumber) : orszag);
        cell("B", number);
        cell("C", QString::number(qint64(RoundHalfEven(r.net / 1000.0))));
        cell(sheet->emptyColumn, QString());
        for (const char *column : sheet->falseColumns)
            if (column)
                cell(column, QStringLiteral("false"));
    }

    QStringList head{QStringLiteral("$ny_azon=") +
                         QStringLiteral("%1").arg(in.Year % 100, 2, 10, QLatin1Char('0')) +
                         QStringLiteral("A60"),
                     QString(), QString()};
    int sheets = 0;
    int lapLine = 0;
    for (const A60Sheet &s : kA60Sheets) {
        ++lapLine;
        const int rows = counts.value(QLatin1String(s.category));
        if (rows == 0)
            continue;
        ++sheets;
        head << QStringLiteral("$d_lap%1=%2,%3")
                    .arg(lapLine)
                    .arg(QLatin1String(s.sheet))
                    .arg((rows - 1) / 24 + 1);
    }
    head[2] = QStringLiteral("$d_lapok_száma=") + QString::number(sheets);
    head[1] = QStringLiteral("$sorok_száma=") + QString::number(head.size() + body.size());
    return head + body;
}

QByteArray A60FileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += EncodeText(line, CodePage::Windows1250) + "\r\n";
    return bytes;
}

QString A60MissingNumberQuestion(const QString &category)
{
    return QStringLiteral("Vannak olyan \"") + category +
           QStringLiteral("\" ÁFA tételek a könyvelésben, amik esetén nem állapítható meg a "
                          "partner eu.adószáma.\n\nKívánja, hogy az ezekhez a tételekhez tartozó "
                          "összeg is szereplejen az import állományban?");
}

QString A60DoneText(const QString &path)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Az ÁNYK programba beolvasható adatokat tartalmazó import állomány "
                          "elkészült: ") +
           crlf + u' ' + path + crlf +
           AnykImportReadHint(QStringLiteral("ÁNYK-AbevJava"),
                              QStringLiteral("Szeriz/Egyedi importálás"),
                              QStringLiteral("IMP állományok")) +
           crlf + crlf + AnykImportCheckNote() + crlf + crlf +
           QStringLiteral("Az adatok exportálása során a program az ezer forintra kerekítést a "
                          "kerekítésre vonatkozó általános szabályok szerint végzi, ezért "
                          "elképzelhető, hogy a xxA60 nyomtatványon szereplő végösszesen és a "
                          "könyvelőprogram által előállított listán szereplő végösszesen "
                          "egymástól eltérő összeget tartalmaz.") +
           crlf +
           QStringLiteral("Amennyiben szükséges, a nyomtatvány beküldése elött lehetőség van a "
                          "nettó értékek utólagos módosítására is.");
}

// --- the lists ----------------------------------------------------------

EuSummary::EuSummary(TUniSQLDatabase &db, const EuSummaryInputs &in) : db(db), in(in)
{
}

namespace {

const QString kVoucherPartnersStem = QStringLiteral("toviossz");

QString EuWorkTable(const QString &key)
{
    return QuoteSqlIdentifier(WorkTableName(kVoucherPartnersStem, key));
}

// Lines of the types (without trailing blanks) and the FL condition.
QString EuTypeCondition(const char *types, const char *fl)
{
    return QStringLiteral("TRIM(A.AFATIPUS) IN (%1) AND %2")
        .arg(SqlTextList(QString::fromLatin1(types).split(u',')), QLatin1String(fl));
}

struct EuItemTypes {
    const char *types;
    const char *fl;
    const char *triangularFl; // nullptr: no triangular part
};

// Summary and detail lists of the four items; item 0 lists fewer types in detail.
const std::array<EuItemTypes, 4> kEuSummaryItems{{
    {"EUEX,EUEG,EU3V,EUSZ,EUVA", "A.FL='F'", "A.FL='F'"},
    {"EUIJ,EUIG,EUIM,EUI0,EUI2", "A.FL<>'X'", "A.FL='L'"},
    {"EUES", "A.FL='F'", nullptr},
    {"EUIS,EUS,EUKS", "A.FL<>'X'", nullptr},
}};
const EuItemTypes kEuDetailItem0{"EUEX,EUEG", "A.FL='F'", "A.FL='F'"};

struct EuCategory {
    const char *category;
    EuItemTypes types;
};
const std::array<EuCategory, 4> kEuExportCategories{{
    {"EUTE", {"EUEX,EUEG", "A.FL='F'", "A.FL='F'"}},
    {"EUTI", {"EUIJ,EUIG,EUIM,EUI0,EUI2", "A.FL<>'X'", "A.FL='L'"}},
    {"EUSE", {"EUES", "A.FL='F'", nullptr}},
    {"EUSI", {"EUIS,EUKS", "A.FL<>'X'", nullptr}},
}};

const QString kEuSumColumns = QStringLiteral(
    "COALESCE(P.ORSZAG,'') AS ORSZAG, COALESCE(P.EUADOSZAM,'') AS EUADOSZAM, '%1' AS kozb, "
    "SUM(A.NETTOFT) AS netto, COALESCE(MIN(P.PNEV1),'') AS pnev, COUNT(DISTINCT O.PAZON) AS db");

} // namespace

QString EuSummary::LineTable() const
{
    return in.Edition == TEuOsszEdition::OptionA ? QStringLiteral("AFA2002")
                                                 : QStringLiteral("AFA2013");
}

QString EuSummary::LinesFrom() const
{
    return QStringLiteral(" FROM %1 A JOIN BIZFEJ F ON F.EV=A.EV AND F.TIPUS=A.NAPLO AND "
                          "F.BIZSZAM=A.BIZSZAM AND COALESCE(F.ALL1,'')<>'S' %2 JOIN %3 O ON "
                          "O.EV=A.EV AND O.TIPUS=A.NAPLO AND O.BIZSZAM=A.BIZSZAM LEFT JOIN "
                          "PARTNER P ON P.PAZON=O.PAZON WHERE A.TELJDAT BETWEEN '%4' AND '%5' ")
        .arg(LineTable(),
             in.Edition == TEuOsszEdition::OptionA ? QStringLiteral("LEFT") : QString(),
             EuWorkTable(in.WorkstationKey), in.From.toString(QStringLiteral("yyyyMMdd")),
             in.To.toString(QStringLiteral("yyyyMMdd")));
}

void EuSummary::BuildVoucherPartners()
{
    m_voucherPartners.reset();
    m_voucherPartners.emplace(db, kVoucherPartnersStem, in.WorkstationKey);
    const QString t = m_voucherPartners->Sql();
    const QString y = QString::number(in.Year);
    const QString y1 = QString::number(in.Year - 1);
    const QString source = in.Edition == TEuOsszEdition::OptionA ? QStringLiteral("AFA2002")
                                                                 : QStringLiteral("AFA2013");
    // Option program A keeps next year's opening vouchers.
    const QString opening = in.Edition == TEuOsszEdition::OptionA
                                ? QString()
                                : QStringLiteral(" AND NOT (F.JELLEG='NY' AND F.EV>%1)").arg(y);
    SqlExec(db, QStringLiteral(
                    "CREATE TABLE %1 (EV integer, TIPUS char(2), BIZSZAM "
                    "char(10), PAZON char(8)); INSERT INTO %1 SELECT B.EV, B.TIPUS, B.BIZSZAM, "
                    "MAX(B.PAZON) FROM BIZTET B JOIN BIZFEJ F ON F.EV=B.EV AND F.TIPUS=B.TIPUS AND "
                    "F.BIZSZAM=B.BIZSZAM WHERE B.EV IN (%2, %3) AND COALESCE(B.HIBAJEL,'')<>'S'%4 "
                    "AND EXISTS (SELECT 1 FROM AFA2002 A WHERE A.EV=B.EV AND A.NAPLO=B.TIPUS AND "
                    "A.BIZSZAM=B.BIZSZAM AND SUBSTRING(A.TARTALEK,3,8)<'00000100') GROUP BY B.EV, "
                    "B.TIPUS, B.BIZSZAM; INSERT INTO %1 SELECT A.EV, A.NAPLO, A.BIZSZAM, "
                    "SUBSTRING(A.TARTALEK,3,8) FROM %5 A JOIN BIZFEJ F ON F.EV=A.EV AND "
                    "F.TIPUS=A.NAPLO AND F.BIZSZAM=A.BIZSZAM WHERE A.EV IN (%2, %3) AND "
                    "A.SORSZAM=1 AND SUBSTRING(A.TARTALEK,3,8)>='00000100'%4; CREATE INDEX "
                    "toviossz_i ON %1 (EV, TIPUS, BIZSZAM)")
                    .arg(t, y1, y, opening, source));
}

void EuSummary::NegateCreditNotes()
{
    QStringList sets;
    for (const char *c : {"NETTOFT", "AFAFT", "BRUTTOFT", "NETTODEV", "AFADEV", "BRUTTODEV"})
        sets << QStringLiteral("A.%1=IF(A.%1>0, -A.%1, A.%1)").arg(QLatin1String(c));
    SqlExec(db,
            QStringLiteral("UPDATE AFA2002 A JOIN BIZFEJ F ON F.EV=A.EV AND F.TIPUS=A.NAPLO AND "
                           "F.BIZSZAM=A.BIZSZAM SET %1 WHERE A.EV=:EV AND F.JELLEG IN ('KJ','BJ')")
                .arg(sets.join(QStringLiteral(", "))),
            {{QStringLiteral("EV"), QString::number(in.Year)}});
}

void EuSummary::DropVoucherPartners()
{
    m_voucherPartners.reset();
}

QString EuSummary::ItemCondition(int item, bool detail, bool triangular) const
{
    const EuItemTypes &t = detail && item == 0 ? kEuDetailItem0 : kEuSummaryItems[size_t(item)];
    if (triangular)
        return t.triangularFl ? EuTypeCondition("EU3K", t.triangularFl) : QString();
    return EuTypeCondition(t.types, t.fl);
}

QString EuSummary::ExportSql() const
{
    QStringList selects;
    for (const EuCategory &c : kEuExportCategories) {
        const QString head = QStringLiteral("SELECT '%1' AS kat, ").arg(QLatin1String(c.category));
        selects << head + kEuSumColumns.arg(u' ') + LinesFrom() + QStringLiteral(" AND ") +
                       EuTypeCondition(c.types.types, c.types.fl) +
                       QStringLiteral(" GROUP BY P.ORSZAG, P.EUADOSZAM");
        if (c.types.triangularFl)
            selects << head + kEuSumColumns.arg(u'X') + LinesFrom() + QStringLiteral(" AND ") +
                           EuTypeCondition("EU3K", c.types.triangularFl) +
                           QStringLiteral(" GROUP BY P.ORSZAG, P.EUADOSZAM");
    }
    return QStringLiteral("SELECT X.*, IF(X.db>1, CONCAT(X.pnev, ' (', X.db, ' partner)'), "
                          "X.pnev) AS nev FROM (") +
           selects.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") X ORDER BY X.kat, X.EUADOSZAM, X.kozb");
}

QList<A60Row> EuSummary::ExportRows()
{
    TUniSQLQuery q;
    SqlOpen(q, db, ExportSql());
    QList<A60Row> rows;
    for (q.First(); !q.Eof(); q.Next()) {
        A60Row r;
        r.category = q.FieldByName(QStringLiteral("kat")).AsString().trimmed();
        r.orszag = q.FieldByName(QStringLiteral("ORSZAG")).AsString();
        r.euTaxNumber = q.FieldByName(QStringLiteral("EUADOSZAM")).AsString();
        r.mark = q.FieldByName(QStringLiteral("kozb")).AsString();
        r.net = q.FieldByName(QStringLiteral("netto")).AsFloat();
        r.name = q.FieldByName(QStringLiteral("pnev")).AsString();
        r.partners = q.FieldByName(QStringLiteral("db")).AsInteger();
        rows << r;
    }
    return rows;
}

A60Company EuSummary::Company()
{
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT CEGNEV1, CEGNEV2, TARTALEK, ADOSZAM, IRSZ, VAROS, UTCA FROM CEG "
                           "WHERE EV=:EV"),
            {{QStringLiteral("EV"), QString::number(in.Year)}});
    A60Company c;
    if (q.IsEmpty())
        return c;
    auto text = [&q](const char *name) { return q.FieldByName(QLatin1String(name)).AsString(); };
    c.name1 = text("CEGNEV1");
    c.name2 = text("CEGNEV2");
    c.tartalek = text("TARTALEK");
    c.taxNumber = text("ADOSZAM");
    c.irsz = text("IRSZ");
    c.varos = text("VAROS");
    c.utca = text("UTCA");
    return c;
}

namespace {

// The page header of the EU lists, titled as the list.
void EuListHeader(ListFrame &frame, const A60Company &c, const QString &caption,
                  const EuSummaryInputs &in)
{
    TWHeader *h = frame.Header(frame.report->Title, 100);
    frame.Field(h, QStringLiteral("KIBE"), 4, 44, 600);
    frame.Field(h, QStringLiteral("CEGEU"), 4, 60, 400);
    frame.Field(h, QStringLiteral("IDOSZAK"), 4, 76, 400);
    frame.Set(QStringLiteral("CEGNEV"), c.name1.trimmed());
    frame.Set(QStringLiteral("TABLOKELTE"),
              DateDisplayText(QDate::currentDate()));
    frame.Set(QStringLiteral("KIBE"), caption);
    frame.Set(QStringLiteral("CEGEU"), QStringLiteral("EU adószám: ") + c.tartalek.trimmed());
    frame.Set(QStringLiteral("IDOSZAK"), DateDisplayText(in.From) +
                                             QStringLiteral(" - ") +
                                             DateDisplayText(in.To));
}

// Country, EU tax number, name, net amount and mark of a summed row.
void EuSumLine(ListFrame &frame, TWDetail *d)
{
    frame.Field(d, QStringLiteral("ORSZAG"), 4, 1, 30, true);
    frame.Field(d, QStringLiteral("EUADOSZAM"), 36, 1, 120, true);
    frame.Field(d, QStringLiteral("nev"), 160, 1, 300, true);
    frame.Field(d, QStringLiteral("netto"), 464, 1, 110, true);
    frame.Field(d, QStringLiteral("kozb"), 580, 1, 20, true);
}

} // namespace

void EuSummary::WriteList(int item, const QString &itemCaption, bool detail,
                          const ListingTarget &target, bool startPrinter)
{
    const A60Company company = Company();
    TUniSQLQuery q;
    TDataSource source;
    if (detail) {
        QStringList parts;
        for (bool triangular : {false, true}) {
            const QString condition = ItemCondition(item, true, triangular);
            if (condition.isEmpty())
                continue;
            parts << QStringLiteral(
                         "SELECT COALESCE(P.ORSZAG,'') AS ORSZAG, COALESCE(P.EUADOSZAM,'') AS "
                         "EUADOSZAM, '%1' AS kozb, CONCAT(COALESCE(P.EUADOSZAM,''), '%1') AS "
                         "csoport, A.NETTOFT AS netto, A.EV, A.NAPLO, A.BIZSZAM, "
                         "CONCAT(LEFT(A.TELJDAT,4), '.', MID(A.TELJDAT,5,2), '.', "
                         "MID(A.TELJDAT,7,2)) AS teljdat, COALESCE(P.PNEV1,'') AS pnev")
                             .arg(triangular ? u'X' : u' ') +
                         LinesFrom() + QStringLiteral(" AND ") + condition;
        }
        SqlOpen(q, db,
                parts.join(QStringLiteral(" UNION ALL ")) +
                    QStringLiteral(" ORDER BY EUADOSZAM, kozb, BIZSZAM"));
        source.SetDataSet(&q);
        ListFrame frame(QStringLiteral("afaosszesitor"),
                        QStringLiteral("ÁFA Alapok Részeletes Analitika EU-Adószámra rendezve"),
                        &source);
        EuListHeader(frame, company, itemCaption, in);
        TWGroup *group = frame.Group(QStringLiteral("EUAdoszam"), QStringLiteral("csoport"));
        TWHeader *gh = frame.GroupHeader(group, QStringLiteral("EUFej"), kListLine + 4);
        frame.Label(gh, QStringLiteral("EU Adószám:"), 4, 2, 80);
        frame.Field(gh, QStringLiteral("ORSZAG"), 86, 2, 30, true);
        frame.Field(gh, QStringLiteral("EUADOSZAM"), 118, 2, 140, true);
        frame.Field(gh, QStringLiteral("kozb"), 260, 2, 20, true);
        TWDetail *d = frame.Detail(kListLine + 2, group);
        frame.Field(d, QStringLiteral("netto"), 4, 1, 100, true);
        frame.Field(d, QStringLiteral("EV"), 110, 1, 40, true);
        frame.Field(d, QStringLiteral("NAPLO"), 152, 1, 24, true);
        frame.Field(d, QStringLiteral("BIZSZAM"), 180, 1, 90, true);
        frame.Field(d, QStringLiteral("teljdat"), 274, 1, 80, true);
        frame.Field(d, QStringLiteral("kozb"), 358, 1, 16, true);
        frame.Field(d, QStringLiteral("pnev"), 378, 1, 236, true);
        TWFooter *gf = frame.Footer(kListLine + 4, group);
        frame.Label(gf, QStringLiteral("EU adószám összesen:"), 110, 2, 160);
        frame.SumField(gf, QStringLiteral("GNETTO"), QStringLiteral("netto"), 4, 2, 100);
        TWFooter *f = frame.Footer();
        frame.Label(f, QStringLiteral("Vég Összesen:"), 110, 2, 160);
        frame.SumField(f, QStringLiteral("SNETTO"), QStringLiteral("netto"), 4, 2, 100);
        frame.Write(target, startPrinter);
        return;
    }
    QStringList parts;
    for (bool triangular : {false, true}) {
        const QString condition = ItemCondition(item, false, triangular);
        if (!condition.isEmpty())
            parts << QStringLiteral("SELECT ") + kEuSumColumns.arg(triangular ? u'X' : u' ') +
                         LinesFrom() + QStringLiteral(" AND ") + condition +
                         QStringLiteral(" GROUP BY P.ORSZAG, P.EUADOSZAM");
    }
    SqlOpen(q, db,
            QStringLiteral("SELECT X.*, IF(X.db>1, CONCAT(X.pnev, ' (', X.db, ' partner)'), "
                           "X.pnev) AS nev FROM (") +
                parts.join(QStringLiteral(" UNION ALL ")) +
                QStringLiteral(") X ORDER BY X.EUADOSZAM, X.kozb"));
    source.SetDataSet(&q);
    ListFrame frame(QStringLiteral("afaosszesito"),
                    QStringLiteral("ÁFA Alapok EU-Adószámra összesítve"), &source);
    EuListHeader(frame, company, itemCaption, in);
    EuSumLine(frame, frame.Detail(kListLine + 2));
    TWFooter *f = frame.Footer();
    frame.Label(f, QStringLiteral("Vég Összesen:"), 160, 2, 160);
    frame.SumField(f, QStringLiteral("SNETTO"), QStringLiteral("netto"), 464, 2, 110);
    frame.Write(target, startPrinter);
}

void EuSummary::WriteExportList(const ListingTarget &target, bool startPrinter)
{
    const A60Company company = Company();
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT E.*, CASE E.kat WHEN 'EUTE' THEN %1 WHEN 'EUTI' THEN %2 "
                           "WHEN 'EUSE' THEN %3 WHEN 'EUSI' THEN %4 ELSE '?\?\?' END AS katnev "
                           "FROM (")
                    .arg(SqlText(QStringLiteral(
                             "EU -ba irányuló termék értékesítések (Fiz. EUEX,EUEG,EU3K)")),
                         SqlText(QStringLiteral("EU -ból történő termék beszerzések "
                                                "(Fiz.EUIJ,EUIG,EUIM,EUI2,EUI0  Lev.EU3K)")),
                         SqlText(QStringLiteral("EU -ba irányuló szolgáltatás export (Fiz. EUES)")),
                         SqlText(QStringLiteral(
                             "EU -ból igénybevett szolgáltatás (Lev. + Fiz. EUIS,EUS,EUKS)"))) +
                ExportSql() + QStringLiteral(") E ORDER BY E.kat, E.EUADOSZAM, E.kozb"));
    TDataSource source;
    source.SetDataSet(&q);
    ListFrame frame(QStringLiteral("afaosszesitoexp"),
                    QStringLiteral("ÁFA Alapok EU-Adószámra összesítve"), &source);
    EuListHeader(frame, company, QString(), in);
    TWGroup *group = frame.Group(QStringLiteral("Kategoria"), QStringLiteral("kat"));
    TWHeader *gh = frame.GroupHeader(group, QStringLiteral("KatFej"), kListLine + 4);
    frame.Field(gh, QStringLiteral("katnev"), 4, 2, 600, true);
    EuSumLine(frame, frame.Detail(kListLine + 2, group));
    TWFooter *f = frame.Footer();
    frame.Label(f, QStringLiteral("Végösszesen:"), 160, 2, 160);
    frame.SumField(f, QStringLiteral("SNETTO"), QStringLiteral("netto"), 464, 2, 110);
    frame.Write(target, startPrinter);
}

} // namespace wz
