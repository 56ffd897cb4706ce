#pragma once
// Operator passwords as they are kept in DOLGOZO.PSW: a salted, slow hash
// (PBKDF2-HMAC-SHA512), never anything that gives the password back.
//
//     "$pbkdf2-sha512$<iterations>$<salt, base64>$<hash, base64>"
//
// An empty PSW holds no password: nobody logs in with it.

#include <QString>

namespace wz {

// Width of PSW that holds a hash (the column is widened to it).
inline constexpr int OperatorPasswordWidth = 128;

// The rounds of a new hash (OWASP's figure for PBKDF2-HMAC-SHA512). Every
// hash carries its own count, so stored hashes stay valid when it changes.
inline constexpr int OperatorPasswordIterations = 210000;

// A new hash with a salt of its own. The program always takes the default
// count; test fixtures pass a small one so that their logins cost nothing.
QString HashOperatorPassword(const QString &password, int iterations = OperatorPasswordIterations);

// True when the password gives the stored hash; false for anything that is
// not a hash of ours (an empty, plain or scrambled value).
bool VerifyOperatorPassword(const QString &password, const QString &stored);
bool IsOperatorPasswordHash(const QString &stored);

} // namespace wz
