#pragma once
// "Év nyitás" (TFormEvNyit): the year opening's fields, its settings file
// Evnyit.ini and the progress marks; the run is TYearOpening
// (yearend/yearopening.h).

#include "yearend/yearopening.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TFormEvNyit : public QDialog {
public:
    explicit TFormEvNyit(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QLabel *LblCeg, *LblProgress;
    QSpinBox *EditEvElozo, *EditEvnyitando;
    QLineEdit *EditNyitoM, *EditZaroM, *EditMszE, *EditFszTol, *EditFszIg;
    QList<QLineEdit *> Edits; // Edit1 .. Edit24
    QCheckBox *CBVsz, *CBEgyeb, *CBNaplo, *CBTukor, *CBMunkasza, *CBNYdel;
    QPushButton *BtnOK, *BtnMegsem;

    // <program folder>sema/<company>/Evnyit.ini
    static QString SettingsFile();
    void FormActivate();
    // F2 in one of the 27 account fields.
    void ChooseAccountInto(QLineEdit *field);
    YearOpeningRequest Request() const;
    void BtnOKClick();
    const YearOpeningOutcome &Outcome() const { return m_outcome; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ReadSettings();
    void WriteSettings() const;
    void Mark(QCheckBox *box, bool done);
    QCheckBox *BoxOf(OpeningStep step) const;

    TUniSQLDatabase &m_company;
    YearOpeningOutcome m_outcome;
    bool m_activated = false;
};

} // namespace wz
