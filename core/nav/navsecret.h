#pragma once
// Protection of the online-invoice technical user's secrets (password,
// signing key, exchange key) where they are stored: AES-256-GCM with a key
// file in the program folder that only its owner may read.
//
// Stored form: "$G1$" followed by base64 (no padding) of the 12-byte nonce,
// the cipher text and the 16-byte tag. A secret of n UTF-8 bytes takes
// 4 + ceil((28 + n) * 4 / 3) characters: 40 ASCII characters take 95, 40
// accented ones 148. A value without the marker is clear text of an
// earlier version and is taken as it stands.

#include <QByteArray>
#include <QString>

// The key file of the program folder ("wzunonav.key").
QString NavSecretKeyPath();

// The 32-byte key of the file; a missing file is made (mode 0600) with a new
// random key. Two workstations making it at once end up with the same key.
// Throws std::runtime_error when the file cannot be read or made, or holds
// no valid key.
QByteArray LoadOrCreateNavSecretKey(const QString &keyFile);

// The stored form of a secret; an empty secret stays empty.
QString ProtectNavSecret(const QString &clear, const QByteArray &key);
// The clear text of a stored value. Throws std::runtime_error when a
// protected value does not open with the key (another key file, or changed).
QString RevealNavSecret(const QString &stored, const QByteArray &key);
bool IsProtectedNavSecret(const QString &stored);
