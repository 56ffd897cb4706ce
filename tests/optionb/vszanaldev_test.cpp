// The customer/supplier analytics in one foreign currency: currency
// amounts of that currency's vouchers only, the narrow list under the same
// rules, the previous year read by the opening-voucher rule, the currency
// list of the form.
#include "optionb/formvszanaldev.h"
#include "reportprinter/workbookexport.h"
#include "tests/support/scripteddialogs.h"
#include "tests/yearend/analytics/vszanalfixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

using namespace wz;
using wztest::BandsOf;
using wztest::DataBand;

namespace {

class VszAnalDev : public ::testing::Test {
protected:
    wztest::VszAnalBook book;

    void SetUp() override
    {
        // A EUR invoice of 1000 EUR (400 000 forints) settled by 400 EUR, and
        // a forint invoice of the same partner.
        book.head("VD", "V100", "KI", "2024-03-01", "2024-03-31", "EUR");
        book.line("VD", "V100", 1, {"311", "911", 400000, "00000100", {}, {}, 2024, 1000});
        book.head("F2", "B100", "BA", "2024-04-10", "2024-04-10", "EUR");
        book.line("F2", "B100", 1, {"384", "311", 160000, "00000100", "VD", "V100", 2024, 400});
        book.head("VE", "V101", "KI", "2024-03-01", "2024-03-31");
        book.line("VE", "V101", 1, {"311", "911", 5000, "00000100"});
        // A settlement of a voucher without header.
        book.head("F1", "B109", "BA", "2024-04-10", "2024-04-10");
        book.line("F1", "B109", 1, {"384", "311", 100, "00000100", "VE", "V999"});
    }

    static VszAnalParams Params(VszAnalKind kind)
    {
        VszAnalParams p = wztest::VszAnalBook::Params("31", kind);
        p.currency = "EUR";
        return p;
    }
};

TEST_F(VszAnalDev, TheListsShowTheCurrencyAmountsOfThatCurrencyOnly)
{
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow);
        VszAnalParams p = Params(VszAnalKind::Items);
        p.narrow = narrow;
        const QList<DataBand> items = book.run(p);
        EXPECT_EQ(VszAnalReportName(p), narrow ? "VszAnalTetel2" : "VszAnalTetel");
        const QList<DataBand> footers = BandsOf(items, "WFOOTER5");
        ASSERT_EQ(footers.size(), 1); // neither the forint invoice nor the headless link
        EXPECT_EQ(footers[0].values["WFSZT"].remove(' '), "1000.00");
        EXPECT_EQ(footers[0].values["WFSZK"], "400.00");
        if (narrow)
            EXPECT_EQ(footers[0].values["WFSZE"], "T 600.00");
        else
            EXPECT_EQ(footers[0].values["WFSZKE"], "600.00");
        EXPECT_EQ(BandsOf(items, "WHEADER4").value(0).values["WFPENZNEM1"], "EUR");
        EXPECT_EQ(BandsOf(items, "WHEADER4").value(0).values["WFDATUMTIP0"], "Fizetési határidő:");
    }
    const QList<DataBand> vouchers =
        BandsOf(book.run(Params(VszAnalKind::VoucherTotals)), "WDETAIL1");
    ASSERT_EQ(vouchers.size(), 1);
    EXPECT_EQ(vouchers[0].values["WFIELD13"], "600.00");
    const VszAnalParams partners = Params(VszAnalKind::PartnerTotals);
    const QList<DataBand> rows = book.run(partners);
    EXPECT_EQ(VszAnalReportName(partners), "VszAnalPart_dev");
    ASSERT_EQ(BandsOf(rows, "WDETAIL2").size(), 1);
    EXPECT_EQ(BandsOf(rows, "WDETAIL2")[0].values["WFIELD27"], "600.00");
    EXPECT_FALSE(BandsOf(rows, "WDETAIL2")[0].values.contains("WFIELD38"));
}

TEST_F(VszAnalDev, ThePreviousYearIsReadOnlyWithoutAnOpeningVoucher)
{
    book.head("VD", "V050", "KI", "2023-06-01", "2023-06-30", "EUR", 2023);
    book.line("VD", "V050", 1, {"311", "911", 200000, "00000100", {}, {}, 2023, 500}, 2023);
    VszAnalParams p = Params(VszAnalKind::VoucherTotals);
    p.previousYear = 2023;
    auto numbers = [&] {
        QStringList n;
        for (const DataBand &b : BandsOf(book.run(p), "WDETAIL1"))
            n << b.values["WFIELD12"];
        return n;
    };
    EXPECT_EQ(numbers(), (QStringList{"V050", "V100"}));
    book.head("NY", "N001", "NY", "2024-01-01", "2024-01-01");
    EXPECT_EQ(numbers(), QStringList{"V100"});
}

TEST_F(VszAnalDev, TheFormListsForeignCurrenciesAndAsksForOne)
{
    QFile currencies(book.folder.path() + "PENZEK.INI");
    ASSERT_TRUE(currencies.open(QIODevice::WriteOnly));
    currencies.write("HUF\r\nEUR\r\nUSD\r\n");
    currencies.close();
    wztest::ScriptedDialogs dialogs;
    TFormVSzanalDev form(book.db);
    form.show();
    ASSERT_TRUE(form.CBpenznem);
    EXPECT_EQ(form.CBpenznem->count(), 2);
    EXPECT_EQ(form.CBpenznem->currentText(), "EUR");
    EXPECT_EQ(form.cbDatumTipus, nullptr);
    QList<VszAnalParams> runs;
    form.RunReport = [&runs](const VszAnalParams &p) { runs.append(p); };
    form.EditEv->setValue(2024);
    form.EditFksz->setText("311");
    form.CBpenznem->setCurrentIndex(-1);
    dialogs.ok("Pénznemet ki kell választani!");
    form.BtnOKClick();
    EXPECT_TRUE(runs.isEmpty());
    form.CBpenznem->setCurrentIndex(1);
    form.BtnOKClick();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].currency, "USD");
    EXPECT_EQ(runs[0].dateKind, VszDateKind::Due);
}

} // namespace
