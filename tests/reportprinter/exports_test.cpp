// The exports of the preview: text, HTML, RTF and PDF files written from the
// page store, the choice of writers by the chosen name and the save dialog.
#include "core/text/codepages.h"
#include "reportprinter/exportchoice.h"
#include "reportprinter/ftpreview.h"
#include "reportprinter/previewform.h"
#include "reportprinter/previewsettings.h"
#include "reportprinter/reportexports.h"
#include "tests/reportprinter/pdfcheck.h"
#include "tests/support/mailprogram.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <optional>

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>

namespace {

TElem exportText(const QString &text, double x1, double y1, double x2, char alignment = 'L')
{
    TElem e;
    e.kind = ekText;
    e.text = text;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y1 + 5;
    e.fontName = QStringLiteral("Arial");
    e.size = 10;
    e.alignment = alignment;
    return e;
}

// KARTON.xml of the folder: one page, one text.
void fillOneText(TFtPreview &store, const wztest::TempFolder &dir)
{
    store.BeginDocument(dir.file("KARTON.xml"), dir.path());
    store.NewPage();
    store.AddText(QStringLiteral("Összesen"), QString(), 10, 10, 60, 15, 'L', false);
    store.EndDocument();
}

TPage exportPage(std::vector<TElem> elements)
{
    TPage p;
    p.elements = std::move(elements);
    return p;
}

QString fromCp1250(const QByteArray &bytes)
{
    return wz::DecodeText(bytes, wz::CodePage::Windows1250);
}

TEST(TextExport, BlanksAndLinesFollowThePlaces)
{
    struct Case {
        const char *name;
        TElem element;
        const char *expected;
    };
    const Case cases[] = {
        // 3 > 0 and 3 > 1.5, but not 3 > 3
        {"text at x1 = 3", exportText("A", 3, 0, 20), "  A\f\r\n"},
        // 10 > 10.5 fails at length 7: five blanks in front
        {"right-aligned in 10", exportText("12", 0, 0, 10, 'R'), "     12\f\r\n"},
        // y1 = 7 needs two line breaks: L goes 0, 5, 10
        {"second line", exportText("B", 0, 7, 20), "\r\n\r\nB\f\r\n"},
    };
    for (const Case &c : cases) {
        const QString out =
            fromCp1250(TextExportBytes({exportPage({c.element})}, TExportOffsets{}));
        EXPECT_EQ(out, QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(TextExport, ATextFarLeftOfTheColumnStartsANewLineAndPagesEndWithAFormFeed)
{
    const std::vector<TPage> pages{
        exportPage({exportText("Fökönyvi", 0, 0, 40), exportText("ő", 30, 0, 40),
                    exportText("x", 0, 0, 5)}),
        exportPage({exportText("y", 0, 0, 5)})};
    const QByteArray bytes = TextExportBytes(pages, TExportOffsets{});
    // "Fökönyvi" ends at 12; "ő" at 30 needs 20 blanks (30 / 1.5) less the 8
    // characters written; "x" at 0 lies more than 10 left of column 32.
    EXPECT_EQ(fromCp1250(bytes), QStringLiteral("Fökönyvi            ő\r\nx\f\r\ny\f\r\n"));
    EXPECT_TRUE(bytes.contains('\xF5')) << "ő in Windows-1250";
}

TEST(HtmlExport, ARowGivesASpacerAndCellWidthsInFiveCharacters)
{
    const TPage page = exportPage({exportText("a", 10, 20, 35), exportText("b", 40, 20, 90),
                                   exportText("<c>", 100, 20, 130)});
    const QString html = fromCp1250(HtmlPageBytes(page, 0, 0, QStringLiteral("/x/lista")));
    EXPECT_TRUE(html.contains(QStringLiteral("    <TD WIDTH=\"   30\" BORDER = \"0\"></TD>\r\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("<TD WIDTH=\"   90\" BORDER = \"0\"><P ALIGN=\"LEFT\">"
                                             "<FONT NAME=\"Arial\" SIZE=\"2\">a</FONT></P></TD>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<TD WIDTH=\"  180\" BORDER = \"0\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("SIZE=\"2\">&lt;c&gt;</FONT></P></TD>")));
    EXPECT_TRUE(html.contains(QStringLiteral("charset=windows-1250")));
    EXPECT_EQ(html.count(QStringLiteral("<TABLE ")), 1);
    EXPECT_FALSE(html.contains(QStringLiteral("<A HREF"))) << "a single page has no links";
}

TEST(HtmlExport, RowsWithOtherPositionsStartANewTableButALastLoneElementDoesNot)
{
    const TPage page = exportPage({exportText("a", 10, 10, 20), exportText("b", 40, 10, 50),
                                   exportText("c", 10, 20, 20), exportText("d", 40, 20, 50),
                                   exportText("e", 15, 30, 25), exportText("f", 60, 40, 80)});
    const QString html = fromCp1250(HtmlPageBytes(page, 0, 0, QStringLiteral("/x/l")));
    // a b | c d (same places) | e (new places) | f (last and alone: kept)
    EXPECT_EQ(html.count(QStringLiteral("<TABLE ")), 2);
    EXPECT_TRUE(html.contains(QStringLiteral("<TR BORDER = \"0\" HIGHT=\"  30\">")));
}

TEST(HtmlExport, NavigationLinksByPageAndOneFilePerPage)
{
    wztest::TempFolder dir;
    const std::vector<TPage> pages{exportPage({exportText("1", 0, 0, 5)}), exportPage({}),
                                   exportPage({exportText("3", 0, 0, 5)})};
    const QString message = WriteHtmlExport(dir.file("lista.regi.htm"), pages);
    const QString base = dir.file("lista");
    EXPECT_EQ(message, base + "0.htm - " + base + "2.htm Elkészült.");
    const QString links[3] = {fromCp1250(dir.get("lista0.htm")), fromCp1250(dir.get("lista1.htm")),
                              fromCp1250(dir.get("lista2.htm"))};
    EXPECT_EQ(links[0].count(QStringLiteral("<A HREF")), 2);
    EXPECT_EQ(links[1].count(QStringLiteral("<A HREF")), 4);
    EXPECT_EQ(links[2].count(QStringLiteral("<A HREF")), 2);
    EXPECT_TRUE(links[1].contains(QStringLiteral("<A HREF = \"") + base +
                                  QStringLiteral("0.htm\" >Első oldal  </A> &nbsp;<A HREF = \"") +
                                  base + QStringLiteral("0.htm\" >Elöző oldal  </A> &nbsp;")));
    EXPECT_TRUE(links[0].contains(base + QStringLiteral("2.htm\" >Utolsó oldal </A> &nbsp;</P>")));
    EXPECT_FALSE(links[1].contains(QStringLiteral("<TABLE"))) << "an empty page has no table";

    EXPECT_EQ(WriteHtmlExport(dir.file("egy.htm"), {pages[0]}), dir.file("egy0.htm"));
}

TEST(RtfExport, StopsParagraphsAndEscapes)
{
    TElem bold = exportText("{x}\\", 10, 60, 30);
    bold.bold = true;
    bold.fontName = QStringLiteral("Courier New");
    const std::vector<TPage> pages{
        exportPage({exportText("a", 10, 10, 20), exportText("b", 40, 10, 50), bold,
                    exportText("c", 40, 60, 50), exportText("z", 0, 70, 5)})};
    const QString rtf = fromCp1250(RtfExportBytes(pages));
    EXPECT_TRUE(
        rtf.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1038\r\n")));
    // The first row's stops differ from its own with the first two zeroed.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\pard\\tx400\\tx1600\r\n\\plain \\tab \\f0\\fs15 "
                                            "a\\tab \\f0\\fs15 b\\tab \\par\r\n")));
    // Rows 50 apart (10, 60): two extra \par; equal stops: no \pard.
    EXPECT_TRUE(rtf.contains(QStringLiteral("b\\tab \\par\r\n\\par\r\n\\par\r\n\\tab \\f1\\fs15\\b "
                                            "\\{x\\}\\\\\\b0\\tab ")));
    EXPECT_EQ(rtf.count(QStringLiteral("\\pard")), 1) << "the last lone element keeps the stops";
    EXPECT_TRUE(rtf.endsWith(QStringLiteral(" \\page }\r\n")));
}

TEST(RtfExport, APageOfOneTextStartsNoParagraphOfItsOwn)
{
    const std::vector<TPage> pages{exportPage({exportText("Összesen", 40, 10, 80)}),
                                   exportPage({exportText("Lap", 0, 10, 20)})};
    const QString rtf = fromCp1250(RtfExportBytes(pages));
    EXPECT_FALSE(rtf.contains(QStringLiteral("\\pard"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("}\r\n\\tab \\f0\\fs15 Összesen\\tab \\par\r\n \\page "
                                            "\\f0\\fs15 Lap\\tab \\par\r\n \\page }")))
        << rtf.toStdString();
}

TEST(PdfExport, HungarianTextsAndBracketsPrintWithEmbeddedFonts)
{
    wztest::TempFolder dir;
    TElem helvetica = exportText("Fökönyvi", 10, 10, 60);
    helvetica.fontName = QStringLiteral("Helvetica");
    helvetica.bold = true;
    TElem courier = exportText("Összesen", 10, 30, 60);
    courier.fontName = QStringLiteral("Courier New");
    TElem right = exportText("(a)", 10, 50, 100, 'R');
    TElem wrapped = exportText("ő/ű és még sok más szó egy keskeny dobozban", 10, 70, 40);
    wrapped.wordWrap = true;
    TElem line;
    line.kind = ekLine;
    line.x1 = 10, line.y1 = 80, line.x2 = 100, line.y2 = 80, line.size = 1;
    const std::vector<TPage> pages{exportPage({helvetica, courier, right, wrapped, line}),
                                   exportPage({exportText("második", 10, 10, 60)})};
    const QString pdf = dir.file("lista.pdf");
    WritePdfExport(pdf, pages, TExportOffsets{});
    EXPECT_EQ(wztest::PdfPageCount(pdf), 2);
    const QString text = wztest::PdfPageText(pdf, 1);
    for (const char *word : {"Fökönyvi", "Összesen", "(a)", "ő/ű", "dobozban"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ő/ű és még sok más szó egy keskeny dobozban")))
        << "the wrapped text runs over several lines";
    EXPECT_TRUE(wztest::PdfFontsEmbedded(pdf));
    EXPECT_TRUE(wztest::PdfTool("pdfinfo", {pdf}).contains(QStringLiteral("612 x 792")));
}

TEST(ExportChoice, TheNameStartsEveryWriterItHolds)
{
    const TExportHooks none, all{true, true, true};
    using K = TExportKind;
    EXPECT_EQ(ExportKindsOf(QStringLiteral("/a/lista.htm.pdf"), none), (QList<K>{K::Html, K::Pdf}));
    EXPECT_EQ(ExportKindsOf(QStringLiteral("LISTA.RTF"), none), QList<K>{K::Rtf});
    EXPECT_EQ(ExportKindsOf(QStringLiteral("l.xls.csv.xml.txt"), none), QList<K>{K::Text});
    EXPECT_EQ(ExportKindsOf(QStringLiteral("l.xls.csv.xml.txt"), all),
              (QList<K>{K::Xls, K::Text, K::Csv, K::Xml}));

    EXPECT_EQ(ExportFilter(false, false), QStringLiteral("TXT dokumentum|*.txt|PDF fájl|*.pdf"));
    EXPECT_EQ(ExportFilter(true, true), QStringLiteral("TXT dokumentum|*.txt|PDF fájl|*.pdf|CSV "
                                                       "fájl|*.csv|XLS fájl (Excel tábla)|*.xlsx"));
    const QString ids = QStringLiteral("MELLISTA,KARTON,AFAANAL,");
    // The converter is the report printer's own: every report with a layout.
    EXPECT_TRUE(OffersWorkbook(true, QStringLiteral("/d/afaanal.xml"), ids));
    EXPECT_TRUE(OffersWorkbook(true, QStringLiteral("/d/karton.xml"), ids));
    EXPECT_FALSE(OffersWorkbook(false, QStringLiteral("/d/karton.xml"), ids));
    EXPECT_FALSE(OffersWorkbook(true, QStringLiteral("/d/kart.xml"), ids));

    int asked = 0;
    auto yes = [&asked] { return ++asked > 0; };
    EXPECT_EQ(WorkbookMode(QStringLiteral("/d/karton.xml"), yes), QString());
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(WorkbookMode(QStringLiteral("/d/AFAANAL.xml"), yes), QStringLiteral("EAFA"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(WorkbookMode(QStringLiteral("/d/AFAANAL.xml"), [] { return false; }), QString());
    EXPECT_EQ(ExportFileStem(QStringLiteral("/d/karton.2024.xml")), QStringLiteral("karton"));
}

TEST(ExportDialog, TheChosenFileIsWrittenAndItsFolderRemembered)
{
    wztest::TempFolder dir;
    TFtPreview store(dir.path());
    fillOneText(store, dir);
    TFormFtPreview form(&store);
    const QString target = dir.file("ki/lista.htm.pdf");
    QDir().mkpath(dir.file("ki"));
    wztest::ScriptedDialogs dialogs;
    QString proposed;
    dialogs.form(QStringLiteral("ExportDialog"), [&](QDialog &d) {
        auto &fd = static_cast<QFileDialog &>(d);
        proposed = fd.nameFilters().join(QLatin1Char(';'));
        fd.selectFile(target);
        return QDialog::Accepted;
    });
    dialogs.ok(QStringLiteral("0.htm"));
    form.ExportClick();
    EXPECT_EQ(proposed, QStringLiteral("TXT dokumentum (*.txt);PDF fájl (*.pdf)"));
    EXPECT_TRUE(dir.exists("ki/lista0.htm"));
    EXPECT_TRUE(dir.exists("ki/lista.htm.pdf"));
    EXPECT_EQ(ReadFtPreviewSettings(dir.path()).exportDir, dir.file("ki"));

    // A name typed without an extension takes that of the chosen file type.
    const struct {
        bool nextType;
        const char *written;
    } typed[] = {{false, "ki/bare.txt"}, {true, "ki/bare.pdf"}};
    for (const auto &t : typed) {
        SCOPED_TRACE(t.written);
        dialogs.form(QStringLiteral("ExportDialog"), [&](QDialog &d) {
            auto &fd = static_cast<QFileDialog &>(d);
            if (t.nextType) {
                // The user picks the next file type in the dialog's list.
                auto *types = fd.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                EXPECT_NE(types, nullptr);
                if (types)
                    QTest::keyClick(types, Qt::Key_Down);
            }
            fd.selectFile(dir.file("ki/bare"));
            return QDialog::Accepted;
        });
        if (!t.nextType)
            dialogs.ok(QStringLiteral("elkészült"));
        form.ExportClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(dir.exists(t.written));
        EXPECT_FALSE(dir.exists("ki/bare0.htm"));
    }

    // A folder that is not there: the message names the file, nothing else runs.
    const QString missing = dir.file("nincs/lista.txt.rtf");
    dialogs.ok(QStringLiteral("A fájl nem írható: ") + missing);
    form.ExportTo(missing);
    EXPECT_FALSE(dir.exists("nincs"));
}

// The workbook converter is built in: a report with a layout offers the
// workbook without any program beside it, and the VAT analytics asks which
// layout it is to have.
TEST(ExportDialog, TheWorkbookIsOfferedForEveryReportWithALayout)
{
    wztest::TempFolder dir;
    wztest::ScriptedDialogs dialogs;
    const struct {
        const char *report;
        bool offered;
        std::optional<bool> reconcile; // the e-VAT question's answer, when asked
        const char *mode;
    } cases[] = {
        {"KARTON.xml", true, std::nullopt, ""},
        {"AFAAnal.xml", true, true, "EAFA"},
        {"AFAAnal.xml", true, false, ""},
        {"KOMPLEV.xml", false, std::nullopt, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report);
        TFtPreview store(dir.path());
        store.BeginDocument(dir.file(QString::fromLatin1(c.report)), dir.path());
        store.NewPage();
        store.AddText(QStringLiteral("Összesen"), QString(), 10, 10, 60, 15, 'L', false);
        store.EndDocument();
        store.CsvHook = [](const QString &) {};
        store.WorkbookReportIds = QStringLiteral("KARTON,AFAANAL,");
        QStringList calls;
        store.XlsHook = [&calls](const QString &file, const QString &, const QString &mode) {
            calls << QFileInfo(file).fileName() + QLatin1Char('|') + mode;
        };
        TFormFtPreview form(&store);
        QString filters;
        dialogs.form(QStringLiteral("ExportDialog"), [&](QDialog &d) {
            auto &fd = static_cast<QFileDialog &>(d);
            filters = fd.nameFilters().join(QLatin1Char(';'));
            fd.selectFile(dir.file("munkafuzet.xlsx"));
            return QDialog::Accepted;
        });
        if (c.reconcile)
            dialogs.button(*c.reconcile ? wz::DialogButton::Yes : wz::DialogButton::No,
                           QStringLiteral("NAV eÁFA bevallás tervezettel"));
        form.ExportClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(filters.contains(QStringLiteral("XLS fájl (Excel tábla) (*.xlsx)")), c.offered);
        EXPECT_EQ(calls,
                  QStringList{QStringLiteral("munkafuzet.xlsx|") + QString::fromLatin1(c.mode)});
    }
}

} // namespace

namespace {

TEST(MailReport, ThePdfGoesToTheMailProgramWithTheLetterOfThePanel)
{
    wztest::TempFolder dir;
    TFtPreview store(dir.path());
    fillOneText(store, dir);
    TFormFtPreview form(&store);
    form.show();
    wztest::StandInMailProgram program;

    form.MailClick();
    ASSERT_TRUE(form.MailPanelShown());
    EXPECT_TRUE(dir.exists("KARTON.pdf"));
    EXPECT_EQ(form.edMailSubject->text(), QStringLiteral("Lista küldés"));
    EXPECT_TRUE(form.edMailBody->toPlainText().startsWith(
        QStringLiteral(" \nmellékeltem küldöm a(z) KARTON listát.\n \n")));
    QTest::keyClicks(form.edMailRecipient, QStringLiteral("partner@example.hu"));
    form.MailSendClick();
    EXPECT_EQ(program.arguments().value(program.arguments().size() - 1),
              QStringLiteral("partner@example.hu"));
    const QStringList attached = program.values("--attach");
    ASSERT_EQ(attached.size(), 1);
    EXPECT_EQ(QFileInfo(attached[0]).fileName(), QStringLiteral("KARTON.pdf"));
    EXPECT_TRUE(form.MailPanelShown()) << "the panel stays open after sending";

    program.setExitCode(3);
    wztest::ScriptedDialogs dialogs;
    dialogs.ok(QStringLiteral("A levél nem lett elküldve!\nERROR:User cancelled request \n"));
    form.MailSendClick();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_TRUE(dialogs.asked()[0].text().endsWith(QStringLiteral("A küldendő listafile:") +
                                                   dir.file("KARTON.pdf")));
    EXPECT_TRUE(form.MailPanelShown());

    form.MailCancelClick();
    EXPECT_FALSE(form.MailPanelShown());
    EXPECT_EQ(form.edMailRecipient->text(), QStringLiteral("partner@example.hu"))
        << "the recipient stays for the next use";
}

} // namespace
