#pragma once
// Deflates on every core. The data is cut into blocks;
// each block is compressed on a thread of its own with the 32 KiB before it
// as preset dictionary and ends on a byte boundary (a sync flush), so the
// blocks joined in order are one raw deflate stream that any unzip reads.
// The cost is a few bytes a block; the gain is the core count.
//
// Level 4: on dump scripts its archive is within a tenth of level 9's size
// at a twentieth of the processor time; levels 7 to 9 only search longer for
// matches a script hardly has.
//
//     TParallelDeflater d(work + "dbment.sql.z");
//     d.Write(chunk) ... as the data comes
//     DeflatedFile done;
//     if (!d.Finish(&done)) ... d.Error()

#include <QByteArray>
#include <QSaveFile>

#include <functional>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace wz {

// One block of a stream, in stream order.
struct DeflatedBlock {
    std::uint64_t size = 0;
    std::uint64_t compressedSize = 0;
    std::uint32_t crc = 0;
};

struct DeflatedFile {
    std::uint64_t size = 0;           // bytes taken
    std::uint64_t compressedSize = 0; // bytes written
    std::uint32_t crc = 0;            // CRC-32 of what was taken
    std::vector<DeflatedBlock> blocks;
};

struct DeflateBlockJob;

// Writes the raw deflate stream of what it is given into `target` (replaced
// only by a finished stream). Write and Finish are called from one thread;
// the blocks are compressed on `threads` workers (0: one a core) meanwhile.
class TParallelDeflater {
public:
    explicit TParallelDeflater(const QString &target, int threads = 0);
    ~TParallelDeflater();
    TParallelDeflater(const TParallelDeflater &) = delete;
    TParallelDeflater &operator=(const TParallelDeflater &) = delete;

    // False once anything failed; the rest is then not taken.
    bool Write(const QByteArray &data);
    // Compresses the last block, waits for the workers, writes the target.
    bool Finish(DeflatedFile *result);
    QString Error() const { return error_; }

private:
    void Queue(QByteArray input, bool last);
    void WriteDone(bool all);
    void Work();
    void StopWorkers();

    QSaveFile out_;
    QString error_;
    QByteArray block_; // what waits for a block to fill
    QByteArray tail_;  // the end of the block queued before
    DeflatedFile done_;
    std::size_t limit_ = 1; // blocks in flight before Write waits

    std::mutex m_;
    std::condition_variable queued_, finished_;
    std::deque<std::shared_ptr<DeflateBlockJob>> jobs_;    // in stream order
    std::deque<std::shared_ptr<DeflateBlockJob>> waiting_; // not started yet
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// Tests a stream made by TParallelDeflater, read in order through `read`
// (false when it cannot be read), on `threads` workers (0: one a core): each
// block, inflated with the 32 KiB of `original` before it as dictionary, has
// to end where the stream's blocks say and give its length and CRC. The
// blocks being right in turn, the stream read from the start gives the same.
// The error's text, empty when every block matched.
QString TestDeflatedBlocks(const std::function<bool(char *data, qint64 size)> &read,
                           const DeflatedFile &stream, const QString &original, int threads = 0);

// The raw deflate stream of a file, as above.
QString DeflateFile(const QString &source, const QString &target, DeflatedFile *result,
                    int threads = 0);

} // namespace wz
