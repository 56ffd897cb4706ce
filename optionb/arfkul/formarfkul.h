#pragma once
// The forms of the realised exchange-rate differences: the parameters
// (arfkul.ini in the workstation's folder), the run with its step labels
// and the list of the documents booked so far. The run itself is
// RunExchangeDifferences (exchangedifferences.h).

#include "optionb/arfkul/exchangedifferences.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class QWidget;
class TUniSQLDatabase;

namespace wz {

class TFormArfKul : public QDialog {
public:
    TFormArfKul(TUniSQLDatabase &company, TUniSQLDatabase &master, QWidget *parent = nullptr);

    QLineEdit *EditNaplo, *EditAtert, *EditKnyer, *EditKveszt, *EditNynyer, *EditNyveszt;
    QSpinBox *SpinAkEv, *SpinAkHo, *SpinKev, *SpinKho;
    QRadioButton *RadioBizonylat, *RadioMunkaszam, *RadioKiegyenlites, *RadioNyitott;
    QWidget *PanelKiegyenlites, *PanelNyitott;
    QDateEdit *DateNyitott;
    QCheckBox *CheckEvVegen, *CheckKerekit;
    QPushButton *BtnOK, *BtnCancel, *BtnEddigi;

    // arfkul.ini in the workstation's folder.
    static QString SettingsFile();
    ExchangeDiffParams Params() const;
    void ReadSettings();
    void WriteSettings() const;
    void ShowModePanel();
    // The start checks, the settings, then the run form.
    void BtnOKClick();
    void BtnEddigiClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Choose(QLineEdit *edit);
    QWidget *FieldOf(ExchangeDiffField field) const;
    TUniSQLDatabase &m_db;
    TUniSQLDatabase &m_master;
};

// Shows one label per step and runs them half a second after it is shown.
class TFormArfKul2 : public QDialog {
public:
    TFormArfKul2(TUniSQLDatabase &company, TUniSQLDatabase &master, const ExchangeDiffParams &p,
                 QWidget *parent = nullptr);

    QList<QLabel *> StepLabels;
    QTimer *Timer1;
    ExchangeDiffOutcome Outcome;
    void Run();

private:
    TUniSQLDatabase &m_db;
    TUniSQLDatabase &m_master;
    ExchangeDiffParams m_params;
};

class TFormEddigarfkul : public QDialog {
public:
    TFormEddigarfkul(TUniSQLDatabase &company, int year, const QString &journal,
                     QWidget *parent = nullptr);
    QTableWidget *Grid;
    QPushButton *BtnBezar;
};

} // namespace wz
