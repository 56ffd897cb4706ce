// Currency conversion by the rate table of a scratch master database: stored
// rates, rates asked for and stored, individual rates remembered, failures.
#include "core/controls/currencyedit.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/rates/exchangeratetable.h"
#include "masterdata/rates/formatszamit.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sqltestdb.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

const QDate kDay(2024, 3, 15);

// The rate dialog answered with typed units and rate, confirmed with its button.
std::function<int(QDialog &)> typeRate(const QString &rate, const QString &units = QString())
{
    return [rate, units](QDialog &d) {
        auto &f = dynamic_cast<TFormAtszamit &>(d);
        if (!units.isEmpty())
            f.EditMennyiseg->setText(units);
        f.EditFt->setText(rate);
        f.BtnOK->click();
        return f.result();
    };
}

class Conversion : public ::testing::Test {
protected:
    Conversion()
    {
        CreateExchangeRateTable(db.db);
        ClearAdHocRate();
    }
    ~Conversion() override { ClearAdHocRate(); }

    void rate(const QString &bank, const QString &currency, const QDate &day, int units,
              double sell, double middle, double buy)
    {
        db.exec(QString("INSERT INTO ARFOLYAM VALUES ('%1','%2','%3',%4,%5,%6,%7)")
                    .arg(bank, currency, day.toString(Qt::ISODate))
                    .arg(units)
                    .arg(sell)
                    .arg(middle)
                    .arg(buy));
    }
    // Rows of the table as "bank currency day units sell middle buy".
    QStringList rows()
    {
        return wztest::Rows(db.db, "SELECT * FROM ARFOLYAM ORDER BY BANKNEV, PENZNEM, DATUM", ' ');
    }

    SqlTestDb db;
    ScriptedDialogs dialogs;
};

TEST_F(Conversion, StoredRatesForOneUnitAndForAHundredGiveTheSameForints)
{
    rate("OTP", "EUR", kDay, 1, 390.50, 385, 380);
    rate("K&H", "EUR", kDay, 100, 39050, 38500, 38000);
    for (const char *bank : {"OTP", "K&H"}) {
        SCOPED_TRACE(bank);
        EXPECT_EQ(ConvertToHuf(db.db, "EUR", bank, "E", kDay, 1000, AskMissingRateInDialog),
                  390500.0);
        EXPECT_EQ(ConvertToHuf(db.db, "EUR", bank, "K", kDay, 1000, AskMissingRateInDialog),
                  385000.0);
        EXPECT_EQ(ConvertToHuf(db.db, "EUR", bank, "V", kDay, -1, AskMissingRateInDialog), -380.0);
        EXPECT_EQ(ConvertFromHuf(db.db, "EUR", bank, "E", kDay, 390500, AskMissingRateInDialog),
                  1000.0);
    }
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(Conversion, ForintsAreNeverConvertedNorLookedUp)
{
    db.exec("DROP TABLE ARFOLYAM");
    EXPECT_EQ(ConvertToHuf(db.db, "HUF", "OTP", "E", kDay, -1, AskMissingRateInDialog), -1.0);
    EXPECT_EQ(ConvertFromHuf(db.db, "HUF", "OTP", "X", kDay, 12.5, AskMissingRateInDialog), 12.5);
}

TEST_F(Conversion, MissingRateIsAskedStoredAndNotAskedAgain)
{
    dialogs.form("FormAtszamit", typeRate("400"));
    EXPECT_EQ(ConvertToHuf(db.db, "EUR", "OTP", "E", kDay, 2.5, AskMissingRateInDialog), 1000.0);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].caption, "Hiányzó árfolyam (számviteli törvény szerint)");
    EXPECT_EQ(rows(), QStringList{"OTP EUR 2024.03.15 1 400 0 0"});

    EXPECT_EQ(ConvertToHuf(db.db, "EUR", "OTP", "E", kDay, 3, AskMissingRateInDialog), 1200.0);
    EXPECT_EQ(ConvertFromHuf(db.db, "EUR", "OTP", "E", kDay, 1200, AskMissingRateInDialog), 3.0);
    EXPECT_EQ(dialogs.asked().size(), 1);
}

TEST_F(Conversion, AskedUnitsGoIntoTheNewRow)
{
    dialogs.form("FormAtszamit", typeRate("270", "100"));
    EXPECT_EQ(ConvertFromHuf(db.db, "JPY", "OTP", "K", kDay, 2700, AskMissingRateInDialog), 1000.0);
    EXPECT_EQ(rows(), QStringList{"OTP JPY 2024.03.15 100 0 270 0"});
}

TEST_F(Conversion, ZeroRateOfAStoredRowIsAskedWithItsUnitsFixed)
{
    rate("OTP", "USD", kDay, 10, 3600, 0, 3500);
    dialogs.form("FormAtszamit", [](QDialog &d) {
        auto &f = dynamic_cast<TFormAtszamit &>(d);
        EXPECT_FALSE(f.EditMennyiseg->isEnabled());
        EXPECT_EQ(f.EditMennyiseg->text(), "10");
        EXPECT_EQ(f.LabelFajta->text(), "Közép árfolyam");
        f.EditFt->setText("3550");
        f.BtnOK->click();
        return f.result();
    });
    EXPECT_EQ(ConvertToHuf(db.db, "USD", "OTP", "K", kDay, 20, AskMissingRateInDialog), 7100.0);
    EXPECT_EQ(rows(), QStringList{"OTP USD 2024.03.15 10 3600 3550 3500"});
}

TEST_F(Conversion, TheQuestionIsTheCallersAndWithoutOneAMissingRateStaysMissing)
{
    rate("OTP", "USD", kDay, 10, 3600, 0, 3500);
    EXPECT_FALSE(ConvertToHuf(db.db, "EUR", "OTP", "E", kDay, 1, {}).has_value());
    EXPECT_FALSE(ConvertFromHuf(db.db, "USD", "OTP", "K", kDay, 1, {}).has_value());
    EXPECT_TRUE(dialogs.asked().isEmpty());

    QList<MissingRateQuestion> asked;
    const AskMissingRate ask = [&asked](const MissingRateQuestion &q) {
        asked << q;
        return std::optional<TypedRate>(TypedRate{1, 3550});
    };
    // The stored row keeps its units; the typed rate is for them.
    EXPECT_EQ(ConvertToHuf(db.db, "USD", "OTP", "K", kDay, 20, ask), 7100.0);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].bank + " " + asked[0].currency + " " + asked[0].kindLabel,
              "OTP USD Közép árfolyam");
    EXPECT_EQ(asked[0].day, kDay);
    EXPECT_EQ(asked[0].units, 10);
    EXPECT_FALSE(asked[0].unitsEditable);
    EXPECT_EQ(rows(), QStringList{"OTP USD 2024.03.15 10 3600 3550 3500"});
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(Conversion, FailuresGiveNoValueAndStoreNothing)
{
    rate("OTP", "EUR", kDay, 0, 390, 390, 390);
    rate("CIB", "EUR", kDay, 1, 390, 0, 390);
    struct Case {
        const char *name;
        const char *bank;
        const char *kind;
        bool toHuf;
        const char *message; // the window that must come up
    };
    const Case cases[] = {
        {"kind of a stored row", "CIB", "X", true, "ATszamitFtra hibás fajta paraméter"},
        {"kind of a missing row", "MKB", "X", true, "AtszFtra Hibás Fajta paraméter"},
        {"kind back from forints", "MKB", "Q", false, "AtszFtra Hibás Fajta paraméter"},
        {"units of the row", "OTP", "E", true, "ATszamitFtra hibás Mennyiség az adatbázisban"},
        {"units back from forints", "OTP", "E", false, "hibás Mennyiség"},
        {"cancelled new rate", "MKB", "E", true, nullptr},
        {"cancelled zero rate", "CIB", "K", false, nullptr},
    };
    const QStringList before = rows();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.message)
            dialogs.ok(c.message);
        else
            dialogs.form("FormAtszamit", QDialog::Rejected);
        const std::optional<double> r =
            c.toHuf ? ConvertToHuf(db.db, "EUR", c.bank, c.kind, kDay, 1, AskMissingRateInDialog)
                    : ConvertFromHuf(db.db, "EUR", c.bank, c.kind, kDay, 1, AskMissingRateInDialog);
        EXPECT_FALSE(r.has_value());
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(dialogs.asked()[3].lines.join(' ').contains("OTP EUR2024.03.15"));
}

TEST_F(Conversion, DialogRefusesUnitsBelowOneAndRateZeroAndKeepsAsking)
{
    dialogs.form("FormAtszamit", [&](QDialog &d) {
        auto &f = dynamic_cast<TFormAtszamit &>(d);
        f.EditMennyiseg->setText("0");
        f.EditFt->setText("400");
        f.BtnOK->click();
        EXPECT_EQ(f.result(), 0);
        f.EditMennyiseg->setText("1");
        f.EditFt->setText("0");
        f.BtnOK->click();
        EXPECT_EQ(f.result(), 0);
        f.EditFt->setText("401");
        f.BtnOK->click();
        return f.result();
    });
    dialogs.ok("Nem jó mennyiség adat").ok("Nem jó árfolyam adat");
    // The messages come while the dialog is open: queue them behind the form.
    EXPECT_EQ(ConvertToHuf(db.db, "EUR", "OTP", "E", kDay, 1, AskMissingRateInDialog), 401.0);
}

TEST_F(Conversion, EmptyBankIsWarnedAboutBeforeTheQuestion)
{
    dialogs.ok("FIGYELEM a használandó bank neve nincs megadva!");
    dialogs.form("FormAtszamit", typeRate("390"));
    EXPECT_EQ(ConvertToHuf(db.db, "EUR", "", "E", kDay, 2, AskMissingRateInDialog), 780.0);
    // Back from forints there is no warning.
    dialogs.form("FormAtszamit", typeRate("390"));
    EXPECT_EQ(ConvertFromHuf(db.db, "EUR", "", "E", kDay, 780, AskMissingRateInDialog), 2.0);
}

TEST_F(Conversion, IndividualRateIsAskedOncePerDayAndNeverStored)
{
    rate("A_EGYEDI", "EUR", kDay, 1, 999, 999, 999); // a stored row is no individual rate
    dialogs.form("FormAtszamit", [](QDialog &d) {
        auto &f = dynamic_cast<TFormAtszamit &>(d);
        EXPECT_EQ(f.LabelFajta->text(), "Egyedi árfolyam kezelés");
        f.EditMennyiseg->setText("100");
        f.EditFt->setText("39500");
        f.BtnOK->click();
        return f.result();
    });
    EXPECT_EQ(ConvertToHuf(db.db, "EUR", "A_EGYEDI", "E", kDay, 10, AskMissingRateInDialog),
              3950.0);
    EXPECT_EQ(ConvertToHuf(db.db, "EUR", "A_EGYEDI", "V", kDay, 20, AskMissingRateInDialog),
              7900.0);
    EXPECT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(AdHocRate().rate, 395.0);

    // Another day asks again, and so does the same day once the rate expired.
    dialogs.form("FormAtszamit", typeRate("400"));
    EXPECT_EQ(
        ConvertToHuf(db.db, "EUR", "A_EGYEDI", "E", kDay.addDays(1), 1, AskMissingRateInDialog),
        400.0);
    ExpireAdHocRate();
    dialogs.form("FormAtszamit", typeRate("401"));
    EXPECT_EQ(
        ConvertToHuf(db.db, "EUR", "A_EGYEDI", "E", kDay.addDays(1), 1, AskMissingRateInDialog),
        401.0);
    // The remembered rate is a rate of its currency.
    dialogs.form("FormAtszamit", typeRate("360"));
    EXPECT_EQ(
        ConvertToHuf(db.db, "USD", "A_EGYEDI", "E", kDay.addDays(1), 1, AskMissingRateInDialog),
        360.0);
    EXPECT_EQ(dialogs.asked().size(), 4);
    EXPECT_EQ(rows().size(), 1);

    ClearAdHocRate();
    EXPECT_EQ(AdHocRate().rate, 0.0);
}

} // namespace

namespace {

TEST_F(Conversion, QuestionTakesTheRateTypedWithF9)
{
    wztest::RealDialogs real;
    wztest::whenModal([](QWidget *w) {
        auto *f = dynamic_cast<TFormAtszamit *>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->focusWidget(), f->EditFt);
        EXPECT_EQ(f->LabelBanknev->text(), "OTP");
        EXPECT_EQ(f->LabelDatum->text(), "2024.03.15");
        EXPECT_EQ(f->LabelPenznem->text(), "CHF");
        EXPECT_EQ(f->LabelFajta->text(), "Vételi árfolyam");
        EXPECT_EQ(f->LabelAlappenz->text(), "HUF");
        f->EditFt->selectAll();
        QTest::keyClicks(f->EditFt, "410,25");
        QTest::keyClick(f->EditFt, Qt::Key_F9); // the field is not left first
    });
    EXPECT_EQ(ConvertToHuf(db.db, "CHF", "OTP", "V", kDay, 4, AskMissingRateInDialog), 1641.0);
    EXPECT_EQ(rows(), QStringList{"OTP CHF 2024.03.15 1 0 0 410.25"});
}

} // namespace
