#pragma once
// TFormKontirdb "Adatkitárolás": the small window that shows how far a save
// of posting lines has got.

#include "masterdata/postinglines/kontirrekordok.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace wz {

class TFormKontirdb : public QDialog {
public:
    explicit TFormKontirdb(QWidget *parent = nullptr);

    // Shows the window (not modal) with the bar at 0 of maximum.
    void Begin(int maximum);
    void Step();
    void End();

    QLabel *Label1;
    QProgressBar *pb1;
};

// A save's progress in this window, made at its beginning and gone at its end.
SaveProgress SaveProgressInWindow();

} // namespace wz
