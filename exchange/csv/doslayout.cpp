#include "exchange/csv/doslayout.h"

#include "core/sql/sqlerror.h"
#include "core/sql/unisqldataset.h"
#include "core/text/codepages.h"

#include <QFile>

#include <cmath>

namespace wz {

QString TDosLayoutWriter::FormatDosNumber(const QString &value, int width)
{
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok)
        return QString();
    const double rounded = std::round(number * 100.0) / 100.0;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2).rightJustified(width);
}

QString TDosLayoutWriter::StripDateSeparators(const QString &text)
{
    QString result;
    for (QChar c : text)
        if (c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char('-') &&
            c != QLatin1Char(' '))
            result += c;
    return result;
}

void TDosLayoutWriter::WriteDosField(const QString &value, const QString &code)
{
    const QChar kind = code.isEmpty() ? QLatin1Char('C') : code.at(0);
    int width = code.mid(1).toInt();
    QString out;
    switch (kind.unicode()) {
    case 'S':
        out = QLatin1Char('"') +
              value.left(width).leftJustified(width).replace(QLatin1Char('"'), QLatin1Char('\'')) +
              QLatin1Char('"');
        break;
    case 'C':
        if (width == 0)
            width = 1;
        out = value.trimmed().left(width).leftJustified(width);
        break;
    default: {
        static const QString fixed = QStringLiteral("RFDLIWB");
        static const int widths[] = {14, 14, 16, 11, 6, 4, 2};
        if (fixed.contains(kind))
            width = widths[fixed.indexOf(kind)];
        if (width >= 15)
            out = FormatDosNumber(value, 16);
        else if (width >= 13)
            out = FormatDosNumber(value, 14);
        else
            out = value;
        out = out.rightJustified(width);
    }
    }
    m_line += out + m_separator;
}

void TDosLayoutWriter::WriteDosDate(const QDate &date)
{
    const bool none = !date.isValid();
    WriteDosField(QString::number(none ? 30 : date.day()), QStringLiteral("B"));
    WriteDosField(QString::number(none ? 12 : date.month()), QStringLiteral("B"));
    WriteDosField(QString::number(none ? 1899 : date.year()), QStringLiteral("W"));
}

namespace {

// A layout entry: a column and its code, or a form of its own:
// "@3" date as three fields, "@T" date as text, "=value" a fixed value.
struct Field {
    const char *column;
    const char *code;
};

#define REP14(prefix)                                                                              \
    {prefix "0", "R"}, {prefix "1", "R"}, {prefix "2", "R"}, {prefix "3", "R"},                   \
        {prefix "4", "R"}, {prefix "5", "R"}, {prefix "6", "R"}, {prefix "7", "R"},               \
        {prefix "8", "R"}, {prefix "9", "R"}, {prefix "10", "R"}, {prefix "11", "R"},             \
        {prefix "12", "R"}, {                                                                      \
        prefix "13", "R"                                                                           \
    }

const Field kPartner[] = {
    {"PAZON", "S8"},      {"PNEV1", "S40"},    {"PNEV2", "S39"},   {"EVALL", "C1"},
    {"MEGJ", "S20"},      {"BANKSZ1_1", "S30"}, {"BANKSZ2", "S30"}, {"BANKSZ3", "S30"},
    {"ADOSZAM_1", "S15"}, {"IRSZ", "S10"},     {"ORSZAG", "S2"},   {"MEGYE", "S2"},
    {"VAROS", "S35"},     {"CIM", "S40"},      {"JELLEG", "S2"},   {"FIZMOD", "S2"},
    {"HATIDO", "I"},      {"PENZNEM", "S3"},   {"NYELV", "S2"},    {"BANK", "S39"},
    {"AMENTES", "C1"},    {"ALLAPOT", "C1"},   {"FELDAT", "@T"},   {"MODDAT", "@T"},
    {"FELH", "S6"},       {"GEP", "C1"},       {nullptr, nullptr}};
const Field kGyujtok[] = {{"EV", "W"},          {"GYAZON", "S8"},     {"TIPUS", "S2"},
                          {"GYNEV", "S60"},     {"GYTULAJ", "S3"},    {"JELLEG", "S2"},
                          {"PARTNERKELL", "C"}, {"KLTVKELL", "C"},    REP14("TARTOZIK_"),
                          REP14("KOVETEL_"),    {"MERLEGSORT", "S6"}, {"MERLEGSORK", "S6"},
                          {"TARTALEK", "S5"},   {nullptr, nullptr}};
const Field kMunkasza[] = {{"EV", "W"},      {"GYAZON", "S8"}, {"GYNEV", "S40"},
                           {"GYTULAJ", "S8"}, {"ALLAPOT", "C"}, {"TARTOZIK", "R"},
                           {"KOVETEL", "R"},  {"FELDAT", "@3"}, {"MODDAT", "@3"},
                           {"FELH", "S6"},    {"GEP", "C"},     {nullptr, nullptr}};
const Field kBiztip[] = {{"EV", "W"},         {"AZON", "S2"},      {"JELLEG", "S2"},
                         {"NEV", "@J"},       {"TELJKELTE", "C"},  {"AUTOSZAM", "C"},
                         {"SZAMFORMA", "S8"}, {"KOVSZAM", "S8"},   {"AFATIPUS", "S5"},
                         {"DEFAFASZ", "S2"},  {"FELDAT", "@3"},    {"MODDAT", "@3"},
                         {"FELH", "S6"},      {"GEP", "C"},        {nullptr, nullptr}};
const Field kGazdes[] = {{"TULAJ", "S8"},    {"AZON", "S8"},   {"SORSZAM", "I"},
                         {"SZOVEG", "S40"},  {"TARTOZIK", "S8"}, {"KOVETEL", "S8"},
                         {"KEPLET", "S20"},  {"TARTALEK", "S20"}, {nullptr, nullptr}};
const Field kBizfej[] = {
    {"TIPUS", "S2"},   {"EV", "W"},          {"BIZSZAM", "S8"},   {"EBIZSZAM", "S12"},
    {"HO", "N2"},      {"DATUM1", "@T"},     {"DATUM2", "@T"},    {"DATUM3", "@T"},
    {"FT1", "R"},      {"FT2", "R"},         {"FT3", "R"},        {"FT4", "R"},
    {"PENZNEM", "S3"}, {"DEV1", "R"},        {"DEV2", "R"},       {"DEV3", "R"},
    {"DEV4", "R"},     {"SZOVEG1", "S60"},   {"SZOVEG2", "S60"},  {"SZOVEG3", "S60"},
    {"SZOVEG4", "S60"}, {"KONYVELENDO", "N1"}, {"ALL1", "C"},     {"ALL2", "C"},
    {"KKAMAT", "R"},   {"ADATOK", "S2"},     {"UTALAS", "C"},     {"FELSZOLITAS", "C"},
    {"TARDEX", "C"},   {"PERES", "C"},       {"ATVETT", "C"},     {"EGYEBADATOK", "S31"},
    {"LEV3", "C"},     {"FELDAT", "@3"},     {"MODDAT", "@3"},    {"FELH", "S6"},
    {"GEP", "C"},      {"JELLEG", "S2"},     {nullptr, nullptr}};
const Field kBiztet[] = {
    {"TIPUS", "S2"},         {"EV", "W"},          {"BIZSZAM", "S8"},     {"SORSZAM", "W"},
    {"HO", "B"},             {"FT", "R"},          {"DEV", "R"},          {"PAZON", "S8"},
    {"GYAZON1", "S12"},      {"GYAZON2", "S6"},    {"GYAZON3", "S6"},     {"KAPCSBIZ_EV", "W"},
    {"KAPCSBIZ_TIP", "S2"},  {"KAPCSBIZ_BSZ", "S8"}, {"KONT1", "S8"},     {"KONT2", "S8"},
    {"KONT3", "S8"},         {"KONT4", "S8"},      {"JELLEG", "S2"},      {"SZOVEG", "S30"},
    {"IRANY", "C"},          {"HIBAJEL", "C"},     {"PNZNEM", "@P"},      {"FELDAT", "@3"},
    {"MODDAT", "@3"},        {"FELH", "S6"},       {"GEP", "C"},          {nullptr, nullptr}};
const Field kAfa[] = {
    {"EV", "S4"},        {"NAPLO", "S2"},     {"BIZSZAM", "S8"},    {"SORSZAM", "S2"},
    {"TELJDAT", "@T"},   {"AFATIPUS", "S4"},  {"AFASZ", "@Q"},      {"BRUTTODEV", "D"},
    {"NETTODEV", "D"},   {"AFADEV", "D"},     {"PENZNEM", "S3"},    {"BRUTTOFT", "D"},
    {"NETTOFT", "D"},    {"AFAFT", "D"},      {"TE", "S1"},         {"APPORT", "S1"},
    {"EU", "S1"},        {"EBIZSZAM", "S14"}, {"ELVIKIMUT", "S8"},  {"TENYLKIMUT", "S8"},
    {"FL", "S1"},        {"TARTALEK", "@E"},  {nullptr, nullptr}};
#define BLANK30 {"", "S30"}
#define ZERO_R {"=0", "R"}
const Field kCeg[] = {
    {"CEGNEV1", "S40"}, {"ADOSZAM", "S20"}, {"IRSZ", "@V"},     {"UTCA", "S30"},
    {"BANKSZLA", "S30"}, {"", "S3"},        ZERO_R,             {"", "S20"},
    BLANK30, BLANK30, BLANK30, BLANK30, BLANK30, BLANK30, BLANK30, BLANK30, BLANK30, BLANK30,
    BLANK30, BLANK30,
    {"ALAKULT", "@T"},  {"AFATIP1", "S1"},  {"AFATIP2", "S1"},  {"NYITO0", "R"},
    {"NYITO6", "R"},    {"NYITO25", "R"},   {"SZORZO", "R"},    {"CEGTIP", "C"},
    {"DEFKEZ", "L"},    {"TETELDIJ", "R"},  {"ALAPDIJ", "R"},   {"TETMAX", "R"},
    {"LEKFORMA", "C"},  {"ADOELOLEG", "C"}, {"NYITOKESZ", "R"}, {"NYARU", "R"},
    {"VESZT00", "R"},   {"VESZT99", "R"},   {"VESZT898", "R"},  {"VESZT02", "R"},
    {"VESZTK", "R"},    {"VESZTMG", "R"},   {"UJVESZT02", "R"}, {"UJVESZT01", "R"},
    {"UJVESZT00", "R"}, {"UJVESZT99", "R"}, {"UJVESZT03", "R"}, {"UJVESZTK", "R"},
    {"UJVESZTMG", "R"}, {"HZARO", "C"},     {"ZARU", "R"},      {"ZKESZ", "R"},
    {"AFAZARO0", "R"},  {"AFAZARO6", "R"},  {"AFAZARO25", "R"}, {"HAVIBEVALLO1", "C"},
    {"HAVIBEVALLO2", "C"}, {"HAVIBEVALLO3", "C"}, {"HAVIBEVALLO4", "C"}, {"HAVIBEVALLO5", "C"},
    {"ELOZO2FELEV", "R"}, {"ENESZKOZ", "R"}, {"KAPTAM94", "R"}, {"KAPTAM95", "R"},
    {"KAPTAM96", "R"},  {"OSZT94", "R"},    {"OSZT95", "R"},    {"OSZT96", "R"},
    ZERO_R, ZERO_R, ZERO_R, ZERO_R, ZERO_R, ZERO_R, ZERO_R, ZERO_R, ZERO_R, ZERO_R, ZERO_R, ZERO_R,
    {"AFAKIKER", "S8"}, {"KAPTAM97", "R"},  {"OSZT97", "R"},    {"TARTALEK", "S10"},
    {"GETSTILUS", "B"}, {nullptr, nullptr}};
const Field kArfolyam[] = {{"PENZNEM", "S3"}, {"DATUM", "@T"}, {"MENNY", "I"},
                           {"FT_E", "R"},     {"FT_V", "R"},   {nullptr, nullptr}};

const Field *LayoutOf(const QString &table)
{
    static const QHash<QString, const Field *> layouts{
        {QStringLiteral("PARTNER"), kPartner}, {QStringLiteral("GYUJTOK"), kGyujtok},
        {QStringLiteral("MUNKASZA"), kMunkasza}, {QStringLiteral("BIZTIP"), kBiztip},
        {QStringLiteral("GAZDES"), kGazdes},   {QStringLiteral("BIZFEJ"), kBizfej},
        {QStringLiteral("BIZTET"), kBiztet},   {QStringLiteral("AFA2002"), kAfa},
        {QStringLiteral("CEG"), kCeg},         {QStringLiteral("ARFOLYAM"), kArfolyam}};
    return layouts.value(table);
}

// The currency as the DOS edition writes it: HUF is "FT ".
QString DosCurrency(const QString &code)
{
    const QString c = code.trimmed().left(3);
    return (c == QLatin1String("HUF") ? QStringLiteral("FT ") : c).leftJustified(3);
}

} // namespace

void TDosLayoutWriter::WriteRow(const QString &table, Tunisqldataset &rows)
{
    auto text = [&rows](const QString &column) {
        TSqlField *f = rows.FindField(column);
        return f ? f->AsString() : QString();
    };
    auto date = [&rows](const QString &column) {
        TSqlField *f = rows.FindField(column);
        return f && !f->IsNull() ? f->AsDate() : QDate();
    };
    const bool currencyKept = table == QLatin1String("PARTNER") || table == QLatin1String("BIZFEJ") ||
                              table == QLatin1String("ARFOLYAM");
    if (table == QLatin1String("BIZFEJ") && text(QStringLiteral("BIZSZAM")).trimmed().size() > 8)
        m_long << text(QStringLiteral("EV")) + QLatin1Char(' ') + text(QStringLiteral("TIPUS")).trimmed() +
                      QLatin1Char(' ') + text(QStringLiteral("BIZSZAM")).trimmed();
    for (const Field *f = LayoutOf(table); f->column; ++f) {
        const QString column = QString::fromLatin1(f->column);
        const QString code = QString::fromLatin1(f->code);
        if (column.startsWith(QLatin1Char('='))) {
            WriteDosField(column.mid(1), code);
            continue;
        }
        if (code == QLatin1String("@3")) {
            WriteDosDate(date(column));
        } else if (code == QLatin1String("@T")) {
            const QDate d = date(column);
            WriteDosField(d.isValid() ? StripDateSeparators(d.toString(QStringLiteral("yyyy.MM.dd")))
                                      : QString(),
                          QStringLiteral("S8"));
        } else if (code == QLatin1String("@J")) {
            QString name = text(QStringLiteral("NEV")).leftJustified(59).left(59);
            const QString kind = text(QStringLiteral("JELLEG")).trimmed().toUpper();
            if (kind == QLatin1String("BA") || kind == QLatin1String("PT"))
                name.replace(36, 3, DosCurrency(text(QStringLiteral("PENZNEM"))));
            if (text(QStringLiteral("SZAMLAZO")).trimmed().toUpper() == QLatin1String("I"))
                name[40] = QLatin1Char('I');
            WriteDosField(name, QStringLiteral("S59"));
        } else if (code == QLatin1String("@P")) {
            WriteDosField(DosCurrency(text(QStringLiteral("PNZNEM"))) +
                              FormatDosNumber(text(QStringLiteral("OSSZEGDEV")).trimmed().left(14), 14)
                                  .rightJustified(14),
                          QStringLiteral("S40"));
        } else if (code == QLatin1String("@Q")) {
            WriteDosField(QLatin1Char('"') + text(column).trimmed() + QLatin1Char('"'),
                          QStringLiteral("N2"));
        } else if (code == QLatin1String("@E")) {
            const QString eva = text(QStringLiteral("EVA"));
            const QString split = text(QStringLiteral("MEGOSZT"));
            WriteDosField((eva.isEmpty() ? QStringLiteral(" ") : eva.left(1)) +
                              (split.isEmpty() ? QStringLiteral(" ") : split.left(1)) +
                              text(QStringLiteral("TARTALEK")).mid(2, 18),
                          QStringLiteral("S20"));
        } else if (code == QLatin1String("@V")) {
            WriteDosField(text(QStringLiteral("IRSZ")).trimmed() + text(QStringLiteral("VAROS")).trimmed(),
                          QStringLiteral("S30"));
        } else {
            QString value = column.isEmpty() ? QString() : text(column);
            if (code.startsWith(QLatin1Char('S')) || code.startsWith(QLatin1Char('C'))) {
                if (column == QLatin1String("PNZNEM") ||
                    (currencyKept && column == QLatin1String("PENZNEM")))
                    value = value.trimmed() == QLatin1String("HUF") ? QStringLiteral("FT ") : value;
                else if (table == QLatin1String("PARTNER") && column == QLatin1String("ORSZAG") &&
                         value.trimmed() == QLatin1String("HU"))
                    value = QStringLiteral("01");
                if (table == QLatin1String("ARFOLYAM") && column == QLatin1String("PENZNEM"))
                    value = value.trimmed() == QLatin1String("FT ") ? value : value.trimmed();
            } else if (value.isEmpty() && !column.isEmpty() && !rows.FindField(column)) {
                value = QStringLiteral("0");
            }
            WriteDosField(value, code);
        }
    }
}

int TDosLayoutWriter::WriteDosLayout(const QString &table, Tunisqldataset &rows,
                                     const QString &fileName)
{
    if (!LayoutOf(table))
        throw EMessageError(QStringLiteral("Ismeretlen tábla: ") + table);
    const QString temporary = fileName + QStringLiteral(".tmp");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EMessageError(QStringLiteral("A fájl nem írható: ") + fileName);
    int count = 0;
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        m_line.clear();
        WriteRow(table, rows);
        const QByteArray bytes = ConvertToCp852(m_line) + "\r\n";
        if (file.write(bytes) != bytes.size()) {
            file.close();
            QFile::remove(temporary);
            throw EMessageError(QStringLiteral("A fájl nem írható: ") + fileName);
        }
        ++count;
    }
    file.close();
    QFile::remove(fileName);
    if (!QFile::rename(temporary, fileName)) {
        QFile::remove(temporary);
        throw EMessageError(QStringLiteral("A fájl nem írható: ") + fileName);
    }
    return count;
}

} // namespace wz
