// A final VAT listing of the years to 2012 on another workstation (this
// executable run again as a child process, stopped at a step of its run):
// while it runs a final listing here is refused and an informative one goes
// ahead; killed at a step it leaves nothing half written, and the listing
// made again closes the period whole.
#include "core/forms/dialogs.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/transactionjournal.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testchild.h"
#include "tests/vatreturns/afakimfixture.h"
#include "vatstatement/vatstatementrun.h"

using namespace wz;
using namespace afakimtest;

namespace {

const char kChildDb[] = "WZUNO_CHILD_DB";
const char kChildFolder[] = "WZUNO_CHILD_FOLDER";
const char kChildStep[] = "WZUNO_CHILD_STEP";

// Messages of the child are told to the test and closed.
class ToldMessages : public DialogScript {
public:
    ToldMessages() : m_before(installDialogScript(this)) {}
    ~ToldMessages() override { installDialogScript(m_before); }
    DialogAnswer answer(const DialogRequest &request) override
    {
        wztest::TellParent(QStringLiteral("MSG ") + request.text().replace('\n', ' '));
        return {DialogButton::Ok, {}, {}, 0};
    }

private:
    DialogScript *m_before;
};

// A final listing of March 2010 on workstation LSTB; it waits at the step
// named (a step label or the caption) until the test's word.
WZTEST_CHILD(AfakimFinalListing)
{
    TUniSQLDatabase db;
    wztest::UseTestServer(db, qEnvironmentVariable(kChildDb));
    db.Connect();
    const QString folder = qEnvironmentVariable(kChildFolder);
    SetTransactionJournalFolder(folder + QStringLiteral("TRNB"));
    QDir().mkpath(folder + QStringLiteral("lstb"));
    wztest::TellParent(QStringLiteral("CONN ") +
                       SqlValue(db, QStringLiteral("SELECT CONNECTION_ID()")).value_or(""));
    ToldMessages told;
    TAfakimEngine engine(db, folder, folder + QStringLiteral("lstb/"));
    engine.In.WorkstationKey = QStringLiteral("LSTB");
    engine.In.Kind = TVatStatementKind::NewFinal;
    engine.In.PeriodStart = QDate(2010, 3, 1);
    engine.In.PeriodEnd = QDate(2010, 3, 31);
    engine.In.SettlementDate = QDate(2010, 4, 20);
    engine.In.UnpaidFrom = QDate(2000, 1, 1);
    TAfakimRun run(db, engine);
    const QString step = qEnvironmentVariable(kChildStep);
    auto waitAt = [step](const QString &at) {
        if (at.trimmed() != step)
            return;
        wztest::TellParent(QStringLiteral("AT ") + step);
        wztest::LineFromParent();
    };
    run.StepLabel = waitAt;
    run.Caption = waitAt;
    const bool listed = run.Execute() == TAfakimOutcome::Listed;
    wztest::TellParent(listed ? QStringLiteral("DONE") : QStringLiteral("REFUSED"));
    return 0;
}

class AfakimWorkstations : public AfakimListing {
protected:
    AfakimWorkstations()
    {
        voucher("KI", "0001", "KI", "2010-03-10", 3);
        voucher("BE", "0001", "BE", "2010-03-12", 3);
        lines();
    }
    // The period's lines as they were before any closing.
    void lines()
    {
        company.exec("DELETE FROM AFA2002");
        company.exec("DELETE FROM PKOD");
        vatLine("KI", "0001", 1, "N", "F", "20100310", 1000.40, 270.30);
        vatLine("KI", "0001", 2, "N", "F", "20100311", 200.60, 50.20);
        vatLine("BE", "0001", 1, "N", "L", "20100312", 400.50, 100.10);
    }
    QStringList stored()
    {
        return company.rows("SELECT NAPLO, BIZSZAM, SORSZAM, TENYLKIMUT, NETTOFT, AFAFT, BRUTTOFT "
                            "FROM AFA2002 ORDER BY NAPLO, BIZSZAM, SORSZAM");
    }
    // The month locks and the stored carry-forward, which the closing writes.
    QStringList locks()
    {
        return company.rows("SELECT CONCAT(KODTIP, '|', KODAZ, '|', TRIM(KODMEGN)) FROM PKOD "
                            "ORDER BY KODTIP");
    }

    std::unique_ptr<wztest::TestChild> child(const QString &step)
    {
        return std::make_unique<wztest::TestChild>(
            QStringLiteral("AfakimFinalListing"),
            QMap<QString, QString>{
                {kChildDb, company.scratch.name()}, {kChildFolder, folder()}, {kChildStep, step}});
    }

    const QStringList open{"BE|0001|1||400.5|100.1|500.6", "KI|0001|1||1000.4|270.3|1270.7",
                           "KI|0001|2||200.6|50.2|250.8"};
    const QStringList closed{"BE|0001|1|2010H03|401|100|501", "KI|0001|1|2010H03|1000|270|1270",
                             "KI|0001|2|2010H03|201|50|251"};
    const QStringList marchLocked{"AL|2010|NNNINNNNNNNNNNNN", "B6|20103O|0"};
};

TEST_F(AfakimWorkstations, WhileAFinalListingRunsElsewhereOnlyInformativeListingsGoAhead)
{
    const auto c = child(QStringLiteral("Lista generálás"));
    ASSERT_TRUE(c->waitFor(QStringLiteral("CONN"))) << c->output().toStdString();
    ASSERT_TRUE(c->waitFor(QStringLiteral("AT Lista generálás"))) << c->output().toStdString();

    EXPECT_EQ(list(TVatStatementKind::NewFinal, {2010, 3, 1}, {2010, 3, 31}), TAfakimOutcome::Busy);
    EXPECT_EQ(stored(), open);
    EXPECT_EQ(locks(), QStringList{});
    EXPECT_EQ(list(TVatStatementKind::NewInformative, {2010, 3, 1}, {2010, 3, 31}),
              TAfakimOutcome::Listed);
    EXPECT_EQ(delivered.size(), 2);
    EXPECT_EQ(stored(), open);

    c->send(QStringLiteral("go"));
    ASSERT_TRUE(c->waitFor(QStringLiteral("DONE"))) << c->output().toStdString();
    EXPECT_EQ(c->finish(), 0);
    EXPECT_EQ(stored(), closed);
    EXPECT_EQ(locks(), marchLocked);
}

TEST_F(AfakimWorkstations, AFinalListingKilledPartWayLeavesNothingHalfWritten)
{
    for (const char *step :
         {"Munka file feltöltés", "Lista generálás", "ÁFA zárlat....", "ÁFA zárás"}) {
        SCOPED_TRACE(step);
        lines();
        const auto c = child(QString::fromUtf8(step));
        const std::optional<QString> connection = c->waitFor(QStringLiteral("CONN"));
        ASSERT_TRUE(connection) << c->output().toStdString();
        ASSERT_TRUE(c->waitFor(QStringLiteral("AT ") + QString::fromUtf8(step)))
            << c->output().toStdString();
        ASSERT_TRUE(c->kill());
        ASSERT_TRUE(wztest::WaitUntilConnectionGone(company.db, *connection));
        EXPECT_EQ(stored(), open);
        EXPECT_EQ(locks(), QStringList{});

        // Made again, the listing closes the period whole.
        ASSERT_EQ(list(TVatStatementKind::NewFinal, {2010, 3, 1}, {2010, 3, 31}),
                  TAfakimOutcome::Listed);
        EXPECT_EQ(stored(), closed);
        EXPECT_EQ(locks(), marchLocked);
    }
}

} // namespace
