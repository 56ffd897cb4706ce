#include "imports/szamlazzfile.h"

#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/codepages.h"
#include "core/xls/xlshelper.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace wz {

namespace {

const QString kSzamlazzSection = QStringLiteral("SZAMLAZZ");
const QString kItemSection = QStringLiteral("CIKK_KONT");
const QString kPrefixSection = QStringLiteral("FELH_KONT_MSZ");
const QString kOrderMarker = QStringLiteral("[rendelésszám]");

QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// The key=value lines of a section as pairs.
QList<std::pair<QString, QString>> sectionPairs(const TBigIniFile &ini, const QString &section)
{
    QStringList lines;
    ini.ReadSectionValues(section, lines);
    QList<std::pair<QString, QString>> pairs;
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            pairs.append({line, QString()});
        else
            pairs.append({line.left(eq), line.mid(eq + 1)});
    }
    return pairs;
}

bool sameText(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString ruleCurrency(const QString &currency)
{
    const QString c = currency.trimmed().toUpper();
    return c == QLatin1String("FT") ? QStringLiteral("HUF") : c;
}

} // namespace

const QStringList &SzamlazzColumnNames()
{
    static const QStringList names{
        QStringLiteral("Számlaszám"),
        QStringLiteral("Számla típus"),
        QStringLiteral("Hivatkozási számlaszám"),
        QStringLiteral("Számla kelte"),
        QStringLiteral("Telj. időpontja"),
        QStringLiteral("Fiz. határidő"),
        QStringLiteral("Fizetés módja"),
        QStringLiteral("Rendelésszám"),
        QStringLiteral("Nyelv"),
        QStringLiteral("Devizanem"),
        QStringLiteral("Árfolyam bank"),
        QStringLiteral("Árfolyam"),
        QStringLiteral("Vevő neve"),
        QStringLiteral("Vevő azonosító"),
        QStringLiteral("Vevő országa."),
        QStringLiteral("Vevő irsz."),
        QStringLiteral("Vevő város"),
        QStringLiteral("Vevő utca"),
        QStringLiteral("Vevő adószám"),
        QStringLiteral("Vevő adószám EU"),
        QStringLiteral("Nettó összesen"),
        QStringLiteral("Áfa összesen"),
        QStringLiteral("Bruttó összesen"),
        QStringLiteral("Kifizetett összeg"),
        QStringLiteral("Kifizetés dátuma"),
        QStringLiteral("Főkönyv vevő"),
        QStringLiteral("Főkönyv vevő azonosító"),
        QStringLiteral("Főkönyvi dátum"),
        QStringLiteral("Futárcég"),
        QStringLiteral("Termék, szolgáltatás"),
        QStringLiteral("Termék, szolgáltatás azonosító"),
        QStringLiteral("Mennyiség"),
        QStringLiteral("Mennyiségi egység"),
        QStringLiteral("Nettó egységár"),
        QStringLiteral("Áfakulcs"),
        QStringLiteral("Tétel nettó érték"),
        QStringLiteral("Tétel áfa érték"),
        QStringLiteral("Tétel bruttó érték"),
        QStringLiteral("Tétel árbevétel főkönyv"),
        QStringLiteral("Tétel árbevétel áfa"),
        QStringLiteral("Tétel gazdasági esemény"),
        QStringLiteral("Tétel áfa gazdasági esemény"),
        QStringLiteral("Tétel megjegyzés"),
        QStringLiteral("Tétel árrés áfaalap"),
    };
    return names;
}

const QStringList &SzamlazzExportColumnNames()
{
    static const QStringList names =
        SzamlazzColumnNames() + QStringList{QStringLiteral("Folyamatos teljesítés"),
                                            QStringLiteral("Elszámolási időszak kezdete"),
                                            QStringLiteral("Elszámolási időszak vége")};
    return names;
}

QString HeaderToColumn(const QString &name)
{
    QString column = name;
    column.replace(QLatin1Char(' '), QLatin1Char('_'));
    column.replace(QLatin1Char(','), QLatin1Char('_'));
    column.remove(QLatin1Char('.'));
    return column;
}

QString SzamlazzIniPath(const QString &programDir, const QString &companyAlias)
{
    return ResolvePath(CompanyFolder(programDir, companyAlias) + QStringLiteral("szamlazz.ini"));
}

SzamlazzSettings ReadSzamlazzSettings(const TBigIniFile &ini)
{
    SzamlazzSettings s;
    s.csvDir = ini.ReadString(kSzamlazzSection, QStringLiteral("csvdir"), QString());
    s.pattern = ini.ReadString(kSzamlazzSection, QStringLiteral("bszinit"), QStringLiteral("TP"));
    s.normalStorno =
        ini.ReadString(kSzamlazzSection, QStringLiteral("normalstorno"), QStringLiteral("N"))
            .trimmed()
            .toUpper() == QLatin1String("I");
    return s;
}

std::optional<double> ParseAmount(const QString &text)
{
    QString t = text.trimmed();
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0)
        t[comma] = QLatin1Char('.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString ItemAccount(const TBigIniFile &ini, const QString &item)
{
    const QString wanted = withoutBlanks(item);
    for (const auto &[key, value] : sectionPairs(ini, kItemSection))
        if (withoutBlanks(key) == wanted)
            return value;
    return QString();
}

QString UserAccountAndWorkNumber(const TBigIniFile &ini, const QString &invoice,
                                 const QString &payMethod)
{
    const QString number = withoutBlanks(invoice);
    QString prefix = number.left(3) == QLatin1String("SZE") ? number.left(3) : number.left(2);
    auto find = [&ini](const QString &key) -> std::optional<QString> {
        for (const auto &[k, value] : sectionPairs(ini, kPrefixSection))
            if (withoutBlanks(k).toUpper() == key)
                return value;
        return std::nullopt;
    };
    if (!payMethod.isEmpty()) {
        if (const auto v = find(prefix + QLatin1Char('_') + payMethod.toUpper()))
            return *v;
    }
    return find(prefix).value_or(QString());
}

QString UserAccountForOrder(const TBigIniFile &ini, const QString &order)
{
    const QString wanted = QLatin1Char(',') + order;
    for (const auto &[key, value] : sectionPairs(ini, kPrefixSection))
        if (withoutBlanks(key + QLatin1Char('=') + value).indexOf(wanted) >= 1)
            return value;
    return QString();
}

PrefixAccounts PrefixAccountAndWorkNumber(const TBigIniFile &ini, const QString &invoice,
                                          const QString &payMethod, const QString &order)
{
    PrefixAccounts p;
    const QString value = UserAccountAndWorkNumber(ini, invoice, payMethod).toLower();
    if (value == kOrderMarker) {
        p.workNumber = order;
        if (!order.isEmpty())
            p.account = UserAccountForOrder(ini, order).section(QLatin1Char(','), 0, 0);
        if (p.workNumber.isEmpty())
            p.workNumber = QStringLiteral("-");
        if (p.account.isEmpty())
            p.account = QStringLiteral("???");
        return p;
    }
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    if (comma < 0) {
        p.workNumber = value;
    } else {
        p.account = value.left(comma);
        p.workNumber = value.mid(comma + 1);
    }
    return p;
}

// ---- Booking rules ---------------------------------------------------------

void EnsureSzamlazzRuleTable(TUniSQLDatabase &db)
{
    if (!TableExists(db, QStringLiteral("szamlazzatvetel"))) {
        SqlExec(db, QStringLiteral("CREATE TABLE szamlazzatvetel (szlatip varchar(30), fizmod"
                                   " varchar(30), naplo varchar(2), fizmodk varchar(2), afatip"
                                   " varchar(6), tartozik varchar(10), nettok varchar(10), afak"
                                   " varchar(10))"));
        QString values;
        for (const char *type : {"SZ", "ES", "VS"}) {
            for (const auto &[method, journal] :
                 {std::pair{"KÉSZPÉNZ", "P1"}, std::pair{"ÁTUTALÁS", "K3"},
                  std::pair{"PAYPAL", "K4"}}) {
                if (!values.isEmpty())
                    values += QLatin1Char(',');
                values += QStringLiteral("('%1','%2','%3','01','N27','311','911','467')")
                              .arg(QLatin1String(type), QString::fromUtf8(method),
                                   QLatin1String(journal));
            }
        }
        SqlExec(db, QStringLiteral("INSERT INTO szamlazzatvetel (szlatip, fizmod, naplo, fizmodk,"
                                   " afatip, tartozik, nettok, afak) VALUES ") +
                        values);
    }
    if (ColumnType(db, QStringLiteral("szamlazzatvetel"), QStringLiteral("penznem")).isEmpty()) {
        SqlExec(db, QStringLiteral("ALTER TABLE szamlazzatvetel ADD penznem varchar(3) DEFAULT ''"
                                   " AFTER fizmod"));
        SqlExec(db, QStringLiteral("UPDATE szamlazzatvetel SET penznem='HUF'"));
    }
    if (ColumnType(db, QStringLiteral("szamlazzatvetel"), QStringLiteral("afatip2")).isEmpty())
        SqlExec(db, QStringLiteral("ALTER TABLE szamlazzatvetel ADD afatip2 varchar(6) DEFAULT ''"
                                   " AFTER afatip"));
}

QList<SzamlazzRule> ReadSzamlazzRules(TUniSQLDatabase &db)
{
    QList<SzamlazzRule> rules;
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT szlatip, fizmod, penznem, naplo, fizmodk, afatip, afatip2,"
                           " tartozik, nettok, afak FROM szamlazzatvetel"));
    for (q.First(); !q.Eof(); q.Next()) {
        auto f = [&q](int i) { return q.Fields(i).AsString(); };
        rules.append({f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9)});
    }
    return rules;
}

const SzamlazzRule *FindSzamlazzRule(const QList<SzamlazzRule> &rules, const QString &type,
                                     const QString &payMethod, const QString &currency)
{
    for (const SzamlazzRule &r : rules)
        if (sameText(r.szlatip, type) && sameText(r.fizmod, payMethod) &&
            ruleCurrency(r.penznem) == ruleCurrency(currency))
            return &r;
    return nullptr;
}

bool SzamlazzRulesComplete(const QList<SzamlazzRule> &rules)
{
    for (const SzamlazzRule &r : rules)
        if (r.afatip2.trimmed().isEmpty() || r.penznem.trimmed().isEmpty())
            return false;
    return true;
}

const QStringList &InvoiceTypeTexts()
{
    static const QStringList texts{QStringLiteral("Normál számla"), QStringLiteral("Előleg számla"),
                                   QStringLiteral("Végszámla"), QStringLiteral("Sztornó")};
    return texts;
}

namespace {
const QStringList kInvoiceTypeCodes{QStringLiteral("SZ"), QStringLiteral("ES"),
                                    QStringLiteral("VS"), QStringLiteral("SS")};
}

QString InvoiceTypeCode(const QString &text)
{
    const qsizetype i = InvoiceTypeTexts().indexOf(text);
    return i < 0 ? text : kInvoiceTypeCodes.at(i);
}

QString InvoiceTypeText(const QString &code)
{
    const qsizetype i = kInvoiceTypeCodes.indexOf(code.trimmed().toUpper());
    return i < 0 ? QString() : InvoiceTypeTexts().at(i);
}

bool JournalNumberedAutomatically(TUniSQLDatabase &db, const QString &journal)
{
    return SqlHasRow(db,
                     QStringLiteral("SELECT AZON FROM BIZTIP WHERE AZON=':NAPLO' AND"
                                    " UPPER(TRIM(AUTOSZAM))='I'"),
                     {{QStringLiteral("NAPLO"), journal.trimmed()}});
}

// ---- The file ----------------------------------------------------------------

QList<QStringList> ParseSzamlazzText(const QString &text)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false, anything = false;
    auto endRecord = [&] {
        fields.append(field);
        if (anything || fields.size() > 1 || !fields.first().isEmpty())
            records.append(fields);
        fields.clear();
        field.clear();
        anything = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            anything = true;
        } else if (c == QLatin1Char(';')) {
            fields.append(field);
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            endRecord();
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    if (!field.isEmpty() || !fields.isEmpty() || anything)
        endRecord();
    return records;
}

std::optional<QList<QStringList>> ReadSzamlazzFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseSzamlazzText(DecodeText(file.readAll(), CodePage::Iso8859_2));
}

SzamlazzStructure CheckSzamlazzHeader(const QStringList &header)
{
    const QStringList &names = SzamlazzColumnNames();
    for (int i = 0; i < names.size(); ++i) {
        const QString found = header.value(i).toUpper();
        const QString expected = names.at(i).toUpper();
        if (found != expected)
            return {false, expected, found};
    }
    return {};
}

namespace {

QString csvField(const QString &value)
{
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"')) &&
        !value.contains(QLatin1Char('\n')))
        return value;
    return QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// Column letters of the spreadsheet, 0-based.
constexpr unsigned short colOf(const char *letters)
{
    unsigned short n = 0;
    for (const char *p = letters; *p; ++p)
        n = static_cast<unsigned short>(n * 26 + (*p - 'A' + 1));
    return static_cast<unsigned short>(n - 1);
}

QString xlsAmountText(double value)
{
    return QString::number(value, 'f', 2);
}

// Export columns filled from the spreadsheet's cells: dates (their "-" made
// "."), cells as they stand, and fixed texts.
struct XlsColumn {
    int to;
    const char *from;
};
constexpr XlsColumn kXlsDates[] = {{3, "L"}, {4, "N"}, {5, "O"}, {24, "P"}};
constexpr XlsColumn kXlsCells[] = {
    {6, "K"},  {12, "E"}, {13, "D"}, {15, "F"}, {16, "G"}, {17, "H"},  {18, "I"}, {19, "J"},
    {29, "S"}, {30, "Q"}, {31, "W"}, {33, "V"}, {34, "Y"}, {35, "AA"}, {36, "Z"}, {37, "AB"}};
constexpr XlsColumn kXlsConstants[] = {{8, "HU"}, {9, "HUF"}, {11, "1"}, {23, "0"},
                                       {43, "0"}, {44, "N"},  {46, " "}};

} // namespace

CashManagementConversion ConvertCashManagementXls(const QString &xlsFile, const QString &csvFile)
{
    // The library runs in the helper process: a damaged file ends the helper.
    const XlsReadResult read = ReadXlsWorksheet(xlsFile);
    if (!read.sheet)
        return {CashManagementConversion::Unreadable, read.error};
    const XlsWorksheet &sheet = *read.sheet;
    const quint32 rows = sheet.rows;
    auto cell = [&sheet](quint32 row, const char *column) {
        return sheet.Cell(row, colOf(column));
    };
    int header = -1;
    for (quint32 r = 0; r < 6 && r < rows; ++r) {
        if (cell(r, "A").trimmed().toUpper() == QStringLiteral("SZÁMLA")) {
            header = int(r);
            break;
        }
    }
    if (header < 0)
        return {CashManagementConversion::NoHeaderRow, QString()};
    quint32 end = quint32(header) + 1;
    while (end < rows && !cell(end, "A").isEmpty())
        ++end;
    auto number = [](const QString &text) { return ParseAmount(text).value_or(0); };
    auto dotted = [](QString text) { return text.replace(QLatin1Char('-'), QLatin1Char('.')); };

    QList<QStringList> records{SzamlazzExportColumnNames()};
    for (quint32 r = quint32(header) + 1; r < end;) {
        // The rows of one invoice carry its totals.
        const QString invoice = cell(r, "A");
        quint32 last = r;
        double net = 0, vat = 0, gross = 0;
        while (last < end && cell(last, "A") == invoice) {
            net += number(cell(last, "AA"));
            vat += number(cell(last, "Z"));
            gross += number(cell(last, "AB"));
            ++last;
        }
        for (; r < last; ++r) {
            QStringList f(SzamlazzExportColumnNames().size());
            f[0] = invoice;
            f[1] = cell(r, "W").startsWith(QLatin1Char('-')) ? QStringLiteral("SS")
                                                             : QStringLiteral("SZ");
            for (const auto &[to, from] : kXlsDates)
                f[to] = dotted(cell(r, from));
            for (const auto &[to, from] : kXlsCells)
                f[to] = cell(r, from);
            for (const auto &[to, text] : kXlsConstants)
                f[to] = QString::fromLatin1(text);
            f[20] = xlsAmountText(net);
            f[21] = xlsAmountText(vat);
            f[22] = xlsAmountText(gross);
            records.append(f);
        }
    }
    if (!WriteSzamlazzFile(records, csvFile))
        return {CashManagementConversion::Unreadable,
                QStringLiteral("A munkaállomány nem írható: ") + csvFile};
    return {CashManagementConversion::Converted, QString()};
}

bool WriteSzamlazzFile(const QList<QStringList> &records, const QString &fileName)
{
    QString text;
    for (const QStringList &record : records) {
        QStringList fields;
        for (const QString &value : record)
            fields.append(csvField(value));
        text += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(EncodeText(text, CodePage::Iso8859_2));
    return file.commit();
}

QString SzamlazzWorkTable(const QString &workstationKey)
{
    return QStringLiteral("szamlazzcsv") + workstationKey;
}

void LoadSzamlazzWorkTable(TUniSQLDatabase &db, const QString &table,
                           const QList<QStringList> &records)
{
    const QString name = QuoteSqlIdentifier(table);
    QString columns;
    for (const QString &n : SzamlazzColumnNames())
        columns += QStringLiteral(", `") + HeaderToColumn(n) + QStringLiteral("` varchar(255)");
    DropWorkTable(db, table);
    // sor keeps the file's order.
    SqlExec(db, QStringLiteral("CREATE TABLE ") + name + QStringLiteral(" (sor integer") + columns +
                    QLatin1Char(')'));
    constexpr int kBatch = 200;
    for (qsizetype start = 0; start < records.size(); start += kBatch) {
        QString sql = QStringLiteral("INSERT INTO ") + name + QStringLiteral(" VALUES ");
        for (qsizetype i = start; i < records.size() && i < start + kBatch; ++i) {
            if (i > start)
                sql += QLatin1Char(',');
            sql += QLatin1Char('(') + QString::number(i);
            for (int c = 0; c < SzColumnCount; ++c)
                sql += QLatin1Char(',') + SqlText(records.at(i).value(c));
            sql += QLatin1Char(')');
        }
        SqlExec(db, sql);
    }
}

QList<QStringList> ReadSzamlazzWorkTable(TUniSQLDatabase &db, const QString &table)
{
    QList<QStringList> rows;
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT * FROM ") + QuoteSqlIdentifier(table) +
                QStringLiteral(" ORDER BY sor"));
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList row;
        for (int c = 1; c <= SzColumnCount; ++c)
            row.append(q.Fields(c).AsString());
        rows.append(row);
    }
    return rows;
}

SzamlazzRange SzamlazzInvoiceRange(const QList<QStringList> &rows, const QString &pattern)
{
    SzamlazzRange range;
    QString low, high;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QString invoice = rows.at(i).value(SzSzamlaszam);
        const QString number = VoucherNumberFromInvoice(pattern, invoice);
        if (!number.isEmpty()) {
            if (low.isEmpty() || number < low) {
                low = number;
                range.firstInvoice = invoice;
            }
            if (high.isEmpty() || number > high) {
                high = number;
                range.lastInvoice = invoice;
            }
        }
        const QString issued = rows.at(i).value(SzKelte);
        if (i == 1 || issued < range.firstIssued)
            range.firstIssued = issued;
        if (i == 1 || issued > range.lastIssued)
            range.lastIssued = issued;
    }
    return range;
}

namespace {

// The two characters before position `at` (fewer at the start); empty
// when there is no such position.
QString twoBefore(const QString &text, qsizetype at)
{
    if (at < 0)
        return QString();
    return text.mid(qMax<qsizetype>(0, at - 2), qMin<qsizetype>(2, at));
}

QString afterPosition(const QString &text, qsizetype at)
{
    return at < 0 ? QString() : text.mid(at + 1);
}

QString padded(const QString &prefix, QString sequence)
{
    while (prefix.size() + sequence.size() < 10)
        sequence.prepend(QLatin1Char('0'));
    return prefix + sequence;
}

} // namespace

QString VoucherNumberFromInvoice(const QString &pattern, const QString &invoice)
{
    QString s = invoice;
    QString e;
    if (s.startsWith(QLatin1String("E-"))) {
        s = s.mid(2);
        e = QStringLiteral("E");
    }
    const qsizetype dash = s.indexOf(QLatin1Char('-'));
    const QString l = dash < 0 ? s : s.left(dash);
    const QString r = afterPosition(s, dash);
    const qsizetype rDash = r.indexOf(QLatin1Char('-'));
    const QString year = twoBefore(r, rDash);
    const QString sequence = afterPosition(r, rDash);
    QString number;
    if (pattern == QLatin1String("@BETUKEE/SORSZAM")) {
        const qsizetype slash = s.indexOf(QLatin1Char('/'));
        number = e + l + (slash < 0 ? s : s.mid(qMax<qsizetype>(0, slash - 2)));
    } else if (pattern == QLatin1String("@EE/BETUK")) {
        number = padded(e + year + QLatin1Char('/') + l, sequence);
    } else if (pattern == QLatin1String("@BETUK-EE-SORSZAM")) {
        number = padded(e + l + QLatin1Char('-') + year + QLatin1Char('-'), sequence);
    } else if (pattern == QLatin1String("@BT-EE-SORSZAM")) {
        number = padded(e + e + l.left(2) + QLatin1Char('-') + year + QLatin1Char('-'), sequence);
    } else if (pattern == QLatin1String("@BTEE/SORSZAM")) {
        number = padded(e + l.left(2) + year + QLatin1Char('/'), sequence);
    } else {
        if (dash < 0)
            return QString();
        const qsizetype lastDash = s.lastIndexOf(QLatin1Char('-'));
        number = padded(e + pattern + twoBefore(s, lastDash) + QLatin1Char('/'),
                        afterPosition(s, lastDash));
    }
    // BIZSZAM holds ten characters: a longer number would be cut on storing
    // and never found again by the existence test.
    if (number.size() > 10)
        return QString();
    return number;
}

} // namespace wz
