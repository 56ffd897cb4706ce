// Realised exchange-rate differences against the real server: settlements and
// open items, both computing modes, the account list, the document split, the
// start checks, and the store as a whole: a rate missing, a write failure, a
// kill part-way and a second workstation.
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/rates/exchangeratetable.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "optionb/arfkul/exchangedifferences.h"
#include "tests/support/companydb.h"
#include "tests/support/killedrun.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>

using namespace wz;

namespace {

struct FxBook : wztest::CompanyDb {
    FxBook() : CompanyDb(QStringLiteral("wzak"))
    {
        exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'AK', 'VE', 'Árf.kül.'),"
             " (2024, 'K1', 'KI', 'Kimenő'), (2024, 'B1', 'BA', 'Bank')");
        accounts(2024, {"311", "454", "384", "911", "976", "872", "86", "9999x"});
        exec("INSERT INTO GYUJTOK (EV, GYAZON, GYNEV, TIPUS) VALUES (2024, '31', 'Vevők', 'LC'),"
             " (2024, '96', 'Pénzügyi bevételek', 'LC')");
        exec("INSERT INTO CEG (EV, ARFBANK, ARFTIP) VALUES (2024, 'MNB', 0)");
        CreateExchangeRateTable(db);
        ClearAdHocRate();
    }
    ~FxBook() { ClearAdHocRate(); }
    // An EUR invoice debiting 311, one line per "work number:forints:currency".
    void invoice(const QString &number, const QStringList &parts = {":30000:100"}) const
    {
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, PENZNEM,"
                     " JELLEG, ALL1) VALUES ('K1', 2024, '%1', 2, '2024-02-01', '2024-02-01',"
                     " '2024-02-01', 'EUR', 'KI', '')")
                 .arg(number));
        int line = 0;
        for (const QString &part : parts) {
            const QStringList p = part.split(':');
            exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, KONT1,"
                         " KONT2, PNZNEM, PAZON, GYAZON1, JELLEG, KAPCSBIZ_BSZ) VALUES ('K1', 2024,"
                         " '%1', %2, 2, %3, %4, '311', '911', 'EUR', 'P1', '%5', 'KI', '')")
                     .arg(number)
                     .arg(++line)
                     .arg(p[1], p[2], p[0]));
        }
    }
    // A bank line of month 3 settling `settles` with 100 EUR.
    void payment(const QString &number, const QString &settles, const QString &ft = "31000",
                 const QString &debit = "384", const QString &credit = "311") const
    {
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, PENZNEM,"
                     " JELLEG, ALL1) VALUES ('B1', 2024, '%1', 3, '2024-03-10', '2024-03-10',"
                     " '2024-03-10', 'EUR', 'BA', '')")
                 .arg(number));
        exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, KONT1, KONT2,"
                     " PNZNEM, PAZON, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, JELLEG) VALUES"
                     " ('B1', 2024, '%1', 1, 3, %2, 100, '%3', '%4', 'EUR', 'P1', 2024, 'K1',"
                     " '%5', 'BA')")
                 .arg(number, ft, debit, credit, settles));
    }
    ExchangeDiffParams params(int month = 3) const
    {
        ExchangeDiffParams p;
        p.akYear = 2024;
        p.akMonth = month;
        p.settleYear = 2024;
        p.settleMonth = month;
        p.gainAccount = p.openGainAccount = "976";
        p.lossAccount = p.openLossAccount = "872";
        p.revaluationDate = QDate(2024, 12, 31);
        return p;
    }
    ExchangeDiffOutcome run(const ExchangeDiffParams &p, const AskMissingRate &ask = {},
                            TUniSQLDatabase *other = nullptr)
    {
        TUniSQLDatabase &d = other ? *other : db;
        return RunExchangeDifferences(d, d, p, ask);
    }
    QStringList documents() const
    {
        return rows("SELECT TRIM(f.BIZSZAM), f.HO, f.DATUM1, f.JELLEG, COUNT(t.SORSZAM) FROM BIZFEJ"
                    " f LEFT JOIN BIZTET t ON t.EV = f.EV AND t.TIPUS = f.TIPUS AND t.BIZSZAM ="
                    " f.BIZSZAM WHERE f.TIPUS = 'AK' GROUP BY f.BIZSZAM, f.HO, f.DATUM1, f.JELLEG"
                    " ORDER BY f.BIZSZAM");
    }
    QStringList lines() const
    {
        return rows("SELECT TRIM(BIZSZAM), SORSZAM, FT, KONT1, KONT2, KAPCSBIZ_BSZ, GYAZON1, SZOVEG"
                    " FROM BIZTET WHERE TIPUS = 'AK' ORDER BY BIZSZAM, SORSZAM");
    }
    QStringList state() const
    {
        return rows("SELECT TIPUS, BIZSZAM, SORSZAM, FT, KONT1, KONT2 FROM BIZTET ORDER BY 1, 2, 3") +
               rows("SELECT TIPUS, BIZSZAM, DATUM1 FROM BIZFEJ ORDER BY 1, 2");
    }
};

class ExchangeDifferences : public ::testing::Test {
protected:
    FxBook book;
};

TEST(ExchangeDiffNumbers, NumbersAndDatesOfTheDocuments)
{
    EXPECT_EQ(ExchangeDiffDocumentNumber(5, 0), "AK05");
    EXPECT_EQ(ExchangeDiffDocumentNumber(5, 1), "AK05A");
    EXPECT_EQ(ExchangeDiffDocumentNumber(13, 5), "AK13E");
    EXPECT_EQ(ExchangeDiffDocumentNumber(0, 26), "AK00Z");
    EXPECT_EQ(ExchangeDiffDocumentNumber(0, 27), "");
    EXPECT_EQ(ExchangeDiffDocumentDate(2024, 0), QDate(2024, 1, 31));
    EXPECT_EQ(ExchangeDiffDocumentDate(2024, 2), QDate(2024, 2, 29));
    EXPECT_EQ(ExchangeDiffDocumentDate(2024, 13), QDate(2024, 12, 31));
    EXPECT_EQ(ExchangeDiffDocumentDate(2024, 15), QDate(2024, 12, 31));
}

TEST_F(ExchangeDifferences, ASettlementBooksItsDifferenceInBothModesAndASecondRunReplacesIt)
{
    book.invoice("K1/001");
    book.payment("B1/001", "K1/001");
    for (const bool perWorkNumber : {false, true}) {
        SCOPED_TRACE(perWorkNumber);
        ExchangeDiffParams p = book.params();
        p.perWorkNumber = perWorkNumber;
        book.exec("UPDATE BIZFEJ SET FT3 = -5 WHERE BIZSZAM = 'K1/001'");
        const ExchangeDiffOutcome out = book.run(p);
        ASSERT_TRUE(out.ran) << out.message.toStdString();
        EXPECT_EQ(out.lines, 1);
        EXPECT_EQ(out.message, "AK Bizonylat(ok) generálva\nTételek száma: 1");
        EXPECT_EQ(book.documents(), QStringList{"AK03|3|2024.03.31|AK|1"});
        EXPECT_EQ(book.lines(),
                  QStringList{"AK03|1|1000|311|976|K1/001||2024 B1 B1/001 árfolyam különbözet"});
        EXPECT_NE(book.value("SELECT FT3 FROM BIZFEJ WHERE BIZSZAM = 'K1/001'"), "-5.00");
        EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
    }
}

TEST_F(ExchangeDifferences, SettlementsThatGiveNoLine)
{
    struct Case {
        const char *name;
        QString ft, debit, credit;
    };
    const QList<Case> cases{
        {"at the voucher's rate within 0.01", "30000.01", "384", "311"},
        {"revalued on both sides", "31000", "454", "311"},
        {"revalued on neither side", "31000", "384", "911"},
    };
    book.invoice("K1/001");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        book.exec("DELETE FROM BIZTET WHERE TIPUS = 'B1'");
        book.exec("DELETE FROM BIZFEJ WHERE TIPUS = 'B1'");
        book.payment("B1/001", "K1/001", c.ft, c.debit, c.credit);
        const ExchangeDiffOutcome out = book.run(book.params());
        EXPECT_TRUE(out.ran);
        EXPECT_EQ(out.lines, 0);
        EXPECT_EQ(out.message, kExchangeDiffNothingText);
        EXPECT_TRUE(book.lines().isEmpty());
    }
}

TEST_F(ExchangeDifferences, TheAccountListTakesPrefixesLiterallyAndDropsEmptyItems)
{
    book.accounts(2024, {"3_1", "4541"});
    struct Case {
        QString list;
        QStringList accounts;
    };
    const QList<Case> cases{
        {"31,45,", {"311", "454", "4541"}},
        {" 31 , ,454", {"311", "454", "4541"}},
        {"", {}},
        {",", {}},
        {"3_", {"3_1"}},
        {"9", {"911", "976", "9999x"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        EXPECT_EQ(RevaluedAccounts(book.db, 2024, c.list), c.accounts);
    }
    // An empty list revalues nothing.
    book.invoice("K1/001");
    book.payment("B1/001", "K1/001");
    ExchangeDiffParams p = book.params();
    p.accountList = ",";
    EXPECT_EQ(book.run(p).lines, 0);
}

TEST_F(ExchangeDifferences, PerWorkNumberSharesTheSettlementAmongTheWorkNumbers)
{
    book.invoice("K1/001", {"W1:18000:60", "W2:12000:40"});
    book.payment("B1/001", "K1/001");
    ExchangeDiffParams p = book.params();
    p.perWorkNumber = true;
    ASSERT_TRUE(book.run(p).ran);
    EXPECT_EQ(book.rows("SELECT FT, GYAZON1 FROM BIZTET WHERE TIPUS = 'AK' ORDER BY SORSZAM"),
              (QStringList{"600|W1", "400|W2"}));
}

TEST_F(ExchangeDifferences, FiveHundredAndOneLinesMakeTwoDocuments)
{
    QStringList heads, invoiceLines, bankHeads, bankLines;
    for (int i = 1; i <= 501; ++i) {
        const QString n = QString("K1/%1").arg(i, 4, 10, QChar('0'));
        const QString b = QString("B1/%1").arg(i, 4, 10, QChar('0'));
        heads << QString("('K1', 2024, '%1', 2, '2024-02-01', '2024-02-01', 'EUR', '')").arg(n);
        invoiceLines << QString("('K1', 2024, '%1', 1, 2, 300, 1, '311', '911', '')").arg(n);
        bankHeads << QString("('B1', 2024, '%1', 5, '2024-05-10', '2024-05-10', 'EUR', '')").arg(b);
        bankLines << QString("('B1', 2024, '%1', 1, 5, 310, 1, '384', '311', 2024, 'K1', '%2')")
                         .arg(b, n);
    }
    book.exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, PENZNEM, ALL1) VALUES " +
              (heads + bankHeads).join(", "));
    book.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, KONT1, KONT2,"
              " KAPCSBIZ_BSZ) VALUES " +
              invoiceLines.join(", "));
    book.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, KONT1, KONT2,"
              " KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) VALUES " +
              bankLines.join(", "));
    const ExchangeDiffOutcome out = book.run(book.params(5));
    ASSERT_TRUE(out.ran) << out.message.toStdString();
    EXPECT_EQ(out.lines, 501);
    EXPECT_EQ(book.documents(),
              (QStringList{"AK05|5|2024.05.31|AK|500", "AK05A|5|2024.05.31|AK|1"}));
    // Month 0 of the same book: nothing settled then, so nothing booked.
    EXPECT_EQ(book.run(book.params(0)).lines, 0);
}

TEST_F(ExchangeDifferences, OpenItemsAreRevaluedAtTheDaysRateAndAMissingRateStopsTheRun)
{
    book.invoice("K1/001");
    book.exec("INSERT INTO ARFOLYAM VALUES ('MNB', 'EUR', '2024-12-31', 1, 312, 310, 308)");
    ExchangeDiffParams p = book.params(13);
    p.openItems = true;
    ExchangeDiffOutcome out = book.run(p);
    ASSERT_TRUE(out.ran) << out.message.toStdString();
    EXPECT_EQ(book.documents(), QStringList{"AK13|13|2024.12.31|AK|1"});
    EXPECT_EQ(book.lines(),
              QStringList{"AK13|1|1000|311|976|K1/001||2024  ATERT. árfolyam különbözet"});
    // Half paid: only the open half is revalued.
    book.payment("B1/001", "K1/001", "15000");
    book.exec("UPDATE BIZTET SET DEV = 50 WHERE TIPUS = 'B1'");
    ASSERT_TRUE(book.run(p).ran);
    EXPECT_EQ(book.rows("SELECT FT FROM BIZTET WHERE TIPUS = 'AK'"), QStringList{"500"});
    // No rate and the question answered with nothing: the earlier AK13 stays.
    const QStringList before = book.state();
    book.exec("DELETE FROM ARFOLYAM");
    ClearAdHocRate();
    bool asked = false;
    out = book.run(p, [&](const MissingRateQuestion &q) -> std::optional<TypedRate> {
        asked = q.currency == "EUR";
        return std::nullopt;
    });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(out.ran);
    EXPECT_NE(out.message.indexOf("EUR 2024.12.31."), -1) << out.message.toStdString();
    EXPECT_EQ(book.state(), before);
    // The work tables go also when the run stops.
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema ="
                         " DATABASE() AND (table_name LIKE 'WKIEGY%' OR table_name = 'WKINTVAN')"),
              "0");
}

TEST_F(ExchangeDifferences, StartChecks)
{
    book.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG) VALUES (2024, 'KX', 'KI')");
    struct Case {
        const char *name;
        std::function<void(ExchangeDiffParams &)> change;
        QString message;
        ExchangeDiffField field;
    };
    const QList<Case> cases{
        {"journal of another kind", [](ExchangeDiffParams &p) { p.akJournal = "KX"; },
         "Csak \"AK\" jellegű napló használható!", ExchangeDiffField::Journal},
        {"unknown journal", [](ExchangeDiffParams &p) { p.akJournal = "ZZ"; }, "Nem jó napló kód!",
         ExchangeDiffField::Journal},
        {"collective gain account", [](ExchangeDiffParams &p) { p.gainAccount = "96"; },
         "Gyűjtő számlát nem adhat meg! 96", ExchangeDiffField::GainAccount},
        {"unknown loss account", [](ExchangeDiffParams &p) { p.lossAccount = "9999"; },
         "Nem jó kontírszám! 9999", ExchangeDiffField::LossAccount},
        {"open-item accounts", [](ExchangeDiffParams &p) {
             p.openItems = true;
             p.openGainAccount = "96";
         }, "Gyűjtő számlát nem adhat meg! 96", ExchangeDiffField::GainAccount},
        {"all good", [](ExchangeDiffParams &) {}, "", ExchangeDiffField::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeDiffParams p = book.params();
        c.change(p);
        const ExchangeDiffOutcome out = CheckExchangeDiffParams(book.db, p);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(out.field, c.field);
    }
    // The journal "AK" was made of kind AK whatever was typed.
    EXPECT_EQ(book.value("SELECT JELLEG FROM BIZTIP WHERE AZON = 'AK'"), "AK");
}

TEST_F(ExchangeDifferences, AnotherWorkstationHoldingTheRunIsRefused)
{
    book.invoice("K1/001");
    book.payment("B1/001", "K1/001");
    const QStringList before = book.state();
    TUniSQLDatabase other;
    wztest::UseTestServer(other, book.scratch.name());
    other.Connect();
    {
        TNamedRunLock held(other, kExchangeDiffRunName);
        ASSERT_TRUE(held.Held());
        const ExchangeDiffOutcome out = book.run(book.params());
        EXPECT_FALSE(out.ran);
        EXPECT_EQ(out.message, kExchangeDiffBusyText);
        EXPECT_EQ(book.state(), before);
    }
    EXPECT_TRUE(book.run(book.params()).ran);
}

TEST_F(ExchangeDifferences, AWriteFailureLeavesTheEarlierDocuments)
{
    book.invoice("K1/001");
    book.invoice("K1/002");
    book.payment("B1/001", "K1/001");
    ASSERT_TRUE(book.run(book.params()).ran);
    book.payment("B1/002", "K1/002", "29000");
    const QStringList before = book.state();
    const QString settled = "SELECT BIZSZAM, FT3, DEV3 FROM BIZFEJ WHERE TIPUS = 'K1' ORDER BY 1";
    const QStringList totals = book.rows(settled);
    int lines = 0;
    PendingStoreStepHook() = [&](const QString &step) {
        if (step == "line" && ++lines == 2)
            throw EDatabaseError("injected");
    };
    const ExchangeDiffOutcome out = book.run(book.params());
    PendingStoreStepHook() = nullptr;
    EXPECT_FALSE(out.ran);
    EXPECT_NE(out.message.indexOf("injected"), -1);
    EXPECT_EQ(book.state(), before);
    EXPECT_EQ(book.rows(settled), totals);
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
    ASSERT_TRUE(book.run(book.params()).ran);
    EXPECT_EQ(book.rows("SELECT FT, KONT1, KONT2 FROM BIZTET WHERE TIPUS = 'AK' ORDER BY SORSZAM"),
              (QStringList{"1000|311|976", "1000|872|311"}));
}

// The child runs and kills itself at a step of the store; whoever takes the
// tables next puts the earlier documents back, or completes the new ones.
TEST_F(ExchangeDifferences, ARunKilledPartWayIsPutRightByTheNext)
{
    if (wztest::KilledRunStep() == "run") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        db.Connect();
        const QString at = wztest::KilledRunValue("AT");
        int lines = 0;
        PendingStoreStepHook() = [&](const QString &step) {
            if (step == at || (step == "line" && ++lines == at.toInt()))
                std::raise(SIGKILL);
        };
        RunExchangeDifferences(db, db, book.params());
        return;
    }
    book.invoice("K1/001");
    book.invoice("K1/002");
    book.payment("B1/001", "K1/001");
    ASSERT_TRUE(book.run(book.params()).ran);
    const QStringList old = book.state();
    book.payment("B1/002", "K1/002", "29000");
    ASSERT_TRUE(book.run(book.params()).ran);
    const QStringList clean = book.state();
    for (const char *at : {"recorded", "1", "2", "written"}) {
        SCOPED_TRACE(at);
        book.exec("DELETE FROM BIZTET WHERE TIPUS = 'B1' AND BIZSZAM = 'B1/002'");
        book.exec("DELETE FROM BIZFEJ WHERE TIPUS = 'B1' AND BIZSZAM = 'B1/002'");
        ASSERT_TRUE(book.run(book.params()).ran);
        ASSERT_EQ(book.state(), old);
        book.payment("B1/002", "K1/002", "29000");
        const QStringList before = book.state();
        ASSERT_TRUE(wztest::RunUntilKilled(
            "ExchangeDifferences.ARunKilledPartWayIsPutRightByTheNext", "run",
            {{"DB", book.scratch.name()}, {"AT", at}}));
        {
            TTableLock lock(book.db, kVoucherStoreLock);
            RecoverPendingStores(book.db);
        }
        EXPECT_EQ(book.state(), QString(at) == "written" ? clean : before);
        EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
        // The killed session's run lock goes as soon as the server notices.
        { TNamedRunLock gone(book.db, kExchangeDiffRunName, 30); }
        const ExchangeDiffOutcome out = book.run(book.params());
        ASSERT_TRUE(out.ran) << out.message.toStdString();
        EXPECT_EQ(book.state(), clean);
    }
}

// Two workstations at once: the second is refused while the first writes,
// and the book ends as the first run alone leaves it.
TEST_F(ExchangeDifferences, ASecondWorkstationAtOnceIsRefused)
{
    if (wztest::KilledRunStep() == "first") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        db.Connect();
        const QString mark = wztest::KilledRunValue("MARK");
        bool told = false;
        PendingStoreStepHook() = [&](const QString &step) {
            if (step != "line" || told)
                return;
            told = true;
            QFile f(mark);
            f.open(QIODevice::WriteOnly);
            f.close();
            QThread::msleep(1500);
        };
        std::exit(RunExchangeDifferences(db, db, book.params()).ran ? 0 : 3);
    }
    book.invoice("K1/001");
    book.invoice("K1/002");
    book.payment("B1/001", "K1/001");
    book.payment("B1/002", "K1/002", "29000");
    const QString mark = book.folder.path() + "first";
    QProcess child;
    wztest::StartKilledRun(child, "ExchangeDifferences.ASecondWorkstationAtOnceIsRefused", "first",
                           {{"DB", book.scratch.name()}, {"MARK", mark}});
    ASSERT_TRUE(child.waitForStarted(30000));
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(mark) && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_FALSE(deadline.hasExpired());
    const ExchangeDiffOutcome second = book.run(book.params());
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_FALSE(second.ran);
    EXPECT_EQ(second.message, kExchangeDiffBusyText);
    const QStringList first = book.state();
    EXPECT_EQ(book.lines().size(), 2);
    ASSERT_TRUE(book.run(book.params()).ran);
    EXPECT_EQ(book.state(), first);
}

} // namespace
