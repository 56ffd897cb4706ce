// The cash count: the book balance of the cash account (cancelled lines and
// vouchers left out, the previous year while the year is not opened), the
// shortage and surplus, the printed count with its fourteen rows and the
// report printer started from the program folder; the form offscreen.
#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/settings/programsettings.h"
#include "core/text/codepages.h"
#include "listings/cash/cashcount.h"
#include "listings/cash/formprovancs.h"
#include "tests/listings/checks/checkformtest.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace wz;

namespace {

class CashCount : public wztest::CheckFormTest {
protected:
    void SetUp() override
    {
        CheckFormTest::SetUp();
        book.account("3810", "P");
        voucher("0001", "2024-03-01", "3810", "9110", 60050);
        voucher("0002", "2024-03-02", "3810", "9110", 1000, {{"HIBAJEL", "'S'"}});
        voucher("0003", "2024-03-03", "3810", "9110", 700, {}, "'S'");
        voucher("0004", "2023-06-01", "3810", "9110", 500, {}, "''", 2023);
        voucher("0005", "2024-03-04", "9110", "3810", 0.5);
        voucher("0006", "2024-03-11", "3810", "9110", 9999);
    }
    void voucher(const QString &number, const QString &date, const QString &debit,
                 const QString &credit, double ft, QMap<QString, QString> more = {},
                 const QString &cancelled = "''", int year = 2024)
    {
        book.head("P1", number, "PT", year,
                  {{"DATUM1", book.q(date)}, {"DATUM2", book.q(date)}, {"ALL1", cancelled}});
        book.line("P1", number, 1, debit, credit, ft, year, more);
    }
    QStringList data(const QString &item) const
    {
        QFile f(ProgramSettings().PrivateDir + "provancs.xml");
        QStringList found;
        if (!f.open(QIODevice::ReadOnly))
            return found;
        for (const QString &l : DecodeText(f.readAll(), CodePage::Windows1250).split("\r\n"))
            if (l.startsWith(item + '='))
                found << l.mid(item.size() + 1);
        return found;
    }
};

TEST_F(CashCount, BookBalanceOfTheCashAccount)
{
    const QDate day(2024, 3, 10);
    EXPECT_DOUBLE_EQ(CashBookBalance(book.db, "3810", day, true), 60049.5);
    EXPECT_DOUBLE_EQ(CashBookBalance(book.db, "3810", day, false), 60549.5);
    EXPECT_DOUBLE_EQ(CashBookBalance(book.db, " ", day, true), 0);
}

TEST_F(CashCount, ShortageAndSurplus)
{
    struct Case {
        QList<CashCountEntry> entries;
        double book, counted, shortage, surplus;
    };
    const QList<Case> cases{
        {{{20000, 3}, {5, 7}}, 60050, 60035, 15, 0},
        {{{20000, 3}, {5, 7}}, 60035, 60035, 0, 0},
        {{{1000, 2}}, 0, 2000, 0, 2000},
        {{{1, 1}}, 0.5, 1, 0, 0.5},
    };
    for (const Case &c : cases) {
        const CashCountTotals t = CashCountFigures(c.entries, c.book);
        EXPECT_EQ(t.counted, c.counted);
        EXPECT_EQ(t.shortage, c.shortage) << c.book;
        EXPECT_EQ(t.surplus, c.surplus) << c.book;
    }
}

TEST_F(CashCount, TheFormCountsSavesAndPrints)
{
    const QString companyBefore = ProgramSettings().CompanyName;
    ProgramSettings().CompanyName = "Minta Kft.";
    TfrmProvancs form(book.db);
    ProgramSettings().CompanyName = companyBefore;
    EXPECT_EQ(form.lblCegnev->text(), "Minta Kft."); // the company counted
    form.medpkontir->setText("3810");
    form.dteDatum->SetValue(QDate(2024, 3, 10));
    form.ComputeBookBalance();
    EXPECT_DOUBLE_EQ(form.cedKonyvszerint->Value(), 60049.5);
    form.findChild<TCurrencyEdit *>("cedDb20000")->SetValue(3);
    form.findChild<TCurrencyEdit *>("cedDb5")->SetValue(7);
    form.ComputeTotals();
    EXPECT_EQ(form.findChild<TCurrencyEdit *>("cedErtek5")->Value(), 35);
    EXPECT_EQ(form.cedLeltar->Value(), 60035);
    EXPECT_DOUBLE_EQ(form.cedHiany->Value(), 14.5);
    EXPECT_EQ(form.cedTobblet->Value(), 0);

    form.medPnaplo->setText("P1");
    form.chbNyitva->setChecked(false);
    form.BtnNyomtat->click();
    const QStringList faces = data("wfdCimlet");
    ASSERT_EQ(faces.size(), 14);
    EXPECT_EQ(faces.first(), "20 000 Ft");
    EXPECT_EQ(faces.last(), "1 Ft");
    EXPECT_EQ(data("wfdDb").first(), "3");
    EXPECT_EQ(data("wfdHiany"), QStringList{"14.50"});
    // The report printer by its path in the program folder, the shipped
    // templates twice.
    const QStringList args = PrinterArguments();
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[1], ProgramSettings().ProgramDir + "sema/alap/");
    EXPECT_EQ(args[2], args[1]);
    const CashCountSettings saved = LoadCashCountSettings(
        CashCountSettingsFile(ProgramSettings().ProgramDir, ProgramSettings().CompanyAlias));
    EXPECT_EQ(saved.journal, "P1");
    EXPECT_EQ(saved.account, "3810");
    EXPECT_FALSE(saved.yearOpened);

    // "Törlés": every count 0, the whole book balance missing.
    form.BtnTorles->click();
    EXPECT_EQ(form.cedLeltar->Value(), 0);
    EXPECT_DOUBLE_EQ(form.cedHiany->Value(), 60049.5);
}

} // namespace
