// What the transaction journal reads out of a statement, how its blocks are
// written and read back, and the statements that undo them.
#include "core/sql/journalstatement.h"

#include <gtest/gtest.h>

using namespace wz::journal;

TEST(JournalStatement, TokensSkipCommentsAndKeepQuotedTextWhole)
{
    const QList<SqlToken> t =
        TokenizeSql("UPDATE t SET a='x,''y\\'z', b=-1.5e3 -- note\n/* c */ WHERE `my col`<=>2 # x");
    QStringList texts;
    for (const SqlToken &k : t)
        texts.append(k.text);
    EXPECT_EQ(texts, QStringList({"UPDATE", "t", "SET", "a", "=", "'x,''y\\'z'", ",", "b", "=", "-",
                                  "1.5e3", "WHERE", "`my col`", "<=>", "2"}));
}

TEST(JournalStatement, PlansEachKindOfDataChange)
{
    struct Case {
        const char *sql;
        StatementPlan::Kind kind;
        const char *table;
        QStringList columns;
        QList<QStringList> rows;
        const char *select;
    };
    const Case cases[] = {
        {"INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('A1', 'O\\'Br,ien (x)');",
         StatementPlan::InsertValues,
         "PARTNER",
         {"PAZON", "PNEV1"},
         {{"'A1'", "'O\\'Br,ien (x)'"}},
         ""},
        {"insert into t values (1, NOW()), (2, CONCAT('a', 'b'))",
         StatementPlan::InsertValues,
         "t",
         {},
         {{"1", "NOW()"}, {"2", "CONCAT('a', 'b')"}},
         ""},
        {"INSERT INTO `db`.`t` SET A=1, B='x'",
         StatementPlan::InsertValues,
         "`db`.`t`",
         {"A", "B"},
         {{"1", "'x'"}},
         ""},
        {"INSERT INTO t (A) SELECT X FROM s WHERE Y='VALUES'",
         StatementPlan::InsertSelect,
         "t",
         {"A"},
         {},
         "SELECT X FROM s WHERE Y='VALUES'"},
        {"DELETE FROM BIZTET\r\nWHERE EV=2024 AND TIPUS='K1';",
         StatementPlan::Delete,
         "BIZTET",
         {},
         {},
         "SELECT * FROM BIZTET\r\nWHERE EV=2024 AND TIPUS='K1'"},
        {"delete from t", StatementPlan::Delete, "t", {}, {}, "SELECT * FROM t"},
        {"UPDATE BIZFEJ B SET B.DEV4 = B.DEV4 + 1, MEGJ='a, b=c' WHERE B.EV = 2024 LIMIT 3",
         StatementPlan::Update,
         "BIZFEJ",
         {},
         {},
         "SELECT * FROM BIZFEJ B\r\nWHERE B.EV = 2024 LIMIT 3"},
        {"LOCK TABLES BIZTET WRITE", StatementPlan::None, "", {}, {}, ""},
        {"CREATE TABLE x AS SELECT * FROM y", StatementPlan::None, "", {}, {}, ""},
        {"SELECT 'UPDATE t SET a=1'", StatementPlan::None, "", {}, {}, ""},
        {"  /* x */ ;", StatementPlan::None, "", {}, {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const StatementPlan p = PlanStatement(c.sql);
        EXPECT_EQ(p.kind, c.kind) << p.error.toStdString();
        EXPECT_EQ(p.table, c.table);
        if (c.kind != StatementPlan::Update) {
            EXPECT_EQ(p.columns, c.columns);
        }
        EXPECT_EQ(p.rows, c.rows);
        EXPECT_EQ(p.selectText, c.select);
    }
    const StatementPlan u = PlanStatement(
        "UPDATE BIZFEJ B SET B.DEV4 = B.DEV4 + 1, MEGJ='a, b=c' WHERE B.EV = 2024 LIMIT 3");
    EXPECT_EQ(u.setColumns, QStringList({"DEV4", "MEGJ"}));
    EXPECT_EQ(u.setExpressions, QStringList({"B.DEV4 + 1", "'a, b=c'"}));
}

TEST(JournalStatement, ChangesItCannotRecordAreNamedNotSkipped)
{
    for (const char *sql :
         {"DELETE t1 FROM t1 JOIN t2 ON t1.a=t2.a", "DELETE FROM t1 USING t1, t2 WHERE t1.a=t2.a",
          "UPDATE t1, t2 SET t1.a=t2.a", "UPDATE t1 JOIN t2 ON x SET a=1",
          "INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a=2", "UPDATE t WHERE a=1"}) {
        const StatementPlan p = PlanStatement(sql);
        EXPECT_EQ(p.kind, StatementPlan::Unsupported) << sql;
        EXPECT_FALSE(p.error.isEmpty()) << sql;
    }
}

TEST(JournalStatement, BlocksReadBackAsWrittenAndCutBlocksAreDropped)
{
    JournalBlock ins;
    ins.kind = BlockKind::Inserted;
    ins.table = "PARTNER";
    ins.columns = {{"PAZON", "'A1'", ""}, {"FT", "NULL", ""}};
    JournalBlock upd;
    upd.kind = BlockKind::Updated;
    upd.table = "BIZFEJ";
    upd.columns = {{"MEGJ", TextLiteral("két\nsor 'x' \\"), "'új'"}};
    QStringList lines = {"garbage before the first block"};
    lines += BlockLines(UseBlock("Localhost", "3306", "root", "WZUNODAT001"));
    lines += BlockLines(ins);
    lines += BlockLines(upd);
    EXPECT_EQ(lines.mid(1, 7),
              QStringList({"__USE", "Localhost", "3306", "root", "", "WZUNODAT001", "__END"}));
    EXPECT_EQ(lines[7 + 1], "__INSERTED PARTNER");
    EXPECT_EQ(lines.filter("__END").size(), 3);
    // A value stays on its line whatever it holds.
    EXPECT_EQ(lines[lines.size() - 3], "'két\\nsor \\'x\\' \\\\'");

    lines += QStringList{"__DELETED PARTNER", "PAZON"}; // the program ended while writing
    const QList<JournalBlock> blocks = ParseJournal(lines);
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[0].useLines, QStringList({"Localhost", "3306", "root", "", "WZUNODAT001"}));
    EXPECT_EQ(blocks[1].table, "PARTNER");
    ASSERT_EQ(blocks[1].columns.size(), 2);
    EXPECT_EQ(blocks[1].columns[1].value, "NULL");
    ASSERT_EQ(blocks[2].columns.size(), 1);
    EXPECT_EQ(blocks[2].columns[0].newValue, "'új'");
}

TEST(JournalStatement, UndoStatementsMatchEveryRecordedColumn)
{
    JournalBlock b;
    b.table = "PARTNER";
    b.columns = {{"PAZON", "'A1'", "'A2'"}, {"FT", "NULL", "5"}};

    b.kind = BlockKind::Inserted;
    EXPECT_EQ(UndoFor(b)->sql,
              "DELETE FROM PARTNER\r\nWHERE\r\n`PAZON`='A1' and `FT` IS NULL\r\nLIMIT 1");
    b.kind = BlockKind::Updated;
    EXPECT_EQ(UndoFor(b)->sql, "UPDATE PARTNER\r\nSET\r\n`PAZON`='A1',`FT`=NULL\r\nWHERE\r\n"
                               "`PAZON`='A2' and `FT`=5\r\nLIMIT 1");
    b.kind = BlockKind::Deleted;
    EXPECT_EQ(UndoFor(b)->sql, "INSERT INTO PARTNER\r\n(`PAZON`,`FT`)\r\n VALUES ('A1',NULL)");

    b.columns.clear();
    EXPECT_FALSE(UndoFor(b).has_value());
    EXPECT_FALSE(UndoFor(UseBlock("h", "1", "u", "d")).has_value());
}
