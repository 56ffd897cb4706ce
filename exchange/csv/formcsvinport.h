#pragma once
// TFormCSVinport: "Betöltés CSV fájlokból", the company tables loaded from
// one CSV file per table (TCsvCompanyImport). The inputs are kept in [INI] of
// csvinport.ini in the program folder. Started with "AUTO" it runs by itself
// a second after it opens, writes its messages to ImpCSVlog.txt in the
// private folder and to standard error, and closes.

#include "exchange/csv/formcsvexport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TUniSQLDatabase;

namespace wz {

class TFormCSVinport : public QDialog {
public:
    // `automatic`: the second command-line word was "AUTO"; `database`: the
    // third word, the company database to load into (empty: the open one).
    TFormCSVinport(TUniSQLDatabase &company, TUniSQLDatabase &master, bool automatic,
                   const QString &database, QWidget *parent = nullptr);

    QLineEdit *EditCSVdir;
    QPushButton *BtnCSVdir;
    std::array<CsvTableRow, kCsvTables.size()> Tables;
    QCheckBox *CBElsoTNe, *CBDeleteAfter, *CBStepMessages;
    QComboBox *CBTerm, *CBLineTerminator;
    QLineEdit *EditENCODED;
    QLabel *LabelIndex;
    QPushButton *Button1, *BtnDoksi, *BtnOK, *BtnCANCEL;
    QTimer *TimerAuto;

    void FormActivate();
    void BtnOKClick();
    void BtnCSVdirClick();
    void Button1Click();
    void BtndoksiClick();
    void TimerAutoTimer();

    // 0 when every checked table was loaded.
    int ExitCode() const { return m_exitCode; }
    static QString SettingsPath();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Message(const QString &text, const QString &detail = QString());
    bool PointAtDatabase();

    TUniSQLDatabase &m_company;
    TUniSQLDatabase &m_master;
    bool m_automatic;
    QString m_database;
    bool m_activated = false;
    int m_exitCode = 1;
};

} // namespace wz
