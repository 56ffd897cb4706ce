#pragma once
// The form "Devizakészlet átértékelés": the year, the months, the bank and
// exchange-difference journals, the loss and gain accounts and the check
// date, kept in devatert.ini of the company folder; the run is
// RunFifoRevaluation (fiforevaluation.h), its list DEVAT.PRN is shown
// through the text-list report.

#include "optionb/fifo/fiforevaluation.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class TUniSQLDatabase;

namespace wz {

class TfrmDevAtert : public QDialog {
public:
    TfrmDevAtert(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QLabel *LabelCeg;
    QSpinBox *SpinEv, *SpinHo1, *SpinHo2;
    QLineEdit *EditNaplo, *EditAkNaplo, *EditVt, *EditNyk;
    QPushButton *BtnNaplo, *BtnAkNaplo, *BtnVt, *BtnNyk;
    QLabel *LabelNaplo, *LabelAkNaplo, *LabelVt, *LabelNyk;
    QDateEdit *DateEllenorzes;
    QCheckBox *CheckKerekit;
    QPushButton *BtnOK, *BtnCancel;
    QWidget *PanelHiba;
    QPlainTextEdit *MemoHiba;
    QPushButton *BtnHibaOK;

    // The settings file: sema/<company database>/devatert.ini of the program folder.
    QString SettingsFile() const;
    FifoParams Params() const;
    void ReadSettings();
    void WriteSettings() const;
    // The name labels of the four fields, looked up again.
    void LookUpNames();
    void BtnOKClick();
    void ShowList();

    // The list shown at the end; by default the text-list report.
    std::function<void(const QString &listFile)> ShowTextListStep;

private:
    QWidget *FieldOf(FifoField field) const;
    TUniSQLDatabase &m_db;
};

} // namespace wz
