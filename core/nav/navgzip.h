#pragma once

#include <QByteArray>

// Unpacks a gzip stream (RFC 1952; concatenated members included). Returns
// false when the data is not a complete, intact gzip stream.
bool GunzipBytes(const QByteArray &packed, QByteArray &unpacked);
