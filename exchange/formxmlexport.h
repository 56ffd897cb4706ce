#pragma once
// TFormXMLexport: "Adat exportálás XML fájlba", the vouchers of a year and a
// range of posting months written into a hand-over file for another
// installation's import. The folder of the last export is kept in
// [XMLEXP] XMLDIR of the workstation's WZUNOUSER.INI.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TFormXMLexport : public QDialog {
public:
    explicit TFormXMLexport(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QWidget *PanelInput;
    QLineEdit *EditXMLfile;
    QPushButton *BtnXMLtallozr;
    QSpinBox *SpinEv, *SpinHo1, *SpinHo2;
    QPushButton *BtnDoksi;
    QLabel *LabelProgress;
    QPushButton *BtnOK, *BtnCANCEL, *BtnSugo;

    void FormActivate();
    void BtnOKClick();
    void BtnXMLtallozrClick();
    void BtnDoksiClick();

    void SaveFolder();
    void LoadFolder();
    // The start folder of "Tallózás".
    QString LastFolder() const { return m_lastFolder; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void SetControlsEnabled(bool enabled);
    QString FolderOfFileField() const;

    TUniSQLDatabase &m_company;
    QString m_lastFolder;
};

} // namespace wz
