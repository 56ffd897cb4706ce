#pragma once
// TFormDuplabsz "Dupla bizonylatszám": the typed voucher number exists, the
// user types another or leaves the program.

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wz {

class TFormDuplabsz : public QDialog {
public:
    // `numberMask`: the journal's SZAMFORMA.
    TFormDuplabsz(const QString &duplicate, const QString &numberMask, QWidget *parent = nullptr);

    QLabel *LabelBizszam;   // the duplicate number, shown with "\"
    QLineEdit *EditBizszam; // "Új bizonylatszám:"
    QPushButton *BtnOK;
    QPushButton *BtnKilep; // "&Kilépés a programból"

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows the dialog; the number typed, or nothing when the user leaves.
std::optional<QString> AskOtherNumberInDialog(const QString &duplicate, const QString &numberMask);

} // namespace wz
