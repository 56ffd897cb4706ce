#pragma once
// The find dialog of the table browser ("Keresés") and the search it runs:
// one column searched by the beginning of its values.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Tunisqldataset;

namespace wz {

enum class FindDirection {
    Forward = 0,   // from the current record towards the end
    Backward = 1,  // from the current record towards the beginning
    FromStart = 2, // from the first record towards the end
};

// Moves the dataset record by record and stops on the first whose field text
// begins with `text` (both upper-cased when `ignoreCase`). The record the
// search starts from is not compared; from the start the first record is.
// False when the end (or the beginning) was reached without a match: the
// dataset then stays on the last record it reached.
bool FindInDataSet(Tunisqldataset &dataset, const QString &fieldName, const QString &text,
                   FindDirection direction, bool ignoreCase);

class TFormDBbrowserFind : public QDialog {
    Q_OBJECT
public:
    explicit TFormDBbrowserFind(QWidget *parent = nullptr);

    QComboBox *CBmezo; // display labels of the fields
    QLineEdit *Edit1;  // the searched text
    QButtonGroup *Rgirany;
    QRadioButton *RBirany[3];
    QCheckBox *CBKisnagy; // "Kis/Nagy betüket nem különbözteti meg"
    QPushButton *BtnStart;
    QPushButton *BtnMegsem;

    FindDirection Direction() const;
    void SetDirection(FindDirection direction);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace wz
