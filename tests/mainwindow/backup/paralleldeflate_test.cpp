// The backup's deflate on several threads: the joined blocks must be one
// stream that a plain inflate and the archive reader both take back byte for
// byte, with the right size and CRC, whatever the block and thread count.
#include "mainwindow/backup/backuparchive.h"
#include "mainwindow/backup/paralleldeflate.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>

#include <zlib.h>

#include <cstring>
#include <functional>

using namespace wz;

namespace {

QByteArray Inflated(const QByteArray &raw)
{
    z_stream s{};
    if (inflateInit2(&s, -15) != Z_OK)
        return "inflateInit2 failed";
    QByteArray out;
    QByteArray buffer(1 << 16, '\0');
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
    s.avail_in = uInt(raw.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef *>(buffer.data());
        s.avail_out = uInt(buffer.size());
        rc = inflate(&s, Z_NO_FLUSH);
        out.append(buffer.constData(), buffer.size() - qsizetype(s.avail_out));
    }
    const bool whole = rc == Z_STREAM_END && s.avail_in == 0;
    inflateEnd(&s);
    return whole ? out : QByteArray("stream not ended where the data ends");
}

// Text that repeats across block borders (as a dump does) mixed with noise.
QByteArray DumpLike(qsizetype size)
{
    QByteArray data;
    std::uint32_t x = 12345;
    while (data.size() < size) {
        x = x * 1103515245u + 12345u;
        data += "INSERT INTO BIZTET VALUES (2024,'KI','" + QByteArray::number(x % 100000) +
                "','árvíztűrő tükörfúrógép');\n";
        data += char(x >> 24);
    }
    data.truncate(size);
    return data;
}

TEST(ParallelDeflate, TheJoinedBlocksInflateToTheFile)
{
    struct Case {
        const char *name;
        qsizetype size;
        int threads;
    };
    const Case cases[] = {
        {"empty", 0, 4},
        {"smaller than a block", 1000, 4},
        {"exactly two blocks", 2 << 20, 3},
        {"several batches on one thread", (7 << 20) / 2, 1},
        {"several batches on four threads", 9 << 20, 4},
    };
    wztest::TempFolder folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray data = DumpLike(c.size);
        folder.put("in", data);
        DeflatedFile d;
        ASSERT_EQ(DeflateFile(folder.file("in"), folder.file("out"), &d, c.threads), QString());
        const QByteArray raw = folder.get("out");
        EXPECT_EQ(d.size, std::uint64_t(data.size()));
        EXPECT_EQ(d.compressedSize, std::uint64_t(raw.size()));
        EXPECT_EQ(d.crc, crc32(0, reinterpret_cast<const Bytef *>(data.constData()),
                               uInt(data.size())));
        EXPECT_TRUE(Inflated(raw) == data);
        if (c.size > 0) {
            EXPECT_LT(raw.size(), data.size());
        }
    }
}

TEST(ParallelDeflate, TheArchiveTakesTheStreamsAndReadsThemBack)
{
    wztest::TempFolder folder;
    const QByteArray dump = DumpLike(5 << 20);
    folder.put("dbment.sql", dump);
    folder.put("wzuno.ini", "[CEG]\r\nNEV=Kővágó Bt.\r\n");
    folder.put("ures.txt", QByteArray());
    ASSERT_EQ(WriteArchive(folder.file("m.zip"), {{"dbment.sql", folder.file("dbment.sql")},
                                                  {"sema\\ceg\\wzuno.ini", folder.file("wzuno.ini")},
                                                  {"ures.txt", folder.file("ures.txt")}}),
              QString());
    const ArchiveTest t = TestArchive(folder.file("m.zip"));
    EXPECT_TRUE(t.ok()) << t.errors.join('\n').toStdString();
    EXPECT_EQ(t.entries, 3);
    QString error;
    EXPECT_EQ(ExtractEntries(folder.file("m.zip"), {"*"}, folder.file("x"), &error).size(), 3);
    EXPECT_EQ(error, QString());
    EXPECT_TRUE(folder.get("x/dbment.sql") == dump);
    EXPECT_EQ(folder.get("x/wzuno.ini"), QByteArray("[CEG]\r\nNEV=Kővágó Bt.\r\n"));
    EXPECT_TRUE(folder.exists("x/ures.txt"));
    // Nothing of the work streams stays beside the archive.
    EXPECT_EQ(QDir(folder.path()).entryList({"m.zip.*"}, QDir::Files), QStringList());
}

// Reads a stream in order, as the archive test does.
std::function<bool(char *, qint64)> ReaderOf(const QByteArray &raw)
{
    return [raw, at = qsizetype(0)](char *data, qint64 size) mutable {
        if (at + size > raw.size())
            return false;
        std::memcpy(data, raw.constData() + at, size_t(size));
        at += size;
        return true;
    };
}

TEST(ParallelDeflate, TheBlockTestTakesAWholeStreamAndFindsAnyDamage)
{
    wztest::TempFolder folder;
    const QByteArray data = DumpLike((7 << 20) / 2);
    folder.put("in", data);
    DeflatedFile d;
    ASSERT_EQ(DeflateFile(folder.file("in"), folder.file("out"), &d, 3), QString());
    ASSERT_EQ(d.blocks.size(), 4u);
    const QByteArray raw = folder.get("out");
    const qsizetype secondBlock = qsizetype(d.blocks[0].compressedSize);
    struct Case {
        const char *name;
        QByteArray stream;
        bool sound;
    };
    QByteArray flipped = raw;
    flipped[secondBlock + 1000] = char(flipped[secondBlock + 1000] ^ 0x10);
    QByteArray noEnd = raw;
    noEnd.chop(1);
    const Case cases[] = {
        {"whole", raw, true},
        {"a bit changed in the second block", flipped, false},
        {"the last byte missing", noEnd, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TestDeflatedBlocks(ReaderOf(c.stream), d, folder.file("in"), 2).isEmpty(),
                  c.sound);
    }
    // Against other data before the last block (its dictionary) it fails.
    QByteArray other = data;
    other.replace((3 << 20) - 32768, 32768, QByteArray(32768, 'X'));
    folder.put("other", other);
    EXPECT_FALSE(TestDeflatedBlocks(ReaderOf(raw), d, folder.file("other"), 2).isEmpty());
}

TEST(ParallelDeflate, AMadeStreamDamagedInTheArchiveFailsItsTest)
{
    wztest::TempFolder folder;
    folder.put("dbment.sql", DumpLike(3 << 20));
    DeflatedFile d;
    ASSERT_EQ(DeflateFile(folder.file("dbment.sql"), folder.file("dbment.z"), &d, 4), QString());
    const ArchiveEntry made{"dbment.sql", folder.file("dbment.sql"), folder.file("dbment.z"), d};
    ASSERT_EQ(WriteArchive(folder.file("m.zip"), {made}), QString());
    const ArchiveTest sound = TestArchive(folder.file("m.zip"), {made});
    EXPECT_TRUE(sound.ok()) << sound.errors.join('\n').toStdString();
    EXPECT_EQ(sound.tested, 1);

    QByteArray zip = folder.get("m.zip");
    const qsizetype middle = zip.size() / 2;
    zip[middle] = char(zip[middle] ^ 0x01);
    folder.put("m.zip", zip);
    EXPECT_FALSE(TestArchive(folder.file("m.zip"), {made}).ok());
    EXPECT_FALSE(TestArchive(folder.file("m.zip")).ok());
}

TEST(ParallelDeflate, AMissingFileIsToldAndNoArchiveStays)
{
    wztest::TempFolder folder;
    const QString error =
        WriteArchive(folder.file("m.zip"), {{"dbment.sql", folder.file("nincs.sql")}});
    EXPECT_TRUE(error.contains("nincs.sql")) << error.toStdString();
    EXPECT_FALSE(folder.exists("m.zip"));
}

} // namespace
