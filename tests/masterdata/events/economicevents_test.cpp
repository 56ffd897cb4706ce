// Economic-event templates against the real server: numbering of lines, ids,
// kinds of nodes and leaves, and what the chooser hands over.
#include "masterdata/events/economicevents.h"
#include "masterdata/events/eventtree.h"
#include "tests/masterdata/events/eventsbook.h"

#include <gtest/gtest.h>

using wz::EconomicEventRecord;
using wz::EconomicEvents;
using wz::EventLine;

namespace {

class Events : public ::testing::Test, protected EventsBook {};

TEST_F(Events, OnlyRowsWithATextOrAnAccountAreStoredAndNumbered)
{
    QList<EventLine> rows(wz::EventEditorLines);
    rows[0] = {"Nettó", "", "", "N"};
    rows[1] = {"", "5", "454", "B"};
    rows[3] = {"", "", "", "A"}; // only an amount kind
    rows[5] = {"ÁFA 'x'", "466", "454", "A"};
    Leaf("", "12", rows);
    EXPECT_EQ(Rows("TULAJ='12'"), (QStringList{"12|_Tétel||1|Nettó|||N", "12|_Tétel||2||5|454|B",
                                               "12|_Tétel||3|ÁFA 'x'|466|454|A"}));
    EXPECT_EQ(Rows("AZON='12'"), QStringList{"|12|-|0|Esemény 12|||"});

    // Stored again: the old lines are replaced, not added to.
    events.StoreLines("12", {{"egy", "1", "2", ""}});
    EXPECT_EQ(Rows("TULAJ='12'"), QStringList{"12|_Tétel||1|egy|1|2|"});
}

TEST_F(Events, ProposedIds)
{
    const std::pair<const char *, const char *> cases[] = {
        {"0009", "0010"}, {"12", "13"}, {"99", "100"}, {"0A1", ""}, {"", ""}, {"1201", "1202"}};
    for (const auto &[last, next] : cases)
        EXPECT_EQ(wz::ProposeEventId(last), QString(next)) << last;
}

TEST_F(Events, NewIdsMustBeFreeAndNotEmpty)
{
    EXPECT_EQ(wz::CheckNewEventId(true, "12"), "Már van ilyen Gazdasági esemény ebben az évben!");
    for (const char *bad : {"", "0", "-1", " "})
        EXPECT_EQ(wz::CheckNewEventId(false, bad), "Az Azonosító nem lehet üres!") << bad;
    for (const char *good : {"00", "1", "A"})
        EXPECT_EQ(wz::CheckNewEventId(false, good), "") << good;

    Leaf("", "12", {{"x", "", "", ""}});
    EXPECT_TRUE(events.IdExists("12"));
    EXPECT_FALSE(EconomicEvents(t.db, 2025).IdExists("12"));
}

TEST_F(Events, DeletingTheOnlySubEventMakesTheNodeALeaf)
{
    Leaf("", "12", {});
    events.Split("12");
    Leaf("12", "1201", {{"a", "1", "2", "N"}});
    EXPECT_EQ(Rows("AZON='12'"), QStringList{"|12|+|0|Esemény 12|||"});
    events.DeleteLeaf("1201");
    EXPECT_EQ(Rows("AZON='12'"), QStringList{"|12|-|0|Esemény 12|||"});
    EXPECT_TRUE(Rows("TULAJ='12' OR AZON='1201'").isEmpty());
}

TEST_F(Events, SplittingDropsTheLeafsLines)
{
    Leaf("", "12", {{"a", "1", "2", "N"}, {"b", "3", "4", "A"}});
    events.Split("12");
    EXPECT_TRUE(Rows("TULAJ='12'").isEmpty());
    EXPECT_EQ(Rows("AZON='12'"), QStringList{"|12|+|0|Esemény 12|||"});
}

TEST_F(Events, TheRecordTakesTheFirst70LinesWithTheirKinds)
{
    QList<EventLine> lines;
    for (int i = 1; i <= 75; ++i)
        lines.append({QString("sor %1").arg(i), "5", "454", i % 2 ? "N" : "A"});
    Leaf("", "12", lines);
    EconomicEventRecord r;
    r.LineText[70] = "régi";
    wz::LoadEconomicEvent(t.db, "2024", "12", r);
    EXPECT_EQ(r.Name, ".");
    EXPECT_EQ(r.LineText[1], "sor 1");
    EXPECT_EQ(r.LineText[70], "sor 70");
    EXPECT_EQ(r.AmountKind[69], "N");
    EXPECT_EQ(r.AmountKind[70], "A");
    EXPECT_EQ(r.Debit[70], "5");
    EXPECT_EQ(r.Credit[70], "454");
    EXPECT_EQ(r.LineCount, 70);

    wz::LoadEconomicEvent(t.db, "2024", "ismeretlen", r);
    EXPECT_EQ(r.Name, ".");
    EXPECT_EQ(r.LineCount, 0);
    for (int i = 1; i <= wz::EventRecordLines; ++i)
        ASSERT_TRUE(r.LineText[i].isEmpty() && r.Debit[i].isEmpty() && r.AmountKind[i].isEmpty());
}

TEST_F(Events, ANodeHandsOverItsSubEventsAsLines)
{
    Leaf("", "A", {});
    events.Split("A");
    Leaf("A", "A01", {{"x", "1", "2", "N"}});
    Leaf("A", "A02", {{"y", "1", "2", "N"}});
    EconomicEventRecord r;
    events.FillRecord("A", r);
    EXPECT_EQ(r.LineText[1], "Esemény A01");
    EXPECT_EQ(r.LineText[2], "Esemény A02");
    EXPECT_EQ(r.Debit[1], "");
    EXPECT_EQ(r.LineText[3], "");
    EXPECT_EQ(r.LineCount, 2);
}

TEST_F(Events, TheTreeHangsEachEventUnderItsOwner)
{
    using R = wz::EventTreeRow;
    // root -> A -> (A01 -> A0101, A02)
    EXPECT_EQ(wz::EventTreeParents({R{"", "A"}, R{"A", "A01"}, R{"A", "A02"}, R{"A01", "A0101"}}),
              (QList<int>{-1, 0, 0, 1}));
    // A second top-level event after a deep one walks back to the root.
    EXPECT_EQ(wz::EventTreeParents({R{"", "A"}, R{"", "B"}, R{"A", "A01"}, R{"B", "B01"}}),
              (QList<int>{-1, -1, 0, 1}));
    // An owner that is never shown: the event hangs under the root.
    EXPECT_EQ(wz::EventTreeParents({R{"X", "X01"}, R{"", "A"}}), (QList<int>{-1, -1}));

    EXPECT_EQ(wz::EventIdOfNodeText("A0101   Anyag"), "A0101");
    EXPECT_EQ(wz::EventIdOfNodeText("K1/12   Anyag"), "12");
    EXPECT_EQ(wz::EventIdOfNodeText(" Gazdasági események"), "");
}

} // namespace
