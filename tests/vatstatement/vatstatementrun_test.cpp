// The statement run against a company of the test's own: period ids, the net
// lines that make self-revisions and cash-accounting shares, the final
// closing with its month locks, and the refusals that change nothing.
#include "vatstatement/vatstatementrun.h"

#include "core/sql/namedlock.h"
#include "core/sql/unisqldatabase.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testserver.h"
#include "tests/vatstatement/vatenginefixture.h"
#include "vatstatement/formafakim2013.h"
#include "vatstatement/vatclosing.h"

#include "core/controls/dateedit.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>

using namespace wz;
using namespace vattest;

namespace {

TEST(VatPeriodIdRun, NamesEachKindOfPeriod)
{
    struct Case {
        const char *start, *end, *id;
    };
    const Case table[] = {
        {"20130101", "20131231", "2013"},     {"20130401", "20130630", "2013N2"},
        {"20130301", "20130331", "2013H03"},  {"20130316", "20130331", "2013K03B"},
        {"20130301", "20130315", "2013K03A"}, {"20130101", "20130531", "20130105"},
        {"20130305", "20130320", "20130303"},
    };
    for (const Case &c : table) {
        const QString id = MakeVatPeriodId(c.start, c.end);
        EXPECT_EQ(id.size(), 15) << c.start;
        EXPECT_EQ(id.trimmed(), c.id) << c.start;
    }
}

class VatStatementRunDb : public VatListing {
protected:
    VatStatementRunDb()
    {
        QFile::copy(wztest::sourceDir() + "/shipped/afa2024e.ini", folder() + "afa2024e.ini");
        company.voucher("KI", "0001", "KI", "2024-03-10");
        saleLine(1000000, 270000);
    }

    void saleLine(double net, double vat)
    {
        company.exec("DELETE FROM AFA2002 WHERE BIZSZAM='0001'");
        company.exec(QString("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, "
                             "AFASZ, NETTOFT, AFAFT, BRUTTOFT, NETTODEV, AFADEV, BRUTTODEV, FL, "
                             "ELVIKIMUT) VALUES (2024, 'KI', '0001', 1, '20240310', 'N27', '27', "
                             "%1, %2, %3, %1, %2, %3, 'F', '20240310')")
                         .arg(net)
                         .arg(vat)
                         .arg(net + vat));
    }

    std::unique_ptr<TVatStatementEngine> engine(TVatStatementKind kind, QDate start, QDate end)
    {
        auto e = std::make_unique<TVatStatementEngine>(company.db, folder(), privateDir());
        e->In.WorkstationKey = "LSTR";
        e->In.Kind = kind;
        e->In.PeriodStart = start;
        e->In.PeriodEnd = end;
        e->In.SettlementDate = end.addDays(20);
        e->In.UnpaidFrom = QDate(2000, 1, 1);
        return e;
    }
    bool run(TVatStatementKind kind, QDate start, QDate end)
    {
        auto e = engine(kind, start, end);
        TVatStatementRun r(company.db, *e);
        return r.Execute();
    }
    // The open lines that a run would declare, built without the listing.
    QStringList openLines(QDate start, QDate end)
    {
        auto e = engine(TVatStatementKind::NewInformative, start, end);
        TVatStatementRun r(company.db, *e);
        r.BuildNetLines();
        return company.rows("SELECT NAPLO, BIZSZAM, TELJDAT, NETTOFT, AFAFT FROM AFA2013 WHERE "
                            "TENYLKIMUT='' ORDER BY NAPLO, BIZSZAM, TELJDAT");
    }
    QStringList afa2013() { return company.rows("SELECT TENYLKIMUT, NETTOFT, AFAFT FROM AFA2013"); }
};

TEST_F(VatStatementRunDb, AFinalStatementClosesItsVouchersAndLocksItsMonth)
{
    wztest::ScriptedDialogs dialogs;
    ASSERT_TRUE(run(TVatStatementKind::NewFinal, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    EXPECT_EQ(afa2013(), QStringList{"2024H03|1000000|270000"});
    const QString rowsOf = "SELECT sorszam, B, C FROM AFA65 WHERE datumtol='2024.03.01' AND "
                           "datumig='2024.03.31' AND sorszam IN (7, 36, 84) ORDER BY sorszam";
    const QStringList returnRows{"7|1000|270", "36|1000|270", "84|0|270"};
    EXPECT_EQ(company.rows(rowsOf), returnRows);
    EXPECT_EQ(company.rows("SELECT KODAZ, TRIM(KODMEGN) FROM PKOD WHERE KODTIP='B6'"),
              QStringList{"20243O|0"});
    EXPECT_EQ(company.rows("SELECT KODTIP, KODAZ, KODMEGN FROM PKOD WHERE KODTIP='AL'"),
              QStringList{"AL|2024|NNNINNNNNNNNNNNN"});
    const int afa65Rows = company.value("SELECT COUNT(*) FROM AFA65").toInt();
    EXPECT_EQ(company.rows("SELECT Ev, NAPLO, BIZSZAM, TENYLKIMUT FROM TOVIZARO_LSTR"),
              QStringList{"2024|KI|0001|2024H03"});
    // The work tables of the run are gone; the closing's list stays.
    EXPECT_EQ(company.rows("SHOW TABLES LIKE 'TOVILSTR'"), QStringList{});

    // A change after the closing is declared as its difference only, also
    // when the VAT alone changed.
    struct Change {
        double net, vat;
        const char *line;
    };
    for (const Change c : {Change{1100000, 297000, "KI|0001|20240310|100000|27000"},
                           Change{1000000, 271000, "KI|0001|20240310|0|1000"},
                           Change{1000000, 270000, nullptr}}) {
        saleLine(c.net, c.vat);
        const QStringList open = openLines(QDate(2024, 4, 1), QDate(2024, 4, 30));
        EXPECT_EQ(open, c.line ? QStringList{c.line} : QStringList{}) << c.net << " " << c.vat;
    }

    // An informative run closes nothing, stores no return rows and leaves no
    // open line behind.
    saleLine(1100000, 297000);
    ASSERT_TRUE(run(TVatStatementKind::NewInformative, QDate(2024, 4, 1), QDate(2024, 4, 30)));
    EXPECT_EQ(afa2013(), QStringList{"2024H03|1000000|270000"});
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM AFA65").toInt(), afa65Rows);
    EXPECT_TRUE(text("AFAAnal").contains("ÖNREVIZIÓ")) << text("AFAAnal").toStdString();

    // The final statement repeated replaces its return rows.
    saleLine(1000000, 270000);
    company.exec("DELETE FROM AFA2013");
    ASSERT_TRUE(run(TVatStatementKind::NewFinal, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    EXPECT_EQ(company.rows(rowsOf), returnRows);
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM AFA65").toInt(), afa65Rows);
}

TEST_F(VatStatementRunDb, DecliningAQuestionOrAnotherRunningStatementChangesNothing)
{
    {
        // The year-crossing question.
        wztest::ScriptedDialogs dialogs;
        dialogs.no("Éven átnyuló");
        EXPECT_FALSE(run(TVatStatementKind::NewFinal, QDate(2023, 12, 1), QDate(2024, 3, 31)));
    }
    EXPECT_EQ(company.rows("SHOW TABLES LIKE 'AFA2013'").size() ? afa2013() : QStringList{},
              QStringList{});
    {
        // A sign swapped since a closing.
        company.exec("CREATE TABLE IF NOT EXISTS AFA2013 LIKE AFA2002");
        company.exec("INSERT INTO AFA2013 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ, "
                     "NETTODEV, NETTOFT, TENYLKIMUT) VALUES (2024, 'KI', '0001', 1, '20240310', "
                     "'N27', '27', -1000000, -1000000, '2024H02')");
        wztest::ScriptedDialogs dialogs;
        dialogs.no("2024 KI 0001");
        EXPECT_FALSE(run(TVatStatementKind::NewFinal, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    }
    EXPECT_EQ(afa2013(), QStringList{"2024H02|-1000000|0"});
    EXPECT_EQ(company.rows("SELECT KODTIP FROM PKOD"), QStringList{});

    // Another workstation is building a statement of the company.
    TUniSQLDatabase other;
    company.Configure(other);
    TNamedRunLock running(other, VatStatementRunName);
    ASSERT_TRUE(running.Held());
    wztest::ScriptedDialogs dialogs;
    dialogs.ok(VatRunBusyText);
    EXPECT_FALSE(run(TVatStatementKind::NewFinal, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    EXPECT_EQ(afa2013(), QStringList{"2024H02|-1000000|0"});
    EXPECT_EQ(company.rows("SELECT KODTIP FROM PKOD"), QStringList{});
}

TEST_F(VatStatementRunDb, ACashAccountingInvoiceCountsByItsSettlementsInThePeriod)
{
    company.voucher("BE", "0007", "SZ", "2024-03-02");
    company.exec("UPDATE BIZFEJ SET DEV2=1000 WHERE TIPUS='BE'");
    company.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ, "
                 "NETTOFT, AFAFT, BRUTTOFT, NETTODEV, AFADEV, BRUTTODEV, FL, ELVIKIMUT, "
                 "PENZFORGAFA) VALUES (2024, 'BE', '0007', 1, '20240302', 'N27', '27', 800, 200, "
                 "1000, 800, 200, 1000, 'L', '20240302', 'I')");
    struct Payment {
        const char *number, *date;
        int amount;
        const char *account;
    };
    for (const Payment p : {Payment{"0001", "2024-03-12", 400, "3840"},
                            Payment{"0002", "2024-03-20", 600, "3841"},
                            Payment{"0003", "2024-04-05", 1000, "3840"},
                            Payment{"0004", "2024-03-21", 1000, "4540"}}) {
        company.voucher("B1", p.number, "B", p.date);
        company.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, DEV, FT, KONT1, "
                             "KONT2, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) VALUES ('B1', 2024, "
                             "'%1', 1, %2, %2, '454', '%3', 2024, 'BE', '0007')")
                         .arg(p.number)
                         .arg(p.amount)
                         .arg(p.account));
    }
    EXPECT_EQ(openLines(QDate(2024, 3, 1), QDate(2024, 3, 31)),
              (QStringList{"BE|0007|20240312|320|80", "BE|0007|20240320|480|120",
                           "KI|0001|20240310|1000000|270000"}));
}

TEST_F(VatStatementRunDb, ACashAccountingShareRoundsItsExactHalvesAwayFromZero)
{
    // An invoice of the total, its VAT line and one bank line that paid part
    // of it in March: the share of the line that the payment declares.
    const struct {
        const char *name, *journal, *kind, *total, *net, *vat, *paid, *share;
    } cases[] = {
        {"a half goes up", "BE", "SZ", "1000", "1001", "270", "500", "501|135"},
        {"both halves go up", "BE", "SZ", "1000", "1005", "273", "500", "503|137"},
        {"a credit note's halves go away from zero", "BE", "SZ", "-1000", "-1001", "-271", "500",
         "-501|-136"},
        {"a hair below a half stays below on a large invoice", "BE", "SZ", "20000000001", "101",
         "27", "10000000000", "50|13"},
        {"an opening voucher shares by the total it carries as text", "N1", "NY", "1000", "1001",
         "270", "500", "501|135"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        company.exec("DELETE FROM BIZFEJ WHERE TIPUS<>'KI'; DELETE FROM BIZTET; DELETE FROM "
                     "AFA2002 WHERE NAPLO<>'KI'");
        company.voucher(c.journal, "0007", c.kind, "2024-03-02");
        // An opening voucher keeps the original invoice's total beside its own.
        company.exec(QString("UPDATE BIZFEJ SET DEV2=%1, EGYEBADATOK='%2' WHERE TIPUS='%3'")
                         .arg(QString(c.kind) == "NY" ? "300" : c.total)
                         .arg(QString(c.kind) == "NY" ? QString(c.total) + ".00" : QString())
                         .arg(c.journal));
        company.exec(QString("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, "
                             "AFASZ, NETTOFT, AFAFT, BRUTTOFT, NETTODEV, AFADEV, BRUTTODEV, FL, "
                             "ELVIKIMUT, PENZFORGAFA) VALUES (2024, '%1', '0007', 1, '20240302', "
                             "'N27', '27', %2, %3, %2+%3, %2, %3, %2+%3, 'L', '20240302', 'I')")
                         .arg(c.journal, c.net, c.vat));
        company.voucher("B1", "0001", "B", "2024-03-12");
        company.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, DEV, FT, KONT1, "
                             "KONT2, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) VALUES ('B1', 2024, "
                             "'0001', 1, %1, %1, '454', '3840', 2024, '%2', '0007')")
                         .arg(c.paid, c.journal));
        const QStringList shares = openLines(QDate(2024, 3, 1), QDate(2024, 3, 31))
                                       .filter(QString(c.journal) + "|0007|20240312|");
        EXPECT_EQ(shares, QStringList{QString(c.journal) + "|0007|20240312|" + c.share});
    }
}

TEST_F(VatStatementRunDb, TheSignSwapCheckReadsTheVouchersOwnVatLinesInSingleEntryModeToo)
{
    // Closed in February with the opposite sign of the voucher's line now;
    // the single-entry lines know nothing of the voucher.
    company.exec("CREATE TABLE AFA2013 LIKE AFA2002; CREATE TABLE AFA20021 LIKE AFA2002");
    company.exec("INSERT INTO AFA2013 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ, "
                 "NETTODEV, NETTOFT, TENYLKIMUT) VALUES (2024, 'KI', '0001', 1, '20240210', "
                 "'N27', '27', -1000000, -1000000, '2024H02')");
    for (bool singleEntry : {false, true}) {
        SCOPED_TRACE(singleEntry ? "single entry" : "double entry");
        wztest::ScriptedDialogs dialogs;
        dialogs.no("2024 KI 0001");
        auto e = engine(TVatStatementKind::NewFinal, QDate(2024, 3, 1), QDate(2024, 3, 31));
        e->In.SingleEntry = singleEntry;
        TVatStatementRun r(company.db, *e);
        EXPECT_FALSE(r.Execute());
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(afa2013(), QStringList{"2024H02|-1000000|0"});
}

TEST_F(VatStatementRunDb, AStatementOfTheSecondHalfOf2009ReadsTheFileOfThatHalf)
{
    // The files differ in their first type's rates: 5 and 20 % in the first
    // half of 2009, 5, 18 and 25 % from July.
    for (const char *name : {"afa2009e.ini", "afa2009e2.ini"})
        QFile::copy(wztest::sourceDir() + "/shipped/" + name, folder() + name);
    const struct {
        QDate start, end;
        int rate2, rate3;
    } cases[] = {
        {QDate(2009, 6, 1), QDate(2009, 6, 30), 20, 0},
        {QDate(2009, 7, 1), QDate(2009, 7, 31), 18, 25},
        {QDate(2009, 12, 16), QDate(2009, 12, 31), 18, 25},
        {QDate(2009, 10, 1), QDate(2009, 12, 31), 18, 25},
        {QDate(2009, 1, 1), QDate(2009, 12, 31), 20, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        wztest::ScriptedDialogs dialogs;
        dialogs.ok("Ehhez az évhez ezzel a programmal nem készitheto 65-ös bevallás");
        auto e = engine(TVatStatementKind::NewInformative, c.start, c.end);
        TVatStatementRun r(company.db, *e);
        ASSERT_TRUE(r.Execute());
        EXPECT_EQ(e->Categories[1].Code.trimmed(), "F N");
        EXPECT_EQ(e->Categories[1].Rate2, c.rate2);
        EXPECT_EQ(e->Categories[1].Rate3, c.rate3);
    }
}

TEST_F(VatStatementRunDb, AnOpeningVoucherCarriesTheTotalOfTheInvoiceItOpens)
{
    auto openingTotals = [this] {
        return company.rows("SELECT EV, BIZSZAM, EGYEBADATOK FROM BIZFEJ WHERE JELLEG='NY' "
                            "ORDER BY EV, BIZSZAM");
    };
    company.voucher("BE", "0900", "SZ", "2023-11-10", "HUF", 2023);
    company.voucher("NY", "0001", "NY", "2023-01-01", "HUF", 2023);
    company.exec("UPDATE BIZFEJ SET DEV2=1270 WHERE TIPUS='BE'");
    company.exec("UPDATE BIZFEJ SET DEV2=300 WHERE TIPUS='NY'");
    {
        // Only last year has an opening voucher: it keeps its own total.
        wztest::ScriptedDialogs dialogs;
        ASSERT_TRUE(run(TVatStatementKind::NewInformative, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    }
    EXPECT_EQ(openingTotals(), QStringList{"2023|0001|300.00"});

    // This year's opening vouchers: one names last year's invoice, one an
    // invoice that does not exist.
    company.voucher("NY", "0001", "NY", "2024-01-01");
    company.voucher("NY", "0002", "NY", "2024-01-01");
    company.exec("UPDATE BIZFEJ SET SZOVEG2='BE 0900', DEV2=100 WHERE EV=2024 AND BIZSZAM='0001' "
                 "AND TIPUS='NY'");
    company.exec("UPDATE BIZFEJ SET SZOVEG2='BE 9999', DEV2=500 WHERE EV=2024 AND BIZSZAM='0002' "
                 "AND TIPUS='NY'");
    {
        wztest::ScriptedDialogs dialogs;
        ASSERT_TRUE(run(TVatStatementKind::NewInformative, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    }
    EXPECT_EQ(openingTotals(),
              (QStringList{"2023|0001|300.00", "2024|0001|1270.00", "2024|0002|500.00"}));
    // The index made for finding the invoices is gone again.
    EXPECT_EQ(company.rows("SHOW INDEX FROM BIZFEJ WHERE Key_name='egyebadatok_i'"), QStringList{});
}

TEST_F(VatStatementRunDb, AHalfMonthStatementLocksItsHalfOfTheMonth)
{
    const struct {
        QDate start, end;
        const char *lock;
    } cases[] = {
        {QDate(2024, 3, 1), QDate(2024, 3, 15), "A1|2024|NNNINNNNNNNNNNNN"},
        {QDate(2024, 3, 16), QDate(2024, 3, 31), "A2|2024|NNNINNNNNNNNNNNN"},
        {QDate(2024, 2, 1), QDate(2024, 3, 31), "AL|2024|NNIINNNNNNNNNNNN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        company.exec("DROP TABLE IF EXISTS AFA2013");
        company.exec("DELETE FROM PKOD");
        wztest::ScriptedDialogs dialogs;
        ASSERT_TRUE(run(TVatStatementKind::NewFinal, c.start, c.end));
        EXPECT_EQ(company.rows("SELECT KODTIP, KODAZ, KODMEGN FROM PKOD WHERE KODTIP LIKE 'A_'"),
                  QStringList{c.lock});
    }
}

TEST_F(VatStatementRunDb, TheProgramWindowRunsAFinalStatementOfTheCompany)
{
    ProgramSettings().WorkstationKey = "LSTR";
    TFormAFAkim2013 form(company.db, {});
    form.show();
    const QString title = form.windowTitle();
    form.ListBox1->setCurrentRow(0);
    form.BtnOKClick();
    ASSERT_FALSE(form.MenuShown());
    form.RbUjVegleges->setChecked(true);
    form.dateEditIdtol->SetValue(QDate(2024, 3, 1));
    form.dateEditidig->SetValue(QDate(2024, 3, 31));
    form.dateEditkiflig->SetValue(QDate(2024, 4, 20));

    wztest::ScriptedDialogs dialogs;
    dialogs.form("FormHozottbekero", 0);
    dialogs.form("FormTOVIobjPrn", QDialog::Rejected);
    form.BtnOKClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(afa2013(), QStringList{"2024H03|1000000|270000"});
    EXPECT_TRUE(text("AFAAnal").contains("Belföldi")) << text("AFAAnal").toStdString();
    // The window is back as it was before the run.
    EXPECT_FALSE(form.ProgressBar1->isVisible());
    EXPECT_EQ(form.windowTitle(), title);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The program window on the statement panel for March 2024.
class VatStatementWindow : public VatStatementRunDb {
protected:
    VatStatementWindow()
    {
        ProgramSettings().WorkstationKey = "LSTR";
        form.show();
        form.ListBox1->setCurrentRow(0);
        form.BtnOKClick();
        form.dateEditIdtol->SetValue(QDate(2024, 3, 1));
        form.dateEditidig->SetValue(QDate(2024, 3, 31));
        form.dateEditkiflig->SetValue(QDate(2024, 4, 20));
    }

    TFormAFAkim2013 form{company.db, {}};
};

TEST_F(VatStatementWindow, AFailedStatementSaysWhyKeepsTheProgramAndLeavesNoOpenLine)
{
    company.exec("CREATE TABLE AFA2013 LIKE AFA2002");
    company.exec("INSERT INTO AFA2013 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ, "
                 "NETTOFT, AFAFT, TENYLKIMUT) VALUES (2024, 'KI', '0009', 1, '20240210', 'N27', "
                 "'27', 5000, 1350, '2024H02')");
    const QString definition = folder() + "afa2024e.ini";
    const struct {
        const char *name;
        std::function<void()> fail, mend;
        const char *message;
    } cases[] = {
        {"the server refuses a statement",
         [this] { company.exec("RENAME TABLE GYUJTOK TO GYUJTOK_EL"); },
         [this] { company.exec("RENAME TABLE GYUJTOK_EL TO GYUJTOK"); }, "MySQL Error"},
        {"the year's definition file is missing",
         [&] { QFile::rename(definition, definition + ".el"); },
         [&] { QFile::rename(definition + ".el", definition); },
         "Errol az évrol nem készítheto ÁFA kimutatás"},
    };
    const QString title = form.windowTitle();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form.RbUjVegleges->setChecked(true);
        c.fail();
        {
            wztest::ScriptedDialogs dialogs;
            dialogs.ok(c.message);
            form.BtnOKClick();
            EXPECT_EQ(dialogs.pending(), 0);
        }
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.MenuShown());
        EXPECT_FALSE(form.ProgressBar1->isVisible());
        EXPECT_EQ(form.windowTitle(), title);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Nothing of the run is left: no open line, no month locked.
        EXPECT_EQ(afa2013(), QStringList{"2024H02|5000|1350"});
        EXPECT_EQ(company.rows("SHOW TABLES LIKE 'TOVILSTR'"), QStringList{});
        EXPECT_EQ(company.rows("SELECT KODTIP FROM PKOD WHERE KODTIP='AL'"), QStringList{});

        // Once the cause is mended the same window runs the statement.
        c.mend();
        form.RbUjtaj->setChecked(true);
        wztest::ScriptedDialogs dialogs;
        dialogs.form("FormHozottbekero", 0);
        dialogs.form("FormTOVIobjPrn", QDialog::Rejected);
        form.BtnOKClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(text("AFAAnal").contains("Belföldi"));
        EXPECT_EQ(afa2013(), QStringList{"2024H02|5000|1350"});
    }
}

TEST_F(VatStatementWindow, TheListingDateAndTheOriginalNumberOptionReachTheAnalytics)
{
    company.exec("UPDATE AFA2002 SET EBIZSZAM='SZLA-2024/0001'");
    const struct {
        QDate listingDate;
        bool originalNoOwnLine, unpaidAnalytics;
    } cases[] = {
        {QDate(2024, 4, 2), true, true},
        {QDate(2024, 5, 6), false, false},
    };
    // The original number alone on a record of the analytics.
    const QRegularExpression ownLine(QStringLiteral("= {15}SZLA-2024/0001\r?$"),
                                     QRegularExpression::MultilineOption);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.listingDate.toString(Qt::ISODate).toStdString());
        form.DEtablokelte->SetValue(c.listingDate);
        form.chbHosszuEbizszam->setChecked(c.originalNoOwnLine);
        form.chbKIFIZETETLEN->setChecked(c.unpaidAnalytics);
        wztest::ScriptedDialogs dialogs;
        dialogs.form("FormHozottbekero", 0);
        dialogs.form("FormTOVIobjPrn", QDialog::Rejected);
        form.BtnOKClick();
        ASSERT_EQ(dialogs.pending(), 0);
        const QString a = text("AFAAnal");
        EXPECT_TRUE(a.contains("Készült:" + c.listingDate.toString("yyyy.MM.dd")))
            << a.toStdString();
        EXPECT_EQ(a.contains(ownLine), c.originalNoOwnLine);
        EXPECT_EQ(a.contains("Eredeti biz.szám"), c.originalNoOwnLine);
        EXPECT_TRUE(a.contains("SZLA-2024/0001"));
        EXPECT_EQ(a.contains("Nincs kifizetetlen levonható ÁFA."), c.unpaidAnalytics);
    }
}

TEST_F(VatStatementWindow, TheReturnsQuestionsWaitWithTheNormalCursor)
{
    // A purchase larger than the sale: the credit is split as well.
    company.voucher("BE", "0002", "SZ", "2024-03-12");
    company.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ, "
                 "NETTOFT, AFAFT, BRUTTOFT, NETTODEV, AFADEV, BRUTTODEV, FL, ELVIKIMUT) VALUES "
                 "(2024, 'BE', '0002', 1, '20240312', 'N27', '27', 2000000, 540000, 2540000, "
                 "2000000, 540000, 2540000, 'L', '20240312')");
    QStringList cursors;
    auto question = [&cursors](QDialog &d) {
        const QCursor *c = QGuiApplication::overrideCursor();
        cursors << d.objectName() + (c ? QString(": %1").arg(int(c->shape())) : QString());
        return int(QDialog::Rejected);
    };
    wztest::ScriptedDialogs dialogs;
    dialogs.form("FormHozottbekero", question);
    dialogs.form("FormVisszaigbekero", question);
    dialogs.form("FormTOVIobjPrn", question);
    form.BtnOKClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(cursors, (QStringList{"FormHozottbekero", "FormVisszaigbekero", "FormTOVIobjPrn"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Cancelled, the whole credit is carried forward.
    EXPECT_EQ(company.rows("SELECT TRIM(KODMEGN) FROM PKOD WHERE KODTIP='B6'"), QStringList{"270"});
}

} // namespace
