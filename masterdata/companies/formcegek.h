#pragma once
// TFormCegek ("Könyvelt cégek"): the company list of the master database.
// Choosing a row makes it the current company (remembered in WZUNOUSER.INI
// for every program of the workstation); "Insert Új cég" creates a company
// with its own database, "F4 Módosit" changes its name and tax number, and
// "DEL Törlés" deletes it together with its database (administrator only,
// after a second confirmation).

#include "core/sql/unisqltable.h"

#include <QDialog>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace wz {

class TDataSetModel;
class TFormDB;

// The main window's "Cégek": the list (restricted to the workstation's
// companies when SHAREDB is on), on its first row, modally. A company chosen
// inside is current when the call returns.
void ChooseCompany();
// The same list with deleting, creating and changing disabled.
void ShowCompaniesReadOnly();

class TFormCegek : public QDialog {
public:
    enum class EditMode { None, New, Modify };

    explicit TFormCegek(TFormDB &dataModule, QWidget *parent = nullptr);
    ~TFormCegek() override;

    TUniSQLTable Cegek;
    TDataSetModel *Model;
    QTableView *Grid;
    QPushButton *BtnValaszt;
    QPushButton *BtnModosit;
    QPushButton *BtnUj;
    QPushButton *BtnTorles;
    QPushButton *BtnKilep;
    QFrame *EditPanel;
    QLineEdit *EditSORSZAM;
    QLineEdit *EditCEGNEV;
    QLineEdit *EditCEGASZ;
    QLineEdit *EditDBNAME;
    QPushButton *BtnRendben;
    QPushButton *BtnMegsem;
    QFrame *PanelWait;
    QLabel *LabelStep;

    // Only the workstation's companies (SHAREDB); "Insert Új cég" disabled.
    void ApplyWorkstationFilter();
    // "DEL Törlés", "Insert Új cég" and "F4 Módosit" disabled.
    void SetReadOnlyList();
    // Reopens the list and stands on its first row.
    void OpenList();

    void SelectCompany();
    void CreateCompany();
    void ModifyCompany();
    void DeleteCompany();
    // "&Rendben" and "&Mégsem" of the edit panel.
    void ConfirmEdit();
    void CancelEdit();
    // A click on a column title: the sequence number and the name sort.
    void SortByColumn(int column);
    // The first company whose name begins with the typed character.
    bool QuickSearch(const QString &typed);

    EditMode Mode() const { return m_mode; }

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void FormActivate();
    bool FormKeyDown(QKeyEvent *e);
    void ReloadModel();
    void GridRowChanged(int row);
    void ShowRecord();
    void EnterEditMode(EditMode mode);
    void LeaveEditMode();
    void FinishCreate();
    void DuplicateCheck();
    void SetWaitStep(const QString &text);
    void UpdateButtons();

    TFormDB &m_dm;
    QWidget *m_buttonRow;
    EditMode m_mode = EditMode::None;
    bool m_activated = false;
    bool m_readOnly = false;
    bool m_restricted = false;
    bool m_syncing = false;
    QString m_sortField = QStringLiteral("CEGNEV");
};

} // namespace wz
