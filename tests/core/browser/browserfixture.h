#pragma once
// A three-row table of the kinds of values lists show: texts with accents
// and the characters that exports must escape, a number, an amount and a date.

#include "core/browser/fielddisplay.h"
#include "core/sql/unisqltable.h"
#include "tests/support/sqltestdb.h"

struct BrowserFixtureDb : SqlTestDb {
    BrowserFixtureDb()
    {
        exec("CREATE TABLE DOLG (KOD char(8), NEV char(30), DB int, OSSZEG numeric(14,2), "
             "DATUM date)");
        exec("INSERT INTO DOLG VALUES "
             "('A1', 'Árvíztűrő Péter', 3, 1234567.50, '2024-03-15'),"
             "('B2', 'Kis & <Nagy> \"Bt\"', -12, -123.40, '1900-01-01'),"
             "('C3', 'Pont;vessző', 0, 1234, '2025-12-31')");
    }

    // The table opened in code order with the labels a form would set.
    void OpenLabelled(TUniSQLTable &table)
    {
        table.SetDatabase(&db);
        table.Tablename = QStringLiteral("DOLG");
        table.IndexFields = QStringLiteral("KOD");
        wz::TFieldDisplays &d = wz::FieldDisplays(table);
        d.SetDisplayLabel(QStringLiteral("KOD"), QStringLiteral("Kód"));
        d.SetDisplayLabel(QStringLiteral("NEV"), QStringLiteral("Név"));
        d.SetDisplayLabel(QStringLiteral("OSSZEG"), QStringLiteral("Összeg"));
        table.Open();
    }
};
