#include "vatstatement/formafaholvolt.h"

#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/report/reportprinterstart.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "masterdata/journals/formnaplok.h"
#include "vatstatement/finalvatlistings.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

TFormAFAholvolt::TFormAFAholvolt(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormAFAholvolt"));
    setWindowTitle(QStringLiteral("Melyik ÁFA kimutatásban szerepelt egy bizonylat?"));
    EditEv = MakeSpinBox(this, "EditEv", 1900, 2200, QDate::currentDate().year());
    EditNaplo = new TChooserEdit<QLineEdit>(this, [this] { ChooseJournalCode(); });
    EditNaplo->setObjectName(QStringLiteral("EditNaplo"));
    EditNaplo->setMaxLength(2);
    EditNaplo->setMaximumWidth(50);
    UppercaseAsTyped(EditNaplo);
    BtnNaplo = MakeFormButton(this, "BtnNaplo", QStringLiteral("F2"));
    BtnNaplo->setMaximumWidth(40);
    EditBszTol = MakeLineEdit(this, "EditBszTol", 10);
    EditBszIg = MakeLineEdit(this, "EditBszIg", 10);
    UppercaseAsTyped(EditBszTol);
    UppercaseAsTyped(EditBszIg);
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");

    auto *journal = new QHBoxLayout;
    journal->addWidget(EditNaplo);
    journal->addWidget(BtnNaplo);
    journal->addStretch();
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(EditBszTol);
    numbers->addWidget(new QLabel(QStringLiteral("-tól"), this));
    numbers->addWidget(EditBszIg);
    numbers->addWidget(new QLabel(QStringLiteral("-ig"), this));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Könyvelési év:"), EditEv);
    fields->addRow(QStringLiteral("Napló jel:"), journal);
    fields->addRow(QStringLiteral("Bizonylat szám:"), numbers);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BtnNaplo, &QPushButton::clicked, this, [this] { ChooseJournalCode(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 2400);
    FormActivate();
}

void TFormAFAholvolt::FormActivate()
{
    BtnOK->setText(OkButtonCaption());
    const int year = ProgramSettings().CurrentYear.toInt();
    EditEv->setValue(year >= 1900 && year <= 2200 ? year : QDate::currentDate().year());
    EditBszTol->clear();
    EditBszIg->clear();
    EditEv->setFocus();
}

void TFormAFAholvolt::ChooseJournalCode()
{
    QString code = EditNaplo->text().trimmed();
    ChooseJournal(m_company, QString::number(EditEv->value()), code);
    EditNaplo->setText(code);
    EditNaplo->setFocus();
}

void TFormAFAholvolt::BtnOKClick()
{
    if (EditBszTol->text() > EditBszIg->text()) {
        ShowError(QStringLiteral("Hibás a Biz.szám intervallum megadása!"));
        EditBszIg->setFocus();
        return;
    }
    const QString journal = EditNaplo->text().trimmed();
    if (journal.isEmpty()) {
        ShowError(QStringLiteral("Naplót kötelező megadni!"));
        EditNaplo->setFocus();
        return;
    }
    const TProgramSettings &s = ProgramSettings();
    VatVoucherLookupRequest request;
    request.year = EditEv->value();
    request.journal = journal;
    request.numberFrom = EditBszTol->text();
    request.numberTo = EditBszIg->text();
    request.listDate = QDate::currentDate();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        WriteVatVoucherLookup(m_company, request, {s.ProgramDir, s.PrivateDir, s.CompanyAlias},
                              false);
    } catch (const EMessageError &e) {
        QApplication::restoreOverrideCursor();
        ShowError(e.Message());
        return;
    }
    QApplication::restoreOverrideCursor();
    const QString data = s.PrivateDir + QStringLiteral("AFAholvolt.xml");
    RunReportPrinter(data, s.ProgramDir + QStringLiteral("sema/alap/"), CompanyFolder());
    accept();
}

} // namespace wz
