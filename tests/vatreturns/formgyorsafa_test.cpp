// The quick VAT overview against a company of the test's own: the credit
// notes turned negative for good, the eight kinds per company name, what
// does not count, the print, and the work table of each workstation.
#include "vatreturns/formgyorsafa.h"

#include "core/controls/dateedit.h"
#include "core/forms/programprinter.h"
#include "core/settings/programsettings.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

using namespace wz;

namespace {

class QuickVatOverview : public ::testing::Test {
protected:
    QuickVatOverview()
    {
        ProgramSettings().WorkstationKey = "GYTEST";
        company.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2011, 'Teszt Kft.')");
    }
    // A voucher of 2011 with one VAT line.
    void line(const QString &journal, const QString &number, const QString &kind, const QString &fl,
              const QString &type, double net, double vat, const QString &closedBy = QString(),
              double payable = 0, double paid = 0)
    {
        company.voucher(journal, number, kind, "2011-03-10", "HUF", 2011);
        company.exec(QString("UPDATE BIZFEJ SET DEV3=%1, DEV4=%2 WHERE EV=2011 AND TIPUS='%3' "
                             "AND BIZSZAM='%4'")
                         .arg(payable)
                         .arg(paid)
                         .arg(journal, number));
        company.exec(QString("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, "
                             "AFATIPUS, AFASZ, NETTOFT, AFAFT, BRUTTOFT, NETTODEV, AFADEV, "
                             "BRUTTODEV, FL, ELVIKIMUT, TENYLKIMUT) VALUES (2011, '%1', '%2', 1, "
                             "'20110310', '%3', '25', %4, %5, %6, %4, %5, %6, '%7', '', '%8')")
                         .arg(journal, number, type)
                         .arg(net)
                         .arg(vat)
                         .arg(net + vat)
                         .arg(fl, closedBy));
    }
    QStringList amounts(const QString &journal, const QString &number)
    {
        return company.rows(QString("SELECT NETTOFT, NETTODEV, AFAFT, AFADEV, BRUTTOFT, BRUTTODEV "
                                    "FROM AFA2002 WHERE NAPLO='%1' AND BIZSZAM='%2'")
                                .arg(journal, number));
    }
    // The grid's rows as "company|kind|amount".
    QStringList grid(TFormGyorsafa &form)
    {
        QStringList out;
        const QAbstractItemModel *m = form.DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString().trimmed();
            out << cells.join(u'|');
        }
        return out;
    }
    QStringList rawGrid(TFormGyorsafa &form) { return company.rows(form.Query.SQL.join(u' ')); }
    void run(TFormGyorsafa &form, int year = 2011, QDate cutOff = {2011, 12, 31})
    {
        form.EditEv->setValue(year);
        form.deTeljdat->SetValue(cutOff);
        form.BtnOK->click();
    }

    wztest::CompanyDb company;
};

TEST_F(QuickVatOverview, ACreditNoteTurnsNegativeOnceAndCountsSo)
{
    line("KI", "0001", "KJ", "F", "N", 1000, 250);
    line("KI", "0002", "KI", "F", "N", 4000, 1000);
    TFormGyorsafa form(company.db);
    EXPECT_FALSE(form.DBGrid1->isVisibleTo(&form));
    EXPECT_FALSE(form.BtnNyomtat->isVisibleTo(&form));
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        run(form);
        EXPECT_EQ(amounts("KI", "0001"), QStringList{"-1000|-1000|-250|-250|-1250|-1250"});
        EXPECT_EQ(amounts("KI", "0002"), QStringList{"4000|4000|1000|1000|5000|5000"});
        EXPECT_EQ(rawGrid(form), QStringList{"Teszt Kft.|FIZETENDO      |750"});
    }
    EXPECT_TRUE(form.DBGrid1->isVisibleTo(&form));
    EXPECT_TRUE(form.BtnNyomtat->isEnabled());
    EXPECT_EQ(grid(form).size(), 1);
}

TEST_F(QuickVatOverview, TheKindsInTheirOrderAndWhatDoesNotCount)
{
    line("BE", "0001", "BE", "L", "TEL", 40000, 10000);
    line("BE", "0002", "BE", "L", "N", 4000, 1000, QString(), 5000, 2000); // unpaid
    line("BE", "0003", "BE", "L", "EUKS", 800, 200);
    line("BE", "0004", "BE", "L", "TEL7", 400, 100);
    line("KI", "0001", "KI", "H", "N", 400, 100);
    line("KI", "0002", "KI", "F", "N", 4000, 1000, "2011H02"); // closed
    line("NY", "0001", "NY", "L", "N", 4000, 1000);            // opening voucher
    line("KI", "0003", "KJ", "F", "N", 1000, 250, "2011H02");  // closed: no repair
    TFormGyorsafa form(company.db);
    run(form);
    EXPECT_EQ(rawGrid(form), (QStringList{
                                 "Teszt Kft.|FIZETENDO      |100",
                                 "Teszt Kft.|LEVONHATO      |1200",
                                 "Teszt Kft.|LEV.TELEFON    |7000",
                                 "Teszt Kft.|LEV.TELEFON 70%|70",
                                 "Teszt Kft.|LEV.TELEFON 50%|5000",
                                 "Teszt Kft.|ONBEV.FIZ.+LEV.|200",
                                 "Teszt Kft.|KIFIZETETLEN   |1000",
                             }));
    EXPECT_EQ(amounts("KI", "0003"), QStringList{"1000|1000|250|250|1250|1250"});
    // A cut-off before the lines and an earlier year find nothing.
    run(form, 2011, {2011, 3, 9});
    EXPECT_EQ(rawGrid(form), QStringList{});
    run(form, 2010);
    EXPECT_EQ(rawGrid(form), QStringList{});
}

TEST_F(QuickVatOverview, PrintsWithTheCutOffAndDropsItsTableOnClosing)
{
    line("KI", "0001", "KI", "F", "N", 4000, 1000);
    QTemporaryDir dir;
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(dir.filePath("gyorsafa.pdf"));
    {
        TFormGyorsafa form(company.db);
        run(form);
        EXPECT_EQ(company.rows("SHOW TABLES LIKE 'GYTESTAFABEV'").size(), 1);
        EXPECT_EQ(
            company.rows("SHOW INDEX FROM GYTESTAFABEV WHERE Key_name='GYTESTAFABEVI'").size(), 2);
        {
            wztest::ScriptedDialogs dialogs;
            dialogs.form("PrinterSetupDialog1", QDialog::Rejected);
            form.BtnNyomtat->click();
        }
        EXPECT_FALSE(QFile::exists(dir.filePath("gyorsafa.pdf")));
        {
            wztest::ScriptedDialogs dialogs;
            dialogs.form("PrinterSetupDialog1", QDialog::Accepted);
            form.BtnNyomtat->click();
        }
        form.BtnBezaras->click();
        EXPECT_EQ(company.rows("SHOW TABLES LIKE 'GYTESTAFABEV'"), QStringList{});
    }
    QProcess p;
    p.start("pdftotext", {dir.filePath("gyorsafa.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Gyors ÁFA áttekintés 2011")) << text.toStdString();
    EXPECT_TRUE(text.contains("FIZETENDO")) << text.toStdString();
}

TEST_F(QuickVatOverview, TwoWorkstationsListAtOnceWithoutMeeting)
{
    line("KI", "0001", "KI", "F", "N", 4000, 1000);
    line("KI", "0002", "KI", "F", "N", 8000, 2000);
    company.exec("UPDATE AFA2002 SET TELJDAT='20110610' WHERE BIZSZAM='0002'");
    TQuickVatOverview first(company.db, "GEPA"), second(company.db, "GEPB");
    first.Build(2011, {2011, 12, 31});
    second.Build(2011, {2011, 3, 31});
    first.Build(2011, {2011, 12, 31}); // made again while the other's stands
    EXPECT_EQ(company.rows(first.ResultSql()), QStringList{"Teszt Kft.|FIZETENDO      |3000"});
    EXPECT_EQ(company.rows(second.ResultSql()), QStringList{"Teszt Kft.|FIZETENDO      |1000"});
    first.Drop();
    EXPECT_EQ(company.rows(second.ResultSql()), QStringList{"Teszt Kft.|FIZETENDO      |1000"});
    second.Drop();
    EXPECT_EQ(company.rows("SHOW TABLES LIKE '%AFABEV'"), QStringList{});
}

} // namespace
