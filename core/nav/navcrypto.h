#pragma once
// Hashes and random numbers of the online-invoice requests (OpenSSL EVP).

#include <QByteArray>
#include <QString>

// SHA-512 of the bytes, as upper-case hexadecimal (the password hash).
QString Sha512Hex(const QByteArray &data);

// SHA3-512 (FIPS 202, not Keccak) of the bytes, as upper-case hexadecimal.
QString Sha3_512Hex(const QByteArray &data);

// A uniformly drawn integer in [low, high] from the system's secure generator.
int SecureRandomInt(int low, int high);
