// "Csoportos email küldés" end to end: the preview's pages split by partner,
// the partners looked up by the mail helper in a company database of the
// fixture's server, letters to the local mail server.
#include "core/settings/programsettings.h"
#include "core/text/codepages.h"
#include "reportprinter/ftpreview.h"
#include "reportprinter/groupmailform.h"
#include "reportprinter/previewform.h"
#include "tests/reportprinter/pdfcheck.h"
#include "tests/support/companydb.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/smtppeer.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QRegularExpression>

namespace {

// A company with partners A and B, the settings pointing at it, the mail
// helper on PATH and a store whose pages name the partners by code.
struct GroupMailFixture {
    ScratchProgramDir programDir;
    wztest::CompanyDb company;
    wztest::TempFolder folder;
    wztest::ScopedEnv path{
        "PATH",
        (QCoreApplication::applicationDirPath() + "/../programs/pagoramail:").toLocal8Bit() +
            qgetenv("PATH")};
    TFtPreview store{folder.path()};

    GroupMailFixture()
    {
        company.exec("INSERT INTO PARTNER (PAZON, PNEV1, MEGJ) VALUES "
                     "('A', 'Alma Kft.', 'iroda@alma.hu'), ('B', 'Barack Bt.', 'b@barack.hu')");
        TUniSQLDatabase c;
        company.Configure(c);
        wz::TProgramSettings &s = wz::ProgramSettings();
        s.ServerHost = c.Host;
        s.ServerPort = c.Port;
        s.ServerUser = c.User;
        s.ServerPassword = c.password;
        s.CompanyAlias = c.Databasename;
    }
    void pages(const QStringList &codes)
    {
        store.BeginDocument(folder.file("egykoz.xml"), folder.path());
        for (const QString &code : codes) {
            store.NewPage();
            if (!code.isEmpty())
                store.AddText(code, QStringLiteral("WFDPAZON"), 10, 10, 30, 15, 'L', false);
            store.AddText(QStringLiteral("Egyenleg"), QString(), 10, 20, 60, 25, 'L', false);
        }
        store.EndDocument();
    }
    void mailSettings(const wztest::SmtpPeer &peer, const QString &testEmail = QString())
    {
        folder.put(
            "FtPreview.ini",
            wz::EncodeText(
                QStringLiteral("[MAIL]\r\nSMTPSERVER=127.0.0.1\r\nSMTPPORT=%1\r\n"
                               "SMTPEMAIL=iroda@example.hu\r\nSMTPUSER=iroda\r\n"
                               "SMTPSUBJECT=Egyenlegközlő\r\nSMTPTESTEMAIL=%2\r\nSMTPCAFILE=%3\r\n")
                    .arg(peer.port())
                    .arg(testEmail, peer.caFile()),
                wz::CodePage::Windows1250));
    }
    // Runs the button with the form answered by `act`; the results' lines.
    QStringList send(wztest::ScriptedDialogs &dialogs,
                     const std::function<void(TfrmPagoraCsoportosEmail &)> &act = {},
                     const QString &finalMessage = QStringLiteral("A feldolgozás befejeződött."))
    {
        QStringList results;
        dialogs.form(QStringLiteral("TfrmPagoraCsoportosEmail"), [&](QDialog &d) {
            auto &form = static_cast<TfrmPagoraCsoportosEmail &>(d);
            form.FormActivate();
            if (act)
                act(form);
            form.BtnKuldesClick();
            for (int i = 0; i < form.lbResults->count(); ++i)
                results << form.lbResults->item(i)->text();
            return QDialog::Rejected;
        });
        dialogs.yes(QStringLiteral("Indulhat")); // in test mode "TESZT: Indulhat ..."
        dialogs.ok(finalMessage);
        RunGroupMail(store, nullptr);
        return results;
    }
};

TEST(GroupMailForm, OneLetterPerRunOfPagesWithItsPdf)
{
    GroupMailFixture f;
    wztest::SmtpPeer peer;
    f.mailSettings(peer);
    f.pages({"A", "A", "", "A"});
    wztest::ScriptedDialogs dialogs;
    QStringList recipients;
    const QStringList results = f.send(dialogs, [&](TfrmPagoraCsoportosEmail &form) {
        for (int i = 0; i < form.lbRecipients->count(); ++i)
            recipients << form.lbRecipients->item(i)->text();
        form.edPassword->setText(QStringLiteral("titok-jelszó"));
    });
    EXPECT_EQ(recipients, QStringList{"iroda@alma.hu"});
    EXPECT_EQ(results, QStringList{"+ Sikeresen elküldve ide: iroda@alma.hu"});
    ASSERT_EQ(peer.messages().size(), 1);
    EXPECT_EQ(peer.messages()[0].recipients, QStringList{"iroda@alma.hu"});
    EXPECT_TRUE(peer.messages()[0].data.contains("application/pdf"));
    EXPECT_EQ(wztest::PdfPageCount(f.folder.file("egyenlegkozlo.pdf")), 4);
    EXPECT_EQ(peer.logins(), QStringList{"iroda:titok-jelszó"});
    const QByteArray ini = f.folder.get("FtPreview.ini");
    EXPECT_FALSE(ini.contains("titok")) << "the password is stored protected";
    EXPECT_TRUE(ini.contains("SMTPPASSWORD=$G1$"));
}

TEST(GroupMailForm, TestModeSendsEveryLetterToTheTestAddress)
{
    GroupMailFixture f;
    wztest::SmtpPeer peer;
    f.mailSettings(peer, QStringLiteral("teszt@example.hu"));
    f.pages({"A", "B", "A"});
    wztest::ScriptedDialogs dialogs;
    const QStringList results =
        f.send(dialogs, [](TfrmPagoraCsoportosEmail &form) { form.cbTest->setChecked(true); });
    EXPECT_EQ(results, (QStringList{"+ Sikeresen elküldve ide: teszt@example.hu (iroda@alma.hu)",
                                    "+ Sikeresen elküldve ide: teszt@example.hu (b@barack.hu)",
                                    "+ Sikeresen elküldve ide: teszt@example.hu (iroda@alma.hu)"}));
    ASSERT_EQ(peer.messages().size(), 3);
    for (const wztest::SmtpPeer::Message &m : peer.messages())
        EXPECT_EQ(m.recipients, QStringList{"teszt@example.hu"});
    EXPECT_TRUE(peer.messages()[1].data.contains(
        "Subject: =?UTF-8?B?" + QStringLiteral("Egyenlegközlő (b@barack.hu)").toUtf8().toBase64()));
}

TEST(GroupMailForm, FailuresAreListedAndNothingIsSentWithoutTls)
{
    GroupMailFixture f;
    wztest::SmtpPeer plain(false);
    f.mailSettings(plain);
    f.pages({"A", "B"});
    {
        wztest::ScriptedDialogs dialogs;
        const QStringList results = f.send(
            dialogs,
            [](TfrmPagoraCsoportosEmail &form) {
                form.edPassword->setText(QStringLiteral("titok"));
                form.lbRecipients->item(1)->setCheckState(Qt::Unchecked);
            },
            QStringLiteral("1 levél elküldése nem sikerült."));
        EXPECT_EQ(results, QStringList{"- Sikertelen küldés kísérlet: iroda@alma.hu"})
            << "an unticked address gets no letter";
        EXPECT_EQ(dialogs.asked().last().text(),
                  QStringLiteral("A feldolgozás befejeződött.\n1 levél elküldése nem sikerült."));
        for (const QString &c : plain.commands())
            EXPECT_FALSE(c.startsWith(QStringLiteral("AUTH")));
    }
    {
        TFtPreview empty(f.folder.path());
        wztest::ScriptedDialogs dialogs;
        dialogs.ok(QStringLiteral("Nincs elküldhető kimutatás!"));
        RunGroupMail(empty, nullptr);
    }
}

// The left edge of a word on page 1 of a PDF, in points.
double groupMailWordLeft(const QString &pdf, const QString &word)
{
    const QString boxes = wztest::PdfTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>") + word + "<").match(boxes);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// The partners' PDFs take the preview's print offsets, as the single
// e-mail's PDF does.
TEST(GroupMailForm, ThePartnersPdfsUseThePreviewsPrintOffsets)
{
    GroupMailFixture f;
    wztest::SmtpPeer peer;
    f.mailSettings(peer);
    f.pages({"A"});
    f.store.PrintValues.ox = 30;
    f.store.PrintValues.oy = 20;
    wztest::ScriptedDialogs dialogs;
    f.send(dialogs);
    WritePdfPages(f.folder.file("nulla.pdf"), f.store.Pages, 0, 0, TExportOffsets{},
                  TPdfDocumentInfo{QStringLiteral("Egyenlegközlő")});
    const double shifted = groupMailWordLeft(f.folder.file("egyenlegkozlo.pdf"), "Egyenleg");
    const double plain = groupMailWordLeft(f.folder.file("nulla.pdf"), "Egyenleg");
    ASSERT_GE(plain, 0);
    EXPECT_NEAR(shifted - plain, 30 * 2.9, 1.0);
}

// A PDF that cannot be written stops the letters; the end message says how
// many were not sent instead of that all is done.
TEST(GroupMailForm, APdfThatCannotBeWrittenStopsTheLettersAndIsCounted)
{
    GroupMailFixture f;
    wztest::SmtpPeer peer;
    f.mailSettings(peer);
    f.pages({"A", "B"});
    QDir().mkpath(f.folder.file("egyenlegkozlo.pdf")); // a folder where the PDF should go
    wztest::ScriptedDialogs dialogs;
    dialogs.form(QStringLiteral("TfrmPagoraCsoportosEmail"), [](QDialog &d) {
        auto &form = static_cast<TfrmPagoraCsoportosEmail &>(d);
        form.FormActivate();
        form.BtnKuldesClick();
        EXPECT_EQ(form.lbResults->count(), 0);
        return QDialog::Rejected;
    });
    dialogs.yes(QStringLiteral("Indulhat"));
    dialogs.ok(QStringLiteral("egyenlegkozlo.pdf"));
    dialogs.ok(QStringLiteral("A feldolgozás megszakadt."));
    RunGroupMail(f.store, nullptr);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.asked().last().text(),
              QStringLiteral("A feldolgozás megszakadt.\n2 levél nem lett elküldve."));
    EXPECT_TRUE(peer.messages().isEmpty());
}

// The form is on the screen while the partners are looked up.
TEST(GroupMailForm, TheFormShowsWhileTheRecipientsAreLookedUp)
{
    GroupMailFixture f;
    wztest::SmtpPeer peer;
    f.mailSettings(peer);
    f.pages({"A", "B"});
    const TGroupMailChannel helper = GroupMailChannel();
    bool formShown = false, asked = false;
    GroupMailChannel() = [&](const QJsonObject &request) {
        if (request.value(QLatin1String("op")).toString() == QLatin1String("partners")) {
            asked = true;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<TfrmPagoraCsoportosEmail *>(w) && w->isVisible())
                    formShown = true;
        }
        return helper(request);
    };
    wztest::ScriptedDialogs dialogs;
    QStringList recipients;
    dialogs.form(QStringLiteral("TfrmPagoraCsoportosEmail"), [&](QDialog &d) {
        auto &form = static_cast<TfrmPagoraCsoportosEmail &>(d);
        for (int i = 0; i < form.lbRecipients->count(); ++i)
            recipients << form.lbRecipients->item(i)->text();
        return QDialog::Rejected;
    });
    RunGroupMail(f.store, nullptr);
    GroupMailChannel() = helper;
    EXPECT_TRUE(asked);
    EXPECT_TRUE(formShown);
    EXPECT_EQ(recipients, (QStringList{"iroda@alma.hu", "b@barack.hu"}));
}

} // namespace

namespace {

TEST(GroupMailForm, TheButtonShowsForTheFirmsLettersOnly)
{
    ScratchProgramDir programDir;
    wztest::TempFolder folder;
    auto shown = [&folder](const char *dataFile) {
        TFtPreview store(folder.path());
        store.BeginDocument(folder.file(dataFile), folder.path());
        store.NewPage();
        store.EndDocument();
        TFormFtPreview form(&store);
        form.show();
        for (QPushButton *b : form.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Csoportos email küldés"))
                return b->isVisible();
        return false;
    };
    EXPECT_FALSE(shown("egykoz.xml")) << "without the firm's program";
    QFile(programDir.path() + "velmora.exe").open(QIODevice::WriteOnly);
    EXPECT_TRUE(shown("egykoz.xml"));
    EXPECT_FALSE(shown("karton.xml"));
}

} // namespace
