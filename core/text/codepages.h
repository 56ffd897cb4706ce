#pragma once
// The code pages the system meets at its edges: Windows-1250 (the programs'
// own code page, settings and text files), code page 852 (files of the older
// DOS edition, batch files), ISO-8859-1 (declared in report data files),
// ISO-8859-2 (the invoicing service's CSV export) and UTF-8 (the web services,
// the form-65 import file). Text in memory is QString; these routines are the
// only place where it becomes bytes and back.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

namespace wz {

enum class CodePage { Windows1250, Cp852, Iso8859_1, Iso8859_2, Utf8 };

// A character the code page cannot hold becomes "?".
QByteArray EncodeText(QStringView text, CodePage codePage);
QString DecodeText(QByteArrayView bytes, CodePage codePage);

// True when every character of the text has a code in the code page.
bool CanEncode(QStringView text, CodePage codePage);

// The byte tables between the Hungarian code pages, as the older edition's
// files need them: every code maps to itself except the Hungarian accented
// letters (and the few extra codes noted at each table).
using ByteTable = std::array<unsigned char, 256>;
struct CodeTables {
    ByteTable CwiTo852;    // CWI-2 -> code page 852
    ByteTable Cp1250To852; // Windows-1250 -> code page 852; also Ô -> Ő, ô -> ő
    ByteTable CwiTo1250;   // CWI-2 -> Windows-1250
    ByteTable Cp852To1250; // code page 852 -> Windows-1250; also CWI-2's Á and ő (0x8F, 0x93)
};

// Made once, on first use.
const CodeTables &BuildCodeTables();

QByteArray TranslateBytes(QByteArrayView bytes, const ByteTable &table);

// The text as Windows-1250 bytes translated through Cp1250To852: what the
// command interpreter reads from a batch file.
QByteArray ConvertToCp852(const QString &text);

// Bytes of code page 852 through the 852 -> Windows-1250 table; every long
// O-umlaut then comes out short (Ő -> Ö, ő -> ö), also where the byte was a
// Windows-1250 Ő/ő already.
QString ConvertFromCp852(QByteArrayView text);

} // namespace wz
