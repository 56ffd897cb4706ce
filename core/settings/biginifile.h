#pragma once
// TBigIniFile: the settings-file class behind every INI file of the system.
//
// The whole file is held in memory as sections with their lines, sections
// and keys are found without regard to case, values are kept exactly as
// written, and the file is written back whole (through a temporary file and
// a rename) when something changed: on UpdateFile and when the object goes
// away. A file that exists but cannot be read, or cannot be written back,
// ends the program with a message, so settings are never lost silently.
//
// The files are Windows-1250 text with CR LF line ends, as the programs have
// always written them. The system's own yes/no settings are "I"/"N"
// (ReadYesNo, WriteYesNo); ReadBool/WriteBool are the class's 1/0 Booleans.

#include "core/text/codepages.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace wz {

class TBigIniFile {
public:
    // Loads the file when the name is not empty; a missing file gives an
    // empty object and nothing is created on disk until something is written.
    explicit TBigIniFile(const QString &fileName = QString(),
                         CodePage codePage = CodePage::Windows1250);
    // Writes the file back when it was changed.
    ~TBigIniFile();
    TBigIniFile(const TBigIniFile &) = delete;
    TBigIniFile &operator=(const TBigIniFile &) = delete;

    // The value (at most 255 characters), or the default when the section or
    // the key is missing; a key present with an empty value gives "".
    QString ReadString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    // Adds or replaces key=value; the file counts as changed only when the
    // line's text changes. An empty key erases the section when the section
    // name or the value is not empty, and otherwise writes the file back.
    void WriteString(const QString &section, const QString &key, const QString &value);
    // Decimal, or hexadecimal after "0x" or "$"; anything else gives the default.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    void WriteInteger(const QString &section, const QString &key, int value);
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    void WriteBool(const QString &section, const QString &key, bool value);
    // The system's yes/no settings: true only for "I"; the default when missing.
    bool ReadYesNo(const QString &section, const QString &key, bool defaultValue) const;
    void WriteYesNo(const QString &section, const QString &key, bool value);

    void ReadSection(const QString &section, QStringList &keys) const; // adds the key names
    void ReadSections(QStringList &sections) const;                    // replaces the list
    void ReadSectionValues(const QString &section,
                           QStringList &lines) const; // adds key=value lines
    void EraseSection(const QString &section);
    bool SectionExists(const QString &section) const;
    // Removes the key's line; a missing section is made (empty) on the way.
    void DeleteKey(const QString &section, const QString &key);
    // Adds the file as it would be written: every section that has lines.
    void GetStrings(QStringList &lines) const;

    // Makes a relative file name absolute (once), then writes the file when
    // it was changed.
    void UpdateFile();
    void LoadFromFile(const QString &fileName);

    // The file is written readable and writable by its owner only (0600):
    // for the program-wide settings file, which holds the server login.
    void SetOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }

    const QString &FileName() const { return m_fileName; }
    bool Modified() const { return m_modified; }

private:
    struct Section {
        QString name;
        QStringList lines;
    };

    int FindSection(const QString &name) const;
    Section &SectionFor(const QString &name); // made when missing
    static qsizetype FindKey(const Section &section, const QString &key);
    QByteArray Serialise() const;

    QString m_fileName;
    CodePage m_codePage;
    std::vector<Section> m_sections;
    mutable int m_lastSection = 0;
    bool m_modified = false;
    bool m_madeAbsolute = false;
    bool m_ownerOnly = false;
};

} // namespace wz
