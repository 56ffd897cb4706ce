#pragma once
// TFormArbevanalPker ("Partner keresés név szerint"): the partners whose
// first name line begins with what is typed; the row under the cursor is
// chosen with "&Rendben" (F9). The bonus-contract form takes the chosen code
// as the beneficiary.

#include "core/browser/datasetmodel.h"
#include "core/sql/unisqlquery.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class TUniSQLDatabase;

namespace wz {

class TFormArbevanalPker : public QDialog {
public:
    explicit TFormArbevanalPker(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QLineEdit *EditNev;
    QTableView *Grid;
    QPushButton *BtnOK;
    QPushButton *BtnMegsem;

    TUniSQLQuery &List() { return m_list; }
    // The code chosen by "&Rendben"; empty when the list was empty or the
    // form was left otherwise.
    const QString &ChosenCode() const { return m_chosen; }

    void FormActivate();
    void BtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void NameChanged();

    TUniSQLDatabase &m_company;
    TUniSQLQuery m_list;
    TDataSetModel m_model;
    QString m_chosen;
};

} // namespace wz
