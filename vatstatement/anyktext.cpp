#include "vatstatement/anyktext.h"

#include "core/platform/paths.h"

#include <QSaveFile>

#include <array>

namespace wz {

QString DigitsOnly(const QString &text)
{
    QString digits;
    for (const QChar c : text.trimmed())
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

QString SanitizeExportFileName(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        if (c == u' ')
            out += u'_';
        else if (c == u'"')
            out += u'\'';
        else if (!QStringLiteral("/\\:*?<>|").contains(c))
            out += c;
    }
    return out;
}

QString NormalizeExportFileName(const QString &typed, const QString &extension)
{
    const QString text = NormalizePathText(typed.trimmed());
    const int slash = text.lastIndexOf(u'/');
    const QString folder = text.left(slash + 1);
    QString file = SanitizeExportFileName(text.mid(slash + 1).trimmed());
    if (file.isEmpty())
        return QString();
    const int dot = file.lastIndexOf(u'.');
    const QString ext = dot < 0 ? QString() : file.mid(dot);
    if (ext.toUpper() != extension.toUpper())
        file = (dot < 0 ? file : file.left(dot)) + extension;
    return folder + file;
}

namespace {

const std::array<const char16_t *, 31> kStreetPatterns{
    u" U.",      u" UTCA ",   u" UTCA.",  u" UTCA,", u" UTCÁJA ",  u" UTCÁJA.",  u" UTCÁJA,",
    u" ÚT ",     u" ÚT.",     u" ÚT,",    u" ÚTJA ", u" ÚTJA.",    u" ÚTJA,",    u" TÉR ",
    u" TÉR.",    u" TÉR,",    u" TERE ",  u" TERE.", u" TERE,",    u" SOR ",     u" SOR.",
    u" SOR,",    u" KÖZ ",    u" KÖZ.",   u" KÖZ,",  u" SUGÁRÚT ", u" SUGÁRÚT.", u" SUGÁRÚT,",
    u" SÉTÁNY ", u" SÉTÁNY.", u" SÉTÁNY,"};

// The first pattern the upper-cased address holds, and where.
std::pair<QString, qsizetype> FindStreetPattern(const QString &address)
{
    const QString upper = address.toUpper();
    for (const char16_t *p : kStreetPatterns) {
        const QString pattern = QString::fromUtf16(p);
        const qsizetype at = upper.indexOf(pattern);
        if (at >= 0)
            return {pattern, at};
    }
    return {QString(), -1};
}

} // namespace

QString SplitStreetAddress(const QString &address, bool pattern)
{
    const QString match = FindStreetPattern(address).first;
    if (match.isEmpty() || pattern)
        return match;
    const QString word = match.mid(1);
    static const std::array<std::pair<const char16_t *, const char16_t *>, 10> kWords{{
        {u"UTCÁJA", u"utcája"},
        {u"ÚTJA", u"útja"},
        {u"TERE", u"tere"},
        {u"U", u"utca"},
        {u"ÚT", u"út"},
        {u"TÉR", u"tér"},
        {u"SOR", u"sor"},
        {u"KÖZ", u"köz"},
        {u"SUG", u"sugárút"},
        {u"SÉT", u"sétány"},
    }};
    for (const auto &[begin, type] : kWords)
        if (word.startsWith(QString::fromUtf16(begin)))
            return QString::fromUtf16(type);
    return QString();
}

QString StreetNamePart(const QString &address)
{
    const qsizetype at = FindStreetPattern(address).second;
    return at < 0 ? QString() : address.left(at + 1).trimmed();
}

QString CleanEuTaxNumber(const QString &country, const QString &number)
{
    const QString c = country.trimmed().toUpper();
    QString n;
    for (const QChar ch : number.trimmed().toUpper())
        if (!QStringLiteral("-_ :;,/\\").contains(ch))
            n += ch;
    if (c.isEmpty()) {
        if (n.size() >= 2 && !n[0].isDigit() && !n[1].isDigit())
            return n.mid(2);
        return n;
    }
    return n.startsWith(c) ? n.mid(c.size()) : n;
}

QString EuCountryCode(const QString &number)
{
    QString letters;
    for (const QChar ch : number.trimmed().toUpper()) {
        if (ch.isDigit())
            continue;
        if (QStringLiteral(" ,-/:;\\_").contains(ch))
            break;
        letters += ch;
    }
    return letters.left(2).trimmed();
}

QString DeclarationFrequency(const QDate &from, const QDate &to)
{
    const qint64 days = qAbs(from.daysTo(to));
    if (days <= 31)
        return QStringLiteral("H");
    return days <= 92 ? QStringLiteral("N") : QStringLiteral("E");
}

QString DataSheetFieldCode(const QString &section, int n, const QString &column)
{
    const int page = (n - 1) / 36 + 1;
    const int row = (n - 1) % 36 + 1;
    return section + QStringLiteral("%1").arg(page, 4, 10, QLatin1Char('0')) + u'C' +
           QStringLiteral("%1").arg(row, 4, 10, QLatin1Char('0')) + column;
}

QString FieldMapFileName(const QDate &periodEnd, const QString &form)
{
    return QStringLiteral("mdf_") + periodEnd.toString(QStringLiteral("yy")) + form +
           QStringLiteral(".csv");
}

QString AnykCompanyDataNote()
{
    return QStringLiteral(
        "A cégadatok egy részét, a bevallás gyakoriságát és a bevallott időszakot a program "
        "feltölti ugyan a könyvelőprogramban megadott beállításokból kinyert adatokkal, de "
        "ezeknek a mezőknek a tartalmát a nyomtatvány beküldése elött ellenőrizni, szükség "
        "esetén módosítani kell. Ezen kívűl vannak olyan adatok, amelyeket az  import állomány "
        "nem tartalmaz, mint pl. címhez tartozó házszám, emelet, ajtó vagy az esetleges "
        "helyesbítésre vonatkozó beállítások, így ezek utólagos megadása szükséges.");
}

QString AnykImportReadHint(const QString &program, const QString &menu, const QString &fileType)
{
    return QStringLiteral("Ezt az állományt az ") + program +
           QStringLiteral(" program elindítása után, a \"") + menu +
           QStringLiteral("\" menüpont segítségével lehet beolvasni. Az import állomány "
                          "kiválasztásakor a fájltipusnál \"") +
           fileType + QStringLiteral("\"-at kell a megadni.");
}

QString AnykImportCheckNote()
{
    return QStringLiteral("FONTOS:\r\nA nyomtatványkitöltőnek átadott adatok köre nem teljes, "
                          "így azok utólagos ellenőrzésére, módosítására, kiegészítésére van "
                          "szükség!\r\n") +
           AnykCompanyDataNote();
}

QString SaveWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(ResolvePath(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}

} // namespace wz
