// The year opening of the bonus contracts: which partners get a planned copy
// and what it holds, the empty automatic records removed, a second run
// changing nothing, and the run whole or absent when it is killed part-way
// or a second workstation starts it at the same time.
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "customerfirm/bonusyearopening.h"
#include "customerfirm/frmvelmorapkiegnyitas.h"
#include "customerfirm/supplementstore.h"
#include "tests/customerfirm/supplementdb.h"
#include "tests/support/killedrun.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>

#include <csignal>

using namespace wz;

namespace {

const QDate kToday(2025, 12, 15);

class BonusYearOpening : public ::testing::Test {
protected:
    wztest::SupplementDb company;

    void SetUp() override
    {
        for (const char *code : {"A", "B", "C", "D"})
            company.partner(QString("0000000") + code, QString("Partner ") + code);
        // A: a running contract with its bands, group and beneficiary.
        company.record("0000000A", 2023, 2025,
                       {"BSZSZAM='SZ-1'", "BSZSTATUSZ='AKTÍV'", "BSZTIPUS='SÁVOS'",
                        "BSZKELTE='2023-02-01'", "BSZELFOG='2023-02-10'", "ERTEKH1=100000",
                        "ERTEKH2=999999999", "BSZ2=2.5", "PGROUP='G1'", "TARTALEK1='0000000B'",
                        "KORZET='3'", "MODUSR='KOVACS'", "MODDAT='2023-02-10'"});
        // B: ended before the source year.
        company.record("0000000B", 2020, 2023, {"BSZSTATUSZ='AKTÍV'"});
        // C: valid up to 2025 and an empty automatic record of 2026.
        company.record("0000000C", 2024, 2025, {"BSZSTATUSZ='AKTÍV'", "MANAGER='NAGY'"});
        company.record("0000000C", 2026, 2026, {"MODUSR='AUTO'"});
        // D: an automatic record of 2026 with a percentage: kept.
        company.record("0000000D", 2025, 2025, {"BSZSTATUSZ='AKTÍV'"});
        company.record("0000000D", 2026, 2026, {"MODUSR='AUTO'", "BSZ2=3"});
    }
    void TearDown() override { YearOpeningStepHook() = nullptr; }

    QStringList State() const
    {
        return company.raw("SELECT PAZON, EVTOL, EVIG, BSZSZAM, BSZSTATUSZ, MODUSR FROM PKIEG "
                           "ORDER BY PAZON, EVTOL, EVIG") +
               company.raw("SELECT COUNT(*) FROM PKIEGFUGG");
    }
};

TEST_F(BonusYearOpening, OpeningCopiesTheRecordsOfThePartnersWhoseRecordsAllEnded)
{
    const QStringList before = State();
    YearOpeningResult r = OpenBonusYear(company.db, 2025, "WS1", kToday);
    EXPECT_EQ(r.copied, 0); // A and C still run in 2025, nothing of B covers 2024
    EXPECT_EQ(State(), before);

    r = OpenBonusYear(company.db, 2026, "WS1", kToday);
    EXPECT_EQ(r.deleted, 1);
    EXPECT_EQ(r.copied, 2);
    EXPECT_EQ(
        company.raw("SELECT PAZON, EVTOL, EVIG, BSZSZAM, BSZSTATUSZ, MODUSR FROM PKIEG "
                    "WHERE EVTOL=2026 ORDER BY PAZON"),
        (QStringList{"0000000A|2026|2026||TERVEZETT|ÉVNY", "0000000C|2026|2026||TERVEZETT|ÉVNY",
                     "0000000D|2026|2026|<null>|<null>|AUTO"}));
    EXPECT_EQ(company.raw("SELECT BSZKELTE, BSZELFOG, MODDAT, BSZTIPUS, ERTEKH1, ERTEKH2, BSZ2, "
                          "PGROUP, TARTALEK1, KORZET FROM PKIEG WHERE PAZON='0000000A' AND "
                          "EVTOL=2026"),
              QStringList{"1970-01-01|1970-01-01|2025-12-15|SÁVOS|100000.00|999999999.00|2.5|G1|"
                          "0000000B|3"});
    EXPECT_EQ(company.raw("SELECT COUNT(*) FROM PKIEG WHERE PAZON='0000000B' AND EVIG>2023"),
              QStringList{"0"});
    EXPECT_EQ(company.raw("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                          "TABLE_SCHEMA=DATABASE() AND TABLE_NAME LIKE 'w%evatvetel%'"),
              QStringList{"0"});

    // Again: the partners that got a copy now end in 2026.
    const QStringList opened = State();
    r = OpenBonusYear(company.db, 2026, "WS1", kToday);
    EXPECT_EQ(r.copied, 0);
    EXPECT_EQ(State(), opened);
}

TEST_F(BonusYearOpening, DefaultYearIsTheNextOneInDecember)
{
    EXPECT_EQ(DefaultOpeningYear(QDate(2025, 12, 1)), 2026);
    EXPECT_EQ(DefaultOpeningYear(QDate(2025, 11, 30)), 2025);
    EXPECT_EQ(DefaultOpeningYear(QDate(2025, 1, 1)), 2025);
}

// The child opens 2026 and is killed at the step named: the next taker of
// the supplement lock finds the company as it was; a run afterwards gives
// what an undisturbed run gives.
TEST_F(BonusYearOpening, ARunKilledPartWayIsUndoneByTheNext)
{
    if (wztest::KilledRunStep() == "open") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        const QString at = wztest::KilledRunValue("AT");
        YearOpeningStepHook() = [at](const QString &step) {
            if (step == at)
                std::raise(SIGKILL);
        };
        OpenBonusYear(db, 2026, "WS1", kToday);
        return;
    }
    const QStringList before = State();
    for (const char *at : {"recorded", "deleted", "copied", "inserted"}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(wztest::RunUntilKilled("BonusYearOpening.ARunKilledPartWayIsUndoneByTheNext",
                                           "open", {{"DB", company.scratch.name()}, {"AT", at}}));
        EXPECT_EQ(company.raw("SELECT COUNT(*) FROM PKIEGFUGG"), QStringList{"1"});
        {
            // The server frees the killed run's lock, and so shows its
            // session gone, a moment after the kill on a busy machine.
            const TNamedRunLock gone(company.db, kYearOpeningRun, 30);
            ASSERT_TRUE(gone.Held());
        }
        RecoverSupplementStores(company.db);
        EXPECT_EQ(State(), before);
    }
    const YearOpeningResult r = OpenBonusYear(company.db, 2026, "WS1", kToday);
    EXPECT_EQ(r.copied, 2);
    EXPECT_EQ(company.raw("SELECT COUNT(*) FROM PKIEG WHERE EVTOL=2026"), QStringList{"3"});
}

// Another session holds the run's server lock: refused with nothing changed;
// once it has let go the run goes through.
TEST_F(BonusYearOpening, ASecondWorkstationIsRefusedWhileTheFirstRuns)
{
    TUniSQLDatabase other;
    wztest::UseTestServer(other, company.scratch.name());
    const QStringList before = State();
    {
        const TNamedRunLock first(other, kYearOpeningRun);
        ASSERT_TRUE(first.Held());
        try {
            OpenBonusYear(company.db, 2026, "WS2", kToday);
            FAIL() << "not refused";
        } catch (const EMessageError &e) {
            EXPECT_EQ(e.Message(), kYearOpeningBusy);
        }
        EXPECT_EQ(State(), before);
    }
    EXPECT_EQ(OpenBonusYear(company.db, 2026, "WS2", kToday).copied, 2);
}

TEST_F(BonusYearOpening, TheFormAsksFirstAndTellsWhenDone)
{
    const QStringList before = State();
    {
        wztest::ScriptedDialogs dialogs;
        dialogs.no("Kívánja az évet megnyitni?");
        TfrmVelmoraPkiegNyitas form(company.db, nullptr, kToday);
        EXPECT_EQ(form.SpinEv->value(), 2026);
        form.BtnRendben->click();
        EXPECT_EQ(State(), before);
    }
    wztest::ScriptedDialogs dialogs;
    dialogs.yes().ok("Szerződés tervezetek létrehozása a 2026-ik évbe megtörtént.");
    TfrmVelmoraPkiegNyitas form(company.db, nullptr, kToday);
    form.BtnRendben->click();
    EXPECT_EQ(dialogs.asked().at(1).caption, "KÉSZ!");
    EXPECT_EQ(company.raw("SELECT COUNT(*) FROM PKIEG WHERE EVTOL=2026"), QStringList{"3"});
}

} // namespace
