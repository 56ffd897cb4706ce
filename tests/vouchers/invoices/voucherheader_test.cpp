// The header's rules without the window: the number's edit mask and keys,
// the cash number proposal, the group VAT number, the partner code rule and
// the creation of new partners by two workstations at once.
#include "tests/support/companydb.h"
#include "vouchers/invoices/voucherheader.h"
#include "vouchers/invoices/voucherpartner.h"

#include <gtest/gtest.h>

#include <thread>

using namespace wz;

TEST(VoucherHeaderRules, EditMaskFromNumberMask)
{
    const QList<std::pair<QString, QString>> cases = {
        {"?NNNN", "c####;1"}, {"X9NN", "c\\9##;1"}, {"", "cccccccccc;1"}, {"K/NNN", "K\\\\###;1"}};
    for (const auto &[mask, expected] : cases)
        EXPECT_EQ(NumberEditMask(mask), expected) << mask.toStdString();
    EXPECT_TRUE(FitsEditMask("12", "c####;1"));
    EXPECT_FALSE(FitsEditMask("1a", "c####;1"));
    EXPECT_TRUE(FitsEditMask("K/12", "K\\\\###;1"));
}

TEST(VoucherHeaderRules, SlashKey)
{
    const QList<std::pair<QString, QString>> cases = {
        {"123", "123/01"}, {"123/09", "123/10"}, {"123/ab", "123/ab"}};
    for (const auto &[number, expected] : cases)
        EXPECT_EQ(SlashedVoucherNumber(number), expected) << number.toStdString();
}

TEST(VoucherHeaderRules, GroupVatNumber)
{
    const QList<std::pair<QString, bool>> cases = {{"12345678-3-41", true},
                                                   {"12345678341", true},
                                                   {"12345678-2-41", false},
                                                   {"12345678241", false}};
    for (const auto &[tax, eva] : cases)
        EXPECT_EQ(IsEvaTaxNumber(tax), eva) << tax.toStdString();
}

TEST(VoucherHeaderRules, NewPartnerCode)
{
    const QList<std::pair<QStringList, QString>> cases = {{{}, "00000200"},
                                                          {{"00000200"}, "00000300"},
                                                          {{"00012345"}, "00012400"},
                                                          {{"A0000100"}, "A0000200"},
                                                          {{"ABCDEFGH", "00000500"}, "00000600"}};
    for (const auto &[codes, expected] : cases)
        EXPECT_EQ(NewPartnerCodeAfter(codes), expected) << codes.join(',').toStdString();
}

namespace {

struct HeaderDb : wztest::VoucherTestDb {
    void line(const QString &number, double ft, const QString &direction)
    {
        exec(QString("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, FT, IRANY) VALUES (2024,"
                     " 'P1', '%1', 1, %2, '%3')")
                 .arg(number)
                 .arg(ft)
                 .arg(direction));
    }
};

} // namespace

TEST(VoucherHeaderDb, CashNumberProposal)
{
    HeaderDb t;
    EXPECT_EQ(ProposeCashNumber(t.db, 2024, "P1", "?NNNN", kReceiptText), "10001");
    EXPECT_EQ(ProposeCashNumber(t.db, 2024, "P1", "?NNNN", kPaymentText), "20001");
    t.line("10007", 500, "+");
    t.line("10003", 200, "+");
    t.line("20009", 300, "-");
    EXPECT_EQ(ProposeCashNumber(t.db, 2024, "P1", "?NNNN", kReceiptText), "10008");
    EXPECT_EQ(ProposeCashNumber(t.db, 2024, "P1", "?NNNN", kPaymentText), "20010");
    EXPECT_EQ(ProposeCashNumber(t.db, 2023, "P1", "?NNNN", kReceiptText), "10001");
}

TEST(VoucherHeaderDb, LoadedGroupVatPartnerShowsEva)
{
    HeaderDb t;
    t.exec("INSERT INTO PARTNER (PAZON, PNEV1, ADOSZAM_1, EUADOSZAM, HATIDO, FIZMOD) VALUES"
           " ('00012300', 'Csoport Zrt', '12345678341', 'HU12345678', 0, '01')");
    const auto p = ReadVoucherPartner(t.db, "000123-00");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->panel.euTaxNumber, "EVA");
    const PartnerPayment pay = PaymentOfPartner(*p, "03", false);
    EXPECT_EQ(pay.mode, "01");
    EXPECT_EQ(pay.days, 10);
    EXPECT_FALSE(ReadVoucherPartner(t.db, "000999-00"));
}

TEST(VoucherHeaderDb, LookUpsTakeTypedWildcardsLiterally)
{
    HeaderDb t;
    t.exec("INSERT INTO PARTNER (PAZON, PNEV1, PNEV2, ADOSZAM_1, EUADOSZAM) VALUES"
           " ('00000200', 'Kovács', 'és Társa Bt.', '12345678-2-42', ''),"
           " ('00000300', '100% Kft', '', '', 'HU-87654321')");
    EXPECT_EQ(FindPartnersByName(t.db, "kovács és társa").size(), 1);
    EXPECT_EQ(FindPartnersByName(t.db, "100%").size(), 1);
    EXPECT_TRUE(FindPartnersByName(t.db, "%").isEmpty());
    EXPECT_TRUE(FindPartnersByName(t.db, "_ovács").isEmpty());
    EXPECT_TRUE(FindPartnersByName(t.db, "  ").isEmpty());
    EXPECT_EQ(FindPartnersByTaxNumber(t.db, "12345678 2 42").size(), 1);
    EXPECT_TRUE(FindPartnersByTaxNumber(t.db, "1234567_").isEmpty());
    EXPECT_EQ(FindPartnersByEuTaxNumber(t.db, "hu87654321").size(), 1);
    EXPECT_EQ(PartnerListText(FindPartnersByName(t.db, "100"), PartnerListKind::Name),
              "000003-00 100% Kft     \r\n");
}

TEST(VoucherHeaderDb, TwoWorkstationsCreatePartnersAtOnce)
{
    HeaderDb t;
    TUniSQLDatabase second;
    t.Configure(second);
    second.Connect();
    QString codes[2];
    auto create = [&](TUniSQLDatabase &db, int i) {
        PartnerPanel p;
        p.name1 = QString("Partner %1").arg(i);
        codes[i] = CreateVoucherPartner(db, p, {"01 Átutalás", 8, "HUF", "TESZT"});
    };
    std::thread a(create, std::ref(t.db), 0);
    std::thread b(create, std::ref(second), 1);
    a.join();
    b.join();
    QStringList got{codes[0], codes[1]};
    got.sort();
    EXPECT_EQ(got, QStringList({"00000200", "00000300"}));
    EXPECT_EQ(t.rows("SELECT PAZON, FIZMOD, HATIDO, NYELV, EVALL FROM PARTNER ORDER BY PAZON"),
              QStringList({"00000200|01|8|HU|N", "00000300|01|8|HU|N"}));
    // The session's lock wait is back at the connection's own.
    EXPECT_EQ(t.value("SELECT @@SESSION.lock_wait_timeout"),
              QString::number(LayerTimeouts().lockWaitSeconds));
}
