// The voucher search on a small book: predicates and their statement, what
// they find on the server, stored search files, the SQL mode's check, the
// form's run and the result browser's deletion, refusals and prints.
#include "core/browser/fielddisplay.h"
#include "core/settings/programsettings.h"
#include "core/sql/typedsqlaccount.h"
#include "core/text/codepages.h"
#include "listings/search/formbizbr.h"
#include "listings/search/formbizker.h"
#include "listings/search/formvebizlista.h"
#include "listings/search/foundvoucher.h"
#include "listings/search/queryreport.h"
#include "listings/search/searchconditions.h"
#include "masterdata/settlement/settlement.h"
#include "tests/listings/listbands.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"
#include "vouchers/entry/storedvoucherentry.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace wz;

namespace {

SearchRow Condition(int field, int relation, const QString &v1, const QString &v2 = {})
{
    SearchRow row;
    row.on = true;
    row.field = field;
    row.relation = relation;
    row.values = {v1, v2, QString()};
    row.shown = EditorsForRelation(field, relation).shown;
    return row;
}

std::array<SearchRow, kSearchRows> OnlyRows(std::initializer_list<SearchRow> rows)
{
    std::array<SearchRow, kSearchRows> out;
    int k = 0;
    for (const SearchRow &r : rows)
        out[size_t(k++)] = r;
    return out;
}

TEST(SearchConditions, PredicatesQuoteEveryValueAndAddTheFieldsExtraCondition)
{
    struct Case {
        SearchRow row;
        QString sql;
    } cases[] = {
        {Condition(18, 0, "12345678"), "(BT.PAZON = '12345678') and (BT.PAZON is not NULL)"},
        {Condition(18, 0, "123"), "(BT.PAZON = '00012300') and (BT.PAZON is not NULL)"},
        {Condition(6, kRelationBetween, "2024.03.01", "2024.03.31"),
         "(BF.DATUM2 between '2024-03-01' and '2024-03-31') and (BF.DATUM2 is not NULL)"},
        {Condition(25, kRelationContains, "O'Br\\"),
         "(BT.SZOVEG like '%O\\'Br\\\\\\\\%') and (BT.SZOVEG is not NULL)"},
        {Condition(4, kRelationEmpty, ""), "(BF.EBIZSZAM = '' or BF.EBIZSZAM is NULL)"},
        {Condition(10, 3, "100.50"),
         "(BF.DEV1 > 100.5) and (BF.DEV1 is not NULL) and (BF.JELLEG <> 'BA')"},
        {Condition(15, 0, "7"),
         "(BF.DEV1 = 7 or BF.DEV1 = 0 or BF.DEV1 = 0) and (BF.DEV1 is not NULL) and "
         "(BF.JELLEG = 'BA')"},
        {Condition(0, 0, ""), "(BF.EV = NULL) and (BF.EV is not NULL)"},
        {Condition(1, 0, "k1"), "(BF.TIPUS = 'K1') and (BF.TIPUS is not NULL)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConditionSql(c.row), c.sql) << c.sql.toStdString();

    EXPECT_EQ(ConditionText(Condition(6, kRelationBetween, "2024.03.01", "2024.03.31")),
              "(Bizonylat kelte 2024.03.01-tól 2024.03.31-ig)");
    EXPECT_EQ(ConditionText(Condition(18, 0, "123")), "(Partner kód = '00012300')");
    EXPECT_EQ(ConditionText(Condition(15, 0, "7")),
              "(Banknap nyitó egyenleg = 7 vagy Banknap nyitó egyenleg = 0 vagy Banknap nyitó "
              "egyenleg = 0)");
}

TEST(SearchConditions, ARowWithoutTheValueItsRelationNeedsIsNamed)
{
    EXPECT_EQ(RowMissingValue(OnlyRows({Condition(0, 0, "2024"), Condition(3, 3, "")})),
              "Könyvelési hónap");
    EXPECT_EQ(RowMissingValue(OnlyRows({Condition(22, kRelationBetween, "2023", "")})),
              "Kapcs.bizonylat év");
    // An empty number under " = " runs (and finds nothing); texts are never missing.
    EXPECT_FALSE(RowMissingValue(OnlyRows({Condition(0, 0, ""), Condition(2, 3, "")})));
}

TEST(SearchConditions, StatementListsTheSortKeysAndOnlySwitchedOnRows)
{
    auto rows = OnlyRows({Condition(0, 0, "2024"), Condition(18, 0, "12345678")});
    rows[1].on = false;
    const QStringList sql = BuildSearchSql(kStandardColumns, rows, kSearchRows, {0, 1, kSortNone});
    EXPECT_EQ(sql.mid(sql.indexOf("WHERE ")),
              (QStringList{"WHERE ", "(BF.EV = 2024) and (BF.EV is not NULL)", "ORDER BY", "BF.EV,",
                           "BF.TIPUS,", "BT.SORSZAM"}));
    const QStringList count = BuildSearchSql("count(*)", rows, 0, {0, 1, 2});
    EXPECT_FALSE(count.contains("WHERE "));
    EXPECT_EQ(count.last(), " 1 ");
    EXPECT_EQ(SearchConditionLines(rows, {0, kSortNone, 2}),
              (QStringList{"(Könyvelési év = 2024)",
                           "Rendezés: Könyvelési év, Bizonylat szám, sorszám"}));
}

TEST(SearchConditions, OnlyOneSelectWithoutIntoOrLockRuns)
{
    struct Case {
        const char *sql;
        bool runs;
    } cases[] = {
        {"SELECT * FROM BIZTET", true},
        {"select 1;", true},
        {"SELECT 'a;b' AS x, `INTO` FROM BIZTET", true},
        {"SELECT ';DROP TABLE x' FROM BIZTET -- into\n", true},
        {"UPDATE BIZTET SET FT=0", false},
        {"SELECT 1; DELETE FROM BIZTET", false},
        {"SELECT * INTO OUTFILE '/tmp/x' FROM BIZTET", false},
        {"SELECT * FROM BIZTET FOR UPDATE", false},
        {"SELECT * FROM BIZTET LOCK IN SHARE MODE", false},
        {"SELECT 1 /*!; DROP TABLE BIZTET */", false},
        {"  ", false},
        // The server's comment rules: "--" needs a blank or a control
        // character after it, "#" runs to the line's end, and the text of
        // an executable comment is run.
        {"SELECT * FROM BIZFEJ WHERE 1=1 --1; DELETE FROM BIZFEJ", false},
        {"SELECT * FROM BIZFEJ WHERE 1=1 --\t; DELETE FROM BIZFEJ", true},
        {"SELECT * FROM BIZFEJ WHERE 1=1 --", true},
        {"SELECT * FROM BIZFEJ # ; DELETE FROM BIZFEJ\nWHERE 1=1", true},
        {"SELECT * FROM BIZFEJ /* ; INTO */ WHERE 1=1", true},
        {"SELECT * FROM BIZFEJ /*!50000 ; DELETE FROM BIZFEJ */", false},
        {"SELECT * FROM BIZFEJ /*M!100100 INTO OUTFILE '/tmp/x' */", false},
        {"SELECT * /*!50000 FROM BIZFEJ */ WHERE 1=1", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckSearchStatement(QString::fromUtf8(c.sql)).isEmpty(), c.runs) << c.sql;
}

class StoredSearchFile : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString File(const QString &name) const { return folder.path() + "/" + name; }
    void Write(const QString &name, const QStringList &lines) const
    {
        QFile f(File(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EncodeText(lines.join("\r\n") + "\r\n", CodePage::Windows1250));
    }
};

TEST_F(StoredSearchFile, ReadsBackWhatWasStored)
{
    auto rows =
        OnlyRows({Condition(0, 0, "2024"), Condition(18, 0, "12345678"),
                  Condition(6, kRelationBetween, "2024.03.01", "2024.03.31"),
                  Condition(25, kRelationContains, "Bérleti díj"), Condition(10, 4, "1500.5")});
    rows[4].on = false;
    SaveStoredSearch(File("proba.ask"), rows, {18, 2, kSortNone});
    QFile raw(File("proba.ask"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.contains("[FELTETEL]\r\nCHK=\"N\"\r\nMEZO=0\r\nRELACIO=0\r\n0\r\n0\r\n0\r\n"
                               "[SORT]\r\n18\r\n2\r\n27\r\n"));
    EXPECT_TRUE(bytes.contains("B\xe9rleti d\xedj")); // Windows-1250

    const StoredSearch back = LoadStoredSearch(File("proba.ask"));
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(back.rows[size_t(k)].on);
        EXPECT_EQ(back.rows[size_t(k)].field, rows[size_t(k)].field);
        EXPECT_EQ(back.rows[size_t(k)].relation, rows[size_t(k)].relation);
        EXPECT_EQ(ConditionSql(back.rows[size_t(k)]), ConditionSql(rows[size_t(k)])) << k;
    }
    EXPECT_FALSE(back.rows[4].on);
    EXPECT_EQ(back.sortKeys, (std::array<int, 3>{18, 2, kSortNone}));
}

TEST_F(StoredSearchFile, AFileWithAnIndexOrNumberOutOfItsRangeIsRefusedWhole)
{
    const QStringList good{"[FELTETEL]", "CHK=\"I\"", "MEZO=0", "RELACIO=0", "2024", "", ""};
    const QStringList sort{"[SORT]", "0", "1", "2"};
    struct Case {
        QStringList row;
        QStringList sort;
    } cases[] = {
        {{"[FELTETEL]", "CHK=\"I\"", "MEZO=99", "RELACIO=0", "1", "", ""}, sort},
        {{"[FELTETEL]", "CHK=\"I\"", "MEZO=0", "RELACIO=9", "2024", "", ""}, sort},
        {{"[FELTETEL]", "CHK=\"I\"", "MEZO=0", "RELACIO=0", "20a4", "", ""}, sort},
        {{"[FELTETEL]", "CHK=\"I\"", "MEZO=10", "RELACIO=0", "1x", "0", "0"}, sort},
        {good, {"[SORT]", "0", "28", "2"}},
        {{"[FELTETEL]", "CHK=\"I\"", "MEZO=0"}, sort},
    };
    for (const Case &c : cases) {
        Write("rossz.ask", c.row + c.sort);
        try {
            LoadStoredSearch(File("rossz.ask"));
            ADD_FAILURE() << c.row.join(",").toStdString();
        } catch (const EMessageError &e) {
            EXPECT_EQ(e.Message(), kBadSearchFile + "rossz.ask");
        }
    }
    Write("jo.ask", good + sort);
    EXPECT_EQ(LoadStoredSearch(File("jo.ask")).rows[0].values[0], "2024");
}

TEST_F(StoredSearchFile, StoringWhereNoTemplateIsCopiesTheDefaultPair)
{
    QDir().mkpath(File("prg/sema/alap"));
    QDir().mkpath(File("ceg"));
    Write("prg/sema/alap/Alaplekerdezes.frm", {"FRM"});
    Write("prg/sema/alap/Alaplekerdezes.def", {"DEF"});
    CopyDefaultSearchTemplate(File("ceg/havi.v2.ask"), File("prg/"));
    EXPECT_TRUE(QFile::exists(File("ceg/havi.frm")));
    EXPECT_TRUE(QFile::exists(File("ceg/havi.def")));
    // A template of the search's own is kept.
    Write("ceg/havi.frm", {"SAJAT"});
    CopyDefaultSearchTemplate(File("ceg/havi.ask"), File("prg/"));
    QFile own(File("ceg/havi.frm"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), "SAJAT\r\n");
}

// A book of 2024: an invoice paid by a cash voucher, a bank statement, a
// general voucher, and lines that the conditions pick out.
class SearchBook : public ::testing::Test {
protected:
    wztest::CompanyDb book;
    wztest::ScriptedDialogs dialogs;

    void SetUp() override
    {
        TProgramSettings &s = ProgramSettings();
        s.ProgramDir = book.folder.path() + "/";
        s.LoginMode = 0;
        s.UserJournals = "MIND";
        s.UserRights = 0;
        s.CurrentYear = "2024";
        SetWorkDate(QDate(2024, 6, 30));
        book.account("311", "V");
        book.account("911");
        book.account("381");
        book.account("384");
        book.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'V1', 'KI', 'Vevő'),"
                  " (2024, 'P1', 'PT', 'Pénztár'), (2024, 'B1', 'BA', 'Bank'),"
                  " (2024, 'VE', 'VE', 'Vegyes')");
        book.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('12345678', 'Példa Bt.')");
        Voucher("V1", "0001", "KI", "E-1");
        book.exec(
            "UPDATE BIZFEJ SET DEV1=1000, DEV2=1270, DEV3=1270, FT3=1270 WHERE BIZSZAM='0001'");
        Line("V1", "0001", 1, "311", "911", 1270, "12345678", "Számla O'Br\\ ügyben");
        Voucher("P1", "0007", "PT", "");
        Line("P1", "0007", 1, "381", "311", 1000, "12345678", "Befizetés", "V1", "0001");
        Voucher("B1", "0003", "BA", "");
        book.exec("UPDATE BIZFEJ SET DEV1=5000, DEV2=4000 WHERE BIZSZAM='0003'");
        Line("B1", "0003", 1, "384", "311", 270, "", "Utalás");
        Voucher("VE", "0009", "VE", "X");
        Line("VE", "0009", 1, "911", "311", 5, "", "Törölt", "", "", "S");
        UpdateInvoiceSettlement(book.db, 2024, "V1", "0001", false);
    }

    void Voucher(const QString &journal, const QString &number, const QString &kind,
                 const QString &external) const
    {
        book.voucher(journal, number, kind);
        book.exec(QString("UPDATE BIZFEJ SET EBIZSZAM='%1' WHERE TIPUS='%2' AND BIZSZAM='%3'")
                      .arg(external, journal, number));
    }
    void Line(const QString &journal, const QString &number, int line, const QString &debit,
              const QString &credit, double ft, const QString &partner, const QString &text,
              const QString &linkJournal = "", const QString &linkNumber = "",
              const QString &cancelled = "") const
    {
        book.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, KONT1, "
                          "KONT2, PAZON, SZOVEG, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, HIBAJEL) "
                          "VALUES ('%1', 2024, '%2', %3, 3, %4, %4, '%5', '%6', '%7', '%8', %9, "
                          "'%10', '%11', '%12')")
                      .arg(journal, number)
                      .arg(line)
                      .arg(ft, 0, 'f', 2)
                      .arg(debit, credit, partner,
                           QString(text).replace("\\", "\\\\").replace("'", "\\'"))
                      .arg(linkNumber.isEmpty() ? 0 : 2024)
                      .arg(linkJournal, linkNumber, cancelled));
    }
    // The journal and number of every line the conditions find.
    QStringList Found(std::initializer_list<SearchRow> rows)
    {
        const QStringList sql =
            BuildSearchSql("BF.TIPUS, BF.BIZSZAM", OnlyRows(rows), kSearchRows, {0, 1, 2});
        return book.rows(sql.join("\n"));
    }
};

TEST_F(SearchBook, ConditionsFindTheirLinesOnTheServer)
{
    EXPECT_EQ(Found({Condition(0, 0, "2024"), Condition(25, kRelationContains, "O'Br\\")}),
              QStringList{"V1|0001"});
    EXPECT_EQ(Found({Condition(25, kRelationContains, "O%ügy")}), QStringList{"V1|0001"});
    // A site's schema may let the external number be NULL.
    book.exec("ALTER TABLE BIZFEJ MODIFY EBIZSZAM char(60) NULL");
    book.exec("UPDATE BIZFEJ SET EBIZSZAM=NULL WHERE BIZSZAM='0003'");
    EXPECT_EQ(Found({Condition(4, kRelationEmpty, "")}), (QStringList{"B1|0003", "P1|0007"}));
    // The invoice amounts never match a bank statement, the balances only one.
    EXPECT_EQ(Found({Condition(10, 4, "0")}), (QStringList{"P1|0007", "V1|0001", "VE|0009"}));
    EXPECT_EQ(Found({Condition(15, 0, "5000")}), QStringList{"B1|0003"});
    // Cancelled lines are found too.
    EXPECT_EQ(Found({Condition(4, 0, "X")}), QStringList{"VE|0009"});
}

TEST_F(SearchBook, RunShowsTheCodesAsSearchedAndAsksFromFiveHundredLines)
{
    TFormBizKer form(book.db);
    form.show();
    EXPECT_EQ(form.Row(0).EditorText(0), "2024");
    EXPECT_EQ(form.SortKeys(), (std::array<int, 3>{0, 1, 2}));
    EXPECT_FALSE(form.CBMezok[1]->isEnabled());

    form.CheckBoxes[1]->setChecked(true);
    form.CBMezok[1]->setCurrentIndex(18);
    form.Row(1).SetEditorValue(0, "12345678");
    QStringList shown;
    dialogs.form("FormBizBr", [&](QDialog &d) {
        auto &browser = static_cast<TFormBizBr &>(d);
        browser.show();
        shown << browser.EditBizDb->text() << browser.EditTetelDb->text()
              << browser.EditPnev1->text();
        return 0;
    });
    form.BtnRunClick();
    EXPECT_EQ(shown, (QStringList{"2", "2", "Példa Bt."}));
    EXPECT_EQ(form.Row(1).EditorText(0), "123456-78");
    EXPECT_TRUE(
        form.SqlLines().contains(" and (BT.PAZON = '12345678') and (BT.PAZON is not NULL)"));
    form.Row(1).SetEditorValue(0, "123");
    dialogs.form("FormBizBr", 0);
    form.BtnRunClick();
    EXPECT_EQ(form.Row(1).EditorText(0), "000123-00");

    // 499 lines run at once, 500 ask first.
    form.CheckBoxes[1]->setChecked(false);
    book.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT) SELECT 'V1', 2024, '0001', "
              "seq + 10, 1 FROM seq_1_to_495");
    dialogs.form("FormBizBr", 0);
    form.BtnRunClick();
    EXPECT_EQ(dialogs.pending(), 0);
    book.exec(
        "INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT) VALUES ('V1', 2024, '0001', 999, 1)");
    dialogs.no("A lekérdezés eredménye:500 sor.");
    form.BtnRunClick();
    EXPECT_EQ(dialogs.pending(), 0);

    // A month row left empty under " > " is named, and nothing runs.
    form.CheckBoxes[2]->setChecked(true);
    form.CBMezok[2]->setCurrentIndex(3);
    form.Row(2).Relacio->setCurrentIndex(3);
    dialogs.ok(kSearchValueMissing + "Könyvelési hónap");
    form.BtnRunClick();
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(SearchBook, SqlModeRefusesAnythingButOneSelect)
{
    TFormBizKer form(book.db);
    form.show();
    form.BtnSQLClick();
    EXPECT_TRUE(form.MemoSQL->toPlainText().startsWith("SELECT\n"));
    EXPECT_FALSE(form.Panels[0]->isVisible());
    form.MemoSQL->setPlainText("UPDATE BIZTET SET FT=0");
    dialogs.ok(kOnlyOneSelect);
    form.BTnStartClick();
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZTET WHERE FT=0"), "0");

    form.BtnMegsemClick();
    form.BtnSQLClick();
    QString mode;
    dialogs.form("FormBizBr", [&](QDialog &d) {
        auto &browser = static_cast<TFormBizBr &>(d);
        browser.show();
        mode = browser.EditBizDb->text() + "|" + browser.BtnSzuro->text();
        browser.BtnSzuroClick();
        mode += "|" + browser.ListSzuro->toPlainText().section('\n', 0, 0);
        return 0;
    });
    form.BTnStartClick();
    EXPECT_EQ(mode, "-1|SQL|SELECT");
}

TEST_F(SearchBook, TypedSqlReadsUnderTheCompanysOwnAccountOrNeedsAnAdministrator)
{
    TFormBizKer form(book.db);
    form.show();
    form.BtnSQLClick();
    QString user;
    dialogs.form("FormBizBr", [&](QDialog &d) {
        user = static_cast<TFormBizBr &>(d).Result->Database()->User;
        return 0;
    });
    form.BTnStartClick();
    EXPECT_EQ(user, TypedSqlUser(book.scratch.name()));

    form.MemoSQL->setPlainText("SELECT User AS EV FROM mysql.user");
    dialogs.ok("SELECT command denied");
    form.BTnStartClick();
    EXPECT_EQ(dialogs.pending(), 0);

    // A login that may not make accounts: typed SQL is an administrator's.
    const wztest::LimitedLogin login(book.scratch.name());
    TUniSQLDatabase limited;
    login.Configure(limited);
    TFormBizKer limitedForm(limited);
    limitedForm.show();
    limitedForm.BtnSQLClick();
    dialogs.ok("Ezt a funkciót csak ADMIN jogosultsággal");
    limitedForm.BTnStartClick();
    EXPECT_EQ(dialogs.pending(), 0);
    ProgramSettings().UserRights = kRightAdministrator;
    dialogs.form("FormBizBr", [&](QDialog &d) {
        user = static_cast<TFormBizBr &>(d).Result->Database()->User;
        return 0;
    });
    limitedForm.BTnStartClick();
    EXPECT_EQ(user, login.user());
}

TEST_F(SearchBook, StoredSearchOfTheFormSetsItsNameAndRefusesABadFile)
{
    TFormBizKer form(book.db);
    form.show();
    const QString file = book.folder.path() + "/havi.ask";
    form.SaveSearch(file);
    EXPECT_EQ(form.windowTitle(), "Bizonylat keresés (havi)");
    EXPECT_TRUE(form.BtnFormat->isEnabled());
    QFile bad(book.folder.path() + "/rossz.ask");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("[FELTETEL]\r\nCHK=\"I\"\r\nMEZO=3\r\nRELACIO=0\r\n1\r\n2\r\n3\r\n"
              "[FELTETEL]\r\nCHK=\"I\"\r\nMEZO=99\r\n");
    bad.close();
    dialogs.ok(kBadSearchFile);
    EXPECT_FALSE(form.LoadSearch(bad.fileName()));
    // Nothing of the refused file reached the rows.
    EXPECT_EQ(form.Row(0).Field(), 0);
    EXPECT_TRUE(form.LoadSearch(file));
}

// The browser on the lines of one voucher, driven inside the search's run.
class FoundVoucherBrowser : public SearchBook {
protected:
    void Browse(const QString &journal, const QString &number,
                const std::function<void(TFormBizBr &)> &act)
    {
        TFormBizKer form(book.db);
        form.show();
        form.CheckBoxes[1]->setChecked(true);
        form.CBMezok[1]->setCurrentIndex(1);
        form.Row(1).SetEditorValue(0, journal);
        form.CheckBoxes[2]->setChecked(true);
        form.CBMezok[2]->setCurrentIndex(2);
        form.Row(2).SetEditorValue(0, number);
        dialogs.form("FormBizBr", [&](QDialog &d) {
            auto &browser = static_cast<TFormBizBr &>(d);
            browser.show();
            act(browser);
            return 0;
        });
        form.BtnRunClick();
    }
};

TEST_F(FoundVoucherBrowser, LogicalDeletionKeepsTheVoucherCancelledAndRecomputesWhatItPaid)
{
    EXPECT_EQ(book.value("SELECT FT4 FROM BIZFEJ WHERE BIZSZAM='0001'"), "1000");
    Browse("P1", "0007", [&](TFormBizBr &b) {
        dialogs.yes("Törölni akarja").no("Fizikai Törlés?");
        b.BtnTorolClick();
        EXPECT_EQ(b.LabelStorno->text(), "STORNO");
    });
    EXPECT_EQ(book.rows("SELECT ALL1 FROM BIZFEJ WHERE BIZSZAM='0007'"), QStringList{"S"});
    EXPECT_EQ(book.rows("SELECT HIBAJEL FROM BIZTET WHERE BIZSZAM='0007'"), QStringList{"S"});
    EXPECT_EQ(book.rows("SELECT FT4, DEV4 FROM BIZFEJ WHERE BIZSZAM='0001'"), QStringList{"0|0"});
}

TEST_F(FoundVoucherBrowser, PhysicalDeletionRemovesEveryRowOfTheVoucher)
{
    book.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM) VALUES (2024, 'P1', '0007', 1)");
    Browse("P1", "0007", [&](TFormBizBr &b) {
        dialogs.yes("Törölni akarja").yes("Fizikai Törlés?");
        b.BtnTorolClick();
        EXPECT_EQ(b.EditTetelDb->text(), "0");
    });
    for (const char *table :
         {"BIZFEJ WHERE TIPUS='P1'", "BIZTET WHERE TIPUS='P1'", "AFA2002 WHERE NAPLO='P1'"})
        EXPECT_EQ(book.value(QString("SELECT COUNT(*) FROM ") + table), "0") << table;
    EXPECT_EQ(book.value("SELECT FT4 FROM BIZFEJ WHERE BIZSZAM='0001'"), "0");
}

TEST_F(FoundVoucherBrowser, RefusalsStopChangeAndDeletionBeforeAnyQuestion)
{
    struct Case {
        std::function<void()> arrange;
        QString message;
    } cases[] = {
        {[&] {
             book.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TENYLKIMUT) VALUES "
                       "(2024, 'P1', '0007', 1, '2024Q1')");
         },
         kInVatStatement},
        {[&] {
             book.exec("DELETE FROM AFA2002");
             book.exec("INSERT INTO PKOD (KODTIP, KODAZ, KODMEGN) VALUES ('HO', '2024', "
                       "'NNNINNNNNNNNNNN')");
         },
         kClosedMonthNoDelete},
        {[&] {
             book.exec("DELETE FROM PKOD");
             ProgramSettings().UserJournals = "V1,B1";
         },
         kNoJournalRightToChange},
    };
    for (const Case &c : cases) {
        c.arrange();
        Browse("P1", "0007", [&](TFormBizBr &b) {
            dialogs.ok(c.message);
            b.BtnTorolClick();
        });
        EXPECT_EQ(dialogs.pending(), 0) << c.message.toStdString();
        EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZTET WHERE TIPUS='P1' AND HIBAJEL=''"), "1");
    }
    Browse("P1", "0007", [&](TFormBizBr &b) {
        dialogs.ok(kNoJournalRightToChange);
        b.BtnModositClick();
    });
}

TEST_F(FoundVoucherBrowser, HeaderPanelFollowsTheVoucherKind)
{
    Browse("B1", "0003", [&](TFormBizBr &b) {
        EXPECT_EQ(b.LabelDev1->text(), "Nyító:");
        EXPECT_EQ(b.LabelDev2->text(), "Záró:");
        EXPECT_EQ(b.EditDev1->text(), "5 000.00");
        EXPECT_TRUE(b.LabelDev3->text().isEmpty());
        EXPECT_TRUE(b.EditDev3->isHidden());
        EXPECT_TRUE(b.LabelHuf->isHidden());
    });
    Browse("V1", "0001", [&](TFormBizBr &b) {
        EXPECT_EQ(b.LabelDev3->text(), "Fizetendő:");
        EXPECT_FALSE(b.EditDev3->isHidden());
        EXPECT_TRUE(b.LabelHuf->isHidden());
        EXPECT_TRUE(b.LabelStorno->text().isEmpty());
    });
    Browse("P1", "0007", [&](TFormBizBr &b) {
        dialogs.ok("Csak BE/KI számlánál használható");
        b.BtnJovairasClick();
        b.BtnMegjegyezClick();
    });
    EXPECT_EQ(RememberedVoucher().voucherNumber, "0007");
    EXPECT_EQ(RememberedVoucher().kind, "PT");
}

TEST_F(FoundVoucherBrowser, ListPrintSumsEveryLineAndLeavesTheSixthConditionOut)
{
    TFormBizKer form(book.db);
    form.show();
    const int fields[] = {0, 1, 2, 3, 4};
    for (int k = 1; k < kSearchRows; ++k) {
        form.CheckBoxes[size_t(k)]->setChecked(true);
        form.CBMezok[size_t(k)]->setCurrentIndex(fields[k]);
        form.Row(k).Relacio->setCurrentIndex(kRelationContains);
        form.Row(k).SetEditorValue(0, k == 4 ? "" : "0");
    }
    form.Row(4).Relacio->setCurrentIndex(kRelationEmpty);
    TUniSQLQuery all;
    all.SetDatabase(&book.db);
    all.SQL = BuildSearchSql(kStandardColumns, {}, 0, {0, 1, 2});
    all.Open();
    TFormLekerdRep report;
    report.StartPrinter = false;
    report.Target.privateDir = book.folder.path() + "/lst/";
    PrintQueryResult(report, all, "Alaplekerdezes", form.ConditionLines());
    const QString data = wz::DecodeText(
        [&] {
            QFile f(report.Target.privateDir + "Alaplekerdezes.xml");
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }(),
        CodePage::Windows1250);
    EXPECT_TRUE(data.contains("WFSFT=2 545.00\r\n")) << data.toStdString();
    EXPECT_TRUE(data.contains("WFFelt5= és (Eredeti biz.szám üres )\r\n"));
    EXPECT_FALSE(data.contains("Rendezés:"));
    EXPECT_EQ(wztest::ListBands(report.Target.privateDir + "Alaplekerdezes.xml", {"DETAIL"}).size(),
              4);
}

} // namespace

namespace {

TEST_F(SearchBook, EachKindOpensInItsEntryAndAMissingEntrySaysSo)
{
    book.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM) VALUES (2024, 'VE', '0009', 1)");
    struct Case {
        FoundVoucher voucher;
        QString mode;
        StartDriver driver;
        bool recompute;
    } cases[] = {
        {{{2024, "VE", "0009"}, 3, "VE"}, "M", StartDriver::Invoice, true},
        {{{2012, "VE", "0009"}, 3, "VE"}, "L", StartDriver::General, false},
        {{{2024, "KO", "0001"}, 3, "KO"}, "M", StartDriver::General, true},
        {{{2024, "KO", "0001"}, 3, "KO"}, "L", StartDriver::Invoice, false},
        {{{2024, "AK", "0001"}, 3, "AK"}, "M", StartDriver::General, true},
        {{{2024, "B1", "0003"}, 3, "BA"}, "M", StartDriver::Bank, false},
        {{{2024, "P1", "0007"}, 3, "PT"}, "M", StartDriver::Invoice, false},
    };
    for (const Case &c : cases) {
        const FoundVoucherRoute route = RouteOfFoundVoucher(book.db, c.voucher, c.mode);
        EXPECT_EQ(route.driver, c.driver) << c.voucher.kind.toStdString();
        EXPECT_EQ(route.recompute, c.recompute) << c.voucher.kind.toStdString();
    }

    // The general-journal entry registers itself; until then the browser says so.
    auto &table = StoredVoucherDriverTable();
    const auto before = table.find(StartDriver::General) != table.end()
                            ? table[StartDriver::General]
                            : StoredVoucherDriver();
    table.erase(StartDriver::General);
    const FoundVoucher general{{2012, "VE", "0009"}, 3, "VE"};
    dialogs.ok(kEntryNotAvailable);
    EXPECT_FALSE(OpenFoundVoucher(book.db, nullptr, general, "L"));
    QStringList opened;
    table[StartDriver::General] = [&](QWidget *, const QString &mode, const QString &year,
                                      const QString &journal, const QString &number, bool) {
        opened << mode + "|" + year + "|" + journal + "|" + number;
        return 1;
    };
    EXPECT_TRUE(OpenFoundVoucher(book.db, nullptr, general, "L"));
    EXPECT_EQ(opened, QStringList{"L|2012|VE|0009"});
    if (before)
        table[StartDriver::General] = before;
    else
        table.erase(StartDriver::General);
}

} // namespace

namespace {

TEST_F(SearchBook, GeneralVoucherPrintOpenedWithANumberPrintsAtOnceWithEveryLine)
{
    book.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2024, 'Minta Kft.')");
    Line("VE", "0009", 2, "911", "311", 7, "", "Élő sor");
    TFormVEBizLista form(book.db);
    form.StartPrinter = false;
    form.EditEv->setValue(2024);
    form.EditNaplo->setText("VE");
    form.EditBizszam->setText("0009");
    form.show();
    QTRY_VERIFY(!form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const QString file = ProgramSettings().PrivateDir + "VegyesBizTetelek.xml";
    EXPECT_EQ(wztest::ListBands(file, {"DETAIL"}),
              (QStringList{"0|||5.00||911|311|Törölt", "0|||7.00||911|311|Élő sor"}));

    TFormVEBizLista empty(book.db);
    empty.show();
    EXPECT_EQ(empty.EditEv->value(), QDate::currentDate().year());
    dialogs.ok("Naplót kötelező megadni!");
    empty.BtnOKClick();
    EXPECT_TRUE(empty.isVisible());
}

} // namespace
