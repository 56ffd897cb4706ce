// The shipped VAT definition files of 2011 and 2012 against the rows of their
// year's return: every row a category feeds is a payable or deductible row of
// that form or one of its of-which rows, and every row the return computation
// reads is a numbered line of the printed layout. (The files of 2009 and 2010
// still carry the later return's rows; see README.)
#include "vatreturns/afakimengine.h"
#include "vatreturns/afakimform65.h"

#include "core/sql/unisqldatabase.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace wz;

namespace {

TEST(ShippedForm65Files, FeedTheRowsOfTheirYearsReturn)
{
    const QString shipped = wztest::sourceDir() + "/shipped/";
    const struct {
        const char *periodId;
        QDate start, end;
    } files[] = {
        {"2011H03", {2011, 3, 1}, {2011, 3, 31}},
        {"2012H03", {2012, 3, 1}, {2012, 3, 31}},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.periodId);
        TUniSQLDatabase db;
        TAfakimEngine e(db, shipped, shipped);
        e.Init();
        e.FromMay2004 = true;
        e.PeriodId = QString::fromLatin1(f.periodId);
        ASSERT_NO_THROW(e.ReadVatDefinitionV8()) << e.DefinitionFileName(false).toStdString();
        const TForm65Version v = Form65VersionOf(f.start, f.end);

        int numbered = 0;
        for (const QString &line : e.Layout) {
            if (line.startsWith(u'@'))
                break;
            if (line.size() > 1 && line.at(1) != u' ')
                ++numbered;
        }
        QSet<int> allowed(v.PayableRows.begin(), v.PayableRows.end());
        allowed.unite(QSet<int>(v.DeductibleRows.begin(), v.DeductibleRows.end()));
        for (const auto &b : v.Bounds)
            allowed << b[0];
        allowed << v.CannotReclaim << v.Reversed << v.NetFromGross;

        QStringList stray;
        for (int k = 1; k <= TVatListEngine::CategoryCount; ++k) {
            const TVatCategory &c = e.Categories[size_t(k)];
            for (int row : {c.Rows1[1], c.Rows1[2], c.Rows1[3], c.Rows2[1], c.Rows3[1], c.Rows1[5],
                            c.Rows1[6], c.Rows1[7], c.Rows1[8], c.Rows1[9]})
                if (row > 0 && !allowed.contains(row))
                    stray << c.Code.trimmed() + ":" + QString::number(row);
        }
        stray.removeDuplicates();
        EXPECT_TRUE(stray.isEmpty()) << stray.join(", ").toStdString();

        QList<int> read{v.PayTotal, v.DedTotal,      v.LastRounded, v.Eva,      v.CarriedIn,
                        v.Balance,  v.AmountPayable, v.Reclaim,     v.Reversed, v.CarriedForward};
        for (const auto &b : v.Bounds)
            read << b[0] << b[1] << b[2];
        for (int row : read)
            EXPECT_LE(row, numbered) << "row " << row;
    }
}

} // namespace
