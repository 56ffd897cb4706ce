#pragma once
// The one-line input window of InputText.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wz {

class TFormSpecInput : public QDialog {
    Q_OBJECT
public:
    enum Result { mrOk = 1, mrIgnore = 5 };

    explicit TFormSpecInput(QWidget *parent = nullptr);

    QLabel *LabelPrompt;
    QLineEdit *Edit1;
    QPushButton *BtnOK;
    QPushButton *BtnMegsem;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_confirmKeyDown = false;
};

} // namespace wz
