#pragma once
// TFormAFAkim "ÁFA kimutatás": option program A's VAT functions of the years
// to 2012. It opens with the menu; its first item swaps the menu for the
// listing panel (vatreturns/afakimrun.h), every other one opens a VAT dialog
// in option program A's edition, after which the form closes with OK. The
// options are kept per company in afakim.ini, written back at every OK.

#include "vatstatement/vatstatementengine.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class TUniSQLDatabase;

namespace wz {

class TAfakimOptionBoxes;
class TdateEdit;
class TVatListingPanel;

// The company keeps single-entry books: the 9th character of its tax number is "1".
bool IsSingleEntryTaxNumber(const QString &taxNumber);

class TFormAFAkim : public QDialog {
public:
    explicit TFormAFAkim(TUniSQLDatabase &company, QWidget *parent = nullptr);

    // The menu.
    QWidget *PanelAFAmenu1;
    QListWidget *ListBox1;
    // The listing panel and its fields.
    TVatListingPanel *PanelAFAkimkesz;
    QRadioButton *RbUjtaj, *RbUjVegleges, *RbKorabbi;
    QRadioButton *RbTeljdatsz, *RbHonapsz;
    TdateEdit *dateEditIdtol, *dateEditidig;
    TdateEdit *dateEditKifltol, *dateEditkiflig;
    TdateEdit *DEtablokelte;
    // The options of afakim.ini; three are kept in the file only.
    TAfakimOptionBoxes *GroupOpciok;
    QCheckBox *cbNEMAFASBEV, *cbNEMAFASKIAD, *cbTMKIAD, *cbKLFONBEV, *cbFELAD, *CBpartner,
        *cbkifizetetlen;
    QPushButton *BtnOK;
    QPushButton *BtnMegsem;

    void FormActivate();
    void BtnOKClick();

    bool MenuShown() const;
    TAfakimOptions Options() const;
    // What the listing takes from the panel and the options.
    TVatStatementInputs ListingInputs() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildMenu();
    void BuildOptions();
    void ShowListingPanel();
    void RunMenuItem(int item);
    void RunListing();
    QString OptionsFile() const;

    TUniSQLDatabase &m_company;
    bool m_activated = false;
};

} // namespace wz
