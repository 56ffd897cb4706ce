// The workbook export of report data files: the reading of bands and fields,
// the cell rules, the layouts of the report ids, and the .xlsx file read
// back with its styles, merged areas, widths and orientation.

#include "reportprinter/workbookexport.h"

#include "reportprinter/reportcodepage.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/xlsxreader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

using namespace reportprinter;

// A band of a report data file: kind (HEADER, DETAIL, FOOTER), id, fields.
struct WbBand {
    QString kind, id;
    QStringList fields;
};

// A whole data file as the report writer writes it (Windows-1250, CR LF).
QByteArray WbDataFile(const QList<WbBand> &bands)
{
    QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<REPORT>\r\n");
    for (const WbBand &b : bands) {
        text += QStringLiteral("<%1 ID=\"%2\">\r\n").arg(b.kind, b.id);
        for (const QString &f : b.fields)
            text += f + QStringLiteral("\r\n");
        text += QStringLiteral("</%1>\r\n").arg(b.kind);
    }
    return EncodeReportText(text + QStringLiteral("</REPORT>\r\n"));
}

class WorkbookExportTest : public ::testing::Test {
protected:
    QString write(const QString &name, const QList<WbBand> &bands)
    {
        const QString path = folder.path() + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(WbDataFile(bands));
        return path;
    }
    TWorkbookSheet convert(const QString &name, const QList<WbBand> &bands,
                           const QString &mode = QString())
    {
        return ConvertReportToSheet(write(name, bands), mode);
    }
    static QString at(const TWorkbookSheet &s, char column, int row)
    {
        return s.CellText(column - 'A', row);
    }
    static double numberAt(const TWorkbookSheet &s, char column, int row)
    {
        const TWorkbookCell *c = s.Cell(column - 'A', row);
        EXPECT_TRUE(c && c->isNumber) << column << row;
        return c ? c->number : 0;
    }

    wztest::TempFolder folder;
};

const QStringList kKartonDetail{
    "WFIELD1=K1",       "WFIELD2=00012", "WFIELD3=3",       "WFIELD4=2024.03.05",
    "WFIELD6=1 250.00", "WFIELD7=",      "WFKAPCSEV=2024",  "WFIELD9=K1",
    "WFIELD10=00011",   "WFIELD11=311",  "WFGE=1 250.00 T", "WFIELD12=E-1"};

TEST_F(WorkbookExportTest, TheAccountCardBecomesAStyledLandscapeWorkbook)
{
    const QString data =
        write("karton.xml",
              {{"HEADER", "WHeader1", {"WFCEGNEV=Próba Kft.", "WFKELTE=2024.04.02", "WFEV=2024"}},
               {"DETAIL", "WDETAIL1", kKartonDetail}});
    const QString target = folder.path() + "karton.xls";
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("karton.xlsx elkészült");
    ExportReportToWorkbook(target, data, QString());
    EXPECT_FALSE(QFile::exists(target));
    const wztest::XlsxSheet sheet = wztest::ReadXlsx(target + "x");
    EXPECT_EQ(sheet.name, "karton");
    EXPECT_TRUE(sheet.landscape);
    const wztest::XlsxCell *title = sheet.cell("E2");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "KÖNYVELÉSI KARTON");
    EXPECT_EQ(title->font, "Times New Roman CE");
    EXPECT_EQ(title->fontSize, 12);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->charset, 238);
    EXPECT_EQ(title->align, "center");
    EXPECT_TRUE(sheet.merges.contains("E2:H2"));
    EXPECT_EQ(sheet.text("A2"), "Próba Kft.");
    // The detail band starts below the header's last row.
    const wztest::XlsxCell *amount = sheet.cell("F6");
    ASSERT_TRUE(amount);
    EXPECT_TRUE(amount->isNumber);
    EXPECT_EQ(amount->number, 1250);
    EXPECT_EQ(amount->align, "right");
    EXPECT_EQ(sheet.cell("K6")->number, 1250);
    EXPECT_EQ(sheet.text("L6"), "T");
    EXPECT_EQ(sheet.text("H6"), "2024 K1 00011");
    // Every column up to the last one written has its width, and only one.
    for (int c = 0; c <= 'N' - 'A'; ++c)
        EXPECT_EQ(sheet.widths.count(c), 1u) << c;
}

TEST_F(WorkbookExportTest, ConversionRules)
{
    struct WidthCase {
        int length, span, width;
    } widths[] = {{9, 2, 1280}, {10, 4, 768}, {4, 2, 512}, {3, 0, 1024}};
    for (const WidthCase &w : widths) {
        TWorkbookConverter c(QStringLiteral("proba"), QString());
        c.TextCell(1, 1, 2, w.span, QString(w.length, QLatin1Char('x')));
        c.TextCell(8, 1, 2, 1, QString()); // widths are set up to the last column written
        c.Finish();
        for (int col = 1; col < 1 + qMax(w.span, 1); ++col)
            EXPECT_EQ(c.Sheet().ColumnWidth(col), w.width) << w.length << "/" << w.span;
    }

    struct NumberCase {
        const char *text;
        double value;
    } numbers[] = {{"1,5", 1.5}, {"1 234.50", 1234.5}, {"-7", -7}};
    for (const NumberCase &n : numbers)
        EXPECT_EQ(TWorkbookConverter::NumberOf(n.text), n.value) << n.text;
    EXPECT_THROW(TWorkbookConverter::NumberOf("12a"), TWorkbookStop);
    EXPECT_TRUE(TWorkbookConverter::IsNumericText("1 234,50"));
    EXPECT_FALSE(TWorkbookConverter::IsNumericText(" . "));
    EXPECT_FALSE(TWorkbookConverter::IsNumericText("27%"));

    // An empty number text leaves no cell but widens the extent.
    TWorkbookConverter c(QStringLiteral("proba"), QString());
    c.NumberCell(4, 7, 1, 1, " ");
    EXPECT_EQ(c.Sheet().Cell(4, 7), nullptr);
    EXPECT_EQ(c.Sheet().LastRow(), 7);

    // Opening and closing lines only: an empty sheet named after the report.
    const TWorkbookSheet empty = convert("Ures.xml", {});
    EXPECT_EQ(empty.Name(), "Ures");
    EXPECT_TRUE(empty.Cells().empty());

    // A field line without "=" is ignored; a long value is cut at 200.
    const TWorkbookSheet partners = convert(
        "partner_lista.xml",
        {{"DETAIL", "WDETAIL1", {"WFIELD1 Kovács", "WFIELD11=" + QString(250, 'x'), "WFDINFO= "}}});
    EXPECT_EQ(at(partners, 'A', 1).size(), 200);
    EXPECT_EQ(at(partners, 'B', 1), "");
    EXPECT_EQ(partners.Cell('O' - 'A', 1), nullptr);
}

TEST_F(WorkbookExportTest, AStoppedConversionWritesNoFile)
{
    struct StopCase {
        const char *name;
        QList<WbBand> bands;
        QString message;
    } cases[] = {
        {"karton.xml",
         {{"DETAIL", "WDETAIL1", QStringList(kKartonDetail.mid(0, 10)) << "WFGE=1 T"},
          {"HEADER", "WHEADER2", {"WFATHT=1"}}},
         "Az exportálás nem lehetséges, mert a mező nem található: WFATHE"},
        {"kivonatr.xml", {{"DETAIL", "WDETAIL1", {"WFTFORG=12a"}}}, "'12a'"},
    };
    for (const StopCase &c : cases) {
        const QString target = folder.path() + "ki.xlsx";
        wztest::ScriptedDialogs dialogs;
        dialogs.ok(c.message);
        ExportReportToWorkbook(target, write(c.name, c.bands), QString());
        EXPECT_FALSE(QFile::exists(target)) << c.name;
        EXPECT_EQ(QDir(folder.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

TEST_F(WorkbookExportTest, TrialBalanceAndWorkNumberLists)
{
    const TWorkbookSheet trial = convert(
        "KIVONATR.xml", {{"DETAIL", "WDETAIL1", {"WFGYAZON=311", "WFNEV1=Vevők", "WFTFORG=100"}},
                         {"DETAIL", "WDETAIL1", {"WFGYAZON=454", "WFNEV1=Szállítók"}}});
    // One empty row above every account.
    EXPECT_EQ(at(trial, 'A', 1), "");
    EXPECT_EQ(at(trial, 'A', 2), "311");
    EXPECT_EQ(at(trial, 'A', 4), "");
    EXPECT_EQ(at(trial, 'A', 5), "454");
    EXPECT_EQ(trial.ColumnWidth(1), 8192);
    EXPECT_FALSE(trial.ColumnWidth(0)); // short codes keep the default width
    EXPECT_FALSE(trial.Portrait);
    const TWorkbookSheet wide = convert(
        "kivonatr.xml", {{"HEADER", "WHEADER1", {"WFIELD1=" + QString(60, QLatin1Char('W'))}}});
    EXPECT_GT(wide.ColumnWidth(0).value_or(0), 60 * 256);

    QStringList line{"WFHOTOL=1", "WFHOIG=3", "WFIELD11=100", "WFIELD13=40"};
    const TWorkbookSheet list =
        convert("mszkontlis.xml", {{"DETAIL", "WDETAIL1", QStringList(line) << "WFIELD3=3811"},
                                   {"DETAIL", "WDETAIL1", QStringList(line) << "WFIELD3=4541"},
                                   {"DETAIL", "WDETAIL1", QStringList(line) << "WFIELD3= "}});
    EXPECT_EQ(numberAt(list, 'M', 1), 60);
    EXPECT_EQ(numberAt(list, 'M', 2), -60);
    EXPECT_EQ(numberAt(list, 'M', 3), 0);

    const TWorkbookSheet totals =
        convert("KONTMSZOSSZLIS.xml",
                {{"HEADER", "WHEADER4", {"WField46=2024", "WFHotol4=1", "WFHoig4=12"}},
                 {"DETAIL", "WDETAIL4", {"WField44=311", "WFEgyenleg4=T 1 250.00"}},
                 {"DETAIL", "WDETAIL4", {"WField44=454", "WFEgyenleg4=K 300"}}});
    EXPECT_EQ(numberAt(totals, 'A', 2), 2024);
    EXPECT_EQ(numberAt(totals, 'C', 2), 12);
    EXPECT_EQ(numberAt(totals, 'G', 2), -1250);
    EXPECT_EQ(numberAt(totals, 'G', 3), 300);
    EXPECT_TRUE(totals.ColumnWidths().empty());
}

TEST_F(WorkbookExportTest, TableLayoutsPlaceTheirFields)
{
    struct LayoutCase {
        const char *file;
        WbBand band;
        char column;
        int row;
        QString text;
        int style;
    } cases[] = {
        {"nyitott_lista.xml",
         {"DETAIL", "WDETAIL1", {"WFDESDATIG=x", "WFDESDAT= 2024.05.31"}},
         'H',
         1,
         "2024",
         2},
        {"nyitott_lista.xml",
         {"DETAIL", "WDETAIL1", {"WFDESDATIG=x", "WFDESDAT=", "WFDOSSZEG=1 500.00"}},
         'I',
         1,
         "1500.00",
         10},
        {"mellista.xml",
         {"HEADER", "WHEADER1", {"WFDEV=2024", "WFDHO=3", "WFDEV2=2024", "WFDHO2=12"}},
         'B',
         3,
         "202403 - 202412",
         2},
        {"pnzjel.xml", {"FOOTER", "WFOOTER1", {}}, 'B', 2, "Adott időszak összes forgalma:", 1},
        {"sconto.xml",
         {"HEADER",
          "WHEADER1",
          {"WFFELDNAPLO=K1", "WFDATUMTOL=a", "WFDATUMIG=b", "WFIELDTURELEM=8",
           "WFIELD5=", "WFIELD6=", "WFIELD7="}},
         'F',
         2,
         "Türelmi idő: 8 nap",
         2},
        {"teljszamla3.xml",
         {"DETAIL", "WDETAIL3", {"WFIELD30=100", "WFDAFA=27"}},
         'G',
         1,
         "27",
         10},
        {"partner_lista2.xml", {"DETAIL", "WDETAIL1", {"WFIELD8=30"}}, 'L', 1, "30", 1},
        {"vszanalbiz.xml", {"HEADER", "WHEADER2", {"WFIELD15=00000100"}}, 'A', 1, "Partner:", 4},
        {"vszanalpart.xml",
         {"DETAIL", "WDETAIL2", {"WFIELD35=a", "WFIELD36=b", "WFIELD37=c"}},
         'A',
         2,
         "a b c",
         2},
    };
    for (const LayoutCase &c : cases) {
        const TWorkbookSheet s = convert(c.file, {c.band});
        const TWorkbookCell *cell = s.Cell(c.column - 'A', c.row);
        ASSERT_TRUE(cell) << c.file << " " << c.column << c.row;
        EXPECT_EQ(cell->text, c.text) << c.file;
        EXPECT_EQ(cell->style, c.style) << c.file;
    }
}

TEST_F(WorkbookExportTest, TheDueAccountPutsInvoiceAndFirstSettlementOnOneRow)
{
    const QStringList invoice{"WFBIZSZAM=00012",      "WFNAPLO=K1",        "WFESDAT=2024.03.10",
                              "WFOSSZEGHUF=1 000.00", "WFKOSSZEGHUF=0.00", "WFSzoveg=első"};
    auto settlement = [](const char *journal, const char *number) {
        return QStringList{"WFBIZSZAM=",
                           QString("WFKNAPLO=") + journal,
                           QString("WFKBIZSZAM=") + number,
                           "WFKDATUM=2024.03.15",
                           "WFOSSZEGHUF=0.00",
                           "WFKOSSZEGHUF=400.00"};
    };
    const TWorkbookSheet s =
        convert("vszanaltetel.xml",
                {{"HEADER", "WHEADER5", {"WFIELD20=Vevő Kft."}},
                 {"DETAIL", "WDETAIL3", invoice},
                 {"DETAIL", "WDETAIL3", settlement("F1", "B0001")},
                 {"DETAIL", "WDETAIL3", settlement("F1", "B0002")},
                 {"FOOTER",
                  "WFOOTER5",
                  {"WFSZTE=", "WFSZKE=200.00",
                   "WFEBIZSZAM=(Ebizszam:E-77  Biz.kelte:2024.03.01 Telj.dat.:2024.02.28)"}},
                 {"FOOTER", "WFOOTER4", {"WFPTE=200.00"}}});
    EXPECT_EQ(at(s, 'A', 1), "Vevő Kft.");
    EXPECT_EQ(at(s, 'B', 1), "K1 00012");
    EXPECT_EQ(numberAt(s, 'H', 1), 1000);
    EXPECT_EQ(at(s, 'I', 1), "T");
    EXPECT_EQ(at(s, 'J', 1), "F1 B0001");
    EXPECT_EQ(at(s, 'K', 1), "2024.03.15");
    EXPECT_EQ(numberAt(s, 'N', 1), 400);
    EXPECT_EQ(at(s, 'O', 1), "K");
    EXPECT_EQ(at(s, 'J', 2), "F1 B0002");
    // The invoice total on its last row, its own number and dates on its first.
    EXPECT_EQ(numberAt(s, 'P', 2), 200);
    EXPECT_EQ(at(s, 'Q', 2), "T");
    EXPECT_EQ(at(s, 'E', 1), "E-77 ");
    EXPECT_EQ(at(s, 'F', 1), "2024.03.01 ");
    EXPECT_EQ(at(s, 'G', 1), "2024.02.28");
    EXPECT_EQ(numberAt(s, 'R', 2), 200);
    EXPECT_EQ(at(s, 'S', 2), "K");
    const int widths[] = {15000, 3000, 500,  2500, 3500, 3500, 3500, 5000, 900, 3000,
                          2500,  3000, 2500, 5000, 900,  5000, 900,  5000, 900};
    for (int c = 0; c < int(std::size(widths)); ++c)
        EXPECT_EQ(s.ColumnWidth(c), widths[c]) << c;
}

TEST_F(WorkbookExportTest, VatAnalyticsHeadingsAndTheSummarySection)
{
    auto section = [](const QString &name) {
        return WbBand{"HEADER",
                      "WHEADERAFATIP",
                      {"WFIELDTIPUSNEV=" + name, "WFIELDTIPUSIDOSZAK=2024.03",
                       "WFIELDTIPUSFEJ1=Kelte Napló  27%  5%  Össz  AM"}};
    };
    const TWorkbookSheet s =
        convert("afaanal.xml",
                {section("Belföldi beszerzés"),
                 {"DETAIL",
                  "WDETAILAFATIP",
                  {"WFIELDANALSOR1=    Megjegyzés", "WFIELDANALSOR2=Partner: Szállító Kft."}},
                 section(" összes itÉs "),
                 {"DETAIL",
                  "WDETAILAFATIP",
                  {"WFIELDANALSOR1=Belföldi  beszerzés  1 000  270", "WFIELDANALSOR2="}}},
                "EAFA");
    EXPECT_EQ(at(s, 'I', 2), "27%");
    EXPECT_EQ(at(s, 'I', 3), "Alap");
    EXPECT_EQ(at(s, 'J', 3), "ÁFA");
    EXPECT_EQ(at(s, 'K', 2), "5%");
    EXPECT_EQ(at(s, 'M', 2), "Össz");
    EXPECT_EQ(at(s, 'N', 2), "AM");
    EXPECT_EQ(at(s, 'O', 2), "Partner");
    EXPECT_EQ(at(s, 'E', 2), "Ebiz.szám");
    EXPECT_EQ(
        std::count_if(s.Merges().begin(), s.Merges().end(),
                      [](const TWorkbookMerge &m) { return m.row == 2 && m.firstColumn >= 8; }),
        2);
    // The blank-started line moves up beside the headings' last row; its label and value go to P,
    // Q.
    EXPECT_EQ(at(s, 'E', 3), "    Megjegyzés");
    EXPECT_EQ(at(s, 'P', 3), "Partner");
    EXPECT_EQ(at(s, 'Q', 3), "Szállító Kft.");
    // After the summary section: no headings, lines cut at runs of two blanks.
    const int summary = 4;
    EXPECT_EQ(at(s, 'A', summary), " összes itÉs ");
    EXPECT_EQ(at(s, 'A', summary + 1), "Belföldibeszerzés");
    EXPECT_EQ(numberAt(s, 'C', summary + 1), 1000);
    EXPECT_EQ(numberAt(s, 'D', summary + 1), 270);
}

TEST_F(WorkbookExportTest, PlainVatAnalyticsCutLinesAtFixedColumns)
{
    // Pieces start at characters 1, 10, 13, 16, 27, 42, 51, 53, 59, 69, 78, 88, 97, 107, 116.
    const int widths[] = {9, 3, 3, 11, 15, 9, 2, 6, 10, 9, 10, 9, 10, 9};
    const QStringList values{"2024.0301", "24",  "B1", "00012", "E-1", "20240301", "01",   "NNNN",
                             "1 000",     "270", "",   "",      "",    "",         "1.270"};
    QString line;
    for (int i = 0; i < 14; ++i)
        line += values.at(i).leftJustified(widths[i], QLatin1Char(' '));
    line += values.at(14);
    const TWorkbookSheet s = convert(
        "afaanal.xml",
        {{"HEADER", "WHEADERAFATIP", {"WFIELDTIPUSNEV=Beszerzés", "WFIELDTIPUSFEJ1=Kelte 27%"}},
         {"DETAIL", "WDETAILAFATIP", {"WFIELDANALSOR1=" + line, "WFIELDANALSOR2=Partner: Kft."}}});
    const int r = 4; // below the section's name and two heading rows
    EXPECT_EQ(at(s, 'A', r), "2024.0301");
    EXPECT_EQ(at(s, 'D', r), "00012");
    EXPECT_EQ(at(s, 'H', r), "NNNN");
    EXPECT_EQ(numberAt(s, 'I', r), 1000);
    EXPECT_EQ(numberAt(s, 'J', r), 270);
    EXPECT_EQ(s.Cell('K' - 'A', r), nullptr);
    EXPECT_EQ(numberAt(s, 'O', r), 1270); // the last piece loses its points
    EXPECT_EQ(at(s, 'A', r + 1), "Partner");
    EXPECT_EQ(at(s, 'B', r + 1), "Kft.");
    EXPECT_EQ(at(s, 'D', 2), "Biz.szám");
    EXPECT_EQ(at(s, 'E', 2), ""); // the plain heading spans D and E
}

// The VAT program's analytics, as its listing engine writes it (the reviewed
// data file of its tests), becomes rows in both layouts.
TEST_F(WorkbookExportTest, TheVatProgramsAnalyticsBecomesRowsInBothLayouts)
{
    const QString data = folder.file("AFAAnal.xml");
    ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(qgetenv("WZUNO_SOURCE_DIR")) +
                                "/tests/vatstatement/golden/AFAAnal.xml",
                            data));
    for (const QString &mode : {QString(), QStringLiteral("EAFA")}) {
        SCOPED_TRACE(mode.toStdString());
        const QString target = folder.file("afa" + mode + ".xlsx");
        wztest::ScriptedDialogs dialogs;
        dialogs.ok(QStringLiteral("elkészült"));
        ExportReportToWorkbook(target, data, mode);
        EXPECT_EQ(dialogs.pending(), 0);
        const wztest::XlsxSheet sheet = wztest::ReadXlsx(target);
        EXPECT_EQ(sheet.text("E2"), "ÁFA ANALITIKA");
        EXPECT_EQ(sheet.text("I2"), "Készült:2024.04.10");
        EXPECT_EQ(sheet.text("A3"), "Teszt Kft.");
        EXPECT_EQ(sheet.text("A4"), "12345678-2-41");
        EXPECT_EQ(sheet.text("E6"), "2024 03. havi bevallás ");
        // The first VAT type, its headings and its two lines cut into columns.
        EXPECT_EQ(sheet.text("A8").trimmed(), "Fizetendő Belföldi ügylet");
        EXPECT_EQ(sheet.text("M9"), "27%");
        int lines = 0;
        for (const auto &[ref, cell] : sheet.cells)
            if (ref.startsWith('M') && cell.isNumber && cell.number == 1000)
                ++lines;
        EXPECT_GE(lines, 2);
        EXPECT_EQ(sheet.text("A11"), "24.03.05");
        EXPECT_EQ(sheet.text("C11"), "BE");
        ASSERT_TRUE(sheet.cell("N11"));
        EXPECT_EQ(sheet.cell("N11")->number, 270);
        ASSERT_TRUE(sheet.cell("O11"));
        EXPECT_EQ(sheet.cell("O11")->number, 1270);
        // The section's total.
        bool total = false;
        for (const auto &[ref, cell] : sheet.cells)
            total = total || (cell.isNumber && cell.number == 2540);
        EXPECT_TRUE(total);
        EXPECT_GT(sheet.cells.size(), 60u);
    }
}

// A report of which no band reached the sheet (a data file whose bands the
// layout does not know, or none at all) writes no workbook and says so.
TEST_F(WorkbookExportTest, AnExportThatTakesNoRowSaysSoAndWritesNothing)
{
    const struct {
        const char *what;
        QList<WbBand> bands;
    } cases[] = {
        {"bands of other names",
         {{"HEADER", "TipusFej", {"TIPUSNEV=Beszerzés", "OSZLOPFEJ1=Kelte 27%"}},
          {"DETAIL", "Tetel", {"SOR1=24.03.05 24 BE 0001", "SOR2="}}}},
        {"no band", {}},
    };
    for (const auto &c : cases) {
        const QString target = folder.file("ures.xlsx");
        wztest::ScriptedDialogs dialogs;
        dialogs.ok(QStringLiteral("egyetlen sor sem került a munkafüzetbe"));
        ExportReportToWorkbook(target, write("AFAAnal.xml", c.bands), QString());
        EXPECT_EQ(dialogs.pending(), 0) << c.what;
        EXPECT_FALSE(QFile::exists(target)) << c.what;
    }
}

} // namespace
