// The report writer: the three files of a two-level report over five rows
// against reviewed golden files, the group logic with its sums, the band
// switches, the structure check, where templates go and what is deleted,
// and the start of the report printer.
#include "core/report/reportprinterstart.h"
#include "core/report/wreport.h"
#include "core/text/codepages.h"
#include "tests/core/report/reportfixture.h"
#include "tests/support/golden.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace wz;

namespace {

void ExpectGolden(const QByteArray &actual, const QString &name)
{
    wztest::ExpectGolden(actual, QStringLiteral("tests/core/report/golden"), name);
}

QStringList Lines(const QByteArray &bytes)
{
    QStringList lines = DecodeText(bytes, CodePage::Windows1250).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Restores the process-wide definition folder.
struct DefinitionFolderGuard {
    QString before = ReportDefinitionFolder();
    ~DefinitionFolderGuard() { ReportDefinitionFolder() = before; }
};

class ReportWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ReportDefinitionFolder().clear();
        printer.OutputPrefix = dir.path();
        printer.VScale = 0.5;
    }

    // A run on a query of the table: layout and data.
    QByteArray WriteRun(KartonReport &r, const QString &name = QStringLiteral("karton"))
    {
        r.report->Printer = &printer;
        r.title->Hint = QStringLiteral("Minta Kft.");
        r.report->WriteLayout(dir.path(), name);
        r.report->WriteData(name);
        return dir.get(name + QStringLiteral(".xml"));
    }

    DefinitionFolderGuard guard;
    KartonFixtureDb db;
    wztest::TempFolder dir;
    TWRPrinterPF printer;
};

TEST_F(ReportWriter, TwoLevelReportEqualsTheReviewedGoldenFiles)
{
    TUniSQLQuery query;
    db.OpenQuery(query);
    KartonReport r(query);
    const QByteArray data = WriteRun(r);

    ExpectGolden(data, QStringLiteral("karton.xml"));
    ExpectGolden(dir.get(QStringLiteral("karton.def")), QStringLiteral("karton.def"));
    ExpectGolden(dir.get(QStringLiteral("karton.frm")), QStringLiteral("karton.frm"));

    // Declared ISO-8859-1, held as Windows-1250: ő and ű, which Latin-1
    // lacks, are the bytes F5 and FB (Latin-1 would read õ and û).
    EXPECT_TRUE(
        data.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<REPORT>\r\n"));
    EXPECT_TRUE(data.contains("PNEV=K\xF5m\xFBves Bt\r\n"));
    EXPECT_TRUE(data.contains("PNEV=F\xFBr\xE9sz Kft\r\n"));
    EXPECT_TRUE(data.contains("MEGJ=\xC1RV\xCDZT\xDBR\xD5\r\n"));
    // A line break inside a value stays on its line.
    EXPECT_TRUE(data.contains("MEGJ=sor1\x0Bsor2\r\n"));
    EXPECT_TRUE(dir.get(QStringLiteral("karton.frm")).contains("Partnerkarton \x96 vev\xF5k\r\n"));

    // Footer sums hold the records before the change of partner.
    const QStringList lines = Lines(data);
    const qsizetype first = lines.indexOf(QStringLiteral("<FOOTER ID=\"PartnerLab\">"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines.mid(first + 1, 3),
              QStringList({"PFT=101 234.50", "PDB=3", "PPNEV=Fűrész Kft"}));
    const qsizetype second = lines.indexOf(QStringLiteral("<FOOTER ID=\"PartnerLab\">"), first + 1);
    EXPECT_EQ(lines.mid(second + 1, 3), QStringList({"PFT=88.00", "PDB=9", "PPNEV=Fűrész Kft"}));
    const qsizetype total = lines.indexOf(QStringLiteral("<FOOTER ID=\"OsszesLab\">"));
    EXPECT_EQ(lines.mid(total + 1, 2), QStringList({"OFT=101 322.50", "ODB=12"}));
    EXPECT_EQ(printer.PageLines, QStringList({"TAG <FOOTER>", "TAG <FOOTER>", "TAG <FOOTER>"}));
    // Every band written moved the position on by its height times the scale.
    EXPECT_DOUBLE_EQ(printer.VPos, (30 + 2 * 20 + 5 * 18 + 2 * 22 + 25) * 0.5);
    EXPECT_EQ(printer.PageNo, 1);
}

TEST_F(ReportWriter, FeedingRecordsOneByOneWritesWhatWriteDataWrites)
{
    TUniSQLQuery query;
    db.OpenQuery(query);
    KartonReport r(query);
    const QByteArray whole = WriteRun(r, QStringLiteral("egyben"));

    query.First();
    r.report->BeginData(QStringLiteral("darabonként"));
    for (query.First(); !query.Eof(); query.Next())
        r.report->MainGroup()->ProcessRecord(printer);
    r.report->EndData();
    EXPECT_EQ(dir.get(QStringLiteral("darabonként.xml")), whole);

    // A second run renews the groups and their sums, although the dataset
    // stands at its end.
    ASSERT_TRUE(query.Eof());
    r.report->WriteData(QStringLiteral("ujra"));
    EXPECT_EQ(dir.get(QStringLiteral("ujra.xml")), whole);
}

TEST_F(ReportWriter, EmptyDatasetStillOpensAndClosesTheGroups)
{
    TUniSQLQuery query;
    db.OpenQuery(query, QStringLiteral("URES"));
    KartonReport r(query);
    EXPECT_EQ(Lines(WriteRun(r)), QStringList({"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>",
                                               "<REPORT>",
                                               "<info Title=\"Partnerkarton\" Email=\"\" Fax=\"\">",
                                               "</info>",
                                               "<GROUP ID=\"Osszes\">",
                                               "<HEADER ID=\"OsszesFej\">",
                                               "IDOSZAK=2024.01-12",
                                               "</HEADER>",
                                               "<GROUP ID=\"Partner\">",
                                               "<HEADER ID=\"PartnerFej\">",
                                               "PNEV=",
                                               "PAZON=",
                                               "</HEADER>",
                                               "<FOOTER ID=\"PartnerLab\">",
                                               "PFT=0.00",
                                               "PDB=0",
                                               "PPNEV=",
                                               "</FOOTER>",
                                               "</GROUP>",
                                               "<FOOTER ID=\"OsszesLab\">",
                                               "OFT=0.00",
                                               "ODB=0",
                                               "</FOOTER>",
                                               "</GROUP>",
                                               "</REPORT>"}));
}

TEST_F(ReportWriter, BandsSwitchedOffInOnEnterAndHintsSetThere)
{
    TUniSQLQuery query;
    db.OpenQuery(query);
    KartonReport r(query);
    // The partner header only for the second partner, with a computed hint
    // and a page-number restart; the detail is written even when hidden.
    auto *count = new TWField(r.partnerHeader);
    count->setObjectName(QStringLiteral("SORSZ"));
    auto *pageNo = new TWPageNo(r.partnerHeader);
    pageNo->setObjectName(QStringLiteral("PageNo"));
    int opened = 0;
    r.partnerHeader->OnEnter = [&](TWBand &band) {
        ++opened;
        band.setVisible(query.FieldByName(QStringLiteral("PAZON")).AsString() == "000002AA");
        count->Hint = QStringLiteral("%1. partner").arg(opened);
        pageNo->Hint = QStringLiteral("RESET");
    };
    r.line->hide();
    r.line->resize(645, 7);
    r.mainFooter->OnEnter = [](TWBand &band) { band.hide(); };

    const QStringList lines = Lines(WriteRun(r));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(lines.count(QStringLiteral("<HEADER ID=\"PartnerFej\">")), 1);
    const qsizetype h = lines.indexOf(QStringLiteral("<HEADER ID=\"PartnerFej\">"));
    EXPECT_EQ(lines.mid(h + 1, 5), QStringList({"PNEV=Fűrész Kft", "PAZON=000002AA",
                                                "SORSZ=2. partner", "PageNo=RESET", "</HEADER>"}));
    EXPECT_EQ(lines.count(QStringLiteral("<DETAIL ID=\"Sor\" height=\"007\">")), 5);
    EXPECT_FALSE(lines.contains(QStringLiteral("<FOOTER ID=\"OsszesLab\">")));
    // The page header, its page number and its labels reach the template only.
    EXPECT_FALSE(lines.contains(QStringLiteral("<HEADER ID=\"Fejlec\">")));
}

TEST_F(ReportWriter, DetailHeightHasThreeDigits)
{
    TUniSQLQuery query;
    db.OpenQuery(query);
    KartonReport r(query);
    const struct {
        int height;
        const char *text;
    } cases[] = {{25, "025"}, {999, "999"}, {1200, "120"}};
    for (const auto &[height, text] : cases) {
        r.line->resize(645, height);
        const QStringList lines = Lines(WriteRun(r));
        EXPECT_TRUE(lines.contains(QStringLiteral("<DETAIL ID=\"Sor\" height=\"%1\">").arg(text)))
            << height;
    }
}

TEST_F(ReportWriter, StructureFaultsAreReportedAndTheRunGoesOn)
{
    struct Case {
        const char *message;
        const char *title;
        std::function<void(KartonReport &)> spoil;
    };
    const Case cases[] = {
        {"Több PageHeader van!", "Report Hiba", [](KartonReport &r) { new TWHeader(r.report); }},
        {"Több PageFooter van!", "Report Hiba", [](KartonReport &r) { new TWFooter(r.report); }},
        {"Több MainGroup van!", "Report Hiba", [](KartonReport &r) { new TWGroup(r.report); }},
        {"Nem megengedett elem: Gomb", "Report Hiba",
         [](KartonReport &r) { (new TWLabel(r.report))->setObjectName("Gomb"); }},
        {"Nem megengedett elem: Sor2", "ReportHeader Hiba",
         [](KartonReport &r) { (new TWDetail(r.pageHeader))->setObjectName("Sor2"); }},
        {"Több group header!", "Hiba", [](KartonReport &r) { new TWHeader(r.partner); }},
        {"Több group Footer!", "Hiba", [](KartonReport &r) { new TWFooter(r.partner); }},
        {"Több Detail!", "Hiba", [](KartonReport &r) { new TWDetail(r.partner); }},
        {"Több SubGroup!", "Hiba", [](KartonReport &r) { new TWGroup(r.main); }},
        {"nem lehet SubGroup és Detail együtt!", "Group Hiba",
         [](KartonReport &r) { new TWDetail(r.main); }},
        {"Nem megengedett elem: Lap", "ReportHeader Hiba",
         [](KartonReport &r) { (new TWPageNo(r.line))->setObjectName("Lap"); }},
    };
    for (const Case &c : cases) {
        TUniSQLQuery query;
        db.OpenQuery(query);
        KartonReport r(query);
        c.spoil(r);
        wztest::ScriptedDialogs dialogs;
        dialogs.ok(QString::fromUtf8(c.message));
        const QStringList lines = Lines(WriteRun(r));
        ASSERT_EQ(dialogs.asked().size(), 1) << c.message;
        EXPECT_EQ(dialogs.asked()[0].caption, QString::fromUtf8(c.title)) << c.message;
        EXPECT_EQ(dialogs.asked()[0].text(), QString::fromUtf8(c.message));
        // The first band of each kind is the one used.
        EXPECT_EQ(lines.count(QStringLiteral("<DETAIL ID=\"Sor\" height=\"018\">")), 5)
            << c.message;
        EXPECT_EQ(lines.last(), QStringLiteral("</REPORT>")) << c.message;
    }
}

// A run that stops half way (an error, the program ending) must not leave a
// data file that the report printer would print as a whole report.
TEST_F(ReportWriter, ADataFileAppearsOnlyWhenItsRunIsComplete)
{
    TUniSQLQuery query;
    db.OpenQuery(query);
    KartonReport r(query);
    const QByteArray whole = WriteRun(r);
    ASSERT_TRUE(dir.exists(QStringLiteral("karton.xml")));

    {
        TWRPrinterPF cut;
        cut.OutputPrefix = dir.path();
        r.report->Printer = &cut;
        query.First();
        r.report->BeginData(QStringLiteral("karton"));
        r.report->MainGroup()->ProcessRecord(cut);
        query.Next();
        r.report->MainGroup()->ProcessRecord(cut);
        // Neither the last run's report nor the half of this one.
        EXPECT_FALSE(dir.exists(QStringLiteral("karton.xml")));
    }
    EXPECT_FALSE(dir.exists(QStringLiteral("karton.xml")));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("karton.xml*")}, QDir::Files),
              QStringList());

    r.report->Printer = &printer;
    r.report->WriteData(QStringLiteral("karton"));
    EXPECT_EQ(dir.get(QStringLiteral("karton.xml")), whole);
}

TEST_F(ReportWriter, AGroupFieldThatCannotBeReadIsReportedPerRecord)
{
    TUniSQLQuery query;
    db.OpenQuery(query);
    KartonReport r(query);
    r.report->Printer = &printer;
    r.report->BeginData(QStringLiteral("hibas"));
    r.partner->DataField = QStringLiteral("NINCS");
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("Hiba Wgroup.newdeatil -ban").ok("Hiba Wgroup.newdeatil -ban");
    r.report->MainGroup()->ProcessRecord(printer);
    query.Next();
    r.report->MainGroup()->ProcessRecord(printer);
    r.report->EndData();
    const QStringList lines = Lines(dir.get(QStringLiteral("hibas.xml")));
    EXPECT_EQ(lines.count(QStringLiteral("<DETAIL ID=\"Sor\" height=\"018\">")), 0);
    // The main group's own sums go on.
    const qsizetype total = lines.indexOf(QStringLiteral("<FOOTER ID=\"OsszesLab\">"));
    EXPECT_EQ(lines.mid(total + 1, 2), QStringList({"OFT=101 234.50", "ODB=3"}));
}

TEST_F(ReportWriter, TemplatesGoToTheDefinitionFolderAndOnlyOwnStaleOnesAreDeleted)
{
    TUniSQLQuery query;
    db.OpenQuery(query);
    KartonReport r(query);
    r.report->Printer = &printer;

    wztest::TempFolder program;
    const QByteArray before = qgetenv("WZUNO_PROGRAM_DIR");
    qputenv("WZUNO_PROGRAM_DIR", program.path().toLocal8Bit());
    const QByteArray own = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<root>\r\n";
    const QByteArray edited = "<?xml version=\"1.0\"?>\r\n<root>\r\n";
    program.put("sema/ceg/karton.frm", own);  // an earlier run's: deleted
    program.put("sema/ceg/kezi.FRM", edited); // made in the editor: kept
    program.put("sema/alap/karton.frm", own); // shipped: kept
    ReportDefinitionFolder() = dir.path();

    r.report->WriteLayout(program.file("sema/ceg"), QStringLiteral("karton"));
    r.report->WriteLayout(program.file("sema/ceg"), QStringLiteral("kezi"));
    r.report->WriteLayout(program.file("sema/alap"), QStringLiteral("karton"));
    EXPECT_FALSE(program.exists("sema/ceg/karton.frm"));
    EXPECT_EQ(program.get("sema/ceg/kezi.FRM"), edited);
    EXPECT_EQ(program.get("sema/alap/karton.frm"), own);
    EXPECT_FALSE(program.exists("sema/ceg/karton.def"));
    for (const char *file : {"karton.frm", "karton.def", "kezi.frm", "kezi.def"})
        EXPECT_TRUE(dir.exists(QString::fromLatin1(file))) << file;

    // Without the definition folder the caller's folder gets them (an
    // existing file keeps its spelling).
    ReportDefinitionFolder().clear();
    r.report->WriteFieldList(program.file("sema/ceg"), QStringLiteral("KEZI"));
    r.report->WriteLayout(program.file("sema/ceg"), QStringLiteral("KEZI"));
    EXPECT_TRUE(program.exists("sema/ceg/KEZI.def"));
    EXPECT_FALSE(program.exists("sema/ceg/KEZI.frm"));
    EXPECT_EQ(program.get("sema/ceg/kezi.FRM"), dir.get("kezi.frm"));
    if (before.isEmpty())
        qunsetenv("WZUNO_PROGRAM_DIR");
    else
        qputenv("WZUNO_PROGRAM_DIR", before);
}

TEST_F(ReportWriter, AFileThatCannotBeWrittenRaisesTheInputOutputError)
{
    TUniSQLQuery query;
    db.OpenQuery(query);
    KartonReport r(query);
    printer.OutputPrefix = dir.path() + QStringLiteral("nincs/");
    r.report->Printer = &printer;
    EXPECT_THROW(r.report->WriteData(QStringLiteral("karton")), InOutError);
    EXPECT_THROW(r.report->WriteLayout(dir.path() + QStringLiteral("nincs"), "karton"), InOutError);
}

// The report printer is started from the program folder with the data file
// and the two folders; a stand-in records what it was given.
TEST(ReportPrinterStart, TheProgramFolderPagoraGetsTheDataFileAndTwoFolders)
{
    wztest::TempFolder program;
    const QByteArray before = qgetenv("WZUNO_PROGRAM_DIR");
    qputenv("WZUNO_PROGRAM_DIR", program.path().toLocal8Bit());
    EXPECT_TRUE(ReportPrinterProgram().isEmpty());
    EXPECT_FALSE(RunReportPrinter(program.file("lst/karton.xml"), "sema/alap", "sema/ceg/"));

    program.put("PAGORA.EXE", "#!/bin/sh\n"
                              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    QFile::setPermissions(program.file("PAGORA.EXE"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReportPrinterProgram(), program.file("PAGORA.EXE"));
    EXPECT_TRUE(RunReportPrinter(program.file("lst/karton.xml"), "sema\\alap", "sema/ceg/", false));
    EXPECT_EQ(QString::fromUtf8(program.get("PAGORA.EXE.args")),
              program.file("lst/karton.xml") + QStringLiteral("\nsema/alap/\nsema/ceg/\n"));
    if (before.isEmpty())
        qunsetenv("WZUNO_PROGRAM_DIR");
    else
        qputenv("WZUNO_PROGRAM_DIR", before);
}

} // namespace
