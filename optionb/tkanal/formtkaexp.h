#pragma once
// TFormTkaexp "TKANAL export V18.02.12": the year, the company of the
// master list, whether the openings carry the earlier items; "&Rendben"
// runs the export (tkanalexport.h) on two connections of the form's own and
// closes the form.

#include "optionb/tkanal/tkanalexport.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TUniSQLDatabase;

namespace wz {

class TFormTkaexp : public QDialog {
public:
    TFormTkaexp(TUniSQLDatabase &master, TUniSQLDatabase &company, QWidget *parent = nullptr);
    ~TFormTkaexp() override;

    QLineEdit *editEv;
    QComboBox *cmbCegek;
    QLabel *lblDbname, *lblLepes;
    QCheckBox *CBNyitas;
    QProgressBar *ProgressBar1;
    QPushButton *BitBtnOK, *BitBtnMegsem;

    // The analysis database; tests point it elsewhere.
    QString Target = kTkanalDatabase;

    void FormCreate();
    void cmbCegekChange();
    void BitBtnOKClick();
    // "WZUNO" + DBNAME of the chosen company.
    QString ChosenDatabase() const;

private:
    TUniSQLDatabase &m_master;
    TUniSQLDatabase &m_company;
    QStringList m_dbNames; // DBNAME by the list's rows
};

} // namespace wz
