// The three searches of a linked voucher on eight fixture vouchers, the
// windows of the two searches from a first year, and the two partner
// completions (the posting line's and the search's).
#include "core/sql/sqlliterals.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/postinglines/postinglinestestdb.h"
#include "vouchers/postinglines/formkapcsbizker.h"
#include "vouchers/postinglines/linkedvouchersearch.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace wz;

namespace {

class LinkedSearchTest : public ::testing::Test {
protected:
    LinkedSearchTest()
    {
        // journal, number, kind, payable, paid, due date, original number, cancelled
        const QStringList vouchers = {
            "K1|K1/0001|KI|100|0|2024-04-10|E-1|",  "K1|K1/0002|KI|95|0|2024-04-01|E-2|",
            "K1|K1/0003|KI|110|0|2024-05-01|E-3|",  "K1|K1/0004|KI|89|0|2024-03-01|E-4|",
            "K1|K1/0005|KI|111|0|2024-03-02|12%A|", "K1|K1/0006|KI|100|0|2024-04-02|E-6|S",
            "B1|B1/0001|BE|100|0|2024-04-05|E-7|",  "K1|K1/0007|KI|50|50|2024-04-06|12XA|"};
        for (const QString &v : vouchers) {
            const QStringList c = v.split('|');
            t.exec(QString("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, JELLEG, DEV3, DEV4, DATUM2, "
                           "DATUM3, EBIZSZAM, ALL1) VALUES (2024, '%1', '%2', '%3', %4, %5, "
                           "'2024-02-01', '%6', '%7', '%8')")
                       .arg(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]));
            t.exec(
                QString("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, PAZON,"
                        " GYAZON1) VALUES (2024, '%1', '%2', 1, '%3', '%4', '12345601', "
                        "'MSZ1')")
                    .arg(c[0], c[1], c[2] == "BE" ? "521" : "311", c[2] == "BE" ? "454" : "911"));
        }
    }

    // The first three columns of the rows: "journal/number".
    QStringList found(const QString &sql)
    {
        QStringList out;
        for (const QString &row : t.rows(sql))
            out << row.section('|', 2, 2);
        return out;
    }

    wztest::PostingLinesTestDb t;
};

} // namespace

TEST_F(LinkedSearchTest, TheOpenItemSearchByItsCriteria)
{
    OpenItemSearch s;
    s.year = 2024;
    s.criterion = OpenItemCriterion::OpenAmount;
    s.openAmount = 100;
    s.tenPercent = true;
    EXPECT_EQ(found(OpenItemSearchSql(s)),
              (QStringList{"K1/0002", "B1/0001", "K1/0001", "K1/0003"}));
    s.tenPercent = false;
    EXPECT_EQ(found(OpenItemSearchSql(s)), (QStringList{"B1/0001", "K1/0001"}));
    s.orderColumn = 3; // the number's title clicked
    EXPECT_EQ(found(OpenItemSearchSql(s)), (QStringList{"B1/0001", "K1/0001"}));

    OpenItemSearch j;
    j.year = 2024;
    j.criterion = OpenItemCriterion::JournalNumber;
    j.journal = "K1";
    j.number = "K1\\000";
    EXPECT_EQ(found(OpenItemSearchSql(j)),
              (QStringList{"K1/0001", "K1/0002", "K1/0003", "K1/0004", "K1/0005"}));
    j.onlyOpenInvoices = false; // the paid one too, never the cancelled one
    EXPECT_EQ(found(OpenItemSearchSql(j)).size(), 6);

    OpenItemSearch e;
    e.year = 2024;
    e.criterion = OpenItemCriterion::ExternalNumber;
    e.externalNumber = "E-6";
    EXPECT_TRUE(found(OpenItemSearchSql(e)).isEmpty());
    e.externalNumber = "x' OR '1'='1";
    EXPECT_TRUE(found(OpenItemSearchSql(e)).isEmpty());

    OpenItemSearch p;
    p.year = 2024;
    p.criterion = OpenItemCriterion::Partner;
    p.partner = "123456-01";
    EXPECT_EQ(found(OpenItemSearchSql(p)).size(), 6);
    p.criterion = OpenItemCriterion::WorkNumber;
    p.workNumber = "MSZ1";
    EXPECT_EQ(found(OpenItemSearchSql(p)).size(), 6);
    p.criterion = OpenItemCriterion::Date;
    p.date = QDate(2024, 2, 2);
    EXPECT_TRUE(found(OpenItemSearchSql(p)).isEmpty());
}

TEST_F(LinkedSearchTest, TheOriginalNumberSearchBySideAndLiterally)
{
    ExternalNumberSearch s;
    s.firstYear = 2024;
    s.text = "e-";
    s.direction = "?"; // income
    EXPECT_EQ(found(ExternalNumberSearchSql(s)),
              (QStringList{"K1/0004", "K1/0002", "K1/0006", "K1/0001", "K1/0003"}));
    EXPECT_EQ(ExternalNumberSideLabel("?"), "(Csak bevételek!)");
    s.direction = "-";
    EXPECT_EQ(found(ExternalNumberSearchSql(s)), QStringList{"B1/0001"});
    EXPECT_EQ(ExternalNumberSideLabel("-"), "(Csak kiadások!)");

    s.direction = "+";
    s.text = "12%";
    s.onlyUnpaid = false;
    EXPECT_EQ(found(ExternalNumberSearchSql(s)), QStringList{"K1/0005"});
    s.text = "12";
    EXPECT_EQ(found(ExternalNumberSearchSql(s)).size(), 2);
    s.onlyUnpaid = true;
    EXPECT_EQ(t.rows(ExternalNumberListSql(s)),
              (QStringList{"12%A", "E-1", "E-2", "E-3", "E-4", "E-6"}));

    // A typed "%3" is text, not the statement's third place.
    t.exec("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, JELLEG, DEV3, DEV4, DATUM3, EBIZSZAM, ALL1) "
           "VALUES (2024, 'K1', 'K1/0008', 'KI', 10, 0, '2024-04-20', " +
           SqlText("7%3'\\B") + ", '')");
    s.text = "7%3'\\";
    EXPECT_EQ(found(ExternalNumberSearchSql(s)), QStringList{"K1/0008"});
}

TEST_F(LinkedSearchTest, ThePartnerSearchSkipsCancelledAndPaidVouchers)
{
    PartnerNameSearch s;
    s.firstYear = 2024;
    s.name = "teszt";
    EXPECT_EQ(found(PartnerNameSearchSql(s)),
              (QStringList{"K1/0004", "K1/0005", "K1/0002", "B1/0001", "K1/0001", "K1/0003"}));
    s.debit3145 = true; // a customer debit
    EXPECT_EQ(found(PartnerNameSearchSql(s)).size(), 5);
    s.debit3145 = false;
    s.credit4531 = true; // a supplier credit
    EXPECT_EQ(found(PartnerNameSearchSql(s)), QStringList{"B1/0001"});
    s.credit4531 = false;
    s.onlyUnpaid = false;
    EXPECT_EQ(found(PartnerNameSearchSql(s)).size(), 7); // the paid one too
    s.name = "T%";
    EXPECT_TRUE(found(PartnerNameSearchSql(s)).isEmpty());

    // A typed "%2" is text, not the statement's second place.
    t.exec("UPDATE PARTNER SET PNEV1=" + SqlText("Teszt 5%2 O'B\\ Kft") +
           " WHERE PAZON='12345601'");
    s.name = "teszt 5%2 o'b\\";
    EXPECT_EQ(found(PartnerNameSearchSql(s)).size(), 7);
}

// As the posting forms open them: OK waits for a search that finds rows,
// F2 searches, a column title orders by its column, Enter in the list takes
// the row into the posting line.
TEST_F(LinkedSearchTest, TheFirstYearSearchWindowsTakeTheChosenRowIntoTheLine)
{
    wztest::ScriptedDialogs dialogs;
    TFormkbkerEbsz byNumber(t.db, "?", 2024);
    byNumber.EditEbiz->setCurrentText("e-");
    TFormkbkerpart byPartner(t.db, "?", 2024, "teszt");
    struct Case {
        LinkedYearSearchForm *form;
        const char *first, *byNumberColumn;
    } const cases[] = {{&byNumber, "K1/0004", "K1/0001"}, {&byPartner, "K1/0004", "B1/0001"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form->objectName().toStdString());
        dialogs.form(c.form->objectName(), [&c](QDialog &d) {
            auto &f = dynamic_cast<LinkedYearSearchForm &>(d);
            f.show();
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            EXPECT_FALSE(f.BtnOK->isEnabled());
            f.SpinEv->setFocus();
            QTest::keyClick(f.SpinEv, Qt::Key_F2);
            EXPECT_TRUE(f.BtnOK->isEnabled());
            EXPECT_EQ(f.ChosenNumber(), c.first);
            emit f.Grid->horizontalHeader()->sectionClicked(2);
            EXPECT_EQ(f.ChosenNumber(), c.byNumberColumn);
            QTest::keyClick(f.Grid, Qt::Key_Return);
            return f.result();
        });
        TKontirRekord line;
        ASSERT_TRUE(ChosenVoucherIntoLine(*c.form, line));
        EXPECT_EQ(line.KAPCSBIZ_EV, "2024");
        EXPECT_EQ(line.KAPCSBIZ_BSZ, c.byNumberColumn);
    }
}

TEST(PartnerCompletion, EachFormHasItsOwnRule)
{
    const struct {
        QString typed, search, line;
    } cases[] = {{"123-4", "000123-40", "00001234"},
                 {"123", "000123-00", "00012300"},
                 {"123456-01", "123456-01", "12345601"},
                 {"1234567", "1234567-00", "01234567"}};
    for (const auto &c : cases) {
        EXPECT_EQ(CompleteSearchPartner(c.typed), c.search) << c.typed.toStdString();
        EXPECT_EQ(CompletePostingPartner(c.typed), c.line) << c.typed.toStdString();
    }
}
