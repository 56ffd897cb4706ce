#pragma once
// TDBBrowser: the complete list window of a data-entry form. The form puts
// one on itself, names itself the record editor (DataForm) and its table's
// data source, and calls Execute:
//
//     TDBBrowser browser(this);
//     browser.DataForm = this;            // the form itself edits one record
//     browser.DataSource = &source;       // a TDataSource over a TUniSQLTable
//     browser.Title = "Dolgozók";
//     browser.Execute();                  // the list window, modally
//
// The list window (TFormDBBrowser, "Böngésző") shows the table in a grid
// (datasetmodel.h) with buttons and keys for new (Insert), modify (F4),
// delete (Delete), find (F7), view (F5), select (Enter), filter, print,
// export and two free buttons. New and modify show the data form modally on
// the record; its OK posts the record, anything else cancels it. In split mode
// the data form is docked under the list, disabled, and follows the current
// record through its data source.
//
// The notifications replace the built-in print, export and find and act for
// the free buttons; they get the pressed button (print, find) or the list
// window (export, free buttons) as sender.

#include "core/browser/datasetmodel.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTableView;
class TUniSQLTable;

namespace wz {

class TDataSource;
class TDBBrowser;
class TFormDBbrowserFind;

class TFormDBBrowser : public QDialog {
    Q_OBJECT
public:
    explicit TFormDBBrowser(TDBBrowser &browser, QWidget *parent = nullptr);
    ~TFormDBBrowser() override;

    QTableView *DBGrid;
    TDataSetModel *Model;
    QPushButton *BtnUj, *BtnModosit, *BtnTorol, *BtnKeres, *BtnValaszt, *BtnFrissit;
    QPushButton *BtnElso, *BtnElozo, *BtnKovetkezo, *BtnUtolso;
    QPushButton *BtnSzures, *BtnNyomtatas, *BtnMegnez, *BtnExport, *BtnExtra1, *BtnExtra2;
    QPushButton *BtnBezar;
    QLabel *LabelStatus;
    TFormDBbrowserFind *FindDialog = nullptr; // made by Opening unless onFind is set

    // The activation steps: help context, captions, switches, docking, the
    // find dialog, the browse state.
    void Opening();
    // Enables the buttons by the switches and the records; status "Böngészés".
    void BrowseState();
    void BusyState();
    // The grid shows the dataset's rows again, on its current record.
    void ReloadGrid();
    // Places the data form under the list (split mode).
    void Dock();

    void NewClick();
    void ModifyClick();
    void DeleteClick();
    void ViewClick();
    void FindClick();
    void RefreshClick();
    void FilterClick();
    void PrintClick();
    void ExportClick();
    void SortByColumn(int column);
    bool FilterActive() const { return m_filterActive; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    TUniSQLTable *Table() const;
    bool HasRecords() const;
    void SetStatus(const char *text);
    void EditRecord(bool append);
    void ShowDocked();
    void GridRowChanged(int row);
    void SyncGrid();
    bool GridKeyDown(QKeyEvent *e);
    bool GridKeyUp(QKeyEvent *e);
    // Runs a button's action and records that it ran (grid keys check it).
    void Action(const std::function<void()> &action);

    TDBBrowser &m_browser;
    bool m_actionRan = false;
    int m_gridKey = 0;
    bool m_syncing = false;
    bool m_filterActive = false;
    QString m_savedFilter;
    bool m_savedFiltered = false;
    QString m_savedCaption;
};

class TDBBrowser : public QObject {
    Q_OBJECT
public:
    explicit TDBBrowser(QObject *owner = nullptr);
    ~TDBBrowser() override;

    QPointer<QDialog> DataForm;       // the record editor; required
    QPointer<TDataSource> DataSource; // over the TUniSQLTable to browse
    QString Title;
    int HelpContext = 0;
    bool FindEnabled = true;
    bool SelectEnabled = false;
    bool PrintEnabled = false;
    bool SayEnabled = true;
    bool SzuroEnabled = true;
    bool ExportEnabled = true;
    QString Extra1, Extra2;
    bool DeleteDialog = true;
    bool SplitWindow = true;
    std::function<void(QObject *sender)> onPrint, onExport, onFind, onExtra1, onExtra2;

    // These three switch the list window's button at once as well.
    bool InsertEnabled() const { return m_insertEnabled; }
    bool UpdateEnabled() const { return m_updateEnabled; }
    bool DeleteEnabled() const { return m_deleteEnabled; }
    void SetInsertEnabled(bool enabled);
    void SetUpdateEnabled(bool enabled);
    void SetDeleteEnabled(bool enabled);

    // Shows the list window modally; its result (QDialog::Accepted after
    // "&Választ").
    int Execute();

    TFormDBBrowser *Window() const { return m_window; }
    TUniSQLTable *Table() const;

private:
    bool m_insertEnabled = true;
    bool m_updateEnabled = true;
    bool m_deleteEnabled = true;
    QPointer<TFormDBBrowser> m_window;
};

} // namespace wz
