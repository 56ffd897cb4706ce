#pragma once
// Partner codes (PAZON): one character and seven digits, stored as 8
// characters, typed and shown as six characters, "-" and two: the main code
// and the variant (site) number. These routines give the typed form and the
// codes of new partners and of new variants.

#include <QString>

#include <optional>

class TUniSQLDatabase;

namespace wz {

// The code in its 9-character typed form: "123" gives "000123-00",
// "12345678" "123456-78", "12/3" "0000012-3"; an empty text stays empty.
QString NormalizePartnerCode(const QString &typed);

// The stored form of a typed code: characters 1-6 and 8-9.
QString StoredPartnerCode(const QString &normalized);
// The shown form of a stored code: six characters, "-", the rest.
QString ShownPartnerCode(const QString &stored);

// The next free hundred after the largest numeric code: none gives
// "00000100", largest 00012345 or 00012300 gives "00012400". Codes that begin
// with a letter are ignored. Nothing when the number no longer fits 8 digits.
std::optional<QString> NextHundredPartnerCode(TUniSQLDatabase &company);

// The first main code from 3 to 998 that no code ending in "00" takes
// ("00000400" when 00000300 and 00000500 exist); nothing when all are taken.
std::optional<QString> FirstFreeMainPartnerCode(TUniSQLDatabase &company);

// The next variant of a partner's main code: with 00012300 and 00012301
// present, "00012302". When no variant is found the main code with "99".
QString NextVariantPartnerCode(TUniSQLDatabase &company, const QString &code);

} // namespace wz
