#pragma once
// TFormPartlog ("Partner változás napló"): the partner change log by time
// range and partner code, ordered by partner or by time.

#include "core/browser/datasetmodel.h"
#include "core/sql/unisqlquery.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;

class TFormPartlog : public QDialog {
public:
    explicit TFormPartlog(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QRadioButton *RadioKod;
    QRadioButton *RadioDatum;
    TdateEdit *DateTol;
    TdateEdit *DateIg;
    QLineEdit *EditKod; // six characters, "-", two characters
    QCheckBox *CheckKod;
    QPushButton *BtnSzures;
    QTableView *Grid;
    QPushButton *BtnBezaras;

    // The rows shown (open after every filter run).
    TUniSQLQuery &Query() { return m_query; }
    void RunFilter();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void SetCaptions();

    TUniSQLDatabase &m_company;
    TUniSQLQuery m_query;
    TDataSetModel m_model;
    bool m_activated = false;
};

} // namespace wz
