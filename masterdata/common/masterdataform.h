#pragma once
// TMasterDataForm: the pattern every master-data form follows (chart of
// accounts, work numbers, journals, partners, economic events ...): a
// read-only list above an edit panel, the buttons "Insert Felvitel",
// "F4 Módosit", "DEL Törlés", a list button and "&Kilép" ("Választ" when the
// form serves as a chooser); the panel ends with "&Rendben" (F9) and
// "&Mégsem" (Esc) and disables the list while it is open; deleting asks
// "Törölni akarja ezt az adatot?" captioned "Törlés" with "Nem" preselected;
// a click on a column title sorts by that column.
//
// A form derives from it, puts its fields into EditLayout, names its
// columns and overrides the hooks it needs:
//
//     class TFormMszok : public TMasterDataForm {
//         void ShowRecord() override;          // record -> panel
//         void WriteRecord() override;         // panel -> record
//         bool CheckEdit(EditMode) override;   // false keeps the edit open
//         ...
//     };
//     form.Table.Tablename = "MUNKASZA"; ...; form.OpenList();
//
// A post that the server refuses shows the database error and keeps the
// edit open, so that nothing typed is lost without a word.

#include "core/forms/formwidgets.h"
#include "core/sql/unisqltable.h"
#include "masterdata/common/listcolumns.h"
#include "masterdata/common/listinghooks.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace wz {

class TDataSetModel;

class TMasterDataForm : public QDialog {
public:
    enum class EditMode { None, New, Modify };

    explicit TMasterDataForm(TUniSQLDatabase &database, QWidget *parent = nullptr);
    ~TMasterDataForm() override;

    TUniSQLDatabase &Database;
    TUniSQLTable Table;
    TDataSetModel *Model;
    QTableView *Grid;
    QHBoxLayout *ButtonLayout; // the button row; forms add buttons of their own
    QWidget *ButtonRow;
    QPushButton *BtnLista;
    QPushButton *BtnValaszt;
    QPushButton *BtnModosit;
    QPushButton *BtnFelvitel;
    QPushButton *BtnTorles;
    QPushButton *BtnFrissites; // hidden unless a form shows it
    QPushButton *BtnKilep;
    QFrame *EditPanel;
    QGridLayout *EditLayout; // the form's fields
    QPushButton *BtnRendben;
    QPushButton *BtnMegsem;
    QVBoxLayout *MainLayout;

    // Chooser mode shows "Választ"; Enter in the list and F9 then choose.
    void SetChooser(bool chooser);
    bool Chooser() const { return m_chooser; }
    EditMode Mode() const { return m_mode; }
    // The key of the row chosen (empty until "Választ").
    const QString &ChosenCode() const { return m_chosen; }
    // Marks the sort column's title with "*".
    bool MarkSortTitle = false;
    // Colours the sort column's title red.
    bool ColourSortTitle = false;
    // Fields a click on their column title sorts by (empty: every field).
    QStringList SortableFields;
    // Whether sorting stays on the current row (else the first row).
    bool SortKeepsRow = true;
    // What modify and delete say when the list is empty.
    QString NoRowToModify = QStringLiteral("Nincs adat!");
    QString NoRowToDelete = QStringLiteral("Nincs adat!");

    // The columns of the list (set before the table is opened).
    void SetColumns(QList<ListColumn> columns) { m_columns = std::move(columns); }

    // Opens the table and stands on its first row.
    void OpenList();
    // Opens the table again and stands on the row with the key (first row
    // when it is gone).
    void ReloadList(const QString &key);
    // The key of the current row (trimmed), empty when there is none. A form
    // whose rows are told apart by several fields gives them joined.
    virtual QString CurrentKey();
    // Orders the list by a field (standing as SortKeepsRow says); a form may
    // order by more fields for a title, or ignore a title.
    virtual void SortBy(const QString &field);
    // A click on a column title (list mode, sortable fields only).
    void SortByColumn(int column);
    // Runs the form modally once `open` (OpenList when none is given) has
    // filled the list; a list that cannot be opened is reported and the form
    // is not shown (Rejected).
    int ExecList(const std::function<void()> &open = {});

    // What the buttons and keys do.
    void NewRecord();
    void ModifyRecord();
    void DeleteRecord();
    void ConfirmEdit();
    void CancelEdit();
    void Choose();
    void Refresh();

    void reject() override;

protected:
    // Runs the form set-up; a form calls it at the end of its constructor.
    void FormCreate(int helpContext);
    // The order of the list before it is opened (the sort title follows it).
    void SetSortField(const QString &field);
    // A field of the current (or new) record without trailing blanks; empty
    // when there is no record.
    QString RecordText(const QString &field);

    // A button of the form's own in the button row, before "&Kilép".
    QPushButton *AddButton(const char *name, const QString &caption);

    // Only the rows of one year (column EV).
    void FilterByYear(int year);
    // "&Lista" starts the year's listing; disabled when it is not there.
    using YearListing = std::function<void(TUniSQLDatabase &, const QString &)>;
    void ConnectListing(YearListing MasterDataListings::*listing, int year);

    // The field whose value identifies a row and is the chooser's result.
    virtual QString KeyField() const = 0;
    // Shows the current (or edited) record in the panel.
    virtual void ShowRecord() {}
    // Writes the panel into the record being edited.
    virtual void WriteRecord() {}
    // Defaults of a new record and the marks of a changed one.
    virtual void InitNewRecord() {}
    virtual void InitModifiedRecord() {}
    // Checks before the post; false (after the form's own message) keeps
    // the edit open.
    virtual bool CheckEdit(EditMode) { return true; }
    // Stores the edited record. A database error thrown from here keeps the
    // edit open; a form that reports its own failures returns normally and
    // the edit ends.
    virtual void PostRecord(EditMode) { Table.Post(); }
    // After a successful post, before the list is reloaded.
    virtual void AfterSave(EditMode) {}
    // Whether the current row may be deleted (asked before the question).
    virtual bool CanDelete() { return true; }
    // The delete question; true deletes.
    virtual bool ConfirmDelete();
    // Deletes the current row after the question; gives the key to stand on
    // afterwards (empty: the row the table moved to).
    virtual QString DeleteCurrent();
    // The field that takes the focus when editing starts.
    virtual QWidget *FocusField(EditMode mode) = 0;
    // Whether "Választ" may take the current row.
    virtual bool CanChooseCurrent() { return !Table.IsEmpty(); }
    // Acts on the chosen row before the form closes; false keeps it open.
    virtual bool TakeChoice() { return true; }
    // The list moved to another row (or was reloaded).
    virtual void CurrentRowChanged() {}
    // Keys of the list mode that a form handles itself.
    virtual bool ListKeyDown(QKeyEvent *) { return false; }
    // The form is left with "&Kilép" or Esc (not while a form keeps
    // "&Kilép" disabled).
    virtual void BeforeClose() {}

    // Closes the form with a code chosen elsewhere (the tree of the chart).
    void ChooseCode(const QString &code);
    // Shows the table's current row in the list.
    void SyncGrid();
    void UpdateButtons();

private:
    bool FormKeyDown(QKeyEvent *e);
    void GridRowChanged(int row);
    void EnterEditMode(EditMode mode);
    void LeaveEditMode();
    bool Locate(const QString &key);
    void ShowList();

    EditMode m_mode = EditMode::None;
    bool m_chooser = false;
    bool m_syncing = false;
    QString m_chosen;
    QList<ListColumn> m_columns;
    QString m_sortField;
};

} // namespace wz
