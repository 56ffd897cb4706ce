#pragma once
// TFormCegek ("Könyvelt cégek"): the company list of the master database.
// Choosing a row makes it the current company (remembered in WZUNOUSER.INI
// for every program of the workstation); "Insert Új cég" creates a company
// with its own database, "F4 Módosit" changes its name and tax number, and
// "DEL Törlés" deletes it together with its database (administrator only,
// after a second confirmation).

#include "masterdata/common/masterdataform.h"

class QLabel;
class QLineEdit;

namespace wz {

class TFormDB;

// The main window's "Cégek": the list (restricted to the workstation's
// companies when SHAREDB is on), on its first row, modally. A company chosen
// inside is current when the call returns.
void ChooseCompany();
// The same list with deleting, creating and changing disabled.
void ShowCompaniesReadOnly();

class TFormCegek : public TMasterDataForm {
public:
    explicit TFormCegek(TFormDB &dataModule, QWidget *parent = nullptr);

    TUniSQLTable &Cegek = Table;
    QLineEdit *EditSORSZAM;
    QLineEdit *EditCEGNEV;
    QLineEdit *EditCEGASZ;
    QLineEdit *EditDBNAME;
    QFrame *PanelWait;
    QLabel *LabelStep;

    // Only the workstation's companies (SHAREDB); "Insert Új cég" disabled.
    void ApplyWorkstationFilter();
    // "DEL Törlés", "Insert Új cég" and "F4 Módosit" disabled.
    void SetReadOnlyList();

    void SelectCompany() { Choose(); }
    void CreateCompany();
    void ModifyCompany();
    void DeleteCompany();
    // The first company whose name begins with the typed character.
    bool QuickSearch(const QString &typed);

protected:
    QString KeyField() const override { return QStringLiteral("SORSZAM"); }
    void ShowRecord() override;
    void WriteRecord() override;
    void InitNewRecord() override;
    void PostRecord(EditMode mode) override;
    void AfterSave(EditMode mode) override;
    bool CanDelete() override;
    bool ConfirmDelete() override;
    QString DeleteCurrent() override;
    QWidget *FocusField(EditMode) override;
    bool TakeChoice() override;
    bool ListKeyDown(QKeyEvent *e) override;

private:
    void PostModified();
    void FinishCreate();
    void DuplicateCheck();
    void SetWaitStep(const QString &text);
    void EnableChanges();

    TFormDB &m_dm;
    bool m_readOnly = false;
    bool m_restricted = false;
};

} // namespace wz
