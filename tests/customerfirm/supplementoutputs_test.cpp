// The data sheet of a partner, the workbook of the bonus contracts and the
// address list with its workbook.
#include "customerfirm/formcimlista.h"
#include "customerfirm/supplementexports.h"
#include "customerfirm/supplementreports.h"
#include "tests/customerfirm/supplementdb.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/xlsxreader.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace wz;

namespace {

class SupplementOutputs : public ::testing::Test {
protected:
    wztest::SupplementDb company;
    ListingTarget target;

    void SetUp() override
    {
        const TProgramSettings &s = ProgramSettings();
        target = {s.ProgramDir, s.PrivateDir, s.CompanyAlias};
    }
    void posting(const QString &partner, int month, const QString &debit,
                 const QString &credit) const
    {
        company.exec(QString("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, HO, PAZON, KONT1, "
                             "KONT2) VALUES (2024, 'XX', 'B%1%2', 1, %2, '%1', '%3', '%4')")
                         .arg(partner, QString::number(month), debit, credit));
    }
};

TEST_F(SupplementOutputs, TheDataSheetPrintsABlockPerRecord)
{
    company.partner("P1", "Alfa");
    company.partner("P2", "Béta");
    company.record("P1", 2020, 2023, {"ERTEKH1=100000", "ERTEKH2=999999999", "BSZ2=2"});
    company.record("P1", 2024, 2024, {"ERTEKH1=999999999", "ERTEKH2=0", "PGROUP='G1'"});
    for (int i = 1; i <= 10; ++i)
        company.exec(QString("INSERT INTO PINFO VALUES ('P1', %1, 't%1')").arg(i));
    PrintDataSheet(company.db, target, "P1", false);
    const QString file = target.privateDir + "PKIEGLIST.xml";
    EXPECT_EQ(wztest::ReportFieldValues(file, "PARTNER"), (QStringList{"P1", "P1"}));
    EXPECT_EQ(wztest::ReportFieldValues(file, "ERTEKH1"), (QStringList{"100 000", "0"}));
    EXPECT_EQ(wztest::ReportFieldValues(file, "ERTEKH2"), (QStringList{"0", "0"}));
    EXPECT_EQ(wztest::ReportFieldValues(file, "INFO1"), (QStringList{"t1", "t1"}));
    EXPECT_EQ(wztest::ReportFieldValues(file, "INFO9"), (QStringList{"t9t10", "t9t10"}));
    EXPECT_EQ(wztest::ReportFieldValues(file, "PGROUP"), (QStringList{"", "G1"}));

    PrintDataSheet(company.db, target, "P2", false);
    EXPECT_EQ(wztest::ReportFieldValues(file, "PARTNER"), QStringList{"P2"});
    EXPECT_EQ(wztest::ReportFieldValues(file, "BSZSTATUSZ"), QStringList{""});
}

TEST_F(SupplementOutputs, TheContractWorkbookHoldsTheLatestOrAllContracts)
{
    company.record("P1", 2020, 2021, {"BSZSTATUSZ='AKTÍV'", "BSZSZAM='R'"});
    company.record("P1", 2024, 2025, {"BSZSTATUSZ='AKTÍV'", "BSZSZAM='U1'"});
    company.record("P1", 2025, 2025, {"BSZSTATUSZ='TERVEZETT'", "BSZSZAM='U2'"});
    company.record("P2", 2025, 2025, {"BSZSTATUSZ=' '", "BSZSZAM='NINCS'"});
    company.record("@", 2025, 2025, {"BSZSTATUSZ='AKTÍV'", "BSZSZAM='KUKAC'"});
    const auto numbers = [](const TWorkbookSheet &sheet) {
        QStringList out;
        for (int row = 1; row <= sheet.LastRow() || sheet.Cell(0, row); ++row)
            out << sheet.CellText(3, row);
        return out;
    };
    const TWorkbookSheet latest = BonusContractSheet(company.db, true, "WS1");
    EXPECT_EQ(numbers(latest), (QStringList{"U1", "U2"}));
    const TWorkbookSheet all = BonusContractSheet(company.db, false, "WS1");
    EXPECT_EQ(numbers(all), (QStringList{"R", "U1", "U2"}));
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(all.CellText(c, 0), BonusContractHeadings().at(c));

    QString error;
    const QString file = company.folder.path() + "szerzodesek.xlsx";
    ASSERT_TRUE(WriteWorkbookFile(all, file, error)) << error.toStdString();
    const wztest::XlsxSheet back = wztest::ReadXlsx(file);
    EXPECT_EQ(back.text("A1"), "Partnerkód");
    EXPECT_EQ(back.text("O1"), "Módosítás_dátuma");
    EXPECT_EQ(back.text("D4"), "U2");
    EXPECT_GE(back.widths.at(7), double(QString("Szerződés_elfogadása").size()));
    EXPECT_EQ(company.raw("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                          "TABLE_SCHEMA=DATABASE() AND TABLE_NAME LIKE 'wexcelexportmaxev%'"),
              QStringList{"0"});
}

TEST_F(SupplementOutputs, TheAddressListChoosesByKindPeriodAndCounty)
{
    const QStringList counties = CountyChoices(company.db);
    ASSERT_GE(counties.size(), 3);
    EXPECT_EQ(counties.at(0), "  összes");
    const QString first = CountyOfChoice(counties.at(1));
    const QString second = CountyOfChoice(counties.at(2));
    company.partner("C1", "Cé egy");
    company.partner("C2", "Cé kettő");
    company.partner("C3", "Cé három");
    company.partner("S1", "Szállító");
    company.record("C1", 2024, 2024, {"MEGYE='" + first + "'"});
    company.record("C2", 2024, 2024, {"MEGYE='" + second + "'"});
    posting("C1", 3, "311", "911");
    posting("C2", 0, "311", "911");
    posting("C3", 12, "311", "9111");
    posting("S1", 5, "521", "454");

    struct Case {
        const char *name;
        AddressListRequest request;
        QStringList names;
    };
    const Case cases[] = {
        {"customers", {2024, 0, 12, "", false}, {"Cé egy", "Cé három", "Cé kettő"}},
        {"suppliers", {2024, 0, 12, "", true}, {"Szállító"}},
        {"January", {2024, 1, 1, "", false}, {}},
        {"first county", {2024, 0, 12, first, false}, {"Cé egy", "Cé három"}},
        {"another year", {2023, 0, 12, "", false}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList names;
        for (const QStringList &r : ReadAddressList(company.db, c.request))
            names << r.at(0);
        EXPECT_EQ(names, c.names);
    }

    TFormCimlista form(company.db, nullptr, QDate(2024, 6, 1));
    EXPECT_FALSE(form.BtnExport->isEnabled());
    form.ComboMegye->setCurrentIndex(1);
    form.BtnRendben->click();
    EXPECT_EQ(form.LabelDarab->text(), "2.darab");
    ASSERT_TRUE(form.BtnExport->isEnabled());
    const QString typed = company.folder.path() + "cimek.xls";
    wztest::ScriptedDialogs dialogs;
    dialogs
        .form("SaveDialog1",
              [&](QDialog &d) {
                  static_cast<QFileDialog &>(d).selectFile(typed);
                  return int(QDialog::Accepted);
              })
        .ok("EXCEL file elkészült");
    form.BtnExport->click();
    const wztest::XlsxSheet sheet = wztest::ReadXlsx(typed + "x");
    EXPECT_EQ(sheet.name, "Vevok");
    EXPECT_EQ(sheet.text("A1"), "Cé egy");
    EXPECT_EQ(sheet.text("A2"), "Cé három");
    EXPECT_EQ(sheet.text("E1"), "Fő u. 1");
    EXPECT_EQ(sheet.text("C1"), "7621");
    EXPECT_FALSE(sheet.cell("C1")->isNumber);
    EXPECT_FALSE(sheet.cell("A3"));
}

} // namespace
