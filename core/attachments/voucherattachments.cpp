#include "core/attachments/voucherattachments.h"

#include "core/attachments/attachmentforms.h"
#include "core/attachments/attachmentstore.h"
#include "core/attachments/frmmellekl.h"
#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"

namespace wz {

namespace {

void SetKeyParams(TUniSQLQuery &q, const QString &prefix, int year, const QString &journal,
                  const QString &number)
{
    q.SetParamText(prefix + QStringLiteral("EV"), QString::number(year));
    q.SetParamText(prefix + QStringLiteral("TIPUS"), journal.trimmed());
    q.SetParamText(prefix + QStringLiteral("BIZSZAM"), number.trimmed());
}

bool IsRuleJournal(const TAttachmentRules &rules, const QString &journal)
{
    for (const QString &j : rules.Journals)
        if (j.trimmed().compare(journal.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void EditVoucherAttachments(TUniSQLDatabase &db, const QString &companyAlias, int year,
                            const QString &journal, const QString &number,
                            const QStringList &lineAccounts)
{
    AttachmentSession session(db, companyAlias);
    if (!session.Begin())
        return;
    const TAttachmentRules &rules = session.Rules;
    const int matched =
        IsRuleJournal(rules, journal) ? MatchAttachmentRule(rules, lineAccounts) : 0;
    const QString defaultCode =
        rules.Codes.value(matched > 0 ? matched - 1 : 0).trimmed().toUpper();

    TfrmMellekl form(db, rules, {year, journal.trimmed(), number.trimmed()}, defaultCode);
    form.OpenRows();
    if (matched == 0 && !form.HasRows())
        return;
    ExecModal(form);
}

void EditVoucherAttachmentsWhenUnlocked(TUniSQLDatabase &db, const QString &companyAlias, int year,
                                        const QString &journal, const QString &number,
                                        const QStringList &lineAccounts)
{
    TUniSQLDatabase *connection = &db;
    db.RunWhenTablesUnlocked([connection, companyAlias, year, journal, number, lineAccounts] {
        try {
            EditVoucherAttachments(*connection, companyAlias, year, journal, number, lineAccounts);
        } catch (const EMessageError &) {
            ShowError(QStringLiteral("FIGYELEM az adatok tárolása során nem várt hiba lépett fel"),
                      QStringLiteral("kérem ellenörizze az érintett adatokat! ( Melléklet)"));
        }
    });
}

void ExportAttachmentList(TUniSQLDatabase &db, const QString &companyAlias, QWidget *owner)
{
    AttachmentSession session(db, companyAlias);
    if (!session.Begin())
        return;
    TfrmCsvExp form(db, session.Rules, owner);
    if (ExecModal(form) != QDialog::Accepted)
        return;
    SaveAttachmentFolder(form.Folder().trimmed(), AttachmentRulesPath(companyAlias));
}

void DeleteVoucherAttachments(TUniSQLDatabase &db, const QString &companyAlias, int year,
                              const QString &journal, const QString &number)
{
    AttachmentSession session(db, companyAlias);
    if (!session.Begin())
        return;
    try {
        SqlExec(db, QStringLiteral("DELETE FROM mellekl WHERE ") +
                        AttachmentKeyCondition({year, journal, number}));
    } catch (const EDatabaseError &) {
        // The voucher is gone already; stray attachment rows show up in the check.
    }
}

void MoveVoucherAttachments(TUniSQLDatabase &db, const QString &companyAlias, int oldYear,
                            const QString &oldJournal, const QString &oldNumber,
                            const QString &newNumber, const QString &newJournal, int newYear)
{
    AttachmentSession session(db, companyAlias);
    if (!session.Begin())
        return;
    TUniSQLQuery q;
    q.SetDatabase(&db);
    // The new key's names are no prefixes of the old ones.
    q.SetSQL(QStringLiteral("UPDATE mellekl SET EV=:UJEV, TIPUS=':UJTIPUS', BIZSZAM=':UJBIZSZAM'"
                            " WHERE EV=:EV AND TIPUS=':TIPUS' AND BIZSZAM=':BIZSZAM'"));
    SetKeyParams(q, QStringLiteral("UJ"), newYear, newJournal, newNumber);
    SetKeyParams(q, QString(), oldYear, oldJournal, oldNumber);
    q.ExecSQL();
}

} // namespace wz
