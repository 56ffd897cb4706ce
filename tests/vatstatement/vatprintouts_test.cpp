// The VAT summary per partner on closed statement lines of 2024.05, its
// form-65M export form, the printouts menu and the EU dialog it opens.
#include "vatstatement/formafapartnerosszesitop.h"
#include "vatstatement/formanyk65ma.h"
#include "vatstatement/formeuossz.h"
#include "vatstatement/formtoviobjprn.h"
#include "vatstatement/partnersummary.h"

#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/settings/biginifile.h"
#include "core/text/codepages.h"
#include "tests/support/companydb.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testserver.h"
#include "vatstatement/eusummary.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include <tuple>

using namespace wz;

namespace {

class PartnerSummaryBook : public ::testing::Test {
protected:
    PartnerSummaryBook()
    {
        QDir().mkpath(company.folder.file("LSTTEST"));
        company.exec("CREATE TABLE AFA2013 LIKE AFA2002");
        company.exec("INSERT INTO GYUJTOK (EV, GYAZON, GYNEV, JELLEG) VALUES (2024, '454', "
                     "'Szállítók', 'SZ'), (2024, '466', 'Előzetes ÁFA', 'VA')");
        company.exec("INSERT INTO PARTNER (PAZON, PNEV1, ADOSZAM_1) VALUES ('00000101', "
                     "'Szállító Kft', '11111111-2-13'), ('00000102', 'Eredeti Bt', "
                     "'22222222-2-13'), ('00000103', 'Harmadik Zrt', '33333333-2-13')");
        company.exec("INSERT INTO CEG (EV, CEGNEV1, ADOSZAM) VALUES (2024, 'Teszt Kft', "
                     "'12345678-2-42')");
        // A received invoice of 300,000 VAT.
        invoice("BE0001", "SZ-100", "2024-05-10", "00000101");
        line("BE0001", 1, "20240510", "L", 1111111, 300000);
        // A cash-basis invoice settled in May and in June.
        invoice("BE0002", "SZ-200", "2024-05-02", "00000101");
        line("BE0002", 1, "20240515", "L", 500, 135, "I");
        line("BE0002", 2, "20240615", "L", 500, 135, "I");
        // An April invoice and its May credit note naming it in a posting line.
        invoice("BE0003", "SZ-300", "2024-04-10", "00000102");
        company.exec("UPDATE BIZFEJ SET FT1=1000000, FT2=1270000 WHERE BIZSZAM='BE0003'");
        line("BE0003", 1, "20240410", "L", 1000000, 270000);
        invoice("BE0004", "JV-1", "2024-05-20", "00000102", "<KEBSZ=SZ-300>");
        line("BE0004", 1, "20240520", "H", -100000, -27000);
        // A credit note dated before the period, paired with nothing.
        invoice("BE0005", "JV-2", "2024-04-25", "00000103");
        line("BE0005", 1, "20240505", "H", -20000, -5400);
    }

    void invoice(const QString &number, const QString &external, const QString &date,
                 const QString &partner, const QString &text = QString()) const
    {
        company.voucher("BE", number, "BE", date);
        company.exec(QStringLiteral("UPDATE BIZFEJ SET EBIZSZAM='%1' WHERE BIZSZAM='%2'")
                         .arg(external, number));
        company.exec(QStringLiteral("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, PAZON, "
                                    "KONT1, KONT2, SZOVEG) VALUES ('BE', 2024, '%1', 1, '%2', "
                                    "'', '454', '%3'), ('BE', 2024, '%1', 2, '%2', '466', '', '')")
                         .arg(number, partner, text));
    }
    void line(const QString &number, int n, const QString &date, const QString &fl, double net,
              double vat, const QString &cash = "N") const
    {
        company.exec(QStringLiteral("INSERT INTO AFA2013 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, "
                                    "AFATIPUS, NETTOFT, AFAFT, FL, PENZFORGAFA, TENYLKIMUT) "
                                    "VALUES (2024, 'BE', '%1', %2, '%3', 'N27', %4, %5, '%6', "
                                    "'%7', 'X')")
                         .arg(number)
                         .arg(n)
                         .arg(date)
                         .arg(QString::number(net, 'f', 2), QString::number(vat, 'f', 2))
                         .arg(fl, cash));
    }

    PartnerSummaryInputs inputs(const QDate &from, const QDate &to) const
    {
        PartnerSummaryInputs in;
        in.Year = 2024;
        in.From = from;
        in.To = to;
        in.VatTypes = kDefaultVatTypes1 + kDefaultVatTypes2 + kDefaultVatTypes3;
        in.WorkstationKey = "LSTTEST";
        in.CompanyName = "Teszt Kft";
        in.ListDate = QDate(2024, 6, 10);
        return in;
    }

    // One row a line, readable when it fails.
    std::string resultRows()
    {
        return company
            .rows("SELECT rektip, fl, pazon, bizszam, ebizszam, ROUND(netto), "
                  "ROUND(afa), eredeti FROM W1365M_BIZLSTTEST ORDER BY pazon, rendezo, "
                  "rektip, bizszam")
            .join(u'\n')
            .toStdString();
    }

    // Two EU sales of May to partners sharing one EU tax number.
    void euSales() const
    {
        company.exec("INSERT INTO PARTNER (PAZON, PNEV1, ORSZAG, EUADOSZAM) VALUES ('00000104', "
                     "'Alfa GmbH', 'AT', 'ATU 111'), ('00000105', 'Beta GmbH', 'AT', 'ATU 111')");
        for (const auto &[number, partner, net] :
             {std::tuple{"KI0001", "00000104", 1000}, std::tuple{"KI0002", "00000105", 2600}}) {
            company.voucher("KI", number, "KI", "2024-05-10");
            company.exec(
                QStringLiteral("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, PAZON, KONT1) "
                               "VALUES ('KI', 2024, '%1', 1, '%2', '311')")
                    .arg(number, partner));
            company.exec(
                QStringLiteral("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, "
                               "AFATIPUS, NETTOFT, FL) VALUES (2024, 'KI', '%1', 1, "
                               "'20240510', 'EUEX', %2, 'F')")
                    .arg(number)
                    .arg(net));
        }
        company.exec("INSERT INTO AFA2013 SELECT * FROM AFA2002 WHERE NAPLO='KI'");
    }

    wztest::VoucherTestDb company;
    wztest::ScriptedDialogs dialogs;
};

TEST_F(PartnerSummaryBook, InvoicesCorrectionsAndTheirOriginalsOfMay)
{
    PartnerSummary may(company.db, inputs(QDate(2024, 5, 1), QDate(2024, 5, 31)));
    may.Build();
    EXPECT_EQ(resultRows(), QStringList({"__|L|00000101|BE0001|SZ-100|1111111|300000|",
                                         // Full amounts, marked, in the month of its first
                                         // settlement.
                                         "__|L|00000101|BE0002|* SZ-200|1000|270|",
                                         "E_|L|00000102|BE0003|SZ-300|1000000|270000|",
                                         "KT|L|00000102|BE0004|JV-1|100000|27000|SZ-300",
                                         "K_|L|00000103|BE0005|JV-2|20000|5400|"})
                                .join(u'\n')
                                .toStdString());
    EXPECT_TRUE(company.rows("SHOW TABLES LIKE 'WHELYESBITO%'").isEmpty());
    EXPECT_TRUE(company.rows("SHOW TABLES LIKE 'WNORMAL%'").isEmpty());

    const TProgramSettings &s = ProgramSettings();
    may.WriteReports({s.ProgramDir, s.PrivateDir, s.CompanyAlias}, false);
    const QString summary =
        DecodeText(company.folder.get("LSTTEST/afaosszuj.xml"), CodePage::Windows1250);
    EXPECT_TRUE(summary.contains("Egyedi értékhatár feletti levonható"));
    EXPECT_TRUE(summary.contains("Levonható korrekció"));
    EXPECT_FALSE(summary.contains("Egyedi értékhatár alatti levonható"));
    const QString detail =
        DecodeText(company.folder.get("LSTTEST/afapartreszletes.xml"), CodePage::Windows1250);
    EXPECT_TRUE(detail.contains("* SZ-200"));
    EXPECT_TRUE(detail.contains("SZ-300"));
    // The voucher dates read as every other date of the list.
    EXPECT_FALSE(detail.contains(QRegularExpression("BIZDAT=\\d{4}-", QRegularExpression::CaseInsensitiveOption)))
        << detail.toStdString();
    EXPECT_TRUE(detail.contains(QRegularExpression("BIZDAT=\\d{4}\\.\\d\\d\\.", QRegularExpression::CaseInsensitiveOption)));
    may.DropResult();
    EXPECT_TRUE(company.rows("SHOW TABLES LIKE 'W1365M%'").isEmpty());

    PartnerSummary june(company.db, inputs(QDate(2024, 6, 1), QDate(2024, 6, 30)));
    june.Build();
    EXPECT_EQ(resultRows(), "");
}

// Before 2018-07-01 issued invoices count too: a payable row needs the
// invoice threshold, a deductible one only the partner's total.
TEST_F(PartnerSummaryBook, IssuedInvoicesAndTheirCreditNotesBeforeJuly2018)
{
    company.exec("INSERT INTO GYUJTOK (EV, GYAZON, GYNEV, JELLEG) VALUES (2017, '311', 'Vevők', "
                 "'V'), (2017, '454', 'Szállítók', 'SZ')");
    const struct {
        const char *number, *kind, *partner, *date, *fl;
        double net, vat;
        const char *settles;
    } vouchers[] = {
        {"KI0010", "KI", "00000101", "20170210", "F", 4000000, 1080000, ""},
        {"KI0011", "KI", "00000102", "20170215", "F", 1000000, 270000, ""},
        {"KI0012", "KI", "00000101", "20170301", "F", -1000000, -270000, "KI0010"},
        {"BE0010", "BE", "00000103", "20170220", "L", 4444444, 1200000, ""},
        {"BE0011", "BE", "00000103", "20170221", "L", 740740, 200000, ""},
    };
    for (const auto &v : vouchers) {
        const QString date = QString::fromLatin1(v.date);
        company.voucher(v.kind, v.number, v.kind,
                        date.left(4) + u'-' + date.mid(4, 2) + u'-' + date.mid(6), "HUF", 2017);
        const bool issued = QLatin1String(v.kind) == QLatin1String("KI");
        company.exec(QStringLiteral("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, PAZON, "
                                    "KONT1, KONT2, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) VALUES "
                                    "('%1', 2017, '%2', 1, '%3', '%4', '%5', %6, '%7', '%8'), "
                                    "('%1', 2017, '%2', 2, '%3', '', '467', 0, '', '')")
                         .arg(QLatin1String(v.kind), QLatin1String(v.number),
                              QLatin1String(v.partner), issued ? "311" : "", issued ? "" : "454",
                              *v.settles ? "2017" : "0", *v.settles ? "KI" : "",
                              QLatin1String(v.settles)));
        company.exec(QStringLiteral("INSERT INTO AFA2013 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, "
                                    "AFATIPUS, NETTOFT, AFAFT, FL, TENYLKIMUT) VALUES (2017, '%1', "
                                    "'%2', 1, '%3', 'N27', %4, %5, '%6', 'X')")
                         .arg(QLatin1String(v.kind), QLatin1String(v.number), QLatin1String(v.date),
                              QString::number(v.net, 'f', 2), QString::number(v.vat, 'f', 2),
                              QLatin1String(v.fl)));
    }
    PartnerSummaryInputs in = inputs(QDate(2017, 1, 1), QDate(2017, 3, 31));
    in.Year = 2017;
    in.ThresholdT = in.ThresholdP = 1000000;
    PartnerSummary q1(company.db, in);
    q1.Build();
    EXPECT_EQ(resultRows(), QStringList({"__|F|00000101|KI0010|KI0010|4000000|1080000|",
                                         "E_|F|00000101|KI0010|KI0010|4000000|1080000|",
                                         "KT|F|00000101|KI0012|KI0012|1000000|270000|KI0010",
                                         "__|L|00000103|BE0010|BE0010|4444444|1200000|",
                                         "__|L|00000103|BE0011|BE0011|740740|200000|"})
                                .join(u'\n')
                                .toStdString());
    const TProgramSettings &s = ProgramSettings();
    q1.WriteReports({s.ProgramDir, s.PrivateDir, s.CompanyAlias}, false);
    const QString summary =
        DecodeText(company.folder.get("LSTTEST/afaosszuj.xml"), CodePage::Windows1250);
    for (const char *category :
         {"Egyedi értékhatár feletti fizetendő", "Egyedi értékhatár feletti levonható",
          "Egyedi értékhatár alatti levonható", "Fizetendő korrekció"})
        EXPECT_TRUE(summary.contains(QString::fromUtf8(category))) << category;
    q1.DropResult();
}

TEST_F(PartnerSummaryBook, TheExportFormAsksBeforeItWritesAndKeepsTheName)
{
    PartnerSummary may(company.db, inputs(QDate(2024, 5, 1), QDate(2024, 5, 31)));
    may.Build();
    TfrmAnyk65MA form(company.db, may.ResultTable(), [] { return 0.0; });
    form.teljdat1->SetValue(QDate(2024, 5, 1));
    form.teljdat2->SetValue(QDate(2024, 5, 31));
    form.show();
    EXPECT_EQ(form.edtExport->text(), "anyk65M.xml");
    form.edtExport->setText(company.folder.file("ki/my file.txt"));
    const QString target = company.folder.file("ki/my_file.xml");

    dialogs.ok("meződefiniciós állomány nem elérhető.");
    EXPECT_FALSE(form.WriteExportFile());
    EXPECT_EQ(dialogs.asked().last().text(),
              "Az exportálás nem történt meg!\nAz \"mdf_2465M.csv\" meződefiniciós állomány "
              "nem elérhető.");
    EXPECT_EQ(form.edtExport->text(), target);
    EXPECT_FALSE(QFile::exists(target));

    company.folder.put("mdf_2465M.csv", "mezo,kod,nev\r\n");
    company.folder.put("ki/my_file.xml", "régi");
    dialogs.no("állomány már létezik.");
    EXPECT_FALSE(form.WriteExportFile());
    EXPECT_EQ(company.folder.get("ki/my_file.xml"), "régi");

    dialogs.yes("Kívánja felülírni?").ok("import állomány elkészült");
    EXPECT_TRUE(form.WriteExportFile());
    const QByteArray file = company.folder.get("ki/my_file.xml");
    EXPECT_TRUE(file.contains("<nyomtatvanyazonosito>2465M</nyomtatvanyazonosito>"));
    EXPECT_TRUE(file.contains("<mezo eazon=\"0B0001C0001AA\">SZ-100</mezo>"));
    EXPECT_TRUE(file.contains("<mezo eazon=\"0B0001C0001DA\">300</mezo>"));
    EXPECT_TRUE(file.contains("<megnevezes>Eredeti Bt</megnevezes>"));
    EXPECT_EQ(TBigIniFile(UserSettingsPath()).ReadString("ANYK65M", "EXPORTFILE", ""), target);
    may.DropResult();
}

TEST(PartnerSummaryDefaults, ThresholdsByPeriodFromTheShippedTable)
{
    wztest::CompanyFolder folder;
    QFile::copy(wztest::sourceDir() + "/shipped/ertekhatar65M.csv",
                folder.folder.file("ertekhatar65M.csv"));
    const struct {
        QDate end;
        double amount;
        bool editable;
    } cases[] = {
        {QDate(2014, 12, 31), 2000000, true}, {QDate(2016, 3, 31), 1000000, true},
        {QDate(2018, 6, 30), 1000000, true},  {QDate(2018, 9, 30), 0, true},
        {QDate(2019, 3, 31), 0, true},        {QDate(2020, 3, 31), 100000, true},
        {QDate(2020, 9, 30), 0, false},       {QDate(2021, 3, 31), 0, false},
    };
    for (const auto &c : cases) {
        const PartnerThreshold t = DefaultPartnerThreshold(folder.folder.path(), c.end);
        EXPECT_EQ(t.amount, c.amount) << c.end.toString().toStdString();
        EXPECT_EQ(t.editable, c.editable) << c.end.toString().toStdString();
    }
}

TEST_F(PartnerSummaryBook, TheFormTakesTheStatementPeriodAndItsDefaults)
{
    QFile::copy(wztest::sourceDir() + "/shipped/ertekhatar65M.csv",
                company.folder.file("ertekhatar65M.csv"));
    TFormAFApartnerosszesitop early(company.db, QDate(2016, 1, 1), QDate(2016, 3, 31));
    EXPECT_EQ(early.EditEv->value(), 2016);
    EXPECT_FALSE(early.EditEv->isEnabled());
    EXPECT_FALSE(early.teljdat1->isEnabled());
    EXPECT_EQ(early.ceOSSZEGT->Value(), 1000000);
    EXPECT_TRUE(early.ceOSSZEGT->isEnabled());
    EXPECT_FALSE(early.ceOSSZEGP->isHidden());
    EXPECT_TRUE(early.chbAnyk->isChecked());
    EXPECT_EQ(early.chbAnyk->text(), "Adatátadás ÁNYK 1665M nyomtatványhoz");
    EXPECT_EQ(early.EditAfaTipusok2->text(), kDefaultVatTypes3);

    TFormAFApartnerosszesitop form(company.db, QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_EQ(form.ceOSSZEGT->Value(), 0);
    EXPECT_FALSE(form.ceOSSZEGT->isEnabled());
    EXPECT_TRUE(form.ceOSSZEGP->isHidden());
    form.show();
    form.chbAnyk->setChecked(false);
    dialogs.ok("2018.07.01 utánra esik");
    form.BtnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(company.rows("SHOW TABLES LIKE 'W1365M%'").isEmpty());
    EXPECT_TRUE(QFile::exists(company.folder.file("LSTTEST/afaosszuj.xml")));
}

// Two partners with one EU tax number make one row of the export, named
// with their count.
TEST_F(PartnerSummaryBook, EuExportRowsSumPartnersOfOneTaxNumber)
{
    euSales();
    EuSummaryInputs in{2024, QDate(2024, 5, 1), QDate(2024, 5, 31), "LSTTEST"};
    EuSummary eu(company.db, in);
    eu.BuildVoucherPartners();
    const QList<A60Row> rows = eu.ExportRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].category, "EUTE");
    EXPECT_EQ(rows[0].net, 3600);
    EXPECT_EQ(rows[0].partners, 2);
    const TProgramSettings &s = ProgramSettings();
    eu.WriteExportList({s.ProgramDir, s.PrivateDir, s.CompanyAlias}, false);
    const QString list =
        DecodeText(company.folder.get("LSTTEST/afaosszesitoexp.xml"), CodePage::Windows1250);
    EXPECT_TRUE(list.contains("Alfa GmbH (2 partner)")) << list.toStdString();
    EXPECT_TRUE(list.contains("EU -ba irányuló termék értékesítések"));
    eu.DropVoucherPartners();
}

// Option program A's lists of years up to 2012 take credit notes with
// negative amounts, whatever sign they were entered with.
TEST_F(PartnerSummaryBook, OptionAEditionNegatesTheCreditNotesOfItsYear)
{
    company.voucher("KJ", "KJ0001", "KJ", "2012-05-10", "HUF", 2012);
    company.voucher("KI", "KI0001", "KI", "2012-05-10", "HUF", 2012);
    company.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, NETTOFT, AFAFT, BRUTTOFT, "
                 "NETTODEV, FL) VALUES (2012, 'KJ', 'KJ0001', 1, 100, 27, 127, -5, 'F'), "
                 "(2012, 'KI', 'KI0001', 1, 100, 27, 127, 5, 'F')");
    EuSummary(company.db,
              {2012, QDate(2012, 1, 1), QDate(2012, 3, 31), "LSTTEST", TEuOsszEdition::OptionA})
        .NegateCreditNotes();
    EXPECT_EQ(company
                  .rows("SELECT NAPLO, ROUND(NETTOFT), ROUND(AFAFT), ROUND(BRUTTOFT), "
                        "ROUND(NETTODEV) FROM AFA2002 ORDER BY NAPLO")
                  .join(u' ')
                  .toStdString(),
              "KI|100|27|127|5 KJ|-100|-27|-127|-5");
}

// The A60 run of the EU form: the field map first, then the file, its name
// kept for the company, and the list of what was written.
TEST_F(PartnerSummaryBook, TheEuFormWritesTheA60FileWhenTheMapIsThere)
{
    euSales();
    QDir().mkpath(company.folder.file("sema/WZUNOTEST"));
    QDir().mkpath(company.folder.file("ki"));
    TFormEUOssz form(company.db, TEuOsszEdition::Statement);
    form.SetFixedPeriod(QDate(2024, 5, 1), QDate(2024, 5, 31));
    form.show();
    form.RGReszletesGroup->button(1)->click();
    dialogs.ok("Export esetén csak összesítő lista készülhet!");
    form.RGKiBeGroup->button(4)->click();
    EXPECT_EQ(form.RGReszletesGroup->checkedId(), 0);
    EXPECT_EQ(form.RGKiBeGroup->button(4)->text(),
              "Adatádadás az ÁNYK programnak a 24A60-as nyomtatvány kitöltéséhez");
    EXPECT_TRUE(form.edtExport->isVisible());
    form.edtExport->setText(company.folder.file("ki/eu lista"));

    dialogs.ok("\"mdf_24A60.csv\" meződefiniciós állomány nem elérhető.");
    form.BtnOKClick();
    EXPECT_FALSE(QFile::exists(company.folder.file("ki/eu_lista.imp")));

    company.folder.put("mdf_24A60.csv", "x,kod,nev\r\n,K1,[01]A1\r\n,K2,[01]b1\r\n");
    dialogs.ok("import állomány elkészült");
    form.BtnOKClick();
    const QString file = DecodeText(company.folder.get("ki/eu_lista.imp"), CodePage::Windows1250);
    EXPECT_TRUE(file.startsWith("$ny_azon=24A60\r\n$sorok_száma="));
    EXPECT_TRUE(file.contains("$d_lap4=01,1\r\n$info=\r\n"));
    EXPECT_TRUE(file.contains("K1[1]=AT\r\nK2[1]=U111\r\n[1]=4\r\n"));
    EXPECT_EQ(TBigIniFile(CompanySettingsPath()).ReadString("ANYK", "EXPORTDIR", ""),
              company.folder.file("ki/eu_lista.imp"));
    EXPECT_TRUE(QFile::exists(company.folder.file("LSTTEST/afaosszesitoexp.xml")));
    EXPECT_TRUE(company.rows("SHOW TABLES LIKE 'toviossz%'").isEmpty());
}

// The menu views the two reports through the report printer and reaches
// the EU dialog, which gets the statement's period and closes the menu.
TEST_F(PartnerSummaryBook, PrintoutsMenuViewsTheReportsAndOpensTheEuList)
{
    wztest::ScopedEnv programDir("WZUNO_PROGRAM_DIR", company.folder.path().toLocal8Bit());
    company.folder.put("PAGORA.EXE", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.runs\"\n");
    QFile::setPermissions(company.folder.file("PAGORA.EXE"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    company.folder.put("LSTTEST/AFAAnal.xml", "<adat/>");

    TFormTOVIobjPrn menu(company.db, QDate(2024, 5, 1), QDate(2024, 5, 31),
                         TVatEngineEdition::Statement);
    menu.show();
    EXPECT_EQ(menu.ListBox1->count(), 4);
    EXPECT_EQ(menu.ListBox1->currentRow(), 0);
    menu.BtnMegtekintesClick();
    menu.BtnMegtekintesClick();
    const QString data = company.folder.file("LSTTEST/AFAAnal.xml");
    EXPECT_EQ(QString::fromUtf8(company.folder.get("PAGORA.EXE.runs")),
              data + u'\n' + data + u'\n');
    EXPECT_EQ(company.folder.get("LSTTEST/AFAAnal.xml"), "<adat/>");
    EXPECT_TRUE(menu.isVisible());

    menu.ListBox1->setCurrentRow(3);
    dialogs.form("FormEUOssz", [](QDialog &d) {
        auto &eu = static_cast<TFormEUOssz &>(d);
        EXPECT_FALSE(eu.EditEv->isEnabled());
        EXPECT_FALSE(eu.dateEdit1->isEnabled());
        EXPECT_FALSE(eu.dateEdit2->isEnabled());
        EXPECT_EQ(eu.EditEv->value(), 2024);
        EXPECT_EQ(eu.dateEdit2->Value(), QDate(2024, 5, 31));
        return int(QDialog::Rejected);
    });
    menu.BtnMegtekintesClick();
    EXPECT_EQ(menu.result(), QDialog::Accepted);
    EXPECT_FALSE(menu.isVisible());

    TFormTOVIobjPrn optionA(company.db, QDate(2012, 1, 1), QDate(2012, 3, 31),
                            TVatEngineEdition::OptionA);
    EXPECT_EQ(optionA.ListBox1->count(), 2);
}

} // namespace
