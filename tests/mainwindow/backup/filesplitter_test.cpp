// The split archive pieces: sizes, names and header of a split, and the join
// that gives the same bytes back.
#include "mainwindow/backup/filesplitter.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

using wz::TFileSplitter;

namespace {

QByteArray SplitterBytes(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(gen.generate() & 0xFF);
    return bytes;
}

struct SplitRun {
    QStringList pieces; // names, in order
    QList<qint64> sizes;
    int headerCount = 0;
};

SplitRun SplitFile(const wztest::TempFolder &folder, qint64 size, qint32 pieceSize, qint32 reduce)
{
    folder.put("work.zip", SplitterBytes(size));
    TFileSplitter s;
    s.SetFileName(folder.file("work.zip"));
    s.SetSplitFileName(folder.file("MENTES.SPL"));
    s.Size = pieceSize;
    s.BufferSize = 65536;
    s.SetReduceFirstSizeBy(reduce);
    SplitRun run;
    s.OnNeedDisk = [&](int disk, int disks, bool &) {
        EXPECT_EQ(disk, run.pieces.size() + 1);
        run.headerCount = disks;
        run.pieces << TFileSplitter::PieceName(s.SplitFileName(), disk);
    };
    EXPECT_TRUE(s.Split());
    for (const QString &p : run.pieces)
        run.sizes << QFileInfo(p).size();
    return run;
}

QByteArray JoinPieces(const wztest::TempFolder &folder, int *disksAsked = nullptr)
{
    TFileSplitter j;
    j.SetSplitFileName(folder.file("MENTES.SPL"));
    j.SetFileName(folder.file("vissza.zip"));
    int asked = 0;
    j.OnNeedDisk = [&](int, int, bool &) { ++asked; };
    EXPECT_TRUE(j.Join());
    if (disksAsked)
        *disksAsked = asked;
    return folder.get("vissza.zip");
}

TEST(FileSplitter, PiecesHeaderAndJoin)
{
    wztest::TempFolder folder;
    const SplitRun run = SplitFile(folder, 3000000, 1400000, 2000);
    EXPECT_EQ(run.headerCount, 3);
    ASSERT_EQ(run.pieces.size(), 3);
    EXPECT_TRUE(run.pieces[0].endsWith("/MENTES.SPL"));
    EXPECT_TRUE(run.pieces[1].endsWith("/MENTES.001"));
    EXPECT_TRUE(run.pieces[2].endsWith("/MENTES.002"));
    EXPECT_EQ(run.sizes, (QList<qint64>{31 + 1397969, 1400000, 3000000 - 1397969 - 1400000}));
    const QByteArray first = folder.get("MENTES.SPL");
    EXPECT_EQ(first.left(29), QByteArray("TFileSplitter by Pirok Vandel"));
    EXPECT_EQ(quint8(first[29]), 3);
    EXPECT_EQ(quint8(first[30]), 0);

    int asked = 0;
    EXPECT_EQ(JoinPieces(folder, &asked), folder.get("work.zip"));
    EXPECT_EQ(asked, 3);
}

TEST(FileSplitter, PieceCountsAtTheEdges)
{
    const struct {
        qint64 size;
        qint32 pieceSize;
        qint32 reduce;
        int pieces;
    } cases[] = {
        {0, 1000, 0, 1},      // the header alone
        {969, 1000, 0, 1},    // exactly one piece
        {970, 1000, 0, 2},    // one byte over
        {1969, 1000, 100, 3}, // size + 31 a multiple of Size, with a reduction: one more
        {1969, 1000, 0, 2},   // the same without a reduction
    };
    for (const auto &c : cases) {
        wztest::TempFolder folder;
        const SplitRun run = SplitFile(folder, c.size, c.pieceSize, c.reduce);
        EXPECT_EQ(run.pieces.size(), c.pieces) << c.size << "/" << c.reduce;
        EXPECT_EQ(TFileSplitter::PieceCount(c.size, c.pieceSize, c.reduce), c.pieces);
        qint64 data = 0;
        for (qint64 s : run.sizes)
            data += s;
        EXPECT_EQ(data, c.size + 31);
        int asked = 0;
        EXPECT_EQ(JoinPieces(folder, &asked), folder.get("work.zip")) << c.size;
        EXPECT_EQ(asked, c.pieces);
    }
}

TEST(FileSplitter, PropertiesAndFailures)
{
    TFileSplitter s;
    s.SetFileName("/x/a.zip");
    EXPECT_EQ(s.SplitFileName(), "/x/a.SPL");
    s.SetSplitFileName("/y/b.spl");
    s.SetFileName("/x/c.zip");
    EXPECT_EQ(s.SplitFileName(), "/y/b.spl");
    s.Size = 1000;
    s.SetReduceFirstSizeBy(969);
    EXPECT_EQ(s.ReduceFirstSizeBy(), 0); // nothing beside the header
    s.SetReduceFirstSizeBy(968);
    EXPECT_EQ(s.ReduceFirstSizeBy(), 968);
    EXPECT_EQ(TFileSplitter::PieceName("/a.b/MENTES.SPL", 1001), "/a.b/MENTES.1000");

    wztest::ScriptedDialogs dialogs;
    wztest::TempFolder folder;
    s.SetFileName(folder.file("nincs.zip"));
    dialogs.ok("Input fájl '" + folder.file("nincs.zip") + "' nem található.");
    EXPECT_FALSE(s.Split());

    // A missing later piece fails the join.
    SplitFile(folder, 2500, 1000, 0);
    QFile::remove(folder.file("MENTES.002"));
    TFileSplitter j;
    j.SetSplitFileName(folder.file("MENTES.SPL"));
    j.SetFileName(folder.file("vissza.zip"));
    EXPECT_FALSE(j.Join());

    // A write that fails goes to OnError; no retry fails the split.
    TFileSplitter w;
    w.SetFileName(folder.file("work.zip"));
    w.SetSplitFileName(folder.file("nincsilyen/MENTES.SPL"));
    int errors = 0;
    w.OnError = [&](int disk, int, int code) {
        EXPECT_EQ(disk, 1);
        EXPECT_NE(code, 0);
        return ++errors < 3;
    };
    EXPECT_FALSE(w.Split());
    EXPECT_EQ(errors, 3);
}

// Pieces take their names only when whole: a split stopped part-way leaves
// the earlier set as it was and nothing beside it. On a removable disk each
// piece takes its name before the next disk is asked for.
TEST(FileSplitter, PiecesTakeTheirNamesWhenWhole)
{
    for (const bool pieceByPiece : {false, true}) {
        wztest::TempFolder folder;
        for (const char *old : {"MENTES.SPL", "MENTES.001", "MENTES.002"})
            folder.put(old, "régi");
        folder.put("work.zip", SplitterBytes(3000000));
        TFileSplitter s;
        s.SetFileName(folder.file("work.zip"));
        s.SetSplitFileName(folder.file("MENTES.SPL"));
        s.Size = 1400000;
        s.PieceByPiece = pieceByPiece;
        QList<bool> earlierPieceNew;
        s.OnNeedDisk = [&](int disk, int, bool &go) {
            if (disk >= 2)
                earlierPieceNew << (folder.get(QFileInfo(TFileSplitter::PieceName(s.SplitFileName(),
                                                                                  disk - 1))
                                                   .fileName()) != "régi");
            go = disk < 3;
        };
        EXPECT_TRUE(s.Split()); // a stop counts as done
        EXPECT_EQ(earlierPieceNew, QList<bool>({pieceByPiece, pieceByPiece}));
        EXPECT_EQ(folder.get("MENTES.SPL") != "régi", pieceByPiece);
        EXPECT_EQ(folder.get("MENTES.001") != "régi", pieceByPiece);
        EXPECT_EQ(folder.get("MENTES.002"), "régi");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
                  QStringList({"MENTES.001", "MENTES.002", "MENTES.SPL", "work.zip"}));
    }
}

} // namespace
