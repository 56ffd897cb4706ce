#include "mainwindow/schemaupgrade.h"

#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/fileutils.h"
#include "masterdata/companies/companylist.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QApplication>
#include <QStringList>

namespace wz {

namespace {

const QString kNewestLevel = QStringLiteral("10.07");

void EnsureConnected(TUniSQLDatabase &db)
{
    if (!db.Connected())
        db.Connect();
}

QString Ident(const QString &name)
{
    return QuoteSqlIdentifier(name);
}

// Swaps DEV and OSSZEGDEV of the bank and general-journal posting lines.
void SwapPostingLineAmounts(TUniSQLDatabase &db, const SchemaUpgradeHooks &hooks)
{
    struct WaitGuard {
        const SchemaUpgradeHooks &hooks;
        explicit WaitGuard(const SchemaUpgradeHooks &h) : hooks(h)
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (hooks.waitPanel)
                hooks.waitPanel(true);
        }
        ~WaitGuard()
        {
            if (hooks.waitPanel)
                hooks.waitPanel(false);
            QApplication::restoreOverrideCursor();
        }
    } wait(hooks);
    // A table of this session: other workstations never see it.
    const TWorkTable swap = TWorkTable::Temporary(db, QStringLiteral("WV212"));
    SqlExec(db,
            QStringLiteral("CREATE TEMPORARY TABLE WV212 SELECT EV, TIPUS, BIZSZAM, SORSZAM, DEV, "
                           "OSSZEGDEV FROM BIZTET WHERE JELLEG='BA' OR JELLEG='VE'"));
    SqlExec(db, QStringLiteral("UPDATE BIZTET, WV212 SET BIZTET.DEV=WV212.OSSZEGDEV, "
                               "BIZTET.OSSZEGDEV=WV212.DEV WHERE BIZTET.EV=WV212.EV AND "
                               "BIZTET.TIPUS=WV212.TIPUS AND BIZTET.BIZSZAM=WV212.BIZSZAM AND "
                               "BIZTET.SORSZAM=WV212.SORSZAM"));
}

// A CEG row for the working year, copied from the newest one. A year that
// cannot be right makes no row.
void EnsureCurrentYearCompanyRow(TUniSQLDatabase &db, const QString &year)
{
    if (!IsWorkingYear(year)) {
        ShowError(QStringLiteral("Hibás könyvelési év: ") + year,
                  QStringLiteral("Csak 1990 és 2100 közötti év lehet."));
        return;
    }
    const QList<SqlParam> ev{{QStringLiteral("EV"), year}};
    if (SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM CEG WHERE EV=':EV'"), ev) > 0)
        return;
    const TWorkTable copy = TWorkTable::Temporary(db, QStringLiteral("wceg"));
    SqlExec(db, QStringLiteral(
                    "CREATE TEMPORARY TABLE wceg SELECT * FROM CEG ORDER BY EV DESC LIMIT 1"));
    SqlExec(db, QStringLiteral("UPDATE wceg SET EV=':EV'"), ev);
    // Another workstation may have made the row meanwhile.
    SqlExec(db,
            QStringLiteral("INSERT INTO CEG SELECT * FROM wceg WHERE NOT EXISTS "
                           "(SELECT 1 FROM CEG WHERE EV=':EV')"),
            ev);
}

// Forint amounts missing from VAT lines: taken from the currency amounts.
void RepairVatForintAmounts(TUniSQLDatabase &db)
{
    SqlExecIgnoringErrors(
        db, {QStringLiteral("UPDATE AFA2002 SET NETTOFT=NETTODEV, BRUTTOFT=BRUTTODEV, AFAFT=AFADEV "
                            "WHERE (PENZNEM='HUF' OR PENZNEM='FT') AND NETTOFT=0 AND NETTODEV<>0"),
             QStringLiteral(
                 "UPDATE AFA2002 A, BIZFEJ B SET A.NETTOFT=ROUND(A.NETTODEV*B.FT1/B.DEV1), "
                 "A.BRUTTOFT=ROUND(A.BRUTTODEV*B.FT1/B.DEV1), A.AFAFT=ROUND(A.AFADEV*B.FT1/B.DEV1) "
                 "WHERE A.EV=B.EV AND A.NAPLO=B.TIPUS AND A.BIZSZAM=B.BIZSZAM AND "
                 "A.PENZNEM<>'HUF' AND A.PENZNEM<>'FT' AND A.NETTOFT=0 AND A.NETTODEV<>0 AND "
                 "B.DEV1<>0")});
}

// The attachment rules of a company with mellekl.ini: TOL and IG become STOL and SIG.
void RenameAttachmentRuleColumns(TUniSQLDatabase &db)
{
    SqlExec(db, QStringLiteral("ALTER TABLE MELLEKL ADD stol char(20) NOT NULL DEFAULT '0', "
                               "ADD sig char(20) NOT NULL DEFAULT '0'"));
    SqlExec(db, QStringLiteral("UPDATE MELLEKL SET STOL=TOL, SIG=IG"));
    SqlExec(db, QStringLiteral("ALTER TABLE MELLEKL DROP tol, DROP ig"));
}

void AddTechnicalUserColumns(TUniSQLDatabase &db)
{
    const QStringList columns{QStringLiteral("TECUSR"), QStringLiteral("TECPSW"),
                              QStringLiteral("TECSNK"), QStringLiteral("TECREK"),
                              QStringLiteral("TECVAT")};
    QStringList adds, sets;
    for (const QString &c : columns) {
        adds.append(QStringLiteral("ADD ") + c + QStringLiteral(" char(40)"));
        sets.append(c + QStringLiteral("=''"));
    }
    SqlExec(db, QStringLiteral("ALTER TABLE CEG ") + adds.join(QStringLiteral(", ")));
    SqlExec(db, QStringLiteral("UPDATE CEG SET ") + sets.join(QStringLiteral(", ")));
}

// The workstation filter of the master company list.
bool WorkstationMayUse(TUniSQLDatabase &master, const QString &companyAlias,
                       const QString &workstationKey)
{
    EnsureConnected(master);
    TUniSQLQuery q;
    q.SetDatabase(&master);
    q.SetSQL(QStringLiteral("SELECT TARTALEK FROM CEGEK WHERE DBNAME=':DBNAME'"));
    q.SetParamText(QStringLiteral("DBNAME"), companyAlias.mid(5));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        if (WorkstationListed(q.Fields(0).AsString(), workstationKey))
            return true;
    }
    return false;
}

// Codes that more than one partner has, each with the number of partners.
QStringList DuplicatePartnerCodes(TUniSQLDatabase &db)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("SELECT PAZON, COUNT(*) FROM PARTNER WHERE PAZON IS NOT NULL "
                            "GROUP BY PAZON HAVING COUNT(*) > 1 ORDER BY PAZON"));
    q.Open();
    QStringList codes;
    for (q.First(); !q.Eof(); q.Next())
        codes << QStringLiteral("%1 (%2)").arg(ShownPartnerCode(q.Fields(0).AsString().trimmed()),
                                               q.Fields(1).AsString());
    return codes;
}

void ReportDuplicatePartnerCodes(const QStringList &codes)
{
    constexpr int shown = 20;
    QString list = codes.mid(0, shown).join(QStringLiteral(", "));
    if (codes.size() > shown)
        list += QStringLiteral(" és még %1").arg(codes.size() - shown);
    ShowError(QStringLiteral("Több partnernek azonos a kódja: ") + list,
              QStringLiteral("Amíg ezeket nem javítják, az adatbázis nem tudja kizárni az "
                             "ismétlődő partnerkódokat."));
}

} // namespace

QStringList EnsureUniquePartnerCodes(TUniSQLDatabase &db)
{
    EnsureConnected(db);
    if (SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE "
                                      "TABLE_SCHEMA=DATABASE() AND UPPER(TABLE_NAME)='PARTNER' AND "
                                      "UPPER(INDEX_NAME)='PARTNERI1' AND NON_UNIQUE=0")) > 0)
        return {};
    QStringList duplicates = DuplicatePartnerCodes(db);
    if (duplicates.isEmpty()) {
        try {
            // One statement: the table is never without its code index.
            SqlExec(db, QStringLiteral("ALTER TABLE PARTNER DROP INDEX IF EXISTS PARTNERI1, "
                                       "ADD UNIQUE INDEX PARTNERI1 (PAZON)"));
            return {};
        } catch (const EDatabaseError &) {
            // A partner stored meanwhile by a program that knows no lock.
            duplicates = DuplicatePartnerCodes(db);
            if (duplicates.isEmpty())
                throw;
        }
    }
    ReportDuplicatePartnerCodes(duplicates);
    return duplicates;
}

bool ColumnExists(TUniSQLDatabase &db, const QString &table, const QString &column)
{
    EnsureConnected(db);
    return !ColumnType(db, table, column).isEmpty();
}

void AddMissingColumn(TUniSQLDatabase &db, const QString &table, const QString &defaultText,
                      const QString &columnType, const QString &column)
{
    EnsureConnected(db);
    Ident(table); // a name from data never reaches the server unchecked
    if (!ColumnType(db, table, column).isEmpty())
        return;
    // The type is the program's own text ("varchar(255) AFTER TARTJOGOK").
    SqlExec(db, QStringLiteral("ALTER TABLE ") + Ident(table) + QStringLiteral(" ADD ") +
                    Ident(column) + QLatin1Char(' ') + columnType);
    SqlExec(db, QStringLiteral("UPDATE ") + Ident(table) + QStringLiteral(" SET ") + Ident(column) +
                    QLatin1Char('=') + SqlText(defaultText));
}

void EnsureColumnType(TUniSQLDatabase &db, const QString &table, const QString &columnType,
                      const QString &column)
{
    EnsureConnected(db);
    if (ColumnType(db, table, column) == columnType)
        return;
    SqlExec(db, QStringLiteral("ALTER TABLE ") + Ident(table) + QStringLiteral(" MODIFY ") +
                    Ident(column) + QLatin1Char(' ') + columnType);
}

QString NormalizeVersionStamp(const QString &stamp)
{
    QString s = stamp.left(10);
    if (s.size() <= 1 || s.at(1) == QLatin1Char('.'))
        s.prepend(QLatin1Char('0'));
    return s;
}

bool StampOlderThan(const QString &stamp, const QString &level)
{
    // Byte-wise: the stamps are plain digits and dots.
    return NormalizeVersionStamp(stamp).toLatin1() < NormalizeVersionStamp(level).toLatin1();
}

QString CompanyStampPath(const QString &companyAlias)
{
    return ResolveIn(CompanyFolder(ProgramSettings().ProgramDir, companyAlias),
                     QStringLiteral("verzio.ini"));
}

QString ReadCompanyStamp(const QString &companyAlias)
{
    const TBigIniFile ini(CompanyStampPath(companyAlias));
    return ini.ReadString(QStringLiteral("VERZIO"), QStringLiteral("VER"), QStringLiteral("03.00"));
}

void WriteCompanyStamp(const QString &companyAlias, const QString &stamp)
{
    MakeFolderIfMissing(ResolvePath(CompanyFolder(ProgramSettings().ProgramDir, companyAlias)));
    TBigIniFile ini(CompanyStampPath(companyAlias));
    ini.WriteString(QStringLiteral("VERZIO"), QStringLiteral("VER"), stamp);
    ini.UpdateFile();
}

QString UpToDateStamp()
{
    const QString version = ProgramSettings().ProgramVersion;
    return StampOlderThan(version, kNewestLevel) ? kNewestLevel : version;
}

SchemaUpgradeResult UpgradeCompanySchema(TUniSQLDatabase &master, TUniSQLDatabase &company,
                                         const TProgramSettings &s, const SchemaUpgradeHooks &hooks)
{
    const QString alias = s.CompanyAlias;

    if (s.SharedDb && !WorkstationMayUse(master, alias, s.WorkstationKey)) {
        ShowError(QStringLiteral("Ön nem használhatja ezt az adatbázist!"));
        if (hooks.refused)
            hooks.refused();
        return SchemaUpgradeResult::Refused;
    }
    if (s.CompanyTaxNumber.trimmed().isEmpty() && hooks.refreshTaxNumber)
        hooks.refreshTaxNumber();
    EnsureConnected(company);
    // First: the voucher stores lock it with their tables.
    CreatePendingStoreTable(company);

    const QString stamp = NormalizeVersionStamp(ReadCompanyStamp(alias));
    QString reached = stamp; // the newest level whose one-off step ran
    auto due = [&](const char *level) {
        const bool older = StampOlderThan(stamp, QLatin1String(level));
        if (older && StampOlderThan(reached, QLatin1String(level)))
            reached = QLatin1String(level);
        return older;
    };
    auto has = [&](const char *table) { return TableExists(company, QLatin1String(table)); };

    if (due("01.08"))
        SqlExecIgnoringErrors(
            company, {QStringLiteral("ALTER TABLE PARTNER ADD EUAdoszam char(16)"),
                      QStringLiteral("UPDATE PARTNER SET EUADOSZAM='' WHERE EUADOSZAM IS NULL")});
    if (due("02.02"))
        SqlExecIgnoringErrors(
            company, {QStringLiteral("UPDATE PARTNER SET EUADOSZAM='' WHERE EUADOSZAM IS NULL")});
    if (due("02.12") && has("BIZTET"))
        SwapPostingLineAmounts(company, hooks);
    for (const auto &[column, level] :
         {std::pair{"FORINTOSITAS", "04.13"}, std::pair{"AFADATUM", "06.10"}}) {
        if (!due(level))
            continue;
        try {
            AddMissingColumn(company, QStringLiteral("BIZTIP"), QStringLiteral("0"),
                             QStringLiteral("integer"), QLatin1String(column));
        } catch (const EDatabaseError &) {
        }
    }

    if (has("CEG"))
        EnsureCurrentYearCompanyRow(company, s.CurrentYear);

    if (due("07.15"))
        SqlExec(company,
                QStringLiteral("CREATE TABLE IF NOT EXISTS MSZFKSZ (EV integer, MSZ CHAR(12), "
                               "FKSZ CHAR(8))"));
    if (due("09.10") &&
        FileExistsAnyCase(CompanyFolder(s.ProgramDir, alias) + QStringLiteral("mellekl.ini")) &&
        has("MELLEKL") && !ColumnExists(company, QStringLiteral("MELLEKL"), QStringLiteral("STOL")))
        RenameAttachmentRuleColumns(company);
    if (!StampOlderThan(QStringLiteral("10.07"), stamp)) // older than or equal to 10.07
        RepairVatForintAmounts(company);

    if (has("PARTNER") &&
        ColumnExists(company, QStringLiteral("PARTNER"), QStringLiteral("NEMKOLTS")))
        SqlExec(company, QStringLiteral("ALTER TABLE PARTNER DROP NEMKOLTS"));
    struct Column {
        const char *table, *column, *type, *defaultText;
    };
    for (const Column &c :
         {Column{"BIZFEJ", "kisadozo", "char(1)", "N"},
          Column{"PARTNER", "penzforgafa", "char(1)", "N"},
          Column{"PARTNER", "adotipus", "char(20)", ""},
          Column{"CEG", "penzforgafa", "char(1)", "N"}, Column{"CEG", "adotipus", "char(20)", ""},
          Column{"AFA2002", "penzforgafa", "char(1)", "N"}}) {
        if (has(c.table))
            AddMissingColumn(company, QLatin1String(c.table), QLatin1String(c.defaultText),
                             QLatin1String(c.type), QLatin1String(c.column));
    }
    for (const char *table : {"BIZFEJ", "AFA2002"}) {
        if (has(table))
            EnsureColumnType(company, QLatin1String(table), QStringLiteral("char(60)"),
                             QStringLiteral("EBIZSZAM"));
    }
    if (has("AFA2002")) {
        if (!has("AFA2013"))
            SqlExec(company,
                    QStringLiteral("CREATE TABLE afa2013 SELECT * FROM afa2002 WHERE EV < -1"));
        SqlExec(company, QStringLiteral("DELETE FROM afa2013 WHERE TENYLKIMUT='' OR EV < -1"));
    }
    // The month lock of older companies.
    SqlExec(company, QStringLiteral("CREATE TABLE IF NOT EXISTS PKOD (KODTIP char(2) NOT NULL "
                                    "DEFAULT '', KODAZ char(6) NOT NULL DEFAULT '', KODMEGN "
                                    "char(60) NOT NULL DEFAULT '')"));
    // The stores that a workstation left unfinished put right before anyone works on.
    RecoverUnfinishedStores(company);
    if (has("CEG") && !ColumnExists(company, QStringLiteral("CEG"), QStringLiteral("TECUSR")))
        AddTechnicalUserColumns(company);
    if (has("PARTNER")) {
        EnsureColumnType(company, QStringLiteral("PARTNER"), QStringLiteral("char(80)"),
                         QStringLiteral("MEGJ"));
        EnsureUniquePartnerCodes(company);
    }

    // Never backwards: a newer stamp stays, and a level step that ran is not run again.
    QString written = s.ProgramVersion;
    if (StampOlderThan(written, reached))
        written = reached == stamp ? ReadCompanyStamp(alias) : reached;
    WriteCompanyStamp(alias, written);
    return SchemaUpgradeResult::Done;
}

} // namespace wz
