#pragma once
// TFormPartker ("Partner keresés"): what to list of the partners. A name, a
// bank account and a code, each a prefix; the code is put into its typed
// form when the field is left.

#include "masterdata/partners/partners.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace wz {

class TFormPartker : public QDialog {
public:
    explicit TFormPartker(QWidget *owner = nullptr);

    QLineEdit *EditNev;
    QLineEdit *EditBank;
    QLineEdit *EditKod;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    // The fields as they stand (the code normalised).
    PartnerSearch Search() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BtnOKClick();
};

} // namespace wz
