#pragma once
// "Év törlés" (TFormEvDel) and "Év szétválasztás" (TFormEvSzetVal): the
// notices, the question and the marks; the runs are in yearend/yearsplit.h.

#include "yearend/yearsplit.h"

#include <QDialog>
#include <QList>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TFormEvDel : public QDialog {
public:
    explicit TFormEvDel(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QLabel *LblCeg;
    QSpinBox *EditEv; // "Törlendő év:"
    QPushButton *BtnOK, *BtnMegsem;

    void BtnOKClick();

private:
    TUniSQLDatabase &m_company;
};

class TFormEvSzetVal : public QDialog {
public:
    TFormEvSzetVal(TUniSQLDatabase &company, TUniSQLDatabase &master, QWidget *parent = nullptr);

    QLabel *LblCeg;
    QSpinBox *EditEv; // "Különválasztandó Év:"
    QList<QLabel *> Steps; // in the order of SplitStep; Alias and Indexes hidden
    QProgressBar *PbCopy, *PbDelete;
    QLabel *LblCopy, *LblDelete;
    QPushButton *BtnOK, *BtnMegsem;

    void FormActivate();
    void BtnOKClick();
    const YearSplitOutcome &Outcome() const { return m_outcome; }
    // Tests fail or stop a split on the way.
    YearSplitCalls ExtraCalls;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_company;
    TUniSQLDatabase &m_master;
    YearSplitOutcome m_outcome;
};

} // namespace wz
