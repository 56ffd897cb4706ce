#pragma once
// The message window of ShowInfo, ShowError and AskYesNo.

#include <QDialog>

class QPushButton;
class QTextEdit;

namespace wz {

class TFormUzeno : public QDialog {
    Q_OBJECT
public:
    // Modal results, as the message routines read them.
    enum Result { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

    explicit TFormUzeno(QWidget *parent = nullptr);

    QTextEdit *Memo1;
    QPushButton *BtnOK;
    QPushButton *BtnYes;
    QPushButton *BtnNo;
    QPushButton *BtnClose;
    QPushButton *BtnSugo;

    // The window's lines and which buttons it offers.
    void SetLines(const QStringList &lines);
    void ShowAsQuestion();
    void SetCloseProgramOffered(bool offered);
    bool KeyWentDown() const { return m_keyDown; }

    // The exit button's question; on yes the application is told to end.
    static bool ConfirmProgramExit();

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void FormActivate();
    bool FormKeyDown(QKeyEvent *e);
    bool FormKeyUp(QKeyEvent *e);
    void BtnCloseClick();

    bool m_keyDown = false;
};

} // namespace wz
