#pragma once
// TFormgazdes1 "Gazdasági esemény tartalma": the editor of one economic
// event: its id, its name and (for a leaf) its 71 line rows of text, debit,
// credit and amount kind. A new event or a changed leaf is stored on
// "&Rendben"; a node only has its name.
//
// While the editor of a leaf runs, its lines are held in the workstation's
// work table <key>WGAZDES, dropped before it is made and when the editor
// goes.

#include "core/sql/worktable.h"
#include "masterdata/events/economicevents.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace wz {

class TFormgazdes1 : public QDialog {
public:
    enum class Kind { NewEvent, Leaf, Node };

    TFormgazdes1(EconomicEvents &events, QWidget *parent = nullptr);
    ~TFormgazdes1() override;

    // A new event under `owner` with the proposed id, an empty name and one
    // empty line.
    void SetupNew(const QString &owner, const QString &proposedId);
    // A stored event: its id (not editable) and name, and a leaf's lines.
    void SetupChange(const EventRow &row);

    Kind EditKind() const { return m_kind; }
    QString Id() const;

    QLineEdit *EditAzon;
    QLineEdit *EditNev;
    // Line rows 0 .. 70: text, debit, credit, amount kind.
    std::array<std::array<QLineEdit *, 4>, EventEditorLines> Lines;
    QScrollArea *LineArea;
    QPushButton *BtnOK;
    QPushButton *BtnMegsem;

    QList<EventLine> LineValues() const;
    void SetLineValues(const QList<EventLine> &lines);
    // F8: the following lines move up, line 70 becomes empty.
    void DeleteLine(int row);
    // Ins: the lines from `row` to 69 move down, line 70 is dropped.
    void InsertLine(int row);
    // Stores the event (Failure handling keeps the editor open).
    void BtnOKClick();

    // The work table's name: the workstation key and "WGAZDES".
    static QString WorkTableName();

private:
    bool FormKeyDown(QKeyEvent *e);
    int RowOf(QWidget *w) const;
    void FocusLine(int row);
    void MakeWorkTable();

    EconomicEvents &m_events;
    Kind m_kind = Kind::NewEvent;
    QString m_owner;
    std::optional<TWorkTable> m_workTable; // dropped with the editor
};

} // namespace wz
