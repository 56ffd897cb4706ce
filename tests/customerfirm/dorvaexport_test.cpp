// The DORVA export: which posting lines go out and with what values, the
// workbook and its text copy read back against each other, the folder and
// overwrite checks, the settings file and the form's defaults.
#include "core/text/codepages.h"
#include "customerfirm/dorvaexport.h"
#include "customerfirm/formvelmoradorva.h"
#include "tests/customerfirm/supplementdb.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/xlsxreader.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace wz;

namespace {

class DorvaExport : public ::testing::Test {
protected:
    wztest::SupplementDb company;

    void SetUp() override
    {
        company.accounts(2024,
                         {"521:Anyagköltség", "1611:Beruházások", "381:Pénztár", "454:Szállítók"});
        company.partner("00000001", "Első Kft");
        company.exec("UPDATE PARTNER SET PNEV2='Pécsi telep', ORSZAG='HU'");
        company.exec("INSERT INTO MUNKASZA (EV, GYAZON, GYNEV) VALUES (2024, 'M1', 'Üzem')");
        voucher("B1", "SZ1", "BE", "2024-03-05");
        line("B1", "SZ1", 1, "BE", "521", "454", 1000, "00000001", "anyag\tbeszerzés", "M1");
        voucher("B1", "SZ2", "BJ", "2024-03-06");
        line("B1", "SZ2", 1, "BJ", "454", "521", 1000, "00000001", "jóváírás");
        voucher("B1", "SZ3", "BE", "2024-03-07");
        line("B1", "SZ3", 1, "BE", "1611", "454", 500, "00000001", "gép");
        voucher("P1", "PT1", "PT", "2024-03-08");
        line("P1", "PT1", 1, "PT", "521", "381", 200, "", "posta");
        voucher("B1", "SZ4", "BE", "2024-03-09");
        line("B1", "SZ4", 1, "BE", "521", "454", 300, "", "partner nélkül");
        voucher("B1", "SZ5", "BE", "2024-04-02", 4);
        line("B1", "SZ5", 1, "BE", "521", "454", 700, "00000001", "április", "", 4);
        QFile f(company.folder.path() + "Fizmod.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EncodeText(u"01 Készpénz\r\n02 Átutalás\r\n", CodePage::Windows1250));
    }

    void voucher(const QString &journal, const QString &number, const QString &kind,
                 const QString &date, int month = 3) const
    {
        company.exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, "
                             "PENZNEM, JELLEG, ADATOK) VALUES ('%1', 2024, '%2', %3, '%4', '%4', "
                             "'HUF', '%5', '02')")
                         .arg(journal, number, QString::number(month), date, kind));
    }
    void line(const QString &journal, const QString &number, int no, const QString &kind,
              const QString &debit, const QString &credit, double amount, const QString &partner,
              const QString &text, const QString &work = QString(), int month = 3) const
    {
        company.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, DEV, FT, PAZON, "
                             "GYAZON1, KONT1, KONT2, JELLEG, SZOVEG) VALUES ('%1', 2024, '%2', %3, "
                             "%4, %5, %5, '%6', '%7', '%8', '%9', '%10', '%11')")
                         .arg(journal, number, QString::number(no), QString::number(month),
                              QString::number(amount), partner, work, debit, credit)
                         .arg(kind, QString(text).replace("\t", "\\t")));
    }
    static DorvaSettings March()
    {
        DorvaSettings s = DorvaDefaults(QDate(2024, 4, 10));
        EXPECT_EQ(s.month, 3);
        return s;
    }
    // "number amount type" of each exported row.
    QStringList Exported(const DorvaSettings &s)
    {
        QStringList out;
        for (const QStringList &r : ReadDorvaRows(company.db, s, {}))
            out << r.at(4) + " " + r.at(32) + " " + r.at(41);
        return out;
    }
};

TEST_F(DorvaExport, TheBoxesAndPrefixesChooseTheLines)
{
    struct Case {
        const char *name;
        std::function<void(DorvaSettings &)> set;
        QStringList rows;
    };
    const Case cases[] = {
        {"defaults",
         [](DorvaSettings &) {},
         {"SZ1 1000 EXPENSE", "SZ2 -1000 EXPENSE", "SZ4 300 EXPENSE"}},
        {"investments",
         [](DorvaSettings &s) { s.investments = true; },
         {"SZ1 1000 EXPENSE", "SZ2 -1000 EXPENSE", "SZ3 500 ASSET", "SZ4 300 EXPENSE"}},
        {"cash",
         [](DorvaSettings &s) { s.cash = true; },
         {"SZ1 1000 EXPENSE", "SZ2 -1000 EXPENSE", "PT1 200 EXPENSE", "SZ4 300 EXPENSE"}},
        {"partner only",
         [](DorvaSettings &s) { s.partnerOnly = true; },
         {"SZ1 1000 EXPENSE", "SZ2 -1000 EXPENSE"}},
        {"a typed % is literal", [](DorvaSettings &s) { s.costDebit = "5%"; }, {}},
        {"April", [](DorvaSettings &s) { s.month = 4; }, {"SZ5 700 EXPENSE"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DorvaSettings s = March();
        c.set(s);
        EXPECT_EQ(Exported(s), c.rows);
    }
}

TEST_F(DorvaExport, TheWorkbookAndTheTextFileHoldTheSameRows)
{
    const QString out = company.folder.path() + "ki/";
    QDir().mkpath(out);
    DorvaSettings s = March();
    s.outPath = out + "regi.xls"; // a file named: its folder is used
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("elkészült.");
    ASSERT_TRUE(RunDorvaExport(company.db, s));
    EXPECT_EQ(dialogs.asked().at(0).caption, "FIGYELEM!");

    const wztest::XlsxSheet sheet = wztest::ReadXlsx(out + "INVOICE$$Velmora_Hungary$$202403.xlsx");
    EXPECT_EQ(sheet.name, "Velmora DORVA");
    QFile text(out + "INVOICE$$Velmora_Hungary$$202403.txt");
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString content = DecodeText(text.readAll(), CodePage::Windows1250);
    ASSERT_TRUE(content.endsWith("\r\n"));
    const QStringList lines = content.chopped(2).split("\r\n");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), DorvaColumns().join('\t'));
    for (int row = 0; row < int(lines.size()); ++row) {
        const QStringList values = lines.at(row).split('\t');
        ASSERT_EQ(values.size(), 46) << row;
        for (int c = 0; c < 46; ++c) {
            const QString ref = (c < 26 ? QString(QChar('A' + c))
                                        : QString(QChar('A' + c / 26 - 1)) + QChar('A' + c % 26)) +
                                QString::number(row + 1);
            EXPECT_EQ(sheet.text(ref), values.at(c)) << ref.toStdString();
        }
    }
    const QStringList first = lines.at(1).split('\t');
    const QStringList expected{"INV", "2024.03.05", "2024.03.05", "", "SZ1", "", "1"};
    EXPECT_EQ(first.mid(0, 7), expected);
    EXPECT_EQ(first.mid(14, 2), (QStringList{"M1", "Üzem"}));
    EXPECT_EQ(first.mid(22, 6),
              (QStringList{"00000001", "Első KftPécsi telep", "Pécs", "Fő u. 1", "7621", "HU"}));
    EXPECT_EQ(first.mid(30, 4), (QStringList{"02", "Átutalás", "1000", "HUF"}));
    EXPECT_EQ(first.mid(39, 3), (QStringList{"521", "Anyagköltség", "EXPENSE"}));
    EXPECT_EQ(first.at(43), "anyag beszerzés");
    EXPECT_EQ(lines.at(2).split('\t').at(32), "-1000");
    EXPECT_EQ(sheet.cell("AG2")->align, "right");
    EXPECT_EQ(sheet.cell("AR2")->align, "left");
    EXPECT_EQ(sheet.cell("A1")->font, "Ms Sans Serif");
    EXPECT_NEAR(sheet.widths.at(45), 20.71, 0.01); // 20 characters as the file stores them
    EXPECT_FALSE(QFile::exists(out + "regi.xls"));
}

TEST_F(DorvaExport, AMissingFolderOrARefusedOverwriteWritesNothing)
{
    DorvaSettings s = March();
    s.outPath = company.folder.path() + "nincs/";
    {
        wztest::ScriptedDialogs dialogs;
        dialogs.ok("A megadott eredmény könyvtár nem létezik!");
        EXPECT_FALSE(RunDorvaExport(company.db, s));
        EXPECT_FALSE(QDir(s.outPath).exists());
    }
    s.outPath = company.folder.path();
    const QString workbook = s.outPath + DorvaFileName(2024, 3);
    QFile old(workbook);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("régi");
    old.close();
    {
        wztest::ScriptedDialogs dialogs;
        dialogs.no("Kívánja felülírni?");
        EXPECT_FALSE(RunDorvaExport(company.db, s));
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("régi"));
    EXPECT_FALSE(QFile::exists(s.outPath + "INVOICE$$Velmora_Hungary$$202403.txt"));
}

TEST_F(DorvaExport, SettingsAndTheFormsDefaults)
{
    EXPECT_EQ(DorvaDefaults(QDate(2024, 1, 20)).month, 1);
    EXPECT_EQ(DorvaDefaults(QDate(2024, 1, 20)).year, 2024);
    EXPECT_EQ(DorvaFolder("/tmp/ki/eredmeny.xls"), "/tmp/ki/");
    EXPECT_EQ(DorvaFolder("/tmp/ki"), "/tmp/ki/");
    EXPECT_EQ(PaymentMethodNames({"01 Kész pénz", " 03 x", "02 Átutalás"}),
              (QMap<QString, QString>{{"01", "Készpénz"}, {"02", "Átutalás"}}));

    DorvaSettings stored = March();
    stored.costDebit = "52";
    stored.outPath = "/tmp/dorva/";
    StoreDorvaSettings(stored, DorvaSettingsFile());
    TformVelmoraDorva form(company.db, nullptr, QDate(2024, 1, 20));
    EXPECT_EQ(form.SpinHo->value(), 1);
    EXPECT_EQ(form.EditKolTart->text(), "52");
    EXPECT_EQ(form.EditOutPath->text(), "/tmp/dorva/");
    EXPECT_EQ(form.EditFileName->text(), "INVOICE$$Velmora_Hungary$$202401.xlsx");
    form.SpinHo->setValue(11);
    EXPECT_EQ(form.EditFileName->text(), "INVOICE$$Velmora_Hungary$$202411.xlsx");
    EXPECT_EQ(form.EditTartozik->text(), "52");
    form.CheckBeruhazas->setChecked(true);
    form.CheckPenztar->setChecked(true);
    EXPECT_EQ(form.EditTartozik->text(), "52,161");
    EXPECT_EQ(form.EditKovetel->text(), "454,38");
}

} // namespace
