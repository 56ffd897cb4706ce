#pragma once

#include <QByteArray>

// The most an answer's packed content may unpack to: far above any real
// invoice, far below what would exhaust the memory.
inline constexpr qsizetype MaxUnpackedAnswerSize = 64 * 1024 * 1024;

enum class GunzipResult {
    Ok,
    Broken,  // not a complete, intact gzip stream
    TooLarge // would unpack to more than the limit
};

// Unpacks a gzip stream (RFC 1952; concatenated members included), stopping
// as soon as it would grow past `limit` bytes.
GunzipResult GunzipBytes(const QByteArray &packed, QByteArray &unpacked,
                         qsizetype limit = MaxUnpackedAnswerSize);
