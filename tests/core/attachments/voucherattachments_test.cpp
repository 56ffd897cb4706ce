// The voucher attachments against the real server: when the window opens,
// what the window stores (numbering, ranges, refusals), the count of forms,
// deleting and moving a voucher's rows, and the step that waits for the
// voucher's UNLOCK TABLES.
#include "core/attachments/attachmentstore.h"
#include "core/attachments/frmmellekl.h"
#include "core/attachments/voucherattachments.h"
#include "core/browser/datasetmodel.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "tests/core/attachments/attachmenttestdb.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class VoucherAttachments : public ::testing::Test {
protected:
    AttachmentTestDb t;
    ScriptedDialogs dialogs;

    QStringList Rows(const QString &number = "P1/0001")
    {
        return t.rows("SELECT SORSZAM, KOD, STOL, SIG FROM MELLEKL WHERE BIZSZAM='" + number +
                      "' ORDER BY SORSZAM");
    }
    bool TableExists() { return !t.rows("SHOW TABLES LIKE 'mellekl'").isEmpty(); }
    void Exec(const QString &sql) { wz::SqlExec(t.db, sql); }
};

// The window of the voucher, open on the screen as the user sees it.
class AttachmentWindow : public VoucherAttachments {
protected:
    TAttachmentRules rules;
    std::unique_ptr<TfrmMellekl> form;

    void Open(const QString &number = "P1/0001")
    {
        ASSERT_TRUE(LoadAttachmentRules(rules, AttachmentRulesPath(t.companyAlias)));
        form = std::make_unique<TfrmMellekl>(t.db, rules, VoucherKey{2024, "P1", number}, "F");
        form->OpenRows();
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Types a range into the panel and confirms it with F9.
    void Type(const QString &code, const QString &from, const QString &to)
    {
        form->ComboKod->setEditText(code);
        form->EditTol->setText(from);
        form->EditIg->setText(to);
        QTest::keyClick(form->EditIg, Qt::Key_F9);
    }
};

TEST_F(VoucherAttachments, WithoutTheRulesFileNoOperationShowsOrTouchesAnything)
{
    t.exec("DROP TABLE MELLEKL");
    t.posted("P1", "P1/0001");
    // No rules at all; then rules of the open company only, which another
    // company's operations never read.
    const QString other = "WZUNOMASIK";
    for (const QString &company : {t.companyAlias, other}) {
        if (company == other)
            t.standardRules();
        EditVoucherAttachments(t.db, company, 2024, "P1", "P1/0001", {"3811", "911"});
        DeleteVoucherAttachments(t.db, company, 2024, "P1", "P1/0001");
        MoveVoucherAttachments(t.db, company, 2024, "P1", "P1/0001", "P1/0009", "P2", 2025);
        ExportAttachmentList(t.db, company);
        EXPECT_TRUE(dialogs.asked().isEmpty()) << company.toStdString();
        EXPECT_FALSE(TableExists()) << company.toStdString();
    }
}

TEST_F(VoucherAttachments, TheWindowOpensByJournalAndAccountOrForExistingRows)
{
    t.standardRules();
    t.exec("DROP TABLE MELLEKL");
    struct Case {
        const char *journal;
        QStringList accounts;
        bool rows;
        const char *defaultCode; // empty: no window
    };
    const Case cases[] = {
        {"P1", {"911", "3812", "3811", "911"}, false, "F"}, // first rule in rule order
        {"P1", {"3812", "911"}, false, "C"},
        {"P1", {"5", "911"}, false, ""},    // no account of a rule
        {"P2", {"3811", "911"}, false, ""}, // journal not named
        {"P2", {"3811", "911"}, true, "F"}, // ... but it has attachments: first rule's code
    };
    for (const Case &c : cases) {
        if (c.rows)
            t.attachment(c.journal, "X/1", 1, "C", "7", "7");
        QString shown;
        if (*c.defaultCode)
            dialogs.form("frmMellekl", [&](QDialog &d) {
                auto &form = static_cast<TfrmMellekl &>(d);
                shown = form.ComboKod->currentText() + " " + form.LabelBizonylat->text();
                if (c.rows)
                    shown = form.EditTol->text() + " " + form.LabelDb->text() + " " +
                            form.LabelBizonylat->text();
                return int(QDialog::Rejected);
            });
        EditVoucherAttachments(t.db, t.companyAlias, 2024, c.journal, "X/1", c.accounts);
        EXPECT_EQ(dialogs.pending(), 0) << c.journal;
        if (!*c.defaultCode)
            EXPECT_TRUE(shown.isEmpty());
        else if (c.rows)
            EXPECT_EQ(shown, QString("7 1. db 2024 %1 X/1").arg(c.journal));
        else
            EXPECT_EQ(shown, QString("%1 2024 %2 X/1").arg(c.defaultCode, c.journal));
    }
    EXPECT_TRUE(TableExists()); // made on the first call, by the exact statement
    EXPECT_EQ(t.rows("SHOW COLUMNS FROM mellekl").size(), 7);
    EXPECT_FALSE(t.db.HoldsTableLocks());
}

TEST_F(VoucherAttachments, TableFaultsAreShownAndTheOperationEnds)
{
    t.standardRules();
    TUniSQLDatabase closed;
    t.Configure(closed);
    closed.Databasename = "nincs_ilyen_adatbazis";
    dialogs.ok("Adatbázishoz nem lehet kapcsolódni: ");
    EditVoucherAttachments(closed, t.companyAlias, 2024, "P1", "P1/0001", {"3811"});
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].lines.value(1), "\"nincs_ilyen_adatbazis\".");

    // A closed connection is opened for the operation and closed again.
    TUniSQLDatabase other;
    t.Configure(other);
    t.attachment("P1", "P1/0001", 1, "F", "1001", "1001");
    DeleteVoucherAttachments(other, t.companyAlias, 2024, "P1", "P1/0001");
    EXPECT_FALSE(other.Connected());
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(AttachmentWindow, AppendingStoresNumberedRowsAndOffersTheNextRange)
{
    t.standardRules();
    Open();
    EXPECT_EQ(form->windowTitle(), "Mellékletek");
    EXPECT_EQ(form->LabelDb->text(), "0. db");
    EXPECT_FALSE(form->PanelEdit->isEnabled());
    QTest::keyClick(form->Grid, Qt::Key_Insert);
    ASSERT_EQ(form->EditMode(), TfrmMellekl::Mode::Append);
    EXPECT_TRUE(form->PanelEdit->isEnabled());
    EXPECT_FALSE(form->PanelGrid->isEnabled());
    EXPECT_EQ(form->ComboKod->currentText(), "F");

    Type("f", "1001", "1010");
    EXPECT_EQ(form->EditMode(), TfrmMellekl::Mode::Append); // the next range at once
    EXPECT_EQ(form->ComboKod->currentText(), "F");
    EXPECT_EQ(form->EditTol->text(), "1011");
    EXPECT_EQ(form->EditIg->text(), "0");
    EXPECT_EQ(form->LabelDb->text(), "10. db");

    // A short number counts from the start of the range; to 0 is one form.
    Type("F", "20", "0");
    EXPECT_EQ(form->EditTol->text(), "21");
    QTest::keyClick(form->EditTol, Qt::Key_Escape);
    EXPECT_EQ(form->EditMode(), TfrmMellekl::Mode::Browse);
    EXPECT_EQ(Rows(), QStringList({"1|F|1001|1010", "2|F|1020|1020"}));
    EXPECT_EQ(form->LabelDb->text(), "11. db");
    EXPECT_EQ(form->Model->rowCount(), 2);
    EXPECT_EQ(form->Model->headerData(0, Qt::Horizontal).toString(), "Kód");
    EXPECT_EQ(form->Model->columnCount(), 3);
    EXPECT_FALSE(t.db.HoldsTableLocks()); // no lock while the window is up

    // F9 in browse mode leaves the window.
    QTest::keyClick(form->Grid, Qt::Key_F9);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(AttachmentWindow, RefusalsKeepTheEditOpenOnTheFieldAtFault)
{
    t.standardRules();
    Open();
    struct Case {
        const char *code, *from, *to;
        const char *message;
        const char *detail;
    };
    const Case cases[] = {
        {"X", "1", "0", "Nem megfelelő kód!", ""},
        {"F", "1a", "0", "Az azonosító csak számokat tartalmazhat!", ""},
        {"F", "1", "", "Az azonosító csak számokat tartalmazhat!", ""},
        {"F", "5", "2005", "Nem megfelelő azonosító!", ""},
        {"F", "1500", "1200", "Nem megfelelő azonosító, -tól nagyobb, mint -ig", "1500 > 1200"},
    };
    QWidget *focus[] = {form->ComboKod, form->EditTol, form->EditIg, form->EditIg, form->EditTol};
    int i = 0;
    for (const Case &c : cases) {
        QTest::keyClick(form->Grid, Qt::Key_Insert);
        dialogs.ok(QString::fromUtf8(c.message));
        Type(c.code, c.from, c.to);
        ASSERT_EQ(dialogs.pending(), 0) << c.message;
        EXPECT_EQ(dialogs.asked().last().lines.value(1), QString::fromUtf8(c.detail));
        EXPECT_EQ(form->EditMode(), TfrmMellekl::Mode::Append) << c.message;
        EXPECT_TRUE(focus[i]->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == focus[i])
            << c.message;
        QTest::keyClick(form->EditTol, Qt::Key_Escape);
        EXPECT_EQ(form->EditMode(), TfrmMellekl::Mode::Browse);
        ++i;
    }
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(AttachmentWindow, LeavingTheCodeShowsTheNumbersAsTheRangeReadsThem)
{
    t.standardRules();
    Open();
    QTest::keyClick(form->Grid, Qt::Key_Insert);
    form->ComboKod->setFocus();
    form->ComboKod->setEditText("f");
    form->EditTol->setText("5");
    form->EditIg->setText("x");
    form->EditTol->setFocus();
    EXPECT_EQ(form->ComboKod->currentText(), "F");
    EXPECT_EQ(form->EditTol->text(), "1005");
    EXPECT_EQ(form->EditIg->text(), "0");
}

TEST_F(AttachmentWindow, ModifyAndDeleteARow)
{
    t.standardRules();
    t.attachment("P1", "P1/0001", 1, "F", "1001", "1001");
    t.attachment("P1", "P1/0001", 2, "C", "7", "0"); // to 0: one form
    Open();
    EXPECT_EQ(form->LabelDb->text(), "2. db");
    EXPECT_EQ(form->EditTol->text(), "1001"); // the first row in the panel
    form->Grid->setFocus();
    QTest::keyClick(form->Grid, Qt::Key_Down);
    EXPECT_EQ(form->ComboKod->currentText(), "C");
    EXPECT_EQ(form->EditTol->text(), "7");

    QTest::keyClick(form->Grid, Qt::Key_F4);
    ASSERT_EQ(form->EditMode(), TfrmMellekl::Mode::Edit);
    Type("C", "7", "9");
    EXPECT_EQ(form->EditMode(), TfrmMellekl::Mode::Browse);
    // Every post numbers its row after the voucher's last one.
    EXPECT_EQ(Rows(), QStringList({"1|F|1001|1001", "3|C|7|9"}));
    EXPECT_EQ(form->LabelDb->text(), "4. db");

    form->Grid->setFocus();
    QTest::keyClick(form->Grid, Qt::Key_Up);
    dialogs.no("Törölni akarja ezt az adatot?");
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    EXPECT_EQ(dialogs.asked().last().caption, "Törlés");
    EXPECT_EQ(Rows().size(), 2);
    dialogs.yes("Törölni akarja ezt az adatot?");
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    EXPECT_EQ(Rows(), QStringList{"3|C|7|9"});
    EXPECT_EQ(form->LabelDb->text(), "3. db");
    dialogs.yes();
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    dialogs.ok("Nincs adat!");
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(VoucherAttachments, DeleteAndMoveWorkOnTheVoucherOnly)
{
    t.standardRules();
    t.attachment("P1", "P1/0001", 1, "F", "1001", "1005");
    t.attachment("P1", "P1/0001", 2, "F", "1006", "1006");
    t.attachment("P1", "P1/0002", 1, "C", "5", "5");
    MoveVoucherAttachments(t.db, t.companyAlias, 2024, "P1", "P1/0001", "X'1", "P2", 2025);
    EXPECT_EQ(t.rows("SELECT EV, TIPUS, BIZSZAM, SORSZAM FROM MELLEKL ORDER BY BIZSZAM, SORSZAM"),
              QStringList({"2024|P1|P1/0002|1", "2025|P2|X'1|1", "2025|P2|X'1|2"}));
    DeleteVoucherAttachments(t.db, t.companyAlias, 2025, "P2", "X'1");
    EXPECT_EQ(t.rows("SELECT BIZSZAM FROM MELLEKL"), QStringList{"P1/0002"});
    EXPECT_EQ(CountAttachmentForms(t.db, {2024, "P1", "P1/0002"}), 1);
}

// The posting-line store calls the step with the voucher tables locked: the
// window opens only after the UNLOCK TABLES, and the voucher's locks hold
// until then.
TEST_F(VoucherAttachments, TheStepWaitsForTheVoucherUnlock)
{
    t.standardRules();
    Exec("lock tables BIZFEJ write,\r\nBIZTET write");
    bool lockedInWindow = true;
    dialogs.form("frmMellekl", [&](QDialog &d) {
        lockedInWindow = t.db.HoldsTableLocks();
        auto &form = static_cast<TfrmMellekl &>(d);
        form.AppendRow();
        form.EditTol->setText("1500");
        form.ConfirmEdit();
        form.CancelEdit();
        return int(QDialog::Rejected);
    });
    EditVoucherAttachmentsWhenUnlocked(t.db, t.companyAlias, 2024, "P1", "P1/0001",
                                       {"3811", "911"});
    EXPECT_EQ(dialogs.pending(), 1);
    // Still under the voucher's lock: a table outside it cannot be read.
    EXPECT_THROW(wztest::Rows(t.db, "SELECT 1 FROM MELLEKL"), EDatabaseError);
    Exec("unlock tables");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(lockedInWindow);
    EXPECT_EQ(Rows(), QStringList{"1|F|1500|1500"});
}

} // namespace
