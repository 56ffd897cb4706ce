// The command file named on the command line and the look-ups its readers use.
#include "core/settings/commandfile.h"
#include "core/text/codepages.h"
#include "core/text/xmldepth.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return path;
}

const QByteArray kCommandFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<WZUNO>
  <UJBIZONYLAT KEV="2024">
    <FEJ PARTNER="VEVO01"/>
    <TETEL SZOVEG="Áruvásárlás" OSSZEG="1250.50"/>
  </UJBIZONYLAT>
  <CMD WZUNOAB="WZUNODAT002"/>
  <TETEL SZOVEG="second"/>
</WZUNO>
)";

} // namespace

TEST(CommandFile, NameIsTakenOnlyFromAnExactCmdSwitch)
{
    struct Case {
        QStringList args;
        QString name;
    };
    const Case cases[] = {
        {{"/CMD:/tmp/x/cmd.xml"}, "/tmp/x/cmd.xml"},
        {{"/CMD=/tmp/x/cmd.xml", "/user", "ANNA"}, "/tmp/x/cmd.xml"},
        {{"/cmd:/tmp/x/cmd.xml"}, ""},
        {{"/user", "/CMD:/tmp/x/cmd.xml"}, ""},
        {{}, ""},
        {{"/CMD:" + QString(300, 'a')}, QString(200, 'a')},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wz::CommandFileName(c.args), c.name) << c.args.join(' ').toStdString();
}

TEST(CommandFile, LoadedTreeAnswersFirstElementAndAttributes)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "cmd.xml", kCommandFile);
    wz::LoadCommandFile({"/CMD:" + path});
    ASSERT_TRUE(wz::cmd.IsLoaded());

    // Depth first in document order: the TETEL inside UJBIZONYLAT comes first.
    const pugi::xml_node tetel = wz::cmd.FindFirst("TETEL");
    EXPECT_EQ(wz::CommandTree::Attribute(tetel, "SZOVEG"), QString("Áruvásárlás"));
    EXPECT_EQ(wz::CommandTree::Attribute(wz::cmd.FindFirst("CMD"), "WZUNOAB"), "WZUNODAT002");
    EXPECT_EQ(wz::CommandTree::Attribute(wz::cmd.FindFirst("UJBIZONYLAT"), "KEV"), "2024");

    // Exact names only; missing elements and attributes give nothing.
    EXPECT_FALSE(wz::cmd.FindFirst("tetel"));
    EXPECT_EQ(wz::CommandTree::Attribute(wz::cmd.FindFirst("CMD"), "ADOSZAM"), "");
    EXPECT_FALSE(wz::CommandTree::HasAttribute(wz::cmd.FindFirst("CMD"), "ADOSZAM"));
    EXPECT_EQ(wz::CommandTree::Attribute(wz::cmd.FindFirst("NINCS"), "X"), "");

    wz::cmd.Clear();
    EXPECT_FALSE(wz::cmd.IsLoaded());
    EXPECT_EQ(wz::cmd.NodeCount(), 1);
    EXPECT_FALSE(wz::cmd.FindFirst("CMD"));
}

TEST(CommandFile, LowerCaseSwitchMissingOrBrokenFileLeaveAnEmptyTree)
{
    QTemporaryDir dir;
    const QString good = writeFile(dir, "cmd.xml", kCommandFile);
    const QString broken = writeFile(dir, "broken.xml", "<WZUNO><CMD WZUNOAB=\"x\"></WZUNO>");
    for (const QStringList &args : {QStringList{"/cmd:" + good}, QStringList{"/CMD:" + broken},
                                    QStringList{"/CMD:" + dir.filePath("missing.xml")}}) {
        wz::LoadCommandFile({"/CMD:" + good});
        ASSERT_TRUE(wz::cmd.IsLoaded());
        wz::LoadCommandFile(args);
        EXPECT_FALSE(wz::cmd.IsLoaded()) << args.first().toStdString();
        EXPECT_EQ(wz::cmd.NodeCount(), 1);
    }
}

// A file nested deeper than any command file is refused before anything
// walks its tree.
TEST(CommandFile, AFileNestedTooDeepLeavesAnEmptyTree)
{
    QTemporaryDir dir;
    const struct {
        int levels;
        bool loads;
    } cases[] = {{wz::MaxXmlDepth, true}, {wz::MaxXmlDepth + 1, false}, {200000, false}};
    for (const auto &c : cases) {
        const QByteArray nested = "<WZUNO>" + QByteArray("<A>").repeated(c.levels - 1) +
                                  QByteArray("</A>").repeated(c.levels - 1) + "</WZUNO>";
        wz::LoadCommandFile({"/CMD:" + writeFile(dir, "deep.xml", nested)});
        EXPECT_EQ(wz::cmd.IsLoaded(), c.loads) << c.levels;
        EXPECT_EQ(wz::cmd.NodeCount(), c.loads ? c.levels : 1) << c.levels;
    }
}

TEST(CommandFile, FilesInTheCodePagesOfTheDeskAreReadAsTheyWereMeant)
{
    QTemporaryDir dir;
    const QString text = QString::fromUtf8("Őrző Kft. – árvíztűrő");
    struct Case {
        const char *declaration;
        wz::CodePage codePage;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"windows-1250\"?>", wz::CodePage::Windows1250},
        {"<?xml version='1.0' encoding='ISO-8859-2'?>", wz::CodePage::Iso8859_2},
        {"", wz::CodePage::Windows1250}, // no declaration, no valid UTF-8
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", wz::CodePage::Utf8},
    };
    for (const Case &c : cases) {
        const QString xml = QString::fromLatin1(c.declaration) + "<CMD NEV=\"" + text + "\"/>";
        const QString path = writeFile(dir, "cmd.xml", wz::EncodeText(xml, c.codePage));
        wz::LoadCommandFile({"/CMD:" + path});
        const QString expected = c.codePage == wz::CodePage::Utf8 || wz::CanEncode(text, c.codePage)
                                     ? text
                                     : wz::DecodeText(wz::EncodeText(text, c.codePage), c.codePage);
        EXPECT_EQ(wz::CommandTree::Attribute(wz::cmd.FindFirst("CMD"), "NEV"), expected)
            << c.declaration;
    }
}
