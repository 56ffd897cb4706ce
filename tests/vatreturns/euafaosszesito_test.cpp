// Option program A's EU VAT summary dialog offscreen: the period of the
// quarter before today's and the content boxes of the period end's year.
#include "vatreturns/euafaosszesito.h"

#include "core/controls/dateedit.h"
#include "core/forms/formsetup.h"
#include "core/text/codepages.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

using namespace wz;

namespace {

TEST(EuVatSummaryPeriod, IsTheCalendarQuarterBeforeTodays)
{
    const struct {
        QDate today, from, to;
    } cases[] = {
        {{2012, 2, 15}, {2011, 10, 1}, {2011, 12, 31}},
        {{2012, 3, 31}, {2011, 10, 1}, {2011, 12, 31}},
        {{2012, 4, 1}, {2012, 1, 1}, {2012, 3, 31}},
        {{2012, 6, 30}, {2012, 1, 1}, {2012, 3, 31}},
        {{2012, 7, 1}, {2012, 4, 1}, {2012, 6, 30}},
        {{2012, 10, 1}, {2012, 7, 1}, {2012, 9, 30}},
        {{2012, 12, 31}, {2012, 7, 1}, {2012, 9, 30}},
    };
    for (const auto &c : cases) {
        const auto [from, to] = PreviousCalendarQuarter(c.today);
        EXPECT_EQ(from, c.from) << c.today.toString().toStdString();
        EXPECT_EQ(to, c.to) << c.today.toString().toStdString();
    }
}

class EuVatSummary : public ::testing::Test {
protected:
    EuVatSummary()
    {
        // The file of 2011 in lower case: the resolver finds it all the same.
        const QStringList lines{
            "VERZIÓ: 8.01",
            "F N    Belföldi ügylet                                    5 18 25",
            "F EUIS Közösségen belüli igénybe vett szolgáltatás        5 18 25 N",
            "L EUIS Közösségen belüli igénybe vett szolgáltatás        5 18 25 N",
            "F EUEX Közösségen belüli adómentes termékértékesítés      0",
            "L EUX",
            ";L EUIM megjegyzés, nem kategória",
        };
        folder.folder.put("afa2011e.ini",
                          EncodeText(lines.join("\r\n") + "\r\n", CodePage::Windows1250));
    }

    QStringList captions(const TEUAFAOsszesito &dialog) const
    {
        QStringList texts;
        for (const QCheckBox *box : dialog.Boxes)
            texts << box->text() + (box->isChecked() ? "" : " (üres)");
        return texts;
    }

    wztest::SettingsFolder folder;
    wztest::ScriptedDialogs dialogs;
};

TEST_F(EuVatSummary, ShowsTheEuTypesOfTheYearsFileAndTheTwoFurtherKinds)
{
    TEUAFAOsszesito dialog;
    EXPECT_EQ(dialog.windowTitle(), "ÁFA Összesítő");
    EXPECT_EQ(HelpContextOf(&dialog), 1);
    dialog.FormActivate(QDate(2012, 2, 15));
    EXPECT_EQ(dialog.Datum1->Value(), QDate(2011, 10, 1));
    EXPECT_EQ(dialog.Datum2->Value(), QDate(2011, 12, 31));
    const QStringList of2011{"EUIS Közösségen belüli igénybe Beszerzés     -- EU Adószámonként",
                             "EUEX Közösségen belüli adóment Ertékesítés   -- EU Adószámonként",
                             "Egyéb EU -ba irányuló értékesítések    -országonként",
                             "Egyéb beszerzések EU -ból     --országonként"};
    EXPECT_EQ(captions(dialog), of2011);
    // Each box two pixels below the one before.
    ASSERT_EQ(dialog.Boxes.size(), 4);
    EXPECT_EQ(dialog.Boxes[0]->y(), 10);
    for (qsizetype i = 1; i < dialog.Boxes.size(); ++i)
        EXPECT_EQ(dialog.Boxes[i]->y(), dialog.Boxes[i - 1]->geometry().bottom() + 3);

    // Another year without its file: the message and no boxes.
    dialogs.ok("Nincs meg a ");
    dialog.Datum2->SetValue(QDate(2013, 3, 31));
    emit dialog.Datum2->Exited();
    EXPECT_EQ(dialogs.asked().value(0).lines.value(0),
              "Nincs meg a " + folder.folder.path() + "AFA2013E.INI fájl!");
    EXPECT_TRUE(dialog.Boxes.isEmpty());
    // Left again unchanged, the list is not built again.
    emit dialog.Datum2->Exited();
    EXPECT_EQ(dialogs.asked().size(), 1);

    dialog.Datum2->SetValue(QDate(2011, 12, 31));
    emit dialog.Datum2->Exited();
    EXPECT_EQ(captions(dialog), of2011);

    // Confirming computes nothing; it only closes.
    dialog.BtnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.asked().size(), 1);
}

} // namespace
