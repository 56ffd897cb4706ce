// The scrambled logins of the settings file.
#include "core/settings/credentials.h"

#include "core/settings/biginifile.h"
#include "core/text/codepages.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace wz;

TEST(Credentials, ScrambledTextsComeBackAndEmptyNeverLooksPlain)
{
    const QDateTime now(QDate(2025, 3, 15), QTime(10, 20, 30));
    const QString texts[] = {
        QStringLiteral("root"),
        QStringLiteral("Jelszó-ŐŰ őű ÁÉ"),
        QStringLiteral("egy nagyon hosszú jelszó, amely hosszabb harminckét karakternél"),
        QStringLiteral("üűú˙ţ"), // codes near the top of the code page wrap around
        QStringLiteral(" a=b;c\"d "),
    };
    wztest::TempFolder dir;
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QString scrambled = ScrambleCredential(text, now);
        EXPECT_TRUE(scrambled.startsWith(QLatin1Char('"')));
        EXPECT_NE(scrambled.mid(1, 4), text.left(4));
        EXPECT_EQ(UnscrambleCredential(scrambled), text);
        // The scrambled text survives the settings file.
        {
            TBigIniFile ini(dir.file("c.ini"));
            ini.WriteString("INI", "SRVPSW", scrambled);
        }
        EXPECT_EQ(
            UnscrambleCredential(TBigIniFile(dir.file("c.ini")).ReadString("INI", "SRVPSW", "")),
            text);
    }
    const QString empty = ScrambleCredential(QString(), now);
    EXPECT_TRUE(empty.startsWith(QStringLiteral("\"!")));
    EXPECT_GT(empty.size(), 2);
    EXPECT_EQ(UnscrambleCredential(empty), QString());
    EXPECT_EQ(UnscrambleCredential(QString()), QString());
    EXPECT_EQ(UnscrambleCredential(QStringLiteral("titok")), QStringLiteral("titok")); // plain
}

TEST(Credentials, NoCharacterOfTheCodePageBecomesALineBreak)
{
    // Every character that can be typed, at every scrambled position.
    for (int code = 0x20; code < 0x100; ++code) {
        const QString c = DecodeText(QByteArray(1, static_cast<char>(code)), CodePage::Windows1250);
        const QString scrambled = ScrambleCredential(QString(33, c.at(0)));
        for (const QChar out : scrambled) {
            EXPECT_NE(out, QLatin1Char('\n')) << code;
            EXPECT_NE(out, QLatin1Char('\r')) << code;
            EXPECT_NE(out, QChar(26)) << code;
        }
    }
}
