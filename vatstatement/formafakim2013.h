#pragma once
// TFormAFAkim2013, the VAT statement program's main window "ÁFA kimutatás
// (2013-2024)". Two faces: the menu of the VAT functions, and the input
// panel of the statement itself (menu item 0). The statement options are
// kept per company in afakim.ini, written back at every OK. Closing the
// window (Esc, "&Mégsem") ends the program.

#include "vatstatement/vatlistingpanel.h"
#include "vatstatement/vatstatementengine.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;

class TFormAFAkim2013 : public QDialog {
public:
    // arguments: the command line without the program itself.
    TFormAFAkim2013(TUniSQLDatabase &company, const QStringList &arguments,
                    QWidget *parent = nullptr);

    // The menu.
    QListWidget *ListBox1;
    // The statement panel and its fields.
    TVatListingPanel *PanelKimutatas;
    QRadioButton *RbUjtaj, *RbUjVegleges, *RbKorabbi;
    QRadioButton *RbTeljdatsz, *RbHonapsz;
    TdateEdit *dateEditIdtol, *dateEditidig;
    TdateEdit *dateEditKifltol, *dateEditkiflig;
    QLineEdit *EditNaplo;
    QPushButton *BtnNaplo; // "F2"
    QComboBox *CBrendezes;
    TdateEdit *DEtablokelte;
    QCheckBox *chbHosszuEbizszam;
    QProgressBar *ProgressBar1;
    QLabel *LabelStep; // the step of the statement run
    // The options of afakim.ini.
    TAfakimOptionBoxes *GroupOpciok;
    QCheckBox *chbNEMAFASBEV, *chbNEMAFASKIAD, *chbTMKIAD, *chbKLFONBEV, *chbFELAD, *chbPARTNER,
        *chbKIFIZETETLEN, *chbNULLA65;
    QPushButton *BtnOK;
    QPushButton *BtnMegsem;

    void FormActivate();
    void BtnOKClick();

    bool SingleEntry() const { return m_singleEntry; }
    bool MenuShown() const;
    TAfakimOptions Options() const;
    // What the statement run takes from the panel.
    TVatStatementInputs StatementInputs() const;
    // What the listing engine takes from the panel ("Tabló kelte", ...).
    TVatListOptions ListOptions() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void BuildMenu();
    void BuildPanel();
    void BuildOptions();
    void ShowStatementPanel();
    void RunMenuItem(int item);
    void RunStatement();
    QString OptionsFile() const;

    TUniSQLDatabase &m_company;
    QStringList m_arguments;
    bool m_singleEntry = false;
};

} // namespace wz
