#pragma once
// The four attachment operations that the rest of the system calls, each on
// a company's connection with the company's database name. Each reads the
// company's rules (core/attachments/attachmentrules.h) and makes sure of the
// table MELLEKL first; without the rules file none of them shows anything or
// touches the database.
//
// The posting-line store runs the attachment step inside its caller's
// locked section. Taking a table lock there would release the voucher's
// locks, and no lock may be held across a window, so the step waits for
// the UNLOCK TABLES that ends the section:
//
//     lock tables BIZFEJ write, BIZTET write, ...
//     lines.Save(header);          // queues the attachment step
//     unlock tables                // the attachment window opens here

#include "core/sql/unisqldatabase.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace wz {

// Opens the attachment window of the voucher when its journal is one of the
// rules' journals and its posting lines use a rule's account on either
// side, or when the voucher already has attachments. `lineAccounts` are the
// debit and credit accounts of the voucher's posting lines.
void EditVoucherAttachments(TUniSQLDatabase &db, const QString &companyAlias, int year,
                            const QString &journal, const QString &number,
                            const QStringList &lineAccounts);

// EditVoucherAttachments once the connection holds no table lock: at once,
// or right after the UNLOCK TABLES that releases the caller's locks. A
// database error on the way is shown as the posting-line store shows its
// own faults.
void EditVoucherAttachmentsWhenUnlocked(TUniSQLDatabase &db, const QString &companyAlias, int year,
                                        const QString &journal, const QString &number,
                                        const QStringList &lineAccounts);

// The monthly attachment file and its list, with the rules' folder; the
// folder confirmed in the dialog is written back to the rules.
void ExportAttachmentList(TUniSQLDatabase &db, const QString &companyAlias,
                          QWidget *owner = nullptr);

// Deletes every attachment row of the voucher; database errors are ignored.
void DeleteVoucherAttachments(TUniSQLDatabase &db, const QString &companyAlias, int year,
                              const QString &journal, const QString &number);

// Moves the voucher's attachment rows to a new key; database errors pass
// to the caller.
void MoveVoucherAttachments(TUniSQLDatabase &db, const QString &companyAlias, int oldYear,
                            const QString &oldJournal, const QString &oldNumber,
                            const QString &newNumber, const QString &newJournal, int newYear);

} // namespace wz
