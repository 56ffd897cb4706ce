// The columns of the master-data lists: titles narrower fields cannot cut.
#include "core/browser/datasetmodel.h"
#include "core/forms/formwidgets.h"
#include "core/sql/unisqltable.h"
#include "masterdata/common/listcolumns.h"
#include "tests/support/gridtitles.h"
#include "tests/support/sqltestdb.h"

#include <gtest/gtest.h>

#include <QTableView>
#include <QVBoxLayout>

using namespace wz;

namespace {

// Short fields under the titles the lists give them; the last column is
// the one that stretches, and the sort column's title carries its "*".
TEST(ListColumns, EveryTitleIsReadWhole)
{
    SqlTestDb t;
    t.exec("CREATE TABLE LISTA (SORSZAM char(4), IRSZ char(4), KLTVKELL char(1), "
           "FT_V numeric(14,2))");
    t.exec("INSERT INTO LISTA VALUES ('0001', '1111', 'I', 380)");
    TUniSQLTable table;
    table.SetDatabase(&t.db);
    table.Tablename = QStringLiteral("LISTA");
    table.Open();
    ApplyListColumns(table,
                     {{"SORSZAM", "Sorszám", 0, {}},
                      {"IRSZ", "Irányító sz.", 6, {}},
                      {"KLTVKELL", "Msz.köt", 1, {}},
                      {"FT_V", "Vételi árf.", 1, {}}},
                     "SORSZAM");
    QWidget form;
    QTableView *grid = MakeListGrid(&form);
    (new QVBoxLayout(&form))->addWidget(grid);
    TDataSetModel model;
    model.SetDataSet(&table);
    grid->setModel(&model);
    model.Reload();
    form.resize(200, 200); // narrower than the columns together
    SizeListColumns(grid, model, table);
    form.show();
    EXPECT_EQ(wztest::CutTitles(grid), QStringList());
}

} // namespace
