// The letter items of the balance-confirmation and reminder letters: which
// postings make an item, how an item nets, and the letter file written.
#include "core/text/codepages.h"
#include "optionb/letters/balanceletters.h"
#include "tests/optionb/letters/letterbook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace wz;
using letterstest::LetterBook;

namespace {

QStringList Summary(const QList<LetterItem> &items)
{
    QStringList out;
    for (const LetterItem &i : items)
        out << QString("%1 %2 %3 T%4 K%5")
                   .arg(i.partner, i.journal, i.number)
                   .arg(i.receivable, 0, 'f', 2)
                   .arg(i.liability, 0, 'f', 2);
    return out;
}

struct ItemCase {
    const char *name;
    std::function<void(LetterBook &)> book;
    std::function<void(LetterParams &)> params;
    QStringList expected;
};

void PrintTo(const ItemCase &c, std::ostream *os)
{
    *os << c.name;
}

class BalanceLetterItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(BalanceLetterItems, NetPerItem)
{
    LetterBook book;
    GetParam().book(book);
    LetterParams p = LetterBook::balance();
    if (GetParam().params)
        GetParam().params(p);
    EXPECT_EQ(Summary(CollectLetterItems(book.db, p, letterstest::kKey)), GetParam().expected);
    // The work table lives for the run only.
    EXPECT_TRUE(book.rows("SHOW TABLES LIKE 'LETTERWSWEGYKOZ'").isEmpty());
}

const QString P1 = "P0000100";
const QString P2 = "P0000200";

INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceLetterItems,
    ::testing::Values(
        ItemCase{"PartlyPaid",
                 [](LetterBook &b) {
                     b.invoice("K1", "1", 1000, P1, "2024-03-01");
                     b.line("B1", "B1/1", "BA", 400, P1, "384", "311", "1");
                 },
                 {},
                 {"P0000100 K1 1 T600.00 K0.00"}},
        ItemCase{"OverpaidAndFullyPaid",
                 [](LetterBook &b) {
                     b.invoice("K1", "1", 1000, P1, "2024-03-01");
                     b.line("B1", "B1/1", "BA", 1100, P1, "384", "311", "1");
                     b.invoice("K1", "2", 500, P1, "2024-03-01");
                     b.line("B1", "B1/2", "BA", 500, P1, "384", "311", "2");
                 },
                 {},
                 {"P0000100 K1 1 T0.00 K100.00"}},
        ItemCase{"SupplierInvoice",
                 [](LetterBook &b) {
                     b.invoice("S1", "7", 700, P2, "2024-03-01", "BE", "HUF", "", 2024, true);
                 },
                 [](LetterParams &p) { p.suppliers = true; },
                 {"P0000200 S1 7 T0.00 K700.00"}},
        ItemCase{"SupplierSideUnticked",
                 [](LetterBook &b) {
                     b.invoice("S1", "7", 700, P2, "2024-03-01", "BE", "HUF", "", 2024, true);
                 },
                 {},
                 {}},
        ItemCase{"GeneralSettlementEitherSide",
                 [](LetterBook &b) {
                     b.invoice("K1", "1", 1000, P1, "2024-03-01");
                     // The credit side settles; a reversal on the debit side adds back.
                     b.line("V1", "V1/1", "VE", 300, P1, "384", "311", "1");
                     b.line("V1", "V1/2", "VE", 50, P1, "311", "384", "1");
                 },
                 {},
                 {"P0000100 K1 1 T750.00 K0.00"}},
        ItemCase{"MoratoriumRemovesItem",
                 [](LetterBook &b) { b.invoice("K1", "1", 1000, P1, "2024-06-10", "KI", "HUF", "02"); },
                 [](LetterParams &p) {
                     p.methods = " 02, 05";
                     p.moratorium = 30;
                 },
                 {}},
        ItemCase{"MoratoriumZeroKeeps",
                 [](LetterBook &b) { b.invoice("K1", "1", 1000, P1, "2024-06-10", "KI", "HUF", "02"); },
                 [](LetterParams &p) { p.methods = "02"; },
                 {"P0000100 K1 1 T1000.00 K0.00"}},
        ItemCase{"EmptyMethodListKeeps",
                 [](LetterBook &b) { b.invoice("K1", "1", 1000, P1, "2024-06-10", "KI", "HUF", "02"); },
                 [](LetterParams &p) { p.moratorium = 30; },
                 {"P0000100 K1 1 T1000.00 K0.00"}},
        ItemCase{"UnlinkedBankLineOnlyWhenAsked",
                 [](LetterBook &b) { b.line("B1", "B1/9", "BA", 500, P1, "384", "311"); },
                 {},
                 {}},
        ItemCase{"UnlinkedBankLineListed",
                 [](LetterBook &b) { b.line("B1", "B1/9", "BA", 500, P1, "384", "311"); },
                 [](LetterParams &p) { p.unlinked = true; },
                 {"P0000100 B1 B1/9 T0.00 K500.00"}},
        ItemCase{"BothSidesOff",
                 [](LetterBook &b) { b.invoice("K1", "1", 1000, P1, "2024-03-01"); },
                 [](LetterParams &p) { p.customers = false; },
                 {}},
        ItemCase{"DueAfterLimitAndExcludedLine",
                 [](LetterBook &b) {
                     b.invoice("K1", "1", 1000, P1, "2024-07-15");
                     b.invoice("K1", "2", 800, P1, "2024-03-01");
                     b.line("B1", "B1/1", "BA", 800, P1, "384", "311", "2", "K1", "2024-05-10",
                            2024, "S");
                 },
                 {},
                 {"P0000100 K1 2 T800.00 K0.00"}},
        ItemCase{"OnePartnerOnly",
                 [](LetterBook &b) {
                     b.invoice("K1", "1", 1000, P1, "2024-03-01");
                     b.invoice("K1", "2", 300, P2, "2024-03-01");
                 },
                 [](LetterParams &p) { p.partner = P2; },
                 {"P0000200 K1 2 T300.00 K0.00"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct ReminderCase {
    const char *name;
    std::function<void(LetterBook &)> book;
    int firstYear;
    QStringList expected;
};

void PrintTo(const ReminderCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReminderLetterItems : public ::testing::TestWithParam<ReminderCase> {};

TEST_P(ReminderLetterItems, OpenDueInCurrency)
{
    LetterBook book;
    GetParam().book(book);
    LetterParams p = LetterBook::reminder();
    p.year1 = GetParam().firstYear;
    EXPECT_EQ(Summary(CollectLetterItems(book.db, p, letterstest::kKey)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderLetterItems,
    ::testing::Values(
        ReminderCase{"PartlyPaidDue",
                     [](LetterBook &b) {
                         b.invoice("K1", "1", 1000, P1, "2024-05-31", "KI", "EUR");
                         b.line("B2", "B2/1", "BA", 300, P1, "384", "311", "1");
                         b.invoice("K1", "2", 900, P1, "2024-07-15", "KI", "EUR");
                         b.invoice("K1", "3", 500, P1, "2024-05-01", "KI", "HUF");
                     },
                     2024,
                     {"P0000100 K1 1 T700.00 K0.00"}},
        ReminderCase{"PaidAfterLimit",
                     [](LetterBook &b) {
                         b.invoice("K1", "1", 1000, P1, "2024-05-31", "KI", "EUR");
                         b.line("B2", "B2/1", "BA", 1000, P1, "384", "311", "1", "K1",
                                "2024-08-10");
                     },
                     2024,
                     {}},
        ReminderCase{"FirstYearAfterInvoice",
                     [](LetterBook &b) {
                         b.invoice("K1", "1", 1000, P1, "2023-05-31", "KI", "EUR", "", 2023);
                     },
                     2024,
                     {}},
        ReminderCase{"SuppliersNeverTakePart",
                     [](LetterBook &b) {
                         b.invoice("S1", "1", 1000, P2, "2024-05-31", "BE", "EUR", "", 2024, true);
                     },
                     2024,
                     {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LetterHead, YearRowElseNewest)
{
    LetterBook book;
    EXPECT_EQ(LetterHeadOf(book.db, 2024).name, "Levél Kft Iroda");
    EXPECT_EQ(LetterHeadOf(book.db, 2024).bank, "OTP  1234-5678");
    EXPECT_EQ(LetterHeadOf(book.db, 2023).city, "Vác");
    EXPECT_EQ(LetterHeadOf(book.db, 2030).name, "Levél Kft Iroda");
}

TEST(LetterHelpers, MethodCodesAndTemplateNames)
{
    EXPECT_EQ(PaymentMethodCodes(" 02, 05 ,,"), QStringList({"02", "05"}));
    EXPECT_EQ(LanguageCode("HUN Magyar"), "HU");
    EXPECT_EQ(LetterTemplateName(false, true, "HU"), "EgykozAblakos_HU");
    EXPECT_EQ(LetterTemplateName(false, false, "EN"), "Egykoz_EN");
    EXPECT_EQ(LetterTemplateName(true, false, "GE"), "Felszol_GE");
}

QString ReadLatin(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return DecodeText(f.readAll(), CodePage::Windows1250);
}

TEST(LetterReport, SixCurrenciesGiveFiveSlotsAndOnePagePerPartner)
{
    LetterBook book;
    int n = 0;
    for (const QString c : {"HUF", "EUR", "USD", "GBP", "CHF", "JPY"}) {
        ++n;
        book.invoice("K1", QString::number(n), 100 * n, P1, "2024-03-01", "KI", c);
    }
    book.invoice("K1", "9", 900, P2, "2024-03-01");
    const LetterParams p = LetterBook::balance();
    const QList<LetterItem> items = CollectLetterItems(book.db, p, letterstest::kKey);
    ASSERT_EQ(items.size(), 7) << Summary(items).join("; ").toStdString();
    QTemporaryDir dir;
    LetterOutput out;
    out.programDir = dir.path() + "/";
    out.privateDir = dir.path() + "/lst00/";
    out.templateName = "Egykoz_HU";
    int warned = 0;
    out.tooManyCurrencies = [&] { ++warned; };
    const QString data = WriteLetterReport(items, LetterHeadOf(book.db, 2024), p, out);
    EXPECT_EQ(warned, 1);
    EXPECT_EQ(data, out.privateDir + "Egykoz_HU.xml");
    const QString text = ReadLatin(data);
    EXPECT_TRUE(text.contains("WFPENZ5")) << text.toStdString();
    EXPECT_FALSE(text.contains("WFPENZ6"));
    EXPECT_TRUE(text.contains("CHF"));
    EXPECT_EQ(text.count("<NEWPAGE"), 1);
    EXPECT_TRUE(text.contains("P0000100") && text.contains("P0000200"));
    EXPECT_TRUE(text.contains("Budapest, 2024"));
    // Without a template the layout is written beside the field list.
    EXPECT_TRUE(QFile::exists(dir.path() + "/sema/alap/Egykoz_HU.frm"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/sema/alap/Egykoz_HU.def"));
}

} // namespace
