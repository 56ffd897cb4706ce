#pragma once
// Record-style access to the tables of the company database: a record file
// keeps one fixed-width image of a row in a buffer the caller owns, reads by
// key (equal, greater or equal, next, previous, n-th) and writes the image
// back as a row. Positioning is SQL: a key becomes the ORDER BY list, a key
// comparison a WHERE condition made of the buffer's values.
//
//     std::unique_ptr<is_File> lines;
//     unsigned char rec[BIZTET_LENGTH];
//     SetIsDatabase(&companyConnection);           // once, before IS_OPEN
//     IS_OPEN(lines, "BIZTET", rec, sizeof rec);
//     SetIsKey(*lines, 1, {"TIPUS", "EV", "BIZSZAM", "SORSZAM"});
//     lines->SetText("PAZON", code);  ...
//     GetGreaterOrEqualIs(lines, 1);
//     while (IsStatus && ...) { ...; GetNextIs(lines); }
//     CloseAllIs();
//
// The buffer holds the columns of "SELECT *" one after another, no gaps:
// text of width 1 as one byte; text of width n as a length byte (n) and n
// characters padded with blanks, in Windows-1250; integers as 32-bit little
// endian; DECIMAL/FLOAT/DOUBLE as doubles; dates as doubles counting days
// from 1899-12-30 (the empty date 1900-01-01 is held as 0). TIME, DATETIME
// and TIMESTAMP columns take no room and are left to the database on write.
// Callers reach fields by column name through the layout (FieldAt, the
// Get/Set helpers), never by fixed offsets: the tables may be wider than the
// records of old.
//
// Forward sets are fetched a page at a time (LIMIT), the pages growing up to
// a bound, so a greater-or-equal read on a large table holds a few rows, not
// the rest of the table; the place of a row (Position) is counted only when
// asked for.
//
// Reads tell "not found" only through IsStatus and leave the buffer as it
// was; SQL errors of a read are the data layer's exceptions. AddIs, PutIs
// and DeleteIs catch the layer's errors, drop the pending change and set
// IsStatus false.

#include "core/sql/unisqltable.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// One column's place in the record buffer.
struct IsFieldLayout {
    QString Name;
    TFieldType Type = TFieldType::String;
    int Column = 0; // column number of "SELECT *", from 0
    int Size = 0;   // text: declared width
    int Offset = 0;
    int Width = 0; // bytes in the buffer (0 for time and date-time columns)
};

class is_File : public TUniSQLTable {
public:
    static constexpr int KeyCount = 10;
    static constexpr int KeySlots = 10;

    // Column numbers of each key (keys 1..10, slots 1..10 kept from index 0);
    // -1 marks an empty slot. A key is filled from slot 1 without gaps.
    std::array<std::array<int, KeySlots>, KeyCount> Keys{};
    int CurrentKey = -1;   // key of the last equal or greater-or-equal read
    QString LastOperator;  // "=", ">", ">=", "<" or empty
    QString WalkFilter;    // the condition of a walk begun by GetFirstByFilterIs
    int StoredCount = 0;   // rows at open, +1 per AddIs, -1 per DeleteIs
    bool AfterAdd = false; // set by AddIs, cleared by a read that re-reads

    is_File();

    // Place of the current row in the order of the current key, counted
    // from 0 over the whole table; -1 when there is none. May run a count.
    int Position();
    void SetPosition(int position);

    unsigned char *Buffer() const { return m_buffer; }
    int RecordLength() const { return m_recordLength; }
    const std::vector<IsFieldLayout> &Layout() const { return m_layout; }
    // Bytes the layout needs.
    int LayoutLength() const;
    // The field of a column name (case ignored); nullptr when the table has none.
    const IsFieldLayout *FieldAt(const QString &name) const;

    // Buffer fields by column name; EDatabaseError for a name not in the layout.
    QString GetText(const QString &name) const; // as held, blanks included
    void SetText(const QString &name, const QString &value);
    int GetInteger(const QString &name) const;
    void SetInteger(const QString &name, int value);
    double GetFloat(const QString &name) const;
    void SetFloat(const QString &name, double value);
    QDate GetDate(const QString &name) const; // EmptyDate() for 0
    void SetDate(const QString &name, const QDate &value);

    // "TIPUS,EV,BIZSZAM"; empty when the key's first slot is empty.
    QString KeyFieldList(int key) const;
    // The SQL literal of a key column's buffer value.
    QString KeyFieldLiteral(int column) const;
    // The WHERE condition of a key against the buffer: "=", ">", ">=", "<", "<=".
    QString KeyCondition(int key, const QString &op) const;

    void CopyRowToBuffer();
    void BuildRowFromBuffer();

    // Binds the buffer and computes the layout from the open table's columns.
    void AttachBuffer(unsigned char *buffer, int length);
    // Closes, sets order and condition, opens again; a paged set holds one
    // page of rows at a time.
    void ReadSet(const QString &order, const QString &condition, bool paged = true);
    // One row on or back, fetching the next (previous) page of a paged set;
    // false past the end (the start).
    bool StepRow(bool forward);
    // The position of a paged forward set becomes known when asked: rows of
    // the table less rows of the set, plus the steps taken in it. The set is
    // the one read now, whatever is read before the count is made.
    void PositionFromSetEnd();
    // One step on (+1) or back (-1) without counting.
    void MovePosition(int delta) { m_position += delta; }
    // The page of `rows` rows that begins at place `offset` of the set of
    // the present order and condition.
    void LoadPage(int offset, int rows);

protected:
    void PrepareOpen() override;

private:
    const IsFieldLayout &Field(const QString &name) const;
    QString ReadText(const IsFieldLayout &f) const;
    void WriteText(const IsFieldLayout &f, const QString &value);
    const IsFieldLayout *FieldOfColumn(int column) const;
    int KeyLength(int key) const;

    int m_position = -1;
    bool m_positionFromSetEnd = false;
    QString m_positionCondition; // of the set the pending position counts
    int m_pageOffset = 0;        // rows of the set before the page held
    int m_pageRows = 0;          // rows asked for the page; 0: the set unpaged
    int m_pageFetched = 0;
    unsigned char *m_buffer = nullptr;
    int m_recordLength = 0;
    std::vector<IsFieldLayout> m_layout;
};

using IsFileVar = std::unique_ptr<is_File>;

// Layer-wide state, one per thread (a program is one thread; a test may run
// two workstations side by side).
// Later IS_OPEN calls bind to the connection that *variable holds then.
void SetIsDatabase(TUniSQLDatabase *const *variable);
TUniSQLDatabase *const *CurrentIsDatabase();
// The company and the master connection remembered for the record files that
// live on either; each also becomes the current one.
void SetCompanyIsDatabase(TUniSQLDatabase *const *variable);
void SetMasterIsDatabase(TUniSQLDatabase *const *variable);
TUniSQLDatabase *const *CompanyIsDatabase();
TUniSQLDatabase *const *MasterIsDatabase();
// The registered file variables (nullptr for a free entry).
std::array<IsFileVar *, 30> &IsOpenFiles();
// Status of the last read or write on any file: true = done or found.
extern thread_local bool IsStatus;

// Fills a key's slots with the columns of these names (column numbers of the
// open table); the rest of the slots become empty.
void SetIsKey(is_File &file, int key, const QStringList &columns);

void IS_OPEN(IsFileVar &file, const QString &tableName, unsigned char *buffer, int length);
// IS_OPEN on the given connection, which stays the current one; no keys.
void OpenIsOnDatabase(IsFileVar &file, TUniSQLDatabase *const *variable, const QString &tableName,
                      int length, unsigned char *buffer);
void CloseIs(IsFileVar &file);
void CloseAllIs();
void GetEqualIs(IsFileVar &file, int key);
void GetGreaterOrEqualIs(IsFileVar &file, int key);
void GetNextIs(IsFileVar &file);
void GetPrevIs(IsFileVar &file);
void GetNthIs(IsFileVar &file, int n, int key);
// The last row of the whole table in the key's order (a filter of the file
// is dropped); GetPrevIs walks back from it.
void GetLastIs(IsFileVar &file, int key);
// The first row of the whole table in the key's order (a filter of the
// file is dropped); GetNextIs walks on from it, a page at a time.
void GetFirstIs(IsFileVar &file, int key);
// The rows of the file as the layer counts them: the table's rows when it
// was opened, plus the rows added and less the rows deleted through it.
int RecordCountIs(const IsFileVar &file);
// The first row meeting the condition (SQL text whose values the caller put
// in through the literal builders) in the key's order; GetNextIs and
// GetPrevIs then walk only the rows that meet it.
void GetFirstByFilterIs(IsFileVar &file, int key, const QString &condition);
void AddIs(IsFileVar &file);
void PutIs(IsFileVar &file);
void DeleteIs(IsFileVar &file);
