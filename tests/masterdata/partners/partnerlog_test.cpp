// The partner change log on a scratch company: statuses, the table made and
// repaired, columns taken by name, the failing insert, and the browser's
// range, code filter, order and captions.
#include "core/browser/datasetmodel.h"
#include "core/controls/dateedit.h"
#include "core/sql/sqlerror.h"
#include "masterdata/partners/formpartlog.h"
#include "masterdata/partners/partnerlog.h"
#include "masterdata/partners/partners.h"
#include "masterdata/services/masterdataservices.h"
#include "tests/support/companydb.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace wz;

namespace {

class PartnerLog : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb company;
    wztest::ScriptedDialogs dialogs;

    void SetUp() override
    {
        company.exec("INSERT INTO PARTNER (PAZON, PNEV1, MEGJ, FELDAT, HATIDO, PENZFORGAFA, "
                     "ADOTIPUS) VALUES ('00000100', 'Első Kft', 'megjegyzés', '2024-03-01', 8, "
                     "'I', 'Kft')");
    }
    bool Write(const QString &status, bool enabled = true, const QString &time = "2024.03.15 10:30",
               const QString &code = "00000100")
    {
        return WritePartnerLog(company.db, enabled, "KOVACSNE_HOSSZU", time, status, code);
    }
    QStringList Columns()
    {
        return company.rows("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                            "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='PARTLOG' ORDER BY "
                            "ORDINAL_POSITION");
    }
};

TEST_F(PartnerLog, StatusesFollowTheLogOfThePartner)
{
    struct Case {
        const char *name;
        bool enabled;
        QStringList calls;
        QStringList written;
    };
    const QList<Case> cases{
        {"first save of a new partner", true, {"UPDATED"}, {"INS"}},
        {"new partner, then a change",
         true,
         {"UPDATED", "ORIG", "UPDATED"},
         {"INS", "ORIG", "UPDATED"}},
        {"first log row from an edit", true, {"ORIG", "UPDATED"}, {"ORIG", "UPDATED"}},
        {"logging off", false, {"UPDATED", "ORIG"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        company.exec("DROP TABLE IF EXISTS PARTLOG");
        for (const QString &status : c.calls)
            EXPECT_TRUE(Write(status, c.enabled));
        if (!c.enabled) {
            EXPECT_TRUE(Columns().isEmpty()); // not even created
            continue;
        }
        EXPECT_EQ(company.rows("SELECT STATUS FROM PARTLOG"), c.written);
    }
}

// The row is the partner's by name, whatever order PARTNER has; the
// supplement columns are the constants of the partner form.
TEST_F(PartnerLog, RowCopiesThePartnerByColumnName)
{
    company.exec("ALTER TABLE PARTNER ADD SAJAT char(5) AFTER PAZON");
    company.exec("UPDATE PARTNER SET SAJAT='xx'");
    ASSERT_TRUE(Write("UPDATED"));
    EXPECT_EQ(Columns(), PartnerLogColumns());
    EXPECT_EQ(PartnerLogColumns().size(), 72);
    EXPECT_EQ(company.rows("SELECT `USER`, `TIME`, STATUS, PAZON, PNEV1, MEGJ, FELDAT, HATIDO, "
                           "PENZFORGAFA, ADOTIPUS FROM PARTLOG"),
              QStringList{"KOVACSNE|2024.03.15 10:30|INS|00000100|Első Kft|megjegyzés|2024.03.01|"
                          "8|I|Kft"});
    EXPECT_EQ(company.rows("SELECT KORZET, CAST(BSZKELTE AS CHAR), CAST(BSZELFOG AS CHAR), "
                           "CAST(ERTEKH9 AS CHAR), CAST(BSZ1 AS CHAR), TUL5, "
                           "CAST(KIEGMODDAT AS CHAR), TARTALEK4, EVTOL, EVIG FROM PARTLOG"),
              QStringList{"|1900-01-01|1900-01-01|0.00|0.0||1900-01-01||0|0"});
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE "
                            "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='PARTLOG' AND "
                            "COLUMN_NAME='PAZON'"),
              "1");

    // A code with a quote stays a value; an unknown partner writes nothing.
    EXPECT_TRUE(Write("UPDATED", true, "2024.03.15 10:31", "00'1"));
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM PARTLOG"), "1");
}

TEST_F(PartnerLog, OldLayoutGetsTheNewColumnsAtTheirPlaces)
{
    QStringList old = PartnerLogColumns();
    old.removeAll("PENZFORGAFA");
    old.removeAll("ADOTIPUS");
    QStringList definitions;
    for (const QString &c : old)
        definitions << "`" + c + "` " + (c == "MEGJ" ? "char(60)" : "char(20)");
    company.exec("CREATE TABLE PARTLOG (" + definitions.join(", ") + ")");
    company.exec("INSERT INTO PARTLOG (`USER`, STATUS, PAZON) VALUES ('REGI', 'ORIG', '00000100')");

    ASSERT_TRUE(Write("UPDATED"));
    EXPECT_EQ(Columns(), PartnerLogColumns());
    EXPECT_EQ(
        company.value("SELECT CAST(COLUMN_TYPE AS CHAR(40)) FROM information_schema.COLUMNS WHERE "
                      "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='PARTLOG' AND "
                      "COLUMN_NAME='MEGJ'"),
        "char(80)");
    EXPECT_EQ(company.rows("SELECT `USER`, STATUS, PENZFORGAFA IS NULL, ADOTIPUS IS NULL, "
                           "PENZFORGAFA, ADOTIPUS FROM PARTLOG"),
              (QStringList{"REGI|ORIG|0|0||", "KOVACSNE|UPDATED|0|0|I|Kft"}));
}

// A failed insert is told with the system's text; the save stays.
TEST_F(PartnerLog, FailedInsertIsReported)
{
    InstallMasterDataServices();
    struct Unplug {
        ~Unplug() { partnerHooks().writeLog = nullptr; }
    } unplug;
    ProgramSettings().LogEnabled = true;
    ASSERT_TRUE(Write("UPDATED"));
    company.exec("DROP TABLE PARTNER");
    EXPECT_FALSE(Write("UPDATED"));
    dialogs.ok(kPartnerLogFailed);
    partnerHooks().writeLog(company.db, "KOVACSNE", "2024.03.15 10:30", "UPDATED", "00000100");
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(PartnerLog, BrowserFiltersByRangeAndCode)
{
    // Log rows of one partner, then moved to the codes the cases need.
    for (const auto &[time, code] :
         QList<std::pair<QString, QString>>{{"2024.03.14 23:59", "00000200"},
                                            {"2024.03.15 23:59", "00000100"},
                                            {"2024.03.15 08:00", "00000200"},
                                            {"2024.03.16 00:00", "00000100"}}) {
        ASSERT_TRUE(Write("ORIG", true, time));
        company.exec("UPDATE PARTLOG SET PAZON='" + code + "' WHERE `TIME`='" + time + "'");
    }

    struct Case {
        const char *name;
        PartnerLogFilter filter;
        QStringList rows;
    };
    const QDate day(2024, 3, 15);
    const QList<Case> cases{
        {"to-date is the day of the change",
         {day, day, true, "", false},
         {"00000100|2024.03.15 23:59", "00000200|2024.03.15 08:00"}},
        {"by time",
         {day, day, true, "", true},
         {"00000200|2024.03.15 08:00", "00000100|2024.03.15 23:59"}},
        {"typed code",
         {day.addDays(-1), day.addDays(1), true, "000002-00", false},
         {"00000200|2024.03.14 23:59", "00000200|2024.03.15 08:00"}},
        {"empty masked code",
         {day, day, true, "      -  ", true},
         {"00000200|2024.03.15 08:00", "00000100|2024.03.15 23:59"}},
        {"code not asked",
         {day, day.addDays(1), false, "000002-00", true},
         {"00000200|2024.03.15 08:00", "00000100|2024.03.15 23:59", "00000100|2024.03.16 00:00"}},
        {"quote in the code", {day, day, true, "0'", false}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList shown;
        for (const QString &row : company.rows(PartnerLogQuery(c.filter)))
            shown << row.section('|', 3, 3) + "|" + row.section('|', 1, 1);
        EXPECT_EQ(shown, c.rows);
    }
}

TEST_F(PartnerLog, BrowserFormCaptionsAndFilter)
{
    ASSERT_TRUE(Write("UPDATED", true, QDate::currentDate().toString("yyyy.MM.dd") + " 09:00"));
    TFormPartlog form(company.db);
    EXPECT_EQ(form.windowTitle(), "Partner változás napló");
    form.show();
    ASSERT_TRUE(form.Query().Active());
    QAbstractItemModel *model = form.Grid->model();
    ASSERT_EQ(model->rowCount(), 1);
    QStringList headers;
    for (int i = 0; i < model->columnCount(); ++i)
        headers << model->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(headers.mid(0, 6),
              (QStringList{"Módosította", "Dátum/idő", "Státusz", "Partner", "Név 1", "Név 2"}));
    EXPECT_EQ(headers.at(6), "Bank"); // EVALL is hidden
    EXPECT_TRUE(headers.contains("PENZFORGAFA"));
    EXPECT_TRUE(headers.contains("Bónusz 9 mérték %"));
    EXPECT_FALSE(headers.contains("TUL1"));
    EXPECT_FALSE(headers.contains("TARTALEK1"));
    EXPECT_EQ(headers.size(), 72 - 1 - 5 - 4);

    form.EditKod->setText("000002-00");
    form.BtnSzures->click();
    EXPECT_EQ(model->rowCount(), 0);
    form.CheckKod->click(); // unticked: the code field is off and the run follows
    EXPECT_FALSE(form.EditKod->isEnabled());
    EXPECT_EQ(model->rowCount(), 1);
}

} // namespace
