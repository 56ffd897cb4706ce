// The cash-voucher export: the lines of a small journal by kind, partner and
// currency, the proposed name, and the form's settings kept also when the
// dialog is cancelled.
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/text/codepages.h"
#include "exchange/cash/cashvoucherexport.h"
#include "exchange/cash/formpenztarexport.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

using namespace wz;

namespace {

struct CashExport : ::testing::Test {
    wztest::CompanyDb company;
    wztest::TempFolder out;

    void SetUp() override
    {
        company.exec("INSERT INTO PARTNER (PAZON, PNEV1, PNEV2) VALUES ('P1', 'Kiss; Bt', "
                     "'Pest, Fő u.'), ('P2', 'Nagy', '')");
        company.exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, DATUM2, PENZNEM, SZOVEG1) "
                     "VALUES ('PT', 2024, '1', 'E1', '2024-03-01', 'HUF', 'Kifizetés, bér'), "
                     "('PT', 2024, '2', '', '2024-03-02', 'HUF', 'Nulla'), "
                     "('PT', 2024, '3', '', '2024-03-03', 'EUR', 'Deviza'), "
                     "('PT', 2024, '4', '', '2024-03-04', 'HUF', 'Befizetés')");
        // Voucher 1: payments to two partners; 2: in and out netting to zero;
        // 3: another currency; 4: a receipt with one line off the cash account.
        company.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, DEV, PAZON, KONT1, KONT2, IRANY) "
                     "VALUES ('PT', 2024, '1', 1, 1500, 'P1', '466', '3811', '-'), "
                     "('PT', 2024, '1', 2, 250.5, 'P2', '466', '3811', '-'), "
                     "('PT', 2024, '2', 1, 100, 'P2', '3811', '911', '+'), "
                     "('PT', 2024, '2', 2, 100, 'P2', '466', '3811', '-'), "
                     "('PT', 2024, '3', 1, 10, 'P2', '466', '3811', '-'), "
                     "('PT', 2024, '4', 1, 80, '', '3811', '911', '+'), "
                     "('PT', 2024, '4', 2, 999, '', '466', '911', '+')");
    }
    CashExportInput input(bool receipts, bool payments) const
    {
        CashExportInput in;
        in.from = QDate(2024, 1, 1);
        in.to = QDate(2024, 3, 31);
        in.currency = "HUF";
        in.journal = "PT";
        in.account = "3811";
        in.receipts = receipts;
        in.payments = payments;
        return in;
    }
    QStringList written(const CashExportInput &in, int *count = nullptr)
    {
        TCashVoucherExport run(company.db);
        const int n = run.Write(in, out.file("pnz.csv"));
        if (count)
            *count = n;
        return DecodeText(out.get("pnz.csv"), CodePage::Windows1250)
            .split("\r\n", Qt::SkipEmptyParts);
    }
};

TEST_F(CashExport, LinesByKindPartnerAndCurrency)
{
    int count = -1;
    const QStringList lines = written(input(true, true), &count);
    EXPECT_EQ(count, 4);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "1;E1;Kiadás;2024.03.01;Kifizetés  bér;;;Kiss  Bt Pest  Fő u.;1500;HUF;\"\"");
    EXPECT_TRUE(lines[1].startsWith("1;E1;Kiad")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(";Nagy;250.5;HUF;\"\"")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("2;;Bev")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(";Nagy;0;HUF;\"\""));
    EXPECT_TRUE(lines[3].endsWith(";;80;HUF;\"\"")) << lines[3].toStdString();

    EXPECT_EQ(written(input(false, true)).size(), 2);
    EXPECT_EQ(written(input(true, false)).size(), 2);
    EXPECT_TRUE(written(input(false, false), &count).isEmpty());
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(QFile::exists(out.file("pnz.csv")));
}

TEST_F(CashExport, NamesAndSanitizing)
{
    EXPECT_EQ(ProposedCashFileName(QDate(2024, 3, 15), false, true), "pnz240315_ki.csv");
    EXPECT_EQ(ProposedCashFileName(QDate(2024, 3, 15), true, false), "pnz240315_be.csv");
    EXPECT_EQ(SanitizeCsvField("a;b,c"), "a b c");
}

TEST_F(CashExport, FormKeepsSettingsAndRequiresAccount)
{
    wztest::ScriptedDialogs dialogs;
    QDir().mkpath(CompanyFolder());
    {
        TfrmPenztarExport form(company.db);
        form.FormActivate();
        EXPECT_EQ(form.EditFksz->text(), "3811");
        EXPECT_EQ(form.EditZaro->text(), "492");
        form.EditFksz->clear();
        dialogs.ok("Pénztár főkönyvi számlaszámot kötelező megadni!");
        form.BtnOKClick();
        form.EditFksz->setText("3812");
        form.EditZaro->setText("493");
        dialogs.form("SaveDialog1", QDialog::Rejected);
        form.BtnOKClick();
    }
    TBigIniFile ini(CompanySettingsPath());
    EXPECT_EQ(ini.ReadString("PENZTAREXPORT", "PNZFKSZ", ""), "3812");
    EXPECT_EQ(ini.ReadString("PENZTAREXPORT", "PNZZARO", ""), "493");
    EXPECT_EQ(ini.ReadString("PENZTAREXPORT", "PENZNEM", "nincs"), "nincs");

    // A completed export with its closing message.
    TfrmPenztarExport again(company.db);
    again.FormActivate();
    again.EditNaplo->setText("pt");
    again.DateFrom->setDate(QDate(2024, 1, 1));
    dialogs.form("SaveDialog1", [&](QDialog &d) {
        EXPECT_EQ(static_cast<QFileDialog &>(d).selectedFiles().value(0).section('/', -1),
                  ProposedCashFileName(QDate::currentDate(), false, true));
        static_cast<QFileDialog &>(d).selectFile(out.file("ki.csv"));
        return int(QDialog::Accepted);
    });
    dialogs.ok("Exportált bizonylatok száma: 0");
    again.BtnOKClick();
    EXPECT_EQ(again.EditNaplo->text(), "PT");
    EXPECT_TRUE(QFile::exists(out.file("ki.csv")));
}

} // namespace
