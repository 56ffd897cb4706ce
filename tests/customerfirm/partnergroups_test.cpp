// The partner groups of a year: the tree and its choice, the group list's
// data file and the error kinds A to D of the error list.
#include "core/text/codepages.h"
#include "customerfirm/formpartcsoplek.h"
#include "customerfirm/partnergroups.h"
#include "tests/customerfirm/supplementdb.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTreeWidget>

using namespace wz;

namespace {

class PartnerGroups : public ::testing::Test {
protected:
    wztest::SupplementDb company;
    ListingTarget target;

    void SetUp() override
    {
        const char *names[] = {"Alfa", "Béta", "Gamma", "Delta", "Epszilon", "Zeta"};
        for (int i = 1; i <= 6; ++i)
            company.partner(QString("P%1").arg(i), names[i - 1]);
        company.record("P1", 2024, 2024, {"PGROUP='G1'", "TARTALEK1='P1'"}); // its own
        company.record("P2", 2024, 2024, {"PGROUP='G1'", "TARTALEK1='P5'"});
        company.record("P3", 2024, 2024, {"PGROUP='G2'", "TARTALEK1='P5'"}); // P5: two groups
        company.record("P4", 2024, 2024, {"PGROUP='G2'", "TARTALEK1='P6'"}); // G2: two
        company.record("P4", 2030, 2030, {"PGROUP='G2'", "TARTALEK1='P6'"});
        company.record("P4", 2030, 2030, {"PGROUP='G2'", "TARTALEK1='P6'"}); // beyond 2028
        company.record("P6", 2024, 2027, {"PGROUP=''", "TARTALEK1='P1'"});   // no group
        company.record("P6", 2027, 2028, {"PGROUP=''", "TARTALEK1='P1'"});   // 2027 twice
        company.record("P5", 2023, 2023, {"PGROUP='G9'"});                   // not of 2024
        const TProgramSettings &s = ProgramSettings();
        target = {s.ProgramDir, s.PrivateDir, s.CompanyAlias};
    }
};

TEST_F(PartnerGroups, TheTreeShowsTheGroupsOfTheYearAndChoosesByDoubleClick)
{
    TFormPartcsoplek form(company.db, 2024);
    form.FormActivate();
    QTreeWidgetItem *root = form.Tree->topLevelItem(0);
    ASSERT_EQ(root->text(0), "Partner Csoportok");
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "G1");
    EXPECT_EQ(root->child(1)->text(0), "G2");
    EXPECT_EQ(root->child(1)->child(0)->text(0), "Delta");
    EXPECT_EQ(root->child(1)->child(1)->text(0), "Gamma");
    EXPECT_FALSE(form.ChosenGroup());

    form.TreeDblClick(root->child(1)->child(0));
    EXPECT_EQ(form.ChosenGroup(), QString("G2"));
    form.FormActivate(); // again: nothing chosen, the nodes not doubled
    EXPECT_FALSE(form.ChosenGroup());
    EXPECT_EQ(root->childCount(), 2);
    form.TreeDblClick(root->child(0));
    EXPECT_EQ(form.ChosenGroup(), QString("G1"));
    form.TreeDblClick(root);
    EXPECT_FALSE(form.ChosenGroup());

    TFormPartcsoplek empty(company.db, 2019);
    empty.FormActivate();
    EXPECT_EQ(empty.Tree->topLevelItem(0)->childCount(), 0);
}

TEST_F(PartnerGroups, TheGroupListGroupsByGroup)
{
    PrintGroupList(company.db, target, 2024, false);
    const QString file = target.privateDir + "PCsopLIST.xml";
    EXPECT_EQ(wztest::ReportFieldValues(file, "PGROUP"), (QStringList{"G1", "G2"}));
    EXPECT_EQ(wztest::ReportFieldValues(file, "PARTNER"), (QStringList{"P1", "P2", "P4", "P3"}));
}

TEST_F(PartnerGroups, TheErrorListFindsEachKind)
{
    PrintGroupErrors(company.db, target, 2024, "WS1", false);
    const QString file = target.privateDir + "PKIEGH1LIST.xml";
    const QStringList kinds = wztest::ReportFieldValues(file, "hibaTipus");
    const QStringList codes = wztest::ReportFieldValues(file, "PartnerKod");
    ASSERT_EQ(kinds.size(), codes.size());
    QStringList found;
    for (qsizetype i = 0; i < kinds.size(); ++i)
        found << kinds[i].left(1) + " " + codes[i];
    found.sort();
    EXPECT_EQ(found, (QStringList{"A P2", "A P3", "B P3", "B P4", "C P6", "D P6"}));
    EXPECT_TRUE(kinds.contains(QString::fromLatin1(
        EncodeText(u"D. a 2027 -es évhez több PKIEG rekord van", CodePage::Windows1250))));
    EXPECT_EQ(company.raw("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                          "TABLE_SCHEMA=DATABASE() AND TABLE_NAME LIKE 'wpkieghiba%'"),
              QStringList{"0"});
}

} // namespace
