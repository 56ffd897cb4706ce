#pragma once
// TFormGazdes "Gazdasági események": one year's economic events level by
// level, with the path of opened events above the list; maintenance from the
// main menu and the events chooser of the posting forms (when the events
// are not chosen from the tree).
//
// Every saved event, delete and change is committed at once (commit and
// retain) on the connection, so the transaction that the main menu opens
// around the browser only ever holds a split whose first sub-event is not
// saved yet: cancelling that sub-event rolls the split back.

#include "core/sql/unisqlquery.h"
#include "masterdata/events/economicevents.h"

#include <QDialog>
#include <QStringList>

class QKeyEvent;
class QListWidget;
class QPushButton;
class QTableView;

namespace wz {

class TDataSetModel;

class TFormGazdes : public QDialog {
public:
    TFormGazdes(TUniSQLDatabase &company, int year, bool chooser, QWidget *parent = nullptr);
    ~TFormGazdes() override;

    // Opens the top level.
    void OpenTop();
    const QString &Owner() const { return m_owner; }
    // The row under the cursor (false when the level is empty).
    bool CurrentRow(EventRow &row);

    // The leaf chosen in chooser mode.
    QString ChosenId, ChosenName;

    QListWidget *ListPath;
    QTableView *Grid;
    TDataSetModel *Model;
    TUniSQLQuery Query;
    QPushButton *BtnOK; // "Megnyit" on a node, "Választ" on a leaf
    QPushButton *BtnVissza;
    QPushButton *BtnBeszuras;
    QPushButton *BtnModositas;
    QPushButton *BtnTorles;
    QPushButton *BtnAlabont;
    QPushButton *BtnLista;
    QPushButton *BtnFrissit;
    QPushButton *BtnKilepes;
    QPushButton *BtnFa;

    void BtnOKClick();
    void BtnVisszaClick();
    void BtnBeszurasClick();
    void BtnModositasClick();
    void BtnTorlesClick();
    void BtnAlabontClick();
    void Reload();

private:
    void OpenLevel(const QString &owner, int row = 0);
    void UpdateButtons();
    bool FormKeyDown(QKeyEvent *e);
    int RunEditor(class TFormgazdes1 &editor);

    EconomicEvents m_events;
    bool m_chooser;
    QString m_owner;
};

// "Gazdasági események kezelése": asks the year and shows its events.
void ShowEconomicEvents(TUniSQLDatabase &company);

// The main menu's "&Gazdasági események": the maintenance inside one
// transaction of the company connection (connected first when needed),
// committed when it returns.
void RunEconomicEventsMenu(TUniSQLDatabase &company);

// The chooser of the posting forms: the tree (EventsMode "TREE") or the
// browser after the year prompt. Fills the record; Name stays empty when
// nothing was chosen.
void ChooseEconomicEvent(TUniSQLDatabase &company, const QString &year, QWidget *owner,
                         EconomicEventRecord &record);

} // namespace wz
