#include "masterdata/partners/partners.h"

#include "core/csv/csvexpimp.h"
#include "core/platform/paths.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"

#include <QApplication>
#include <QCursor>
#include <QStringList>

namespace wz {

QString CodeWithoutDash(const QString &code)
{
    const int dash = code.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return code;
    return code.left(dash) + code.mid(dash + 1, 10);
}

QString PartnerSearchCondition(const PartnerSearch &search, bool chooser)
{
    QStringList parts;
    if (!search.name.isEmpty())
        parts << QStringLiteral("UPPER(PNEV1) like UPPER(") + SqlLikeTypedPrefix(search.name) +
                     QLatin1Char(')');
    if (!search.bankAccount.isEmpty())
        parts << QStringLiteral("BANKSZ1_1 like ") + SqlLikeTypedPrefix(search.bankAccount);
    if (!search.code.isEmpty()) {
        const QString code =
            chooser ? CodeWithoutDash(search.code) : search.code.left(6) + search.code.mid(7, 2);
        parts << QStringLiteral("PAZON like ") + SqlLikeTypedPrefix(code);
    }
    return parts.join(QStringLiteral(" and "));
}

QString PartnerSearchDescription(const PartnerSearch &search, bool chooser)
{
    const QString mark = chooser ? QStringLiteral("~") : QStringLiteral(":");
    QStringList parts;
    if (!search.name.isEmpty())
        parts << QStringLiteral(" Név %1 ").arg(mark) + search.name;
    if (!search.bankAccount.isEmpty())
        parts << QStringLiteral(" Bankszámla %1 ").arg(mark) + search.bankAccount;
    if (!search.code.isEmpty())
        parts << QStringLiteral(" Kódszám %1 ").arg(mark) + search.code;
    return parts.join(QStringLiteral(" és "));
}

bool PartnerCodeExists(TUniSQLDatabase &company, const QString &code)
{
    return SqlHasRow(company, QStringLiteral("SELECT PAZON FROM PARTNER WHERE PAZON=") +
                                  SqlText(code) + QStringLiteral(" LIMIT 1"));
}

QString PartnerNameOf(TUniSQLDatabase &company, const QString &code)
{
    return SqlValue(company, QStringLiteral("SELECT PNEV1 FROM PARTNER WHERE PAZON=':PPAZON'"),
                    {{QStringLiteral("PPAZON"), code}})
        .value_or(QString())
        .trimmed();
}

bool PartnerUsedByPostingLines(TUniSQLDatabase &company, const QString &code)
{
    if (code.isEmpty() || !TableExists(company, QStringLiteral("BIZTET")))
        return false;
    return SqlHasRow(company, QStringLiteral("SELECT PAZON FROM BIZTET WHERE PAZON=") +
                                  SqlText(code) + QStringLiteral(" LIMIT 1"));
}

bool IsAcceptablePartnerName(const QString &name)
{
    return QString::compare(name, QStringLiteral("0"), Qt::CaseSensitive) > 0;
}

void RepairPartnerColumns(TUniSQLDatabase &company)
{
    SqlExec(company, QStringLiteral("UPDATE PARTNER SET PENZFORGAFA='N' WHERE PENZFORGAFA IS NULL;"
                                    "UPDATE PARTNER SET ADOTIPUS='' WHERE ADOTIPUS IS NULL"));
}

QString PostcodeFile()
{
    return ProgramPath(QStringLiteral("csv/telepules.csv"));
}

bool EnsurePostcodeTable(TUniSQLDatabase &master)
{
    if (TableExists(master, QStringLiteral("IRSZ")))
        return true;
    if (!FileExistsAnyCase(PostcodeFile()))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    SqlExec(master, QStringLiteral("CREATE TABLE IRSZ (IRSZ char(10), TELEPULES char(40))"));
    TUniSQLTable table;
    table.SetDatabase(&master);
    table.Tablename = QStringLiteral("IRSZ");
    table.Open();
    TCSVEXPIMP csv;
    csv.Datasource = &table;
    csv.CSVnev = PostcodeFile();
    csv.Elvalaszt = QStringLiteral(";");
    csv.Elsonemkell = false;
    csv.OKMsg = false;
    csv.VegereElvalaszto = true;
    csv.Import();
    return true;
}

std::optional<QString> TownOfPostcode(TUniSQLDatabase &master, const QString &postcode)
{
    try {
        std::optional<QString> town =
            SqlValue(master, QStringLiteral("SELECT TELEPULES FROM IRSZ WHERE IRSZ=") +
                                 SqlText(postcode.trimmed()));
        if (town)
            *town = town->trimmed();
        return town;
    } catch (const EMessageError &) {
        // A look-up that fails changes nothing.
        return std::nullopt;
    }
}

bool CustomerFirmMode(TUniSQLDatabase &company)
{
    if (!FeatureFileExists(QStringLiteral("velmorapkieg.exe")))
        return false;
    try {
        if (!TableExists(company, QStringLiteral("PKIEG")))
            return false;
        TUniSQLQuery q;
        q.SetDatabase(&company);
        q.SetSQL(QStringLiteral("SELECT EVIG FROM PKIEG LIMIT 1"));
        q.Open();
        return true;
    } catch (const EMessageError &) {
        return false;
    }
}

QString PartnerSupplementCondition(const QString &code)
{
    return QStringLiteral("P.PAZON=") + SqlText(code);
}

ChosenPartner &LastChosenPartner()
{
    static ChosenPartner chosen;
    return chosen;
}

PartnerHooks &partnerHooks()
{
    static PartnerHooks hooks;
    return hooks;
}

} // namespace wz
