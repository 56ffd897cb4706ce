// The company data form offscreen: typed through its fields and keys, checked
// in the database, afanyv.ini and the online-invoice client.
#include "core/controls/dateedit.h"
#include "core/nav/navclient.h"
#include "core/nav/navsecret.h"
#include "masterdata/companies/companydata.h"
#include "masterdata/companies/formcegadat.h"
#include "tests/support/companydb.h"
#include "tests/support/navpeer.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class FormCegadatTest : public ::testing::Test, protected wztest::CompanyDb {
protected:
    wztest::ScriptedDialogs dialogs;

    void SetUp() override { folder.put("Bankok.ini", "MNB\r\nOTP\r\nK&H\r\n"); }

    static void type(QWidget *field, const QString &text)
    {
        auto *e = qobject_cast<QLineEdit *>(field);
        if (e)
            e->clear();
        // Qt Test has no key for some accented letters: those are inserted.
        bool keys = true;
        for (QChar c : text)
            keys = keys && c.unicode() < 128;
        if (keys || !e)
            QTest::keyClicks(field, text);
        else
            e->insert(text);
    }
    static void showActive(QDialog &form)
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    static void waitClosed(QDialog &form) { QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 3000); }
    int rows() { return value("SELECT COUNT(*) FROM CEG").toInt(); }
};

TEST_F(FormCegadatTest, ANewYearIsTypedAndSavedWithItsSecretsEncrypted)
{
    exec("INSERT INTO CEG (EV, CEGNEV1, BANKNEV, ARFTIP, AFA1Tip, CSAKHUF) "
         "VALUES (2023, 'Minta Kft.', 'XYZ', 1, 3, 'N')");
    wz::TFormCegadat form(2024, db);
    showActive(form);
    ASSERT_TRUE(form.Editing());
    EXPECT_EQ(form.windowTitle(), "Cég adatok 2024");
    EXPECT_EQ(form.EditEV->text(), "2024");
    EXPECT_TRUE(form.EditEV->isReadOnly());
    EXPECT_EQ(form.EditCEGNEV1->text(), "Minta Kft.");  // copied from 2023
    EXPECT_EQ(form.ComboBANKNEV->currentText(), "OTP"); // XYZ is no bank of the list
    EXPECT_EQ(form.ComboARFTIP->currentText(), "Eladási");
    EXPECT_EQ(form.ComboAFATip[0]->currentText(), "Havi");
    EXPECT_EQ(form.ComboAFATip[3]->count(), 6);
    EXPECT_EQ(form.EditVESZTESEF->text(), "8?");
    EXPECT_EQ(form.EditTECPSW->echoMode(), QLineEdit::Password);
    EXPECT_EQ(QApplication::focusWidget(), form.EditCEGNEV1);

    type(form.EditCEGNEV1, "Új Név Kft.");
    type(form.EditTECUSR, "tech01");
    type(form.EditTECPSW, "Jelszó-1");
    type(form.EditTECSNK, "alairo-kulcs");
    type(form.EditTECREK, "csere-kulcs");
    type(form.EditTECVAT, "12345678241");
    type(form.EditVESZTESEF, "869");
    form.CheckCSAKHUF->setChecked(true);
    // No online-invoice client in this run: the test of the user fails, the
    // row is saved all the same.
    dialogs.ok("Hibás kitöltés");
    QTest::keyClick(form.EditCEGNEV1, Qt::Key_F9);
    waitClosed(form);

    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(value("SELECT CONCAT_WS('|', CEGNEV1, BANKNEV, ARFTIP, AFA1Tip, CSAKHUF, TECUSR, "
                    "TECVAT) FROM CEG WHERE EV=2024"),
              "Új Név Kft.|OTP|1|3|I|tech01|12345678");
    EXPECT_TRUE(wz::ProgramSettings().CompanyHufOnly);
    for (const char *column : {"TECPSW", "TECSNK", "TECREK"}) {
        const QString stored =
            value(QStringLiteral("SELECT %1 FROM CEG WHERE EV=2024").arg(column));
        EXPECT_TRUE(IsProtectedNavSecret(stored)) << column;
        EXPECT_FALSE(stored.contains("kulcs") || stored.contains("Jelszó")) << column;
    }
    EXPECT_EQ(wz::RevealTechnicalUserSecret(value("SELECT TECPSW FROM CEG WHERE EV=2024")),
              "Jelszó-1");
    EXPECT_EQ(wz::ReadExchangeDifferenceAccounts(companyAlias, "2024").loss, "869");
}

TEST_F(FormCegadatTest, FailedChecksKeepTheEditAndEscDropsTheNewRow)
{
    wz::TFormCegadat form(2012, db);
    showActive(form);
    ASSERT_TRUE(form.Editing());

    type(form.EditAFATOL[1], "7");
    type(form.EditAFAIG[1], "6");
    dialogs.ok("A hó-ig nem lehet kisebb mint a hó-tól");
    QTest::keyClick(form.EditCEGNEV1, Qt::Key_F9);
    EXPECT_TRUE(form.Editing());
    EXPECT_EQ(QApplication::focusWidget(), form.EditAFATOL[1]);
    EXPECT_EQ(dialogs.asked().last().lines.value(1), "Hibás kitöltés");
    // afanyv.ini is written even when a check fails.
    EXPECT_TRUE(folder.exists("sema/WZUNOTESZT/afanyv.ini"));

    type(form.EditAFAIG[1], "9");
    type(form.DateALAKULT, "2001.0");
    QTest::keyClick(form.EditCEGNEV1, Qt::Key_F9); // a partly typed date: no message
    EXPECT_TRUE(form.Editing());
    EXPECT_EQ(QApplication::focusWidget(), form.DateALAKULT);
    type(form.DateALAKULT, "20261305");
    dialogs.ok("Hibás dátum"); // a whole date that does not exist says why
    QTest::keyClick(form.EditCEGNEV1, Qt::Key_F9);
    EXPECT_TRUE(form.Editing());
    EXPECT_EQ(QApplication::focusWidget(), form.DateALAKULT);

    type(form.DateALAKULT, "20010203");
    form.ComboADOTIPUS->setCurrentText("Kisadózó");
    dialogs.ok("Kisadózó 2013 -tól van!");
    QTest::keyClick(form.EditCEGNEV1, Qt::Key_F9);
    EXPECT_TRUE(form.Editing());
    EXPECT_EQ(rows(), 0);

    QTest::keyClick(form.EditCEGNEV1, Qt::Key_Escape);
    EXPECT_FALSE(form.Editing());
    waitClosed(form);
    EXPECT_EQ(rows(), 0);
}

TEST_F(FormCegadatTest, TheTechnicalUserIsTestedWithTheServiceAndItsErrorIsShown)
{
    wztest::NavPeer peer;
    NavClientSettings settings;
    settings.endpointBase = peer.baseUrl();
    settings.programVersion = "1.01";
    SetupNavClient(settings);
    peer.setTaxpayerAnswer("11111111", wztest::NavPeer::taxpayerAnswer(true, "Teszt Kft."));
    exec("INSERT INTO CEG (EV, CEGNEV1, ALAKULT) VALUES (2024, 'Teszt Kft.', '2010-05-06')");

    wz::TFormCegadat form(2024, db);
    form.show();
    EXPECT_EQ(form.DateALAKULT->text(), "2010.05.06");
    const wztest::NavPeer::User &u = peer.user();
    type(form.EditTECUSR, u.login);
    type(form.EditTECPSW, u.password);
    type(form.EditTECSNK, u.signingKey);
    type(form.EditTECREK, "csere");
    type(form.EditTECVAT, u.taxNumber + "-2-41");
    dialogs.ok("Sikerült csatlakozni a NAV online számla szolgáltatásához!");
    QTest::keyClick(form.EditCEGNEV1, Qt::Key_F9);
    waitClosed(form);
    EXPECT_EQ(dialogs.asked().last().caption, "ÜZENET");
    EXPECT_EQ(NavClient()->technicalUser.login, u.login); // the form's values are in force
    EXPECT_EQ(NavClient()->technicalUser.taxNumber, "11111111");
    EXPECT_EQ(value("SELECT ALAKULT FROM CEG"), "2010.05.06");
    EXPECT_TRUE(peer.problems().isEmpty()) << peer.problems().join('\n').toStdString();

    // The service refuses the user: an error with its reason, still saved. (The
    // answer for 11111111 would come from the client's cache.)
    peer.setRawAnswer(500, wztest::NavPeer::errorAnswer("INVALID_SECURITY_USER",
                                                        "Helytelen authentikációs adatok!"));
    wz::TFormCegadat again(2024, db);
    again.show();
    EXPECT_EQ(again.EditTECPSW->text(), u.password); // shown masked, read back through the key
    type(again.EditCEGNEV2, "második sor");
    type(again.EditTECVAT, "22222222");
    dialogs.ok("Nem sikerült csatlakozni a NAV online számla szolgáltatásához!");
    QTest::keyClick(again.EditCEGNEV1, Qt::Key_F9);
    waitClosed(again);
    EXPECT_TRUE(dialogs.asked().last().text().contains("Helytelen authentikációs adatok!"));
    EXPECT_EQ(value("SELECT CEGNEV2 FROM CEG"), "második sor");
}

TEST_F(FormCegadatTest, ASecretTheKeyFileCannotOpenIsKeptUntilRetyped)
{
    const QString foreign = ProtectNavSecret("titok", QByteArray(32, 'x'));
    exec(QStringLiteral("INSERT INTO CEG (EV, TECUSR, TECPSW, TECSNK) VALUES (2024, 'u', '%1', "
                        "'regi-kulcs')")
             .arg(foreign));
    dialogs.ok("nem olvashatók");
    wz::TFormCegadat form(2024, db);
    form.show();
    EXPECT_EQ(form.EditTECPSW->text(), "");
    EXPECT_EQ(form.EditTECSNK->text(), "regi-kulcs"); // clear text of an earlier version
    type(form.EditTECUSR, "");                        // no test of the user
    QTest::keyClick(form.EditCEGNEV1, Qt::Key_F9);
    waitClosed(form);
    EXPECT_EQ(value("SELECT TECPSW FROM CEG"), foreign);
    EXPECT_TRUE(IsProtectedNavSecret(value("SELECT TECSNK FROM CEG")));
}

TEST_F(FormCegadatTest, TwoDifferentRowsOfTheYearAskWhichOneTheFormShows)
{
    exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2024, 'Első'), (2024, 'Második')");
    dialogs.no("1. sor: Első").yes("2. sor: Második");
    dialogs.form("FormCegadat", [](QDialog &d) {
        auto &form = static_cast<wz::TFormCegadat &>(d);
        form.show();
        EXPECT_EQ(form.EditCEGNEV1->text(), "Második");
        form.BtnCancel->click();
        return int(QDialog::Rejected);
    });
    wz::ShowCompanyDataOfYear(2024, db);
    EXPECT_EQ(rows(), 1);

    // Nothing chosen: the rows stay and no form opens.
    exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2024, 'Harmadik')");
    dialogs.no().no();
    wz::ShowCompanyDataOfYear(2024, db);
    EXPECT_EQ(rows(), 2);
}

} // namespace

namespace {

TEST_F(FormCegadatTest, ATableWithoutTheFormsColumnsIsReportedAndNothingIsWritten)
{
    exec("DROP TABLE CEG");
    exec("CREATE TABLE CEG (EV integer, CEGNEV1 char(40))");
    exec("INSERT INTO CEG VALUES (2024, 'Régi')");
    dialogs.ok();
    wz::TFormCegadat form(2024, db);
    form.show();
    EXPECT_FALSE(form.Editing());
    waitClosed(form);
    EXPECT_EQ(value("SELECT COUNT(*) FROM CEG"), "1");
    EXPECT_EQ(value("SELECT CSAKHUF FROM CEG"), "N"); // added on the way, as always
}

} // namespace
