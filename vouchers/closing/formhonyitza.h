#pragma once
// TFormHonyitza: the fifteen posting months of a year as check boxes, ticked
// when closed; OK stores the choice (vouchers/closing/monthclosing.h).

#include "vouchers/closing/monthclosing.h"

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace wz {

class TFormHonyitza : public QDialog {
public:
    TFormHonyitza(TUniSQLDatabase &db, const QString &codeType, const QString &year,
                  const QString &caption, bool viewOnly, QWidget *parent = nullptr);

    QGroupBox *GroupBox1;      // "Lezárt hónapok"
    QList<QCheckBox *> Months; // "0." to "14."
    QPushButton *BtnOK;
    QPushButton *BtnMegsem;

    void FormActivate();
    void BtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_db;
    QString m_codeType;
    QString m_year;
    bool m_viewOnly;
};

// Shows the dialog modally under the caption.
void ShowMonthClosing(TUniSQLDatabase &db, const QString &codeType, const QString &year,
                      const QString &caption, bool viewOnly);

// The main menu's "&Hó zárás" and "H&ó nyitás": the year first, then the
// months of that year.
void RunMonthClosingMenu(TUniSQLDatabase &db, const QString &caption);

} // namespace wz
