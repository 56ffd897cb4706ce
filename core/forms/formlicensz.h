#pragma once
// A shared viewer of plain-text and RTF files with printing. A caller loads
// a file (LoadFile), sets the caption and the read-only state as it needs and
// shows the form modally; the top panel with the two licence buttons shows
// only when the caller makes it visible.

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

class TFormLicensz : public QDialog {
    Q_OBJECT
public:
    explicit TFormLicensz(QWidget *parent = nullptr);

    // An RTF file is shown formatted, any other as plain Windows-1250 text.
    // False, with the text unchanged, when the file cannot be read.
    bool LoadFile(const QString &path);

    QWidget *PanelGNUGPL;
    QPushButton *BtnGNUGPLLicence, *BtnGNUGPLLicensz;
    QTextEdit *RichEdit1;
    QPushButton *BtnOK, *BtnCANCEL, *BtnPrint, *BtnEmail;

    void BtnGNUGPLLicenceClick();
    void BtnGNUGPLLicenszClick();
    void BtnPrintClick();
    void BtnEmailClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowLicence(const QString &fileName, const QString &caption);
};

// The program's about box: product name, version (ProgramVersion of the
// settings) and the maker's name.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(const QString &maker, QWidget *parent = nullptr);

    QLabel *ProductName, *Version, *Copyright, *Comments;
    QPushButton *OKButton;
};
