// Copying and deleting by mask.
#include "core/text/fileutils.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace wz;
using wztest::ScriptedDialogs;
using wztest::TempFolder;

TEST(FileUtils, CopyOneFileInBlocksWithProgress)
{
    TempFolder dir;
    const QByteArray data(45000, 'x');
    dir.put("a.bin", data);
    QList<qint64> blocks;
    QString shown;
    ScopedCopyProgress progress(
        {[&](qint64 n) { blocks.append(n); }, [&](const QString &t) { shown = t; }});
    qint64 bytes = 5;
    ASSERT_TRUE(CopyOneFile(dir.file("A.BIN"), dir.file("b.bin"), bytes));
    EXPECT_EQ(bytes, 45005);
    EXPECT_EQ(blocks, QList<qint64>({20000, 20000, 5000}));
    EXPECT_EQ(shown, dir.file("b.bin"));
    EXPECT_EQ(dir.get("b.bin"), data);
    EXPECT_FALSE(CopyOneFile(dir.file("nincs.bin"), dir.file("c.bin"), bytes));
    EXPECT_FALSE(dir.exists("c.bin"));
}

TEST(FileUtils, CopyFilesByMaskMakesTheFolderAndHonoursOverwrite)
{
    TempFolder dir;
    dir.put("src/egy.mer", "1");
    dir.put("src/KETTO.MER", "22");
    dir.put("src/.rejtett.mer", "h");
    dir.put("src/harom.txt", "3");
    dir.put("src/al.mer/x", "folder named like a file");
    dir.put("dst/uj/ketto.mer", "old");

    qint64 bytes = 0;
    ASSERT_TRUE(CopyFiles(dir.file("SRC/*.mer"), dir.file("dst/uj/"), false, bytes, false));
    EXPECT_EQ(dir.get("dst/uj/egy.mer"), "1");
    EXPECT_EQ(dir.get("dst/uj/ketto.mer"), "old"); // kept: overwrite off
    EXPECT_FALSE(dir.exists("dst/uj/.rejtett.mer"));
    EXPECT_FALSE(dir.exists("dst/uj/harom.txt"));
    EXPECT_FALSE(dir.exists("dst/uj/al.mer"));
    EXPECT_EQ(bytes, 1);

    ASSERT_TRUE(CopyFiles(dir.file("src/*.mer"), dir.file("dst/masik"), true, bytes, true));
    EXPECT_EQ(dir.get("dst/masik/KETTO.MER"), "22");
    EXPECT_FALSE(dir.exists("src/egy.mer")); // moved
    EXPECT_TRUE(dir.exists("src/.rejtett.mer"));
    EXPECT_TRUE(dir.exists("src/al.mer/x"));

    ASSERT_TRUE(
        CopyFiles(dir.file("src/harom.txt"), dir.file("uj/mappa/h.txt"), false, bytes, false));
    EXPECT_EQ(dir.get("uj/mappa/h.txt"), "3");
}

TEST(FileUtils, DeleteByMaskAsksForEveryFolderLevel)
{
    TempFolder dir;
    dir.put("t/a.txt", "a");
    dir.put("t/sub/b.txt", "b");
    dir.put("t/sub/deep/c.txt", "c");
    {
        ScriptedDialogs dialogs;
        dialogs.no();
        DeleteByMask(dir.file("t/*.*"));
        ASSERT_EQ(dialogs.asked().size(), 1);
        EXPECT_EQ(dialogs.asked()[0].caption, "Delete?");
        EXPECT_EQ(dialogs.asked()[0].lines.value(0),
                  QStringLiteral("Törölni ") + dir.file("t/*.*") + " ?");
        EXPECT_TRUE(dir.exists("t/a.txt"));
    }
    ScriptedDialogs dialogs;
    dialogs.yes().yes("t/sub/*.*").yes("t/sub/deep/*.*");
    DeleteByMask(dir.file("t/*.*"));
    EXPECT_EQ(dialogs.asked().size(), 3);
    EXPECT_FALSE(dir.exists("t/a.txt"));
    EXPECT_FALSE(dir.exists("t/sub"));
    EXPECT_TRUE(QFileInfo(dir.file("t")).isDir());

    dir.put("egy.txt", "1");
    DeleteByMask(dir.file("EGY.TXT")); // one file: no question
    EXPECT_EQ(dialogs.asked().size(), 3);
    EXPECT_FALSE(dir.exists("egy.txt"));
}

TEST(FileUtils, DeleteByMaskRemovesALinkNotWhatItPointsTo)
{
    TempFolder dir;
    dir.put("keep/important.txt", "x");
    dir.put("t/a.txt", "a");
    ASSERT_TRUE(QFile::link(dir.file("keep"), dir.file("t/link")));
    ScriptedDialogs dialogs;
    dialogs.yes();
    DeleteByMask(dir.file("t/*"));
    EXPECT_TRUE(dir.exists("keep/important.txt"));
    EXPECT_FALSE(QFileInfo(dir.file("t/link")).isSymLink());
}

TEST(FileUtils, Folders)
{
    TempFolder dir;
    EXPECT_TRUE(MakeFolderIfMissing(dir.file("a/b/c")));
    EXPECT_TRUE(MakeFolderIfMissing(dir.file("A/B"))); // exists in another case
    EXPECT_FALSE(dir.exists("A"));
    dir.put("a/b/c/f", "");
    EXPECT_FALSE(RemoveFolder(dir.file("a/b/c")));
    QFile::remove(dir.file("a/b/c/f"));
    EXPECT_TRUE(RemoveFolder(dir.file("A/B/C")));
    EXPECT_FALSE(dir.exists("a/b/c"));
}
