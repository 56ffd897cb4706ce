#pragma once
// TFormCSVexport: "Adat exportálás CSV fájlokba", the company tables written
// one CSV file per table (TCsvCompanyExport). The inputs are kept in [INI] of
// csvexport.ini in the program folder.

#include "exchange/csv/csvtableset.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

// The folder dialog with the prompt as its title; false and an empty folder
// when it was cancelled.
bool SelectFolder(QWidget *owner, const QString &prompt, QString &folder);

// The lines of the checkbox grid shared by the export and the import form.
struct CsvTableRow {
    QLabel *label = nullptr;
    QCheckBox *load = nullptr;
    QCheckBox *empty = nullptr; // the import's only
};

class TFormCSVexport : public QDialog {
public:
    TFormCSVexport(TUniSQLDatabase &company, TUniSQLDatabase &master, QWidget *parent = nullptr);

    QSpinBox *SpinEv1, *SpinEv2;
    QLineEdit *EditCSVdir;
    QPushButton *BtnCSVdir;
    QComboBox *CBTerm;
    QCheckBox *CBElsoNevek;
    QCheckBox *chbZunoDos;
    std::array<CsvTableRow, kCsvTables.size()> Tables;
    QLabel *LabelIndex;
    QPushButton *BtnDoksi, *BtnOK, *BtnCANCEL;

    void FormActivate();
    void BtnOKClick();
    void BtnCSVdirClick();
    void BtnDoksiClick();

    static QString SettingsPath();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_company;
    TUniSQLDatabase &m_master;
    bool m_activated = false;
};

} // namespace wz
