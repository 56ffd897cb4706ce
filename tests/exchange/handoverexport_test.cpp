// The hand-over export: the file of a small book byte for byte, the kinds and
// months it takes, what the event-driven reader gets back from it, the DTD
// it names, and a run cut off or refused by the file system.
#include "core/text/codepages.h"
#include "core/text/saxparser.h"
#include "exchange/handoverformat.h"
#include "exchange/handoverwriter.h"
#include "tests/exchange/handoverbooks.h"
#include "tests/support/golden.h"
#include "tests/support/killedrun.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

using namespace wz;

namespace {

// An element of the file as the reader reports it.
struct HandoverElement {
    QString name;
    QMap<QString, QString> attributes;
    QString operator[](const char *attribute) const { return attributes.value(attribute); }
};

class HandoverCollector : public TSaxContentHandler {
public:
    QList<HandoverElement> elements;
    void StartDocument() override {}
    void EndDocument() override {}
    void Characters(const QString &, int, int) override {}
    void StartElement(const QString &name, const TSaxAttributes &) override
    {
        HandoverElement e{name, {}};
        for (int i = 0; i < SaxAttrCount(); ++i)
            e.attributes.insert(SaxAttrName(i), SaxAttrValueAt(i));
        elements << e;
    }
};

// The elements of a file, its code page taken from its first line.
QList<HandoverElement> ReadHandoverFile(const QString &path)
{
    const int saved = SaxCodePage;
    SaxCodePage = HandoverFileCodePage(path);
    HandoverCollector collector;
    TSAXparser parser;
    parser.SetContentHandler(&collector);
    parser.Parse(path);
    SaxCodePage = saved;
    return collector.elements;
}

// The voucher elements with the elements inside each, by number.
QMap<QString, QList<HandoverElement>> HandoverVouchers(const QList<HandoverElement> &elements)
{
    QMap<QString, QList<HandoverElement>> vouchers;
    QString current;
    for (const HandoverElement &e : elements) {
        if (e.name == "SZAMLA" || e.name == "VEGYES" || e.name == "BANK")
            current = e["SZMSZAM"] + e["BIZSZAM"] + e["BVSZAM"];
        if (!current.isEmpty())
            vouchers[current] << e;
    }
    return vouchers;
}

class HandoverExport : public ::testing::Test {
protected:
    wztest::HandoverBooks b;
    wztest::TempFolder out;

    HandoverExport()
    {
        ProgramSettings().CompanyName = "Próba \"Teszt\" Kft.";
        ProgramSettings().CompanyTaxNumber = "12345678-2-42";
    }

    HandoverExportResult exportTo(const QString &file, int from = 0, int to = 15, int year = 2024)
    {
        return ExportHandoverFile(b.db, {file, year, from, to, ProgramSettings().CompanyName,
                                         ProgramSettings().CompanyTaxNumber});
    }

    // The book of the reviewed file: an issued invoice, the general-journal
    // voucher that settles it, a bank statement.
    void goldenBook()
    {
        b.partner("00000100", "Vevő Kft.",
                  "PNEV2='Raktár', BANK='OTP', BANKSZ1_1='11700000-12345678',"
                  " ADOSZAM_1='12345678-2-42', IRSZ='1111', VAROS='Budapest', CIM='Fő utca 1.',"
                  " JELLEG='V', FIZMOD='01', HATIDO=8, MEGJ='Törzsvevő', AMENTES='N'");
        b.head("KI", "KI/0001", "KI", 3,
               "ADATOK='01', EBIZSZAM='E-2024-1', SZOVEG1='Áruértékesítés'");
        b.post("KI", "KI/0001", 1, "311/911", 10000, "00000100");
        b.post("KI", "KI/0001", 2, "311/467", 2700, "00000100");
        b.vat("KI", "KI/0001", 1, "27", 10000, 2700);
        b.head("V1", "V1/0001", "VE", 3, "SZOVEG1='Beszámítás'");
        b.post("V1", "V1/0001", 1, "384/311", 12700, {}, "KI KI/0001");
        b.head("B1", "B1/0001", "BA", 3, "DEV1=1250, FT1=1250, SZOVEG1='Kivonat 1'");
        b.post("B1", "B1/0001", 1, "384/311", 5000, {}, {}, "IRANY='+'");
        b.post("B1", "B1/0001", 2, "529/384", 300, {}, {}, "IRANY='-'");
    }
};

TEST_F(HandoverExport, TheBookByteForByte)
{
    goldenBook();
    const QString file = out.file("feladas.xml");
    const HandoverExportResult r = exportTo(file);
    ASSERT_EQ(r.status, HandoverExportResult::Written) << r.error.toStdString();
    EXPECT_EQ(r.vouchers, 3);
    wztest::ExpectGolden(out.get("feladas.xml"), "tests/exchange/golden", "feladas.xml");

    // Valid by the DTD the program folder ships, found by the name the file gives.
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty())
        return;
    QFile::copy(wztest::sourceDir() + "/shipped/feladas.dtd", out.file("FELADAS.DTD"));
    QProcess lint;
    lint.setProcessChannelMode(QProcess::MergedChannels);
    lint.start(xmllint, {"--noout", "--valid", file});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAll().toStdString();
}

TEST_F(HandoverExport, KindsAndMonthsThatAreWrittenAndHow)
{
    for (const auto &[journal, kind, month] : {std::tuple{"KJ", "KJ", 3},
                                               {"BE", "BE", 3},
                                               {"PT", "PT", 3},
                                               {"NK", "NK", 3},
                                               {"NY", "NY", 0},
                                               {"V2", "VE", 15},
                                               {"KO", "KO", 4}}) {
        const QString number = QString(journal) + "/0001";
        b.head(journal, number, kind, month);
        b.post(journal, number, 1, "311/911", 100);
        b.vat(journal, number, 1, "27", 100, 27);
    }
    const struct {
        const char *number;
        const char *element; // empty: not written
        const char *direction, *kind, *vatDirection;
    } cases[] = {
        {"KJ/0001", "SZAMLA", "BE", "JOVAIRO", "LEV"}, {"BE/0001", "SZAMLA", "KI", "NORMAL", "FIZ"},
        {"PT/0001", "SZAMLA", "KI", "NORMAL", "FIZ"},  {"NK/0001", "", "", "", ""},
        {"NY/0001", "VEGYES", "", "", "  "},           {"V2/0001", "VEGYES", "", "", "  "},
        {"KO/0001", "VEGYES", "", "", "  "},
    };
    ASSERT_EQ(exportTo(out.file("a.xml")).vouchers, 6);
    const auto vouchers = HandoverVouchers(ReadHandoverFile(out.file("a.xml")));
    EXPECT_EQ(vouchers.size(), 6);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.number);
        if (!*k.element) {
            EXPECT_FALSE(vouchers.contains(k.number));
            continue;
        }
        ASSERT_TRUE(vouchers.contains(k.number));
        const QList<HandoverElement> &v = vouchers[k.number];
        EXPECT_EQ(v[0].name, k.element);
        EXPECT_EQ(v[0]["IRANY"], k.direction);
        EXPECT_EQ(v[0]["JELLEG"], k.kind);
        ASSERT_EQ(v.last().name, "AFA");
        // The reader trims the blanks of a general journal's direction.
        EXPECT_EQ(v.last()["IRANY"], QString(k.vatDirection).trimmed());
    }
    // Months 1 to 14 leave out the opening and the closing month.
    ASSERT_EQ(exportTo(out.file("b.xml"), 1, 14).vouchers, 4);
    const auto inner = HandoverVouchers(ReadHandoverFile(out.file("b.xml")));
    EXPECT_FALSE(inner.contains("NY/0001"));
    EXPECT_FALSE(inner.contains("V2/0001"));
    // A year without vouchers: nothing to export, no file.
    EXPECT_EQ(exportTo(out.file("c.xml"), 0, 15, 2023).status,
              HandoverExportResult::NothingToExport);
    EXPECT_FALSE(out.exists("c.xml"));
}

TEST_F(HandoverExport, TheReaderGetsEveryValueBack)
{
    const QString name = "Árvíztűrés Tükörfúrógép Kft.";
    b.partner("00000300", name, "HATIDO=15");
    b.head("KI", "KI/0009", "KI", 11,
           "DATUM1='2024-11-30', DATUM2='2024-12-01', DATUM3='2025-01-15', PENZNEM='EUR'");
    b.post("KI", "KI/0009", 1, "311/911", 0, "00000300");
    b.post("KI", "KI/0009", 2, "311/911", -5, "00000300");
    b.post("KI", "KI/0009", 3, "311/911", 1234567.89, "00000300");
    b.vat("KI", "KI/0009", 1, "5", 1, 0.1);
    const QString file = out.file("k.xml");
    ASSERT_EQ(exportTo(file).vouchers, 1);

    // Its twin as the older DOS tools write it: code page 852, no declaration.
    QByteArray twin = out.get("k.xml");
    twin = twin.mid(twin.indexOf('\n') + 1);
    out.put("k852.xml", TranslateBytes(twin, BuildCodeTables().Cp1250To852));

    for (const QString &path : {file, out.file("k852.xml")}) {
        SCOPED_TRACE(path.toStdString());
        const QList<HandoverElement> v = HandoverVouchers(ReadHandoverFile(path))["KI/0009"];
        QList<HandoverElement> lines, partners;
        for (const HandoverElement &e : v) {
            if (e.name == "SZTETEL")
                lines << e;
            if (e.name == "PARTNER")
                partners << e;
        }
        ASSERT_EQ(lines.size(), 3);
        ASSERT_EQ(partners.size(), 3);
        const struct {
            QString text;
            double amount;
        } amounts[] = {{lines[0]["HUF"], 0},
                       {lines[1]["HUF"], -5},
                       {lines[2]["DEV"], 1234567.89},
                       {v.last()["AFAERTEK"], 0.1},
                       {v.last()["AFAALAP"], 1}};
        for (const auto &k : amounts)
            EXPECT_EQ(ReadHandoverNumber(k.text), k.amount) << k.text.toStdString();
        EXPECT_EQ(v.last()["AFAERTEK"], "0.1");
        const struct {
            const char *attribute;
            QDate date;
        } dates[] = {{"TELJESITES", QDate(2024, 11, 30)},
                     {"KELTE", QDate(2024, 12, 1)},
                     {"FIZHAT", QDate(2025, 1, 15)}};
        for (const auto &k : dates)
            EXPECT_EQ(ReadHandoverDate(v[0][k.attribute]), k.date) << k.attribute;
        EXPECT_EQ(HandoverInteger(v[0]["KHO"]), 11);
        EXPECT_EQ(HandoverInteger(v[0]["KEV"]), 2024);
        EXPECT_EQ(v[0]["PENZNEM"], "EUR");
        EXPECT_EQ(partners[0]["PNEV1"], name);
        EXPECT_EQ(HandoverInteger(partners[0]["HATIDO"]), 15);
    }
}

// The export of a run killed part-way, as a child process writes it.
TEST(HandoverExportKilled, AnOlderFileStaysWholeAndNoHalfFileTakesItsName)
{
    if (wztest::KilledRunStep() == "export") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        db.Connect();
        // A mark once a good part is written, for the test to kill it by.
        int written = 0;
        ExportHandoverFile(db, {wztest::KilledRunValue("FILE"), 2024, 0, 15, "Cég", "1"},
                           [&](const QString &, const QString &) {
                               if (++written == 500)
                                   QFile(wztest::KilledRunValue("MARK")).open(QIODevice::WriteOnly);
                           });
        return;
    }
    wztest::HandoverBooks b;
    // Enough vouchers that the child is still writing when it is seen at it.
    b.exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, JELLEG) SELECT 'KI', 2024,"
           " CONCAT('KI/', LPAD(seq, 5, '0')), 3, 'KI' FROM seq_1_to_4000");
    b.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, DEV, KONT1, KONT2, SZOVEG)"
           " SELECT TIPUS, EV, BIZSZAM, 1, 100, 100, '311', '911', 'Hosszú szövegű tétel'"
           " FROM BIZFEJ");
    wztest::TempFolder out;
    const QByteArray older = "<FELADAS>a tegnapi</FELADAS>\r\n";
    out.put("feladas.xml", older);
    const QString target = out.file("feladas.xml");
    wztest::TempFolder marks;
    const QString mark = marks.file("500");
    ASSERT_TRUE(
        wztest::RunAndKill("HandoverExportKilled.AnOlderFileStaysWholeAndNoHalfFileTakesItsName",
                           "export", {{"DB", b.scratch.name()}, {"FILE", target}, {"MARK", mark}},
                           [&] { return QFile::exists(mark); }));
    EXPECT_EQ(out.get("feladas.xml"), older);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"feladas.xml"});
}

} // namespace
