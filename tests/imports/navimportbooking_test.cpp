// Booking of approved received invoices into vouchers, partners and the kept
// tables, on a company database of the test's own.

#include "imports/navimportbooking.h"

#include "core/platform/prompts.h"
#include "core/sql/sqlerror.h"
#include "tests/support/companydb.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

using namespace wz;

struct BookingLine {
    QString description;
    double net, vat, rate;
    QString vatAccount = "466", vatType = "N27";
};

class NavImportBookingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateNavWorkTables(company.db, tables);
        CreateNavKeptTables(company.db);
        company.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, SZAMFORMA, KOVSZAM) VALUES"
                     " (2024, 'P1', 'PT', 'KNNNNN', ''), (2024, 'B1', 'BE', 'NNNNN', '00001'),"
                     " (2025, 'B1', 'BE', 'NNNNN', '00001')");
        ctx.now = QDateTime(QDate(2024, 4, 2), QTime(10, 0));
        ctx.recognitionYear = 2024;
        ctx.memo = [this](const QString &l) { memo << l; };
        ctx.errorBox = [this](const QString &t) { errors << t; };
    }

    // One staged invoice with approved lines, bookable.
    void stage(const QString &number, const QString &journal, const QList<BookingLine> &lines,
               const QString &tax = "22222222", const QString &issued = "2024-03-01",
               const QString &delivered = "2024-03-01", bool merged = false,
               const QString &original = "")
    {
        double net = 0, vat = 0;
        int n = 0;
        for (const BookingLine &l : lines) {
            net += l.net;
            vat += l.vat;
            company.exec(QString("INSERT INTO WNAVIMPTETLSTTEST (jovahagyva, szlasorszam, tetsorsz,"
                                 " megnev, tnettodev, tnettohuf, adokulcs, afamentesseg, tafadev,"
                                 " tafahuf, tbruttodev, tbruttohuf, tartozik, kovetel, afakont,"
                                 " afakod, kelte, eadoszam) VALUES ('I', '%1', %2, '%3', %4, %4,"
                                 " %5, '%6', %7, %7, %8, %8, '5', '4541', '%9', '%10', '%11',"
                                 " '%12')")
                             .arg(number)
                             .arg(++n)
                             .arg(l.description)
                             .arg(l.net)
                             .arg(l.rate)
                             .arg(QString(l.rate == 0 ? "Alanyi adómentes" : ""))
                             .arg(l.vat)
                             .arg(l.net + l.vat)
                             .arg(l.vatAccount, l.vatType, issued, tax));
        }
        company.exec(QString("INSERT INTO WNAVIMPLSTTEST (konyvelheto, osszevonva, knaplo, kfizmod,"
                             " szlasorsz, kelte, teljesites, penznem, eadoszam, enev, eirsz, evaros,"
                             " ecim, eredetiszlaszam, nettodev, nettohuf, afadev, afahuf,"
                             " bruttodev, bruttohuf, fizdatum) VALUES ('N', '%1', '%2', '1', '%3',"
                             " '%4', '%5', 'HUF', '%6', 'Szállító %6 Kft.', '1234', 'Budapest',"
                             " 'Fő utca 1', '%7', %8, %8, %9, %9, %10, %10, '%4')")
                         .arg(QString(merged ? "I" : "N"), journal, number, issued, delivered, tax, original)
                         .arg(net)
                         .arg(vat)
                         .arg(net + vat));
    }

    NavBookingResult book()
    {
        UpdateBookableFlags(company.db, tables);
        return BookNavInvoices(company.db, tables, settings, ctx);
    }

    wztest::VoucherTestDb company;
    NavImportTables tables{QStringLiteral("LSTTEST")};
    NavImportSettings settings;
    NavBookingContext ctx;
    QStringList memo, errors;
};

TEST_F(NavImportBookingTest, ApprovalNeedsEveryCodeAndEveryLine)
{
    EXPECT_EQ(ApprovalToStore("I", "5", "4541", "466", "N27"), "I");
    EXPECT_EQ(ApprovalToStore("I", "5", "4541", "466", " "), "N");
    EXPECT_EQ(ApprovalToStore("N", "", "", "", ""), "N");
    stage("A-1", "P1", {{"Papír", 10000, 2700, 0.27}, {"Toll", 100, 27, 0.27}});
    stage("B-1", "B1", {{"Könyv", 5000, 0, 0}});
    company.exec("UPDATE WNAVIMPTETLSTTEST SET jovahagyva='N' WHERE tetsorsz=2");
    company.exec("UPDATE WNAVIMPLSTTEST SET konyvelheto='K' WHERE szlasorsz='B-1'");
    UpdateBookableFlags(company.db, tables);
    EXPECT_EQ(company.rows("SELECT szlasorsz, konyvelheto FROM WNAVIMPLSTTEST ORDER BY 1"),
              QStringList({"A-1|N", "B-1|K"}));
    company.exec("UPDATE WNAVIMPTETLSTTEST SET jovahagyva='I'");
    UpdateBookableFlags(company.db, tables);
    EXPECT_EQ(company.value("SELECT konyvelheto FROM WNAVIMPLSTTEST WHERE szlasorsz='A-1'"), "I");
}

TEST_F(NavImportBookingTest, InvoicesBecomeVouchersWithPartnerLinesAndVatAnalytics)
{
    stage("A-1", "P1", {{"Papír", 10000, 2700, 0.27}});
    stage("B-1", "B1", {{"Szállítás", 10000, 2700, 0.27}, {"Könyv", 5000, 0, 0, "-", "AM"}});
    const NavBookingResult r = book();
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.vouchers, 2);
    EXPECT_EQ(r.newPartners, 1);
    EXPECT_EQ(company.rows("SELECT TIPUS, BIZSZAM, EBIZSZAM, HO, DATUM1, PENZNEM, DEV1, DEV2, DEV3,"
                           " FT1, FT3, ADATOK, FELH, JELLEG, SZOVEG1 FROM BIZFEJ ORDER BY TIPUS DESC"),
              QStringList({"P1|K00001|A-1|3|2024.03.01|HUF|10000|12700|12700|10000|"
                           "12700|01|NAVIMP|PT|NAV online számla átvétel 2024.04.02",
                           "B1|00001|B-1|3|2024.03.01|HUF|15000|17700|17700|15000|"
                           "17700|01|NAVIMP|BE|NAV online számla átvétel 2024.04.02"}));
    EXPECT_EQ(company.rows("SELECT TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, DEV, FT, PAZON, SZOVEG,"
                           " IRANY, KAPCSBIZ_EV FROM BIZTET ORDER BY SORSZAM"),
              QStringList({"P1|K00001|1|5|4541|10000|10000|00000100|Papír|-|2024",
                           "P1|K00001|2|466|4541|2700|2700|00000100|ÁFA|-|2024",
                           "B1|00001|3|5|4541|10000|10000|00000100|Szállítás|-|2024",
                           "B1|00001|4|466|4541|2700|2700|00000100|ÁFA|-|2024",
                           "B1|00001|5|5|4541|5000|5000|00000100|Könyv|-|2024"}));
    EXPECT_EQ(company.rows("SELECT NAPLO, BIZSZAM, SORSZAM, AFATIPUS, AFASZ, NETTODEV, AFADEV,"
                           " BRUTTOFT, TELJDAT, FL, TARTALEK FROM AFA2002 ORDER BY NAPLO DESC,"
                           " SORSZAM"),
              QStringList({"P1|K00001|1|N27|27|10000|2700|12700|20240301|L|  00000100",
                           "B1|00001|1|N27|27|10000|2700|12700|20240301|L|  00000100",
                           "B1|00001|2|AM|0|5000|0|5000|20240301|L|  00000100"}));
    EXPECT_EQ(company.rows("SELECT AZON, KOVSZAM FROM BIZTIP WHERE EV=2024 ORDER BY AZON"),
              QStringList({"B1|00002", "P1|K00002"}));
    EXPECT_EQ(company.rows("SELECT kev, knaplo, kbizszam, szlasorsz, fizmod, moddate FROM NAVIMPK"
                           " ORDER BY knaplo DESC"),
              QStringList({"2024|P1|K00001|A-1|01|2024.04.02", "2024|B1|00001|B-1|01|2024.04.02"}));
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM NAVIMPTETK"), "3");
    EXPECT_EQ(company.rows("SELECT szlasorsz, konyvelheto FROM WNAVIMPLSTTEST ORDER BY 1"),
              QStringList({"A-1|K", "B-1|K"}));
    EXPECT_EQ(memo.last(), "2 bizonylat rögzítve, 1 új partner adatai tárolva.");

    // A second run books nothing twice.
    company.exec("UPDATE WNAVIMPLSTTEST SET konyvelheto='I'");
    EXPECT_EQ(BookNavInvoices(company.db, tables, settings, ctx).vouchers, 0);
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZFEJ"), "2");
}

// Two suppliers' invoices of one number and issue date keep their own lines,
// amounts and VAT rows; one supplier's unapproved line holds back only its
// own invoice.
TEST_F(NavImportBookingTest, InvoicesOfOneNumberFromTwoSuppliersKeepTheirOwnLines)
{
    stage("17", "P1", {{"Papír", 10000, 2700, 0.27}}, "22222222");
    stage("17", "B1", {{"Toll", 500, 135, 0.27}}, "33333333");
    company.exec("UPDATE WNAVIMPTETLSTTEST SET jovahagyva='N' WHERE eadoszam='33333333'");
    UpdateBookableFlags(company.db, tables);
    EXPECT_EQ(company.rows("SELECT eadoszam, konyvelheto FROM WNAVIMPLSTTEST ORDER BY 1"),
              QStringList({"22222222|I", "33333333|N"}));
    company.exec("UPDATE WNAVIMPTETLSTTEST SET jovahagyva='I'");
    const NavBookingResult r = book();
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.vouchers, 2);
    EXPECT_EQ(company.rows("SELECT TIPUS, DEV1, DEV2 FROM BIZFEJ ORDER BY TIPUS DESC"),
              QStringList({"P1|10000|12700", "B1|500|635"}));
    EXPECT_EQ(company.rows("SELECT TIPUS, SZOVEG, DEV FROM BIZTET ORDER BY SORSZAM"),
              QStringList({"P1|Papír|10000", "P1|ÁFA|2700", "B1|Toll|500", "B1|ÁFA|135"}));
    EXPECT_EQ(company.rows("SELECT NAPLO, NETTODEV, AFADEV FROM AFA2002 ORDER BY NAPLO DESC"),
              QStringList({"P1|10000|2700", "B1|500|135"}));
    EXPECT_EQ(company.rows("SELECT adoszam, megnev FROM NAVIMPTETK ORDER BY adoszam"),
              QStringList({"22222222|Papír", "33333333|Toll"}));
}

// Lines staged by the earlier version carry the number alone: they take the
// key of the one invoice of their number; invoices whose number two
// suppliers used wait for a new read.
TEST_F(NavImportBookingTest, LinesStagedWithoutTheirInvoicesKeyAreJoinedWhereTheNumberIsOne)
{
    stage("A-1", "P1", {{"Papír", 10000, 2700, 0.27}}, "22222222");
    stage("17", "P1", {{"Papír", 100, 27, 0.27}}, "22222222");
    stage("17", "B1", {{"Toll", 500, 135, 0.27}}, "33333333");
    UpdateBookableFlags(company.db, tables);
    company.exec("ALTER TABLE WNAVIMPTETLSTTEST DROP kelte, DROP eadoszam");
    const NavBookingResult r = BookNavInvoices(company.db, tables, settings, ctx);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.vouchers, 1);
    EXPECT_EQ(company.rows("SELECT EBIZSZAM, DEV1 FROM BIZFEJ"), QStringList{"A-1|10000"});
    EXPECT_EQ(company.rows("SELECT szlasorsz, eadoszam, konyvelheto FROM WNAVIMPLSTTEST"
                           " ORDER BY 1, 2"),
              QStringList({"17|22222222|N", "17|33333333|N", "A-1|22222222|K"}));
}

TEST_F(NavImportBookingTest, SuppliersAreFoundByTaxNumberOrGetTheNextHundred)
{
    company.exec("INSERT INTO PARTNER (PAZON, PNEV1, ADOSZAM_1) VALUES ('00012345', 'Régi',"
                 " '22222222-1-99'), ('A0000001', 'Betűs', '')");
    stage("A-1", "B1", {{"Papír", 100, 27, 0.27}}, "22222222-2-41");
    stage("C-1", "B1", {{"Papír", 100, 27, 0.27}}, "33333333-2-41");
    const NavBookingResult r = book();
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.newPartners, 1);
    EXPECT_EQ(company.rows("SELECT DISTINCT BIZSZAM, PAZON FROM BIZTET ORDER BY 1"),
              QStringList({"00001|00012345", "00002|00012400"}));
    EXPECT_EQ(company.rows("SELECT PNEV1, ADOSZAM_1, IRSZ, VAROS, CIM, JELLEG, FELH FROM PARTNER"
                           " WHERE PAZON='00012400'"),
              QStringList{"Szállító 33333333-2-41 Kft.|33333333-2-41|1234|Budapest|Fő utca 1|S|NAVIMP"});
}

TEST_F(NavImportBookingTest, MergedModifyingAndLateDeliveredInvoices)
{
    stage("M-1", "B1",
          {{"Egy", 100, 27, 0.27}, {"Kettő", 200, 54, 0.27}, {"Három", 300, 81, 0.27}},
          "22222222", "2024-03-01", "2024-03-01", true);
    stage("J-1", "B1", {{"Javítás", -100, -27, 0.27}}, "22222222", "2024-03-02", "2024-03-02",
          false, "M-1");
    stage("L-1", "B1", {{"Decemberi", 100, 27, 0.27}}, "22222222", "2025-01-10", "2024-12-20");
    const NavBookingResult r = book();
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(company.rows("SELECT BIZSZAM, KONT1, KONT2, DEV, SZOVEG, KAPCSBIZ_EV FROM BIZTET"
                           " WHERE EV=2024 ORDER BY SORSZAM"),
              QStringList({"00001|4541|5|-100|Javítás|0", "00001|4541|466|-27|ÁFA|0",
                           "00002|5|4541|100|Decemberi|2024", "00002|466|4541|27|ÁFA|2024",
                           "00003|5|4541|600|összevont tétel|2024",
                           "00003|466|4541|162|ÁFA|2024"}));
    EXPECT_EQ(company.rows("SELECT BIZSZAM, HO, DEV1, DEV3, FT1 FROM BIZFEJ ORDER BY BIZSZAM"),
              QStringList({"00001|3|100|-127|-100", "00002|12|100|127|100",
                           "00003|3|600|762|600"}));
    EXPECT_EQ(company.rows("SELECT BIZSZAM, SORSZAM, AFADEV FROM AFA2002 ORDER BY 1, 2"),
              QStringList({"00001|1|-27", "00002|1|27", "00003|1|162"}));
    // The December delivery is booked into the delivery's year, not the issue's.
    EXPECT_EQ(company.value("SELECT KOVSZAM FROM BIZTIP WHERE EV=2025"), "00001");
}

TEST_F(NavImportBookingTest, RefusalsEndTheRunWithNothingOfThatInvoiceWritten)
{
    struct Case {
        const char *name;
        std::function<void(wztest::VoucherTestDb &, NavBookingContext &)> arrange;
        QString error;
    } cases[] = {
        {"closed month",
         [](wztest::VoucherTestDb &c, NavBookingContext &) {
             c.exec("INSERT INTO PKOD (KODTIP, KODAZ, KODMEGN) VALUES ('HO', '2024',"
                    " 'NNNINNNNNNNNNNN')");
         },
         "Lezárt hónap!"},
        {"journal not allowed",
         [](wztest::VoucherTestDb &, NavBookingContext &x) {
             x.journalAllowed = [](const QString &j) { return j != "B1"; };
         },
         "A felhasználónak nincs jogosultsága ebben a könyvelési naplóban könyvelni: B1"},
        {"no journal",
         [](wztest::VoucherTestDb &c, NavBookingContext &) {
             c.exec("DELETE FROM BIZTIP WHERE AZON='B1'");
         },
         "A megadott könyvelési napló nem található: 2024 B1"},
        {"no number",
         [](wztest::VoucherTestDb &c, NavBookingContext &) {
             c.exec("UPDATE BIZTIP SET KOVSZAM='' WHERE AZON='B1'");
         },
         "Nem lehet lekönyvelni a számlát, mert a megadott könyvelési napló biz.szám forma, "
         "következő biz.szám beállításai nem megfelelőek: 2024 B1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        company.exec("DELETE FROM BIZFEJ");
        company.exec("DELETE FROM PKOD");
        company.exec("DELETE FROM " + tables.head);
        company.exec("DELETE FROM " + tables.lines);
        company.exec("DELETE FROM BIZTIP WHERE AZON='B1'");
        company.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, SZAMFORMA, KOVSZAM) VALUES"
                     " (2024, 'B1', 'BE', 'NNNNN', '00001')");
        ctx.journalAllowed = nullptr;
        errors.clear();
        stage("A-1", "B1", {{"Papír", 100, 27, 0.27}});
        c.arrange(company, ctx);
        const NavBookingResult r = book();
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(errors, QStringList{c.error});
        EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZTET"), "0");
        EXPECT_EQ(company.value("SELECT COUNT(*) FROM AFA2002"), "0");
        EXPECT_EQ(company.value("SELECT COUNT(*) FROM NAVIMPK"), "0");
        EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZFEJ WHERE FELH='NAVIMP'"), "0");
    }
}

// A counter set back onto a stored voucher: the invoice takes the next free
// number and the stored voucher keeps every row.
TEST_F(NavImportBookingTest, ACounterNamingAStoredVoucherBooksTheNextFreeNumber)
{
    company.voucher("B1", "00001", "BE");
    company.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, FT) VALUES (2024, 'B1', '00001',"
                 " 1, 10), (2024, 'B1', '00001', 2, 20)");
    company.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, FT) VALUES (2024, 'B1', '00002',"
                 " 1, 30)"); // lines without their header take the number as well
    stage("A-1", "B1", {{"Papír", 100, 27, 0.27}});
    const NavBookingResult r = book();
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(company.rows("SELECT BIZSZAM, COUNT(*) FROM BIZTET GROUP BY BIZSZAM ORDER BY 1"),
              QStringList({"00001|2", "00002|1", "00003|2"}));
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZFEJ WHERE BIZSZAM='00001'"), "1");
    EXPECT_EQ(company.value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='B1'"), "00004");
}

TEST_F(NavImportBookingTest, TwoWorkstationsBookingAtOnceGetNumbersAndCodesOfTheirOwn)
{
    constexpr int each = 15;
    for (int i = 0; i < each; ++i) {
        stage(QString("X-%1").arg(i), "B1", {{"Papír", 100, 27, 0.27}}, QString("3%1").arg(i, 7, 10, QChar('0')));
        stage(QString("Y-%1").arg(i), "B1", {{"Papír", 100, 27, 0.27}}, QString("4%1").arg(i, 7, 10, QChar('0')));
    }
    company.exec("CREATE TABLE WNAVIMPWSB LIKE WNAVIMPLSTTEST");
    company.exec("CREATE TABLE WNAVIMPTETWSB LIKE WNAVIMPTETLSTTEST");
    company.exec("INSERT INTO WNAVIMPWSB SELECT * FROM WNAVIMPLSTTEST WHERE szlasorsz LIKE 'Y%'");
    company.exec("INSERT INTO WNAVIMPTETWSB SELECT * FROM WNAVIMPTETLSTTEST WHERE szlasorszam LIKE 'Y%'");
    company.exec("DELETE FROM WNAVIMPLSTTEST WHERE szlasorsz LIKE 'Y%'");
    UpdateBookableFlags(company.db, tables);
    auto &busy = platformPrompts().showBusy;
    const auto savedBusy = busy;
    busy = nullptr;
    std::mutex m;
    QStringList failures;
    auto workstation = [&](const QString &key) {
        TUniSQLDatabase db;
        company.Configure(db);
        db.Connect();
        NavImportTables t(key);
        UpdateBookableFlags(db, t);
        NavBookingContext x;
        x.recognitionYear = 2024;
        try {
            const NavBookingResult r = BookNavInvoices(db, t, settings, x);
            std::lock_guard lock(m);
            if (!r.error.isEmpty() || r.vouchers != each)
                failures << key + ": " + r.error + QString::number(r.vouchers);
        } catch (const EMessageError &e) {
            std::lock_guard lock(m);
            failures << e.Message();
        }
    };
    std::thread a(workstation, QStringLiteral("LSTTEST")), b(workstation, QStringLiteral("WSB"));
    a.join();
    b.join();
    busy = savedBusy;
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_EQ(company.value("SELECT COUNT(DISTINCT BIZSZAM) FROM BIZFEJ"), QString::number(2 * each));
    EXPECT_EQ(company.value("SELECT KOVSZAM FROM BIZTIP WHERE EV=2024 AND AZON='B1'"),
              QString("%1").arg(2 * each + 1, 5, 10, QChar('0')));
    EXPECT_EQ(company.value("SELECT COUNT(DISTINCT PAZON) FROM PARTNER"), QString::number(2 * each));
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM PARTNER"), QString::number(2 * each));
}

} // namespace
