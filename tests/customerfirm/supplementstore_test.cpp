// The save of a supplement record: the new interval cut out of the
// partner's other records, the notes and the log rows with it, whole or not
// at all: after a failure, after the program was killed part-way, and when
// a second workstation saves the same partner at the same time.
#include "core/sql/sqlerror.h"
#include "customerfirm/supplementstore.h"
#include "tests/customerfirm/supplementdb.h"
#include "tests/support/killedrun.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <stdexcept>

using namespace wz;

namespace {

const QString kPartner = QStringLiteral("00000100");
const QString kTime = QStringLiteral("2024.03.01 10:15");

class SupplementStore : public ::testing::Test {
protected:
    wztest::SupplementDb company;

    void SetUp() override
    {
        company.partner(kPartner, "Első Optika Kft");
        company.exec("INSERT INTO PINFO VALUES ('00000100', 0, 'régi első'), "
                     "('00000100', 1, 'régi második')");
    }
    void TearDown() override { SupplementStoreStepHook() = nullptr; }

    // A new record of the partner for the years, with a manager.
    SupplementSave NewRecord(int from, int to, const QString &manager = "NAGY") const
    {
        SupplementSave s;
        s.partner = kPartner;
        s.changes = {{"EVTOL", QString::number(from)},
                     {"EVIG", QString::number(to)},
                     {"MANAGER", manager},
                     {"ECOSAV", "N"},
                     {"GLORASAV", "N"},
                     {"SCONTO", "0"}};
        s.notes = {"új első", "új; második 'idézet' :CODE"};
        s.logEnabled = true;
        s.user = "KOVACS";
        s.time = kTime;
        return s;
    }
    QStringList State() const
    {
        return company.raw("SELECT EVTOL, EVIG, MANAGER, KORZET FROM PKIEG ORDER BY EVTOL, EVIG") +
               company.raw("SELECT SORSZAM, TXT FROM PINFO ORDER BY SORSZAM") +
               company.raw("SELECT COUNT(*) FROM PKIEGFUGG");
    }
};

TEST_F(SupplementStore, TheSavedIntervalIsCutOutOfTheOtherRecords)
{
    struct Case {
        int from, to;
        QStringList after;
    };
    const Case cases[] = {
        {2026, 2028, {"2024-2026", "2027-2028"}},
        {2025, 2025, {"2024-2026"}},
        {2020, 2026, {"2020-2023", "2024-2026"}},
        {2023, 2024, {"2023-2023", "2024-2026"}},
        {2020, 2030, {"2020-2023", "2024-2026", "2027-2030"}},
        {2010, 2015, {"2010-2015", "2024-2026"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1-%2").arg(c.from).arg(c.to).toStdString());
        company.exec("DELETE FROM PKIEG");
        company.record(kPartner, c.from, c.to, {"KORZET='2'", "FIRSTKOD='X1'"});
        SaveSupplement(company.db, NewRecord(2024, 2026));
        EXPECT_EQ(company.intervals(kPartner), c.after);
        // A piece keeps every value of the record it came from.
        EXPECT_EQ(company.raw("SELECT COUNT(*) FROM PKIEG WHERE NOT (EVTOL=2024 AND EVIG=2026) "
                              "AND (KORZET<>'2' OR FIRSTKOD<>'X1' OR MANAGER IS NOT NULL)"),
                  QStringList{"0"});
    }
    EXPECT_EQ(company.raw("SELECT SORSZAM, TXT FROM PINFO ORDER BY SORSZAM"),
              (QStringList{"0|új első", "1|új; második 'idézet' :CODE"}));
    EXPECT_EQ(company.raw("SELECT COUNT(*) FROM PKIEGFUGG"), QStringList{"0"});
}

TEST_F(SupplementStore, AnEditedRecordKeepsWhatTheEditDidNotTouch)
{
    company.record(kPartner, 2024, 2024, {"KORZET='2'", "SCONTODATTOL=NULL", "FIRSTKOD='X1'"});
    const std::optional<SupplementRow> original = ReadSupplementRow(company.db, kPartner, 2024);
    ASSERT_TRUE(original);
    SupplementSave s = NewRecord(2024, 2025, "KISS");
    s.original = original;
    SaveSupplement(company.db, s);
    EXPECT_EQ(company.raw("SELECT EVTOL, EVIG, KORZET, MANAGER, SCONTODATTOL, FIRSTKOD FROM PKIEG"),
              QStringList{"2024|2025|2|KISS|<null>|X1"});
    // The log has the record after the save, as "INS": the partner was never logged.
    EXPECT_EQ(company.raw("SELECT STATUS, `TIME`, EVTOL, EVIG, MANAGER FROM PARTLOG"),
              QStringList{"INS|2024.03.01 10:15|2024|2025|KISS"});
}

TEST_F(SupplementStore, ARecordChangedMeanwhileIsNotOverwritten)
{
    company.record(kPartner, 2024, 2024, {"KORZET='2'"});
    const std::optional<SupplementRow> original = ReadSupplementRow(company.db, kPartner, 2024);
    company.exec("UPDATE PKIEG SET KORZET='4'"); // another workstation
    const QStringList before = State();
    SupplementSave s = NewRecord(2024, 2024, "KISS");
    s.original = original;
    try {
        SaveSupplement(company.db, s);
        FAIL() << "saved over the other workstation's change";
    } catch (const EMessageError &e) {
        EXPECT_EQ(e.Message(), kSupplementChangedMeanwhile);
    }
    EXPECT_EQ(State(), before);
}

TEST_F(SupplementStore, AFailureLeavesTheRecordsAndNotesAsTheyWere)
{
    company.record(kPartner, 2020, 2030, {"KORZET='2'"});
    const QStringList before = State();
    for (const char *at : {"records", "notesdeleted", "notes", "logged"}) {
        SCOPED_TRACE(at);
        SupplementStoreStepHook() = [at](const QString &step) {
            if (step == at)
                throw EDatabaseError("MySQL Error a lemez megtelt");
        };
        EXPECT_THROW(SaveSupplement(company.db, NewRecord(2024, 2026)), EDatabaseError);
        EXPECT_EQ(State(), before);
        EXPECT_FALSE(company.db.HoldsTableLocks());
    }
}

// The child saves and is killed at the step named; the next save (or the
// opening of the form) finds the partner whole: as before, or saved with
// its log when the log rows were written.
TEST_F(SupplementStore, ASaveKilledPartWayIsPutRightByTheNext)
{
    if (wztest::KilledRunStep() == "save") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        const QString at = wztest::KilledRunValue("AT");
        SupplementStoreStepHook() = [at](const QString &step) {
            if (step == at)
                std::raise(SIGKILL);
        };
        SaveSupplement(db, NewRecord(2024, 2026));
        return;
    }
    company.record(kPartner, 2020, 2030, {"KORZET='2'"});
    const QStringList before = State();
    for (const char *at : {"recorded", "records", "notesdeleted", "notes", "logged"}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(wztest::RunUntilKilled("SupplementStore.ASaveKilledPartWayIsPutRightByTheNext",
                                           "save", {{"DB", company.scratch.name()}, {"AT", at}}));
        EXPECT_EQ(company.raw("SELECT COUNT(*) FROM PKIEGFUGG"), QStringList{"1"});
        RecoverSupplementStores(company.db);
        if (QString(at) == "logged") {
            EXPECT_EQ(company.intervals(kPartner),
                      (QStringList{"2020-2023", "2024-2026", "2027-2030"}));
            EXPECT_EQ(company.raw("SELECT COUNT(*) FROM PARTLOG"), QStringList{"3"});
            EXPECT_EQ(company.raw("SELECT COUNT(*) FROM PKIEGFUGG"), QStringList{"0"});
        } else {
            EXPECT_EQ(State(), before);
        }
    }
}

// Two workstations read the same record; the first one's save is under way
// when the second saves: the second waits for it and is refused, so neither
// change is lost and no year is covered twice.
TEST_F(SupplementStore, ASecondWorkstationSavingTheSamePartnerAtOnceIsRefused)
{
    if (wztest::KilledRunStep() == "first") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        const QString mark = wztest::KilledRunValue("MARK");
        SupplementStoreStepHook() = [mark](const QString &step) {
            if (step != "records")
                return;
            QFile f(mark);
            f.open(QIODevice::WriteOnly);
            f.close();
            QThread::msleep(1500);
        };
        SupplementSave s = NewRecord(2024, 2024, "ELSO");
        s.original = ReadSupplementRow(db, kPartner, 2024);
        SaveSupplement(db, s);
        return;
    }
    company.record(kPartner, 2024, 2024, {"KORZET='2'"});
    const std::optional<SupplementRow> original = ReadSupplementRow(company.db, kPartner, 2024);
    const QString mark = company.folder.path() + "first";
    QProcess child;
    wztest::StartKilledRun(child,
                           "SupplementStore.ASecondWorkstationSavingTheSamePartnerAtOnceIsRefused",
                           "first", {{"DB", company.scratch.name()}, {"MARK", mark}});
    ASSERT_TRUE(child.waitForStarted(30000));
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(mark) && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_FALSE(deadline.hasExpired());
    SupplementSave second = NewRecord(2024, 2025, "MASODIK");
    second.original = original;
    EXPECT_THROW(SaveSupplement(company.db, second), EMessageError);
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(company.raw("SELECT EVTOL, EVIG, MANAGER, KORZET FROM PKIEG"),
              QStringList{"2024|2024|ELSO|2"});
    EXPECT_EQ(company.raw("SELECT COUNT(*) FROM PKIEGFUGG"), QStringList{"0"});
}

} // namespace
