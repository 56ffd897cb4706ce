#include "yearend/worknumbers/formmszkontrep.h"

#include "core/controls/dateedit.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formwidgets.h"
#include "core/settings/programsettings.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/listings/listframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace wz {

namespace {

QRadioButton *Radio(QWidget *form, const char *name, const QString &caption)
{
    auto *b = new QRadioButton(caption, form);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit *Edit(QWidget *form, const char *name, const QString &text = QString())
{
    auto *e = new QLineEdit(text, form);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

TFormMszKontRep::TFormMszKontRep(TUniSQLDatabase &company, WorkNumberVariant variant,
                                 QWidget *parent)
    : QDialog(parent), m_company(company), m_variant(variant)
{
    const bool accounts = variant == WorkNumberVariant::Accounts;
    const bool part = variant == WorkNumberVariant::PartAccounts;
    setObjectName(accounts ? QStringLiteral("FormMszKontRep")
                  : part   ? QStringLiteral("FormMszRKontRep")
                           : QStringLiteral("FormMszOszRep"));
    setWindowTitle(accounts ? QStringLiteral("Munkaszám - Kontírszám lista")
                   : part   ? QStringLiteral("Munkaszám részlet - Kontírszám lista")
                            : QStringLiteral("Összesített Munkaszám eredmény kimutatás"));
    MakeListPeriod(this, EditEv, EditHoTol, EditHoig, BtnOK, BtnMegsem);
    BtnMegsem->setObjectName(QStringLiteral("BtnMegsem"));
    BtnMegsem->setText(QStringLiteral("&Mégsem"));
    dateEditKelte = MakeListDateEdit(this, "dateEditKelte");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Könyvelési év:"), EditEv);
    form->addRow(QStringLiteral("Hó:"), MakeListMonthRow(this, EditHoTol, EditHoig));
    form->addRow(QStringLiteral("Tabló kelte:"), dateEditKelte);

    RBOsztaly = Radio(this, "RBOsztaly", QStringLiteral("Számla osztályok"));
    RBTartomany = Radio(this, "RBTartomany", QStringLiteral("Számla tartomány"));
    RBOsztaly->setChecked(true);
    auto *classes = new QHBoxLayout;
    for (int i = 0; i < 10; ++i) {
        CBOsztaly[size_t(i)] = new QCheckBox(QString::number(i), this);
        CBOsztaly[size_t(i)]->setObjectName(QStringLiteral("CBOsztaly%1").arg(i));
        CBOsztaly[size_t(i)]->setChecked(i != 0 && i != 3 && i != 4);
        classes->addWidget(CBOsztaly[size_t(i)]);
    }
    auto chooser = [this](QLineEdit *&edit, const char *name) {
        edit = new TChooserEdit<QLineEdit>(this, [this, &edit] {
            const QString code = ChooseAccount(m_company, QString::number(EditEv->value()));
            if (!code.isEmpty())
                edit->setText(code);
        });
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(8);
    };
    chooser(EditFkszTol, "EditFkszTol");
    chooser(EditFkszIg, "EditFkszIg");
    if (part) {
        // The part form lists by account classes only.
        RBTartomany->hide();
        EditFkszTol->hide();
        EditFkszIg->hide();
    } else {
        auto *range = new QHBoxLayout;
        range->addWidget(EditFkszTol);
        range->addWidget(EditFkszIg);
        form->addRow(RBTartomany, range);
    }
    form->addRow(RBOsztaly, classes);

    RBMaszk = Radio(this, "RBMaszk", QStringLiteral("Munkaszám maszk"));
    RBIntervallum = Radio(this, "RBIntervallum", QStringLiteral("Munkaszám intervallum"));
    RBNemUres = Radio(this, "RBNemUres", QStringLiteral("Minden NEM ÜRES munkaszám"));
    RBMinden = Radio(this, "RBMinden", QStringLiteral("Minden munkaszám (üres is)"));
    RBMinden->setChecked(true);
    EditMaszk = Edit(this, "EditMaszk");
    EditMszTol = Edit(this, "EditMszTol");
    EditMszIg = Edit(this, "EditMszIg");
    form->addRow(RBMaszk, EditMaszk);
    auto *interval = new QHBoxLayout;
    interval->addWidget(EditMszTol);
    interval->addWidget(EditMszIg);
    form->addRow(RBIntervallum, interval);
    form->addRow(RBNemUres);
    form->addRow(RBMinden);

    CBResz = nullptr;
    EditResz = Edit(this, "EditResz", QStringLiteral("01-12"));
    EditResz->setInputMask(QStringLiteral("00-00"));
    if (part) {
        form->addRow(QStringLiteral("Figyelembe vett munkaszám részlet"), EditResz);
    } else {
        CBResz = new QCheckBox(QStringLiteral("Mukaszám részlet:"), this);
        CBResz->setObjectName(QStringLiteral("CBResz"));
        form->addRow(CBResz, EditResz);
    }
    CBRendezes = nullptr;
    if (variant != WorkNumberVariant::Summary) {
        CBRendezes = new QComboBox(this);
        CBRendezes->setObjectName(QStringLiteral("CBRendezes"));
        CBRendezes->addItems(
            {QStringLiteral("Munkaszám / Kontírszám"), QStringLiteral("Kontírszám / Munkaszám")});
        form->addRow(CBRendezes);
    }
    RBReszletes = RBOsszesen = nullptr;
    if (accounts) {
        RBReszletes = Radio(this, "RBReszletes", QStringLiteral("Munkaszám részletes (XLS Export)"));
        RBOsszesen = Radio(this, "RBOsszesen", QStringLiteral("Munkaszám összesen (XLS Export)"));
        RBReszletes->setChecked(true);
        form->addRow(RBReszletes);
        form->addRow(RBOsszesen);
    }
    for (QRadioButton *b : {RBOsztaly, RBTartomany, RBMaszk, RBIntervallum, RBNemUres, RBMinden})
        connect(b, &QRadioButton::toggled, this, [this] { UpdateFields(); });
    if (CBResz)
        connect(CBResz, &QCheckBox::toggled, this, [this] { UpdateFields(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    FinishListForm(this, form, BtnOK, BtnMegsem, 2500);
    dateEditKelte->SetValue(QDate::currentDate());
    UpdateFields();
}

void TFormMszKontRep::UpdateFields()
{
    const bool range = RBTartomany->isChecked();
    EditFkszTol->setVisible(range);
    EditFkszIg->setVisible(range);
    for (int i = 1; i < 10; ++i)
        CBOsztaly[size_t(i)]->setVisible(!range);
    EditMaszk->setEnabled(RBMaszk->isChecked());
    EditMszTol->setEnabled(RBIntervallum->isChecked());
    EditMszIg->setEnabled(RBIntervallum->isChecked());
    if (CBResz)
        EditResz->setEnabled(CBResz->isChecked());
}

WorkNumberRequest TFormMszKontRep::Request() const
{
    WorkNumberRequest r;
    r.variant = m_variant;
    r.year = EditEv->value();
    r.firstMonth = EditHoTol->value();
    r.lastMonth = EditHoig->value();
    r.listDate = dateEditKelte->Value();
    r.byRange = RBTartomany->isChecked();
    for (int i = 0; i < 10; ++i)
        if (CBOsztaly[size_t(i)]->isChecked())
            r.classes << i;
    r.accountFrom = EditFkszTol->text();
    r.accountTo = EditFkszIg->text();
    r.condition = RBMaszk->isChecked()         ? WorkNumberCondition::Mask
                  : RBIntervallum->isChecked() ? WorkNumberCondition::Interval
                  : RBNemUres->isChecked()     ? WorkNumberCondition::NotEmpty
                                               : WorkNumberCondition::All;
    r.mask = EditMaszk->text();
    r.intervalFrom = EditMszTol->text();
    r.intervalTo = EditMszIg->text();
    r.usePart = CBResz ? CBResz->isChecked() : m_variant == WorkNumberVariant::PartAccounts;
    r.part = EditResz->text();
    r.accountFirst = CBRendezes && CBRendezes->currentIndex() == 1;
    r.totals = RBOsszesen && RBOsszesen->isChecked();
    r.workstationKey = ProgramSettings().WorkstationKey;
    return r;
}

void TFormMszKontRep::BtnOKClick()
{
    if (!ListMonthsValid(EditHoTol, EditHoig))
        return;
    const WorkNumberRequest request = Request();
    QString name;
    if (!RunListWrite(m_company,
                      [&] { name = WriteWorkNumberList(m_company, request, CurrentListingTarget()); }))
        return;
    StartListPrinter(CurrentListingTarget(), name);
    if (m_variant == WorkNumberVariant::PartAccounts)
        accept();
}

} // namespace wz
