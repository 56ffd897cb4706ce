#pragma once
// TFormPartnerek ("Partnerek"): the partners found by a search, with new
// partners, variants (sites) of a partner, changes and deletion, and in
// chooser mode the choice of one. ShowPartners and ChoosePartner run it
// in a loop with the search dialog.

#include "core/sql/unisqlquery.h"
#include "masterdata/common/masterdataform.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/partners/partners.h"

#include <QStringList>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace wz {

class TDataSource;
class TDBKODEdit;

class TFormPartnerek : public TMasterDataForm {
public:
    // The form's result when it is closed for a new search (F7).
    static constexpr int NewSearchResult = 2;

    TFormPartnerek(TUniSQLDatabase &company, TUniSQLDatabase &master, QWidget *parent = nullptr);
    ~TFormPartnerek() override;

    QPushButton *BtnValtozat;
    QPushButton *BtnKeres;
    QPushButton *BtnEgyeb; // customer-firm mode only
    QPushButton *BtnOK1;   // "OK", the same as "&Rendben"

    QLineEdit *EditPazon;
    QLineEdit *EditPnev1;
    QLineEdit *EditPnev2;
    QLineEdit *EditBank;
    QLineEdit *EditBanksz1;
    QLineEdit *EditBanksz2;
    QLineEdit *EditBanksz3;
    QLineEdit *EditAdoszam;
    QLineEdit *EditEuadoszam;
    QLineEdit *EditIrsz;
    QLineEdit *EditVaros;
    QLineEdit *EditCim;
    QLineEdit *EditHatido;
    QLineEdit *EditMegj;
    QComboBox *ComboOrszag;
    QComboBox *ComboJelleg;
    QComboBox *ComboFizmod;
    QComboBox *ComboPenznem;
    QComboBox *ComboNyelv;
    QComboBox *ComboAdotipus;
    QCheckBox *CheckTiltott;
    QLabel *LabelTiltott; // red, while the partner is blocked
    QWidget *PanelPenzforg;
    QCheckBox *CheckPenzforg;
    QWidget *PanelKod; // new codes, customer-firm mode only
    QPushButton *BtnUjKod;
    QPushButton *BtnKodVegere;
    QLabel *LabelSales;
    TDBKODEdit *EditManager;
    QLabel *LabelManager; // the manager's name, or that there is no contract

    // The list of a search: its condition, the caption, and the name a new
    // partner starts with.
    void SetSearch(const PartnerSearch &search);
    // What the form does when it comes up: the postcode table made when
    // missing, the later columns repaired, the list opened by code.
    void FormActivate();

    bool CustomerFirm() const { return m_customerFirm; }

    void NewVariant();
    void ProposeFirstFreeCode();
    void ProposeCodeAtEnd();

protected:
    QString KeyField() const override { return QStringLiteral("PAZON"); }
    void ShowRecord() override;
    void WriteRecord() override;
    void InitNewRecord() override;
    void InitModifiedRecord() override;
    bool CheckEdit(EditMode mode) override;
    void PostRecord(EditMode mode) override;
    void AfterSave(EditMode mode) override;
    bool CanDelete() override;
    QWidget *FocusField(EditMode mode) override;
    void CurrentRowChanged() override;
    bool ListKeyDown(QKeyEvent *e) override;

private:
    // Puts the code a proposal gives into a new record ("F5", "F6").
    void ProposeCode(std::optional<QString> (*propose)(TUniSQLDatabase &));
    // The new record's code came from the rule (the save takes it anew when
    // another workstation has taken it meanwhile).
    void Proposed(const QString &code, PartnerCodeRule rule);
    void LoadLists();
    void PostcodeLeft();
    void OpenContract();
    void EditCancelled();
    bool TaxNumberAccepted();
    void WriteLog(const QString &status);

    TUniSQLDatabase &m_master;
    bool m_customerFirm = false;
    bool m_postcodes = false;
    QString m_defaultName;
    // The code proposed to the new record and the rule that gave it.
    QString m_proposedCode;
    PartnerCodeRule m_codeRule;
    // A variant being made: the row it is made from.
    bool m_variant = false;
    QStringList m_variantValues;
    QString m_variantName;
    QString m_variantCode;
    // Customer-firm mode: the partner's newest contract and the managers.
    TUniSQLTable *m_contract = nullptr;
    TDataSource *m_contractSource = nullptr;
    TUniSQLQuery *m_managers = nullptr;
};

// "Partnerek": searches and maintenance until the search is cancelled.
void ShowPartners(TUniSQLDatabase &company, TUniSQLDatabase &master);
void ShowPartners();
// The partner chooser: the chosen code (empty when none), also in
// LastChosenPartner(). The name prefix fills the search dialog's name.
QString ChoosePartner(TUniSQLDatabase &company, TUniSQLDatabase &master, const QString &namePrefix);
QString ChoosePartner(const QString &namePrefix);

} // namespace wz
