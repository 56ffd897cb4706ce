#pragma once
// TFormTXTSetup: the editor of one code list ("TXT setup" until the caller
// sets the caption): the whole list in a text field, fixed and caller-set
// hint lines, "&Rendben" and "&Mégsem".

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace wz {

class TFormTXTSetup : public QDialog {
    Q_OBJECT
public:
    enum Result { mrOk = 1, mrCancel = 2 };

    explicit TFormTXTSetup(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QLabel *LabelHint1, *LabelHint2, *LabelHint3;
    QPushButton *BtnOK;
    QPushButton *BtnMegsem;

    void SetHints(const QString &first, const QString &second, const QString &third);
    QStringList Lines() const;
    void SetLines(const QStringList &lines);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void FormActivate();
    bool FormKeyDown(QKeyEvent *e);
};

} // namespace wz
