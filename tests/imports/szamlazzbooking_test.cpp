// Booking of the invoicing service's export into vouchers, partners, VAT
// analytics, attachments and rates, on a company database of the test's own.

#include "imports/szamlazzbooking.h"

#include "core/platform/prompts.h"
#include "core/settings/biginifile.h"
#include "core/sql/sqlerror.h"
#include "masterdata/rates/exchangeratetable.h"
#include "masterdata/settlement/settlement.h"
#include "tests/support/companydb.h"
#include "tests/support/tempfolder.h"
#include "vouchers/closing/monthclosing.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

using namespace wz;

// One line of the export; the invoice's totals are worked out by invoiceRecords.
struct ExportLine {
    QString invoice;
    QString net = "1000", vat = "270", rate = "27";
    QString customer = "C-1", name = "Kovács és Társa Bt.", tax = "12345678-2-41";
    QString date = "2024.03.05", payMethod = "ÁTUTALÁS", currency = "HUF";
    QString bank = "MNB", exchange = "1", type = "SZ", reference = "", note = "";
    QString street = "Fő utca 2.";
};

QList<QStringList> invoiceRecords(const QList<ExportLine> &lines)
{
    QList<QStringList> records{SzamlazzExportColumnNames()};
    for (const ExportLine &l : lines) {
        double net = 0, gross = 0;
        for (const ExportLine &o : lines)
            if (o.invoice == l.invoice) {
                net += o.net.toDouble();
                gross += o.net.toDouble() + o.vat.toDouble();
            }
        QStringList f(47);
        f[SzSzamlaszam] = l.invoice;
        f[SzTipus] = l.type;
        f[SzHivatkozas] = l.reference;
        f[SzKelte] = f[SzTeljesites] = f[SzHatarido] = l.date;
        f[SzFizmod] = l.payMethod;
        f[SzNyelv] = "hu";
        f[SzDevizanem] = l.currency;
        f[SzArfolyamBank] = l.bank;
        f[SzArfolyam] = l.exchange;
        f[SzVevoNev] = l.name;
        f[SzVevoAzonosito] = l.customer;
        f[SzVevoIrsz] = "1111";
        f[SzVevoVaros] = "Budapest";
        f[SzVevoUtca] = l.street;
        f[SzVevoAdoszam] = l.tax;
        f[SzNettoOsszesen] = QString::number(net);
        f[SzBruttoOsszesen] = QString::number(gross);
        f[SzTermek] = "Kávé " + l.net;
        f[SzAfakulcs] = l.rate;
        f[SzTetelNetto] = l.net;
        f[SzTetelAfa] = l.vat;
        f[SzTetelMegjegyzes] = l.note;
        records.append(f);
    }
    return records;
}

class SzamlazzBookingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureSzamlazzRuleTable(company.db);
        company.exec("UPDATE szamlazzatvetel SET afatip2='AM'");
        company.exec("INSERT INTO szamlazzatvetel VALUES ('SZ','ÁTUTALÁS','EUR','K5','01','N27',"
                     "'AM','311','911','467')");
        company.account("311", "V");
        company.account("311", "V", 2023);
        CreateExchangeRateTable(master.db);
        ctx.settings.pattern = "TP";
        ctx.master = &master.db;
        ctx.attachmentRules = &attachmentRules;
        ctx.fileText = "export.csv";
        ctx.now = QDateTime(QDate(2024, 4, 2), QTime(10, 0));
        ctx.memo = [this](const QString &l) { memo << l; };
        attachmentRules.Accounts = QStringList{"911"};
        attachmentRules.Codes = QStringList{"SZL"};
    }

    QList<QStringList> load(const QList<ExportLine> &lines, TUniSQLDatabase *db = nullptr,
                            const QString &key = "LSTTEST")
    {
        TUniSQLDatabase &d = db ? *db : company.db;
        const QString file = folder.path() + key + ".csv";
        EXPECT_TRUE(WriteSzamlazzFile(invoiceRecords(lines), file));
        const std::optional<QList<QStringList>> read = ReadSzamlazzFile(file);
        EXPECT_TRUE(read);
        LoadSzamlazzWorkTable(d, SzamlazzWorkTable(key), *read);
        return ReadSzamlazzWorkTable(d, SzamlazzWorkTable(key));
    }

    SzamlazzBookingResult book(const QList<ExportLine> &lines)
    {
        memo.clear();
        return BookSzamlazzInvoices(company.db, load(lines), ReadSzamlazzRules(company.db), ctx);
    }

    wztest::VoucherTestDb company;
    SqlTestDb master{"wzm"};
    wztest::TempFolder folder;
    TAttachmentRules attachmentRules;
    SzamlazzBookingContext ctx;
    QStringList memo;
};

TEST_F(SzamlazzBookingTest, InvoicesBecomeVouchersWithNewPartnersAndAreNotBookedTwice)
{
    const QList<ExportLine> file{
        {.invoice = "E-ABC-2023-12", .date = "2023.12.15", .note = "12-15, 20"},
        {.invoice = "E-ABC-2023-12", .net = "2000", .vat = "540", .date = "2023.12.15"},
        {.invoice = "E-ABC-2023-12", .net = "500", .vat = "135", .date = "2023.12.15"},
        {.invoice = "E-ABC-2023-13",
         .net = "100",
         .vat = "27",
         .customer = "C-2",
         .name = "Szabó Kft.",
         .tax = "87654321-2-42",
         .date = "2023.12.16"},
        {.invoice = "E-ABC-2023-13",
         .net = "50",
         .vat = "0",
         .rate = "0",
         .customer = "C-2",
         .name = "Szabó Kft.",
         .tax = "87654321-2-42",
         .date = "2023.12.16"},
    };
    SzamlazzBookingResult r = book(file);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.read, 2);
    EXPECT_EQ(r.vouchers, 2);
    EXPECT_EQ(r.newPartners, 2);
    EXPECT_EQ(company.rows("SELECT TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1, DEV1, DEV2, DEV3, FT2,"
                           " ADATOK, FELH, JELLEG, SZOVEG1, SZOVEG2 FROM BIZFEJ ORDER BY BIZSZAM"),
              QStringList({"K3|2023|ETP23/0012|E-ABC-2023-12|12|2023.12.15|3500|4445|4445|4445|01|"
                           "ONLSZA|KI|Online számlázó átvétel|export.csv",
                           "K3|2023|ETP23/0013|E-ABC-2023-13|12|2023.12.16|150|177|177|177|01|"
                           "ONLSZA|KI|Online számlázó átvétel|export.csv"}));
    EXPECT_EQ(company.rows("SELECT SORSZAM, KONT1, KONT2, DEV, FT, PAZON, SZOVEG, IRANY, JELLEG,"
                           " KAPCSBIZ_EV FROM BIZTET WHERE BIZSZAM='ETP23/0012' ORDER BY SORSZAM"),
              QStringList({"1|311|911|1000|1000|10000000|Kávé 1000|+|KI|2023",
                           "2|311|467|270|270|10000000|ÁFA|+|KI|2023",
                           "3|311|911|2000|2000|10000000|Kávé 2000|+|KI|2023",
                           "4|311|467|540|540|10000000|ÁFA|+|KI|2023",
                           "5|311|911|500|500|10000000|Kávé 500|+|KI|2023",
                           "6|311|467|135|135|10000000|ÁFA|+|KI|2023"}));
    EXPECT_EQ(company.rows("SELECT BIZSZAM, SORSZAM, AFATIPUS, AFASZ, NETTODEV, AFADEV, BRUTTOFT,"
                           " TELJDAT, FL, EU, TARTALEK FROM AFA2002 ORDER BY BIZSZAM, SORSZAM"),
              QStringList({"ETP23/0012|1|N27|27|3500|945|4445|20231215|F|N|  10000000",
                           "ETP23/0013|1|N27|27|100|27|127|20231216|F|N|  10000100",
                           "ETP23/0013|2|AM|0|50|0|50|20231216|F|N|  10000100"}));
    EXPECT_EQ(company.rows("SELECT PAZON, PNEV1, ORSZAG, ADOSZAM_1, MEGJ, FELH, NYELV FROM PARTNER"
                           " ORDER BY PAZON"),
              QStringList({"10000000|Kovács és Társa Bt.|HU|12345678-2-41|SZAMLAZO=C-1|SZAML|HU",
                           "10000100|Szabó Kft.|HU|87654321-2-42|SZAMLAZO=C-2|SZAML|HU"}));
    EXPECT_EQ(company.rows("SELECT SORSZAM, KOD, STOL, SIG FROM MELLEKL ORDER BY SORSZAM"),
              QStringList({"1|SZL|12|15", "2|SZL|20|20"}));
    EXPECT_TRUE(
        memo.contains("E-ABC-2023-12: számla bizonylat rögzítve ETP23/0012 számon. C-1 vevő:"
                      " új partner rögzítve 10000000 Kovács és Társa Bt."))
        << memo.join("\n").toStdString();
    EXPECT_EQ(memo.last(),
              "2 számla beolvasva, 2 bizonylat rögzítve, 2 új partner adatai tárolva.");

    // Again, with a third invoice of the first customer, who moved.
    QList<ExportLine> again = file;
    again.append({.invoice = "E-ABC-2023-14", .date = "2023.12.20", .street = "Új utca 9."});
    r = book(again);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.vouchers, 1);
    EXPECT_EQ(r.newPartners, 0);
    EXPECT_TRUE(memo.contains("E-ABC-2023-12: 2023 K3 ETP23/0012 bizonylat már létezik, nem lett"
                              " felülírva!"));
    EXPECT_TRUE(memo.contains("E-ABC-2023-14: számla bizonylat rögzítve ETP23/0014 számon. C-1"
                              " vevő: partnerkód alapján azonosítva 10000000 Kovács és Társa Bt."));
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZTET"), "11");
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM PARTNER"), "2");
}

// A cash ("PT") voucher keeps its sides for positive amounts; only a
// negative line turns positive, and swaps sides when its debit is a cash
// account (38...).
TEST_F(SzamlazzBookingTest, CashVouchersSwapSidesOnlyForNegativeAmountsOnACashAccount)
{
    company.exec("UPDATE szamlazzatvetel SET tartozik='381' WHERE fizmod='KÉSZPÉNZ'");
    company.account("381", "E");
    const SzamlazzBookingResult r = book({
        {.invoice = "PK-2024-1", .payMethod = "KÉSZPÉNZ"},
        {.invoice = "PK-2024-2", .net = "-100", .vat = "-27", .payMethod = "KÉSZPÉNZ"},
    });
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.vouchers, 2);
    EXPECT_EQ(
        company.rows("SELECT BIZSZAM, SORSZAM, KONT1, KONT2, DEV, FT, IRANY, JELLEG FROM"
                     " BIZTET ORDER BY BIZSZAM, SORSZAM"),
        QStringList({"TP24/00001|1|381|911|1000|1000|+|PT", "TP24/00001|2|381|467|270|270|+|PT",
                     "TP24/00002|1|911|381|100|100|-|PT", "TP24/00002|2|467|381|27|27|-|PT"}));
}

// The journal's counter moves past the numbers booked, so that no voucher
// typed or numbered later takes one of them; it never goes back.
TEST_F(SzamlazzBookingTest, TheJournalsCounterMovesPastTheBookedNumbers)
{
    company.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, SZAMFORMA, KOVSZAM) VALUES"
                 " (2023, 'K3', 'KI', 'ETP23/NNNN', 'ETP23/0010')");
    const auto counter = [this] { return company.value("SELECT KOVSZAM FROM BIZTIP"); };
    ASSERT_EQ(book({{.invoice = "E-ABC-2023-12", .date = "2023.12.15"},
                    {.invoice = "E-ABC-2023-13", .date = "2023.12.16"}})
                  .error,
              "");
    EXPECT_EQ(counter(), "ETP23/0014");
    ASSERT_EQ(book({{.invoice = "E-ABC-2023-5", .date = "2023.12.17"}}).error, "");
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZFEJ WHERE BIZSZAM='ETP23/0005'"), "1");
    EXPECT_EQ(counter(), "ETP23/0014");
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
}

TEST_F(SzamlazzBookingTest, PartnersAreFoundByMarkerThenAddressThenTaxNumber)
{
    SzamlazzPartners partners;
    auto add = [&partners](const SzamlazzPartner &p) { partners[p.code] = p; };
    add({"00000500", "Kis Bt.", "", "HU", "1111", "Budapest", "Fő utca 2.", "11111111-1-11", ""});
    add({"10000200", "Kis Bt.", "", "HU", "1111", "Budapest", "Fő utca 2.", "11111111-1-11", ""});
    add({"10000300", "Régi Kis Bt.", "", "HU", "9999", "Pécs", "Más út 1.", "", "SZAMLAZO=K-7"});
    add({"10000400", "Nagy Kft.", "", "HU", "1", "x", "y", "", "SZAMLAZO=K-70"});
    struct Case {
        SzamlazzCustomer customer;
        int kind;
        QString code;
    } cases[] = {
        // The marker and identifier win over a changed address; "K-7" is not "K-70".
        {{"Kis Bt.", "k-7", "HU", "1111", "Budapest", "Fő utca 2.", "11111111-1-11"},
         0,
         "10000300"},
        {{"Nagy Kft.", "K-7", "", "", "", "", ""}, 0, "10000300"},
        // Name, address and tax number within the import's range.
        {{"kis bt.", "K-8", "hu", "1111", "budapest", "fő utca 2.", "11111111-1-11"},
         1,
         "10000200"},
        // The tax number's first eight characters, in any range.
        {{"Kis Bt. új", "K-9", "HU", "1111", "Budapest", "Fő utca 2.", "11111111-2-13"},
         2,
         "00000500"},
        {{"Senki", "K-10", "HU", "", "", "", "22222222"}, -1, ""},
        // An identifier of nothing matches no marker.
        {{"Senki", "", "HU", "", "", "", ""}, -1, ""},
    };
    for (const Case &c : cases) {
        const SzamlazzPartnerMatch m = MatchSzamlazzPartner(partners, c.customer, "SZAMLAZO=");
        EXPECT_EQ(m.kind, c.kind) << c.customer.identifier.toStdString();
        EXPECT_EQ(m.partner ? m.partner->code : QString(), c.code)
            << c.customer.identifier.toStdString();
    }
}

TEST_F(SzamlazzBookingTest, StornoInLaterFileLinksAndSettlesBothVouchers)
{
    for (const bool normalStorno : {false, true}) {
        SCOPED_TRACE(normalStorno);
        company.exec("DELETE FROM BIZFEJ");
        company.exec("DELETE FROM BIZTET");
        company.exec("DELETE FROM AFA2002");
        ctx.settings.normalStorno = normalStorno;
        ASSERT_EQ(book({{.invoice = "E-ABC-2024-5"}}).vouchers, 1);
        // Figures that only a recompute puts right.
        company.exec("UPDATE BIZFEJ SET DEV3=999, DEV4=999");
        const SzamlazzBookingResult r = book({{.invoice = "E-ABC-2024-6",
                                               .net = "-1000",
                                               .vat = "-270",
                                               .type = "SS",
                                               .reference = "E-ABC-2024-5"}});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.vouchers, 1);
        EXPECT_TRUE(memo.contains("Helyesbítő számlák:"));
        const QString sides = normalStorno ? "911|311|1000" : "311|911|-1000";
        const QString vatSides = normalStorno ? "467|311|270" : "311|467|-270";
        EXPECT_EQ(company.rows("SELECT KONT1, KONT2, DEV, IRANY, JELLEG, KAPCSBIZ_EV, KAPCSBIZ_TIP,"
                               " KAPCSBIZ_BSZ FROM BIZTET WHERE BIZSZAM='ETP24/0006' ORDER BY"
                               " SORSZAM"),
                  QStringList(
                      {sides + "|-|KJ|2024|K3|ETP24/0005", vatSides + "|-|KJ|2024|K3|ETP24/0005"}));
        for (const QString &number : {QString("ETP24/0005"), QString("ETP24/0006")}) {
            const SettlementTotals t = ComputeInvoiceSettlement(company.db, 2024, "K3", number);
            EXPECT_EQ(company.value("SELECT CONCAT(DEV3, '|', DEV4) FROM BIZFEJ WHERE BIZSZAM='" +
                                    number + "'"),
                      QString::number(t.payableDev, 'f', 2) + "|" +
                          QString::number(t.settledDev, 'f', 2))
                << number.toStdString();
        }
    }
}

TEST_F(SzamlazzBookingTest, ClosedMonthsRefusedJournalsAndBadFieldsLeaveInvoicesUnwritten)
{
    MonthLock lock{};
    lock[3] = true;
    StoreMonthLock(company.db, MonthLockCodeType, "2024", lock);
    ctx.journalAllowed = [](const QString &journal) { return journal != "P1"; };
    SzamlazzBookingResult r =
        book({{.invoice = "E-ABC-2024-1", .date = "2024.03.31"},
              {.invoice = "E-ABC-2024-2", .date = "2024.04.01", .payMethod = "KÉSZPÉNZ"},
              {.invoice = "E-ABC-2024-3", .date = "2024.04.01"},
              {.invoice = "E-ABC-2024-4", .payMethod = "PAYPAL", .currency = "USD"}});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.read, 4);
    EXPECT_EQ(r.vouchers, 1);
    EXPECT_EQ(company.rows("SELECT BIZSZAM FROM BIZFEJ"), QStringList({"ETP24/0003"}));
    EXPECT_EQ(company.rows("SELECT PAZON FROM PARTNER"), QStringList({"10000000"}));
    EXPECT_TRUE(memo.contains("E-ABC-2024-1: Lezárt hónap! A bizonylat nem lett rögzítve: 2024 K3"
                              " ETP24/0001"));
    EXPECT_TRUE(memo.contains("E-ABC-2024-2: A felhasználónak nincs jogosultsága adatot felvinni"
                              " a(z) P1 naplóba, a bizonylat nem lett rögzítve."));
    EXPECT_TRUE(memo.contains("E-ABC-2024-4: A számlához nincs könyvelési szabály megadva. Fiz.mód:"
                              " PAYPAL, Szla.tip.: számla"));

    // A field that is no number stops the run, naming the invoice and the column.
    r = book({{.invoice = "E-ABC-2024-7", .date = "2024.04.02"},
              {.invoice = "E-ABC-2024-8", .net = "12a", .date = "2024.04.02"}});
    EXPECT_EQ(r.error,
              "A(z) E-ABC-2024-8 számla \"Tétel nettó érték\" mezője nem értelmezhető: 12a");
    EXPECT_EQ(r.vouchers, 1);
    EXPECT_FALSE(memo.last().contains("számla beolvasva"));
    // So does an invoice number without the pattern's structure.
    r = book({{.invoice = "EABC2024", .date = "2024.04.02"}});
    EXPECT_EQ(r.error, "A feldolgozást nem lehet folytatni, mert a csv állományban lévő számlaszám"
                       " formátuma nem  megfelelő: EABC2024");
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZFEJ"), "2");
}

TEST_F(SzamlazzBookingTest, RevenueLeftToTheSettingsTakesPrefixAndItemAccounts)
{
    company.exec("INSERT INTO szamlazzatvetel VALUES ('SZ','UTÁNVÉT','HUF','K3','01','N27','AM',"
                 "'311','?\?\?','467')");
    TBigIniFile ini(folder.path() + "szamlazz.ini");
    ini.WriteString("FELH_KONT_MSZ", "WB", "3119,MSZ9");
    ini.WriteString("FELH_KONT_MSZ", "WB_UTÁNVÉT", "3112,MSZ1");
    ini.WriteString("CIKK_KONT", "Kávé 1000", "9111");
    ini.WriteString("CIKK_KONT", "Kávé-100", "9112");
    ctx.ini = &ini;
    const SzamlazzBookingResult r =
        book({{.invoice = "WB-2024-3", .payMethod = "UTÁNVÉT"},
              {.invoice = "WB-2024-3", .net = "-100", .vat = "-27", .payMethod = "UTÁNVÉT"}});
    ASSERT_EQ(r.error, "");
    // The debit account and work number of the prefix; negative lines change
    // sides with a positive amount because the settings gave the account.
    EXPECT_EQ(company.rows("SELECT KONT1, KONT2, DEV, GYAZON1 FROM BIZTET WHERE"
                           " BIZSZAM='TP24/00003' ORDER BY SORSZAM"),
              QStringList({"3112|9111|1000|msz1", "3112|467|270|-", "9112|3112|100|msz1",
                           "467|3112|27|-"}));
}

TEST_F(SzamlazzBookingTest, FailedWriteLeavesNothingOfTheInvoiceAndStops)
{
    // The VAT lines cannot be written: header, posting lines, attachments
    // and the new partner were written before them.
    company.exec("ALTER TABLE AFA2002 DROP COLUMN TARTALEK");
    const SzamlazzBookingResult r =
        book({{.invoice = "E-ABC-2024-1", .note = "5-9"}, {.invoice = "E-ABC-2024-2"}});
    EXPECT_TRUE(r.error.contains("TARTALEK")) << r.error.toStdString();
    EXPECT_EQ(r.vouchers, 0);
    for (const char *table : {"BIZFEJ", "BIZTET", "MELLEKL", "PARTNER"})
        EXPECT_EQ(company.value(QString("SELECT COUNT(*) FROM ") + table), "0") << table;
    // The connection holds no lock any more: a table outside the lock list reads.
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM PKOD"), "0");
}

TEST_F(SzamlazzBookingTest, ForeignRatesAreStoredOnceAndNeverForTheNationalBank)
{
    const SzamlazzBookingResult r = book({{.invoice = "E-EUR-2024-1",
                                           .net = "100",
                                           .vat = "27",
                                           .currency = "EUR",
                                           .bank = "MNB",
                                           .exchange = "390,5"},
                                          {.invoice = "E-EUR-2024-2",
                                           .net = "100",
                                           .vat = "27",
                                           .currency = "EUR",
                                           .bank = "OTP",
                                           .exchange = "390.5"},
                                          {.invoice = "E-EUR-2024-3",
                                           .net = "10",
                                           .vat = "2.7",
                                           .currency = "EUR",
                                           .bank = "OTP",
                                           .exchange = "391"},
                                          {.invoice = "E-EUR-2024-4",
                                           .net = "10",
                                           .vat = "2.7",
                                           .currency = "EUR",
                                           .bank = "A_EGYEDI",
                                           .exchange = "392"}});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.vouchers, 4);
    EXPECT_EQ(wztest::Rows(master.db, "SELECT BANKNEV, PENZNEM, DATUM, MENNY, FT_E, FT_K, FT_V FROM"
                                      " ARFOLYAM"),
              QStringList({"OTP|EUR|2024.03.05|1|390.5|0|0"}));
    EXPECT_EQ(company.rows("SELECT TIPUS, PENZNEM, DEV1, FT1, FT2 FROM BIZFEJ WHERE"
                           " BIZSZAM='ETP24/0001'"),
              QStringList({"K5|EUR|100|39050|49593.5"}));
}

TEST_F(SzamlazzBookingTest, TwoWorkstationsBookEachInvoiceOnceWithDistinctPartnerCodes)
{
    QList<ExportLine> lines;
    for (int i = 1; i <= 6; ++i)
        lines.append({.invoice = QString("E-ABC-2024-%1").arg(i),
                      .customer = QString("K-%1").arg(i),
                      .name = QString("Vevő %1").arg(i),
                      .tax = QString("1%1").arg(i)});
    auto &busy = platformPrompts().showBusy;
    const auto savedBusy = busy;
    busy = nullptr;
    std::mutex m;
    int vouchers = 0;
    QStringList failures;
    const QList<SzamlazzRule> rules = ReadSzamlazzRules(company.db);
    auto workstation = [&](const QString &key) {
        TUniSQLDatabase db;
        company.Configure(db);
        db.Connect();
        SzamlazzBookingContext x;
        x.settings.pattern = "TP";
        try {
            const QList<QStringList> rows = load(lines, &db, key);
            const SzamlazzBookingResult r = BookSzamlazzInvoices(db, rows, rules, x);
            std::lock_guard lock(m);
            vouchers += r.vouchers;
            if (!r.error.isEmpty())
                failures << key + ": " + r.error;
        } catch (const EMessageError &e) {
            std::lock_guard lock(m);
            failures << e.Message();
        }
    };
    std::thread a(workstation, QStringLiteral("LSTTEST")), b(workstation, QStringLiteral("WSB"));
    a.join();
    b.join();
    busy = savedBusy;
    EXPECT_EQ(failures, QStringList());
    EXPECT_EQ(vouchers, 6);
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZFEJ"), "6");
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZTET"), "12");
    EXPECT_EQ(company.value("SELECT COUNT(DISTINCT PAZON) FROM PARTNER"), "6");
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM PARTNER"), "6");
    EXPECT_EQ(company.value("SELECT COUNT(DISTINCT PAZON) FROM BIZTET"), "6");
}

} // namespace
