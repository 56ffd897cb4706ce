// The invoicing-service import's routines that need no database: voucher
// numbers, partner names, amounts, the settings look-ups, the file reader,
// the structure check and the spreadsheet conversion.

#include "imports/szamlazzbooking.h"
#include "imports/szamlazzfile.h"

#include "core/settings/biginifile.h"
#include "tests/imports/xlshelperpath.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using namespace wz;

TEST(SzamlazzFileTest, VoucherNumbersFollowThePattern)
{
    struct Case {
        const char *pattern, *invoice, *number;
    } cases[] = {
        {"@BETUKEE/SORSZAM", "ABC-2023/12", "ABC23/12"},
        {"@EE/BETUK", "ABC-2023-12", "23/ABC0012"},
        {"@BETUK-EE-SORSZAM", "ABC-2023-12", "ABC-23-012"},
        {"@BT-EE-SORSZAM", "ABC-2023-12", "AB-23-0012"},
        {"@BTEE/SORSZAM", "ABC-2023-12", "AB23/00012"},
        {"TP", "ABC-2023-12", "TP23/00012"},
        {"TP", "E-ABC-2023-12", "ETP23/0012"},
        {"@BT-EE-SORSZAM", "E-ABC-2023-12", "EEAB-23-12"},
        // No "-": no number; too long for BIZSZAM: none either.
        {"TP", "ABC202312", ""},
        {"TP", "ABC-2023-12345678", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VoucherNumberFromInvoice(c.pattern, c.invoice), c.number)
            << c.pattern << " " << c.invoice;
}

TEST(SzamlazzFileTest, PartnerNamesSplitAtFortyCharacters)
{
    const QString forty = QString(40, QLatin1Char('a'));
    struct Case {
        QString name, first, second;
    } cases[] = {
        {" Kovács Kft. ", "Kovács Kft.", ""},
        {forty, forty, ""},
        // Each word with its blank must fit in 40 characters.
        {QString(39, 'b') + " cc", QString(39, 'b'), "cc"},
        {"Alfa Béta Gamma Delta Epszilon Zéta Éta Théta Kft.",
         "Alfa Béta Gamma Delta Epszilon Zéta Éta", "Théta Kft."},
        {QString(41, 'x') + " Kft.", "", QString(41, 'x') + " Kft."},
    };
    for (const Case &c : cases) {
        const auto [first, second] = SplitPartnerName(c.name);
        EXPECT_EQ(first, c.first) << c.name.toStdString();
        EXPECT_EQ(second, c.second) << c.name.toStdString();
    }
}

TEST(SzamlazzFileTest, AmountsReadWithCommaOrPoint)
{
    EXPECT_EQ(ParseAmount(" 1234,5 "), 1234.5);
    EXPECT_EQ(ParseAmount("-27.25"), -27.25);
    EXPECT_EQ(ParseAmount("0"), 0.0);
    for (const char *bad : {"", "1.234,5", "12a", "inf"})
        EXPECT_FALSE(ParseAmount(bad)) << bad;
}

TEST(SzamlazzFileTest, SettingsGiveAccountsByItemPrefixAndOrder)
{
    wztest::TempFolder folder;
    const QString path = folder.path() + "szamlazz.ini";
    {
        TBigIniFile ini(path);
        ini.WriteString("CIKK_KONT", "Kávé szemes 1kg", "9111");
        ini.WriteString("FELH_KONT_MSZ", "SZ", "3112,MSZ1");
        ini.WriteString("FELH_KONT_MSZ", "SZE_ÁTUTALÁS", "3113,MSZ2");
        ini.WriteString("FELH_KONT_MSZ", "WB", "[rendelésszám]");
        ini.WriteString("FELH_KONT_MSZ", "R1", "3119, R-55");
    }
    const TBigIniFile ini(path);
    EXPECT_EQ(ItemAccount(ini, "Kávészemes 1 kg"), "9111");
    EXPECT_EQ(ItemAccount(ini, "kávé szemes 1kg"), "");
    // The prefix with the payment method first, then the prefix alone.
    EXPECT_EQ(UserAccountAndWorkNumber(ini, "SZ-2024-1", "KÉSZPÉNZ"), "3112,MSZ1");
    EXPECT_EQ(UserAccountAndWorkNumber(ini, "SZE-2024-1", "átutalás"), "3113,MSZ2");
    EXPECT_EQ(UserAccountAndWorkNumber(ini, "SZE-2024-1", "KÉSZPÉNZ"), "");
    EXPECT_EQ(UserAccountForOrder(ini, "R-55"), "3119, R-55");

    struct Case {
        const char *invoice, *order, *account, *work;
    } cases[] = {
        {"SZ-2024-1", "", "3112", "msz1"},
        {"WB-2024-1", "R-55", "3119", "R-55"},
        {"WB-2024-1", "", "???", "-"},
        {"XX-2024-1", "", "", ""},
    };
    for (const Case &c : cases) {
        const PrefixAccounts p = PrefixAccountAndWorkNumber(ini, c.invoice, "", c.order);
        EXPECT_EQ(p.account, c.account) << c.invoice;
        EXPECT_EQ(p.workNumber, c.work) << c.invoice;
    }
}

TEST(SzamlazzFileTest, NotesGiveAttachmentRanges)
{
    using Ranges = QList<std::pair<QString, QString>>;
    EXPECT_EQ(AttachmentRangesOfNote("12-15, 20"), Ranges({{"12", "15"}, {"20", "20"}}));
    EXPECT_EQ(AttachmentRangesOfNote("nyugta 100-tól 120-ig és 7"),
              Ranges({{"100", "120"}, {"7", "7"}}));
    EXPECT_EQ(AttachmentRangesOfNote("nincs szám"), Ranges());
}

TEST(SzamlazzFileTest, FileFieldsKeepSeparatorsAndQuotes)
{
    EXPECT_EQ(HeaderToColumn("Termék, szolgáltatás"), "Termék__szolgáltatás");
    EXPECT_EQ(HeaderToColumn("Vevő országa."), "Vevő_országa");
    const QList<QStringList> records =
        ParseSzamlazzText("\"a\";\"Kis; \"\"Nagy\"\" Bt.\";3\r\n\r\nx;;\"\"\r\n");
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0], QStringList({"a", "Kis; \"Nagy\" Bt.", "3"}));
    EXPECT_EQ(records[1], QStringList({"x", "", ""}));

    QStringList header = SzamlazzExportColumnNames();
    EXPECT_TRUE(CheckSzamlazzHeader(header).ok);
    EXPECT_TRUE(CheckSzamlazzHeader(header.mid(0, 44)).ok);
    header[19] = "Vevő EU adószám";
    const SzamlazzStructure bad = CheckSzamlazzHeader(header);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.expected, "VEVŐ ADÓSZÁM EU");
    EXPECT_EQ(bad.found, "VEVŐ EU ADÓSZÁM");
}

QString importsData(const QString &name)
{
    return QString::fromLocal8Bit(qgetenv("WZUNO_SOURCE_DIR")) + "/tests/data/imports/" + name;
}

TEST(SzamlazzFileTest, SpreadsheetBecomesTheExportLayout)
{
    wztest::XlsHelperOnPath helper;
    wztest::TempFolder folder;
    const QString csv = folder.path() + "cmfx.csv";
    ASSERT_EQ(ConvertCashManagementXls(importsData("penzkezelo.xls"), csv).outcome,
              CashManagementConversion::Converted);
    const std::optional<QList<QStringList>> records = ReadSzamlazzFile(csv);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 5);
    EXPECT_EQ(records->at(0), SzamlazzExportColumnNames());
    EXPECT_TRUE(CheckSzamlazzHeader(records->at(0)).ok);
    // The invoice's totals on each of its three lines; the lines keep their own.
    for (int i = 1; i <= 3; ++i) {
        const QStringList &r = records->at(i);
        EXPECT_EQ(r.mid(20, 3), QStringList({"3500.00", "945.00", "4445.00"})) << i;
        EXPECT_EQ(r[0], "PK-2024-7");
        EXPECT_EQ(r[1], "SZ");
        EXPECT_EQ(r[3], "2024.03.05");
        EXPECT_EQ(r[12], "Kovács és Társa Bt.");
        EXPECT_EQ(r[18], "12345678-2-41");
        EXPECT_EQ(r[34], "27");
    }
    EXPECT_EQ(records->at(2).mid(35, 3), QStringList({"2000", "540", "2540"}));
    EXPECT_EQ(records->at(4).mid(20, 3), QStringList({"400.00", "108.00", "508.00"}));

    EXPECT_EQ(
        ConvertCashManagementXls(importsData("penzkezelo-header-row7.xls"), csv + "2").outcome,
        CashManagementConversion::NoHeaderRow);
    EXPECT_FALSE(QFile::exists(csv + "2"));
}

// Files that the spreadsheet library cannot read, or that make it crash or
// swallow memory, give the reason; the program (this test) goes on and
// writes no work file.
TEST(SzamlazzFileTest, ADamagedSpreadsheetIsReportedAndTheProgramGoesOn)
{
    wztest::XlsHelperOnPath helper;
    wztest::TempFolder folder;
    QFile good(importsData("penzkezelo.xls"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    auto overwritten = [&bytes](qsizetype from, qsizetype length, char with) {
        QByteArray b = bytes;
        b.replace(from, length, QByteArray(length, with));
        return b;
    };
    const struct {
        const char *what;
        QByteArray file;
    } cases[] = {
        {"cut short in the first sectors", bytes.left(600)},
        {"cut short in the workbook stream", bytes.left(4096)},
        {"first sector overwritten", overwritten(512, 512, '\xFF')},
        {"workbook sector overwritten", overwritten(512 + 5 * 512, 512, '\0')},
        {"allocation table pointer overwritten", overwritten(76, 4, '\x7F')},
        {"not a workbook at all", "Számla;Vevő\r\nPK-1;Kovács\r\n"},
    };
    for (const auto &c : cases) {
        folder.put("damaged.xls", c.file);
        const CashManagementConversion r =
            ConvertCashManagementXls(folder.file("damaged.xls"), folder.file("cmfx.csv"));
        EXPECT_EQ(r.outcome, CashManagementConversion::Unreadable) << c.what;
        EXPECT_TRUE(r.reason.contains("sérült")) << c.what << ": " << r.reason.toStdString();
        EXPECT_FALSE(QFile::exists(folder.file("cmfx.csv"))) << c.what;
    }
    for (const char *found :
         {"fuzz-segv-in-open.xls", "fuzz-bad-free.xls", "fuzz-huge-allocation.xls"}) {
        const CashManagementConversion r =
            ConvertCashManagementXls(importsData(found), folder.file("cmfx.csv"));
        EXPECT_EQ(r.outcome, CashManagementConversion::Unreadable) << found;
        EXPECT_TRUE(r.reason.contains("sérült")) << found << ": " << r.reason.toStdString();
    }
    // The good file still converts after them.
    EXPECT_EQ(
        ConvertCashManagementXls(importsData("penzkezelo.xls"), folder.file("cmfx.csv")).outcome,
        CashManagementConversion::Converted);
}

} // namespace
