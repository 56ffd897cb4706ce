// The postal payments import against the real server: the payer-code rules,
// the built codes, the match of invoices and bank lines, the appended lines,
// the list and the settings file.
#include "vouchers/bank/postalimport.h"

#include "core/text/codepages.h"
#include "tests/support/companydb.h"
#include "tests/support/golden.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace wz;

namespace {

TEST(PostalPayerCode, Normalisation)
{
    struct Case {
        const char *raw;
        const char *normalised;
    } cases[] = {
        // "000" at 7-9: first character and 7-9 go, "0200" comes in.
        {"912345000678901234567890", "123450200678901234567890"},
        // beginning "0000": characters 5-9, "0200", 10-17.
        {"000098765432100ISMERETLE", "987650200432100IS"},
        // without "200" at 7-9: characters 2-7, "200", 8-15.
        {"123456789012345678901234", "23456720089012345"},
        // already in form.
        {"123456200000001BEFIZETO1", "123456200000001BEFIZETO1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NormalisePayerCode(c.raw), QString(c.normalised)) << c.raw;
}

TEST(PostalPayerCode, CharacterSpecs)
{
    const QString payer = "ABCDEFGHIJKLMNOP";
    struct Case {
        const char *spec;
        QChar out;
    } cases[] = {
        {"K0", u'0'},  {"K?", u'?'},  {"B01", u'A'}, {"B16", u'P'},
        {"B17", u'?'}, // beyond the payer code
        {"B00", u'?'}, {"Bx1", u'?'}, {"B1", u'?'},  {"", u'?'},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BuildCodeFromSpec(payer, c.spec), c.out) << c.spec;
}

TEST(PostalList, AmountFormat)
{
    EXPECT_EQ(FormatPostalAmount(10000), QString("           10 000.00"));
    EXPECT_EQ(FormatPostalAmount(2500.5), QString("            2 500.50"));
    EXPECT_EQ(FormatPostalAmount(1234567.891).size(), 20);
}

TEST(PostalSettings, DefaultsAndCommentsKeptByteForByte)
{
    wztest::TempFolder folder;
    const QString ini = folder.file("bankcsek.ini");
    // "pozíció" in code page 852: í 0xA1, ó 0xA2.
    const QByteArray komment = "KOMMENT1=B## a befizet\x8b k\xa2"
                               "d poz\xa1"
                               "ci\xa2ja";
    folder.put("bankcsek.ini", "[INI]\r\nBEFKODPOZ=12\r\n" + komment + "\r\n");

    PostalImportSettings s = ReadPostalSettings(ini);
    EXPECT_EQ(s.BEFKODPOZ, 12);
    EXPECT_FALSE(s.TOROLNI);
    EXPECT_EQ(s.IFILENAME, QString(40, u' '));
    EXPECT_EQ(s.PAZON[1], "B01");
    EXPECT_EQ(s.KAPCSBIZ[9], "B15");
    WritePostalSettings(ini, s, "/adat/posta.txt");

    const QByteArray written = folder.get("bankcsek.ini");
    EXPECT_TRUE(written.contains(komment + "\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("IFILENAME=/adat/posta.txt\r\n"));
    // A default explanation goes in as code page 852 too.
    EXPECT_TRUE(written.contains("KOMMENT2=Kx = konstans \"x\" karakter\r\n"));
    const PostalImportSettings again = ReadPostalSettings(ini);
    EXPECT_EQ(again.KOMMENT[0], s.KOMMENT[0]);
    EXPECT_EQ(again.KOMMENT[2], s.KOMMENT[2]);
}

// A record of the post: kind, "KU" number, payer code, amount, reference.
QString Record(const QString &kind, const QString &kuNumber, const QString &payer,
               const QString &amount, const QString &reference = QString())
{
    QString l(135, u' ');
    l.replace(0, 2, kind);
    l.replace(19, kuNumber.size(), kuNumber);
    l.replace(36, payer.size(), payer);
    l.replace(61, 9, amount.rightJustified(9, u' '));
    if (reference.isEmpty())
        return l.left(110);
    l.replace(127, 8, reference);
    return l;
}

class PostalImport : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;
    TKontirRekordok lines{t.db, "WZUNOTEST"};
    double closing = 1000;
    int lineCount = 0;
    PostalImportRun run{
        t.db, {2024, "B1", "00000005", QDate(2024, 3, 15)}, "3841", closing, lines, lineCount};
    PostalImportSettings settings;

    PostalImport()
    {
        settings.EV = {"K2", "K0", "K2", "K4"};
        // An invoice of partner 01234560 with 10 002 forints open.
        t.voucher("K1", "2400001", "VE");
        t.exec("UPDATE BIZFEJ SET FT3 = 10002 WHERE TIPUS = 'K1'");
        t.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, KONT1, KONT2, PAZON)"
               " VALUES ('K1', 2024, '2400001', 1, 10002, '311', '911', '01234560')");
        t.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('01234560', 'Minta Kft.')");
        // A bank statement whose first line paid invoice 2024/K1/2400002.
        t.voucher("B2", "00000012", "BA");
        t.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, KONT1, KONT2, PAZON,"
               " KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ)"
               " VALUES ('B2', 2024, '00000012', 1, 500, '3842', '454', '07654320', 2024, 'K1',"
               " '2400002')");
        lines[1].FT = lines[1].DEV = 100;
        lineCount = 1;
    }

    PostalImportResult import(const QString &file)
    {
        return ImportPostalFile(run, file, settings, t.folder.file("bankcsekk.prn"), "TESZT",
                                QDate(2024, 3, 20));
    }
    QString postal(const QStringList &records)
    {
        QString text = "FEJ\r\n";
        for (const QString &r : records)
            text += r + "\r\n";
        t.folder.put("posta.txt", EncodeText(text, CodePage::Windows1250));
        return t.folder.file("posta.txt");
    }
};

TEST_F(PostalImport, FixtureAppendsLinesAndWritesList)
{
    QFile::copy(wztest::sourceDir() + "/tests/data/postal/posta1.txt", t.folder.file("posta1.txt"));
    settings.TOROLNI = true;
    const PostalImportResult r = import(t.folder.file("posta1.txt"));

    EXPECT_TRUE(r.refused.isEmpty()) << r.refused.toStdString();
    EXPECT_EQ(r.read, 3);
    EXPECT_EQ(r.processed, 2);
    EXPECT_EQ(r.appended, 3);
    EXPECT_EQ(lineCount, 4);
    EXPECT_DOUBLE_EQ(closing, 1000 + 10000 - 500 + 2500.5);

    const TKontirRekord &inv = lines[2];
    EXPECT_EQ(inv.KAPCSBIZ_EV + inv.KAPCSBIZ_TIP + inv.KAPCSBIZ_BSZ, "2024K12400001");
    EXPECT_EQ(inv.KONT1 + "/" + inv.KONT2, "3841/311");
    EXPECT_EQ(inv.PAZON, "012345-60");
    EXPECT_EQ(inv.IRANY, "+");
    EXPECT_EQ(inv.PENZNEM, "HUF");
    EXPECT_DOUBLE_EQ(inv.OSSZEGDEV, 10000);

    const TKontirRekord &ku = lines[3];
    EXPECT_EQ(ku.KAPCSBIZ_EV + ku.KAPCSBIZ_TIP + ku.KAPCSBIZ_BSZ, "2024K12400002");
    EXPECT_EQ(ku.KONT1 + "/" + ku.KONT2, "454/3841");
    EXPECT_EQ(ku.IRANY, "-");
    EXPECT_DOUBLE_EQ(ku.FT, 500);

    const TKontirRekord &unknown = lines[4];
    EXPECT_EQ(unknown.KAPCSBIZ_EV, "2024");
    EXPECT_TRUE(unknown.KAPCSBIZ_BSZ.isEmpty());
    EXPECT_EQ(unknown.KONT1 + "/" + unknown.KONT2, "3841/?");
    EXPECT_DOUBLE_EQ(unknown.DEV, 2500.5);

    QFile list(t.folder.file("bankcsekk.prn"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    wztest::ExpectGolden(list.readAll(), "tests/vouchers/bank/golden", "bankcsekk.prn");
    EXPECT_FALSE(QFile::exists(t.folder.file("posta1.txt")));
}

TEST_F(PostalImport, AListThatCannotBeWrittenLeavesTheStatementAndTheFile)
{
    settings.TOROLNI = true;
    const QString file = postal({Record("01", "", "123456200000001BEFIZETO1", "10000"),
                                 Record("KU", "00000012", "123456200000001BEFIZETO1", "500")});
    // The list's folder is a file: the list cannot be written.
    const PostalImportResult r =
        ImportPostalFile(run, file, settings, file + "/bankcsekk.prn", "TESZT", QDate(2024, 3, 20));
    EXPECT_TRUE(r.refused.startsWith("A lista nem írható: ")) << r.refused.toStdString();
    EXPECT_TRUE(r.refused.contains("a postai fájl megmaradt")) << r.refused.toStdString();
    EXPECT_EQ(r.appended, 0);
    EXPECT_EQ(lineCount, 1);
    EXPECT_DOUBLE_EQ(closing, 1000);
    EXPECT_EQ(lines[2].FT, 0);
    EXPECT_TRUE(QFile::exists(file));

    // Written at the second try, the same file gives its lines once.
    const PostalImportResult again = import(file);
    EXPECT_TRUE(again.refused.isEmpty());
    EXPECT_EQ(again.appended, 2);
    EXPECT_EQ(lineCount, 3);
    EXPECT_DOUBLE_EQ(closing, 1000 + 10000 - 500);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(PostalImport, OpenAmountWithinTwoForints)
{
    const QString payer = "123456200000001BEFIZETO1";
    struct Case {
        const char *amount;
        bool matched;
    } cases[] = {{"10000", true}, {"10004", true}, {"9997", false}, {"10005", false}};
    for (const Case &c : cases) {
        lines.ClearAll();
        lineCount = 0;
        const PostalImportResult r = import(postal({Record("01", "", payer, c.amount)}));
        EXPECT_EQ(r.processed, c.matched ? 1 : 0) << c.amount;
        EXPECT_EQ(lines[1].KONT2, c.matched ? "311" : "?") << c.amount;
        EXPECT_TRUE(QFile::exists(t.folder.file("posta.txt")));
    }
}

TEST_F(PostalImport, PartnerOrReferenceMustFit)
{
    // Another payer's code: the invoice's partner does not fit unless the
    // reference names it or the built partner code is a wildcard.
    const QString other = "999999200000001BEFIZETO1";
    const std::array<QString, 8> byPayer{"K0", "B01", "B02", "B03", "B04", "B05", "B06", "K0"};
    const std::array<QString, 8> secondAny{"K0", "K?", "B02", "B03", "B04", "B05", "B06", "K0"};
    const std::array<QString, 8> zeros{"K0", "K0", "K0", "K0", "K0", "K0", "K0", "K0"};
    struct Case {
        QString reference;
        std::array<QString, 8> partnerSpecs;
        bool matched;
    } cases[] = {{"", byPayer, false},
                 {"01234560", byPayer, true},
                 {"01234561", byPayer, false},
                 {"", secondAny, true},
                 {"", zeros, true}};
    for (const Case &c : cases) {
        lines.ClearAll();
        settings.PAZON = c.partnerSpecs;
        const PostalImportResult r =
            import(postal({Record("01", "", other, "10000", c.reference)}));
        EXPECT_EQ(r.processed, c.matched ? 1 : 0)
            << c.reference.toStdString() << " " << c.partnerSpecs[1].toStdString();
    }
}

TEST_F(PostalImport, BadRecordsAndEmptyLines)
{
    const PostalImportResult r = import(postal({
        Record("01", "", "123456200000001BEFIZETO1", "tízezer"),
        QString(),
        QStringLiteral("01 rövid"),
    }));
    EXPECT_TRUE(r.refused.isEmpty());
    EXPECT_EQ(r.read, 3);
    EXPECT_EQ(r.processed, 0);
    EXPECT_EQ(r.appended, 0);
    EXPECT_EQ(lineCount, 1);
    EXPECT_DOUBLE_EQ(closing, 1000);
    const QByteArray list = t.folder.get("bankcsekk.prn");
    EXPECT_EQ(list.count("  HIB\xc1S        "), 2) << list.toStdString();
    EXPECT_TRUE(list.contains("      HIB\xe1S:   3 sor\r\n"));
}

TEST_F(PostalImport, HeaderOnlyGivesSummaryOnly)
{
    const PostalImportResult r = import(postal({}));
    EXPECT_EQ(r.read, 0);
    EXPECT_EQ(t.folder.get("bankcsekk.prn"), QByteArray("\r\n      Olvasva:   0 sor\r\n"
                                                        "      Feldolgozva:0 sor\r\n"
                                                        "      HIB\xe1S:   0 sor\r\n"));
}

TEST_F(PostalImport, PageHeaderEvery51Records)
{
    QStringList records;
    for (int i = 0; i < 103; ++i)
        records.append(Record("01", "", "555555200000009SOKADIK00", "1"));
    lines.ClearAll();
    const PostalImportResult r = import(postal(records));
    EXPECT_EQ(r.appended, 103);
    const QByteArray list = t.folder.get("bankcsekk.prn");
    EXPECT_EQ(list.count("POSTAI BEFIZET"), 3);
    EXPECT_EQ(list.count("\f\r\n"), 2);
}

TEST_F(PostalImport, RefusesWhatIsNoPostalFile)
{
    t.folder.put("bin.txt", QByteArray("FEJ\r\n01\0\0\0", 10));
    const struct {
        QString file;
    } cases[] = {{t.folder.file("nincs.txt")}, {t.folder.file("bin.txt")}};
    for (const auto &c : cases) {
        const PostalImportResult r = import(c.file);
        EXPECT_FALSE(r.refused.isEmpty()) << c.file.toStdString();
        EXPECT_EQ(lineCount, 1);
        EXPECT_FALSE(QFile::exists(t.folder.file("bankcsekk.prn")));
    }
}

} // namespace

namespace {

TEST_F(PostalImport, WholeStepKeepsTheChosenFile)
{
    const QString company = t.folder.path() + "sema/WZUNOTEST/";
    t.folder.put("sema/WZUNOTEST/bankcsek.ini", "[INI]\r\nIFILENAME=/regi/posta.txt\r\nEV1=K2\r\n");
    const QString file = postal({Record("01", "", "123456200000001BEFIZETO1", "10000")});

    QString proposed;
    const QString cancelled = PostalPaymentsImport(run, company, t.folder.path(), "TESZT",
                                                   QDate(2024, 3, 20), [&](const QString &p) {
                                                       proposed = p;
                                                       return QString();
                                                   });
    EXPECT_TRUE(cancelled.isEmpty());
    EXPECT_EQ(proposed, "/regi/posta.txt");
    EXPECT_EQ(lineCount, 1);

    const QString list =
        PostalPaymentsImport(run, company, t.folder.path(), "TESZT", QDate(2024, 3, 20),
                             [&](const QString &) { return file; });
    EXPECT_EQ(list, t.folder.file("bankcsekk.prn"));
    EXPECT_EQ(lineCount, 2);
    const QByteArray ini = t.folder.get("sema/WZUNOTEST/bankcsek.ini");
    EXPECT_TRUE(ini.contains("IFILENAME=" + file.toUtf8() + "\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("EV1=K2\r\n"));
    EXPECT_TRUE(ini.contains("BEFKODPOZ=37\r\n"));
}

} // namespace
