// The operators' browser offscreen: what an administrator and what any other
// operator may do, the checks of a new operator, and the "Dolgozók" menu.
#include "masterdata/operators/formdolgozo.h"

#include "core/dbcontrols/dbcheckbox.h"
#include "core/dbcontrols/dbedit.h"
#include "core/forms/programprinter.h"
#include "core/sql/sqlerror.h"
#include "tests/masterdata/operators/operatorsfixture.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

// Types into a field as a user would, replacing its text.
void Type(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

class OperatorsForm : public OperatorsFixture {
protected:
    void LogIn(const QString &code, unsigned rights)
    {
        ProgramSettings().CurrentUser = code;
        ProgramSettings().UserRights = rights;
    }
    // Runs the browser with the list driven by `drive`; the data form's
    // answers are queued by `drive` itself before it opens the form.
    void Browse(TFormDolgozo &form, const std::function<void(TFormDBBrowser &)> &drive)
    {
        dialogs.form("FormDBBrowser", [drive](QDialog &d) {
            d.show();
            auto &w = static_cast<TFormDBBrowser &>(d);
            drive(w);
            w.BtnBezar->click();
            return d.result();
        });
        form.Browser->SplitWindow = false;
        form.Browser->Execute();
    }
    // The data form answered by `act` (shown first, so it sets itself up).
    void EditWith(std::function<int(TFormDolgozo &)> act)
    {
        dialogs.form("FormDolgozo", [act](QDialog &d) {
            d.show();
            const int result = act(static_cast<TFormDolgozo &>(d));
            d.hide();
            return result;
        });
    }
    static void SelectCode(TFormDBBrowser &w, const QString &code)
    {
        for (int r = 0; r < w.Model->rowCount(); ++r)
            if (w.Model->index(r, 0).data().toString() == code)
                w.DBGrid->setCurrentIndex(w.Model->index(r, 0));
    }
    QString Column(const QString &code, const QString &column)
    {
        return Value("SELECT " + column + " FROM DOLGOZO WHERE DOLGOZO='" + code + "'");
    }

    ScriptedDialogs dialogs;
};

TEST_F(OperatorsForm, AnAdministratorAddsAnOperatorWithRightsJournalsAndAHashedPassword)
{
    TwoOperators();
    LogIn("NAGY", 0b11);
    TFormDolgozo form(t.db);
    Browse(form, [this](TFormDBBrowser &w) {
        EditWith([](TFormDolgozo &f) {
            EXPECT_FALSE(f.EditKod->isReadOnly());
            EXPECT_EQ(f.focusWidget(), f.EditKod);
            EXPECT_FALSE(f.CBAdmin->ReadOnly());
            Type(f.EditKod, "uj");
            EXPECT_EQ(f.EditKod->text(), "UJ");
            Type(f.EditNev, "Új Ügyintéző");
            Type(f.EditJelszo, "első jelszó");
            Type(f.EditNaplok, "k1, b2");
            f.CBKonyvelo->click();
            f.CBVezeto->click();
            f.BtnOK->click();
            return f.result();
        });
        w.BtnUj->click();
    });
    EXPECT_EQ(Column("UJ", "MEGN"), "Új Ügyintéző");
    EXPECT_EQ(Column("UJ", "CONCAT(JOGOK1,JOGOK2,JOGOK3,JOGOK4,JOGOK5,JOGOK6)"), "INNINN");
    EXPECT_EQ(Column("UJ", "NAPLOJOGOK"), "K1,B2");
    EXPECT_TRUE(VerifyOperatorPassword("első jelszó", Column("UJ", "PSW")));
    EXPECT_TRUE(wztest::HasTheProgramsCount(Column("UJ", "PSW")));
    EXPECT_EQ(Column("UJ", "MODUSR"), "NAGY");
    EXPECT_EQ(Column("UJ", "UTMOD"), QDate::currentDate().toString("yyyy.MM.dd"));
    EXPECT_TRUE(CheckOperatorLogin(t.db, "uj", "első jelszó", QString()));
}

TEST_F(OperatorsForm, ANewOperatorNeedsAFreeCodeANameAndAPassword)
{
    TwoOperators();
    LogIn("NAGY", 0b11);
    const struct {
        const char *code, *name, *password, *message;
    } cases[] = {
        {"KISS", "Másik Kiss", "x", "Már van ilyen!"},
        {"", "Név Nélküli", "x", "Dolgozó kód nem lehet üres!"},
        {"NEVTELEN", "", "x", "Nevet kötelező megadni!"},
        {"JELSZOTLAN", "Jelszó Nélkül", "", "Jelszót kötelező megadni!"},
    };
    TFormDolgozo form(t.db);
    Browse(form, [&](TFormDBBrowser &w) {
        for (const auto &c : cases) {
            EditWith([&](TFormDolgozo &f) {
                Type(f.EditKod, c.code);
                Type(f.EditNev, QString::fromUtf8(c.name));
                Type(f.EditJelszo, c.password);
                dialogs.ok(QString::fromUtf8(c.message));
                f.BtnOK->click();
                EXPECT_EQ(f.result(), 0) << c.message; // refused: the form stays
                return int(QDialog::Rejected);
            });
            w.BtnUj->click();
        }
    });
    EXPECT_EQ(OperatorCount(t.db), 2);
    EXPECT_EQ(Column("KISS", "MEGN"), "Kiss Anna");
}

TEST_F(OperatorsForm, AnOperatorEditsOnlyTheirOwnRowAndNeverTheRights)
{
    TwoOperators();
    LogIn("KISS", 0b01);
    TFormDolgozo form(t.db);
    Browse(form, [this](TFormDBBrowser &w) {
        SelectCode(w, "NAGY");
        EXPECT_FALSE(w.BtnModosit->isEnabled());
        EXPECT_FALSE(w.BtnUj->isEnabled());
        EXPECT_FALSE(w.BtnTorol->isEnabled());
        SelectCode(w, "KISS");
        EXPECT_TRUE(w.BtnModosit->isEnabled());
        EXPECT_TRUE(w.BtnUj->isEnabled());
        EXPECT_FALSE(w.BtnTorol->isEnabled()); // never for a non-administrator
        EditWith([](TFormDolgozo &f) {
            EXPECT_TRUE(f.EditKod->isReadOnly());
            EXPECT_EQ(f.focusWidget(), f.EditNev);
            EXPECT_EQ(f.EditJelszo->text(), ""); // the stored password is never shown
            EXPECT_TRUE(f.CBAdmin->ReadOnly());
            EXPECT_TRUE(f.EditNaplok->ReadOnly());
            f.CBAdmin->click();
            EXPECT_FALSE(f.CBAdmin->isChecked());
            Type(f.EditNev, "Kiss Anna Mária");
            Type(f.EditTel, "06-1-234-5678");
            Type(f.EditJelszo, "uj-titok");
            f.BtnOK->click();
            return f.result();
        });
        QTest::keyClick(w.DBGrid, Qt::Key_F4);
    });
    EXPECT_EQ(Column("KISS", "MEGN"), "Kiss Anna Mária");
    EXPECT_EQ(Column("KISS", "TEL"), "06-1-234-5678");
    EXPECT_EQ(Column("KISS", "CONCAT(JOGOK1,JOGOK2)"), "IN");
    EXPECT_EQ(Column("KISS", "NAPLOJOGOK"), "K1, B1");
    EXPECT_TRUE(CheckOperatorLogin(t.db, "KISS", "uj-titok", QString()));
    EXPECT_EQ(Column("NAGY", "MEGN"), "Nagy Béla");
}

TEST_F(OperatorsForm, TheStoreRefusesAnotherOperatorsRowToANonAdministrator)
{
    TwoOperators();
    LogIn("KISS", 0b01);
    TFormDolgozo form(t.db);
    TUniSQLTable &table = form.TableDolgozo;
    for (table.First(); table.FieldByName("DOLGOZO").AsString() != "NAGY"; table.Next()) {
    }
    table.Edit();
    table.FieldByName("JOGOK2").SetAsString("N");
    EXPECT_THROW(table.Post(), EDatabaseError);
    table.Cancel();
    EXPECT_EQ(Column("NAGY", "JOGOK2"), "I");
}

TEST_F(OperatorsForm, DeleteOnlyForAnAdministratorWithTwoRowsAndNeverTheAdminRow)
{
    TwoOperators();
    AddOperator("ADMIN", "Rendszergazda", "a", "IIIIII", "MIND");
    LogIn("NAGY", 0b11);
    TFormDolgozo form(t.db);
    Browse(form, [this](TFormDBBrowser &w) {
        dialogs.yes("Törölni akarja ezt az adatot?");
        SelectCode(w, "ADMIN");
        EXPECT_FALSE(w.BtnTorol->isEnabled());
        SelectCode(w, "KISS");
        ASSERT_TRUE(w.BtnTorol->isEnabled());
        w.BtnTorol->click();
        SelectCode(w, "NAGY");
        EXPECT_TRUE(w.BtnTorol->isEnabled());
    });
    EXPECT_EQ(Column("KISS", "MEGN"), "(none)");

    t.exec("DELETE FROM DOLGOZO WHERE DOLGOZO<>'NAGY'");
    TFormDolgozo last(t.db);
    Browse(last, [](TFormDBBrowser &w) { EXPECT_FALSE(w.BtnTorol->isEnabled()); });
}

TEST_F(OperatorsForm, SavingAgainWithoutAPasswordKeepsTheStoredHash)
{
    TwoOperators();
    LogIn("NAGY", 0b11);
    const QString before = Column("KISS", "PSW");
    TFormDolgozo form(t.db);
    Browse(form, [this](TFormDBBrowser &w) {
        SelectCode(w, "KISS");
        for (int i = 0; i < 2; ++i) {
            EditWith([](TFormDolgozo &f) {
                Type(f.EditEmail, "kiss@example.hu");
                f.BtnOK->click();
                return f.result();
            });
            w.BtnModosit->click();
        }
    });
    EXPECT_EQ(Column("KISS", "PSW"), before);
    EXPECT_EQ(Column("KISS", "EMAIL"), "kiss@example.hu");
}

TEST_F(OperatorsForm, WhoeverOpensAnEmptyTableSetsUpTheFirstOperator)
{
    EnsureOperatorsTable(t.db);
    PrepareOperatorsForLogin(t.db);
    LogIn("", 0);
    TFormDolgozo form(t.db);
    Browse(form, [this](TFormDBBrowser &w) {
        ASSERT_TRUE(w.BtnUj->isEnabled());
        EditWith([](TFormDolgozo &f) {
            EXPECT_FALSE(f.CBAdmin->ReadOnly());
            Type(f.EditKod, "FONOK");
            Type(f.EditNev, "Első Főnök");
            Type(f.EditJelszo, "f");
            f.CBKonyvelo->click();
            f.CBAdmin->click();
            Type(f.EditNaplok, "MIND");
            f.BtnOK->click();
            return f.result();
        });
        w.BtnUj->click();
        // Now there is an operator, and it is not the user's own.
        EXPECT_FALSE(w.BtnUj->isEnabled());
        EXPECT_FALSE(w.BtnModosit->isEnabled());
    });
    EXPECT_EQ(Column("FONOK", "CONCAT(JOGOK1,JOGOK2,NAPLOJOGOK)"), "IIMIND");
}

TEST_F(OperatorsForm, TheMenuOpensTheBrowserOnlyForAnAdministratorOrAtMostOneRow)
{
    TwoOperators();
    LogIn("KISS", 0b01);
    dialogs.ok("Ezt a funkciót csak ADMIN jogosultsággal");
    RunOperatorsMenu(t.db);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].caption, "JOGOSULTSÁG ELLENŐRZÉSE!");

    LogIn("NAGY", 0b11);
    dialogs.form("FormDBBrowser", QDialog::Rejected);
    dialogs.ok("A változások életbe lépéséhez újra be kell indítani a programot!");
    RunOperatorsMenu(t.db);
    EXPECT_EQ(dialogs.asked().last().caption, "FIGYELEM!");
    EXPECT_EQ(ProgramSettings().UserJournals, "MIND"); // re-read for the current user

    t.exec("DELETE FROM DOLGOZO WHERE DOLGOZO='NAGY'");
    LogIn("KISS", 0b01);
    dialogs.form("FormDBBrowser", QDialog::Rejected);
    dialogs.ok("A változások életbe lépéséhez");
    RunOperatorsMenu(t.db);
    EXPECT_EQ(ProgramSettings().UserJournals, "K1,B1");
}

TEST_F(OperatorsForm, TheListHidesRightsAndPasswordsAndPrintsThem)
{
    TwoOperators();
    LogIn("NAGY", 0b11);
    QTemporaryDir dir;
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(dir.filePath("dolgozok.pdf"));
    TFormDolgozo form(t.db);
    Browse(form, [this](TFormDBBrowser &w) {
        QStringList headings;
        for (int c = 0; c < w.Model->columnCount(); ++c)
            headings << w.Model->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(headings, QStringList({"*Kód", "Név", "E-mail", "Tel", "NAPLOJOGOK", "Mód.dátum",
                                         "Módosította"}));
        EXPECT_EQ(w.BtnExtra1->text(), "Adat import");
        dialogs.ok("Nyomtatás folyamatban");
        w.BtnNyomtatas->click();
    });
    QProcess p;
    p.start("pdftotext", {dir.filePath("dolgozok.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Dolgozók")) << text.toStdString();
    EXPECT_TRUE(text.contains("Kiss Anna"));
    EXPECT_TRUE(text.contains("JOGOK2")); // the rights are printed, the passwords never
    EXPECT_FALSE(text.contains("PSW"));
    EXPECT_FALSE(text.contains("pbkdf2"));
}

} // namespace
