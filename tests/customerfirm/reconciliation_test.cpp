// The financial reconciliation letters: the partners of the marked bank
// lines, the archive rows of a processing (settlements and open items),
// reprints, a failed processing, and the letter handed to the printer.
#include "core/settings/programsettings.h"
#include "core/text/codepages.h"
#include "customerfirm/formvelmorapuegy.h"
#include "customerfirm/reconciliation.h"
#include "tests/support/companydb.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include <stdexcept>

using namespace wz;

namespace {

const QString kKey = QStringLiteral("PUEGYWS");
const QDate kFrom(2024, 6, 1);
const QDate kTo(2024, 6, 10);
const QDate kProcessed(2024, 6, 11);

struct ReconciliationBook : wztest::CompanyDb {
    ReconciliationBook() : CompanyDb(QStringLiteral("wzpe"))
    {
        ProgramSettings().WorkstationKey = kKey;
        ProgramSettings().ProgramDir = folder.path();
        exec("INSERT INTO CEG (EV, CEGNEV1, VAROS, UTCA, IRSZ) VALUES (2024, 'Velmora Zrt',"
             " 'Budapest', 'Fő út 1', '1011')");
        exec("INSERT INTO PARTNER (PAZON, PNEV1, IRSZ, VAROS, CIM) VALUES ('P0000100', 'Péter Bt',"
             " '2000', 'Szentendre', 'Híd u. 5'), ('Q0000100', 'Quint Kft', '3000', 'Hatvan',"
             " 'Út 2')");
        exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, DATUM2, DATUM3, JELLEG) VALUES ('NY', 2024,"
             " 'NY1', '2024-01-01', '2024-01-01', 'NY')");
        invoice("1", 1000, 600);
        invoice("2", 1000, 600);
        invoice("3", 500, 498);
        invoice("4", 200, 210);
        bank("B1/1", "2024-06-05", "", "P0000100", "[=] utalás", 600, "1");
        bank("B1/2", "2024-06-06", "S", "Q0000100", "[=] storno", 100, "");
        bank("B1/3", "2024-06-07", "", "P0000100", "nem jelölt", 50, "2");
    }
    void invoice(const QString &number, double ft3, double ft4, int year = 2024,
                 const QString &partner = "P0000100") const
    {
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, DATUM2, DATUM3, FT3, FT4, DEV3,"
                     " JELLEG) VALUES ('K1', %1, '%2', '%1-03-01', '%1-04-01', %3, %4, %3, 'KI')")
                 .arg(year)
                 .arg(number)
                 .arg(ft3)
                 .arg(ft4));
        exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, PAZON, KONT1, KONT2, DEV,"
                     " JELLEG) VALUES ('K1', %1, '%2', 1, '%3', '311', '911', %4, 'KI')")
                 .arg(year)
                 .arg(number, partner)
                 .arg(ft3));
    }
    void bank(const QString &number, const QString &date, const QString &cancelled,
              const QString &partner, const QString &text, double amount,
              const QString &invoice) const
    {
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, DATUM2, ALL1, JELLEG) VALUES ('B1',"
                     " 2024, '%1', '%2', '%3', 'BA')")
                 .arg(number, date, cancelled));
        exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, PAZON, KONT1, KONT2, DEV,"
                     " OSSZEGDEV, IRANY, SZOVEG, JELLEG, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ)"
                     " VALUES ('B1', 2024, '%1', 1, '%2', '384', '311', %4, %4, '+', '%3', 'BA',"
                     " 2024, 'K1', '%5')")
                 .arg(number, partner, text)
                 .arg(amount)
                 .arg(invoice));
    }
    void partner(const QString &code, const QString &name) const
    {
        exec(QString("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('%1', '%2')").arg(code, name));
    }
    QStringList archive() const
    {
        return rows("SELECT bizszam, kapcsbiz_bsz, datum2, pazon, osszegdev, feldolgdat FROM"
                    " VELMORAPUEGY ORDER BY pazon, bizszam, kapcsbiz_bsz");
    }
    void process(const std::function<void()> &afterDelete = {})
    {
        BuildReconciliationPartners(db, kFrom, kTo, kKey);
        ProcessReconciliation(db, kFrom, kTo, kKey, kProcessed, afterDelete);
    }
};

const QStringList kExpected{
    "B1/1|1|2024.06.05|P0000100|600|2024.06.11",
    "Nyitott|1|2024.06.10|P0000100|400|2024.06.11",
    "Nyitott|2|2024.06.10|P0000100|400|2024.06.11",
    "Nyitott|4|2024.06.10|P0000100|-10|2024.06.11",
};

TEST(Reconciliation, PartnersOfMarkedLinesAndRemoval)
{
    ReconciliationBook book;
    BuildReconciliationPartners(book.db, kFrom, kTo, kKey);
    EXPECT_EQ(book.rows("SELECT pazon, pnev1 FROM wpugyipazonPUEGYWS ORDER BY pnev1"),
              QStringList({"P0000100|Péter Bt", "Q0000100|Quint Kft"}));
    RemoveReconciliationPartner(book.db, kKey, "Q0000100");
    EXPECT_EQ(book.rows("SELECT pazon FROM wpugyipazonPUEGYWS"), QStringList({"P0000100"}));
}

TEST(Reconciliation, ProcessingTwiceLeavesOneSet)
{
    ReconciliationBook book;
    book.process();
    // The cancelled bank voucher's partner has no settlement row.
    EXPECT_EQ(book.archive(), kExpected);
    book.process();
    EXPECT_EQ(book.archive(), kExpected);
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema ="
                         " DATABASE() AND index_name = 'velmorapuegyi1'"),
              "1");
}

TEST(Reconciliation, FailureAfterDeleteKeepsOldRows)
{
    ReconciliationBook book;
    book.process();
    book.exec("UPDATE BIZTET SET OSSZEGDEV = 999 WHERE BIZSZAM = 'B1/1'");
    EXPECT_THROW(book.process([] { throw std::runtime_error("injected"); }), std::runtime_error);
    EXPECT_EQ(book.archive(), kExpected);
    // The tables are unlocked again.
    book.exec("INSERT INTO PARTNER (PAZON) VALUES ('Z0000100')");
}

TEST(Reconciliation, OpenItemsFromPreviousYearWithoutOpening)
{
    ReconciliationBook book;
    book.invoice("9", 300, 0, 2023);
    book.process();
    EXPECT_FALSE(book.archive().join(";").contains("Nyitott|9|"));
    book.exec("DELETE FROM BIZFEJ WHERE TIPUS = 'NY'");
    EXPECT_EQ(OpeningYear(book.db, kTo), 2023);
    book.process();
    EXPECT_TRUE(book.archive().contains("Nyitott|9|2024.06.10|P0000100|300|2024.06.11"));
}

TEST(Reconciliation, OlderArchiveGetsProcessingDate)
{
    ReconciliationBook book;
    book.exec("CREATE TABLE VELMORAPUEGY (bizszam char(10), datum2 date)");
    book.exec("INSERT INTO VELMORAPUEGY VALUES ('B9', '2024-01-01')");
    UpgradeReconciliationTable(book.db, QDate(2024, 2, 3));
    EXPECT_EQ(book.rows("SELECT bizszam, feldolgdat FROM VELMORAPUEGY"), QStringList({"B9|2024.02.03"}));
}

QString ReadData(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return DecodeText(f.readAll(), CodePage::Windows1250);
}

TEST(ReconciliationForms, NewProcessingThenReprintOfOnePartner)
{
    ReconciliationBook book;
    book.partner("P0000200", "Pál");
    book.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, PAZON, SZOVEG, JELLEG, IRANY,"
              " OSSZEGDEV) VALUES ('B1', 2024, 'B1/1', 2, 'P0000200', '[=] Pál', 'BA', '-', 70)");
    QStringList printed;
    TFormVelmoraPuEgyLevel1 first(book.db);
    first.DateTol->setDate(kFrom);
    first.DateIg->setDate(kTo);
    first.RunSecond = [&](TFormVelmoraPuEgyLevel1 &f) {
        TFormVelmoraPuEgyLevel2 second(book.db, f.DateTol->date(), f.DateIg->date(),
                                       f.RbUjraNyomtat->isChecked(), f.PartnerCode());
        second.RunPrinter = [&](const QString &data, const QString &a, const QString &b) {
            printed << data << a << b << ReadData(data);
        };
        second.Run();
    };
    first.BtnRendbenClick();
    EXPECT_TRUE(first.PanelPartner->isVisibleTo(&first));
    ASSERT_EQ(first.GridPartner->rowCount(), 3);
    first.GridPartner->setCurrentCell(2, 0); // Quint Kft
    first.BtnTorlesClick();
    first.BtnStartClick();
    ASSERT_EQ(printed.size(), 4);
    const QString program = ProgramSettings().ProgramDir;
    EXPECT_EQ(printed[0], ProgramSettings().PrivateDir + "PUEGY.xml");
    EXPECT_EQ(printed[1], program + "sema/WZUNOTESZT/");
    EXPECT_EQ(printed[2], program + "sema/alap/");
    EXPECT_TRUE(printed[3].contains("Péter Bt") && printed[3].contains("Pál"));
    EXPECT_TRUE(printed[3].contains("-70.00"));
    EXPECT_FALSE(printed[3].contains("Quint Kft"));
    EXPECT_TRUE(QFile::exists(program + "sema/alap/PUEGY.frm"));
    const QStringList stored = book.archive();

    printed.clear();
    TFormVelmoraPuEgyLevel1 again(book.db);
    again.DateTol->setDate(kFrom);
    again.DateIg->setDate(kTo);
    again.RunSecond = first.RunSecond;
    again.RbUjraNyomtat->setChecked(true);
    again.EditPazon->setText("P0000200");
    again.EditPazonExit();
    EXPECT_EQ(again.EditPazon->text(), "P00002-00");
    again.BtnRendbenClick();
    ASSERT_EQ(printed.size(), 4);
    EXPECT_TRUE(printed[3].contains("Pál"));
    EXPECT_FALSE(printed[3].contains("Péter Bt"));
    EXPECT_EQ(book.archive(), stored);
}

TEST(ReconciliationForms, TemplateEditingUsesCompanyCopy)
{
    ReconciliationBook book;
    const QString program = ProgramSettings().ProgramDir;
    TFormVelmoraPuEgyLevel1 form(book.db);
    QStringList edited;
    form.EditTemplate = [&](const QString &file) { edited << file; };
    form.BtnFormatumClick();
    EXPECT_TRUE(edited.isEmpty()); // nothing to copy, nothing to edit
    QDir().mkpath(program + "sema/alap");
    for (const char *name : {"sema/alap/PUEGY.frm", "sema/alap/PUEGY.def"}) {
        QFile f(program + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alap");
    }
    form.BtnFormatumClick();
    EXPECT_EQ(edited, QStringList({program + "sema/WZUNOTESZT/PUEGY.frm"}));
    EXPECT_TRUE(QFile::exists(program + "sema/WZUNOTESZT/PUEGY.def"));
}

} // namespace
