#include "vouchers/closing/formhonyitza.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/settings/stylesettings.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/common/askyear.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wz {

TFormHonyitza::TFormHonyitza(TUniSQLDatabase &db, const QString &codeType, const QString &year,
                             const QString &caption, bool viewOnly, QWidget *parent)
    : QDialog(parent), m_db(db), m_codeType(codeType), m_year(year), m_viewOnly(viewOnly)
{
    setObjectName(QStringLiteral("FormHonyitza"));
    setWindowTitle(caption);

    GroupBox1 = new QGroupBox(QStringLiteral("Lezárt hónapok"), this);
    auto *grid = new QGridLayout(GroupBox1);
    for (int m = 0; m < MonthLockMonths; ++m) {
        auto *box = new QCheckBox(QString::number(m) + QLatin1Char('.'), GroupBox1);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(m));
        box->setEnabled(!viewOnly);
        grid->addWidget(box, m % 5, m / 5);
        Months.append(box);
    }
    auto *note = new QLabel(QStringLiteral("Kattintással a hónap lezárttá válik, ismételt "
                                           "kattintással újra nyitott lesz."),
                            this);
    note->setWordWrap(true);
    auto *warning = new QLabel(
        QStringLiteral("FIGYELEM! Pénzforgalmi szemléletü könyvelésben a hónap nyitás egyuttal "
                       "az adott feldolgozás törlését is jelenti!"),
        this);
    warning->setObjectName(QStringLiteral("LabelFigyelem"));
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: red"));

    BtnOK = MakeDialogButton(this, "BtnOK", QStringLiteral("&Rendben"));
    BtnOK->setVisible(!viewOnly);
    BtnMegsem = MakeDialogButton(this, "BtnMegsem", QStringLiteral("&Mégsem"));

    auto *buttons = MakeButtonRow({BtnOK, BtnMegsem});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(note);
    layout->addWidget(warning);
    layout->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    if (!viewOnly)
        KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnMegsem;
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    FormActivate();
}

void TFormHonyitza::FormActivate()
{
    if (!m_db.Connected())
        m_db.Connect();
    const MonthLock closed = ReadMonthLock(m_db, m_codeType, m_year);
    for (int m = 0; m < MonthLockMonths; ++m)
        Months[m]->setChecked(closed[m]);
    BtnOK->setText(OkButtonCaption());
}

void TFormHonyitza::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_viewOnly)
        BtnMegsem->setFocus();
    else
        Months.first()->setFocus();
}

void TFormHonyitza::BtnOKClick()
{
    if (m_viewOnly)
        return;
    MonthLock closed{};
    for (int m = 0; m < MonthLockMonths; ++m)
        closed[m] = Months[m]->isChecked();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } back;
    StoreMonthLock(m_db, m_codeType, m_year, closed);
    accept();
}

void ShowMonthClosing(TUniSQLDatabase &db, const QString &codeType, const QString &year,
                      const QString &caption, bool viewOnly)
{
    TFormHonyitza form(db, codeType, year, caption, viewOnly);
    ExecModal(form);
}

void RunMonthClosingMenu(TUniSQLDatabase &db, const QString &caption)
{
    const QString year = AskYear(caption);
    if (year.isEmpty())
        return;
    ShowMonthClosing(db, MonthLockCodeType, year, caption, false);
}

} // namespace wz
