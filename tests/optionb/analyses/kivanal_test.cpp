// The trial-balance composition: the values over the months, the tree's
// prefix rule, the colour list, and the form offscreen (the accumulation
// stamp, the pie or bar page, the title lines, printing).
#include "optionb/analyses/composition.h"
#include "optionb/analyses/formkivanal.h"

#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace wz;

namespace {

class Composition : public ::testing::Test {
protected:
    wztest::CompanyDb t;

    // code, debit of month m, credit of month m, ... as "code|m:debit:credit|..."
    void account(const QString &spec, int year = 2024)
    {
        const QStringList parts = spec.split('|');
        QString cols = "EV, GYAZON, GYNEV",
                vals = QString("%1, '%2', 'Számla %2'").arg(year).arg(parts.at(0));
        for (int i = 1; i < parts.size(); ++i) {
            const QStringList m = parts.at(i).split(':');
            cols += QString(", TARTOZIK_%1, KOVETEL_%1").arg(m.at(0));
            vals += ", " + m.at(1) + ", " + m.at(2);
        }
        t.exec("INSERT INTO GYUJTOK (" + cols + ") VALUES (" + vals + ")");
    }
    QStringList tree(int year = 2024, int first = 0, int last = 12)
    {
        QStringList out;
        const auto accounts = ReadComposition(t.db, year, first, last);
        for (const CompositionAccount &a : accounts)
            out << a.code + "<" + (a.parent < 0 ? QString("root") : accounts.at(a.parent).code) +
                       "=" + QString::number(a.value);
        return out;
    }
};

TEST_F(Composition, ValuesAndTheTreeFollowThePrefixRule)
{
    account("1|1:100:0");
    account("11|0:50:0|13:1000:0");
    account("111|12:5:0|15:7:0");
    account("12");
    account("2");
    account("21|3:0:40");
    account("4|5:10:60");
    account("454|5:0:30");
    account("11111"); // longer than four characters: not listed
    EXPECT_EQ(tree(), (QStringList{"1<root=100", "11<1=50", "111<11=5", "12<1=0", "2<root=0",
                                   "21<2=-40", "4<root=50", "454<4=30"}));
    // The opening alone; the closing months alone.
    EXPECT_EQ(tree(2024, 0, 0).at(1), "11<1=50");
    EXPECT_EQ(tree(2024, 13, 15).mid(1, 2), (QStringList{"11<1=1000", "111<11=7"}));
}

TEST_F(Composition, ACodeHangsUnderItsPrefixNotUnderItsNeighbour)
{
    for (const char *c : {"1", "11", "21"})
        account(c);
    EXPECT_EQ(tree(), (QStringList{"1<root=0", "11<1=0", "21<root=0"}));
}

TEST_F(Composition, NineHundredShortAccountsAllAppear)
{
    QStringList values;
    for (int n = 1000; n < 1900; ++n)
        values << QString("(2024, '%1', 'x')").arg(n);
    t.exec("INSERT INTO GYUJTOK (EV, GYAZON, GYNEV) VALUES " + values.join(","));
    EXPECT_EQ(ReadComposition(t.db, 2024, 0, 12).size(), 900);
}

TEST(CompositionColours, TwentyOneThenOnFromTheSecond)
{
    EXPECT_EQ(CompositionColour(0), QColor(Qt::red));
    EXPECT_EQ(CompositionColour(1), QColor(0, 255, 0));
    EXPECT_EQ(CompositionColour(8), QColor(0, 0, 128));
    EXPECT_EQ(CompositionColour(9), QColor(80, 0, 128));  // navy + 80
    EXPECT_EQ(CompositionColour(12), QColor(64, 1, 128)); // navy + 320
    EXPECT_EQ(CompositionColour(20), QColor(Qt::black));
    EXPECT_EQ(CompositionColour(21), QColor(0, 255, 0));
    EXPECT_EQ(CompositionColour(40), QColor(Qt::black));
    EXPECT_EQ(CompositionColour(41), QColor(0, 255, 0));
}

TEST_F(Composition, TheFormDrawsPiesAndBarsAndPrints)
{
    ProgramSettings().CompanyName = "Teszt Kft.";
    account("4|1:0:0");
    account("45|1:0:500");
    account("46|1:0:300");
    account("5|1:0:0");
    account("51|1:200:0");
    account("52|1:0:50");
    wztest::ScriptedDialogs dialogs;
    TFormKivanal form(t.db);
    form.EditEv->setValue(2023);
    form.show();
    EXPECT_EQ(form.EditHalmozas->text(), "Nincs halmozva");
    t.exec("INSERT INTO PKOD (KODTIP, KODAZ, KODMEGN) VALUES ('HA', '2024', '2024.12.20 10:00')");
    form.EditEv->setValue(2024);
    EXPECT_EQ(form.EditHalmozas->text(), "2024.12.20 10:00");
    form.BtnOK->click();
    EXPECT_FALSE(form.BtnOK->isEnabled());
    EXPECT_FALSE(form.EditEv->isEnabled());
    QTreeWidgetItem *root = form.TreeView1->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 2);

    // Liabilities with more credit than debit: positive slices of a pie.
    QTreeWidgetItem *four = root->child(0);
    EXPECT_EQ(four->text(0), "4   Számla 4");
    four->setExpanded(true);
    EXPECT_EQ(form.EditErtek->text(), "0.00");
    EXPECT_FALSE(form.PieView->isHidden());
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    auto *pie = static_cast<QPieSeries *>(form.PieView->chart()->series().first());
    ASSERT_EQ(pie->count(), 2);
    EXPECT_EQ(pie->slices().at(0)->label(), "45 ");
    EXPECT_EQ(pie->slices().at(0)->value(), 500);
    EXPECT_EQ(pie->slices().at(1)->color(), QColor(0, 255, 0));
    EXPECT_EQ(form.TitleLines(),
              (QStringList{"Teszt Kft.", "4   Számla 4", "Összetétele  Év:2024 Hó:0-12", "",
                           "45   Számla 45:          500.00", "46   Számla 46:          300.00"}));
    form.NodeSelected(four->child(0));
    EXPECT_EQ(form.EditErtek->text(), "500.00");

    // A negative child: the bar page, the pie hidden.
    root->child(1)->setExpanded(true);
    EXPECT_TRUE(form.PieView->isHidden());
    EXPECT_EQ(form.PageControl1->currentIndex(), 1);
    EXPECT_EQ(form.PageControl1->tabText(1), "Oszlop diagram");
    auto *bars = static_cast<QBarSeries *>(form.BarView->chart()->series().first());
    EXPECT_EQ(bars->name(), "Összetétel");
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets().at(1)->at(0), -50);

    QTemporaryDir out;
    dialogs.form("PrintDialog1", [&](QDialog &d) {
        QPrinter *printer = static_cast<QPrintDialog &>(d).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(out.path() + "/kivanal.pdf");
        return int(QDialog::Accepted);
    });
    form.BtnNyomtatas->click();
    EXPECT_GT(QFileInfo(out.path() + "/kivanal.pdf").size(), 1000);
    EXPECT_EQ(form.BarView->chart()->title(), "");
}

} // namespace
