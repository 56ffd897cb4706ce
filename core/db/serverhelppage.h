#pragma once
// The server help page: what the data module shows when no database server
// can be reached. Its three buttons close it with the result the data
// module acts on (each of them ends the program).

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace wz {

class TFormDBHelp : public QDialog {
public:
    enum Result { Exit = 0, Install = 10, Setup = 11 };

    explicit TFormDBHelp(const QString &text, QWidget *parent = nullptr);

    QPlainTextEdit *memUzenet;
    QPushButton *bbnTelepit;
    QPushButton *bbnSetup;
    QPushButton *bbnExit;
};

} // namespace wz
