// The exchange-rate form on a scratch master database, driven by its keys:
// what reaches ARFOLYAM, the checks of the edit panel, the offered bank and
// day, the sort orders, and the table made when it is missing.
#include "core/browser/datasetmodel.h"
#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "masterdata/rates/exchangeratetable.h"
#include "masterdata/rates/formarfoly.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <utility>

using namespace wz;
using wztest::ScriptedDialogs;
using Mode = TMasterDataForm::EditMode;

namespace {

class RateForm : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb company;
    SqlTestDb master;
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        put("BANKOK.INI", "OTP\r\nK&H\r\nMNB\r\n");
        put("Penzek.ini", "EUR\r\nUSD\r\n");
        company.exec("INSERT INTO CEG (EV, ARFBANK) VALUES (2023, 'OTP'), (2024, 'K&H')");
        CreateExchangeRateTable(master.db);
    }
    void put(const QString &name, const QByteArray &text)
    {
        QFile f(programDir.path() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    std::unique_ptr<TFormArfoly> Open()
    {
        auto form = std::make_unique<TFormArfoly>(master.db, &company.db);
        form->OpenRates();
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->Grid->setFocus();
        return form;
    }
    void rate(const char *values)
    {
        master.exec(QString("INSERT INTO ARFOLYAM VALUES (%1)").arg(values));
    }
    QStringList Rates(const QString &order = "BANKNEV, PENZNEM, DATUM")
    {
        return wztest::Rows(master.db, "SELECT * FROM ARFOLYAM ORDER BY " + order);
    }
    static void Type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
};

TEST_F(RateForm, InsertOffersTheCompanysBankAndTheLastInsertedBankAndDay)
{
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "Árfolyamok");
    EXPECT_FALSE(form->BtnLista->isVisible());
    EXPECT_TRUE(form->BtnFrissites->isVisible());
    EXPECT_FALSE(form->BtnLetoltes->isEnabled()); // no download plugged in
    EXPECT_EQ(form->DBCBanknev->count(), 3);
    EXPECT_EQ(form->DBCPenznem->itemText(1), "USD");
    EXPECT_EQ(form->Model->headerData(4, Qt::Horizontal).toString(), "Eladási árf.");

    QTest::keyClick(form->Grid, Qt::Key_Insert);
    ASSERT_EQ(form->Mode(), Mode::New);
    EXPECT_EQ(QApplication::focusWidget(), form->DBCBanknev);
    EXPECT_EQ(form->DBCBanknev->currentText(), "K&H"); // ARFBANK of the last CEG row
    EXPECT_EQ(form->DBDatum->Value(), QDate::currentDate());
    EXPECT_EQ(form->DBFTMenny->text(), "1");
    form->DBCPenznem->setCurrentIndex(0);
    Type(form->DBDatum, "20240315");
    Type(form->DBFTMenny, "100");
    Type(form->DBFTelad, "39050");
    Type(form->DBFTkozep, "38500,5");
    Type(form->DBFTveteli, "38000");
    QTest::keyClick(form->DBFTveteli, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_EQ(Rates(), QStringList{"K&H|EUR|2024.03.15|100|39050|38500.5|38000"});
    EXPECT_EQ(form->OfferedBank(), "K&H");
    EXPECT_EQ(form->OfferedDay(), QDate(2024, 3, 15));

    // The next new row starts from them; Esc drops it.
    QTest::keyClick(form->Grid, Qt::Key_Insert);
    EXPECT_EQ(form->DBCBanknev->currentText(), "K&H");
    EXPECT_EQ(form->DBDatum->text(), "2024.03.15");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(Rates().size(), 1);
}

TEST_F(RateForm, ASecondRowOfTheSameBankCurrencyAndDayIsRefusedButModifyingIsNot)
{
    rate("'OTP','EUR','2024-03-15',1,390,385,380");
    auto form = Open();
    QTest::keyClick(form->Grid, Qt::Key_Insert);
    form->DBCBanknev->setEditText("OTP");
    form->DBCPenznem->setEditText("EUR");
    Type(form->DBDatum, "20240315");
    Type(form->DBFTelad, "400");
    dialogs.ok("Már van ilyen.");
    QTest::keyClick(form->DBFTelad, Qt::Key_F9);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(form->Mode(), Mode::New);
    EXPECT_EQ(QApplication::focusWidget(), form->DBCBanknev);
    QTest::keyClick(form->DBCBanknev, Qt::Key_Escape);

    // F4: bank, currency and day stay; the units take the focus.
    QTest::keyClick(form->Grid, Qt::Key_F4);
    ASSERT_EQ(form->Mode(), Mode::Modify);
    EXPECT_FALSE(form->DBCBanknev->isEnabled());
    EXPECT_FALSE(form->DBCPenznem->isEnabled());
    EXPECT_FALSE(form->DBDatum->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form->DBFTMenny);
    Type(form->DBFTkozep, "386");
    QTest::keyClick(form->DBFTkozep, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(Rates(), QStringList{"OTP|EUR|2024.03.15|1|390|386|380"});
}

TEST_F(RateForm, EveryFailedTestIsToldAndTheFocusEndsOnTheLastOne)
{
    auto form = Open();
    QTest::keyClick(form->Grid, Qt::Key_Insert);
    form->DBCBanknev->setEditText("");
    form->DBCPenznem->setEditText("EUR");
    Type(form->DBFTMenny, "0");
    Type(form->DBFTveteli, "-1");
    dialogs.ok("Hibás mennyiség").ok("Hibás vételi árfolyam").ok("Banknév nem lehet üres");
    QTest::keyClick(form->DBFTveteli, Qt::Key_F9);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.asked()[1].lines, (QStringList{"Hibás vételi árfolyam", "Hiba"}));
    EXPECT_EQ(form->Mode(), Mode::New);
    EXPECT_EQ(QApplication::focusWidget(), form->DBCBanknev);
    EXPECT_TRUE(Rates().isEmpty());
}

// A day that does not exist: "Rendben", clicked or by F9, says why, keeps
// the panel open with the cursor in the day and stores nothing.
TEST_F(RateForm, ADayThatDoesNotExistIsToldOnOK)
{
    auto form = Open();
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"click",
         [&] {
             // A user's click: press and release with the event loop between.
             QTest::mousePress(form->BtnRendben, Qt::LeftButton);
             QCoreApplication::processEvents();
             QTest::mouseRelease(form->BtnRendben, Qt::LeftButton);
         }},
        {"F9", [&] { QTest::keyClick(form->DBDatum, Qt::Key_F9); }},
    };
    for (const auto &[way, confirm] : ways) {
        SCOPED_TRACE(way);
        QTest::keyClick(form->Grid, Qt::Key_Insert);
        ASSERT_EQ(form->Mode(), Mode::New);
        form->DBCPenznem->setEditText("EUR");
        Type(form->DBDatum, "20261305");
        dialogs.ok("Hibás dátum");
        confirm();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(form->Mode(), Mode::New);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->DBDatum->hasFocus(); }, 2000));
        EXPECT_TRUE(Rates().isEmpty());
        QTest::keyClick(form->DBDatum, Qt::Key_Escape);
        ASSERT_EQ(form->Mode(), Mode::None);
    }
}

TEST_F(RateForm, TitlesSortByDayCurrencyOrBankAndOtherTitlesDoNothing)
{
    rate("'OTP','USD','2024-03-14',1,1,1,1");
    rate("'MNB','EUR','2024-03-15',1,1,1,1");
    rate("'OTP','EUR','2024-03-13',1,1,1,1");
    rate("'CIB','USD','2024-03-15',1,1,1,1");
    auto form = Open();
    auto listed = [&] {
        QStringList rows;
        for (int r = 0; r < form->Model->rowCount(); ++r)
            rows << form->Model->index(r, 0).data().toString() + " " +
                        form->Model->index(r, 1).data().toString() + " " +
                        form->Model->index(r, 2).data().toString();
        return rows;
    };
    // Opened by day; the newest row is current.
    EXPECT_EQ(listed(), (QStringList{"OTP EUR 2024.03.13", "OTP USD 2024.03.14",
                                     "CIB USD 2024.03.15", "MNB EUR 2024.03.15"}));
    EXPECT_EQ(form->CurrentKey(), "MNB\tEUR\t2024-03-15");
    auto click = [&](int section) {
        QHeaderView *h = form->Grid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(section) + 5, h->height() / 2));
    };
    click(1);
    EXPECT_EQ(listed(), (QStringList{"OTP EUR 2024.03.13", "MNB EUR 2024.03.15",
                                     "OTP USD 2024.03.14", "CIB USD 2024.03.15"}));
    EXPECT_EQ(form->CurrentKey(), "MNB\tEUR\t2024-03-15"); // the row stays current
    click(4);
    EXPECT_EQ(listed()[1], "MNB EUR 2024.03.15");
    click(0);
    EXPECT_EQ(listed(), (QStringList{"CIB USD 2024.03.15", "MNB EUR 2024.03.15",
                                     "OTP EUR 2024.03.13", "OTP USD 2024.03.14"}));

    // A click on a cell sorts by its column too; the row clicked stays current.
    auto clickCell = [&](int row, int column) {
        QTableView *g = form->Grid;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(form->Model->index(row, column)).center());
    };
    clickCell(3, 2);
    EXPECT_EQ(listed(), (QStringList{"OTP EUR 2024.03.13", "OTP USD 2024.03.14",
                                     "CIB USD 2024.03.15", "MNB EUR 2024.03.15"}));
    EXPECT_EQ(form->CurrentKey(), "OTP\tUSD\t2024-03-14");
    clickCell(0, 4); // not a sort column
    EXPECT_EQ(listed()[0], "OTP EUR 2024.03.13");
    clickCell(1, 1);
    EXPECT_EQ(listed(), (QStringList{"OTP EUR 2024.03.13", "MNB EUR 2024.03.15",
                                     "OTP USD 2024.03.14", "CIB USD 2024.03.15"}));
}

TEST_F(RateForm, DeleteAsksAndAnEmptyListHasNothingToChange)
{
    rate("'OTP','EUR','2024-03-15',1,390,385,380");
    auto form = Open();
    dialogs.no("Törölni akarja ezt az adatot?");
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    EXPECT_EQ(dialogs.asked()[0].caption, "Törlés");
    EXPECT_EQ(Rates().size(), 1);
    dialogs.yes("Törölni akarja ezt az adatot?");
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    EXPECT_TRUE(Rates().isEmpty());
    dialogs.ok("Nincs adat!").ok("Nincs adat!");
    QTest::keyClick(form->Grid, Qt::Key_F4);
    QTest::keyClick(form->Grid, Qt::Key_Delete);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(form->Mode(), Mode::None);
}

TEST_F(RateForm, DownloadAndRefreshShowWhatOthersStored)
{
    int downloads = 0;
    RateDownloadHook() = [&](QWidget *, TUniSQLTable &rates) {
        EXPECT_EQ(rates.Tablename, "ARFOLYAM");
        ++downloads;
        rate("'MNB','EUR','2024-03-15',1,0,390.12,0");
    };
    struct Unplug {
        ~Unplug() { RateDownloadHook() = nullptr; }
    } unplug;
    auto form = Open();
    ASSERT_TRUE(form->BtnLetoltes->isEnabled());
    QTest::mouseClick(form->BtnLetoltes, Qt::LeftButton);
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(form->Model->rowCount(), 1);
    rate("'OTP','EUR','2024-03-15',1,1,1,1");
    QTest::mouseClick(form->BtnFrissites, Qt::LeftButton);
    EXPECT_EQ(form->Model->rowCount(), 2);
}

TEST_F(RateForm, AMissingTableIsCreatedWhenTheFormOpens)
{
    master.exec("DROP TABLE ARFOLYAM");
    int rows = -1;
    dialogs.form("FormArfoly", [&](QDialog &d) {
        rows = dynamic_cast<TFormArfoly &>(d).Model->rowCount();
        return int(QDialog::Rejected);
    });
    ShowExchangeRates(master.db, &company.db);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(Rates().isEmpty());
    EXPECT_TRUE(master.db.TableNames().contains("arfolyam", Qt::CaseInsensitive));
}

} // namespace
