#include "core/nav/navgzip.h"

#include <zlib.h>

GunzipResult GunzipBytes(const QByteArray &packed, QByteArray &unpacked, qsizetype limit)
{
    unpacked.clear();
    z_stream z = {};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return GunzipResult::Broken;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    z.avail_in = uInt(packed.size());
    char buffer[16384];
    int rc = Z_OK;
    bool tooLarge = false;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const qsizetype produced = qsizetype(sizeof buffer - z.avail_out);
        if (produced > limit - unpacked.size()) {
            tooLarge = true;
            break;
        }
        unpacked.append(buffer, produced);
        if (rc == Z_STREAM_END) {
            if (z.avail_in == 0)
                break;
            // Another gzip member follows.
            if (inflateReset(&z) != Z_OK) {
                rc = Z_DATA_ERROR;
                break;
            }
        } else if (z.avail_in == 0 && z.avail_out != 0) {
            rc = Z_BUF_ERROR; // the stream ended early
            break;
        }
    }
    inflateEnd(&z);
    if (tooLarge) {
        unpacked.clear();
        return GunzipResult::TooLarge;
    }
    return rc == Z_STREAM_END && !packed.isEmpty() ? GunzipResult::Ok : GunzipResult::Broken;
}
