#pragma once
// TFormMySQLsetup ("SQL beállítás"): where and how the programs reach the
// database server. The user and password now in force must be typed first;
// only then are host, port and the other fields unlocked. The values go to
// the program-wide settings file (user and password scrambled) and count
// from the programs' next start.

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace wz {

// Engine items of the dialog and the ServerType numbers they stand for.
int ServerTypeOfEngineItem(int item); // 0 MySQL, 1 TIBSQL, 2 Interbase 6, 3 MSSQL -> 0, 8, 1, 3
int EngineItemOfServerType(int type); // the reverse; unknown types give item 0

// Whether the program may write into its folder: a test file is made there
// and removed again.
bool ProgramFolderWritable(const QString &folder);

// Writes the server members of ProgramSettings into WZUNO.INI ([INI]
// SRVHOST, SRVPORT, SRVUSER and SRVPSW scrambled, SRVTYPE, SRVDBDIR,
// SQLUTIL), and the host into the 7th line of the SQL tool's "MySQLUtil.ini"
// when that file has one.
void StoreServerSettings();

class TFormMySQLsetup : public QDialog {
public:
    explicit TFormMySQLsetup(QWidget *parent = nullptr);

    QGroupBox *GrbSetup;
    QLineEdit *EditUser;
    QLineEdit *EditPsw;
    QLineEdit *EditHost;
    QLineEdit *EditPort;
    QLineEdit *EditDBDir;
    QGroupBox *RGSQLmod;
    QRadioButton *EngineItems[4];
    QLabel *Label1;
    QPushButton *BtnOK;
    QPushButton *BtnCANCEL;

    // The two stages of OK: check the login now in force, then save.
    void BtnOKClick();
    bool Unlocked() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    void EngineChanged(int item);
    int EngineItem() const;
    void SetUnlocked(bool unlocked);

    QButtonGroup *m_engineGroup;
    bool m_activated = false;
};

} // namespace wz
