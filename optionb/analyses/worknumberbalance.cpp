#include "optionb/analyses/worknumberbalance.h"

#include "core/sql/sqlfield.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/workbook/workbooksheet.h"

#include <algorithm>

namespace wz {

namespace {

QString Half(const QString &work, int year, int firstMonth, int lastMonth, const QString &account,
             const QString &sign)
{
    const QString y = QString::number(year);
    return QStringLiteral("INSERT INTO ") + work +
           QStringLiteral(" (ev, hotol, hoig, fksz, msz, fksznev, egyenleg) SELECT T.EV, ") +
           QString::number(firstMonth) + QStringLiteral(", ") + QString::number(lastMonth) +
           QStringLiteral(", T.") + account + QStringLiteral(", T.GYAZON1, G.GYNEV, ") + sign +
           QStringLiteral("SUM(T.FT) FROM BIZTET T JOIN GYUJTOK G ON G.EV=T.EV AND G.GYAZON=T.") +
           account + QStringLiteral(" WHERE T.EV=") + y + QStringLiteral(" AND T.HO BETWEEN ") +
           QString::number(firstMonth) + QStringLiteral(" AND ") + QString::number(lastMonth) +
           QStringLiteral(" AND T.HIBAJEL<>'S' GROUP BY T.EV, T.") + account +
           QStringLiteral(", T.GYAZON1, G.GYNEV");
}

} // namespace

void FillWorkNumberBalances(TUniSQLDatabase &db, const TWorkTable &work, int year, int firstMonth,
                            int lastMonth)
{
    const QString w = work.Sql();
    SqlExec(db, QStringLiteral("CREATE TABLE ") + w +
                    QStringLiteral(" (ev integer, hotol integer, hoig integer, fksz char(8),"
                                   " msz char(12), fksznev char(60), egyenleg numeric(16,2))"));
    SqlExec(db,
            Half(w, year, firstMonth, lastMonth, QStringLiteral("KONT1"), QStringLiteral("0-")));
    SqlExec(db, Half(w, year, firstMonth, lastMonth, QStringLiteral("KONT2"), QString()));
    SqlExec(db, QStringLiteral("UPDATE ") + w + QStringLiteral(" SET msz='' WHERE msz='-'"));
}

void OpenWorkNumberBalances(TUniSQLQuery &query, TUniSQLDatabase &db, const TWorkTable &work)
{
    query.SetDatabase(&db);
    query.SetSQL(QStringLiteral("SELECT ev, hotol, hoig, fksz, msz, fksznev,"
                                " CAST(SUM(egyenleg) AS DECIMAL(16,2)) AS egyenleg FROM ") +
                 work.Sql() +
                 QStringLiteral(" GROUP BY ev, hotol, hoig, fksz, msz, fksznev"
                                " ORDER BY ev, hotol, hoig, fksz, msz"));
    query.Open();
}

bool WriteQueryToXls(TUniSQLQuery &query, const QString &fileName, QString &error,
                     const std::function<void()> &step)
{
    TWorkbookSheet sheet(QStringLiteral("Data"));
    sheet.Styles = {{TWorkbookAlign::General, QStringLiteral("Arial"), 10},
                    {TWorkbookAlign::Left, QStringLiteral("Ms Sans Serif"), 10, true}};
    const int columns = query.FieldCount();
    for (int c = 0; c < columns; ++c) {
        const TSqlField &f = query.Fields(c);
        sheet.SetText(c, 0, 1, f.FieldName());
        int width = f.DataType() == TFieldType::String    ? (f.Size() + 1) * 256
                    : f.DataType() == TFieldType::Integer ? 4000
                                                          : 5000;
        width = std::max(width, (int(f.FieldName().size()) + 2) * 256);
        sheet.SetColumnWidth(c, width);
    }
    int row = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        ++row;
        for (int c = 0; c < columns; ++c) {
            const TSqlField &f = query.Fields(c);
            if (f.DataType() == TFieldType::String)
                sheet.SetText(c, row, 0, f.AsString().trimmed());
            else if (f.DataType() == TFieldType::Integer || f.DataType() == TFieldType::Float)
                sheet.SetNumber(c, row, 0, f.AsFloat(), f.AsString());
            else
                sheet.SetText(c, row, 0, f.AsString());
        }
        if (step)
            step();
    }
    return WriteWorkbookFile(sheet, fileName, error);
}

} // namespace wz
