#pragma once
// The year prompt "Év megadása" that the maintenance functions open first
// (journals, chart of accounts, work numbers, economic events, company
// data, month closing).

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QSpinBox;

namespace wz {

class TfrmEv : public QDialog {
public:
    explicit TfrmEv(QWidget *parent = nullptr);

    QLabel *Label1;
    QSpinBox *EditEv; // four digits with up/down buttons, 1900-2200
    QPushButton *BtnOK;
    QPushButton *BtnMegsem;

    // [USERINI] EV of the user settings file, else the current year.
    static int DefaultYear();
};

// Shows the prompt with the caption; the year as text, empty when cancelled.
QString AskYear(const QString &caption);

} // namespace wz
