// Shared text files: the code page on disk, the error codes, and the wait
// for another workstation's lock.
#include "core/text/textfile.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>

#include <atomic>
#include <chrono>
#include <thread>

using namespace wz;
using wztest::TempFolder;

TEST(TextFile, WritesWindows1250WithCrLfAndReadsItBack)
{
    TempFolder dir;
    {
        TextFile f(dir.file("napló.txt"));
        f.Rewrite();
        f.WriteLine(QStringLiteral("árvíztűrő"));
        f.Write(QStringLiteral("ŐŰ"));
        f.WriteLine(QString());
        f.Close();
    }
    EXPECT_EQ(dir.get("napló.txt"), QByteArray("\xE1rv\xEDzt\xFBr\xF5\r\n\xD5\xDB\r\n"));

    TextFile f(dir.file("NAPLÓ.TXT")); // any case finds it
    f.Reset();
    EXPECT_EQ(f.ReadLine(), QStringLiteral("árvíztűrő"));
    EXPECT_EQ(f.ReadLine(), QStringLiteral("ŐŰ"));
    EXPECT_TRUE(f.Eof());
    f.Close();

    // Append goes to the end; a rewrite empties the file again.
    TextFile g(dir.file("napló.txt"));
    g.Append();
    g.WriteLine(QStringLiteral("x"));
    g.Close();
    EXPECT_TRUE(dir.get("napló.txt").endsWith("\xDB\r\nx\r\n"));
    g.Rewrite();
    g.Close();
    EXPECT_TRUE(dir.get("napló.txt").isEmpty());
}

TEST(TextFile, OtherCodePagesAndLfOnlyFiles)
{
    TempFolder dir;
    dir.put("dos.txt", QByteArray("\x8B\x8A\nb\n")); // code page 852, LF only
    QStringList lines;
    LoadStringsFromFile(lines, dir.file("dos.txt"), CodePage::Cp852);
    EXPECT_EQ(lines, QStringList({QStringLiteral("őŐ"), QStringLiteral("b")}));

    ASSERT_TRUE(
        SaveStringsToFile({QStringLiteral("ű"), QString()}, dir.file("u.txt"), CodePage::Utf8));
    EXPECT_EQ(dir.get("u.txt"), QByteArray("\xC5\xB1\r\n\r\n"));
}

TEST(TextFile, MissingFileReadFailsWithTwoAndCreatesNothingAppendCreatesIt)
{
    TempFolder dir;
    TextFile r(dir.file("nincs.txt"));
    try {
        r.Reset();
        FAIL() << "no error";
    } catch (const InOutError &e) {
        EXPECT_EQ(e.code(), kFileNotFound);
    }
    EXPECT_FALSE(dir.exists("nincs.txt"));

    TextFile a(dir.file("nincs.txt"));
    a.Append();
    a.WriteLine(QStringLiteral("első"));
    a.Close();
    EXPECT_EQ(dir.get("nincs.txt"), QByteArray("els\xF5\r\n"));

    QStringList lines{QStringLiteral("régi")};
    LoadStringsFromFile(lines, dir.file("másik.txt"));
    EXPECT_TRUE(lines.isEmpty());
}

TEST(TextFile, ReaderWaitsForAWriterThatLetsGo)
{
    TempFolder dir;
    dir.put("k.txt", "old\r\n");
    TextFile writer(dir.file("k.txt"));
    writer.Rewrite();
    writer.WriteLine(QStringLiteral("új"));
    std::atomic<bool> released{false};
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        released = true;
        writer.Close();
    });
    TextFile reader(dir.file("k.txt"));
    reader.Reset(); // waits for the writer instead of failing
    EXPECT_TRUE(released);
    EXPECT_EQ(reader.ReadLine(), QStringLiteral("új"));
    other.join();
}

TEST(TextFile, ReadersShareAndAWriterWaitsForThem)
{
    TempFolder dir;
    dir.put("k.txt", "a\r\n");
    TextFile r1(dir.file("k.txt"));
    TextFile r2(dir.file("k.txt"));
    r1.Reset();
    r2.Reset(); // two readers at once
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        r1.Close();
        r2.Close();
    });
    TextFile w(dir.file("k.txt"));
    w.Append();
    w.WriteLine(QStringLiteral("b"));
    w.Close();
    other.join();
    EXPECT_EQ(dir.get("k.txt"), QByteArray("a\r\nb\r\n"));
}

TEST(TextFile, FileHeldTooLongFailsWithSharingViolation)
{
    TempFolder dir;
    dir.put("k.txt", "x\r\n");
    TextFile writer(dir.file("k.txt"));
    writer.Append();
    TextFile reader(dir.file("k.txt"));
    try {
        reader.Reset(); // gives up after its 601 attempts
        FAIL() << "no error";
    } catch (const InOutError &e) {
        EXPECT_EQ(e.code(), kSharingViolation);
    }
    // With the switch file in the current folder a busy file fails at once,
    // and the failed rewrite leaves the holder's file as it was.
    QDir::setCurrent(dir.path());
    dir.put("NoRedefTxtFile.ini", "");
    TextFile impatient(dir.file("k.txt")); // made with the switch file present: one attempt
    EXPECT_THROW(impatient.Rewrite(), InOutError);
    EXPECT_EQ(dir.get("k.txt"), QByteArray("x\r\n"));
}
