// The received-invoice import form offscreen: its settings file, a read from
// the local peer into the two grids, review in the grids and the booking
// button, on a company database of the test's own.

#include "imports/formnavimport.h"

#include "core/browser/datasetmodel.h"
#include "core/controls/dateedit.h"
#include "core/nav/navclient.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "tests/support/companydb.h"
#include "tests/support/navpeer.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

using namespace wz;

// A small invoice as the service keeps it; a line without rate is exempt.
QByteArray navFormInvoice(const QString &number, const QList<std::pair<QString, QString>> &lines)
{
    QString xml = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<InvoiceData xmlns=\"http://schemas.nav.gov.hu/OSA/3.0/data\""
                      " xmlns:base=\"http://schemas.nav.gov.hu/OSA/3.0/base\">"
                      "<invoiceNumber>%1</invoiceNumber><invoiceMain><invoice><invoiceHead>"
                      "<supplierInfo><supplierTaxNumber><base:taxpayerId>22222222</base:taxpayerId>"
                      "</supplierTaxNumber><supplierName>Szállító Kft.</supplierName>"
                      "<supplierAddress><base:simpleAddress><base:countryCode>HU</base:countryCode>"
                      "<base:postalCode>1234</base:postalCode><base:city>Budapest</base:city>"
                      "<base:additionalAddressDetail>Fő utca 1</base:additionalAddressDetail>"
                      "</base:simpleAddress></supplierAddress></supplierInfo></invoiceHead>"
                      "<invoiceLines>")
                      .arg(number);
    int n = 0;
    for (const auto &[net, rate] : lines) {
        xml += QStringLiteral("<line><lineNumber>%1</lineNumber><lineDescription>Tétel %1"
                              "</lineDescription><lineAmountsNormal><lineNetAmountData>"
                              "<lineNetAmount>%2</lineNetAmount><lineNetAmountHUF>%2"
                              "</lineNetAmountHUF></lineNetAmountData><lineVatRate>")
                   .arg(++n)
                   .arg(net);
        xml += rate.isEmpty() ? QStringLiteral("<vatExemption><case>AAM</case><reason>Alanyi "
                                               "adómentes</reason></vatExemption>")
                              : QStringLiteral("<vatPercentage>%1</vatPercentage>").arg(rate);
        xml += QStringLiteral("</lineVatRate></lineAmountsNormal></line>");
    }
    xml += QStringLiteral("</invoiceLines></invoice></invoiceMain></InvoiceData>\n");
    return xml.toUtf8();
}

class FormNavImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(wztest::refdataDir().isEmpty()) << "reference data missing";
        ProgramSettings().LoginMode = 125;
        wztest::UseNavClientAtPeer(peer);
        company.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, SZAMFORMA, KOVSZAM) VALUES"
                     " (2024, 'P1', 'PT', 'KNNNNN', ''), (2024, 'B1', 'BE', 'NNNNN', '00001')");
        wztest::NavPeer::DigestItem a;
        a.invoiceNumber = "A-1";
        a.paymentDate = "2024-03-01";
        a.netAmount = a.netAmountHUF = "10000";
        a.vatAmount = a.vatAmountHUF = "2700";
        wztest::NavPeer::DigestItem b = a;
        b.invoiceNumber = "B-1";
        b.paymentMethod = "TRANSFER";
        b.netAmount = b.netAmountHUF = "15000";
        peer.setDigestPages({{a, b}});
        peer.setInvoice("A-1", navFormInvoice("A-1", {{"10000", "0.27"}}), false);
        peer.setInvoice("B-1", navFormInvoice("B-1", {{"10000", "0.27"}, {"5000", ""}}), false);
    }
    void TearDown() override
    {
        EXPECT_TRUE(peer.problems().isEmpty()) << peer.problems().join('\n').toStdString();
    }

    void read(TfrmNAVImport &form)
    {
        form.dtFrom->SetValue(QDate(2024, 3, 1));
        form.dtTo->SetValue(QDate(2024, 3, 31));
        form.bbnBeolvasas->click();
    }
    static TDataSetModel &model(QTableView *grid)
    {
        return static_cast<TDataSetModel &>(*grid->model());
    }
    static QString cell(QTableView *grid, int row, const char *field)
    {
        TDataSetModel &m = model(grid);
        return m.data(m.index(row, m.ColumnOfField(QLatin1String(field)))).toString();
    }
    static bool edit(QTableView *grid, int row, const char *field, const QString &value)
    {
        TDataSetModel &m = model(grid);
        return m.setData(m.index(row, m.ColumnOfField(QLatin1String(field))), value);
    }
    static void selectRow(QTableView *grid, int row)
    {
        grid->setCurrentIndex(model(grid).index(row, 0));
    }
    QString iniPath() const
    {
        return ProgramSettings().ProgramDir + "sema/" + ProgramSettings().CompanyAlias +
               "/navimp.ini";
    }

    wztest::VoucherTestDb company;
    wztest::NavPeer peer;
    wztest::ScriptedDialogs dialogs;
};

TEST_F(FormNavImportTest, TheSettingsFileFillsTheTabsAndBookingWritesThemBack)
{
    QDir().mkpath(QFileInfo(iniPath()).path());
    {
        TBigIniFile ini(iniPath());
        ini.WriteString("KONYVELES-CARD", "KNAPLO", "B2");
        ini.WriteString("OPCIOK", "KEREKTETEL", "I");
        ini.UpdateFile();
    }
    TfrmNAVImport form(company.db);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Számlák átvétele a NAV Online Számla rendszerből  V23.12.15");
    EXPECT_EQ(form.pcFizmod->currentIndex(), 0);
    EXPECT_EQ(form.pcFizmod->tabText(2), "Egyéb fiz.mód");
    EXPECT_EQ(form.Groups[NavGroupCash].journal->text(), "P1");
    EXPECT_EQ(form.Groups[NavGroupCash].payCode->text(), "03");
    EXPECT_EQ(form.Groups[NavGroupCard].journal->text(), "B2");
    EXPECT_EQ(form.Groups[NavGroupOther].exemptType->text(), "AM");
    EXPECT_TRUE(form.cbKerekites->isChecked());
    EXPECT_EQ(form.dtFrom->Value().day(), 1);
    EXPECT_FALSE(form.bbnMerge->isEnabled());

    form.Groups[NavGroupOther].vatType->setText("N18");
    form.cbKerekites->setChecked(false);
    form.bbnLekonyveles->click(); // nothing read: nothing to book
    EXPECT_TRUE(form.mmResult->toPlainText().contains("0 bizonylat rögzítve, 0 új partner"));
    const TBigIniFile ini(iniPath());
    EXPECT_EQ(ini.ReadString("KONYVELES", "AFATIP", ""), "N18");
    EXPECT_EQ(ini.ReadString("KONYVELES-CASH", "KNAPLO", ""), "P1");
    EXPECT_EQ(ini.ReadString("OPCIOK", "KEREKTETEL", ""), "N");
}

TEST_F(FormNavImportTest, APeriodOutsideOneToThirtyFiveDaysReadsNothing)
{
    TfrmNAVImport form(company.db);
    for (const auto &[from, to] : {std::pair{QDate(2024, 3, 1), QDate(2024, 4, 5)},
                                   std::pair{QDate(2024, 3, 2), QDate(2024, 3, 1)}}) {
        form.dtFrom->SetValue(from);
        form.dtTo->SetValue(to);
        dialogs.ok("A megadott időszak hossza 1-35 nap között lehet.");
        form.bbnBeolvasas->click();
        EXPECT_EQ(dialogs.asked().last().caption, "Hibás időszak!");
    }
    EXPECT_EQ(peer.requestCount("queryInvoiceDigest"), 0);
    EXPECT_EQ(form.dbgHead->model()->rowCount(), 0);
}

TEST_F(FormNavImportTest, AnUnconfiguredClientLeavesTheTablesEmpty)
{
    SetNavTechnicalUser(*NavClient(), {});
    TfrmNAVImport form(company.db);
    dialogs.ok("A nav online számla rendszere nem elérhető.");
    read(form);
    EXPECT_EQ(dialogs.asked().last().caption, "FIGYELEM!");
    EXPECT_EQ(peer.requestCount("queryInvoiceDigest"), 0);
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM WNAVIMPLSTTEST"), "0");
    EXPECT_EQ(form.dbgHead->model()->rowCount(), 0);
}

TEST_F(FormNavImportTest, ReadReviewAndBookThroughTheGrids)
{
    TfrmNAVImport form(company.db);
    form.show();
    read(form);
    const QString memo = form.mmResult->toPlainText();
    EXPECT_TRUE(memo.startsWith("Beolvasás megkezdése az online számla rendszeréből:\n\n"));
    EXPECT_TRUE(memo.contains("A-1 számla: a feladás nem tartalmaz tétel áfa/bruttó adatokat"));
    EXPECT_TRUE(memo.endsWith("Beolvasott számlák: 2 db")) << memo.toStdString();
    EXPECT_EQ(form.lblInfo->text(), "Számla beolvasás: 2 db");

    // The head grid: every column under its title, only journal and payment code editable.
    TDataSetModel &head = model(form.dbgHead);
    ASSERT_EQ(head.rowCount(), 2);
    EXPECT_EQ(head.columnCount(), 36);
    EXPECT_EQ(head.headerData(2, Qt::Horizontal).toString(), "NAPLÓ");
    EXPECT_EQ(head.headerData(35, Qt::Horizontal).toString(), "Fiz.dátum");
    for (int c = 0; c < head.columnCount(); ++c) {
        EXPECT_EQ(bool(head.flags(head.index(0, c)) & Qt::ItemIsEditable), c == 2 || c == 3) << c;
        EXPECT_LE(form.dbgHead->columnWidth(c), 200) << c;
    }
    EXPECT_EQ(cell(form.dbgHead, 0, "szlasorsz"), "A-1");
    EXPECT_EQ(cell(form.dbgHead, 0, "knaplo"), "P1");

    // The line grid follows the invoice and shows its columns in the grid's order.
    ASSERT_EQ(model(form.dbgDetails).rowCount(), 1);
    QHeaderView *lineHeader = form.dbgDetails->horizontalHeader();
    auto title = [&](int visual) {
        return model(form.dbgDetails)
            .headerData(lineHeader->logicalIndex(visual), Qt::Horizontal)
            .toString();
    };
    EXPECT_EQ(model(form.dbgDetails).columnCount(), 17);
    EXPECT_EQ(title(0), "JÓVÁHAGYVA");
    EXPECT_EQ(title(3), "ÁFA KONT.");
    EXPECT_EQ(title(16), "Sorszám");
    EXPECT_EQ(cell(form.dbgDetails, 0, "tafahuf"), "2700");
    EXPECT_FALSE(form.bbnMerge->isEnabled());
    selectRow(form.dbgHead, 1);
    ASSERT_EQ(model(form.dbgDetails).rowCount(), 2);
    EXPECT_EQ(cell(form.dbgDetails, 1, "afakont"), "-");
    EXPECT_EQ(cell(form.dbgDetails, 1, "afakod"), "AM");
    EXPECT_TRUE(form.bbnMerge->isEnabled());
    EXPECT_EQ(form.bbnMerge->text(), "Tételek &összevonása");

    // An approval without a VAT type is stored as "N"; with it "I".
    EXPECT_TRUE(edit(form.dbgDetails, 0, "afakod", ""));
    EXPECT_TRUE(edit(form.dbgDetails, 0, "jovahagyva", "I"));
    EXPECT_EQ(cell(form.dbgDetails, 0, "jovahagyva"), "N");
    EXPECT_TRUE(edit(form.dbgDetails, 0, "afakod", "N27"));
    EXPECT_TRUE(edit(form.dbgDetails, 0, "jovahagyva", "I"));
    EXPECT_EQ(cell(form.dbgDetails, 0, "jovahagyva"), "I");
    form.dbgDetailsExit();
    // One line of two approved: not bookable yet.
    EXPECT_EQ(company.rows("SELECT szlasorsz, konyvelheto FROM WNAVIMPLSTTEST ORDER BY 1"),
              QStringList({"A-1|N", "B-1|N"}));
    EXPECT_EQ(model(form.dbgHead).CurrentRow(), 1); // still on B after the reopen
    EXPECT_EQ(model(form.dbgDetails).rowCount(), 2);

    // Approval runs from the current line on, also once the focus left the grid.
    EXPECT_TRUE(edit(form.dbgDetails, 0, "jovahagyva", "N"));
    selectRow(form.dbgDetails, 1);
    form.dbgDetailsExit();
    EXPECT_EQ(model(form.dbgDetails).CurrentRow(), 1);
    form.bbnAllDetails->click();
    EXPECT_EQ(company.rows("SELECT tetsorsz, jovahagyva FROM WNAVIMPTETLSTTEST WHERE"
                           " szlasorszam='B-1' ORDER BY 1"),
              QStringList({"1|N", "2|I"}));
    EXPECT_EQ(company.value("SELECT konyvelheto FROM WNAVIMPLSTTEST WHERE szlasorsz='B-1'"), "N");
    selectRow(form.dbgDetails, 0);
    form.bbnAllDetails->click();
    EXPECT_EQ(company.value("SELECT konyvelheto FROM WNAVIMPLSTTEST WHERE szlasorsz='B-1'"), "I");

    // Merging and unmerging B.
    form.bbnMerge->click();
    EXPECT_EQ(form.bbnMerge->text(), "Minden tétel &külön soron");
    EXPECT_EQ(company.value("SELECT osszevonva FROM WNAVIMPLSTTEST WHERE szlasorsz='B-1'"), "I");
    form.bbnMerge->click();
    EXPECT_EQ(company.value("SELECT osszevonva FROM WNAVIMPLSTTEST WHERE szlasorsz='B-1'"), "N");

    // A's line approved from the grid's first line; A's payment code changed in the head grid.
    selectRow(form.dbgHead, 0);
    form.bbnAllDetails->click();
    EXPECT_TRUE(edit(form.dbgHead, 0, "kfizmod", "3"));
    EXPECT_EQ(company.rows("SELECT szlasorsz, konyvelheto, kfizmod FROM WNAVIMPLSTTEST ORDER BY 1"),
              QStringList({"A-1|I|3", "B-1|I|01"}));

    form.bbnLekonyveles->click();
    EXPECT_TRUE(
        form.mmResult->toPlainText().endsWith("2 bizonylat rögzítve, 1 új partner adatai tárolva."))
        << form.mmResult->toPlainText().toStdString();
    EXPECT_EQ(company.rows("SELECT TIPUS, BIZSZAM, ADATOK FROM BIZFEJ ORDER BY TIPUS DESC"),
              QStringList({"P1|K00001|03", "B1|00001|01"}));
    EXPECT_EQ(cell(form.dbgHead, 0, "konyvelheto"), "K");
    EXPECT_EQ(cell(form.dbgHead, 1, "konyvelheto"), "K");
    EXPECT_TRUE(dialogs.asked().isEmpty());

    // The window as the bookkeeper sees it (kept where the variable says).
    if (const QByteArray keep = qgetenv("WZUNO_KEEP_FORM_PNG"); !keep.isEmpty())
        form.grab().save(QString::fromLocal8Bit(keep));
}

// Two suppliers' invoices of one number: each shows, and approves, only its
// own lines.
TEST_F(FormNavImportTest, TheLineGridShowsOnlyTheLinesOfItsSuppliersInvoice)
{
    TfrmNAVImport form(company.db);
    form.show();
    read(form);
    EXPECT_EQ(company.rows("SELECT szlasorszam, kelte, eadoszam FROM WNAVIMPTETLSTTEST"
                           " WHERE szlasorszam='A-1'"),
              QStringList{"A-1|2024-03-01|22222222"});
    company.exec("INSERT INTO WNAVIMPLSTTEST (konyvelheto, osszevonva, knaplo, kfizmod, szlasorsz,"
                 " kelte, teljesites, penznem, eadoszam, enev) VALUES ('N', 'N', 'B1', '01', 'A-1',"
                 " '2024-03-01', '2024-03-01', 'HUF', '33333333', 'Másik Kft.')");
    company.exec("INSERT INTO WNAVIMPTETLSTTEST (jovahagyva, szlasorszam, tetsorsz, megnev,"
                 " tnettodev, tartozik, kovetel, afakont, afakod, kelte, eadoszam) VALUES"
                 " ('N', 'A-1', 1, 'Más 1', 300, '5', '4541', '466', 'N27', '2024-03-01',"
                 " '33333333'), ('N', 'A-1', 2, 'Más 2', 200, '5', '4541', '466', 'N27',"
                 " '2024-03-01', '33333333')");
    form.dbgDetailsExit(); // reopens the head grid
    QMap<QString, int> lines;
    for (int row = 0; row < model(form.dbgHead).rowCount(); ++row) {
        selectRow(form.dbgHead, row);
        if (cell(form.dbgHead, row, "szlasorsz") != "A-1")
            continue;
        const QString supplier = cell(form.dbgHead, row, "eadoszam");
        lines[supplier] = model(form.dbgDetails).rowCount();
        if (supplier == "33333333")
            form.bbnAllDetails->click();
    }
    EXPECT_EQ(lines, (QMap<QString, int>{{"22222222", 1}, {"33333333", 2}}));
    EXPECT_EQ(company.rows("SELECT eadoszam, jovahagyva FROM WNAVIMPTETLSTTEST WHERE"
                           " szlasorszam='A-1' ORDER BY eadoszam, tetsorsz"),
              QStringList({"22222222|N", "33333333|I", "33333333|I"}));
    EXPECT_EQ(company.rows("SELECT eadoszam, konyvelheto FROM WNAVIMPLSTTEST WHERE"
                           " szlasorsz='A-1' ORDER BY eadoszam"),
              QStringList({"22222222|N", "33333333|I"}));
}

TEST_F(FormNavImportTest, AFailedReadShowsTheServiceErrorAndNoCount)
{
    TfrmNAVImport form(company.db);
    peer.setRawAnswer(200, QByteArray());
    dialogs.ok();
    read(form);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_FALSE(form.mmResult->toPlainText().contains("Beolvasott számlák"));
    EXPECT_EQ(form.dbgHead->model()->rowCount(), 0);
}

} // namespace
