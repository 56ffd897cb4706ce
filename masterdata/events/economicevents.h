#pragma once
// Economic events (GAZDES): per-year posting templates in a tree. An event
// row (SORSZAM 0) names an event: TULAJ is its parent's id (empty at the
// top), AZON its own id, JELLEG "+" for a node with sub-events and "-" for a
// leaf. A leaf's lines are the rows with TULAJ = its id and AZON "_Tétel",
// numbered 1, 2, ... in SORSZAM, each with a text, a debit and a credit
// account and an amount kind (KEPLET: "N" net, "B" gross, "A" VAT).
//
//     EconomicEvents events(db, 2024);
//     events.StoreLines("12", lines);          // numbered, the old ones replaced
//     events.ReplaceEventRow("1", "12", "Anyagbeszerzés");
//     EconomicEventRecord r;
//     LoadEconomicEvent(db, "2024", "12", r);  // what a posting form takes over
//
// Every value reaches the SQL escaped; the statements change rows only
// through the connection, so a transaction of the connection journals them.

#include "core/sql/unisqldatabase.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

class TUniSQLQuery;

namespace wz {

// The AZON of a line row.
inline const QString EventLineId = QStringLiteral("_Tétel");

// Lines of the record and of the editor.
inline constexpr int EventRecordLines = 70;
inline constexpr int EventEditorLines = 71; // rows 0 .. 70

// What the chooser hands to a posting form: empty Name means nothing was
// chosen; lines 1 .. 70 (index 0 unused), empty when not filled.
struct EconomicEventRecord {
    QString Name;
    std::array<QString, EventRecordLines + 1> LineText;
    std::array<QString, EventRecordLines + 1> Debit;
    std::array<QString, EventRecordLines + 1> Credit;
    std::array<QString, EventRecordLines + 1> AmountKind;
    // How many of the lines the event itself filled: a posting form lays
    // only these into its lines and keeps the user's lines after them.
    int LineCount = 0;

    void ClearLines();
};

// One line of a template as the editor holds it.
struct EventLine {
    QString text, debit, credit, kind;
    bool operator==(const EventLine &) const = default;
};

// One row of GAZDES as a list shows it.
struct EventRow {
    QString owner, id, kind, text;
    int number = 0;
};

// The GAZDES row the query stands on (codes trimmed).
EventRow EventRowOf(TUniSQLQuery &q);

// The lines worth storing, in order: rows with a text, a debit or a credit
// (a row with only an amount kind is dropped).
QList<EventLine> LinesToStore(const QList<EventLine> &rows);

// The id proposed after the last id of a level: a whole number gives the
// next one in the same width with leading zeros ("0009" -> "0010"); any
// other id gives nothing.
QString ProposeEventId(const QString &lastId);

// The id check of a new event: empty text when it may be stored, else the
// message ("Már van ilyen ..." when it exists, "Az Azonosító nem lehet üres!"
// when it sorts at or before "0").
QString CheckNewEventId(bool exists, const QString &id);

class EconomicEvents {
public:
    EconomicEvents(TUniSQLDatabase &db, int year);

    int Year() const { return m_year; }
    TUniSQLDatabase &Database() const { return m_db; }

    // Event rows (not lines) under an owner, ordered by id.
    std::vector<EventRow> Level(const QString &owner);
    // Whether any row of the year has this AZON.
    bool IdExists(const QString &id);
    // The TULAJ of the event's row; empty when it is at the top or missing.
    QString ParentOf(const QString &id);
    // The event's row, if any.
    bool FindEvent(const QString &id, EventRow &row);
    // The leaf's lines in order.
    QList<EventLine> Lines(const QString &id);

    // Numbers the lines worth storing 1, 2, ... and replaces the leaf's lines.
    void StoreLines(const QString &id, const QList<EventLine> &rows);
    // Replaces the event row of a new leaf under the owner.
    void ReplaceEventRow(const QString &owner, const QString &id, const QString &name);
    // Sets the name on the rows with AZON = id.
    void Rename(const QString &id, const QString &name);
    // Deletes a leaf: its lines, its row, and recomputes its owner's kind.
    void DeleteLeaf(const QString &id);
    // Drops a leaf's lines and makes it a node, before its first sub-event.
    void Split(const QString &id);
    // "+" when some row of the year is owned by the id and is no line, else "-".
    void RecomputeKind(const QString &id);

    // Every row owned by the id (lines, or the sub-events of a node), first
    // 70 into the record; the other lines are emptied.
    void FillRecord(const QString &id, EconomicEventRecord &record);

private:
    TUniSQLDatabase &m_db;
    int m_year;
};

// The record of an event without a dialog: Name "." and its lines (70 empty
// lines for an empty id).
void LoadEconomicEvent(TUniSQLDatabase &db, const QString &year, const QString &id,
                       EconomicEventRecord &record);

} // namespace wz
