// Code pages: every code page that can hold the Hungarian test sentence gives
// it back unchanged, and each single-byte table agrees with glibc's iconv.
#include "core/text/codepages.h"

#include <gtest/gtest.h>

#include <iconv.h>

using namespace wz;

namespace {

const QString kSentence = QStringLiteral("árvíztűrő tükörfúrógép ŐŰ");

// The character glibc gives for one byte, or -1 when it defines none.
int IconvDecode(const char *charset, unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-16LE", charset);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return -2;
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char *inPtr = in;
    char *outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof(out);
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || outLeft != sizeof(out) - 2)
        return -1;
    return static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8);
}

} // namespace

TEST(CodePages, HungarianSentenceRoundTripsThroughEveryCodePageThatHoldsIt)
{
    const struct {
        CodePage codePage;
        bool holds;
    } cases[] = {
        {CodePage::Windows1250, true}, {CodePage::Cp852, true},      {CodePage::Iso8859_2, true},
        {CodePage::Utf8, true},        {CodePage::Iso8859_1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.codePage));
        EXPECT_EQ(CanEncode(kSentence, c.codePage), c.holds);
        const QString back = DecodeText(EncodeText(kSentence, c.codePage), c.codePage);
        EXPECT_EQ(back, c.holds ? kSentence : QStringLiteral("árvízt?r? tükörfúrógép ??"));
    }
    const QString latin1 = QStringLiteral("öüóúéáí ÖÜÓÚÉÁÍ");
    EXPECT_EQ(DecodeText(EncodeText(latin1, CodePage::Iso8859_1), CodePage::Iso8859_1), latin1);
}

TEST(CodePages, KnownCodesOfTheDoubleAcuteLetters)
{
    EXPECT_EQ(EncodeText(u"őŐűŰ", CodePage::Windows1250), QByteArray("\xF5\xD5\xFB\xDB"));
    EXPECT_EQ(EncodeText(u"őŐűŰ", CodePage::Cp852), QByteArray("\x8B\x8A\xFB\xEB"));
    EXPECT_EQ(EncodeText(u"őŐűŰ", CodePage::Iso8859_2), QByteArray("\xF5\xD5\xFB\xDB"));
    EXPECT_EQ(EncodeText(u"ő€", CodePage::Utf8), QByteArray("\xC5\x91\xE2\x82\xAC"));
    // One "?" for a character the code page lacks, also outside the BMP.
    EXPECT_EQ(EncodeText(QStringLiteral("a\U0001F600b€"), CodePage::Cp852), QByteArray("a?b?"));
}

TEST(CodePages, SingleByteTablesAgreeWithIconvAndEveryByteRoundTrips)
{
    const struct {
        CodePage codePage;
        const char *iconvName;
    } cases[] = {{CodePage::Windows1250, "CP1250"},
                 {CodePage::Cp852, "CP852"},
                 {CodePage::Iso8859_1, "ISO-8859-1"},
                 {CodePage::Iso8859_2, "ISO-8859-2"}};
    for (const auto &c : cases) {
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(
                QStringLiteral("%1 byte 0x%2").arg(c.iconvName).arg(b, 2, 16).toStdString());
            const QByteArray byte(1, static_cast<char>(b));
            const QString decoded = DecodeText(byte, c.codePage);
            ASSERT_EQ(decoded.size(), 1);
            const int expected = IconvDecode(c.iconvName, static_cast<unsigned char>(b));
            ASSERT_NE(expected, -2) << "iconv lacks " << c.iconvName;
            if (expected >= 0) {
                EXPECT_EQ(decoded.at(0).unicode(), expected);
            }
            EXPECT_EQ(EncodeText(decoded, c.codePage), byte);
        }
    }
}

TEST(CodePages, HungarianByteTables)
{
    const CodeTables &t = BuildCodeTables();
    const QString letters = QStringLiteral("ÁáÉéÍíÓóÖöŐőÚúÜüŰű");
    const QByteArray in1250 = EncodeText(letters, CodePage::Windows1250);
    const QByteArray in852 = EncodeText(letters, CodePage::Cp852);
    EXPECT_EQ(DecodeText(TranslateBytes(in1250, t.Cp1250To852), CodePage::Cp852), letters);
    EXPECT_EQ(DecodeText(TranslateBytes(in852, t.Cp852To1250), CodePage::Windows1250), letters);

    // CWI-2 text of the older DOS edition: "árvíztűrő ÁŐ".
    const QByteArray cwi("\xA0rv\xA1zt\x96r\x93 \x8F\xA7");
    EXPECT_EQ(DecodeText(TranslateBytes(cwi, t.CwiTo1250), CodePage::Windows1250),
              QStringLiteral("árvíztűrő ÁŐ"));
    EXPECT_EQ(DecodeText(TranslateBytes(cwi, t.CwiTo852), CodePage::Cp852),
              QStringLiteral("árvíztűrő ÁŐ"));
    // Files with CWI-2's Á and ő among code page 852 text.
    EXPECT_EQ(TranslateBytes(QByteArray("\x8F\x93"), t.Cp852To1250), QByteArray("\xC1\xF5"));
    // Everything else maps to itself.
    EXPECT_EQ(t.Cp1250To852[0], 0);
    EXPECT_EQ(t.Cp1250To852['A'], 'A');
    EXPECT_EQ(t.Cp852To1250[0xE4], 0xE4);
}

TEST(CodePages, ConvertToCp852)
{
    EXPECT_EQ(ConvertToCp852(QStringLiteral("Á ő Ű")), QByteArray("\xB5 \x8B \xEB"));
    EXPECT_EQ(ConvertToCp852(QStringLiteral("Ô ô")), QByteArray("\x8A \x8B"));
    EXPECT_EQ(ConvertToCp852(QStringLiteral("cd C:\\WZUNO")), QByteArray("cd C:\\WZUNO"));
}
