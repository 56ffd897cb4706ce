#include "masterdata/operators/operatorpassword.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace wz {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha512");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kMaxIterations = 10000000;

QByteArray Derive(const QString &password, const QByteArray &salt, int iterations, int length)
{
    const QByteArray secret = password.toUtf8();
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha512(), length,
                          reinterpret_cast<unsigned char *>(out.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool Parse(const QString &stored, Parsed *p)
{
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 5 || !parts[0].isEmpty() || parts[1] != kScheme)
        return false;
    bool ok = false;
    p->iterations = parts[2].toInt(&ok);
    if (!ok || p->iterations < 1 || p->iterations > kMaxIterations)
        return false;
    const auto decode = [](const QString &text, QByteArray *out) {
        const auto r = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        *out = r.decoded;
        return bool(r) && !out->isEmpty();
    };
    return decode(parts[3], &p->salt) && decode(parts[4], &p->hash);
}

} // namespace

QString HashOperatorPassword(const QString &password, int iterations)
{
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltBytes) != 1)
        throw std::runtime_error("no random bytes for a password salt");
    const QByteArray hash = Derive(password, salt, iterations, kHashBytes);
    return QLatin1Char('$') + kScheme + QLatin1Char('$') + QString::number(iterations) +
           QLatin1Char('$') + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(hash.toBase64());
}

bool VerifyOperatorPassword(const QString &password, const QString &stored)
{
    Parsed p;
    if (!Parse(stored, &p))
        return false;
    const QByteArray hash = Derive(password, p.salt, p.iterations, int(p.hash.size()));
    return CRYPTO_memcmp(hash.constData(), p.hash.constData(), size_t(hash.size())) == 0;
}

bool IsOperatorPasswordHash(const QString &stored)
{
    Parsed p;
    return Parse(stored, &p);
}

} // namespace wz
