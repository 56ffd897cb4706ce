// The hand-over import over files: vouchers, lines, partners and VAT rows as
// stored, the questions, the VAT rules, files refused before anything is
// written, a write that fails part-way, two workstations at once and a run
// killed part-way.
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/text/codepages.h"
#include "core/text/saxparser.h"
#include "exchange/handoverformat.h"
#include "exchange/handoverimport.h"
#include "exchange/handoverwriter.h"
#include "masterdata/settlement/settlement.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "tests/exchange/handoverbooks.h"
#include "tests/support/killedrun.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "core/forms/messages.h"
#include "core/sql/tablelocks.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <thread>

using namespace wz;

namespace {

const char *kHead = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n"
                    "<!DOCTYPE FELADAS SYSTEM \"FELADAS.DTD\">\r\n<FELADAS>\r\n"
                    "<CEG NEV=\"Teszt Kft\" ADOSZ=\"12345678-2-41\"></CEG>\r\n";
const char *kTail = "</FELADAS>\r\n";

// An invoice element of 2024 with its body.
QString Invoice(const QString &number, const QString &body, const QString &extra = QString(),
                const QString &journal = "KI", const QString &date = "2024.03.05")
{
    return QString("<SZAMLA SZMSZAM=\"%1\" KELTE=\"%4\" PENZNEM=\"HUF\" KEV=\"2024\" KHO=\" 3\""
                   " KNAPLO=\"%3\" FIZHAT=\"2024.03.20\" FIZMOD=\"01\" TELJESITES=\"%4\""
                   " EBIZSZAM=\"\" SZOVEG=\"Számla %1\" %2>\r\n")
               .arg(number, extra, journal, date) +
           body + "</SZAMLA>\r\n";
}
QString Line(const QString &accounts, const QString &amount, const QString &extra = QString())
{
    return QString("  <SZTETEL HUF=\"%2\" DEV=\"%2\" T=\"%1\" K=\"%3\" SZOVEG=\"tétel\" %4>"
                   "</SZTETEL>\r\n")
        .arg(accounts.section('/', 0, 0), amount, accounts.section('/', 1), extra);
}
QString Vat(const QString &rate, const QString &net, const QString &vat,
            const QString &extra = "IRANY=\"FIZ\"")
{
    return QString("<AFA AFAALAP=\"%2\" AFAKULCS=\"%1\" AFAERTEK=\"%3\" %4></AFA>\r\n")
        .arg(rate, net, vat, extra);
}
QString Partner(const QString &code, const QString &name, const QString &extra = QString())
{
    return QString("<PARTNER AZON=\"%1\" PNEV1=\"%2\" ORSZAG=\"HU\" %3></PARTNER>\r\n")
        .arg(code, name, extra);
}

class HandoverImport : public ::testing::Test {
protected:
    wztest::HandoverBooks b;
    wztest::TempFolder tmp;
    wztest::ScriptedDialogs dialogs;
    TFeladasImportState state;

    HandoverImport()
    {
        state.options.companyAlias = wztest::CompanyFolder::companyAlias;
        state.ask = [](const QString &a1, const QString &a2, const QString &a3,
                       const QString &caption) { return AskYesNo(a1, a2, a3, caption); };
        b.master.exec("INSERT INTO ARFOLYAM (BANKNEV, PENZNEM, DATUM, MENNY, FT_E, FT_K, FT_V)"
                      " VALUES ('MNB', 'EUR', '2024-03-05', 1, 400, 400, 400),"
                      " ('OTP', 'EUR', '2024-03-05', 1, 400, 400, 400)");
        state.options.rateBank = "OTP";
    }
    ~HandoverImport() override { HandoverImportStepHook() = nullptr; }

    QString file(const QString &vouchers, const QString &name = "f.xml")
    {
        tmp.put(name, QByteArray(kHead) + EncodeText(vouchers, CodePage::Windows1250) + kTail);
        return tmp.file(name);
    }
    bool import(const QString &path)
    {
        const HandoverFileCheck check = CheckHandoverFile(path, handover::CodePage8859);
        EXPECT_TRUE(check.ok) << check.message.toStdString();
        return check.ok && ImportHandoverFile(b.db, b.master.db, path, handover::CodePage8859, state);
    }
    QString checksums()
    {
        return b.rows("CHECKSUM TABLE BIZFEJ, BIZTET, AFA2002, PARTNER, BIZTIP, MELLEKL")
            .join("\n");
    }
};

TEST_F(HandoverImport, InvoiceIntoAnEmptyCompany)
{
    dialogs.yes("Első bizonylat");
    const QString f =
        file(Invoice("KI/1", Line("311/911", "1270") + Partner("", "Vevő Bt") +
                                 Line("311/467", "270") + Vat("27", "1000", "270")));
    ASSERT_TRUE(import(f)) << state.error.toStdString();
    EXPECT_EQ(b.rows("SELECT JELLEG, NEV FROM BIZTIP WHERE AZON='KI'"),
              QStringList{"KI|Kimenő számla"});
    EXPECT_EQ(b.rows("SELECT TIPUS, BIZSZAM, JELLEG, FT1, FT2, FELH FROM BIZFEJ"),
              QStringList{"KI|KI/1|KI|1270|1540|XML"});
    EXPECT_EQ(b.rows("SELECT SORSZAM, KONT1, KONT2, FT, PAZON, IRANY FROM BIZTET ORDER BY SORSZAM"),
              (QStringList{"1|311|911|1270||-", "2|311|467|270|00000100|-"}));
    EXPECT_EQ(b.rows("SELECT SORSZAM, AFATIPUS, AFASZ, NETTOFT, AFAFT, FL FROM AFA2002"),
              QStringList{"1|N27|27|1000|270|F"});
    EXPECT_EQ(b.rows("SELECT PAZON, PNEV1 FROM PARTNER"), QStringList{"00000100|Vevő Bt"});
    EXPECT_EQ(state.voucherCount, 1);
}

TEST_F(HandoverImport, ExistingVouchersByOverwriteMode)
{
    b.head("KI", "KI/1", "KI");
    b.post("KI", "KI/1", 1, "311/911", 500);
    b.vat("KI", "KI/1", 1, "27", 100, 27);
    b.exec("INSERT INTO MELLEKL (ev, tipus, bizszam, sorszam, kod) VALUES (2024, 'KI', 'KI/1', 1, 'SZ')");
    const QString f = file(Invoice("KI/1", Line("311/911", "999") + Vat("27", "1", "1") +
                                               "<MELLEKLET KOD=\"X\" TOL=\"1\" IG=\"2\"></MELLEKLET>\r\n") +
                           Invoice("KI/2", Line("311/911", "100")));
    const QString before = b.rows("CHECKSUM TABLE BIZFEJ, BIZTET, AFA2002, MELLEKL").join("\n");

    state.options.overwriteMode = "T";
    dialogs.yes("Első bizonylat");
    ASSERT_TRUE(import(f));
    EXPECT_EQ(b.rows("CHECKSUM TABLE BIZFEJ, BIZTET, AFA2002, MELLEKL").join("\n").count("\n"), 3);
    EXPECT_EQ(b.rows("SELECT BIZSZAM, FT FROM BIZTET WHERE BIZSZAM='KI/1'"),
              QStringList{"KI/1|500"});
    EXPECT_EQ(b.value("SELECT COUNT(*) FROM BIZTET WHERE BIZSZAM='KI/2'"), "1");

    // Asked and answered No: the lines, VAT rows and attachments stay.
    TFeladasImportState asked;
    asked.options.overwriteMode = "K";
    asked.ask = state.ask;
    dialogs.yes("Első bizonylat").no("Felül akarja írni?").no("Felül akarja írni?");
    ASSERT_TRUE(ImportHandoverFile(b.db, b.master.db, f, handover::CodePage8859, asked));
    EXPECT_EQ(b.rows("SELECT FT FROM BIZTET WHERE BIZSZAM='KI/1'"), QStringList{"500"});
    EXPECT_EQ(b.rows("SELECT AFAFT FROM AFA2002 WHERE BIZSZAM='KI/1'"), QStringList{"27"});
    EXPECT_EQ(b.rows("SELECT kod FROM MELLEKL WHERE bizszam='KI/1'"), QStringList{"SZ"});
    Q_UNUSED(before);

    // Allowed: replaced whole, its old VAT rows and attachments with it.
    TFeladasImportState allowed;
    allowed.ask = state.ask;
    dialogs.yes("Első bizonylat");
    ASSERT_TRUE(ImportHandoverFile(b.db, b.master.db, f, handover::CodePage8859, allowed));
    EXPECT_EQ(b.rows("SELECT FT FROM BIZTET WHERE BIZSZAM='KI/1'"), QStringList{"999"});
    EXPECT_EQ(b.rows("SELECT AFADEV FROM AFA2002 WHERE BIZSZAM='KI/1'"), QStringList{"1"});
    EXPECT_EQ(b.rows("SELECT kod, stol, sig FROM MELLEKL WHERE bizszam='KI/1'"),
              QStringList{"X|1|2"});
}

TEST_F(HandoverImport, NoToTheFirstVoucherImportsNothing)
{
    const QString before = checksums();
    dialogs.no("Első bizonylat");
    ASSERT_TRUE(import(file(Invoice("KI/1", Line("311/911", "10") + Partner("", "A")) +
                            Invoice("KI/2", Line("311/911", "10")))));
    EXPECT_EQ(checksums(), before);
}

TEST_F(HandoverImport, ForintVatOfAReceivedCurrencyInvoice)
{
    b.chart({"4661|||||"});
    b.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'BE', 'BE', 'Bejövő')");
    QDir().mkpath(b.folder.path() + "sema/" + wztest::CompanyFolder::companyAlias);
    QFile ini(b.folder.path() + "sema/" + wztest::CompanyFolder::companyAlias + "/afanyv.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[2008]\r\nNYERESEG=976\r\nVESZTESEF=876\r\n");
    ini.close();
    auto received = [](const QString &number, const QString &vatLines, const QString &vat) {
        // 10 EUR converted at 400 would be 4000 of net; the VAT in forints comes from the file.
        return QString("<SZAMLA SZMSZAM=\"%1\" KELTE=\"2024.03.05\" PENZNEM=\"EUR\" KEV=\"2024\""
                       " KHO=\" 3\" KNAPLO=\"BE\" TELJESITES=\"2024.03.05\" AFAHUF=\"%2\">\r\n")
                   .arg(number, vat) +
               vatLines + "</SZAMLA>\r\n";
    };
    // Converted VAT 2650: net 40 EUR for 16000, VAT line 6.625 EUR for 2650.
    const QString one =
        received("BE/1",
                 "<SZTETEL HUF=\"16000\" DEV=\"40\" T=\"529\" K=\"454\"></SZTETEL>\r\n"
                 "<SZTETEL HUF=\"2650\" DEV=\"6.63\" T=\"4661\" K=\"454\"></SZTETEL>\r\n" +
                     Vat("27", "40", "6.63", "IRANY=\"LEV\""),
                 "2700");
    const QString two =
        received("BE/2",
                 "<SZTETEL HUF=\"20000\" DEV=\"50\" T=\"529\" K=\"454\"></SZTETEL>\r\n"
                 "<SZTETEL HUF=\"6000\" DEV=\"15\" T=\"466\" K=\"454\"></SZTETEL>\r\n" +
                     Vat("27", "37", "10", "IRANY=\"LEV\"") + Vat("27", "18.5", "5", "IRANY=\"LEV\"") +
                     Vat("0", "3", "0", "IRANY=\"LEV\""),
                 "4500");
    dialogs.yes("Első bizonylat");
    ASSERT_TRUE(import(file(one + two))) << state.error.toStdString();
    EXPECT_EQ(b.rows("SELECT SORSZAM, KONT1, KONT2, FT, DEV FROM BIZTET WHERE BIZSZAM='BE/1' AND"
                     " SORSZAM=3"),
              QStringList{"3|4661|976|50|0"});
    EXPECT_EQ(b.rows("SELECT AFAFT FROM AFA2002 WHERE BIZSZAM='BE/1'"), QStringList{"2700"});
    EXPECT_EQ(b.rows("SELECT KONT1, KONT2, FT FROM BIZTET WHERE BIZSZAM='BE/2' AND SORSZAM=3"),
              QStringList{"876|466|1500"});
    EXPECT_EQ(b.rows("SELECT SORSZAM, AFAFT FROM AFA2002 WHERE BIZSZAM='BE/2' ORDER BY SORSZAM"),
              (QStringList{"1|3000", "2|1500", "3|0"}));
}

TEST_F(HandoverImport, VatTypeRules)
{
    const struct {
        const char *date, *rate, *extra;
        const char *expected; // AFASZ|AFATIPUS|EVA, or empty for no row
        const char *year = "2024";
    } cases[] = {
        {"2024.03.05", "0", "IRANY=\"FIZ\" JELLEG=\"EUMENTES\"", " 0|EUEX|N"},
        {"2011.05.10", "", "IRANY=\"LEV\" JELLEG=\"ISZ\"", "25|ISZ|N", "2011"},
        {"2012.01.01", "", "IRANY=\"LEV\" JELLEG=\"ISZ\"", "27|ISZ|N", "2012"},
        {"2024.03.05", "27", "IRANY=\"FIZ\" JELLEG=\"_TEL7\"", "27|T727|N"},
        {"2024.03.05", "18", "IRANY=\"FIZ\" RELACIO=\"EU\"", " 0|EXP|N"},
        {"2024.03.05", "27", "IRANY=\"LEV\" PART=\"12345678-3\"", "27|N27|I"},
        {"2024.03.05", "27", "IRANY=\"LEV\" PART=\"12345678-2\"", "27|N27|N"},
        {"2024.03.05", "27", "IRANY=\"LEV\" PART=\"123456783\"", "27|N27|I"},
        {"2001.03.05", "25", "IRANY=\"FIZ\"", "", "2001"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.extra) + " " + c.date);
        QString extra = c.extra;
        QString partner;
        if (extra.contains("PART=")) {
            const QString tax = extra.section("PART=\"", 1).section('"', 0, 0);
            extra = extra.section(" PART=", 0, 0);
            partner = Partner("00000001", "Eva", QString("ADOSZAM=\"%1\"").arg(tax));
        }
        const QString number = QString("KI/%1").arg(++n);
        const QString body = Line("311/911", "100") + partner + Vat(c.rate, "100", "27", extra);
        QString voucher = Invoice(number, body, {}, "KI", c.date);
        voucher.replace("KEV=\"2024\"", QString("KEV=\"%1\"").arg(c.year));
        TFeladasImportState s;
        s.ask = state.ask;
        s.voucherCount = 1; // no first-voucher question
        ASSERT_TRUE(ImportHandoverFile(b.db, b.master.db, file(voucher), handover::CodePage8859, s));
        EXPECT_EQ(b.rows(QString("SELECT AFASZ, AFATIPUS, EVA FROM AFA2002 WHERE BIZSZAM='%1'")
                             .arg(number))
                      .join(","),
                  QString(c.expected));
    }
}

TEST_F(HandoverImport, ClosedVatPeriodEnds)
{
    const struct {
        const char *id, *end;
    } cases[] = {{"2010K03A", "2010-03-15"}, {"2010K03B", "2010-03-31"}, {"2010H06", "2010-06-30"},
                 {"2010N1", "2010-03-31"},   {"2010N4", "2010-12-31"},   {"2010", "2010-12-31"},
                 {"20100103", "2010-03-31"}, {"2010X", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(ClosedPeriodEnd(c.id).toString("yyyy-MM-dd"), QString(c.end)) << c.id;

    // "2010N1" must not hide the later month "2010H06".
    b.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TENYLKIMUT) VALUES"
           " (2010, 'KI', 'A', 1, '2010N1'), (2010, 'KI', 'B', 1, '2010H06')");
    EXPECT_EQ(ClosedVatPeriodEnd(b.db, "2010"), QDate(2010, 6, 30));

    // The end day asks, the day after does not.
    auto voucher = [](const QString &number, const QString &date) {
        QString v = Invoice(number, Line("311/911", "10"), {}, "KI", date);
        return v.replace("KEV=\"2024\"", "KEV=\"2010\"");
    };
    dialogs.yes("Első bizonylat").no("lezárt áfa időszakba");
    ASSERT_TRUE(import(file(voucher("KI/1", "2010.06.30") + voucher("KI/2", "2010.07.01"))));
    EXPECT_EQ(b.rows("SELECT BIZSZAM FROM BIZFEJ"), QStringList{"KI/2"});
}

TEST_F(HandoverImport, PartnerNumberingAndLineRules)
{
    const struct {
        const char *largest, *expected;
    } cases[] = {{nullptr, "00000100"}, {"00000250", "00000350"}};
    for (const auto &c : cases) {
        b.exec("DELETE FROM PARTNER");
        if (c.largest)
            b.partner(c.largest, "Régi");
        TFeladasImportState s;
        s.ask = state.ask;
        s.voucherCount = 1;
        ASSERT_TRUE(ImportHandoverFile(b.db, b.master.db,
                                       file(Invoice("KI/9", Line("311/911", "10") +
                                                                Partner("", "Új Kft"))),
                                       handover::CodePage8859, s));
        EXPECT_EQ(b.value("SELECT PAZON FROM PARTNER WHERE PNEV1='Új Kft'"), QString(c.expected));
        EXPECT_EQ(b.value("SELECT COUNT(*) FROM PARTNER"), c.largest ? "2" : "1");
    }

    // Direction by the debit account; a line of DEV 0 is left out, -5 stays.
    dialogs.yes("Első bizonylat");
    ASSERT_TRUE(import(file(Invoice("KI/1", Line("381/311", "100") + Line("311/911", "100") +
                                                Line("311/911", "0") + Line("311/911", "-5")))));
    EXPECT_EQ(b.rows("SELECT SORSZAM, IRANY, FT FROM BIZTET WHERE BIZSZAM='KI/1' ORDER BY SORSZAM"),
              (QStringList{"1|+|100", "2|-|100", "4|-|-5"}));
}

TEST_F(HandoverImport, CreditNoteLinksTheCreditedInvoice)
{
    b.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'KI', 'KI', 'Kimenő')");
    b.head("KI", "KI/1", "KI");
    b.post("KI", "KI/1", 1, "311/911", 1000);
    b.head("KI", "KI/7", "KI", 3, "EBIZSZAM='SZ-77'");
    b.post("KI", "KI/7", 1, "311/911", 800);
    const struct {
        const char *credited, *linked;
    } cases[] = {{"KI/1", "KI/1"}, {"SZ-77", "KI/7"}, {"NINCS", "NINCS"}};
    int n = 0;
    for (const auto &c : cases) {
        const QString number = QString("KJ/%1").arg(++n);
        TFeladasImportState s;
        s.ask = state.ask;
        s.voucherCount = 1;
        ASSERT_TRUE(ImportHandoverFile(
            b.db, b.master.db,
            file(Invoice(number, Line("311/911", "-100") +
                                     QString("<JOVAIRTSZLA SZLASZAM=\"%1\"></JOVAIRTSZLA>\r\n")
                                         .arg(c.credited),
                         "JELLEG=\"JOVAIRO\"")),
            handover::CodePage8859, s));
        EXPECT_EQ(b.rows(QString("SELECT h.JELLEG, t.KAPCSBIZ_TIP, t.KAPCSBIZ_BSZ FROM BIZFEJ h"
                                 " JOIN BIZTET t USING (TIPUS, EV, BIZSZAM) WHERE h.BIZSZAM='%1'")
                             .arg(number)),
                  QStringList{QString("KJ|KI|%1").arg(c.linked)});
        if (QString(c.credited) == "NINCS") {
            EXPECT_TRUE(s.log.join("\n").contains("Nincs meg a jóváirt bizonylat: KI KJ/3 / NINCS"));
        }
    }
    const SettlementTotals t = ComputeInvoiceSettlement(b.db, 2024, "KI", "KI/1");
    EXPECT_EQ(b.settled("KI", "KI/1"),
              QString::number(t.payableFt, 'f', 2) + "/" + QString::number(t.settledFt, 'f', 2));
    EXPECT_NE(b.settled("KI", "KI/1"), "0.00/0.00");
}

TEST_F(HandoverImport, BankStatementRoundTrip)
{
    // A statement with a receipt and a payment, written by the export.
    b.head("B1", "B1/1", "BA", 3, "FT1=1000, DEV1=1000, FT2=1300, DEV2=1300");
    b.post("B1", "B1/1", 1, "384/311", 500, {}, {}, "IRANY='+'");
    b.post("B1", "B1/1", 2, "454/384", 200, {}, {}, "IRANY='-'");
    b.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'B1', 'BA', 'Bank')");
    HandoverXmlFile out(b.db);
    TUniSQLDatabase *company = &b.db;
    TUniSQLDatabase *master = &b.master.db;
    SetCompanyIsDatabase(&company);
    SetMasterIsDatabase(&master);
    const QString path = tmp.file("bank.xml");
    ASSERT_TRUE(WriteHandoverHead(out, path, "Teszt", "1"));
    ASSERT_TRUE(WriteHandoverVoucher(out, 2024, "B1", "B1/1"));
    ASSERT_TRUE(WriteHandoverTail(out));
    CloseAllIs();

    wztest::HandoverBooks other;
    TFeladasImportState s;
    s.ask = state.ask;
    s.voucherCount = 1;
    ASSERT_TRUE(CheckHandoverFile(path, HandoverFileCodePage(path)).ok);
    ASSERT_TRUE(ImportHandoverFile(other.db, other.master.db, path, HandoverFileCodePage(path), s))
        << s.error.toStdString();
    EXPECT_EQ(other.rows("SELECT SORSZAM, IRANY, FT FROM BIZTET ORDER BY SORSZAM"),
              (QStringList{"1|+|500", "2|-|200"}));
    EXPECT_EQ(other.rows("SELECT FT1, FT2 FROM BIZFEJ"), QStringList{"1000|1300"});

    // "TERHELES" lowers the closing balance.
    TFeladasImportState t;
    t.ask = state.ask;
    t.voucherCount = 1;
    ASSERT_TRUE(ImportHandoverFile(
        other.db, other.master.db,
        file("<BANK BVSZAM=\"B1/2\" KELTE=\"2024.03.06\" PENZNEM=\"HUF\" KEV=\"2024\" KHO=\" 3\""
             " KNAPLO=\"B1\" NYITO=\"1300\">\r\n"
             "<BTETEL IRANY=\"TERHELES\" HUF=\"100\" DEV=\"100\" T=\"454\" K=\"384\"></BTETEL>\r\n"
             "</BANK>\r\n"),
        handover::CodePage8859, t));
    EXPECT_EQ(other.value("SELECT FT2 FROM BIZFEJ WHERE BIZSZAM='B1/2'"), "1200");
}

TEST_F(HandoverImport, BadFilesChangeNothing)
{
    const QString good = Invoice("KI/1", Line("311/911", "10"));
    const struct {
        const char *name;
        QByteArray bytes;
        const char *finding;
    } cases[] = {
        {"cut inside SZAMLA", QByteArray(kHead) + good.left(good.size() - 20).toLatin1(), "SZAMLA"},
        {"no end", QByteArray(kHead) + good.toLatin1(), "FELADAS"},
        {"bad amount", QByteArray(kHead) + Invoice("KI/1", Line("311/911", "12a")).toLatin1() + kTail,
         "HUF=\"12a\""},
        {"comma amount",
         QByteArray(kHead) + Invoice("KI/1", Line("311/911", "1 234,50")).toLatin1() + kTail,
         "1 234,50"},
        {"other root", QByteArray("<?xml version=\"1.0\"?>\r\n<ADAT>\r\n") + good.toLatin1() +
                           "</ADAT>\r\n",
         "ADAT"},
        {"voucher in voucher",
         QByteArray(kHead) + "<SZAMLA SZMSZAM=\"1\">\r\n" + good.toLatin1() + kTail, "SZAMLA"},
    };
    const QString before = checksums();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        tmp.put("bad.xml", c.bytes);
        const HandoverFileCheck check = CheckHandoverFile(tmp.file("bad.xml"), handover::CodePage8859);
        EXPECT_FALSE(check.ok);
        EXPECT_TRUE(check.message.contains(c.finding)) << check.message.toStdString();
        EXPECT_TRUE(check.message.contains(". sor")) << check.message.toStdString();
    }
    QString deep = "<FELADAS>";
    for (int i = 0; i < 20; ++i)
        deep += "<X>";
    tmp.put("deep.xml", deep.toLatin1());
    EXPECT_FALSE(CheckHandoverFile(tmp.file("deep.xml"), handover::CodePage8859).ok);
    EXPECT_EQ(checksums(), before);
}

TEST_F(HandoverImport, FailedWriteRestoresTheVoucher)
{
    for (const QString number : {"KI/1", "KI/2", "KI/3"}) {
        b.head("KI", number, "KI");
        b.post("KI", number, 1, "311/911", 300);
        b.vat("KI", number, 1, "27", 100, 27);
    }
    b.head("B1", "B1/1", "BA");
    b.post("B1", "B1/1", 1, "384/311", 300, {}, "KI KI/3");
    UpdateInvoiceSettlement(b.db, 2024, "KI", "KI/3", false);
    const QString settledBefore = b.settled("KI", "KI/3");
    const QString third = b.rows("SELECT * FROM BIZFEJ WHERE BIZSZAM='KI/3'").join("\n") +
                          b.rows("SELECT * FROM BIZTET WHERE BIZSZAM='KI/3'").join("\n") +
                          b.rows("SELECT * FROM AFA2002 WHERE BIZSZAM='KI/3'").join("\n");
    HandoverImportStepHook() = [](const VoucherKey &key, const QString &step) {
        if (key.number == "KI/3" && step == "lines")
            throw EDatabaseError("írási hiba");
    };
    QString vouchers;
    for (const QString number : {"KI/1", "KI/2", "KI/3"})
        vouchers += Invoice(number, Line("311/911", "777") + Vat("27", "1", "1"));
    dialogs.yes("Első bizonylat");
    EXPECT_FALSE(import(file(vouchers)));
    EXPECT_TRUE(state.error.contains("2024 KI KI/3")) << state.error.toStdString();
    EXPECT_TRUE(state.error.contains("írási hiba"));
    EXPECT_TRUE(state.log.join("\n").contains("Beolvasott bizonylatok: 2024 KI KI/1, 2024 KI KI/2"));
    EXPECT_EQ(b.rows("SELECT BIZSZAM, FT FROM BIZTET WHERE TIPUS='KI' ORDER BY BIZSZAM"),
              (QStringList{"KI/1|777", "KI/2|777", "KI/3|300"}));
    EXPECT_EQ(b.rows("SELECT * FROM BIZFEJ WHERE BIZSZAM='KI/3'").join("\n") +
                  b.rows("SELECT * FROM BIZTET WHERE BIZSZAM='KI/3'").join("\n") +
                  b.rows("SELECT * FROM AFA2002 WHERE BIZSZAM='KI/3'").join("\n"),
              third);
    EXPECT_EQ(b.settled("KI", "KI/3"), settledBefore);
    EXPECT_EQ(b.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
}

// A file of twelve invoices, each with a partner found by name.
QString TwelveInvoices()
{
    QString vouchers;
    for (int i = 1; i <= 12; ++i)
        vouchers += Invoice(QString("KI/%1").arg(i), Line("311/911", "100") +
                                                         Partner("", QString("Vevő %1").arg(i % 4)) +
                                                         Line("311/467", "27") +
                                                         Vat("27", "100", "27"));
    return vouchers;
}

TEST_F(HandoverImport, TwoWorkstationsAtOnce)
{
    const QString f = file(TwelveInvoices());
    auto run = [&](TUniSQLDatabase &company, TUniSQLDatabase &master, QString &error) {
        TFeladasImportState s;
        s.ask = [](const QString &, const QString &, const QString &, const QString &) {
            return true;
        };
        ImportHandoverFile(company, master, f, handover::CodePage8859, s);
        error = s.error;
    };
    TUniSQLDatabase second, secondMaster;
    b.Configure(second);
    second.Connect();
    b.master.Configure(secondMaster);
    secondMaster.Connect();
    QString e1, e2;
    std::thread other([&] { run(second, secondMaster, e2); });
    run(b.db, b.master.db, e1);
    other.join();
    EXPECT_EQ(e1, "");
    EXPECT_EQ(e2, "");
    EXPECT_EQ(b.value("SELECT COUNT(*) FROM BIZFEJ"), "12");
    EXPECT_EQ(b.value("SELECT COUNT(*) FROM BIZTET"), "24");
    EXPECT_EQ(b.value("SELECT COUNT(*) FROM AFA2002"), "12");
    EXPECT_EQ(b.rows("SELECT PNEV1, COUNT(*) FROM PARTNER GROUP BY PNEV1 ORDER BY PNEV1"),
              (QStringList{"Vevő 0|1", "Vevő 1|1", "Vevő 2|1", "Vevő 3|1"}));
    EXPECT_EQ(b.value("SELECT COUNT(DISTINCT PAZON) FROM PARTNER"), "4");
}

TEST_F(HandoverImport, KilledPartWay)
{
    if (wztest::KilledRunStep() == "import") {
        // The child: killed while the fifth voucher is half written.
        TUniSQLDatabase company, master;
        wztest::UseTestServer(company, wztest::KilledRunValue("DB"));
        company.Connect();
        wztest::UseTestServer(master, wztest::KilledRunValue("MASTER"));
        master.Connect();
        HandoverImportStepHook() = [](const VoucherKey &key, const QString &step) {
            if (key.number == "KI/5" && step == "lines")
                std::raise(SIGKILL);
        };
        TFeladasImportState s;
        s.ask = [](const QString &, const QString &, const QString &, const QString &) {
            return true;
        };
        ImportHandoverFile(company, master, wztest::KilledRunValue("FILE"), handover::CodePage8859, s);
        return;
    }
    // The fifth voucher cut off while replacing a stored one, and while
    // storing a new one.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "replacing" : "new");
        b.exec("DELETE FROM BIZFEJ");
        b.exec("DELETE FROM BIZTET");
        b.exec("DELETE FROM AFA2002");
        for (int i = 1; i <= 12; ++i) {
            if (i == 5 && !stored)
                continue;
            b.head("KI", QString("KI/%1").arg(i), "KI");
            b.post("KI", QString("KI/%1").arg(i), 1, "311/911", 5);
        }
        const QString old5 = b.rows("SELECT * FROM BIZTET WHERE BIZSZAM='KI/5'").join("\n");
        const QString f = file(TwelveInvoices());
        ASSERT_TRUE(wztest::RunUntilKilled("HandoverImport.KilledPartWay", "import",
                                           {{"DB", b.scratch.name()},
                                            {"MASTER", b.master.scratch.name()},
                                            {"FILE", f}}));
        // The next store of any workstation puts the cut-off one right.
        {
            TTableLock lock(b.db, kVoucherStoreLock);
            RecoverPendingStores(b.db);
        }
        EXPECT_EQ(b.rows("SELECT * FROM BIZTET WHERE BIZSZAM='KI/5'").join("\n"), old5);
        EXPECT_EQ(b.value("SELECT COUNT(*) FROM BIZFEJ WHERE BIZSZAM='KI/5'"), stored ? "1" : "0");
        EXPECT_EQ(b.value("SELECT COUNT(*) FROM AFA2002 WHERE BIZSZAM='KI/5'"), "0");
        EXPECT_EQ(b.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
        QStringList expected{"KI/1|2|127", "KI/2|2|127", "KI/3|2|127", "KI/4|2|127"};
        if (stored)
            expected << "KI/5|1|5";
        expected << QStringList{"KI/6|1|5", "KI/7|1|5", "KI/8|1|5", "KI/9|1|5", "KI/10|1|5",
                                "KI/11|1|5", "KI/12|1|5"};
        EXPECT_EQ(b.rows("SELECT BIZSZAM, COUNT(*), SUM(FT) FROM BIZTET GROUP BY BIZSZAM ORDER BY"
                         " LENGTH(BIZSZAM), BIZSZAM"),
                  expected);
        // Running the file again imports every voucher once.
        TFeladasImportState s;
        s.ask = [](const QString &, const QString &, const QString &, const QString &) {
            return true;
        };
        ASSERT_TRUE(ImportHandoverFile(b.db, b.master.db, f, handover::CodePage8859, s));
        EXPECT_EQ(b.value("SELECT COUNT(*) FROM BIZTET"), "24");
        EXPECT_EQ(b.value("SELECT COUNT(*) FROM BIZFEJ"), "12");
        EXPECT_EQ(b.value("SELECT COUNT(*) FROM AFA2002"), "12");
    }
}

} // namespace
