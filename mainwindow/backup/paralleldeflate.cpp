#include "mainwindow/backup/paralleldeflate.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <future>
#include <utility>

namespace wz {

namespace {

constexpr qsizetype kDeflateBlock = 1 << 20;
constexpr qsizetype kDeflateWindow = 32768;
constexpr int kDeflateLevel = 4;

} // namespace

struct DeflateBlockJob {
    QByteArray input;
    QByteArray dictionary; // the 32 KiB before the block
    bool last = false;
    QByteArray output;
    std::uint32_t crc = 0;
    bool failed = false;
    bool done = false;
};

namespace {

void DeflateOneBlock(DeflateBlockJob &job)
{
    job.crc = std::uint32_t(crc32(0L, reinterpret_cast<const Bytef *>(job.input.constData()),
                                  uInt(job.input.size())));
    z_stream s{};
    if (deflateInit2(&s, kDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        job.failed = true;
        return;
    }
    if (!job.dictionary.isEmpty() &&
        deflateSetDictionary(&s, reinterpret_cast<const Bytef *>(job.dictionary.constData()),
                             uInt(job.dictionary.size())) != Z_OK) {
        deflateEnd(&s);
        job.failed = true;
        return;
    }
    // Room for the whole block and the flush marker, so one call does it.
    job.output.resize(qsizetype(deflateBound(&s, uLong(job.input.size())) + 64));
    s.next_in = reinterpret_cast<Bytef *>(job.input.data());
    s.avail_in = uInt(job.input.size());
    s.next_out = reinterpret_cast<Bytef *>(job.output.data());
    s.avail_out = uInt(job.output.size());
    const int rc = deflate(&s, job.last ? Z_FINISH : Z_SYNC_FLUSH);
    job.failed = job.last ? rc != Z_STREAM_END : (rc != Z_OK || s.avail_in != 0);
    job.output.resize(job.output.size() - qsizetype(s.avail_out));
    deflateEnd(&s);
}

} // namespace

TParallelDeflater::TParallelDeflater(const QString &target, int threads) : out_(target)
{
    if (threads <= 0)
        threads = std::max(1, int(std::thread::hardware_concurrency()));
    limit_ = std::size_t(threads) * 3;
    if (!out_.open(QIODevice::WriteOnly)) {
        error_ = target + QStringLiteral(": ") + out_.errorString();
        return;
    }
    for (int t = 0; t < threads; ++t)
        workers_.emplace_back([this] { Work(); });
}

TParallelDeflater::~TParallelDeflater()
{
    StopWorkers();
}

void TParallelDeflater::StopWorkers()
{
    {
        std::lock_guard lock(m_);
        stopping_ = true;
        waiting_.clear(); // blocks nobody will write
    }
    queued_.notify_all();
    for (std::thread &t : workers_)
        t.join();
    workers_.clear();
}

void TParallelDeflater::Work()
{
    for (;;) {
        std::shared_ptr<DeflateBlockJob> job;
        {
            std::unique_lock lock(m_);
            queued_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (waiting_.empty())
                return;
            job = waiting_.front();
            waiting_.pop_front();
        }
        DeflateOneBlock(*job);
        {
            std::lock_guard lock(m_);
            job->done = true;
        }
        finished_.notify_all();
    }
}

void TParallelDeflater::Queue(QByteArray input, bool last)
{
    auto job = std::make_shared<DeflateBlockJob>();
    job->dictionary = tail_;
    tail_ = input.right(kDeflateWindow);
    job->input = std::move(input);
    job->last = last;
    {
        std::lock_guard lock(m_);
        jobs_.push_back(job);
        waiting_.push_back(job);
    }
    queued_.notify_one();
}

// Writes the finished blocks at the head of the stream; with `all`, waits
// for every block. Also waits while too many blocks are in flight.
void TParallelDeflater::WriteDone(bool all)
{
    std::unique_lock lock(m_);
    for (;;) {
        if (jobs_.empty())
            return;
        if (!jobs_.front()->done) {
            if (!all && jobs_.size() < limit_)
                return;
            finished_.wait(lock, [this] { return jobs_.front()->done; });
        }
        const std::shared_ptr<DeflateBlockJob> job = jobs_.front();
        jobs_.pop_front();
        lock.unlock();
        if (error_.isEmpty()) {
            if (job->failed)
                error_ = out_.fileName() + QStringLiteral(": a tömörítés nem sikerült");
            else if (out_.write(job->output) != job->output.size())
                error_ = out_.fileName() + QStringLiteral(": ") + out_.errorString();
            done_.crc = std::uint32_t(
                crc32_combine(done_.crc, job->crc, z_off_t(job->input.size())));
            done_.blocks.push_back({std::uint64_t(job->input.size()),
                                    std::uint64_t(job->output.size()), job->crc});
            done_.size += std::uint64_t(job->input.size());
            done_.compressedSize += std::uint64_t(job->output.size());
        }
        lock.lock();
    }
}

bool TParallelDeflater::Write(const QByteArray &data)
{
    if (!error_.isEmpty())
        return false;
    block_ += data;
    qsizetype used = 0;
    while (block_.size() - used >= kDeflateBlock) {
        Queue(block_.mid(used, kDeflateBlock), false);
        used += kDeflateBlock;
    }
    if (used > 0)
        block_.remove(0, used);
    WriteDone(false);
    return error_.isEmpty();
}

bool TParallelDeflater::Finish(DeflatedFile *result)
{
    if (error_.isEmpty()) {
        // Always a last block, empty or not: it carries the end mark.
        Queue(std::exchange(block_, QByteArray()), true);
        WriteDone(true);
    }
    StopWorkers();
    if (error_.isEmpty() && !out_.commit())
        error_ = out_.fileName() + QStringLiteral(": ") + out_.errorString();
    if (!error_.isEmpty())
        return false;
    if (result)
        *result = done_;
    return true;
}

namespace {

bool InflateBlock(const QByteArray &input, const QByteArray &dictionary, const DeflatedBlock &b,
                  bool last)
{
    z_stream s{};
    if (inflateInit2(&s, -15) != Z_OK)
        return false;
    bool ok = dictionary.isEmpty() ||
              inflateSetDictionary(&s, reinterpret_cast<const Bytef *>(dictionary.constData()),
                                   uInt(dictionary.size())) == Z_OK;
    // A byte more than the block's length, so that a longer block shows.
    QByteArray out(qsizetype(b.size) + 1, Qt::Uninitialized);
    if (ok) {
        s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        s.avail_in = uInt(input.size());
        s.next_out = reinterpret_cast<Bytef *>(out.data());
        s.avail_out = uInt(out.size());
        const int rc = inflate(&s, Z_SYNC_FLUSH);
        // Only the last block may carry the end mark.
        ok = (last ? rc == Z_STREAM_END : rc == Z_OK) && s.avail_in == 0 &&
             s.total_out == b.size &&
             crc32(0L, reinterpret_cast<const Bytef *>(out.constData()), uInt(b.size)) == b.crc;
    }
    inflateEnd(&s);
    return ok;
}

} // namespace

QString TestDeflatedBlocks(const std::function<bool(char *data, qint64 size)> &read,
                           const DeflatedFile &stream, const QString &original, int threads)
{
    if (threads <= 0)
        threads = std::max(1, int(std::thread::hardware_concurrency()));
    QFile in(original);
    if (!in.open(QIODevice::ReadOnly))
        return original + QStringLiteral(": ") + in.errorString();
    const QString broken = QStringLiteral("a tömörített adat hibás");
    std::deque<std::future<bool>> running;
    bool ok = true;
    const auto takeFirst = [&] {
        ok = running.front().get() && ok;
        running.pop_front();
    };
    std::uint64_t offset = 0;
    for (std::size_t i = 0; i < stream.blocks.size() && ok; ++i) {
        const DeflatedBlock &b = stream.blocks[i];
        QByteArray input(qsizetype(b.compressedSize), Qt::Uninitialized);
        if (!read(input.data(), input.size()))
            return broken;
        const qint64 before = qint64(std::min<std::uint64_t>(offset, kDeflateWindow));
        QByteArray dictionary;
        if (before > 0) {
            if (!in.seek(qint64(offset) - before) ||
                (dictionary = in.read(before)).size() != before)
                return original + QStringLiteral(": ") + in.errorString();
        }
        offset += b.size;
        if (running.size() >= std::size_t(threads) * 2)
            takeFirst();
        running.push_back(std::async(std::launch::async,
                                     [input = std::move(input),
                                      dictionary = std::move(dictionary), b,
                                      last = i + 1 == stream.blocks.size()] {
                                         return InflateBlock(input, dictionary, b, last);
                                     }));
    }
    while (!running.empty())
        takeFirst();
    return ok ? QString() : broken;
}

QString DeflateFile(const QString &source, const QString &target, DeflatedFile *result,
                    int threads)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return source + QStringLiteral(": ") + in.errorString();
    TParallelDeflater deflater(target, threads);
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kDeflateBlock);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return source + QStringLiteral(": ") + in.errorString();
        if (!deflater.Write(chunk))
            break;
    }
    if (!deflater.Finish(result))
        return deflater.Error();
    return QString();
}

} // namespace wz
