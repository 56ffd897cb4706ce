#include "core/text/codepages.h"

#include <QHash>

namespace wz {

namespace {

// Upper halves (0x80-0xFF) of the single-byte code pages. Codes that a code
// page leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98 of Windows-1250) stand
// for the control character of the same number, so that every byte survives
// a round trip.
constexpr char16_t kWindows1250High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr char16_t kCp852High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, 0x0142, 0x00EB, 0x0150, 0x0151,
    0x00EE, 0x0179, 0x00C4, 0x0106, 0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x0104, 0x0105, 0x017D, 0x017E, 0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A, 0x015E, 0x2563, 0x2551, 0x2557,
    0x255D, 0x017B, 0x017C, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x0111, 0x0110, 0x010E, 0x00CB,
    0x010F, 0x0147, 0x00CD, 0x00CE, 0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161, 0x0154, 0x00DA, 0x0155, 0x0170,
    0x00FD, 0x00DD, 0x0163, 0x00B4, 0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
};

constexpr char16_t kIso8859_2High[128] = {
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087, 0x0088, 0x0089, 0x008A, 0x008B,
    0x008C, 0x008D, 0x008E, 0x008F, 0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097,
    0x0098, 0x0099, 0x009A, 0x009B, 0x009C, 0x009D, 0x009E, 0x009F, 0x00A0, 0x0104, 0x02D8, 0x0141,
    0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7, 0x00B8, 0x0161, 0x015F, 0x0165,
    0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

struct SingleByteCodec {
    const char16_t *high = nullptr; // nullptr: ISO-8859-1, the identity
    QHash<char16_t, unsigned char> reverse;

    explicit SingleByteCodec(const char16_t *upper) : high(upper)
    {
        if (!high)
            return;
        for (int i = 0; i < 128; ++i)
            reverse.insert(high[i], static_cast<unsigned char>(0x80 + i));
    }

    bool encodeOne(char16_t c, unsigned char &byte) const
    {
        if (c < 0x80 || (!high && c < 0x100)) {
            byte = static_cast<unsigned char>(c);
            return true;
        }
        if (!high)
            return false;
        const auto it = reverse.constFind(c);
        if (it == reverse.constEnd())
            return false;
        byte = it.value();
        return true;
    }

    char16_t decodeOne(unsigned char byte) const
    {
        if (byte < 0x80 || !high)
            return byte;
        return high[byte - 0x80];
    }
};

const SingleByteCodec &CodecOf(CodePage codePage)
{
    static const SingleByteCodec windows1250(kWindows1250High);
    static const SingleByteCodec cp852(kCp852High);
    static const SingleByteCodec iso8859_1(nullptr);
    static const SingleByteCodec iso8859_2(kIso8859_2High);
    switch (codePage) {
    case CodePage::Windows1250:
        return windows1250;
    case CodePage::Cp852:
        return cp852;
    case CodePage::Iso8859_1:
        return iso8859_1;
    case CodePage::Iso8859_2:
    case CodePage::Utf8:
        break;
    }
    return iso8859_2;
}

// One row per Hungarian accented letter: its code in CWI-2, code page 852
// and Windows-1250.
struct LetterCodes {
    unsigned char cwi, cp852, cp1250;
};
constexpr LetterCodes kHungarianLetters[] = {
    {0x8F, 0xB5, 0xC1}, // Á
    {0xA0, 0xA0, 0xE1}, // á
    {0x90, 0x90, 0xC9}, // É
    {0x82, 0x82, 0xE9}, // é
    {0x8D, 0xD6, 0xCD}, // Í
    {0xA1, 0xA1, 0xED}, // í
    {0x95, 0xE0, 0xD3}, // Ó
    {0xA2, 0xA2, 0xF3}, // ó
    {0x99, 0x99, 0xD6}, // Ö
    {0x94, 0x94, 0xF6}, // ö
    {0xA7, 0x8A, 0xD5}, // Ő
    {0x93, 0x8B, 0xF5}, // ő
    {0x97, 0xE9, 0xDA}, // Ú
    {0xA3, 0xA3, 0xFA}, // ú
    {0x9A, 0x9A, 0xDC}, // Ü
    {0x81, 0x81, 0xFC}, // ü
    {0x98, 0xEB, 0xDB}, // Ű
    {0x96, 0xFB, 0xFB}, // ű
};

ByteTable IdentityTable()
{
    ByteTable table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    return table;
}

CodeTables MakeCodeTables()
{
    CodeTables t{IdentityTable(), IdentityTable(), IdentityTable(), IdentityTable()};
    for (const LetterCodes &l : kHungarianLetters) {
        t.CwiTo852[l.cwi] = l.cp852;
        t.Cp1250To852[l.cp1250] = l.cp852;
        t.CwiTo1250[l.cwi] = l.cp1250;
        t.Cp852To1250[l.cp852] = l.cp1250;
    }
    // Ô and ô were typed for Ő and ő where the font had no double acute.
    t.Cp1250To852[0xD4] = 0x8A;
    t.Cp1250To852[0xF4] = 0x8B;
    // Files written with CWI-2's codes for Á and ő read right.
    t.Cp852To1250[0x8F] = 0xC1;
    t.Cp852To1250[0x93] = 0xF5;
    return t;
}

} // namespace

QByteArray EncodeText(QStringView text, CodePage codePage)
{
    if (codePage == CodePage::Utf8)
        return text.toUtf8();
    const SingleByteCodec &codec = CodecOf(codePage);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        unsigned char byte = '?';
        codec.encodeOne(c, byte);
        bytes.append(static_cast<char>(byte));
        // A character outside the Basic Multilingual Plane is one "?", not two.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
    }
    return bytes;
}

QString DecodeText(QByteArrayView bytes, CodePage codePage)
{
    if (codePage == CodePage::Utf8)
        return QString::fromUtf8(bytes);
    const SingleByteCodec &codec = CodecOf(codePage);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(codec.decodeOne(static_cast<unsigned char>(bytes.at(i))));
    return text;
}

bool CanEncode(QStringView text, CodePage codePage)
{
    if (codePage == CodePage::Utf8) {
        // Lone surrogates are the only thing UTF-8 cannot carry.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                QChar::isLowSurrogate(text.at(i + 1).unicode()))
                ++i;
            else if (QChar::isSurrogate(c))
                return false;
        }
        return true;
    }
    const SingleByteCodec &codec = CodecOf(codePage);
    unsigned char byte = 0;
    for (const QChar c : text) {
        if (!codec.encodeOne(c.unicode(), byte))
            return false;
    }
    return true;
}

const CodeTables &BuildCodeTables()
{
    static const CodeTables tables = MakeCodeTables();
    return tables;
}

QByteArray TranslateBytes(QByteArrayView bytes, const ByteTable &table)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<char>(table[static_cast<unsigned char>(bytes.at(i))]);
    return out;
}

QByteArray ConvertToCp852(const QString &text)
{
    return TranslateBytes(EncodeText(text, CodePage::Windows1250), BuildCodeTables().Cp1250To852);
}

QString ConvertFromCp852(QByteArrayView text)
{
    QByteArray converted = TranslateBytes(text, BuildCodeTables().Cp852To1250);
    for (char &c : converted) {
        if (static_cast<unsigned char>(c) == 0xD5)      // Ő
            c = static_cast<char>(0xD6);                // Ö
        else if (static_cast<unsigned char>(c) == 0xF5) // ő
            c = static_cast<char>(0xF6);                // ö
    }
    return DecodeText(converted, CodePage::Windows1250);
}

} // namespace wz
