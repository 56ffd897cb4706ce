// Stores cut off by kill -9 of the storing workstation (this executable run
// again as a child process, stopped at a step of its store and killed there),
// and stores of two workstations at once: the next store finds the journal
// consistent (no half voucher, no gap, no number twice, the counter right),
// a change cut off leaves the old lines whole or the new ones, and of two
// saves of one voucher one wins and the other is refused.
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqltable.h"
#include "masterdata/postinglines/kontirrekordok.h"
#include "masterdata/settlement/settlement.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "masterdata/voucherstore/voucherchange.h"
#include "tests/support/companydb.h"
#include "tests/support/testchild.h"
#include "vouchers/voucher/lockedvoucherstore.h"
#include "vouchers/vat/vatlines.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace wz;

namespace {

const char kChildDb[] = "WZUNO_CHILD_DB";
const char kChildStep[] = "WZUNO_CHILD_STEP";
const char kChildLines[] = "WZUNO_CHILD_LINES";

// The posting line `i` of the test vouchers: a receipt of i hundreds that
// settles the invoice K2/0001 when `settles`.
TKontirRekord Line(int i, const QString &text, bool settles)
{
    TKontirRekord r;
    r.FT = r.DEV = r.OSSZEGDEV = 100.0 * i;
    r.KONT1 = QStringLiteral("3811");
    r.KONT2 = QStringLiteral("311");
    r.SZOVEG = text + QString::number(i);
    r.KAPCSBIZ_EV = QStringLiteral("2024");
    if (settles) {
        r.KAPCSBIZ_TIP = QStringLiteral("K2");
        r.KAPCSBIZ_BSZ = QStringLiteral("K2/0001");
    }
    return r;
}

// A new voucher of the journal K1 stored as the entry stores one: the header
// row posted, one VAT line, `lines` posting lines, under the voucher tables'
// lock with the number taken there.
LockedStoreOutcome StoreVoucher(TUniSQLDatabase &db, int lines, const QString &text)
{
    TUniSQLTable row;
    row.SetDatabase(&db);
    row.Tablename = QStringLiteral("BIZFEJ");
    row.Filter = QStringLiteral("EV = 9999");
    row.Filtered = true;
    row.Open();
    row.Append();
    row.FieldByName(QStringLiteral("EV")).SetAsInteger(2024);
    row.FieldByName(QStringLiteral("TIPUS")).SetAsString(QStringLiteral("K1"));
    row.FieldByName(QStringLiteral("HO")).SetAsInteger(3);
    row.FieldByName(QStringLiteral("DATUM2")).SetAsDate(QDate(2024, 3, 1));
    row.FieldByName(QStringLiteral("PENZNEM")).SetAsString(QStringLiteral("HUF"));
    row.FieldByName(QStringLiteral("JELLEG")).SetAsString(QStringLiteral("VE"));
    row.FieldByName(QStringLiteral("SZOVEG1")).SetAsString(text);

    TAFArekordok vat(db);
    vat.Record(1).AFATIPUS = QStringLiteral("N");
    vat.Record(1).BRUTTODEV = 127;
    vat.Record(1).NETTODEV = 100;
    vat.Record(1).AFADEV = 27;
    TKontirRekordok posting(db, QStringLiteral("WZUNOTEST"));
    for (int i = 1; i <= lines; ++i)
        posting[i] = Line(i, text, false);

    LockedStoreVoucher v;
    v.key = {2024, QStringLiteral("K1"), QStringLiteral("K1/0005")};
    v.automaticNumbering = true;
    v.kind = QStringLiteral("VE");
    v.numberMask = QStringLiteral("K1/NNNN");
    LockedStoreWrites w;
    w.header = [&row](const QString &number) {
        row.FieldByName(QStringLiteral("BIZSZAM")).SetAsString(number);
        row.Post();
    };
    w.vatLines = [&vat](const QString &number) {
        vat.Save(2024, QStringLiteral("K1"), number, QStringLiteral("2024.03.01"),
                 QStringLiteral("HUF"), 1, QStringLiteral("F"), QString());
    };
    w.postingLines = [&posting, &row](const QString &) { return posting.Save(row); };
    LockedStoreOptions options;
    options.lockOnceSeconds = 60;
    return LockedVoucherStore(db, v, w, options);
}

// --- the child's side -------------------------------------------------------------

// The child's connection to the test's database; the test learns its id.
struct ChildSide {
    wztest::SettingsFolder folder;
    TUniSQLDatabase db;
    std::function<void(const QString &)> hookBefore = PendingStoreStepHook();

    ChildSide()
    {
        wztest::UseTestServer(db, qEnvironmentVariable(kChildDb));
        db.Connect();
        wztest::TellParent(QStringLiteral("CONN ") +
                           SqlValue(db, QStringLiteral("SELECT CONNECTION_ID()")).value_or(""));
        // Waits at the step named ("line:30": the 30th posting line) until killed.
        const QString step = qEnvironmentVariable(kChildStep);
        PendingStoreStepHook() = [step, lines = 0](const QString &at) mutable {
            const QString name = at == QLatin1String("line")
                                     ? QStringLiteral("line:") + QString::number(++lines)
                                     : at;
            if (name != step)
                return;
            wztest::TellParent(QStringLiteral("AT ") + name);
            wztest::LineFromParent();
        };
    }
    ~ChildSide() { PendingStoreStepHook() = hookBefore; }
};

// Messages of the child are told to the test and closed.
class ToldDialogs : public DialogScript {
public:
    ToldDialogs() : m_before(installDialogScript(this)) {}
    ~ToldDialogs() override { installDialogScript(m_before); }
    DialogAnswer answer(const DialogRequest &request) override
    {
        wztest::TellParent(QStringLiteral("MSG ") + request.text().replace('\n', ' '));
        return {DialogButton::Ok, {}, {}, 0};
    }

private:
    DialogScript *m_before;
};

WZTEST_CHILD(StoreVoucher)
{
    ChildSide child;
    ToldDialogs told;
    const int count = qEnvironmentVariableIntValue(kChildLines);
    for (int i = 0; i < qMax(1, count / 100); ++i) {
        const LockedStoreOutcome o = StoreVoucher(child.db, count % 100, QStringLiteral("gyerek"));
        wztest::TellParent((o.stored ? QStringLiteral("DONE ") : QStringLiteral("FAILED ")) +
                           o.number + QLatin1Char(' ') + o.error);
        if (!o.stored)
            return 1;
    }
    return 0;
}

// Changes the lines of K1/0005 to `lines` new ones; with the step "GO" it
// reads them first and waits for the test's word.
WZTEST_CHILD(ChangeLines)
{
    ChildSide child;
    ToldDialogs told;
    const int lines = qEnvironmentVariableIntValue(kChildLines);
    const QString text = qEnvironmentVariable("WZUNO_CHILD_TEXT", QStringLiteral("új"));
    TKontirRekordok posting(child.db, QStringLiteral("WZUNOTEST"));
    posting.Load(2024, QStringLiteral("K1"), QStringLiteral("K1/0005"));
    if (qEnvironmentVariable(kChildStep) == QLatin1String("GO")) {
        wztest::TellParent(QStringLiteral("LOADED"));
        wztest::LineFromParent();
    }
    posting.ClearAll();
    for (int i = 1; i <= lines; ++i)
        posting[i] = Line(i, text, true);
    TUniSQLTable header;
    header.SetDatabase(&child.db);
    header.Tablename = QStringLiteral("BIZFEJ");
    header.Filter = QStringLiteral("EV=2024 AND TIPUS='K1' AND BIZSZAM='K1/0005'");
    header.Filtered = true;
    header.Open();
    const bool saved = posting.Save(header);
    wztest::TellParent(saved ? QStringLiteral("SAVED") : QStringLiteral("REFUSED"));
    return 0;
}

// --- the test's side ----------------------------------------------------------------

class StoreKill : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;

    StoreKill()
    {
        t.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, AUTOSZAM, SZAMFORMA, KOVSZAM) VALUES"
               " (2024, 'K1', 'VE', 'I', 'K1/NNNN', 'K1/0005')");
        t.account("311", "V");
        t.account("3811");
        // The invoice that the changed lines settle.
        t.voucher("K2", "K2/0001", "KI");
        t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, FT, DEV)"
               " VALUES (2024, 'K2', 'K2/0001', 1, '311', '911', 100000, 100000)");
    }

    std::unique_ptr<wztest::TestChild> child(const QString &test, const QString &step, int lines,
                                             const QString &text = QString())
    {
        QMap<QString, QString> env{{kChildDb, t.scratch.name()},
                                   {kChildStep, step},
                                   {kChildLines, QString::number(lines)}};
        if (!text.isEmpty())
            env.insert(QStringLiteral("WZUNO_CHILD_TEXT"), text);
        return std::make_unique<wztest::TestChild>(test, env);
    }
    // Kills the child at its step, once the server saw the step, and waits
    // until the server has ended its session.
    void killAt(wztest::TestChild &c, const QString &step)
    {
        const std::optional<QString> connection = c.waitFor(QStringLiteral("CONN"));
        ASSERT_TRUE(connection) << c.output().toStdString();
        ASSERT_TRUE(c.waitFor(QStringLiteral("AT ") + step)) << c.output().toStdString();
        ASSERT_TRUE(c.kill());
        ASSERT_TRUE(wztest::WaitUntilConnectionGone(t.db, *connection));
    }

    // What is wrong with the journal K1: vouchers not whole (a header with
    // its VAT line and its lines, lines without a header), numbers not from
    // K1/0005 on without a gap, a counter not just past the last.
    QStringList faults()
    {
        QStringList f;
        const QStringList numbers =
            t.rows("SELECT BIZSZAM FROM BIZFEJ WHERE TIPUS='K1' ORDER BY BIZSZAM");
        for (int i = 0; i < numbers.size(); ++i)
            if (numbers[i] != QString("K1/%1").arg(i + 5, 4, 10, QChar('0')))
                f << "gap or double at " + numbers[i];
        const QString half = t.value(
            "SELECT COUNT(*) FROM BIZFEJ F WHERE F.TIPUS='K1' AND ((SELECT COUNT(*) FROM AFA2002 A"
            " WHERE A.NAPLO='K1' AND A.BIZSZAM=F.BIZSZAM) <> 1 OR (SELECT COUNT(*) FROM BIZTET L"
            " WHERE L.TIPUS='K1' AND L.BIZSZAM=F.BIZSZAM) <> (SELECT MAX(SORSZAM) FROM BIZTET L"
            " WHERE L.TIPUS='K1' AND L.BIZSZAM=F.BIZSZAM))");
        if (half != "0")
            f << half + " half vouchers";
        const QString orphans =
            t.value("SELECT COUNT(*) FROM BIZTET L WHERE L.TIPUS='K1' AND NOT EXISTS (SELECT 1"
                    " FROM BIZFEJ F WHERE F.TIPUS='K1' AND F.BIZSZAM=L.BIZSZAM)");
        if (orphans != "0")
            f << orphans + " lines without a header";
        const QString next = QString("K1/%1").arg(numbers.size() + 5, 4, 10, QChar('0'));
        if (t.value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='K1'") != next)
            f << "counter not " + next;
        if (t.value("SELECT COUNT(*) FROM BIZFUGG") != "0")
            f << "a store still recorded";
        return f;
    }
    QString linesOf(const QString &number)
    {
        return t.value("SELECT CONCAT(COUNT(*), ' ', MIN(SZOVEG)) FROM BIZTET WHERE TIPUS='K1'"
                       " AND BIZSZAM='" +
                       number + "'");
    }
    // The lines of K1/0005 in the journal, the settled total of K2/0001.
    void storedChange(int lines, const QString &text)
    {
        t.voucher("K1", "K1/0005", "VE");
        t.exec("UPDATE BIZTIP SET KOVSZAM='K1/0006' WHERE AZON='K1'");
        TKontirRekordok posting(t.db, t.companyAlias);
        for (int i = 1; i <= lines; ++i)
            posting[i] = Line(i, text, true);
        ASSERT_TRUE(posting.Save(*t.header("K1", "K1/0005")));
    }
    QString settledOfK2()
    {
        return t.value("SELECT DEV4 FROM BIZFEJ WHERE TIPUS='K2' AND BIZSZAM='K2/0001'");
    }
};

// A workstation killed while storing a voucher of 60 lines: cut off before
// its last row the voucher is undone and the next store takes its number;
// with every row written it is completed, counter and all.
TEST_F(StoreKill, AStoreCutOffIsUndoneOrCompletedBeforeTheNextStore)
{
    struct Case {
        const char *step;
        bool completed;
    } const cases[] = {{"recorded", false},
                       {"line:1", false},
                       {"line:30", false},
                       {"written", true},
                       {"counter", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        t.exec("DELETE FROM BIZFEJ WHERE TIPUS='K1'; DELETE FROM BIZTET WHERE TIPUS='K1';"
               " DELETE FROM AFA2002; UPDATE BIZTIP SET KOVSZAM='K1/0005'");
        auto killed = child("StoreVoucher", c.step, 60);
        killAt(*killed, c.step);
        if (QString(c.step) == "line:30") { // left part-way
            EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZTET WHERE TIPUS='K1'"), "30");
        }

        const LockedStoreOutcome next = StoreVoucher(t.db, 3, "szülő");
        ASSERT_TRUE(next.stored) << next.error.toStdString();
        EXPECT_EQ(faults(), QStringList());
        if (c.completed) {
            EXPECT_EQ(linesOf("K1/0005"), "60 gyerek1");
            EXPECT_EQ(next.number, "K1/0006");
        } else {
            EXPECT_EQ(next.number, "K1/0005");
            EXPECT_EQ(linesOf("K1/0005"), "3 szülő1");
        }
    }
}

// A change cut off before its last line leaves the old lines; one cut off
// after it leaves the new ones, their invoice settled by them.
TEST_F(StoreKill, AChangeCutOffLeavesTheOldLinesWholeOrTheNewOnes)
{
    struct Case {
        const char *step;
        QString lines, settled;
    } const cases[] = {{"recorded", "20 régi1", "21000"},
                       {"line:1", "20 régi1", "21000"},
                       {"line:15", "20 régi1", "21000"},
                       {"written", "30 új1", "46500"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        t.exec("DELETE FROM BIZFEJ WHERE TIPUS='K1'; DELETE FROM BIZTET WHERE TIPUS='K1'");
        storedChange(20, "régi");
        ASSERT_EQ(settledOfK2(), "21000");
        auto killed = child("ChangeLines", c.step, 30);
        killAt(*killed, c.step);

        // The next that reads the voucher finds it whole.
        TKontirRekordok posting(t.db, t.companyAlias);
        EXPECT_EQ(QString::number(posting.Load(2024, "K1", "K1/0005")), c.lines.section(' ', 0, 0));
        EXPECT_EQ(linesOf("K1/0005"), c.lines);
        EXPECT_EQ(settledOfK2(), c.settled);
        EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
    }
}

// Two workstations with the voucher open save its lines at once: the saves
// wait for each other, the second finds the lines changed and is refused,
// and the voucher holds the winner's lines alone.
TEST_F(StoreKill, TwoWorkstationsSavingOneVoucherAtOnceOneWinsTheOtherIsRefused)
{
    storedChange(10, "régi");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Lines of their own in every round: a save of the lines that stand
        // changes nothing and refuses nobody.
        const QString textA = QString("A%1-").arg(round), textB = QString("B%1-").arg(round);
        auto a = child("ChangeLines", "GO", 20, textA);
        auto b = child("ChangeLines", "GO", 25, textB);
        ASSERT_TRUE(a->waitFor("LOADED")) << a->output().toStdString();
        ASSERT_TRUE(b->waitFor("LOADED")) << b->output().toStdString();
        a->send("GO");
        b->send("GO");
        const std::optional<QString> first = a->waitFor("SAVED");
        const bool aWon = first.has_value();
        EXPECT_EQ(a->finish(), 0);
        EXPECT_EQ(b->finish(), 0);
        auto &winner = aWon ? *a : *b;
        auto &loser = aWon ? *b : *a;
        EXPECT_FALSE(loser.output().contains("SAVED")) << loser.output().toStdString();
        EXPECT_TRUE(loser.output().contains("MSG " + kVoucherChangedText))
            << loser.output().toStdString();
        EXPECT_TRUE(loser.output().contains("REFUSED"));
        EXPECT_TRUE(aWon || winner.output().contains("SAVED"));
        EXPECT_EQ(linesOf("K1/0005"), aWon ? "20 " + textA + "1" : "25 " + textB + "1");
        EXPECT_EQ(t.value("SELECT COUNT(DISTINCT LEFT(SZOVEG, 3)) FROM BIZTET WHERE"
                          " BIZSZAM='K1/0005'"),
                  "1");
        EXPECT_EQ(settledOfK2(), aWon ? "21000" : "32500");
    }
}

// Two workstations storing into one journal at once never take one number.
TEST_F(StoreKill, TwoWorkstationsStoringAtOnceNeverShareANumber)
{
    auto a = child("StoreVoucher", QString(), 1005); // ten vouchers of five lines
    auto b = child("StoreVoucher", QString(), 1005);
    EXPECT_EQ(a->finish(), 0) << a->output().toStdString();
    EXPECT_EQ(b->finish(), 0) << b->output().toStdString();
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFEJ WHERE TIPUS='K1'"), "20");
    EXPECT_EQ(faults(), QStringList());
}

} // namespace
