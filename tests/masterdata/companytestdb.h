#pragma once
// A scratch company database with the shipped tables (and a program folder
// of its own), the rows a test reads back on a connection of its own, and a
// quick way to lay out a chart of accounts.

#include "tests/masterdata/companies/companytest.h"

#include <QStringList>

struct CompanyTestDb : wztest::CompanyDb {
    // Every row of a statement as "a|b|c".
    QStringList rows(const QString &sql) const
    {
        TUniSQLDatabase other;
        Configure(other);
        other.Connect();
        TUniSQLQuery q;
        q.SetDatabase(&other);
        q.SetSQL(sql);
        q.Open();
        QStringList result;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cells;
            for (int i = 0; i < q.FieldCount(); ++i)
                cells << q.Fields(i).AsString();
            result << cells.join(QLatin1Char('|'));
        }
        return result;
    }

    // Accounts of a year: "code" or "code:name" entries, TIPUS left blank.
    void accounts(int year, const QStringList &codes) const
    {
        for (const QString &entry : codes) {
            const QString code = entry.section(QLatin1Char(':'), 0, 0);
            const QString name = entry.section(QLatin1Char(':'), 1);
            exec(QStringLiteral("INSERT INTO GYUJTOK (EV, GYAZON, GYNEV) VALUES (%1, '%2', '%3')")
                     .arg(year)
                     .arg(code, name.isEmpty() ? QStringLiteral("Számla ") + code : name));
        }
    }
};
