#pragma once
// "VELMORA Pénzügyi egyeztető levél": the period, new processing or reprint,
// the partner of a reprint, and the partner grid of a new processing
// (TFormVelmoraPuEgyLevel1); TFormVelmoraPuEgyLevel2 processes and prints
// (reconciliation.h) and closes itself.

#include "customerfirm/reconciliation.h"

#include <QDialog>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;
class TUniSQLDatabase;

namespace wz {

class TFormVelmoraPuEgyLevel1 : public QDialog {
public:
    explicit TFormVelmoraPuEgyLevel1(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QDateEdit *DateTol, *DateIg;
    QRadioButton *RbUj, *RbUjraNyomtat;
    QLineEdit *EditPazon;
    QPushButton *BtnValaszt;
    QLabel *LabelPnev;
    QPushButton *BtnRendben, *BtnMegsem, *BtnFormatum, *BtnSugo;
    QWidget *PanelPartner;
    QTableWidget *GridPartner;
    QPushButton *BtnStart, *BtnMegsem2, *BtnTorles;

    // The stored code of the partner field; empty for all.
    QString PartnerCode() const;
    void EditPazonExit();
    void BtnValasztClick();
    void BtnRendbenClick();
    void BtnStartClick();
    void BtnTorlesClick();
    void BtnFormatumClick();
    void RefreshGrid();

    std::function<QString()> ChoosePartnerStep;
    std::function<void(const QString &templateFile)> EditTemplate;
    // Runs the second form; tests drive it here.
    std::function<void(TFormVelmoraPuEgyLevel1 &)> RunSecond;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TUniSQLDatabase &m_db;
};

class TFormVelmoraPuEgyLevel2 : public QDialog {
public:
    TFormVelmoraPuEgyLevel2(TUniSQLDatabase &company, const QDate &from, const QDate &to,
                            bool reprint, const QString &partner, QWidget *parent = nullptr);

    // The processing (a new one only) and the letters; false when nothing was printed.
    bool Run();

    std::function<void(const QString &dataFile, const QString &folderA, const QString &folderB)>
        RunPrinter;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_db;
    QDate m_from, m_to;
    bool m_reprint;
    QString m_partner;
    bool m_started = false;
};

} // namespace wz
