#pragma once
// The edit mask of a voucher-number field, made from the journal's
// numbering mask SZAMFORMA: each "N" a required digit, each "X" and "?" any
// character (optional), each "/" a literal backslash (numbers are typed with
// "\" and stored with "/"), any other character literal; letters typed are
// made capitals and "_" marks the places still empty.

#include <QString>

namespace wz {

// The QLineEdit input mask; empty (no mask) for an empty SZAMFORMA.
QString VoucherNumberEditMask(const QString &szamforma);

} // namespace wz
