// The import run and its form: the work copy of one-line and padded files,
// the rename, the log, the work numbers, the file service against a local
// peer, the run held by another workstation and the settings read back.
#include "core/sql/namedlock.h"
#include "core/text/codepages.h"
#include "exchange/fileservice.h"
#include "exchange/formxmlimp.h"
#include "exchange/xmlimportrun.h"
#include "core/forms/messages.h"
#include "core/text/textfile.h"
#include "tests/exchange/handoverbooks.h"
#include "tests/support/filepeer.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace wz;

namespace {

QByteArray HandoverFile(const QString &number = "KI/1")
{
    return EncodeText(
        QString("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<FELADAS>\r\n"
                "<SZAMLA SZMSZAM=\"%1\" KELTE=\"2024.03.05\" PENZNEM=\"HUF\" KEV=\"2024\" KHO=\" 3\""
                " KNAPLO=\"KI\" TELJESITES=\"2024.03.05\">\r\n"
                "<SZTETEL HUF=\"100\" DEV=\"100\" T=\"311\" K=\"911\" MSZ=\"M1\"></SZTETEL>\r\n"
                "<SZTETEL HUF=\"27\" DEV=\"27\" T=\"311\" K=\"467\"></SZTETEL>\r\n"
                "<SZTETEL HUF=\"0.5\" DEV=\"0\" T=\"311\" K=\"467\"></SZTETEL>\r\n"
                "<JOVAIRTSZLA SZLASZAM=\"NINCS\"></JOVAIRTSZLA>\r\n"
                "</SZAMLA>\r\n</FELADAS>\r\n")
            .arg(number),
        CodePage::Windows1250);
}

class XmlImportRun : public ::testing::Test {
protected:
    wztest::HandoverBooks b;
    wztest::TempFolder tmp;
    wztest::ScriptedDialogs dialogs;

    XmlImportRun() { QDir().mkpath(ProgramSettings().PrivateDir); }

    XmlImportRequest request(const QString &source)
    {
        XmlImportRequest r{b.db, b.master.db};
        r.source = source;
        r.companyName = "Teszt Kft";
        r.showError = [](const QString &text, const QString &detail) { ShowError(text, detail); };
        r.ask = [](const QString &, const QString &, const QString &, const QString &) {
            return true;
        };
        return r;
    }
    QString checksums()
    {
        return b.rows("CHECKSUM TABLE BIZFEJ, BIZTET, AFA2002, PARTNER, BIZTIP, MUNKASZA").join("\n");
    }
};

TEST_F(XmlImportRun, OneLineAndPaddedFilesImportAlike)
{
    QByteArray oneLine = HandoverFile();
    oneLine.replace("\r\n", "");
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"multi", HandoverFile()}, {"oneline", oneLine}, {"padded", "\r\n  \r\n" + HandoverFile()}};
    QString first;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        b.exec("DELETE FROM BIZFEJ");
        b.exec("DELETE FROM BIZTET");
        b.exec("DELETE FROM MUNKASZA");
        tmp.put(QString(c.name) + ".xml", c.bytes);
        const XmlImportResult done = RunHandoverImport(request(tmp.file(QString(c.name) + ".xml")));
        EXPECT_EQ(done.vouchers, 1);
        const QString rows = b.rows("SELECT TIPUS, BIZSZAM, SORSZAM, FT, KONT2 FROM BIZTET ORDER BY"
                                    " SORSZAM").join(",");
        EXPECT_EQ(rows, "KI|KI/1|1|100|911,KI|KI/1|2|27|467");
        if (first.isEmpty())
            first = rows;
        EXPECT_EQ(rows, first);
    }
}

TEST_F(XmlImportRun, RenameLogAndWorkNumbers)
{
    tmp.put("xml/feladas.xml", HandoverFile());
    tmp.put("xml/FELADAS.bak", "old");
    b.exec("INSERT INTO MUNKASZA (EV, GYAZON) VALUES (2024, 'M1')");
    const XmlImportResult done = RunHandoverImport(request(tmp.file("xml/feladas.xml")));
    EXPECT_FALSE(QFile::exists(tmp.file("xml/feladas.xml")));
    EXPECT_EQ(tmp.get("xml/FELADAS.bak"), HandoverFile());
    EXPECT_EQ(HandoverBakName("/a/b/feladas.xml"), "/a/b/FELADAS.bak");

    QStringList log;
    LoadStringsFromFile(log, XmlImportLogPath());
    ASSERT_GE(log.size(), 7);
    EXPECT_TRUE(log[0].contains("feladas.xml beolvasása start ")) << log[0].toStdString();
    EXPECT_EQ(log[1], " Teszt Kft");
    EXPECT_TRUE(log.join("\n").contains("Forint érték nincs megadva: KI KI/1") ||
                log.join("\n").contains("Nincs meg a jóváirt bizonylat: KI KI/1 / NINCS"));
    EXPECT_TRUE(log.join("\n").contains("Nincs meg a jóváirt bizonylat: KI KI/1 / NINCS"));
    EXPECT_TRUE(log[log.size() - 4].startsWith("XML beolvasás vége. "));
    EXPECT_EQ(log[log.size() - 3], "XML -böl olvasott Bizonylatok darabszáma:1");
    EXPECT_EQ(log[log.size() - 1], "Ez a file: " + XmlImportLogPath());
    EXPECT_TRUE(XmlImportLogPath().startsWith(ProgramSettings().PrivateDir));
    EXPECT_EQ(done.log, log);
    // Line 2 has no work number: one empty one for the year; M1 existed.
    EXPECT_EQ(b.rows("SELECT EV, GYAZON, FELH FROM MUNKASZA ORDER BY GYAZON"),
              (QStringList{"2024||XMLIMP", "2024|M1|"}));

    // A run over the same lines adds nothing; a missing file still logs.
    dialogs.ok("Nincs meg az XML file");
    const XmlImportResult missing = RunHandoverImport(request(tmp.file("xml/feladas.xml")));
    EXPECT_EQ(b.value("SELECT COUNT(*) FROM MUNKASZA"), "2");
    ASSERT_EQ(missing.log.size(), 7);
    EXPECT_TRUE(missing.log[3].startsWith("XML beolvasás vége. "));
}

TEST_F(XmlImportRun, RefusedFileChangesNothing)
{
    QByteArray cut = HandoverFile();
    cut.chop(30);
    tmp.put("cut.xml", cut);
    const QString before = checksums();
    dialogs.ok("Nem megfelelő a feladást tartalmazó állomány!");
    RunHandoverImport(request(tmp.file("cut.xml")));
    EXPECT_EQ(checksums(), before);
}

TEST_F(XmlImportRun, HeldByAnotherWorkstation)
{
    TUniSQLDatabase other;
    b.Configure(other);
    other.Connect();
    TNamedRunLock held(other, kXmlImportRun);
    ASSERT_TRUE(held.Held());
    tmp.put("f.xml", HandoverFile());
    const QString before = checksums();
    dialogs.ok(kXmlImportBusy);
    EXPECT_TRUE(RunHandoverImport(request(tmp.file("f.xml"))).busy);
    EXPECT_EQ(checksums(), before);
    EXPECT_TRUE(QFile::exists(tmp.file("f.xml")));
}

TEST(FileService, UrlDecodeAndBody)
{
    EXPECT_EQ(UrlDecode("a%20b+c%2B%c3%a1"), QByteArray("a b c+\xc3\xa1"));
    for (const char *bad : {"50%", "%4", "%zz"}) {
        try {
            UrlDecode(bad);
            ADD_FAILURE() << bad;
        } catch (const EFileServiceError &e) {
            EXPECT_EQ(e.Text(), "Invalid hex digit in URL");
        }
    }
    EXPECT_EQ(FileServiceBody("GETFILE", "xml/a b&c+.xml"),
              QByteArray("TASK=GETFILE&UTVONAL=xml%2Fa+b%26c%2B.xml"));
    EXPECT_EQ(ParseRemoteListing("a.xml|1|x\nb.xml|2|y").size(), 1);
}

class XmlImportForm : public XmlImportRun {
protected:
    wztest::TempFolder served;
    wztest::FilePeer peer{served.path()};

    std::unique_ptr<TfrmXmlimp> form()
    {
        XmlImportSettings s = LoadXmlImportSettings();
        s.server = peer.url();
        SaveXmlImportSettings(s);
        return std::make_unique<TfrmXmlimp>(b.db, b.master.db);
    }
};

TEST_F(XmlImportForm, RemotePanel)
{
    served.put("xml/a.xml", "x");
    auto f = form();
    f->edtInetdir->setText("xml/");
    peer.setAnswer(QByteArray("a.xml|123|2024-01-01\n"));
    f->bbninetdirLekeresClick();
    ASSERT_EQ(peer.requests().size(), 1);
    EXPECT_EQ(peer.requests()[0].task, "GETDIR");
    EXPECT_EQ(peer.requests()[0].path, "xml");
    ASSERT_EQ(f->grdInet->rowCount(), 1);
    EXPECT_EQ(f->grdInet->item(0, 1)->text(), "123");

    peer.setAnswer(QByteArray("a.xml|1|x\nb.xml|2|y"));
    f->bbninetdirLekeresClick();
    EXPECT_EQ(f->grdInet->rowCount(), 1);

    peer.setAnswer(QByteArray("<html>nincs</html>"));
    dialogs.ok("A megadott könyvtár nem elérhető a távoli gépen!!");
    f->bbninetdirLekeresClick();

    peer.setAnswer(std::nullopt);
    f->bbninetdirLekeresClick();
    f->grdInet->setCurrentCell(0, 0);
    f->bbnInetOkClick();
    EXPECT_EQ(f->edtInetFile->text(), "xml/a.xml");
    EXPECT_EQ(LoadXmlImportSettings().remoteFolder, "xml/");

    // Deletion: Yes sends DELFILE; an answer other than OK is shown.
    f->bbninetdirLekeresClick();
    f->grdInet->setCurrentCell(0, 0);
    peer.setAnswer(QByteArray("ERROR locked"));
    dialogs.yes("Biztosan törli").ok("Hiba történt, ezért az állományt nem lehetett törölni!");
    f->bbnInetTorlesClick();
    EXPECT_EQ(peer.requests().last().task, "DELFILE");
    EXPECT_EQ(peer.requests().last().path, "xml/a.xml");
    EXPECT_TRUE(peer.problems().isEmpty()) << peer.problems().join(";").toStdString();
}

TEST_F(XmlImportForm, ImportFromTheService)
{
    served.put("xml/a b&c.xml", HandoverFile("KI/5"));
    auto f = form();
    f->rbInternetrol->setChecked(true);
    f->edtInetFile->setText("xml/a b&c.xml");
    dialogs.yes("FELDOLGOZÁS INDÍTÁSA").yes("Első bizonylat").no("Kívánja törölni");
    f->bbnOkClick();
    ASSERT_FALSE(peer.requests().isEmpty());
    EXPECT_EQ(peer.requests()[0].task, "GETFILE");
    EXPECT_EQ(peer.requests()[0].path, "xml/a b&c.xml");
    EXPECT_EQ(b.value("SELECT COUNT(*) FROM BIZFEJ WHERE BIZSZAM='KI/5'"), "1");
    EXPECT_FALSE(f->bbnOk->isEnabled());
    EXPECT_TRUE(f->memLog->toPlainText().contains("darabszáma:1"));
    EXPECT_TRUE(peer.problems().isEmpty());
}

TEST_F(XmlImportForm, ServiceAnswersThatImportNothing)
{
    const struct {
        QByteArray answer;
        const char *message;
    } cases[] = {{"ERROR x", "hiba történt a szerverrel történő kommunikáció során!"},
                 {wztest::FilePeer::encodeFile("OK\r\n<ADAT></ADAT>"),
                  "Nem megfelelő a feladást tartalmazó állomány!"}};
    const QString before = checksums();
    for (const auto &c : cases) {
        auto f = form();
        f->rbInternetrol->setChecked(true);
        f->edtInetFile->setText("xml/a.xml");
        peer.setAnswer(c.answer);
        dialogs.yes("FELDOLGOZÁS INDÍTÁSA").ok(c.message);
        f->bbnOkClick();
        EXPECT_EQ(checksums(), before);
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_TRUE(dialogs.asked()[1].text().contains("ERROR x"));
}

TEST_F(XmlImportForm, SettingsReadBackAndNoServer)
{
    {
        auto f = form();
        f->RGFirmod->setCurrentIndex(2);
        f->cbPartkezmod->setCurrentIndex(1);
        f->chbPartFelulir->setChecked(false);
        f->edtXmlFile->setText("c:/x/f.xml");
        f->bbnBeallMentesClick();
    }
    TfrmXmlimp again(b.db, b.master.db);
    EXPECT_EQ(again.RGFirmod->currentIndex(), 2);
    EXPECT_EQ(again.cbPartkezmod->currentIndex(), 1);
    EXPECT_FALSE(again.chbPartFelulir->isChecked());
    EXPECT_EQ(again.edtXmlFile->text(), "c:/x/f.xml");
    EXPECT_EQ(again.Settings().overwriteMode, "K");

    XmlImportSettings s = LoadXmlImportSettings();
    s.server.clear();
    s.mode = "MLTK";
    SaveXmlImportSettings(s);
    EXPECT_EQ(LoadXmlImportSettings().mode, "MLT");
    TfrmXmlimp none(b.db, b.master.db);
    dialogs.ok("Nincs megadva a feladás szerver címe (INETSRV)!");
    none.bbnInetrolClick();
    EXPECT_TRUE(peer.requests().isEmpty());
}

} // namespace
