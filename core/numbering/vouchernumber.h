// Next and previous voucher number of a journal by its numbering mask
// (SZAMFORMA): "N" (or "?") marks the running counter inside the number, the
// characters around it are kept as they stand.
#pragma once

#include <QString>

#include <stdexcept>

namespace wz {

// BIZSZAM is 10 characters wide; a longer number could not be stored.
inline constexpr int VoucherNumberWidth = 10;

// Raised when the next number of a mask would not fit into BIZSZAM.
class VoucherNumberOverflow : public std::runtime_error {
public:
    VoucherNumberOverflow(const QString &number, const QString &mask);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The number after `number`; throws VoucherNumberOverflow when it would be
// longer than 10 characters.
QString IncrementVoucherNumber(const QString &number, const QString &mask);

// The number before `number` (the counter never goes below 0).
QString DecrementVoucherNumber(const QString &number, const QString &mask);

} // namespace wz
