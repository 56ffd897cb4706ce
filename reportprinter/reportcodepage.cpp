#include "reportprinter/reportcodepage.h"

#include <array>
#include <cerrno>
#include <iconv.h>

namespace {

// Converts with glibc iconv; characters the target cannot hold become '?'.
QByteArray iconvConvert(const char *to, const char *from, const QByteArray &in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    out.resize(in.size() * 4 + 16);
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    char *dst = out.data();
    size_t dstLeft = static_cast<size_t>(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // Unmappable input: one '?' for it and go on.
        const bool wide = qstrcmp(from, "UTF-16LE") == 0;
        const size_t skip = wide ? 2 : 1;
        src += std::min(skip, srcLeft);
        srcLeft -= std::min(skip, srcLeft);
        if (dstLeft >= 2 && qstrcmp(to, "UTF-16LE") == 0) {
            *dst++ = '?';
            *dst++ = 0;
            dstLeft -= 2;
        } else if (dstLeft >= 1) {
            *dst++ = '?';
            --dstLeft;
        }
    }
    iconv_close(cd);
    out.resize(out.size() - static_cast<qsizetype>(dstLeft));
    return out;
}

// Code page 852 -> Windows-1250: identity except the Hungarian letters (and
// the two codes the older CWI-2 tools used for Á and ő).
const std::array<unsigned char, 256> &cp852To1250()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = static_cast<unsigned char>(i);
        const unsigned char pairs[][2] = {{0xB5, 0xC1}, {0xA0, 0xE1}, {0x90, 0xC9}, {0x82, 0xE9},
                                          {0xD6, 0xCD}, {0xA1, 0xED}, {0xE0, 0xD3}, {0xA2, 0xF3},
                                          {0x99, 0xD6}, {0x94, 0xF6}, {0x8A, 0xD5}, {0x8B, 0xF5},
                                          {0xE9, 0xDA}, {0xA3, 0xFA}, {0x9A, 0xDC}, {0x81, 0xFC},
                                          {0xEB, 0xDB}, {0xFB, 0xFB}, {0x8F, 0xC1}, {0x93, 0xF5}};
        for (const auto &p : pairs)
            t[p[0]] = p[1];
        return t;
    }();
    return table;
}

} // namespace

namespace reportprinter {

QString DecodeReportText(const QByteArray &bytes)
{
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    const QByteArray wide = iconvConvert("UTF-16LE", "CP1250", bytes);
    return QString(reinterpret_cast<const QChar *>(wide.constData()), wide.size() / 2);
}

QByteArray EncodeReportText(const QString &text)
{
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return text.toLatin1();
    const QByteArray wide(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return iconvConvert("CP1250", "UTF-16LE", wide);
}

} // namespace reportprinter

QString ConvertFromCp852(const QByteArray &text)
{
    const auto &table = cp852To1250();
    QByteArray converted(text);
    for (char &c : converted) {
        unsigned char b = table[static_cast<unsigned char>(c)];
        if (b == 0xD5) // Ő
            b = 0xD6;
        else if (b == 0xF5) // ő
            b = 0xF6;
        c = static_cast<char>(b);
    }
    return reportprinter::DecodeReportText(converted);
}
