#include "listings/journallists/listformparts.h"

#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/journals/formnaplok.h"
#include "masterdata/partners/formpartnerek.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/partners/partners.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

TdateEdit *MakeListDateEdit(QWidget *parent, const char *name)
{
    auto *d = new TdateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setMinimumWidth(110);
    d->setMaximumWidth(130);
    return d;
}

QHBoxLayout *MakeListMonthRow(QWidget *form, QWidget *from, QWidget *to)
{
    auto *row = new QHBoxLayout;
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("-tól"), form));
    row->addWidget(to);
    row->addWidget(new QLabel(QStringLiteral("-ig"), form));
    row->addStretch();
    return row;
}

QHBoxLayout *MakeListDashRow(QWidget *form, QWidget *from, QWidget *to)
{
    auto *row = new QHBoxLayout;
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("-"), form));
    row->addWidget(to);
    row->addStretch();
    return row;
}

QSpinBox *MakeListYear(QDialog *form)
{
    QSpinBox *year = MakeSpinBox(form, "EditEv", 1900, 2200, QDate::currentDate().year());
    year->setMaximumWidth(90);
    return year;
}

void MakeListButtons(QDialog *form, QPushButton *&ok, QPushButton *&close)
{
    std::tie(ok, close) = MakeOkCancelButtons(form, "BtnOK", "BtnBezaras", OkButtonCaption());
    close->setText(QStringLiteral("&Bezárás"));
    QObject::connect(close, &QPushButton::clicked, form, [form] { form->reject(); });
}

void MakeListPeriod(QDialog *form, QSpinBox *&year, QSpinBox *&from, QSpinBox *&to,
                    QPushButton *&ok, QPushButton *&close)
{
    year = MakeListYear(form);
    from = MakeSpinBox(form, "EditHoTol", 0, 99, 0);
    to = MakeSpinBox(form, "EditHoig", 0, 99, 14);
    MakeListButtons(form, ok, close);
}

void FinishListForm(QDialog *form, QFormLayout *fields, QPushButton *ok, QPushButton *close,
                    int helpContext)
{
    auto *layout = new QVBoxLayout(form);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(MakeButtonRow({ok, close}));
    PrepareForm(form, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(form, helpContext);
}

void ResetListPeriod(QSpinBox *year, QSpinBox *from, QSpinBox *to)
{
    year->setValue(QDate::currentDate().year());
    from->setValue(0);
    to->setValue(14);
    year->setFocus();
}

bool ListMonthsValid(QSpinBox *from, QSpinBox *to)
{
    if (to->value() >= from->value())
        return true;
    ShowError(QStringLiteral("Hibás a hónap megadása!"));
    to->setFocus();
    return false;
}

bool RunListWrite(TUniSQLDatabase &company, const std::function<void()> &write)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (!company.Connected())
            company.Connect();
        write();
    } catch (const EMessageError &e) {
        QApplication::restoreOverrideCursor();
        ShowError(e.Message());
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

QHBoxLayout *MakeListJournalRow(QDialog *form, QLineEdit *&journal, QPushButton *&button,
                                const std::function<void()> &choose)
{
    journal = new TChooserEdit<QLineEdit>(form, choose);
    journal->setObjectName(QStringLiteral("EditNaplo"));
    journal->setMaxLength(2);
    journal->setMaximumWidth(50);
    UppercaseAsTyped(journal);
    button = MakeFormButton(form, "BtnNaplo", QStringLiteral("F2"));
    QObject::connect(button, &QPushButton::clicked, form, choose);
    auto *row = new QHBoxLayout;
    row->addWidget(journal);
    row->addWidget(button);
    row->addStretch();
    return row;
}

void ChooseListJournal(TUniSQLDatabase &company, const QSpinBox *year, QLineEdit *journal)
{
    QString code = journal->text().trimmed();
    ChooseJournal(company, QString::number(year->value()), code);
    journal->setText(code);
    journal->setFocus(Qt::OtherFocusReason);
}

QHBoxLayout *MakeListDateRange(QWidget *form, TdateEdit *&from, TdateEdit *&to)
{
    from = MakeListDateEdit(form, "EditDatTol");
    to = MakeListDateEdit(form, "EditDatIg");
    return MakeListDashRow(form, from, to);
}

void ResetListDateRange(TdateEdit *from, TdateEdit *to)
{
    const QDate today = QDate::currentDate();
    from->SetValue(QDate(today.year(), 1, 1));
    to->SetValue(today);
}

bool ListDatesValid(TdateEdit *from, TdateEdit *to)
{
    if (from->Value() <= to->Value())
        return true;
    ShowError(QStringLiteral("Hibás a dátum megadása megadása!"));
    to->setFocus();
    return false;
}

bool ListJournalAndDatesValid(QLineEdit *journal, TdateEdit *from, TdateEdit *to)
{
    if (!ListDatesValid(from, to))
        return false;
    if (journal->text().trimmed().isEmpty()) {
        ShowError(QStringLiteral("Naplót kötelező megadni!"));
        journal->setFocus();
        return false;
    }
    return true;
}

QHBoxLayout *MakeListPartnerRow(QDialog *form, const char *name, QLineEdit *&code,
                                QPushButton *&button, QLabel *&partnerName,
                                const std::function<void()> &choose)
{
    code = new TChooserEdit<QLineEdit>(form, choose);
    code->setObjectName(QLatin1String(name));
    code->setMaxLength(9);
    code->setMaximumWidth(90);
    button = MakeFormButton(form, "BtnPazon", QStringLiteral("F2"));
    button->setMaximumWidth(40);
    QObject::connect(button, &QPushButton::clicked, form, choose);
    partnerName = new QLabel(form);
    partnerName->setObjectName(QStringLiteral("LabelPnev"));
    partnerName->setMinimumWidth(220);
    auto *row = new QHBoxLayout;
    row->addWidget(code);
    row->addWidget(button);
    row->addWidget(partnerName, 1);
    return row;
}

TCurrencyEdit *MakeListLimitEdit(QWidget *form, double value)
{
    auto *limit = new TCurrencyEdit(form);
    limit->setObjectName(QStringLiteral("ceOsszeg"));
    limit->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    limit->SetValue(value);
    limit->setMaximumWidth(130);
    return limit;
}

void ShowListPartnerName(TUniSQLDatabase &company, QLineEdit *code, QLabel *name)
{
    const QString normalized = NormalizePartnerCode(code->text().trimmed());
    code->setText(normalized);
    if (normalized.isEmpty()) {
        name->clear();
        return;
    }
    try {
        name->setText(PartnerNameOf(company, StoredPartnerCode(normalized)));
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void ChooseListPartner(TUniSQLDatabase &company, QLineEdit *code, QLabel *name)
{
    QString chosen;
    try {
        chosen = ChoosePartner(QString());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    if (!chosen.isEmpty())
        code->setText(chosen.left(6) + QLatin1Char('-') + chosen.mid(6, 2));
    ShowListPartnerName(company, code, name);
    code->setFocus();
}

} // namespace wz
