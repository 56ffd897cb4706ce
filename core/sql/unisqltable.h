#pragma once
// TUniSQLTable: one table, read with "SELECT * FROM" and written with
// statements of its own when a record is posted or deleted.
//
//     TUniSQLTable t;
//     t.SetDatabase(&db);
//     t.Tablename = "PARTNER";
//     t.Filter = "PAZON='" + EscapeSqlText(code) + "'"; t.Filtered = true;
//     t.Open();
//     t.Append();                       // or Edit() on the current row
//     t.FieldByName("PNEV1").SetAsString(name);
//     t.Post();                         // INSERT (or UPDATE); EDatabaseError on failure
//
// A row is identified by the values of all its fields as they stood when
// Edit began (or as they stand, for Delete); an UPDATE or DELETE that finds
// no such row (another workstation changed or deleted it) raises
// EDatabaseError. Posted records stay visible without a new query (the
// change cache); after 100 changes the table reopens at the same row.
// Deleted rows keep counting in RecordCount() until the next open.
//
// AutoIncField names an integer key column that the table numbers itself on
// insert: under "LOCK TABLES <table> WRITE" it takes MAX()+1 and inserts, and
// the lock is released whatever happens. The new number is in the field
// after Post. LOCK TABLES replaces every lock the session held and UNLOCK
// TABLES releases them all, so do not post such a table inside a section
// that holds table locks of its own.

#include "core/sql/unisqldataset.h"

#include <QString>

class TUniSQLTable : public Tunisqldataset {
public:
    explicit TUniSQLTable(QObject *owner = nullptr);

    bool ReadOnly = false; // no Edit, Insert or Delete
    QString Tablename;     // letters, digits, "_" (optionally database.table)
    QString IndexFields;   // ORDER BY list at open (empty: no order)
    QString Filter;        // SQL condition, used when Filtered is true
    bool Filtered = false;
    QString AutoIncField; // integer key column numbered on insert (empty: none)

    // A new empty record; Post inserts it and shows it as the last row.
    // A pending record is posted (when changed) or dropped first.
    void Append();
    void Insert() { Append(); }
    // Edit the current row (an empty table gets a new record instead).
    void Edit();
    void Post();
    void Cancel();
    // Deletes the current row and moves to the next one (or the one before).
    void Delete();

    TDataSetState TableState() const { return State(); }
    bool CanModify() const { return !ReadOnly; }

protected:
    void PrepareOpen() override;
    void CheckBrowseMode() override;

private:
    void CheckCanModify() const;
    void CheckTableName() const;
    QString RowCondition();
    QString ValueLiteral(TSqlField &field);
    Record PostedCopy();
    void PostInsert();
    void PostEdit();
    // UPDATE or DELETE: sent, and a statement that touched no row fails.
    void SendRowStatement(const QString &text);
    void AfterChange();

    QString m_rowCondition;
};
