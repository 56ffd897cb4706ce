// The balance letters through the report printer's group e-mail: the shipped
// template merged with a letter file of two partners gives one run of pages
// per partner, and each partner gets its own letter with its own PDF.
#include "core/settings/programsettings.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/codepages.h"
#include "optionb/letters/balanceletters.h"
#include "reportprinter/ftpreview.h"
#include "reportprinter/groupmail.h"
#include "reportprinter/groupmailform.h"
#include "reportprinter/reportmerge.h"
#include "reportprinter/templatereader.h"
#include "tests/optionb/letters/letterbook.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/smtppeer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

using namespace wz;
using letterstest::LetterBook;

namespace {

TEST(LetterGroupMail, OneLetterPerPartnerWithItsOwnPdf)
{
    LetterBook book;
    book.exec("UPDATE PARTNER SET MEGJ = 'elso@vevo.hu' WHERE PAZON = 'P0000100'");
    book.exec("UPDATE PARTNER SET MEGJ = 'masodik@partner.hu' WHERE PAZON = 'P0000200'");
    // Enough items for the first letter to run onto a second page.
    for (int n = 1; n <= 45; ++n)
        book.invoice("K1", QString::number(n), 100 + n, "P0000100", "2024-03-01");
    book.invoice("K1", "99", 900, "P0000200", "2024-03-01");
    const QString program = ProgramSettings().ProgramDir;
    QDir().mkpath(program + "sema/alap");
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WZUNO_SOURCE_DIR") +
                                "/shipped/sema/alap/Egykoz_HU.frm",
                            program + "sema/alap/Egykoz_HU.frm"));
    const LetterParams p = LetterBook::balance();
    LetterOutput out;
    out.programDir = program;
    out.privateDir = ProgramSettings().PrivateDir;
    out.templateName = "Egykoz_HU";
    const QString data = WriteLetterReport(CollectLetterItems(book.db, p, letterstest::kKey),
                                           LetterHeadOf(book.db, 2024), p, out);

    QFile(program + "velmora.exe").open(QIODevice::WriteOnly);
    EXPECT_TRUE(GroupMailOffered(data, program));
    TTemplate tpl;
    ASSERT_TRUE(LoadTemplate(tpl, program + "sema/alap/Egykoz_HU.frm").ok);
    TFtPreview store{out.privateDir};
    TReportMerge merge(tpl, TMergeScale{});
    ASSERT_EQ(merge.MergeReportData(data, store, TMergeMode::GR), TMergeOutcome::Done);
    ASSERT_EQ(store.PageCount(), 3);
    std::vector<QString> codes;
    for (const TPage &page : store.Pages)
        codes.push_back(PagePartner(page).code);
    const TpazonEmailList runs = BuildPartnerRuns(codes);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].code, "P0000100");
    EXPECT_EQ(runs[0].last - runs[0].first, 1);
    EXPECT_EQ(runs[1].code, "P0000200");

    // The mail helper finds the company through the settings.
    TUniSQLDatabase c;
    book.Configure(c);
    TProgramSettings &s = ProgramSettings();
    s.ServerHost = c.Host;
    s.ServerPort = c.Port;
    s.ServerUser = c.User;
    s.ServerPassword = c.password;
    s.CompanyAlias = c.Databasename;
    wztest::ScopedEnv path{
        "PATH",
        (QCoreApplication::applicationDirPath() + "/../programs/pagoramail:").toLocal8Bit() +
            qgetenv("PATH")};
    wztest::SmtpPeer peer;
    QFile ini(out.privateDir + "FtPreview.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(EncodeText(QStringLiteral("[MAIL]\r\nSMTPSERVER=127.0.0.1\r\nSMTPPORT=%1\r\n"
                                        "SMTPEMAIL=iroda@example.hu\r\nSMTPUSER=iroda\r\n"
                                        "SMTPSUBJECT=Egyenlegközlő\r\nSMTPCAFILE=%2\r\n")
                             .arg(peer.port())
                             .arg(peer.caFile()),
                         CodePage::Windows1250));
    ini.close();
    wztest::ScriptedDialogs dialogs;
    dialogs.form("TfrmPagoraCsoportosEmail", [](QDialog &d) {
        auto &form = static_cast<TfrmPagoraCsoportosEmail &>(d);
        form.FormActivate();
        form.edPassword->setText("jelszo");
        form.BtnKuldesClick();
        return QDialog::Rejected;
    });
    dialogs.yes("Indulhat");
    dialogs.ok("A feldolgozás befejeződött.");
    RunGroupMail(store, nullptr);
    ASSERT_EQ(peer.messages().size(), 2);
    EXPECT_EQ(peer.messages()[0].recipients, QStringList{"elso@vevo.hu"});
    EXPECT_EQ(peer.messages()[1].recipients, QStringList{"masodik@partner.hu"});
    for (const auto &m : peer.messages())
        EXPECT_TRUE(m.data.contains("application/pdf"));
}

} // namespace
