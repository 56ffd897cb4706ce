#pragma once
// TfrmXmlimp: "Bizonylatok beolvasása", a hand-over file read into the
// current company from a file or from the file service, with its settings,
// the remote panel that lists, picks and deletes the service's files, and
// the log of the run. One run per opening of the form.

#include "exchange/fileservice.h"
#include "exchange/xmlimportrun.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TUniSQLDatabase;

namespace wz {

class TfrmXmlimp : public QDialog {
public:
    TfrmXmlimp(TUniSQLDatabase &company, TUniSQLDatabase &master, QWidget *parent = nullptr);

    QLabel *lblCegnev, *lblUzenet;
    QWidget *pnlMain;
    QRadioButton *rbFilebol, *rbInternetrol;
    QLineEdit *edtXmlFile, *edtInetFile;
    QPushButton *bbnFsel, *bbnInetrol;
    QComboBox *RGFirmod, *cbPartkezmod;
    QCheckBox *chbAtnevez, *chbFizmodKonv, *chbPartFelulir;
    QPushButton *bbnFmkonv, *BtnSayXML, *BtnSayDtd, *bbnBeallMentes, *bbnOk, *bbnMegsem;
    QPlainTextEdit *memLog;
    QProgressBar *ProgressBar;
    // The remote panel.
    QWidget *pnlInet;
    QLineEdit *edtInetdir;
    QTableWidget *grdInet;
    QPushButton *bbninetdirLekeres, *bbnInetOk, *bbnInetTorles, *bbnInetBezar;

    void bbnOkClick();
    void bbnFselClick();
    void BtnSayXMLClick();
    void BtnSayDtdClick();
    void chbFizmodKonvClick();
    void bbnFmkonvClick();
    void bbnInetrolClick();
    void bbninetdirLekeresClick();
    void bbnInetOkClick();
    void bbnInetTorlesClick();
    void bbnInetBezarClick();
    void edtInetdirChange();
    void rbFilebolClick();
    void bbnBeallMentesClick();

    void LoadSettings();
    void SaveSettings();
    void SaveConversionTable();
    void ShowImportStatus(const QString &text);

    const XmlImportSettings &Settings() const { return m_settings; }
    // The vouchers the last run read.
    int VoucherCount() const { return m_vouchers; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void ReadControls();
    void SetMainEnabled(bool enabled);

    TUniSQLDatabase &m_company;
    TUniSQLDatabase &m_master;
    XmlImportSettings m_settings;
    int m_vouchers = 0;
};

// The import form with the file filled in, shown modally; the user starts
// the run with "&Rendben".
void RunXmlImport(TUniSQLDatabase &company, TUniSQLDatabase &master, const QString &fileName,
                  QWidget *owner = nullptr);

} // namespace wz
