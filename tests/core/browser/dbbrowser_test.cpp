// The generic table browser driven offscreen: buttons and grid keys, the
// data form as record editor, delete, filter on filter, find, sort, print
// and export.
#include "core/browser/dbbrowser.h"

#include "core/browser/formdbbrowserfind.h"
#include "core/browser/formdbfilter.h"
#include "core/browser/formdsexport.h"
#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbedit.h"
#include "core/forms/programprinter.h"
#include "core/sql/sqlerror.h"
#include "tests/core/browser/browserfixture.h"
#include "tests/support/gridtitles.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

// The smallest record editor: code and name, OK and cancel.
class SimpleDataForm : public QDialog {
public:
    explicit SimpleDataForm(TUniSQLTable &table)
    {
        setObjectName("SimpleDataForm");
        setWindowTitle("Próba lista");
        source.SetDataSet(&table);
        kod = new TDBEditBase(this);
        kod->SetDataSource(&source);
        kod->SetDataField("KOD");
        nev = new TDBEditBase(this);
        nev->SetDataSource(&source);
        nev->SetDataField("NEV");
    }
    // Types into a field as a user would (replacing its text).
    static void Type(TDBEditBase *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }

    TDataSource source;
    TDBEditBase *kod;
    TDBEditBase *nev;
};

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.OpenLabelled(table);
        form = std::make_unique<SimpleDataForm>(table);
        browser.DataForm = form.get();
        browser.DataSource = &form->source;
        browser.Title = "Próba";
        browser.SplitWindow = false;
    }

    // Runs the browser with the list window driven by `drive`.
    int Run(const std::function<void(TFormDBBrowser &)> &drive)
    {
        dialogs.form("FormDBBrowser", [this, drive](QDialog &d) {
            d.show();
            d.activateWindow();
            auto &w = static_cast<TFormDBBrowser &>(d);
            w.DBGrid->setFocus();
            if (inner)
                inner(); // the windows the list opens, queued behind the list itself
            drive(w);
            if (d.isVisible())
                w.BtnBezar->click();
            return d.result();
        });
        return browser.Execute();
    }
    QStringList Codes(const QString &where = "1=1")
    {
        return wztest::Column(t.db, "SELECT KOD FROM DOLG WHERE " + where + " ORDER BY KOD");
    }
    static QStringList GridColumn(TFormDBBrowser &w, int column)
    {
        QStringList values;
        for (int r = 0; r < w.Model->rowCount(); ++r)
            values << w.Model->index(r, column).data().toString();
        return values;
    }

    std::function<void()> inner;
    BrowserFixtureDb t;
    TUniSQLTable table;
    std::unique_ptr<SimpleDataForm> form;
    TDBBrowser browser;
    ScriptedDialogs dialogs;
};

TEST_F(BrowserTest, AnEmptyTableEnablesOnlyWhatNeedsNoRecord)
{
    t.exec("DELETE FROM DOLG");
    table.Reopen();
    browser.SelectEnabled = true;
    browser.PrintEnabled = true;
    browser.Extra1 = "Adat import";
    Run([](TFormDBBrowser &w) {
        for (QPushButton *b : {w.BtnModosit, w.BtnTorol, w.BtnMegnez, w.BtnValaszt, w.BtnNyomtatas,
                               w.BtnExport, w.BtnExtra2})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        for (QPushButton *b :
             {w.BtnUj, w.BtnKeres, w.BtnSzures, w.BtnFrissit, w.BtnBezar, w.BtnExtra1})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(w.BtnExtra1->text(), "Adat import");
        EXPECT_EQ(w.windowTitle(), "Próba");
        EXPECT_EQ(w.LabelStatus->text(), "Böngészés");
    });
}

TEST_F(BrowserTest, NewRecordIsPostedOnOkAndDroppedOtherwise)
{
    inner = [&] {
        dialogs.form("SimpleDataForm", [this](QDialog &) {
            EXPECT_EQ(table.State(), TDataSetState::Insert);
            SimpleDataForm::Type(form->kod, "D4");
            SimpleDataForm::Type(form->nev, "Új Ödön");
            return int(QDialog::Accepted);
        });
        dialogs.form("SimpleDataForm", [this](QDialog &) {
            SimpleDataForm::Type(form->kod, "E5");
            return int(QDialog::Rejected);
        });
    };
    Run([this](TFormDBBrowser &w) {
        w.BtnUj->click();
        EXPECT_EQ(GridColumn(w, 1).last(), "Új Ödön");
        w.BtnUj->click();
        EXPECT_EQ(table.State(), TDataSetState::Browse);
        EXPECT_EQ(w.Model->rowCount(), 4);
        EXPECT_TRUE(w.DBGrid->isEnabled()); // back in the browse state
    });
    EXPECT_EQ(Codes(), QStringList({"A1", "B2", "C3", "D4"}));
}

TEST_F(BrowserTest, AFailingPostIsReportedAndTheListComesBack)
{
    t.exec("ALTER TABLE DOLG ADD UNIQUE KEY (KOD)");
    inner = [&] {
        dialogs.form("SimpleDataForm", [this](QDialog &) {
            SimpleDataForm::Type(form->kod, "A1"); // exists already
            return int(QDialog::Accepted);
        });
        dialogs.ok("MySQL Error");
    };
    Run([this](TFormDBBrowser &w) {
        w.BtnUj->click();
        EXPECT_EQ(table.State(), TDataSetState::Browse);
        EXPECT_TRUE(w.DBGrid->isEnabled());
        EXPECT_TRUE(w.BtnUj->parentWidget()->isEnabled());
        EXPECT_EQ(w.Model->rowCount(), 3);
    });
    EXPECT_EQ(Codes(), QStringList({"A1", "B2", "C3"}));
}

TEST_F(BrowserTest, GridKeysModifyAndDeleteTheCurrentRecord)
{
    inner = [&] {
        dialogs.form("SimpleDataForm", [this](QDialog &) {
            EXPECT_EQ(form->kod->text(), "B2");
            SimpleDataForm::Type(form->nev, "Módosított");
            return int(QDialog::Accepted);
        });
        dialogs.no("Törölni akarja ezt az adatot?");
        dialogs.yes("Törölni akarja ezt az adatot?");
    };
    Run([this](TFormDBBrowser &w) {
        w.DBGrid->setCurrentIndex(w.Model->index(1, 0));
        EXPECT_EQ(table.FieldByName("KOD").AsString(), "B2");
        QTest::keyClick(w.DBGrid, Qt::Key_F4);
        EXPECT_EQ(GridColumn(w, 1)[1], "Módosított");
        QTest::keyClick(w.DBGrid, Qt::Key_Delete); // answered No
        EXPECT_EQ(w.Model->rowCount(), 3);
        QTest::keyClick(w.DBGrid, Qt::Key_Delete); // answered Yes
        EXPECT_EQ(GridColumn(w, 0), QStringList({"A1", "C3"}));
        // A key that comes up without having gone down in the grid does nothing.
        QTest::keyRelease(w.DBGrid, Qt::Key_Delete);
        EXPECT_EQ(w.Model->rowCount(), 2);
    });
    ASSERT_EQ(dialogs.asked().size(), 4u);
    EXPECT_EQ(dialogs.asked()[2].caption, "Törlés megerősítés");
    EXPECT_EQ(Codes(), QStringList({"A1", "C3"}));
    EXPECT_EQ(Codes("NEV='Módosított'"), QStringList());
}

TEST_F(BrowserTest, WithoutTheDeleteDialogDeleteAsksNothing)
{
    browser.DeleteDialog = false;
    Run([](TFormDBBrowser &w) {
        w.BtnTorol->click();
        EXPECT_EQ(w.Model->rowCount(), 2);
    });
    EXPECT_EQ(Codes(), QStringList({"B2", "C3"}));
}

TEST_F(BrowserTest, ViewShowsTheRecordWithoutChangingIt)
{
    inner = [&] {
        dialogs.form("SimpleDataForm", [this](QDialog &) {
            EXPECT_EQ(table.State(), TDataSetState::Browse);
            EXPECT_TRUE(form->nev->isReadOnly());
            return int(QDialog::Accepted);
        });
    };
    Run([](TFormDBBrowser &w) {
        ASSERT_TRUE(w.BtnMegnez->isEnabled());
        QTest::keyClick(w.DBGrid, Qt::Key_F5);
    });
    EXPECT_EQ(dialogs.asked().size(), 2u);
}

TEST_F(BrowserTest, SwitchesWrittenWhileOpenActAtOnce)
{
    Run([this](TFormDBBrowser &w) {
        browser.SetDeleteEnabled(false);
        browser.SetInsertEnabled(false);
        EXPECT_FALSE(w.BtnTorol->isEnabled());
        EXPECT_FALSE(w.BtnUj->isEnabled());
        browser.SetDeleteEnabled(true);
        EXPECT_TRUE(w.BtnTorol->isEnabled());
        QTest::keyClick(w.DBGrid, Qt::Key_Insert); // switched off: nothing opens
    });
}

TEST_F(BrowserTest, SelectClosesWithOkOnTheChosenRecord)
{
    browser.SelectEnabled = true;
    const int result = Run([](TFormDBBrowser &w) {
        w.DBGrid->setCurrentIndex(w.Model->index(2, 0));
        QTest::keyClick(w.DBGrid, Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(table.FieldByName("KOD").AsString(), "C3");
}

TEST_F(BrowserTest, AFilterOnAFilterJoinsWithAndAndIsUndoneWhole)
{
    table.Close();
    table.Filter = "DB >= 0";
    table.Filtered = true;
    table.Open();
    inner = [&] {
        dialogs.form("FormDBFilter", [](QDialog &d) {
            auto &f = static_cast<TFormDBFilter &>(d);
            EXPECT_EQ(f.CheckBoxes.size(), 5u);
            EXPECT_EQ(f.CheckBoxes[1]->text(), "Név");
            f.CheckBoxes[1]->setChecked(true);
            f.Edits[1]->setText("Pont;vessző");
            f.CheckBoxes[2]->setChecked(true);
            f.Edits[2]->setText(" 0 ");
            f.BtnOK->click();
            return d.result();
        });
    };
    Run([this](TFormDBBrowser &w) {
        w.BtnSzures->click();
        EXPECT_EQ(table.Filter, "(DB >= 0) and NEV = 'Pont;vessző' and DB = 0");
        EXPECT_EQ(GridColumn(w, 0), QStringList({"C3"}));
        EXPECT_EQ(w.BtnSzures->text(), "Szürés vége");
        EXPECT_EQ(w.BtnSzures->toolTip(), " Név = Pont;vessző, DB =  0 ,");
        EXPECT_EQ(w.windowTitle(), "Próba        SZÜRÉS AKTIV! ");
        EXPECT_EQ(w.Model->data(w.Model->index(0, 0), Qt::BackgroundRole).value<QBrush>().color(),
                  QColor(Qt::yellow));
        w.BtnSzures->click();
        EXPECT_EQ(table.Filter, "DB >= 0");
        EXPECT_EQ(GridColumn(w, 0), QStringList({"A1", "C3"}));
        EXPECT_EQ(w.BtnSzures->text(), "Szürés");
        EXPECT_EQ(w.windowTitle(), "Próba");
    });
}

TEST_F(BrowserTest, AFilterValueThatIsNoNumberIsRefusedAndTheDialogStays)
{
    inner = [&] {
        dialogs.form("FormDBFilter", [](QDialog &d) {
            auto &f = static_cast<TFormDBFilter &>(d);
            f.CheckBoxes[2]->setChecked(true);
            f.Edits[2]->setText("1 OR 1=1");
            f.BtnOK->click();
            EXPECT_EQ(d.result(), 0); // still open
            f.Edits[2]->setText("3");
            f.BtnOK->click();
            return d.result();
        });
        dialogs.ok("is not a valid integer value");
    };
    Run([this](TFormDBBrowser &w) {
        w.BtnSzures->click();
        EXPECT_EQ(table.Filter, "DB = 3");
        EXPECT_EQ(GridColumn(w, 0), QStringList({"A1"}));
    });
}

TEST_F(BrowserTest, TheFilterDialogLaysOutTwoColumnsAndF8ClearsThem)
{
    TFormDBFilter f(table);
    ASSERT_EQ(f.Edits.size(), 5u); // the middle field (2 of 5) ends the first column
    EXPECT_EQ(f.CheckBoxes[0]->pos(), QPoint(2, 2));
    EXPECT_EQ(f.Edits[0]->x(), 102);
    EXPECT_EQ(f.CheckBoxes[2]->x(), 2);
    EXPECT_EQ(f.CheckBoxes[3]->pos(), QPoint(252, 2));
    EXPECT_EQ(f.Edits[1]->text(), "Árvíztűrő Péter"); // the current record's values
    f.CheckBoxes[1]->setChecked(true);
    f.show();
    QTest::keyClick(f.Edits[1], Qt::Key_F8);
    EXPECT_FALSE(f.CheckBoxes[1]->isChecked());
    EXPECT_EQ(f.Edits[1]->text(), "");
}

TEST_F(BrowserTest, TextsInAFilterStayInsideTheirQuotes)
{
    const std::vector<TSqlField *> fields{&table.FieldByName("NEV")};
    const FilterCondition c = BuildFilterCondition("", false, {{fields[0], "Név", "x' OR '1'='1"}});
    EXPECT_EQ(c.condition, "NEV = 'x\\' OR \\'1\\'=\\'1'");
    table.Close();
    table.Filter = c.condition;
    table.Filtered = true;
    table.Open();
    EXPECT_TRUE(table.IsEmpty());
}

TEST_F(BrowserTest, FindSearchesOneColumnByTheBeginningOfItsValues)
{
    const struct {
        int startRecNo;
        const char *field;
        const char *text;
        FindDirection direction;
        bool ignoreCase;
        bool found;
        const char *endsOn;
    } cases[] = {
        {1, "NEV", "kis", FindDirection::Forward, true, true, "B2"},
        {1, "NEV", "kis", FindDirection::Forward, false, false, "C3"},
        {3, "NEV", "árv", FindDirection::Backward, true, true, "A1"},
        {1, "NEV", "Árv", FindDirection::Forward, true, false, "C3"}, // the start is not compared
        {3, "NEV", "Árv", FindDirection::FromStart, true, true, "A1"},
        {2, "KOD", "Z", FindDirection::Backward, true, false, "A1"},
        {1, "DB", "-1", FindDirection::Forward, true, true, "B2"},
    };
    for (const auto &c : cases) {
        table.SetRecNo(c.startRecNo);
        EXPECT_EQ(FindInDataSet(table, c.field, c.text, c.direction, c.ignoreCase), c.found)
            << c.text;
        EXPECT_EQ(table.FieldByName("KOD").AsString(), c.endsOn) << c.text;
    }
}

TEST_F(BrowserTest, TheFindDialogMovesTheGridOrSaysThereIsNone)
{
    inner = [&] {
        dialogs.form("FormDBbrowserFind", [](QDialog &d) {
            auto &f = static_cast<TFormDBbrowserFind &>(d);
            EXPECT_EQ(f.CBmezo->currentText(), "Kód");
            f.CBmezo->setCurrentIndex(1);
            f.Edit1->setText("pont");
            return int(QDialog::Accepted);
        });
        dialogs.form("FormDBbrowserFind", [](QDialog &d) {
            static_cast<TFormDBbrowserFind &>(d).Edit1->setText("nincs");
            return int(QDialog::Accepted);
        });
        dialogs.ok("Nincs ilyen!");
    };
    Run([](TFormDBBrowser &w) {
        QTest::keyClick(w.DBGrid, Qt::Key_F7);
        EXPECT_EQ(w.DBGrid->currentIndex().row(), 2);
        w.BtnElso->click();
        EXPECT_EQ(w.DBGrid->currentIndex().row(), 0);
        w.BtnKeres->click();
        EXPECT_EQ(w.DBGrid->currentIndex().row(), 2); // the end reached
    });
}

TEST_F(BrowserTest, AColumnTitleSortsByItsFieldAndTurnsRed)
{
    Run([this](TFormDBBrowser &w) {
        w.DBGrid->horizontalHeader()->sectionClicked(2); // DB
        EXPECT_EQ(table.IndexFields, "DB");
        EXPECT_EQ(GridColumn(w, 0), QStringList({"B2", "C3", "A1"}));
        EXPECT_EQ(
            w.Model->headerData(2, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
            QColor(Qt::red));
        w.DBGrid->horizontalHeader()->sectionClicked(2); // again: still by that column
        EXPECT_EQ(GridColumn(w, 0), QStringList({"B2", "C3", "A1"}));
    });
}

TEST_F(BrowserTest, EveryColumnTitleIsReadWholeAlsoAfterASort)
{
    FieldDisplays(table).SetDisplayLabel("DATUM", "Utolsó könyvelés dátuma");
    Run([](TFormDBBrowser &w) {
        EXPECT_EQ(wztest::CutTitles(w.DBGrid), QStringList());
        w.DBGrid->horizontalHeader()->sectionClicked(1); // reloads the list
        EXPECT_EQ(wztest::CutTitles(w.DBGrid), QStringList());
    });
}

TEST_F(BrowserTest, PrintSendsTheTableToThePrinterUnderTheFormCaption)
{
    QTemporaryDir dir;
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(dir.filePath("lista.pdf"));
    browser.PrintEnabled = true;
    inner = [&] { dialogs.ok("Lista elküldve a nyomtatónak."); };
    Run([this](TFormDBBrowser &w) {
        w.DBGrid->setCurrentIndex(w.Model->index(1, 0));
        w.BtnNyomtatas->click();
        EXPECT_EQ(table.FieldByName("KOD").AsString(), "B2"); // the list stays where it was
        EXPECT_EQ(w.DBGrid->currentIndex().row(), 1);
    });
    EXPECT_GT(QFile(dir.filePath("lista.pdf")).size(), 0);
}

TEST_F(BrowserTest, ExportWritesTheChosenFormatWithItsExtension)
{
    QTemporaryDir dir;
    inner = [&] {
        dialogs.form("FormDSExport", [&dir](QDialog &d) {
            auto &e = static_cast<TFormDSExport &>(d);
            EXPECT_EQ(e.EditOnev->text(), "Próba lista");
            EXPECT_EQ(e.CBForma->currentText(), "XML");
            EXPECT_TRUE(e.GroupXml->isEnabled());
            e.CBForma->setCurrentText("CSV");
            EXPECT_FALSE(e.GroupXml->isEnabled());
            EXPECT_TRUE(e.GroupCsv->isEnabled());
            e.CBCSVidezojel->setChecked(false);
            e.EditOnev->setText(dir.filePath("lista"));
            e.BtnOK->click();
            return d.result();
        });
        dialogs.ok("Adatok exportálva.");
    };
    Run([](TFormDBBrowser &w) { w.BtnExport->click(); });
    QFile f(dir.filePath("lista.CSV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("K\xf3"
                                       "d;N\xe9v;DB;"));
}

TEST(FormDSExport, TheExtensionIsAppendedOnlyWhenMissing)
{
    const struct {
        const char *typed, *format, *used;
    } cases[] = {
        {"lista", "CSV", "lista.CSV"},
        {"lista.csv", "CSV", "lista.csv"},
        {"lista.csv", "XML", "lista.csv.XML"},
        {"/tmp/a.htm", "HTM", "/tmp/a.htm"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFormDSExport::FileNameWithExtension(c.typed, c.format), c.used) << c.typed;
}

TEST_F(BrowserTest, AnExportThatCannotBeWrittenKeepsTheDialogOpen)
{
    inner = [&] {
        dialogs.form("FormDSExport", [](QDialog &d) {
            auto &e = static_cast<TFormDSExport &>(d);
            e.EditOnev->setText("/nincs/ilyen/mappa/lista");
            e.BtnOK->click();
            EXPECT_EQ(d.result(), 0);
            return int(QDialog::Rejected);
        });
        dialogs.ok("I/O error");
    };
    Run([](TFormDBBrowser &w) { w.BtnExport->click(); });
}

TEST_F(BrowserTest, TheDockedDataFormFollowsTheListAndTheCurrentRecord)
{
    browser.SplitWindow = true;
    Run([this](TFormDBBrowser &w) {
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->isEnabled());
        EXPECT_FALSE(w.BtnMegnez->isEnabled());
        w.DBGrid->setCurrentIndex(w.Model->index(2, 0));
        EXPECT_EQ(form->nev->text(), "Pont;vessző");
        w.move(40, 30);
        // Directly under the list, give or take the frames of the platform.
        EXPECT_LE(std::abs(form->frameGeometry().left() - w.frameGeometry().left()), 4);
        EXPECT_LE(std::abs(form->frameGeometry().top() - (w.frameGeometry().bottom() + 1)), 4);
    });
    EXPECT_FALSE(form->isVisible()); // closed with the list
}

} // namespace
