// A run of the invoicing-service import without its window: what it asks and
// tells through its steps, where it stops, and the spreadsheet's work file.

#include "imports/szamlazzimport.h"

#include "core/settings/biginifile.h"
#include "tests/imports/xlshelperpath.h"
#include "tests/support/companydb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using namespace wz;

class SzamlazzImport : public ::testing::Test {
protected:
    SzamlazzImport()
    {
        const TProgramSettings &s = ProgramSettings();
        QDir().mkpath(s.PrivateDir);
        QDir().mkpath(s.ProgramDir + "sema/" + s.CompanyAlias);
        company.account("311", "V");
        request.privateDir = s.PrivateDir;
        request.workstationKey = s.WorkstationKey;
        request.iniPath = SzamlazzIniPath(s.ProgramDir, s.CompanyAlias);
        steps.begin = [this] { heard << "begin"; };
        steps.confirm = [this](const SzamlazzRange &r) {
            heard << "confirm " + r.firstInvoice + " --- " + r.lastInvoice;
            return confirmed;
        };
        steps.booking = [this] { heard << "booking"; };
        steps.journalAllowed = [](const QString &) { return true; };
    }

    QString fixture(const QString &name) const
    {
        return QString::fromLocal8Bit(qgetenv("WZUNO_SOURCE_DIR")) + "/tests/data/imports/" + name;
    }
    SzamlazzImportOutcome run(const QString &file)
    {
        heard.clear();
        request.file = file;
        return RunSzamlazzImport(company.db, request, steps);
    }

    wztest::XlsHelperOnPath xlsHelper;
    wztest::VoucherTestDb company;
    SzamlazzImportRequest request;
    SzamlazzImportSteps steps;
    QStringList heard;
    bool confirmed = false;
};

TEST_F(SzamlazzImport, StopsBeforeBookingWithTheReason)
{
    EnsureSzamlazzRuleTable(company.db); // new rules lack the exempt VAT type
    struct Case {
        const char *file;
        QString error; // its beginning
        QStringList heard;
    };
    const Case cases[] = {
        {"penzkezelo-header-row7.xls", "A megadott xls állomány nem tartalmaz megfelelő", {}},
        {"fuzz-segv-in-open.xls", "A megadott xls állomány nem olvasható", {}},
        {"nincs.csv", "A megadott csv állomány nem elérhető", {"begin"}},
        {"penzkezelo.csv", "Minden könyvelési szabály esetén", {"begin"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const SzamlazzImportOutcome out = run(fixture(c.file));
        EXPECT_TRUE(out.error.startsWith(c.error)) << out.error.toStdString();
        EXPECT_FALSE(out.booked);
        EXPECT_EQ(heard, c.heard);
    }
    company.exec("UPDATE szamlazzatvetel SET afatip2='AM'");
    // A spreadsheet's rows read as an export.
    const SzamlazzImportOutcome out = run(fixture("penzkezelo.csv"));
    EXPECT_TRUE(out.error.contains("SZÁMLASZÁM <> ")) << out.error.toStdString();
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZFEJ"), "0");
}

TEST_F(SzamlazzImport, ASpreadsheetIsBookedOnlyWhenConfirmedAndItsWorkFileKept)
{
    EnsureSzamlazzRuleTable(company.db);
    company.exec("UPDATE szamlazzatvetel SET afatip2='AM'");
    const QString work = ProgramSettings().PrivateDir + "cmfx.csv";
    const QString file = fixture("penzkezelo.xls");

    SzamlazzImportOutcome out = run(file);
    EXPECT_TRUE(out.error.isEmpty());
    EXPECT_FALSE(out.booked);
    EXPECT_EQ(heard, (QStringList{"begin", "confirm PK-2024-7 --- PK-2024-8"}));
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZFEJ"), "0");
    EXPECT_TRUE(QFile::exists(work));
    // The folder of the chosen file is remembered also without a booking.
    EXPECT_EQ(TBigIniFile(request.iniPath).ReadString("SZAMLAZZ", "csvdir", ""),
              QDir::toNativeSeparators(QFileInfo(file).absolutePath()) + "/");

    confirmed = true;
    out = run(file);
    EXPECT_TRUE(out.booked);
    EXPECT_EQ(heard, (QStringList{"begin", "confirm PK-2024-7 --- PK-2024-8", "booking"}));
    EXPECT_EQ(QString("%1 %2 %3")
                  .arg(out.result.read)
                  .arg(out.result.vouchers)
                  .arg(out.result.newPartners),
              "2 2 1");
    EXPECT_EQ(company.rows("SELECT FELH, SZOVEG1 FROM BIZFEJ"),
              QStringList({"PKEZEL|Pénzkezelő átvétel", "PKEZEL|Pénzkezelő átvétel"}));
    EXPECT_FALSE(QFile::exists(work));
    EXPECT_TRUE(QFile::exists(work + ".bak"));
}

} // namespace
