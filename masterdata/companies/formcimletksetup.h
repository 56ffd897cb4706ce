#pragma once
// TFormCimletKSetup ("Cimlet kerekítés beállítás"): the gain and loss
// accounts of the denomination rounding of one company (cimker.ini).

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace wz {

class TFormCimletKSetup : public QDialog {
public:
    // The file is the company's cimker.ini (RoundingAccountsFile).
    explicit TFormCimletKSetup(const QString &file, QWidget *owner = nullptr);

    QLineEdit *EditNyer;
    QLineEdit *EditVeszt;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void BtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_file;
};

} // namespace wz
