#pragma once
// Text files that several workstations read and write in shared folders.
//
// Every text file of the system is opened through TextFile, which waits out
// a short conflict with another workstation instead of failing: a reader
// lets others read but not write, a writer (rewrite or append) shuts every
// other opener out. An open that keeps meeting a conflict is tried 601 times,
// 10 milliseconds apart (about 6 seconds), and then fails with the
// input/output error 32. The locks are advisory file locks (flock), which all
// programs of the system take; the file "noredeftxtfile.ini" in the current
// folder switches the waiting off, so that a busy file fails at once.
//
// Lines are read up to LF (a CR before it is dropped) and written with CR LF.
// The bytes are in the file's code page, Windows-1250 unless told otherwise.

#include "core/text/codepages.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace wz {

// The input/output error of a file: 2 when it is not found, 5 when it cannot
// be made, 32 on a sharing violation or a failed read or write.
class InOutError : public std::runtime_error {
public:
    InOutError(int code, const QString &fileName);
    int code() const { return m_code; }
    const QString &fileName() const { return m_fileName; }

private:
    int m_code;
    QString m_fileName;
};

inline constexpr int kFileNotFound = 2;
inline constexpr int kAccessDenied = 5;
inline constexpr int kSharingViolation = 32;

class TextFile {
public:
    explicit TextFile(const QString &fileName, CodePage codePage = CodePage::Windows1250);
    ~TextFile();
    TextFile(const TextFile &) = delete;
    TextFile &operator=(const TextFile &) = delete;

    void Reset();   // open for reading; a missing file gives error 2 and creates nothing
    void Rewrite(); // create, or empty an existing file
    void Append();  // open for writing at the end; a missing file is created

    bool Eof();
    QString ReadLine();
    void Write(const QString &text);
    void WriteLine(const QString &text);
    void Flush();
    void Close();

    bool IsOpen() const { return m_file != nullptr; }
    const QString &FileName() const { return m_fileName; }

private:
    enum class Mode { Read, Rewrite, Append };
    void Open(Mode mode);

    QString m_fileName;
    CodePage m_codePage;
    int m_attempts;
    std::unique_ptr<QFile> m_file;
};

// Every line followed by CR LF into a new (or emptied) file; no waiting.
// False when the file cannot be written.
bool SaveStringsToFile(const QStringList &lines, const QString &fileName,
                       CodePage codePage = CodePage::Windows1250);
inline bool SaveStringListToFile(const QStringList &lines, const QString &fileName,
                                 CodePage codePage = CodePage::Windows1250)
{
    return SaveStringsToFile(lines, fileName, codePage);
}

// Clears the list; when the file exists, reads it line by line through
// TextFile. A busy file that stays busy raises InOutError.
void LoadStringsFromFile(QStringList &lines, const QString &fileName,
                         CodePage codePage = CodePage::Windows1250);

} // namespace wz
