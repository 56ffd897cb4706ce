// The netting engine against the test server: the open items of a partner
// in the work files, and the netting voucher written from them under the
// voucher tables' lock.
#include "core/platform/prompts.h"
#include "core/sql/isfile.h"
#include "core/sql/sqlhelpers.h"
#include "masterdata/settlement/settlement.h"
#include "tests/support/companydb.h"
#include "tests/support/golden.h"
#include "vouchers/netting/nettingengine.h"
#include "vouchers/netting/nettingposting.h"
#include "vouchers/netting/nettingworkfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <thread>

using namespace wz;

namespace {

const QString kNettingPartner = QStringLiteral("10000101");

class NettingEngine : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;
    QString folder = wz::ProgramSettings().PrivateDir;
    QString programFolder = t.folder.path();
    QStringList messages;
    std::function<void(const QString &, const QString &)> savedMessage;

    NettingEngine()
    {
        QDir().mkpath(folder);
        savedMessage = platformPrompts().showMessage;
        platformPrompts().showMessage = [this](const QString &c, const QString &m) {
            messages << c + ": " + m;
        };
        t.account("311", "V");
        t.account("3145", "V");
        t.account("454", "SZ");
        t.account("384");
        t.account("911");
        t.account("521");
        t.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, AUTOSZAM, SZAMFORMA, KOVSZAM) VALUES"
               " (2024, 'KO', 'KO', 'I', 'KO/NNNN', 'KO/0001')");
        t.exec("INSERT INTO PARTNER (PAZON, PNEV1, PNEV2, IRSZ, VAROS, CIM, PENZNEM) VALUES"
               " ('10000101', 'Győri Őrlő Kft.', 'Telep', '9021', 'Győr', 'Fő út 1.', 'HUF')");
        // A customer invoice of 1000 paid with 400, a supplier invoice of 700.
        invoice("K1", "K1/0001", "KI", "311", "911", 1000, "2024-03-15");
        line("B1", "B1/0001", "BA", 1, "384", "311", 400, "K1/0001", "K1");
        invoice("S1", "S1/0001", "BE", "521", "454", 700, "2024-03-20");
    }
    ~NettingEngine() override
    {
        platformPrompts().showMessage = savedMessage;
        IsOpenFiles().fill(nullptr);
    }

    void header(const QString &journal, const QString &number, const QString &kind,
                const QString &due, const QString &extra = QString(), int year = 2024)
    {
        t.exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1, DATUM2,"
                       " DATUM3, PENZNEM, JELLEG) VALUES ('%1', %5, '%2', 'E-%2', 3, '%6-03-01',"
                       " '%6-03-01', '%4', 'HUF', '%3')")
                   .arg(journal, number, kind, due)
                   .arg(year)
                   .arg(year));
        if (!extra.isEmpty())
            t.exec(QString("UPDATE BIZFEJ SET %1 WHERE TIPUS='%2' AND BIZSZAM='%3'")
                       .arg(extra, journal, number));
    }
    void line(const QString &journal, const QString &number, const QString &kind, int sorszam,
              const QString &debit, const QString &credit, double amount,
              const QString &linked = QString(), const QString &linkedJournal = QString(),
              int year = 2024)
    {
        if (sorszam == 1 && t.value("SELECT COUNT(*) FROM BIZFEJ WHERE TIPUS='" + journal +
                                    "' AND BIZSZAM='" + number + "'") == "0")
            header(journal, number, kind, "2024-03-10", QString(), year);
        t.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, PAZON, KONT1,"
                       " KONT2, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, JELLEG, PNZNEM) VALUES"
                       " ('%1', %8, '%2', %3, 3, %4, %4, '10000101', '%5', '%6', %7, '%9',"
                       " '%10', '%11', 'HUF')")
                   .arg(journal, number)
                   .arg(sorszam)
                   .arg(amount)
                   .arg(debit, credit)
                   .arg(linked.isEmpty() ? 0 : year)
                   .arg(year)
                   .arg(linkedJournal, linked, kind));
        if (!linked.isEmpty())
            UpdateInvoiceSettlement(t.db, year, linkedJournal, linked, false);
    }
    void invoice(const QString &journal, const QString &number, const QString &kind,
                 const QString &debit, const QString &credit, double amount, const QString &due,
                 const QString &extra = QString(), int year = 2024)
    {
        header(journal, number, kind, due, extra, year);
        line(journal, number, kind, 1, debit, credit, amount, QString(), QString(), year);
        UpdateInvoiceSettlement(t.db, year, journal, number, false);
    }

    NettingRequest request(const QString &number = "KO/0001")
    {
        NettingRequest r;
        r.year = 2024;
        r.month = 3;
        r.journal = "ko";
        r.number = number;
        r.date = "2024.03.31";
        r.partner = kNettingPartner;
        r.currency = "HUF";
        r.voucherText = "Kompenzálás";
        r.monthLimit = "12";
        r.accounts = "31,45";
        r.dueFrom = "1990.01.01";
        r.dueTo = "2100.12.31";
        return r;
    }
    // Item texts "journal number open netted D:debit C:credit [x]".
    QStringList collect(const NettingRequest &r, const NettingCollectionOptions &o = {})
    {
        WriteNettingRequest(folder, r);
        RunNettingCollection(t.db, folder, o);
        QStringList out;
        for (const NettingItem &i : ReadNettingItems(folder))
            out << QString("%1 %2 %3 %4 D:%5 C:%6%7")
                       .arg(i.journal, i.number)
                       .arg(i.openAmount)
                       .arg(i.netted)
                       .arg(i.debitAccount, i.creditAccount, i.selected ? " x" : "");
        return out;
    }
    int result() { return ReadNettingRequest(folder).result; }
    // Selects every item and posts.
    NettingPostOutcome post(TUniSQLDatabase &db, const QString &privateFolder)
    {
        std::vector<NettingItem> items = ReadNettingItems(privateFolder);
        for (NettingItem &i : items)
            i.selected = true;
        WriteNettingItems(privateFolder, items);
        return PostNettingVoucher(db, db, privateFolder, programFolder);
    }
    QString settled(const QString &journal, const QString &number)
    {
        return t.value("SELECT CONCAT(DEV3, '/', DEV4) FROM BIZFEJ WHERE TIPUS='" + journal +
                       "' AND BIZSZAM='" + number + "'");
    }
    QStringList nettingLines(const QString &number = "KO/0001")
    {
        return t.rows("SELECT SORSZAM, DEV, FT, KONT1, KONT2, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, PAZON"
                      " FROM BIZTET WHERE TIPUS='KO' AND BIZSZAM='" +
                      number + "' ORDER BY SORSZAM");
    }
};

} // namespace

TEST_F(NettingEngine, OpenItemsOfAPartner)
{
    // None of these is open for netting: open by 0.1 only, cancelled, in
    // euro, before the last opening year.
    invoice("K1", "K1/0002", "KI", "311", "911", 1000, "2024-03-16");
    line("B1", "B1/0002", "BA", 1, "384", "311", 999.9, "K1/0002", "K1");
    invoice("K1", "K1/0003", "KI", "311", "911", 500, "2024-03-16", "ALL1='S'");
    invoice("K1", "K1/0004", "KI", "311", "911", 500, "2024-03-16", "PENZNEM='EUR'");
    invoice("K1", "K1/0009", "KI", "311", "911", 500, "2023-03-16", QString(), 2023);
    header("NY", "NY/0001", "NY", "2024-01-01");
    // Nor a supplier invoice on 4571; the VAT of a customer invoice on 4533
    // counts once, on the customer's side.
    invoice("S1", "S1/0009", "BE", "521", "4571", 400, "2024-03-16");
    invoice("K1", "K1/0006", "KI", "311", "911", 1000, "2024-03-17");
    line("K1", "K1/0006", "KI", 2, "311", "4533", 270);

    EXPECT_EQ(collect(request()),
              QStringList({"K1 K1/0001 600 600 D: C:311", "K1 K1/0006 1270 1270 D: C:311",
                           "S1 S1/0001 700 700 D:454 C:"}));
    const NettingRequest back = ReadNettingRequest(folder);
    EXPECT_EQ(back.result, NettingVoucherNew);
    EXPECT_EQ(back.journal, "KO");
    EXPECT_EQ(back.name1, "Győri Őrlő Kft.");
    EXPECT_EQ(back.town, "Győr");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

TEST_F(NettingEngine, WorkFilesByteForByte)
{
    WriteNettingRequest(folder, request());
    RunNettingCollection(t.db, folder);
    auto bytes = [this](const QString &name) {
        QFile f(folder + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray request = bytes(kNettingRequestFile);
    const QByteArray items = bytes(kNettingItemFile);
    EXPECT_EQ(request.size(), 389);
    EXPECT_EQ(items.size(), 2 * 88);
    wztest::ExpectGolden(request, "tests/vouchers/netting/golden", "KOMPINT.DAT");
    wztest::ExpectGolden(items, "tests/vouchers/netting/golden", "KOMPSZLA.DAT");
}

TEST_F(NettingEngine, FiltersOfTheRequest)
{
    // A supplier invoice marked for transfer and its part payment; a
    // customer invoice on a customer account that holds "45" inside.
    invoice("S1", "S1/0002", "BE", "521", "454", 300, "2024-03-21", "UTALAS='I'");
    line("B1", "B1/0003", "BA", 1, "454", "384", 100, "S1/0002", "S1");
    invoice("K1", "K1/0005", "KI", "3145", "911", 250, "2024-03-22");

    struct Case {
        const char *name;
        QString accounts;
        bool transfer;
        QStringList items;
    };
    const Case cases[] = {
        {"all",
         "31,45",
         false,
         {"K1 K1/0001 600 600 D: C:311", "K1 K1/0005 250 250 D: C:3145",
          "S1 S1/0001 700 700 D:454 C:", "S1 S1/0002 200 200 D:454 C:"}},
        {"transfer marks watched",
         "31,45",
         true,
         {"K1 K1/0001 600 600 D: C:311", "K1 K1/0005 250 250 D: C:3145",
          "S1 S1/0001 700 700 D:454 C:"}},
        {"suppliers only",
         "45",
         false,
         {"S1 S1/0001 700 700 D:454 C:", "S1 S1/0002 200 200 D:454 C:"}},
    };
    for (const Case &c : cases) {
        NettingRequest r = request();
        r.accounts = c.accounts;
        EXPECT_EQ(collect(r, {.watchTransferMarks = c.transfer, .progress = {}}), c.items)
            << c.name;
    }
}

TEST_F(NettingEngine, UnknownPartnerOrJournal)
{
    NettingRequest r = request();
    r.partner = "99999999";
    EXPECT_TRUE(collect(r).isEmpty());
    EXPECT_EQ(result(), NettingNoPartner);
    r = request();
    r.journal = "KX";
    EXPECT_TRUE(collect(r).isEmpty());
    EXPECT_EQ(result(), NettingNoJournal);
}

TEST_F(NettingEngine, PostingAndPostingAgain)
{
    collect(request());
    NettingPostOutcome o = post(t.db, folder);
    ASSERT_TRUE(o.stored) << o.error.toStdString();
    EXPECT_EQ(o.number, "KO/0001");
    EXPECT_FALSE(o.renumbered);
    EXPECT_EQ(nettingLines(), QStringList({"1|600|600||311|K1|K1/0001|10000101",
                                           "2|700|700|454||S1|S1/0001|10000101"}));
    EXPECT_EQ(t.rows("SELECT JELLEG, PENZNEM, SZOVEG1, DATUM2, HO FROM BIZFEJ WHERE TIPUS='KO'"),
              QStringList({"KO|HUF|Kompenzálás|2024.03.31|3"}));
    EXPECT_EQ(settled("K1", "K1/0001"), "1000.00/1000.00");
    EXPECT_EQ(settled("S1", "S1/0001"), "700.00/700.00");
    EXPECT_EQ(t.value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='KO'"), "KO/0002");
    EXPECT_EQ(ReadNettingNumberFile(programFolder), "KO/0002");

    // Collected again: its own lines first, selected; nothing else is open.
    EXPECT_EQ(collect(request()),
              QStringList({"K1 K1/0001 600 600 D: C:311 x", "S1 S1/0001 700 700 D:454 C: x"}));
    EXPECT_EQ(result(), NettingVoucherExists);
    // Posted again with less netted: replaced, the counter kept.
    std::vector<NettingItem> items = ReadNettingItems(folder);
    items[0].netted = 500;
    items[1].netted = 500;
    WriteNettingItems(folder, items);
    o = PostNettingVoucher(t.db, t.db, folder, programFolder);
    ASSERT_TRUE(o.stored) << o.error.toStdString();
    EXPECT_EQ(nettingLines(), QStringList({"1|500|500||311|K1|K1/0001|10000101",
                                           "2|500|500|454||S1|S1/0001|10000101"}));
    EXPECT_EQ(settled("K1", "K1/0001"), "1000.00/900.00");
    EXPECT_EQ(t.value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='KO'"), "KO/0002");
}

TEST_F(NettingEngine, FailedWriteLeavesTheEarlierVoucherWhole)
{
    collect(request());
    ASSERT_TRUE(post(t.db, folder).stored);
    const QStringList before = nettingLines();
    collect(request());
    std::vector<NettingItem> items = ReadNettingItems(folder);
    items[0].netted = 500;
    items[1].netted = 123.45; // refused by the server below
    WriteNettingItems(folder, items);
    t.exec("CREATE TRIGGER netting_refuse BEFORE INSERT ON BIZTET FOR EACH ROW"
           " BEGIN IF NEW.DEV = 123.45 THEN SIGNAL SQLSTATE '45000'"
           " SET MESSAGE_TEXT = 'refused'; END IF; END");
    const NettingPostOutcome o = PostNettingVoucher(t.db, t.db, folder, programFolder);
    EXPECT_FALSE(o.stored);
    EXPECT_FALSE(o.error.isEmpty());
    EXPECT_EQ(nettingLines(), before);
    EXPECT_EQ(t.rows("SELECT COUNT(*) FROM BIZFEJ WHERE TIPUS='KO'"), QStringList({"1"}));
    EXPECT_EQ(settled("K1", "K1/0001"), "1000.00/1000.00");
    EXPECT_EQ(settled("S1", "S1/0001"), "700.00/700.00");
    EXPECT_EQ(t.value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='KO'"), "KO/0002");
    // The tables are free again.
    EXPECT_NO_THROW(SqlExec(t.db, "LOCK TABLES BIZTET WRITE"));
    SqlExec(t.db, "UNLOCK TABLES");
}

TEST_F(NettingEngine, TwoWorkstationsPostNewVouchersAtOnce)
{
    // Both collected while KOVSZAM proposed KO/0001.
    const QString other = t.folder.path() + "LSTOTHER/";
    QDir().mkpath(other);
    collect(request());
    QFile::copy(folder + kNettingRequestFile, other + kNettingRequestFile);
    // One nets the customer invoice, the other the supplier invoice.
    std::vector<NettingItem> items = ReadNettingItems(folder);
    items[0].selected = true;
    WriteNettingItems(folder, items);
    items[0].selected = false;
    items[1].selected = true;
    WriteNettingItems(other, items);
    TUniSQLDatabase second;
    t.Configure(second);
    second.Connect();

    NettingPostOutcome a, b;
    std::thread first([&] { a = PostNettingVoucher(t.db, t.db, folder, programFolder); });
    std::thread then([&] { b = PostNettingVoucher(second, second, other, programFolder); });
    first.join();
    then.join();
    ASSERT_TRUE(a.stored) << a.error.toStdString();
    ASSERT_TRUE(b.stored) << b.error.toStdString();
    QStringList numbers{a.number, b.number};
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({"KO/0001", "KO/0002"}));
    EXPECT_NE(a.renumbered, b.renumbered);
    EXPECT_EQ(t.rows("SELECT BIZSZAM, COUNT(*) FROM BIZTET WHERE TIPUS='KO' GROUP BY BIZSZAM"),
              QStringList({"KO/0001|1", "KO/0002|1"}));
    EXPECT_EQ(t.value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='KO'"), "KO/0003");
    // Each workstation's request holds the number it stored.
    EXPECT_EQ(ReadNettingRequest(folder).number, a.number);
    EXPECT_EQ(ReadNettingRequest(other).number, b.number);
}

// Another workstation stored under the number the collection proposed, and
// left the counter behind: the netting voucher takes the next free number
// and the stored one keeps its rows. An empty counter is refused as empty,
// with nothing written.
TEST_F(NettingEngine, ANumberStoredMeanwhileGivesTheNextFreeOne)
{
    collect(request());
    header("KO", "KO/0001", "KO", "2024-03-31");
    line("KO", "KO/0001", "KO", 1, "454", "311", 50);
    const NettingPostOutcome o = post(t.db, folder);
    ASSERT_TRUE(o.stored) << o.error.toStdString();
    EXPECT_EQ(o.number, "KO/0002");
    EXPECT_TRUE(o.renumbered);
    EXPECT_EQ(nettingLines("KO/0001"), QStringList{"1|50|50|454|311|||10000101"});
    EXPECT_EQ(nettingLines("KO/0002").size(), 2);
    EXPECT_EQ(t.value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='KO'"), "KO/0003");

    t.exec("UPDATE BIZTIP SET KOVSZAM='' WHERE AZON='KO'");
    collect(request("KO/0009"));
    const NettingPostOutcome empty = post(t.db, folder);
    EXPECT_FALSE(empty.stored);
    EXPECT_EQ(empty.error, "A napló következő bizonylatszáma üres, a bizonylat nem lett tárolva!");
    EXPECT_TRUE(nettingLines("KO/0009").isEmpty());
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFEJ WHERE TIPUS='KO'"), "2");
}

TEST_F(NettingEngine, TypedNumberTakenMeanwhile)
{
    t.exec("UPDATE BIZTIP SET AUTOSZAM='N' WHERE AZON='KO'");
    collect(request("KO/0007"));
    header("KO", "KO/0007", "KO", "2024-03-31"); // another workstation's
    const NettingPostOutcome o = post(t.db, folder);
    EXPECT_FALSE(o.stored);
    EXPECT_TRUE(o.duplicate);
    EXPECT_EQ(o.error, "Már van ilyen bizonylat!");
    EXPECT_TRUE(nettingLines("KO/0007").isEmpty());
    EXPECT_EQ(t.value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='KO'"), "KO/0001");
}

TEST(NettingWorkFiles, MissingFileIsAnError)
{
    QTemporaryDir dir;
    EXPECT_THROW(ReadNettingRequest(dir.path() + "/nincs/"), NettingFileError);
    EXPECT_THROW(WriteNettingItems(dir.path() + "/nincs/", {}), NettingFileError);
}
