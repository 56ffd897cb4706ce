#pragma once
// The late-payment interest program's three forms: the parameter form
// TFormTardex1 ("Késedelmi kamat", the main form: the program ends when it
// closes), the computation and booking form TFormTardex2 ("Késedelmi kamat
// számítás") and the list form TFormTardexRep ("Kifizetetlen késedelmi
// kamat"). The logic is in tardexcomputation.h, tardexbooking.h and
// tardexreport.h.

#include "core/platform/process.h"
#include "core/sql/unisqlquery.h"
#include "optionb/tardex/tardexsettings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QTimer;
class TUniSQLDatabase;

namespace wz {

class TCurrencyEdit;
class TDataSetModel;
class TFormTardex2;
class TFormTardexRep;

class TFormTardex1 : public QDialog {
public:
    TFormTardex1(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QSpinBox *EditEv;
    QComboBox *cbFelev, *cbPenznem, *cbJelleg, *cbKintlevoseg1, *cbKintlevoseg2, *cbKompenzalas,
        *cbKesesNapok;
    QLineEdit *EditPazon;
    QPushButton *btnParval, *btnCeg, *BtnOK, *BtnCancel;
    QLabel *Partnernev, *LinkLabel;
    QCheckBox *ChBOrszag;
    TCurrencyEdit *ceKamat1, *cekamat2, *ceBehajtasiAtalany;
    QSpinBox *EditTurelem1, *EditTurelem2;

    TFormTardex2 *Tardex2 = nullptr;

    void FormActivate();
    void btnParvalClick();
    void BtnOKClick();
    void btnCegClick();
    // The parameters as the controls hold them.
    TardexParams Params() const;

    // The successor of a company switch, and the end; tests watch them.
    std::function<void()> ChooseCompanyStep;
    std::function<bool(ProgramCommand command, const QString &workingFolder)> StartSuccessor;
    std::function<void()> EndProgram;
    std::function<void(const QString &address)> OpenAddress;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_db;
};

class TFormTardex2 : public QDialog {
public:
    TFormTardex2(TUniSQLDatabase &company, QWidget *parent = nullptr);
    ~TFormTardex2() override;

    TardexParams Params;
    QLabel *PanelWait;
    QLabel *LabelParams;
    QTableView *DBGrid1;
    QLabel *LabelPartner;
    QPushButton *BtnTorol, *BtnLista, *BtnKonyvel, *BtnCancel;
    QComboBox *cbNaplo;
    QLineEdit *EditBizszam, *EditT1, *EditK1, *EditT2, *EditK2, *EditT3, *EditK3;
    TUniSQLQuery Query;
    TFormTardexRep *TardexRep = nullptr;

    // The EUR rate of a day; by default the hidden rate-download form's.
    std::function<double(const QDate &)> EurRate;
    std::function<bool()> RatesFailed;

    // Steps 1 to 12: fields, work table, conversion, the grid.
    void Compute();
    void BtnTorolClick();
    void BtnListaClick();
    void BtnKonyvelClick();
    int CurrentId();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Reopen(int keepRow);
    void ShowPartner();
    TUniSQLDatabase &m_db;
    TDataSetModel *m_model;
};

class TFormTardexRep : public QDialog {
public:
    TFormTardexRep(TUniSQLDatabase &company, QWidget *parent = nullptr);

    TardexParams Params;
    QTimer *Timer1;
    // Writes the list and starts the report printer; then closes itself.
    void FormActivate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_db;
    bool m_done = false;
};

// The act's address "Lásd itt" opens: [TARDEX] TORVENYURL of WZUNO.INI.
QString TardexActAddress();

// The program block: the three forms, the parameter form shown until it closes.
int ExecTardexProgram();

} // namespace wz
