#include "core/nav/navcrypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace {

QString digestHex(const EVP_MD *md, const QByteArray &data)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!ctx || md == nullptr || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.constData(), size_t(data.size())) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out, &len) != 1)
        throw std::runtime_error("OpenSSL digest failed");
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(out), int(len)).toHex().toUpper());
}

} // namespace

QString Sha512Hex(const QByteArray &data)
{
    return digestHex(EVP_sha512(), data);
}

QString Sha3_512Hex(const QByteArray &data)
{
    return digestHex(EVP_sha3_512(), data);
}

int SecureRandomInt(int low, int high)
{
    if (high < low)
        throw std::invalid_argument("SecureRandomInt: empty range");
    const quint64 span = quint64(qint64(high) - qint64(low)) + 1;
    // Rejection sampling keeps the draw uniform.
    const quint64 limit = (~quint64(0) / span) * span;
    quint64 r = 0;
    do {
        if (RAND_bytes(reinterpret_cast<unsigned char *>(&r), sizeof r) != 1)
            throw std::runtime_error("OpenSSL random generator failed");
    } while (r >= limit);
    return int(qint64(low) + qint64(r % span));
}
