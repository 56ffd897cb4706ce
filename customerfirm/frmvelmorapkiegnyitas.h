#pragma once
// TfrmVelmoraPkiegNyitas ("Évnyitás"): the year to open and its source year;
// "&Rendben" asks, runs the opening (bonusyearopening.h) and closes.

#include <QDate>
#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TfrmVelmoraPkiegNyitas : public QDialog {
public:
    TfrmVelmoraPkiegNyitas(TUniSQLDatabase &company, QWidget *parent = nullptr,
                           const QDate &today = QDate::currentDate());

    QSpinBox *SpinEv;      // "Megnyitni kívánt év:"
    QLineEdit *EditForras; // "Forrás év:", not editable
    QPushButton *BtnRendben;
    QPushButton *BtnMegsem;

    void BtnRendbenClick();

private:
    TUniSQLDatabase &m_company;
    QDate m_today;
};

} // namespace wz
