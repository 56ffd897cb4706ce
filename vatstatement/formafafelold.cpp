#include "vatstatement/formafafelold.h"

#include "core/controls/dateedit.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "vatstatement/vatclosing.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

TFormAFAfelold::TFormAFAfelold(TUniSQLDatabase &db, bool singleEntry, QWidget *parent,
                               bool optionProgramA)
    : QDialog(parent), m_db(db), m_singleEntry(singleEntry), m_optionProgramA(optionProgramA)
{
    setObjectName(QStringLiteral("FormAFAfelold"));
    setWindowTitle(QStringLiteral("ÁFA zárlat feloldása"));

    Label1 = new QLabel(QStringLiteral("Feloldandó az összes"), this);
    DateEdit1 = new TdateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setMinimumWidth(110);
    Label2 = new QLabel(QStringLiteral("utáni ÁFA zárlat"), this);
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");

    auto *row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(DateEdit1);
    row->addWidget(Label2);
    row->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addSpacing(12);
    layout->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));

    // Only year and month count: the day always reads 01.
    connect(DateEdit1, &TdateEdit::Exited, this, [this] {
        const QDate d = DateEdit1->Value();
        if (d.isValid() && d.day() != 1)
            DateEdit1->SetValue(QDate(d.year(), d.month(), 1));
    });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 2400);
    FormActivate();
}

void TFormAFAfelold::FormActivate()
{
    const QDate today = QDate::currentDate();
    DateEdit1->SetValue(QDate(today.year(), 1, 1));
    BtnOK->setText(OkButtonCaption());
    DateEdit1->setFocus();
}

void TFormAFAfelold::BtnOKClick()
{
    if (!CheckDateField(DateEdit1))
        return;
    const QDate from = DateEdit1->Value();
    if (!from.isValid() || from.year() < 1900) {
        ShowError(QStringLiteral("Hibás dátum"));
        DateEdit1->setFocus();
        return;
    }
    BtnOK->setEnabled(false);
    BtnMegsem->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (m_optionProgramA)
            ReleaseOptionAVatClosing(m_db, from.year(), from.month());
        else
            ReleaseVatClosing(m_db, from.year(), from.month(), m_singleEntry);
    } catch (const EMessageError &e) {
        QApplication::restoreOverrideCursor();
        // Nothing was changed: the bookkeeper may try again or leave.
        BtnOK->setEnabled(true);
        BtnMegsem->setEnabled(true);
        ShowError(e.Message());
        return;
    }
    QApplication::restoreOverrideCursor();
    accept();
}

} // namespace wz
