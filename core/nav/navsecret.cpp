#include "core/nav/navsecret.h"

#include "core/settings/programsettings.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kMarker = QStringLiteral("$G1$");
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

QByteArray readKey(const QString &keyFile)
{
    QFile f(keyFile);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("A kulcsfájl nem olvasható: %1").arg(keyFile));
    const QByteArray key = f.readAll();
    if (key.size() != kKeySize)
        fail(QStringLiteral("Hibás kulcsfájl: %1").arg(keyFile));
    return key;
}

void checkKey(const QByteArray &key)
{
    if (key.size() != kKeySize)
        throw std::invalid_argument("AES-256 key of 32 bytes expected");
}

} // namespace

QString NavSecretKeyPath()
{
    return wz::ProgramSettings().ProgramDir + QStringLiteral("wzunonav.key");
}

QByteArray LoadOrCreateNavSecretKey(const QString &keyFile)
{
    if (QFile::exists(keyFile))
        return readKey(keyFile);

    unsigned char key[kKeySize];
    if (RAND_bytes(key, kKeySize) != 1)
        fail(QStringLiteral("Nem sikerült kulcsot készíteni."));
    // Written whole under a temporary name, then linked into place: link()
    // never replaces a key another workstation made meanwhile.
    QByteArray tmp = (keyFile + QStringLiteral(".XXXXXX")).toLocal8Bit();
    const int fd = mkstemp(tmp.data()); // mode 0600
    if (fd < 0)
        fail(QStringLiteral("A kulcsfájl nem hozható létre: %1 (%2)")
                 .arg(keyFile, QString::fromLocal8Bit(std::strerror(errno))));
    const bool written = write(fd, key, kKeySize) == kKeySize && fsync(fd) == 0;
    close(fd);
    const bool linked = written && link(tmp.constData(), keyFile.toLocal8Bit().constData()) == 0;
    const int linkError = errno;
    unlink(tmp.constData());
    if (!linked && !(written && linkError == EEXIST))
        fail(QStringLiteral("A kulcsfájl nem hozható létre: %1").arg(keyFile));
    return readKey(keyFile);
}

bool IsProtectedNavSecret(const QString &stored)
{
    return stored.startsWith(kMarker);
}

QString ProtectNavSecret(const QString &clear, const QByteArray &key)
{
    checkKey(key);
    if (clear.isEmpty())
        return {};
    const QByteArray plain = clear.toUtf8();
    QByteArray out(kNonceSize + plain.size() + kTagSize, '\0');
    auto *bytes = reinterpret_cast<unsigned char *>(out.data());
    if (RAND_bytes(bytes, kNonceSize) != 1)
        fail(QStringLiteral("Nem sikerült véletlen számot készíteni."));
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    int tail = 0;
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()), bytes) != 1 ||
        EVP_EncryptUpdate(ctx.get(), bytes + kNonceSize, &len,
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), bytes + kNonceSize + len, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                            bytes + kNonceSize + plain.size()) != 1)
        fail(QStringLiteral("A titkosítás nem sikerült."));
    return kMarker + QString::fromLatin1(
                         out.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

QString RevealNavSecret(const QString &stored, const QByteArray &key)
{
    checkKey(key);
    if (!IsProtectedNavSecret(stored))
        return stored;
    const auto decoded = QByteArray::fromBase64Encoding(
        stored.mid(kMarker.size()).toLatin1(),
        QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    const QString unreadable =
        QStringLiteral("A tárolt titkos adat nem fejthető vissza ezzel a kulcsfájllal.");
    if (!decoded || (*decoded).size() < kNonceSize + kTagSize)
        fail(unreadable);
    const QByteArray &in = *decoded;
    const auto *bytes = reinterpret_cast<const unsigned char *>(in.constData());
    const int cipherSize = int(in.size()) - kNonceSize - kTagSize;
    QByteArray plain(cipherSize, '\0');
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    int tail = 0;
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()), bytes) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()), &len,
                          bytes + kNonceSize, cipherSize) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize,
                            const_cast<unsigned char *>(bytes + kNonceSize + cipherSize)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()) + len,
                            &tail) != 1)
        fail(unreadable);
    return QString::fromUtf8(plain);
}
