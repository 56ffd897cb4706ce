// The main window around the current company: the company switch, the
// company-dependent menus, the tax-number refresh, the sample company of a
// first start, the company named in a command file, and the login.
#include "mainwindow/mainform.h"

#include "core/db/formdb.h"
#include "core/forms/messages.h"
#include "core/nav/navclient.h"
#include "core/nav/navtechnicaluser.h"
#include "core/platform/paths.h"
#include "core/platform/prompts.h"
#include "core/settings/biginifile.h"
#include "core/settings/commandfile.h"
#include "core/settings/debuglog.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"
#include "core/text/fileutils.h"
#include "mainwindow/samplecompany.h"
#include "mainwindow/schemaupgrade.h"
#include "masterdata/companies/companylist.h"
#include "masterdata/companies/formcegek.h"
#include "masterdata/operators/startuplogin.h"

#include <QApplication>
#include <QLabel>

namespace wz {

namespace {

void EnsureCompanyFolders(const QString &programDir, const QString &companyAlias)
{
    for (const QString &folder : {ResolveIn(programDir, QStringLiteral("sema")),
                                  ResolveIn(programDir, QStringLiteral("sema/alap")),
                                  ResolvePath(CompanyFolder(programDir, companyAlias))})
        MakeFolderIfMissing(folder);
}

// BIZTIP's FORINTOSITAS (and AFADATUM below level 06.10) of a company just chosen.
void EnsureJournalColumns(TUniSQLDatabase &db, const QString &companyAlias)
{
    if (!TableExists(db, QStringLiteral("BIZTIP")))
        return;
    QStringList columns{QStringLiteral("FORINTOSITAS")};
    if (StampOlderThan(ReadCompanyStamp(companyAlias), QStringLiteral("06.10")))
        columns.append(QStringLiteral("AFADATUM"));
    for (const QString &column : columns) {
        try {
            AddMissingColumn(db, QStringLiteral("BIZTIP"), QStringLiteral("0"),
                             QStringLiteral("integer"), column);
        } catch (const EDatabaseError &) {
        }
    }
}

} // namespace

void TMainForm::Cgek1Click()
{
    const TProgramSettings &s = ProgramSettings();
    if (FileExistsAnyCase(s.PrivateDir + QStringLiteral("nemvalthatceget.ini"))) {
        ShowError(QStringLiteral("nem válthat céget"));
        return;
    }
    ChooseCompanyStep();
    CompanyChosen();
    FormActivate();
    LoadNavStep();
}

void TMainForm::CompanyChosen()
{
    TProgramSettings &s = ProgramSettings();
    ShowCompanyLabels();
    EnsureCompanyFolders(s.ProgramDir, s.CompanyAlias);
    UpdateCompanyMenus();
    CheckCompany();
    ReadCompanyEcsSettings();
    {
        const TBigIniFile ini(CompanySettingsPath());
        s.StrictWorkNumbers = ini.ReadBool(QStringLiteral("MSZ"), QStringLiteral("SZIGORU"), true);
    }
    EnsureJournalColumns(CompanyConnection(), s.CompanyAlias);
    SetWorkDate(QDate::currentDate());
}

void TMainForm::RefreshCompanyTaxNumber()
{
    TProgramSettings &s = ProgramSettings();
    TUniSQLDatabase &company = CompanyConnection();
    TUniSQLDatabase &master = MasterConnection();
    if (!TableExists(company, QStringLiteral("CEG")))
        return;
    s.CompanyTaxNumber = NewestCompanyTaxNumber(company);
    TUniSQLQuery u;
    u.SetDatabase(&master);
    u.SetSQL(QStringLiteral("UPDATE CEGEK SET CEGASZ=':CEGASZ' WHERE DBNAME=':DBNAME'"));
    u.SetParamText(QStringLiteral("CEGASZ"), s.CompanyTaxNumber);
    u.SetParamText(QStringLiteral("DBNAME"), s.CompanyAlias.mid(5));
    u.ExecSQL();
    TBigIniFile user(UserSettingsPath());
    user.WriteString(QStringLiteral("USERINI"), QStringLiteral("CEGADOSZ"), s.CompanyTaxNumber);
    user.UpdateFile();
}

void TMainForm::SwitchCompanyFromCommandFile()
{
    if (!cmd.IsLoaded())
        return;
    const pugi::xml_node element = cmd.FindFirst(QStringLiteral("CMD"));
    if (!element)
        return;
    const bool byAlias = CommandTree::HasAttribute(element, QStringLiteral("WZUNOAB"));
    // An element naming no company is left alone.
    if (!byAlias && !CommandTree::HasAttribute(element, QStringLiteral("ADOSZAM")))
        return;
    TProgramSettings &s = ProgramSettings();
    TUniSQLQuery q;
    q.SetDatabase(&MasterConnection());
    QString wording;
    if (byAlias) {
        q.SetSQL(QStringLiteral("SELECT CEGASZ, DBNAME, CEGNEV, TARTALEK FROM CEGEK WHERE "
                                "DBNAME=':DBNAME'"));
        q.SetParamText(QStringLiteral("DBNAME"),
                       CommandTree::Attribute(element, QStringLiteral("WZUNOAB")));
        wording = QStringLiteral("megfelelő ");
    } else {
        const QString taxNumber =
            CommandTree::Attribute(element, QStringLiteral("ADOSZAM")).left(8);
        q.SetSQL(QStringLiteral("SELECT CEGASZ, DBNAME, CEGNEV, TARTALEK FROM CEGEK WHERE "
                                "LEFT(CEGASZ, 8)=':ADOSZAM'"));
        q.SetParamText(QStringLiteral("ADOSZAM"), taxNumber);
        wording = taxNumber + QStringLiteral(" adószámú ");
    }
    q.Open();
    struct Row {
        QString taxNumber, dbName, name;
    };
    QList<Row> rows;
    for (q.First(); !q.Eof(); q.Next()) {
        // Only the companies that the workstation may open.
        if (s.SharedDb && !WorkstationListed(q.FieldByName(QStringLiteral("TARTALEK")).AsString(),
                                             s.WorkstationKey))
            continue;
        rows.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(),
                     q.Fields(2).AsString().trimmed()});
    }
    const QString request = CommandTree::Attribute(element, QStringLiteral("WZUNOAB")) +
                            QLatin1Char('|') +
                            CommandTree::Attribute(element, QStringLiteral("ADOSZAM"));
    if (rows.size() != 1) {
        // Said once per command file: the message closing would activate the
        // window again and ask again without end.
        if (m_commandFileReported != request)
            ShowError(QStringLiteral("Kérem váltson a ") + wording +
                      QStringLiteral(" cég adatbázisára!"));
        m_commandFileReported = request;
        return;
    }
    const QString alias = QStringLiteral("WZUNO") + rows.first().dbName;
    TFormDB *db = FormDB();
    if (!db)
        return;
    if (!(db->DB1.Connected() && db->DB1.Databasename == alias)) {
        db->DB1.Disconnect();
        db->DB1.Databasename = alias;
        db->DB1.Connect();
    }
    s.CompanyName = rows.first().name.left(80);
    s.CompanyAlias = alias.left(80);
    s.CompanyTaxNumber = rows.first().taxNumber.left(20);
    ShowCompanyLabels();
}

void TMainForm::CreateSampleCompany()
{
    TFormDB *db = FormDB();
    if (!db)
        return;
    TProgramSettings &s = ProgramSettings();
    try {
        TUniSQLTable cegek;
        OpenCompanyList(db->DB0, cegek);
        if (cegek.RecordCount() > 0)
            return;
        const bool exists = DatabaseExists(db->DB0, SampleCompanyDatabase);
        const bool holdsRows = exists && DatabaseHoldsRows(db->DB0, SampleCompanyDatabase);
        if (SampleCompanyWanted(exists, holdsRows, s.SampleDataCreated,
                                s.UserRights & kRightAdministrator)) {
            if (!m_democreate)
                m_democreate = new TFormDemocreate(this);
            m_democreate->show();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            try {
                BuildSampleCompany(db->DB0, db->DB1, cegek, *m_democreate);
            } catch (...) {
                QApplication::restoreOverrideCursor();
                m_democreate->hide();
                throw;
            }
            QApplication::restoreOverrideCursor();
        }
        cegek.Close();
        Cgek1Click();
    } catch (const std::exception &e) {
        DebugLog(QStringLiteral("WZUNOMAIN sample company: ") + QString::fromLocal8Bit(e.what()));
        ShowError(QStringLiteral("Az SQL server nem érhető el."),
                  QStringLiteral("Ellenörizze a beállításokat!"));
    }
}

void TMainForm::ChooseCompanyStep()
{
    ChooseCompany();
}

bool TMainForm::ChooseCompanyWhenNone()
{
    if (!FormDB() || !CompanyConnection().Databasename.isEmpty())
        return true;
    ChooseCompanyStep();
    if (!CompanyConnection().Databasename.isEmpty()) {
        CompanyChosen();
        return true;
    }
    // Operators are kept per company: without one nobody can log in.
    if (ProgramSettings().LoginMode != 125 || m_customerFirm) {
        platformPrompts().endProgram(0);
        return false;
    }
    return true;
}

void TMainForm::LoadNavStep()
{
    if (!FormDB() || CompanyConnection().Databasename.isEmpty() ||
        !TableExists(CompanyConnection(), QStringLiteral("CEG")))
        return;
    LoadNavTechnicalUser(CompanyConnection());
}

void TMainForm::LoginStep()
{
    TUniSQLDatabase &company = CompanyConnection();
    const QString before = company.Databasename;
    RunStartupLogin(company, this);
    // A company chosen in the login form is taken over as one chosen in the list.
    if (company.Databasename != before)
        CompanyChosen();
    ShowCompanyLabels();
}

} // namespace wz
