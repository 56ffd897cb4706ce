#pragma once
// Tunisqldataset: runs a statement over a TUniSQLDatabase and walks its rows.
// The base of TUniSQLQuery (SQL text with placeholders) and TUniSQLTable (one
// table, with its own INSERT/UPDATE/DELETE); forms and routines use those two.
//
//     TUniSQLQuery q;
//     q.SetDatabase(&db);
//     q.SetSQL("SELECT PAZON, PNEV1 FROM PARTNER WHERE PNEV1=':PNEV'");
//     q.SetParamText("PNEV", typed);
//     q.Open();                          // EDatabaseError "MySQL Error ..."
//     for (q.First(); !q.Eof(); q.Next())
//         use(q.FieldByName("PAZON").AsString());
//
// Open fetches the whole result to the client; a row is converted only when
// its fields are read. Navigation works as in the class library of old:
// after Open the first row is current and Bof() is true; Next() on the last
// row sets Eof() and stays there; Last() sets Eof(), First() sets Bof().
// Rows deleted through a table stay counted in RecordCount() until the next
// open, and navigation skips them.
//
// Errors: no Database -> EDatabaseError "Database not defined!"; every
// server failure -> EDatabaseError "MySQL Error " + the server's message.
// When the file "teszt.ini" exists in the current folder, each statement
// text sent is first saved to "teszt.sql" there (replacing the last one),
// the values of secret columns masked (core/settings/debuglog.h).

#include "core/sql/sqlfield.h"
#include "core/sql/sqltypes.h"
#include "core/sql/unisqldatabase.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class SqlDriverConnection;
class SqlDriverResult;

class Tunisqldataset : public QObject {
public:
    explicit Tunisqldataset(QObject *owner = nullptr);
    ~Tunisqldataset() override;

    // The connection; must be set (and connected) before Open or ExecSQL.
    TUniSQLDatabase *Database() const { return m_database; }
    void SetDatabase(TUniSQLDatabase *database) { m_database = database; }

    // The statement text that Open and ExecSQL send. A query and a table set
    // it themselves when they open; a plain dataset is given it here.
    void SetStatement(const QString &text) { m_statement = QStringList{text}; }
    // Lines joined with CR LF, as sent.
    QString StatementText() const { return m_statement.join(QStringLiteral("\r\n")); }

    // --- open and close -------------------------------------------------
    void Open(); // does nothing when already open
    void Close();
    bool Active() const { return m_state != TDataSetState::Inactive; }
    void SetActive(bool active);
    // Closes and opens again, back at the same row (the first row when that
    // row is gone). Does nothing on a closed dataset.
    void Reopen();
    // Sends the statement text as one statement without a result set; the
    // dataset does not open. Journaled when the connection's transaction is
    // open. TUniSQLQuery runs a text of several statements instead.
    virtual void ExecSQL();

    // --- navigation -----------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return m_current < 0; }
    // Rows of the result (plus rows inserted through a table since the open).
    int RecordCount() const { return m_recordCount; }
    // Current row number from 1 (0 when there is none).
    int RecNo() const;
    // 1..RecordCount() makes that row current; other values are ignored.
    void SetRecNo(int recNo);

    // --- fields ---------------------------------------------------------
    // Columns of a type the type map knows; BLOB/TEXT and other such columns
    // make no field but keep their place in FieldNo(), unless the dataset
    // shows long columns.
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    TSqlField &Fields(int index); // 0 .. FieldCount()-1
    // Name compared without regard to case; EDatabaseError when missing.
    TSqlField &FieldByName(const QString &name);
    TSqlField *FindField(const QString &name); // nullptr when missing
    // Field descriptions; on a closed dataset the statement is run for them.
    std::vector<TSqlFieldDef> FieldDefs();

    // A result that is only shown (typed SQL) shows its BLOB and TEXT
    // columns too, as text fields: a TEXT column's text, a BLOB's bytes as
    // text when they are text, else as hexadecimal digits after "0x". Set
    // before Open.
    void SetLongColumnsShown(bool shown) { m_longColumnsShown = shown; }

    TDataSetState State() const { return m_state; }
    bool Modified() const { return m_modified; }

    // --- events (all optional) ------------------------------------------
    using Event = std::function<void(Tunisqldataset &)>;
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    Event BeforeScroll, AfterScroll;
    // A field's value was set in Edit or Insert state.
    std::function<void(TSqlField &)> OnFieldChange;

protected:
    // One column value held by the dataset (a record being edited, or a copy
    // of a posted record in the change cache); same text form as the server's.
    struct StoredCell {
        QByteArray text;
        bool null = true;
    };
    using Record = std::vector<StoredCell>; // one cell per result column

    // Builds the statement before Open (and before FieldDefs of a closed
    // dataset): a query fills its placeholders, a table writes its SELECT.
    virtual void PrepareOpen() {}
    // Called before navigation and Close: a table posts a changed pending
    // record and drops an unchanged one.
    virtual void CheckBrowseMode() {}

    // The connection's driver; raises "Database not defined!" without a
    // Database and the database error when it is not connected.
    SqlDriverConnection &Connection();
    // Journal (when a transaction is open), debug copy, send.
    void RunStatement(const QString &text);

    // Record helpers for the table.
    Record CurrentRecord() const;
    Record EmptyRecord() const;
    void BeginEditing(TDataSetState state, Record record);
    void EndEditing(); // back to browse, the pending record dropped
    const Record &EditRecord() const { return m_edit; }
    Record &EditRecord() { return m_edit; }
    int CurrentIndex() const { return m_current; }
    // Change cache: a posted copy or a deletion mark per row index.
    void CacheStore(int row, Record record);
    void CacheDelete(int row);
    int CacheSize() const { return static_cast<int>(m_cache.size()); }
    void AddRow() { ++m_recordCount; }
    // Makes the row current (it must exist and not be deleted).
    void MoveTo(int row);
    // After a deletion: the next live row, else the one before, else none.
    void MoveOffDeleted();
    void Scrolled();

    QStringList m_statement;

private:
    friend class TSqlField;
    struct CacheEntry {
        bool deleted = false;
        Record record;
    };

    SqlCell CellAt(int column) const;
    void WriteCell(TSqlField &field, const QByteArray &text, bool null);
    bool IsDeleted(int row) const;
    int NextLive(int from, int step) const; // -1 when none
    void BindFields();
    void ClearPosition();

    QPointer<TUniSQLDatabase> m_database;
    TDataSetState m_state = TDataSetState::Inactive;
    std::unique_ptr<SqlDriverResult> m_result;
    std::vector<TSqlField> m_fields;
    std::map<int, CacheEntry> m_cache;
    const Record *m_currentCopy = nullptr;
    Record m_edit;
    bool m_modified = false;
    int m_current = -1;
    int m_recordCount = 0;
    bool m_eof = true;
    bool m_bof = true;
    bool m_longColumnsShown = false;
};
