// The technical user's secrets as stored: AES-256-GCM with the key file.
#include "core/nav/navsecret.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>
#include <sys/stat.h>

namespace {

TEST(NavSecret, RoundTripFitsTheWidenedColumnAndNeverRepeats)
{
    const QByteArray key(32, '\x5a');
    const QString cases[] = {QStringLiteral("a"), QStringLiteral("Jelszó-123"),
                             QString(40, QLatin1Char('x')), QString(40, QChar(0x0151))};
    for (const QString &clear : cases) {
        const QString stored = ProtectNavSecret(clear, key);
        EXPECT_TRUE(IsProtectedNavSecret(stored));
        if (clear.size() > 4) { // a short text may turn up in base64 by chance
            EXPECT_FALSE(stored.contains(clear));
        }
        EXPECT_LE(stored.size(), 148);
        EXPECT_EQ(RevealNavSecret(stored, key), clear);
        EXPECT_NE(ProtectNavSecret(clear, key), stored); // a fresh nonce each time
    }
    EXPECT_EQ(ProtectNavSecret(QString(40, QLatin1Char('x')), key).size(), 95);
    EXPECT_TRUE(ProtectNavSecret(QString(), key).isEmpty());
    EXPECT_TRUE(RevealNavSecret(QString(), key).isEmpty());
    // Clear text stored by an earlier version is taken as it stands.
    EXPECT_EQ(RevealNavSecret("regi-jelszo", key), "regi-jelszo");
}

TEST(NavSecret, OtherKeyOrChangedValueDoesNotOpen)
{
    const QByteArray key(32, '\x01');
    const QString stored = ProtectNavSecret("titok", key);
    EXPECT_THROW(RevealNavSecret(stored, QByteArray(32, '\x02')), std::runtime_error);
    QString changed = stored;
    changed[10] = changed[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_THROW(RevealNavSecret(changed, key), std::runtime_error);
    EXPECT_THROW(RevealNavSecret("$G1$@@@", key), std::runtime_error);
    EXPECT_THROW(RevealNavSecret("$G1$", key), std::runtime_error);
}

TEST(NavSecret, KeyFileIsMadeOnceForItsOwnerOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("wzunonav.key");
    const QByteArray key = LoadOrCreateNavSecretKey(path);
    EXPECT_EQ(key.size(), 32);
    struct stat st = {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(LoadOrCreateNavSecretKey(path), key);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary left

    const QString other = dir.filePath("other.key");
    EXPECT_NE(LoadOrCreateNavSecretKey(other), key);

    QFile bad(dir.filePath("bad.key"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("short");
    bad.close();
    EXPECT_THROW(LoadOrCreateNavSecretKey(bad.fileName()), std::runtime_error);
    EXPECT_THROW(LoadOrCreateNavSecretKey(dir.filePath("missing/dir/k.key")), std::runtime_error);
}

} // namespace
