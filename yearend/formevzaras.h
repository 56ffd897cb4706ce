#pragma once
// The year-end closing checklist "Év zárás": fourteen steps to be clicked
// from top to bottom; the journal and the two accounts kept in evzar.ini of
// the company's folder. The logic is in yearclosing.h.

#include "yearend/yearclosing.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TFormEvzaras : public QDialog {
public:
    explicit TFormEvzaras(TUniSQLDatabase &company, QWidget *parent = nullptr);
    ~TFormEvzaras() override;

    QLabel *LabelCeg;
    QSpinBox *EditEv;
    QLineEdit *EditNaplo, *EditEredmsz, *EditZaromSz;
    QPushButton *BtnNaplo, *BtnEredmsz, *BtnZaromSz;
    QPushButton *BtnOK, *BtnSugo, *BtnBezar;
    // The steps in panel order: 1 .. 8, 8a, 9 .. 13.
    QList<QPushButton *> Steps;

    static QString SettingsFile();
    void ReadSettings();
    void WriteSettings() const;

    void Step1Delete();
    void Step2ExchangeDifferences();
    void StepAccumulate();
    void Step5Transfers(bool preset);
    void Step7Statement(bool balanceSheet);
    // Steps 8 and 12.
    void StepCloseAccounts(bool balanceAccounts);

    // Option program B's start; by default RunAndWaitAsOperator.
    std::function<void(const QString &commandLine)> StartOptionB;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Choose(QLineEdit *edit);
    void Info(const QStringList &lines);
    TUniSQLDatabase &m_db;
};

} // namespace wz
