#pragma once
// The key of a voucher in every table that holds its rows: year, journal
// code and voucher number, and the condition that selects those rows.
//
//     VoucherKeyCondition({2024, "K1", "0042"})
//         // EV=2024 AND TIPUS='K1' AND BIZSZAM='0042'
//     VoucherKeyCondition(key, {.journal = "NAPLO"})         // AFA2002's rows
//     VoucherKeyCondition(key, VoucherKeyColumns::Linked())  // the lines that settle it
//
// The condition is finished SQL text with the key's texts in it: a statement
// that carries it sets no placeholders, or a text holding ":NAME" would be
// filled as one.

#include <QString>

namespace wz {

struct VoucherKey {
    int year = 0;
    QString journal;
    QString number;

    bool operator==(const VoucherKey &) const = default;
};

// The columns a table keeps the key in.
struct VoucherKeyColumns {
    QString year = QStringLiteral("EV");
    QString journal = QStringLiteral("TIPUS");
    QString number = QStringLiteral("BIZSZAM");

    // KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ of a posting line: the voucher it settles.
    static VoucherKeyColumns Linked();
    // The same columns with "<alias>." in front.
    VoucherKeyColumns Of(const QString &alias) const;
};

// "EV=2024 AND TIPUS='K1' AND BIZSZAM='0042'": the texts as they stand in the
// key (not trimmed), escaped between single quotes.
QString VoucherKeyCondition(const VoucherKey &key, const VoucherKeyColumns &columns = {});

// "EV=2024, TIPUS='K1', BIZSZAM='0042'": the same as the SET list of an
// UPDATE that gives the rows this key.
QString VoucherKeyAssignment(const VoucherKey &key, const VoucherKeyColumns &columns = {});

} // namespace wz
