// Code page 852 reading, the RTF reader and the text viewer.
#include "core/text/codepages.h"
#include "reportprinter/currentprinter.h"
#include "core/forms/rtfreader.h"
#include "reportprinter/textviewer.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

TEST(Cp852, HungarianLettersConvertAndLongOUmlautsComeOutShort)
{
    // Code page 852 codes of Á á É é Í í Ó ó Ö ö Ő ő Ú ú Ü ü Ű ű, then the
    // two older CWI-2 codes for Á and ő.
    const QByteArray cp852(
        "\xB5\xA0\x90\x82\xD6\xA1\xE0\xA2\x99\x94\x8A\x8B\xE9\xA3\x9A\x81\xEB\xFB"
        "\x8F\x93");
    EXPECT_EQ(wz::ConvertFromCp852(cp852), QStringLiteral("ÁáÉéÍíÓóÖöÖöÚúÜüŰűÁö"));
    EXPECT_EQ(wz::ConvertFromCp852("Kovacs 12/B <x=\"1\">"), QStringLiteral("Kovacs 12/B <x=\"1\">"));
    // Windows-1250 Ő and ő that stood in the text already.
    EXPECT_EQ(wz::ConvertFromCp852("\xD5\xF5"), QStringLiteral("Öö"));
}

TEST(Cp852, NeverGivesALongOUmlaut)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const QString converted = wz::ConvertFromCp852(all);
    EXPECT_FALSE(converted.contains(QChar(0x150)));
    EXPECT_FALSE(converted.contains(QChar(0x151)));
    EXPECT_EQ(converted.size(), 255);
}

QString plain(const QByteArray &rtf)
{
    QTextDocument doc;
    LoadRtf(rtf, doc);
    return doc.toPlainText();
}

TEST(RtfReader, TextFormattingAndCharacters)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator Writer 1.0;}"
        "\\pard\\qc\\f0\\fs28\\b T\\'e1j\\'e9koztat\\'f3\\b0\\par"
        "\\pard\\f1\\fs20 \\cf1 Kov\\'e1cs\\cf0  \\u337?r\\u369\\'fbs \\{x\\}\\line k\\tab v\\par}";
    QTextDocument doc;
    LoadRtf(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Tájékoztató\nKovács őrűs {x}\nk\tv\n"));
    const QTextBlock first = doc.firstBlock();
    EXPECT_EQ(first.blockFormat().alignment(), Qt::AlignHCenter);
    const QTextCharFormat title = first.begin().fragment().charFormat();
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(title.fontPointSize(), 14);
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{"Arial"});
    const QTextCharFormat name = first.next().begin().fragment().charFormat();
    EXPECT_EQ(name.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(name.fontFamilies().toStringList(), QStringList{"Courier New"});
}

TEST(RtfReader, MalformedInputNeverFails)
{
    for (const QByteArray &rtf :
         {QByteArray("{\\rtf1 a{b"), QByteArray("{\\rtf1 }}}}x"), QByteArray("{\\rtf1 \\'"),
          QByteArray("{\\rtf1 \\u"), QByteArray("{\\rtf1 \\"),
          QByteArray("{\\rtf1 \\fs99999999999 x}")})
        (void)plain(rtf);
    EXPECT_EQ(plain("{\\rtf1 a{b"), QStringLiteral("ab"));
    EXPECT_TRUE(IsRtf("  {\\rtf1 x}"));
    EXPECT_FALSE(IsRtf("plain {\\rtf"));
}

class TextViewer : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    QTemporaryDir dir;
    wztest::ScriptedDialogs dialogs;

    QString put(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
};

TEST_F(TextViewer, MissingOrEmptyPathShowsAndPrintsNothing)
{
    ShowTextFile(QString());
    ShowTextFile(dir.filePath(QStringLiteral("nincs.txt")));
    PrintTextFile(dir.filePath(QStringLiteral("nincs.txt")));
    ShowTextFile(dir.path()); // a folder is no file
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(TextViewer, ShowsPlainTextAndRtf)
{
    put(QStringLiteral("level.txt"), "Tisztelt Partner\xFCnk!\r\n\xD5ri\r\n");
    put(QStringLiteral("level.rtf"), "{\\rtf1 {\\b F\\'e9lk\\'f6v\\'e9r} sz\\'f6veg\\par}");
    QStringList seen;
    dialogs.form(QStringLiteral("FormTXTnezo"), [&](QDialog &d) {
        seen << d.windowTitle() << static_cast<TFormTXTnezo &>(d).Box()->toPlainText();
        return int(QDialog::Rejected);
    });
    dialogs.form(QStringLiteral("FormTXTnezo"), [&](QDialog &d) {
        const QTextEdit *box = static_cast<TFormTXTnezo &>(d).Box();
        seen << box->toPlainText();
        EXPECT_EQ(box->document()->firstBlock().begin().fragment().charFormat().fontWeight(),
                  QFont::Bold);
        return int(QDialog::Rejected);
    });
    // The name is found without regard to letter case.
    ShowTextFile(dir.filePath(QStringLiteral("LEVEL.TXT")));
    ShowTextFile(dir.filePath(QStringLiteral("level.rtf")));
    EXPECT_EQ(seen, QStringList({"Szöveg fájl megjelenitő", "Tisztelt Partnerünk!\nŐri\n",
                                 "Félkövér szöveg\n"}));
}

TEST_F(TextViewer, PrintsTheFileAsOneJob)
{
    const QString txt =
        put(QStringLiteral("kiseroszoveg.txt"), "Els\xF5 sor\r\nM\xE1sodik sor\r\n");
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    CurrentPrinter().setOutputFileName(pdf);
    PrintTextFile(txt);
    EXPECT_EQ(CurrentPrinter().docName(), QStringLiteral("kiseroszoveg.txt"));
    CurrentPrinter().setOutputFileName(QString());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page "),
              1)
        << "one page";
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

} // namespace
