#include "listings/search/searchconditions.h"

#include "core/platform/paths.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"
#include "core/text/textfile.h"
#include "masterdata/partners/partnercode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace wz {

TFeltmezok::TFeltmezok()
{
    const QString notBank = QStringLiteral("BF.JELLEG <> 'BA'");
    const QString bank = QStringLiteral("BF.JELLEG = 'BA'");
    m_fields = {
        {QStringLiteral("BF.EV"), kSearchNumber, QStringLiteral("Könyvelési év"), {}},
        {QStringLiteral("BF.TIPUS"), kSearchCode, QStringLiteral("Napló"), {}},
        {QStringLiteral("BF.BIZSZAM"), kSearchText, QStringLiteral("Bizonylat szám"), {}},
        {QStringLiteral("BF.HO"), kSearchNumber, QStringLiteral("Könyvelési hónap"), {}},
        {QStringLiteral("BF.EBIZSZAM"), kSearchText, QStringLiteral("Eredeti biz.szám"), {}},
        {QStringLiteral("BF.DATUM1"), kSearchDate, QStringLiteral("Teljesités kelte"), notBank},
        {QStringLiteral("BF.DATUM2"), kSearchDate, QStringLiteral("Bizonylat kelte"), {}},
        {QStringLiteral("BF.DATUM3"), kSearchDate, QStringLiteral("Fiz.határidő"), notBank},
        {QStringLiteral("BF.PENZNEM"), kSearchCode, QStringLiteral("Pénznem"), {}},
        {QStringLiteral("BF.ADATOK"), kSearchText, QStringLiteral("Fizetésí mód"), notBank},
        {QStringLiteral("BF.DEV1"), kSearchAmount, QStringLiteral("Nettó összeg"), notBank},
        {QStringLiteral("BF.DEV2"), kSearchAmount, QStringLiteral("Bruttó összeg"), notBank},
        {QStringLiteral("BF.DEV3"), kSearchAmount, QStringLiteral("Fizetendő összeg"), notBank},
        {QStringLiteral("BF.DEV4"), kSearchAmount, QStringLiteral("Fizetett összeg"), notBank},
        {QStringLiteral("(BF.DEV3 - BF.DEV4)"), kSearchAmount, QStringLiteral("Nyitott összeg"),
         notBank},
        {QStringLiteral("BF.DEV1"), kSearchAmount, QStringLiteral("Banknap nyitó egyenleg"), bank},
        {QStringLiteral("BF.DEV2"), kSearchAmount, QStringLiteral("Banknap záró egyenleg"), bank},
        {QStringLiteral("BF.SZOVEG1"), kSearchText, QStringLiteral("Biz.fej szöveg"), {}},
        {QStringLiteral("BT.PAZON"), kSearchPartner, QStringLiteral("Partner kód"), {}},
        {QStringLiteral("BT.KONT1"), kSearchText, QStringLiteral("Tartozik"), {}},
        {QStringLiteral("BT.KONT2"), kSearchText, QStringLiteral("Követel"), {}},
        {QStringLiteral("BT.GYAZON1"), kSearchText, QStringLiteral("Munkaszám"), {}},
        {QStringLiteral("BT.KAPCSBIZ_EV"), kSearchNumber, QStringLiteral("Kapcs.bizonylat év"), {}},
        {QStringLiteral("BT.KAPCSBIZ_TIP"),
         kSearchCode,
         QStringLiteral("Kapcs.bizonylat napló"),
         {}},
        {QStringLiteral("BT.KAPCSBIZ_BSZ"),
         kSearchCode,
         QStringLiteral("Kapcs.bizonylat bizszám"),
         {}},
        {QStringLiteral("BT.SZOVEG"), kSearchText, QStringLiteral("Biz.tétrel szöveg"), {}},
        {QStringLiteral("P.PNEV1"), kSearchText, QStringLiteral("Partner név"), {}},
    };
}

QStringList TFeltmezok::Captions() const
{
    QStringList out;
    for (const TFeltmezo &f : m_fields)
        out << f.caption;
    return out;
}

const TFeltmezok &SearchFields()
{
    static const TFeltmezok fields;
    return fields;
}

const QStringList &SearchRelations()
{
    static const QStringList relations{
        QStringLiteral(" = "),      QStringLiteral(" < "),     QStringLiteral(" <= "),
        QStringLiteral(" > "),      QStringLiteral(" >= "),    QStringLiteral(" <> "),
        QStringLiteral(" tól-ig "), QStringLiteral(" benne "), QStringLiteral(" üres ")};
    return relations;
}

bool FieldHasPickList(int field)
{
    const int type = SearchFields()[field].type;
    return type == kSearchText || type == kSearchPartner || type == kSearchCode || field == 0 ||
           field == 3;
}

int RelationsOffered(int field)
{
    return FieldHasPickList(field) ? kRelationCount : kRelationBetween + 1;
}

QStringList SortCaptions()
{
    return SearchFields().Captions() << QStringLiteral("semmi");
}

RelationEditors EditorsForRelation(int field, int relation)
{
    const QString orWord = QStringLiteral("vagy");
    switch (relation) {
    case 0:
        if (field >= 10 && field <= 14)
            return {{true, false, false}, {}, {}};
        return {{true, true, true}, orWord, orWord};
    case kRelationBetween:
        return {{true, true, false}, QStringLiteral("-tól"), QStringLiteral("-ig")};
    case kRelationEmpty:
        return {{false, false, false}, {}, {}};
    default:
        return {{true, false, false}, {}, {}};
    }
}

RelationEditors EditorsWhenBuilt(int field)
{
    if (SearchFields()[field].type == kSearchAmount)
        return {{true, false, false}, {}, {}};
    const QString orWord = QStringLiteral("vagy");
    return {{true, true, true}, orWord, orWord};
}

namespace {

QString AmountText(const QString &text)
{
    const double value = text.trimmed().toDouble();
    return QString::number(value, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QDate SearchDate(const QString &text)
{
    return ParseDateText(text).value_or(QDate());
}

} // namespace

QString NormalizedEditorText(int type, const QString &text)
{
    if (type == kSearchCode)
        return text.toUpper();
    if (type == kSearchPartner)
        return NormalizePartnerCode(text.trimmed());
    return text;
}

QString SqlValueOf(int type, const QString &text)
{
    switch (type) {
    case kSearchNumber:
        return text.trimmed();
    case kSearchAmount:
        return AmountText(text);
    case kSearchPartner: {
        const QString code = NormalizePartnerCode(text.trimmed());
        return SqlText(code.isEmpty() ? QString() : StoredPartnerCode(code));
    }
    case kSearchDate:
        return FormatSqlDate(SearchDate(text));
    case kSearchCode:
        return SqlText(text.toUpper().trimmed());
    default:
        return SqlText(text.trimmed());
    }
}

QString TextValueOf(int type, const QString &text)
{
    switch (type) {
    case kSearchNumber:
        return text.trimmed();
    case kSearchAmount:
        return AmountText(text);
    case kSearchPartner: {
        const QString code = NormalizePartnerCode(text.trimmed());
        return QLatin1Char('\'') + (code.isEmpty() ? QString() : StoredPartnerCode(code)) +
               QLatin1Char('\'');
    }
    case kSearchDate:
        return DateDisplayText(SearchDate(text));
    case kSearchCode:
        return QLatin1Char('\'') + text.toUpper().trimmed() + QLatin1Char('\'');
    default:
        return QLatin1Char('\'') + text.trimmed() + QLatin1Char('\'');
    }
}

QString StoredValueOf(int type, const QString &text)
{
    switch (type) {
    case kSearchAmount:
        return AmountText(text);
    case kSearchPartner: {
        const QString code = NormalizePartnerCode(text.trimmed());
        return code.isEmpty() ? QString() : StoredPartnerCode(code);
    }
    case kSearchDate:
        return DateDisplayText(SearchDate(text));
    case kSearchCode:
        return text.toUpper().trimmed();
    case kSearchNumber:
        return text.trimmed();
    default:
        return text.trimmed();
    }
}

namespace {

// The row's three values as `convert` gives them for the field's type.
std::array<QString, 3> SearchRowValues(const SearchRow &row,
                                       QString (*convert)(int, const QString &))
{
    const int type = SearchFields()[row.field].type;
    std::array<QString, 3> values;
    for (size_t i = 0; i < 3; ++i)
        values[i] = convert(type, row.values[i]);
    return values;
}

// " <word> <left> = <value>" for the second and third value of an "=" row,
// each when it is shown and given.
QString FurtherEqualValues(const SearchRow &row, const std::array<QString, 3> &values,
                           const QString &left, const QString &word)
{
    QString text;
    for (size_t i = 1; i < 3; ++i) {
        const QString &v = values[i];
        if (row.shown[i] && !v.isEmpty() && v != QLatin1String("''"))
            text += word + left + QStringLiteral(" = ") + v;
    }
    return text;
}

} // namespace

QString ConditionSql(const SearchRow &row)
{
    const TFeltmezo &f = SearchFields()[row.field];
    const QString &e = f.expression;
    const std::array<QString, 3> s = SearchRowValues(row, SqlValueOf);
    QString predicate;
    switch (row.relation) {
    case 0:
        predicate =
            s[0].isEmpty() ? e + QStringLiteral(" = NULL") : e + QStringLiteral(" = ") + s[0];
        predicate += FurtherEqualValues(row, s, e, QStringLiteral(" or "));
        break;
    case kRelationBetween:
        if (!s[0].isEmpty() && !s[1].isEmpty())
            predicate = e + QStringLiteral(" between ") + s[0] + QStringLiteral(" and ") + s[1];
        break;
    case kRelationContains:
        if (!s[0].isEmpty()) {
            // The typed "%" and "_" stay wildcards; a backslash is meant literally.
            QString pattern = row.values[0].trimmed();
            pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
            predicate = e + QStringLiteral(" like ") +
                        SqlText(QLatin1Char('%') + pattern + QLatin1Char('%'));
        }
        break;
    case kRelationEmpty:
        break;
    default:
        if (!s[0].isEmpty())
            predicate = e + SearchRelations()[row.relation] + s[0];
        break;
    }
    QString sql;
    if (row.relation == kRelationEmpty)
        sql =
            QStringLiteral("(") + e + QStringLiteral(" = '' or ") + e + QStringLiteral(" is NULL)");
    else if (predicate.isEmpty())
        return QString();
    else
        sql = QStringLiteral("(") + predicate + QStringLiteral(") and (") + e +
              QStringLiteral(" is not NULL)");
    if (!f.extra.isEmpty())
        sql += QStringLiteral(" and (") + f.extra + QLatin1Char(')');
    return sql;
}

QString ConditionText(const SearchRow &row)
{
    const TFeltmezo &f = SearchFields()[row.field];
    const QString &c = f.caption;
    const std::array<QString, 3> t = SearchRowValues(row, TextValueOf);
    QString text;
    switch (row.relation) {
    case 0:
        if (!t[0].isEmpty())
            text = c + QStringLiteral(" = ") + t[0];
        text += FurtherEqualValues(row, t, c, QStringLiteral(" vagy "));
        break;
    case kRelationBetween:
        if (!t[0].isEmpty() && !t[1].isEmpty())
            text = c + QLatin1Char(' ') + t[0] + QStringLiteral("-tól ") + t[1] +
                   QStringLiteral("-ig");
        break;
    case kRelationContains:
        if (!t[0].isEmpty())
            text = c + QStringLiteral(" tartalmaz ") + row.values[0].trimmed() +
                   QStringLiteral(" -et");
        break;
    case kRelationEmpty:
        text = c + QStringLiteral(" üres ");
        break;
    default:
        if (!t[0].isEmpty())
            text = c + SearchRelations()[row.relation] + t[0];
        break;
    }
    return QLatin1Char('(') + text + QLatin1Char(')');
}

std::optional<QString> RowMissingValue(const std::array<SearchRow, kSearchRows> &rows, int count)
{
    for (int k = 0; k < std::min(count, kSearchRows); ++k) {
        const SearchRow &row = rows[size_t(k)];
        if (!row.on || row.relation == 0 || row.relation == kRelationEmpty)
            continue;
        const int type = SearchFields()[row.field].type;
        const bool lacks1 = SqlValueOf(type, row.values[0]).isEmpty();
        const bool lacks2 = SqlValueOf(type, row.values[1]).isEmpty();
        if (lacks1 || (row.relation == kRelationBetween && lacks2))
            return SearchFields()[row.field].caption;
    }
    return std::nullopt;
}

QStringList BuildSearchSql(const QString &selectList,
                           const std::array<SearchRow, kSearchRows> &rows, int count,
                           const std::array<int, 3> &sortKeys)
{
    const bool standard = selectList == kStandardColumns;
    QStringList sql{QStringLiteral("SELECT")};
    if (standard)
        sql << QStringLiteral(
            "BF.EV, BF.TIPUS, BF.BIZSZAM, BF.EBIZSZAM, BF.DATUM1, BF.DATUM2, BF.DATUM3, "
            "BF.PENZNEM, BF.HO, BF.JELLEG, BF.ADATOK, BF.SZOVEG1, BT.KAPCSBIZ_EV, "
            "BT.KAPCSBIZ_TIP, BT.KAPCSBIZ_BSZ, BT.KONT1, BT.KONT2, BT.GYAZON1, BT.FT, BT.DEV, "
            "BT.SZOVEG, BT.HIBAJEL, BT.OSSZEGDEV, BT.PNZNEM, BT.PAZON, P.PNEV1, P.IRSZ, P.VAROS, "
            "P.CIM, BF.DEV1, BF.DEV2, BF.DEV3, BF.DEV4, BF.FT3, BF.FT4");
    else
        sql << selectList;
    sql << QStringLiteral("FROM BIZTET BT") << QStringLiteral("INNER JOIN BIZFEJ BF")
        << QStringLiteral("   ON BT.EV = BF.EV and BT.TIPUS = BF.TIPUS and BT.BIZSZAM = BF.BIZSZAM")
        << QStringLiteral("LEFT OUTER JOIN PARTNER P")
        << QStringLiteral("   ON BT.PAZON = P.PAZON");
    QStringList predicates;
    for (int k = 0; k < std::min(count, kSearchRows); ++k) {
        const SearchRow &row = rows[size_t(k)];
        if (!row.on)
            continue;
        const QString p = ConditionSql(row);
        if (!p.isEmpty())
            predicates << (predicates.isEmpty() ? p : QStringLiteral(" and ") + p);
    }
    if (!predicates.isEmpty())
        sql << QStringLiteral("WHERE ") << predicates;
    sql << QStringLiteral("ORDER BY");
    if (!standard) {
        sql << QStringLiteral(" 1 ");
        return sql;
    }
    for (int key : sortKeys)
        if (key >= 0 && key < kSortNone)
            sql << SearchFields()[key].expression + QLatin1Char(',');
    sql << QStringLiteral("BT.SORSZAM");
    return sql;
}

QStringList SearchConditionLines(const std::array<SearchRow, kSearchRows> &rows,
                                 const std::array<int, 3> &sortKeys)
{
    QStringList lines;
    for (const SearchRow &row : rows)
        if (row.on)
            lines << (lines.isEmpty() ? QString() : QStringLiteral(" és ")) + ConditionText(row);
    QString sort = QStringLiteral("Rendezés: ");
    bool first = true;
    for (int key : sortKeys) {
        if (key < 0 || key >= kSortNone)
            continue;
        sort += (first ? QString() : QStringLiteral(" ")) + SearchFields()[key].caption +
                QLatin1Char(',');
        first = false;
    }
    lines << sort + QStringLiteral(" sorszám");
    return lines;
}

// --- stored search files ---------------------------------------------------

QStringList StoredSearchLines(const std::array<SearchRow, kSearchRows> &rows,
                              const std::array<int, 3> &sortKeys)
{
    QStringList lines;
    for (const SearchRow &row : rows) {
        lines << QStringLiteral("[FELTETEL]");
        if (!row.on) {
            lines << QStringLiteral("CHK=\"N\"") << QStringLiteral("MEZO=0")
                  << QStringLiteral("RELACIO=0") << QStringLiteral("0") << QStringLiteral("0")
                  << QStringLiteral("0");
            continue;
        }
        const int type = SearchFields()[row.field].type;
        lines << QStringLiteral("CHK=\"I\"") << QStringLiteral("MEZO=%1").arg(row.field)
              << QStringLiteral("RELACIO=%1").arg(row.relation);
        for (const QString &v : row.values)
            lines << StoredValueOf(type, v);
    }
    lines << QStringLiteral("[SORT]");
    for (int key : sortKeys)
        lines << QString::number(key);
    return lines;
}

namespace {

// The number after a key ("MEZO=12"), two characters as stored; nothing when
// it is not a number within 0..last.
std::optional<int> StoredIndex(const QString &line, const QString &key, int last)
{
    if (!line.startsWith(key))
        return std::nullopt;
    const QString digits = line.mid(key.size(), 2).trimmed();
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    if (!number.match(digits).hasMatch())
        return std::nullopt;
    const int value = digits.toInt();
    if (value > last)
        return std::nullopt;
    return value;
}

bool StoredValueValid(int type, const QString &line)
{
    const QString v = line.trimmed();
    switch (type) {
    case kSearchNumber: {
        static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
        return digits.match(v).hasMatch();
    }
    case kSearchAmount: {
        bool ok = false;
        const double value = v.toDouble(&ok);
        return ok && std::isfinite(value);
    }
    case kSearchDate:
        return v.isEmpty() || ParseDateText(v).has_value();
    default:
        return true;
    }
}

} // namespace

StoredSearch ParseStoredSearch(const QStringList &lines, const QString &fileName)
{
    const EMessageError bad(kBadSearchFile + QFileInfo(fileName).fileName());
    StoredSearch out;
    qsizetype at = 0;
    auto next = [&]() -> QString {
        if (at >= lines.size())
            throw bad;
        return lines[at++];
    };
    for (int k = 0; k < kSearchRows; ++k) {
        if (at >= lines.size())
            break;
        const QString head = next();
        if (head.startsWith(QLatin1String("[SORT]"))) {
            --at; // fewer row blocks than rows: the sort keys follow
            break;
        }
        if (head.size() < 2 || head[1] != QLatin1Char('F'))
            continue;
        SearchRow &row = out.rows[size_t(k)];
        out.present[size_t(k)] = true;
        row.on = next().contains(QStringLiteral("\"I\""));
        if (!row.on) {
            for (int skip = 0; skip < 5; ++skip)
                next();
            continue;
        }
        const auto field = StoredIndex(next(), QStringLiteral("MEZO="), kSearchFieldCount - 1);
        if (!field)
            throw bad;
        row.field = *field;
        const auto relation =
            StoredIndex(next(), QStringLiteral("RELACIO="), RelationsOffered(*field) - 1);
        if (!relation)
            throw bad;
        row.relation = *relation;
        const RelationEditors editors = EditorsForRelation(row.field, row.relation);
        row.shown = editors.shown;
        const int type = SearchFields()[row.field].type;
        for (QString &v : row.values) {
            v = next();
            if (!StoredValueValid(type, v))
                throw bad;
            v = v.trimmed();
        }
    }
    if (at < lines.size()) {
        ++at; // [SORT]
        for (int &key : out.sortKeys) {
            const auto index =
                StoredIndex(QStringLiteral("=") + next(), QStringLiteral("="), kSortNone);
            if (!index)
                throw bad;
            key = *index;
        }
    }
    return out;
}

void SaveStoredSearch(const QString &fileName, const std::array<SearchRow, kSearchRows> &rows,
                      const std::array<int, 3> &sortKeys)
{
    TextFile file(fileName);
    file.Rewrite();
    for (const QString &line : StoredSearchLines(rows, sortKeys))
        file.WriteLine(line);
    file.Close();
}

StoredSearch LoadStoredSearch(const QString &fileName)
{
    QStringList lines;
    LoadStringsFromFile(lines, fileName);
    return ParseStoredSearch(lines, fileName);
}

QString SearchNameOf(const QString &fileName)
{
    return QFileInfo(fileName).fileName().section(QLatin1Char('.'), 0, 0);
}

void CopyDefaultSearchTemplate(const QString &searchFile, const QString &programDir)
{
    const QString folder = QFileInfo(searchFile).absolutePath() + QLatin1Char('/');
    const QString name = SearchNameOf(searchFile);
    if (FileExistsAnyCase(folder + name + QStringLiteral(".frm")))
        return;
    const QString alap = programDir + QStringLiteral("sema/alap/");
    for (const char *ext : {".frm", ".def"}) {
        const QString source =
            ResolveIn(alap, QStringLiteral("Alaplekerdezes") + QLatin1String(ext));
        if (QFile::exists(source))
            QFile::copy(source, folder + name + QLatin1String(ext));
    }
}

// --- SQL mode --------------------------------------------------------------

namespace {

// Whether the server reads "--" at `i` as the start of a comment: only when
// a blank or a control character (or the end of the text) follows the
// dashes; "--1" is two minus signs.
bool DashCommentAt(const QString &text, qsizetype i)
{
    if (text.mid(i, 2) != QLatin1String("--"))
        return false;
    if (i + 2 >= text.size())
        return true;
    const char16_t next = text[i + 2].unicode();
    return next <= 0x20 || next == 0x7f;
}

// The words of a statement outside strings, quoted names and comments, in
// upper case, read by the server's comment rules: "#" and "-- " end at the
// line's end, "/* */" is skipped, and the text of an executable comment
// ("/*!", "/*M!", with or without a version number) is read as statement
// text, since the server runs it.
QStringList StatementWords(const QString &text)
{
    QStringList words;
    QString word;
    auto flush = [&] {
        if (!word.isEmpty())
            words << word.toUpper();
        word.clear();
    };
    bool inExecutable = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            flush();
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == QLatin1Char('\\') && c != QLatin1Char('`'))
                    ++i;
            continue;
        }
        if (text.mid(i, 2) == QLatin1String("/*")) {
            flush();
            qsizetype marker = i + 2;
            if (text.mid(marker, 1) == QLatin1String("!"))
                marker += 1;
            else if (text.mid(marker, 2) == QLatin1String("M!"))
                marker += 2;
            if (marker > i + 2 && !inExecutable) {
                while (marker < text.size() && text[marker].isDigit())
                    ++marker;
                inExecutable = true;
                i = marker - 1;
                continue;
            }
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? text.size() : end + 1;
            continue;
        }
        if (inExecutable && text.mid(i, 2) == QLatin1String("*/")) {
            flush();
            inExecutable = false;
            ++i;
            continue;
        }
        if (c == QLatin1Char('#') || DashCommentAt(text, i)) {
            flush();
            const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? text.size() : end;
            continue;
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'))
            word += c;
        else {
            flush();
            if (c == QLatin1Char(';'))
                words << QStringLiteral(";");
        }
    }
    flush();
    while (!words.isEmpty() && words.last() == QLatin1String(";"))
        words.removeLast();
    return words;
}

} // namespace

QString CheckSearchStatement(const QString &text)
{
    const QStringList words = StatementWords(text);
    if (words.isEmpty() || words.first() != QLatin1String("SELECT") ||
        words.contains(QStringLiteral(";")) || words.contains(QStringLiteral("INTO")))
        return kOnlyOneSelect;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        const QString &w = words[i];
        const QString &n = words[i + 1];
        if ((w == QLatin1String("FOR") &&
             (n == QLatin1String("UPDATE") || n == QLatin1String("SHARE"))) ||
            (w == QLatin1String("LOCK") && n == QLatin1String("IN")))
            return kOnlyOneSelect;
    }
    return QString();
}

} // namespace wz
