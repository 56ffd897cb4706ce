#include "core/settings/biginifile.h"

#include "core/platform/paths.h"
#include "core/platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace wz {

namespace {

constexpr qsizetype kMaxLine = 255;
constexpr char kEndOfFile = 26;

// The key of a line: the text before its first "="; a line without one has none.
bool LineKey(const QString &line, QStringView &key)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    key = QStringView(line).left(eq);
    return true;
}

bool ParseInteger(QStringView text, int &value)
{
    // Leading blanks and a sign, as the old run-time's conversion took them.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    QStringView digits = text.mid(i);
    int base = 10;
    if (digits.startsWith(QLatin1Char('$'))) {
        digits = digits.mid(1);
        base = 16;
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        digits = digits.mid(2);
        base = 16;
    }
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
        if (base == 10 ? !c.isDigit()
                       : !(c.isDigit() ||
                           (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))))
            return false;
        if (c.unicode() > 0x7F)
            return false;
    }
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qlonglong signedValue = negative ? -n : n;
    if (base == 10 && (signedValue < INT_MIN || signedValue > INT_MAX))
        return false;
    if (base == 16 && n > 0xFFFFFFFFLL)
        return false;
    // "$FFFFFFFF" is -1 to a 32-bit integer, as it always was.
    value = static_cast<int>(static_cast<quint32>(signedValue));
    return true;
}

} // namespace

TBigIniFile::TBigIniFile(const QString &fileName, CodePage codePage)
    : m_fileName(fileName.left(kMaxLine)), m_codePage(codePage)
{
    if (!m_fileName.isEmpty())
        LoadFromFile(m_fileName);
}

TBigIniFile::~TBigIniFile()
{
    UpdateFile();
}

int TBigIniFile::FindSection(const QString &name) const
{
    const int count = static_cast<int>(m_sections.size());
    if (count == 0)
        return -1;
    // From the section found last, wrapping around: settings are mostly read
    // section by section.
    const int start = m_lastSection < count ? m_lastSection : 0;
    for (int n = 0; n < count; ++n) {
        const int i = (start + n) % count;
        if (m_sections[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            m_lastSection = i;
            return i;
        }
    }
    return -1;
}

TBigIniFile::Section &TBigIniFile::SectionFor(const QString &name)
{
    const int i = FindSection(name);
    if (i >= 0)
        return m_sections[i];
    m_sections.push_back(Section{name, {}});
    m_lastSection = static_cast<int>(m_sections.size()) - 1;
    return m_sections.back();
}

qsizetype TBigIniFile::FindKey(const Section &section, const QString &key)
{
    for (qsizetype i = 0; i < section.lines.size(); ++i) {
        QStringView lineKey;
        if (LineKey(section.lines.at(i), lineKey) && lineKey.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TBigIniFile::ReadString(const QString &section, const QString &key,
                                const QString &defaultValue) const
{
    const int s = FindSection(section);
    if (s < 0)
        return defaultValue;
    const qsizetype k = FindKey(m_sections[s], key);
    if (k < 0)
        return defaultValue;
    const QString &line = m_sections[s].lines.at(k);
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).left(kMaxLine);
}

void TBigIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    if (key.isEmpty()) {
        if (!section.isEmpty() || !value.isEmpty())
            EraseSection(section);
        else
            UpdateFile();
        return;
    }
    Section &s = SectionFor(section);
    const QString line = key + QLatin1Char('=') + value;
    const qsizetype k = FindKey(s, key);
    if (k < 0) {
        s.lines.append(line);
        m_modified = true;
    } else if (s.lines.at(k) != line) {
        s.lines[k] = line;
        m_modified = true;
    }
}

int TBigIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value = 0;
    return ParseInteger(ReadString(section, key, QString()), value) ? value : defaultValue;
}

void TBigIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool TBigIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TBigIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TBigIniFile::ReadYesNo(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadString(section, key, defaultValue ? QStringLiteral("I") : QStringLiteral("N")) ==
           QLatin1String("I");
}

void TBigIniFile::WriteYesNo(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("I") : QStringLiteral("N"));
}

void TBigIniFile::ReadSection(const QString &section, QStringList &keys) const
{
    const int s = FindSection(section);
    if (s < 0)
        return;
    for (const QString &line : m_sections[s].lines) {
        QStringView key;
        if (LineKey(line, key))
            keys.append(key.toString());
    }
}

void TBigIniFile::ReadSections(QStringList &sections) const
{
    sections.clear();
    for (const Section &s : m_sections)
        sections.append(s.name);
}

void TBigIniFile::ReadSectionValues(const QString &section, QStringList &lines) const
{
    const int s = FindSection(section);
    if (s >= 0)
        lines.append(m_sections[s].lines);
}

void TBigIniFile::EraseSection(const QString &section)
{
    const int s = FindSection(section);
    if (s < 0)
        return;
    m_sections.erase(m_sections.begin() + s);
    m_lastSection = 0;
    m_modified = true;
}

bool TBigIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) >= 0;
}

void TBigIniFile::DeleteKey(const QString &section, const QString &key)
{
    Section &s = SectionFor(section);
    const qsizetype k = FindKey(s, key);
    if (k < 0)
        return;
    s.lines.removeAt(k);
    m_modified = true;
}

void TBigIniFile::GetStrings(QStringList &lines) const
{
    for (const Section &s : m_sections) {
        if (s.lines.isEmpty())
            continue;
        lines.append(QLatin1Char('[') + s.name + QLatin1Char(']'));
        lines.append(s.lines);
        lines.append(QString());
    }
}

QByteArray TBigIniFile::Serialise() const
{
    QStringList lines;
    GetStrings(lines);
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += EncodeText(line, m_codePage);
        bytes += "\r\n";
    }
    return bytes;
}

void TBigIniFile::UpdateFile()
{
    if (m_fileName.isEmpty())
        return;
    if (!m_madeAbsolute) {
        // Once: later changes of the current folder must not move the file.
        const QString normal = NormalizePathText(m_fileName);
        if (QDir::isRelativePath(normal))
            m_fileName = QDir::currentPath() + QLatin1Char('/') + normal;
        m_madeAbsolute = true;
    }
    if (!m_modified)
        return;

    QSaveFile file(ResolvePath(m_fileName));
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok && m_ownerOnly)
        ok = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (ok) {
        const QByteArray bytes = Serialise();
        ok = file.write(bytes) == bytes.size() && file.commit();
    }
    if (!ok) {
        file.cancelWriting();
        EndProgramWithMessage(QStringLiteral("error"),
                              QStringLiteral("Bigini - Nem irható: ") + m_fileName);
    }
    m_modified = false;
}

void TBigIniFile::LoadFromFile(const QString &fileName)
{
    m_sections.clear();
    m_lastSection = 0;
    m_modified = false;
    const QString path = ResolvePath(fileName);
    if (!QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        EndProgramWithMessage(QStringLiteral("error"),
                              QStringLiteral("Az inifile létezik, de nem hozzáférhető: ") +
                                  fileName);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        EndProgramWithMessage(QStringLiteral("error"),
                              QStringLiteral("Az inifile létezik, de nem hozzáférhető: ") +
                                  fileName);

    qsizetype current = -1; // index of the section being read; -1 before the first
    for (QByteArray raw : bytes.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.isEmpty() || (raw.size() == 1 && raw.at(0) == kEndOfFile))
            continue;
        const QString line =
            DecodeText(QByteArrayView(raw).first(qMin(raw.size(), kMaxLine)), m_codePage);
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2);
            if (FindSection(name) >= 0) {
                // The first section of a name wins; writing back drops the rest.
                current = -1;
                m_modified = true;
            } else {
                m_sections.push_back(Section{name, {}});
                current = static_cast<qsizetype>(m_sections.size()) - 1;
            }
            continue;
        }
        if (current >= 0)
            m_sections[current].lines.append(line);
    }
    m_lastSection = 0;
}

} // namespace wz
