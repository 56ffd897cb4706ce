#pragma once
// The attachment table MELLEKL of a company database: one row per range of
// numbered forms that a voucher used.
//
//     EV, TIPUS, BIZSZAM   the voucher
//     SORSZAM              the row within the voucher, 1, 2, ...
//     KOD                  form code, upper case
//     STOL, SIG            first and last serial number (decimal text); SIG 0: one form
//
// An AttachmentSession is what every attachment operation begins with: the
// rules read anew, the table made sure of, and the connection opened for
// the time of the operation when it was closed.

#include "core/attachments/attachmentrules.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/voucherkey.h"

#include <QString>

class TUniSQLQuery;
class TUniSQLTable;

namespace wz {

// The statement that makes the table on demand.
inline constexpr const char *kCreateAttachmentTable =
    "create table mellekl (ev integer, tipus char(2), bizszam char(10), sorszam integer, "
    "kod char(8), stol char(20) not null DEFAULT '0', sig char(20) not null DEFAULT '0')";

// Connects a closed connection (`connectedHere` then true) and makes the
// table when it is missing. False after the message.
bool EnsureAttachmentTable(TUniSQLDatabase &db, bool &connectedHere);

class AttachmentSession {
public:
    // The company's connection and its database name (its rules file).
    AttachmentSession(TUniSQLDatabase &db, const QString &companyAlias)
        : Db(db), m_companyAlias(companyAlias)
    {
    }
    // Closes the connection again when the session opened it.
    ~AttachmentSession();
    AttachmentSession(const AttachmentSession &) = delete;
    AttachmentSession &operator=(const AttachmentSession &) = delete;

    // Loads the rules and makes sure of the table; false when either fails
    // (silently when there is no rules file).
    bool Begin();

    TUniSQLDatabase &Db;
    TAttachmentRules Rules;

private:
    QString m_companyAlias;
    bool connectedHere = false;
};

// The voucher's key, its texts trimmed, as a condition on the attachment columns.
QString AttachmentKeyCondition(const VoucherKey &key);

// The forms of the voucher's rows: the sum of |SIG - STOL| + 1, a row whose
// SIG is 0 counting as one form.
qint64 CountAttachmentForms(TUniSQLDatabase &db, const VoucherKey &key);

// Opens the table on the voucher's rows, in row order.
void OpenVoucherAttachmentRows(TUniSQLTable &table, TUniSQLDatabase &db, const VoucherKey &key);

// Why a row may not be posted, with the field at fault.
struct AttachmentRowFault {
    enum Field { None, Code, From, To };
    Field field = None;
    QString text;
    QString detail;
};

// Checks and completes the record being edited or appended in a table
// opened by OpenVoucherAttachmentRows (code upper-cased and offered, the
// range allowed, from not above to), numbers it after the voucher's last
// row and posts it, holding the table lock for the numbering and the post
// only. A fault leaves the record unposted and is given back; a database
// error passes to the caller.
AttachmentRowFault PostAttachmentRow(TUniSQLTable &table, const TAttachmentRules &rules,
                                     const VoucherKey &key);

} // namespace wz
