#pragma once
// The inputs of a VAT listing, as the VAT statement program's main window and
// option program A's VAT listing of the years to 2012 both show them: the
// mode, how lines are chosen, the period, the unpaid-VAT window, the journal
// (F2 chooses), the sort, the listing date, and the run's step label and
// progress bar. The settlement date follows the period end when that field
// is left.
//
//     auto *panel = new TVatListingPanel(company, QStringLiteral("Napló / ..."), this);
//     panel->SetDefaults(QDate::currentDate());
//     TVatStatementInputs in = panel->Inputs(workstationKey);

#include "vatstatement/vatrowengine.h"

#include <QDate>
#include <QGroupBox>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;

class TVatListingPanel : public QWidget {
public:
    // sortByJournal: the caption of the third sort.
    TVatListingPanel(TUniSQLDatabase &company, const QString &sortByJournal,
                     QWidget *parent = nullptr);

    QRadioButton *RbUjtaj, *RbUjVegleges, *RbKorabbi;
    QRadioButton *RbTeljdatsz, *RbHonapsz;
    TdateEdit *dateEditIdtol, *dateEditidig;
    TdateEdit *dateEditKifltol, *dateEditkiflig;
    QLineEdit *EditNaplo;
    QPushButton *BtnNaplo; // "F2"
    QComboBox *CBrendezes;
    TdateEdit *DEtablokelte;
    QLabel *LabelStep; // the step of the run
    QProgressBar *ProgressBar1;
    // The panel's layout (a title goes on top) and its grid of fields (a
    // further row goes below the listing date).
    QVBoxLayout *Layout;
    QGridLayout *Grid;

    // A new informative listing by performance date of today's month, the
    // unpaid lines watched from 2000.01.01.
    void SetDefaults(const QDate &today);
    // At every activation: the listing dated today, the first sort, the
    // settlement date 20 days after the period end.
    void Activate(const QDate &today);
    // Mode, basis, period, journals (the typed one as both bounds), sort and
    // the settlement window; the options are the caller's.
    TVatStatementInputs Inputs(const QString &workstationKey) const;

    // A run shown on the panel: the bar from 0 of 20, the engine's rows
    // counted on it, the run's steps in the label and its progress on the
    // bar; EndRun hides the bar and clears the label.
    void StartRun(TVatRowEngine &engine, std::function<void(const QString &)> &stepLabel,
                  std::function<void(int)> &progress);
    void EndRun();

private:
    void ChooseJournalCode();

    TUniSQLDatabase &m_company;
};

// The options of afakim.ini as check boxes. A box the program does not
// show keeps what the file held, and writes it back so.
class TAfakimOptionBoxes : public QGroupBox {
public:
    explicit TAfakimOptionBoxes(QWidget *parent = nullptr);

    QCheckBox *chbNEMAFASBEV, *chbNEMAFASKIAD, *chbTMKIAD, *chbKLFONBEV, *chbFELAD, *chbPARTNER,
        *chbKIFIZETETLEN, *chbNULLA65;

    void SetOptions(const TAfakimOptions &options);
    TAfakimOptions Options() const;
};

} // namespace wz
