// SQL console: parameter lines and their filling, the parameter prompt, the
// CSV of a result against its golden file, the escaped print file, and an
// empty result.
#include "core/browser/datasetmodel.h"
#include "core/settings/programsettings.h"
#include "core/sql/unisqlquery.h"
#include "mainwindow/admin/formsql.h"
#include "mainwindow/admin/sqlconsole.h"
#include "tests/support/companydb.h"
#include "tests/support/golden.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

const QString kStoredQuery = QStringLiteral("/* PARAM Év=PEV */\n"
                                            "select TIPUS, BIZSZAM, SZOVEG1 from bizfej\n"
                                            "where EV=:PEV order by BIZSZAM");

class SqlConsole : public ::testing::Test {
protected:
    wztest::CompanyDb db;
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        db.voucher("K1", "K1/0001", "KI");
        db.voucher("K1", "K1/0002", "KI");
        db.voucher("K1", "K1/0003", "KI", "2023-03-01", "HUF", 2023);
        db.exec("UPDATE BIZFEJ SET SZOVEG1='Áru <szállítás> & \"díj\"' WHERE BIZSZAM='K1/0001'");
        db.folder.put("SQL/bizonylatok.sql", kStoredQuery.toUtf8().replace("É", "\xc9"));
    }
    // Opens the stored query with the year typed into its prompt.
    void OpenWithYear(TFormSQL &form, const QString &year)
    {
        form.show();
        form.BtnStartClick();
        QTimer::singleShot(0, &form, [&form, year] {
            ASSERT_EQ(form.ParamEdits().size(), 1);
            form.ParamEdits()[0]->setText(year);
            form.BtnParamOK->click();
        });
        form.BtnOpenClick();
    }
};

TEST_F(SqlConsole, ParameterLinesGiveCaptionAndName)
{
    const QStringList lines{"select 1", "/* PARAM Év=PEV */", "/* PARAM Napló=  NAPLO*/",
                            "-- no parameter = here", "/* PARAM Tól=TOL x */"};
    const QList<SqlParameterLine> params = ParseSqlParameters(lines);
    ASSERT_EQ(params.size(), 3);
    EXPECT_EQ(params[0].line, 1);
    EXPECT_EQ(params[0].caption, "Év");
    EXPECT_EQ(params[0].name, "PEV");
    EXPECT_EQ(params[1].caption, "Napló");
    EXPECT_EQ(params[1].name, "NAPLO");
    EXPECT_EQ(params[2].name, "TOL");
    EXPECT_EQ(FillSqlParameters("where EV=:PEV and X=:pev and Y=:PEVSZAM and T=':NAPLO'",
                                params.mid(0, 2), {"2024", "'K1'"}),
              "where EV=2024 and X=2024 and Y=:PEVSZAM and T=''K1''");
    // A value is taken as typed, never searched again.
    EXPECT_EQ(FillSqlParameters(":PEV :NAPLO", params.mid(0, 2), {":NAPLO", "x"}), ":NAPLO x");
}

TEST_F(SqlConsole, StoredQueryAsksItsParameterAndSavesTheRowsAsCsv)
{
    TFormSQL form(db.db);
    form.FormActivate();
    EXPECT_EQ(form.ComboFiles->currentText(), "bizonylatok.sql");
    EXPECT_TRUE(form.BtnStart->isEnabled());
    OpenWithYear(form, "2024");
    EXPECT_EQ(form.LabelCount->text(), "2.db adat");
    EXPECT_TRUE(form.BtnMentes->isEnabled());
    EXPECT_TRUE(form.BtnNyomtatas->isEnabled());

    const QString csv = db.folder.file("eredmeny.csv");
    dialogs.ok("Exportálva");
    // The CSV writer of the console, on the result the grid shows.
    TUniSQLQuery again;
    again.SetDatabase(&db.db);
    again.SetSQL("select TIPUS, BIZSZAM, SZOVEG1 from bizfej where EV=2024 order by BIZSZAM");
    again.Open();
    EXPECT_EQ(ExportResultCsv(again, csv), 2);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    wztest::ExpectGolden(f.readAll(), "tests/mainwindow/admin/golden", "sqlconsole.csv");

    // Printing escapes what HTML would read as markup.
    ProgramSettings().PrivateDir = db.folder.path();
    WriteResultHtml(again, {"TIPUS", "BIZSZAM", "SZOVEG1"}, form.PrintFile(), "bizonylatok",
                    QDate(2024, 5, 6));
    const QByteArray html = db.folder.get("TEMP.HTM");
    EXPECT_TRUE(html.contains("<h1>bizonylatok</h1><h2></h2>\r\n<h3>2024.05.06</h3>"));
    EXPECT_TRUE(
        html.contains("<td>\xc1ru &lt;sz\xe1ll\xedt\xe1s&gt; &amp; &quot;d\xedj&quot;</td>"))
        << html.toStdString();
}

TEST_F(SqlConsole, TheCsvWritesAPartnerNamedLikeAFormulaAsTextAndAmountsAsNumbers)
{
    db.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('12345678', "
            "'=HYPERLINK(\"http://x\",\"y\")')");
    TUniSQLQuery result;
    result.SetDatabase(&db.db);
    result.SetSQL("select PNEV1, -1234.5 AS FT from PARTNER");
    result.Open();
    dialogs.ok("Exportálva");
    EXPECT_EQ(ExportResultCsv(result, db.folder.file("p.csv")), 1);
    EXPECT_EQ(db.folder.get("p.csv"), "\"'=HYPERLINK('http://x','y')\";-1234.5000;\r\n");
}

TEST_F(SqlConsole, NoRowsDisableSavingAndPrinting)
{
    TFormSQL form(db.db);
    form.FormActivate();
    OpenWithYear(form, "1999");
    EXPECT_EQ(form.LabelCount->text(), "0.db adat");
    EXPECT_FALSE(form.BtnMentes->isEnabled());
    EXPECT_FALSE(form.BtnNyomtatas->isEnabled());
}

TEST_F(SqlConsole, TypedStatementWithoutParametersRunsAtOnceAndErrorsKeepTheConsole)
{
    TFormSQL form(db.db);
    form.show();
    form.Memo->setPlainText(
        "update BIZFEJ set SZOVEG2='x' where EV=2023; delete from BIZFEJ where EV=2024");
    form.BtnExecClick();
    EXPECT_EQ(db.rows("select EV, SZOVEG2 from BIZFEJ"), QStringList{"2023|x"});
    form.Memo->setPlainText("select nincs from sehol");
    dialogs.ok("MySQL Error");
    form.BtnOpenClick();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.BtnOpen->isEnabled());
}

TEST_F(SqlConsole, TextAndBlobColumnsAreShownLongTextsCutInTheirCellOnly)
{
    db.exec("CREATE TABLE MELL (NEV char(10), LEIRAS text, ADAT blob, KEP blob)");
    db.exec("INSERT INTO MELL VALUES ('egy', 'Hosszú leírás', 'bájtok szövege', "
            "unhex('00FF10'))");
    TFormSQL form(db.db);
    form.show();
    // The model's texts of the first row, as the grid shows them.
    auto shown = [&form] {
        QStringList row;
        for (int c = 0; c < form.Grid->model()->columnCount(); ++c)
            row << form.Grid->model()->index(0, c).data().toString();
        return row;
    };
    form.Memo->setPlainText("select NEV, LEIRAS, ADAT, KEP from MELL");
    form.BtnOpenClick();
    EXPECT_EQ(shown(), QStringList({"egy", "Hosszú leírás", "bájtok szövege", "0x00FF10"}));

    form.Memo->setPlainText("select 'a' x, repeat('b',70000) y, 2 z");
    form.BtnOpenClick();
    const QString cut = QString(TDataSetModel::kCellTextLimit, 'b') + QChar(0x2026);
    EXPECT_EQ(shown(), QStringList({"a", cut, "2"}));
    // The saved file has the whole text.
    dialogs.ok("Exportálva");
    ExportResultCsv(*static_cast<TDataSetModel *>(form.Grid->model())->DataSet(),
                    db.folder.file("hosszu.csv"));
    EXPECT_EQ(db.folder.get("hosszu.csv"), "\"a\";\"" + QByteArray(70000, 'b') + "\";2;\r\n");
}

} // namespace
