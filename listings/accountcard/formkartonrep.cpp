#include "listings/accountcard/formkartonrep.h"

#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/text/textfile.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/partners/formpartnerek.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/partners/partners.h"
#include "masterdata/worknumbers/formmszok.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

namespace {

// A code field with its "F2" button; both run the chooser.
QLineEdit *CardChooserField(QWidget *form, QHBoxLayout *row, const char *name, int width,
                            const std::function<void(QLineEdit *)> &choose)
{
    const QString objectName = QLatin1String(name);
    auto *field = new TChooserEdit<QLineEdit>(
        form, [form, objectName, choose] { choose(form->findChild<QLineEdit *>(objectName)); });
    field->setObjectName(QLatin1String(name));
    field->setMaximumWidth(width);
    auto *button =
        MakeFormButton(form, (QByteArray(name) + "Btn").constData(), QStringLiteral("F2"));
    QObject::connect(button, &QPushButton::clicked, form, [choose, field] { choose(field); });
    row->addWidget(field);
    row->addWidget(button);
    return field;
}

} // namespace

TFormkartonrep::TFormkartonrep(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("Formkartonrep"));
    setWindowTitle(QStringLiteral("Könyvelési karton"));
    EditEv = MakeListYear(this);
    EditHoTol = MakeSpinBox(this, "EditHoTol", 0, 14, 0);
    EditHoIg = MakeSpinBox(this, "EditHoIg", 0, 15, 14);
    MakeListButtons(this, BtnOK, BtnBezaras);
    auto yearOf = [this] { return QString::number(EditEv->value()); };

    auto *journalRow = new QHBoxLayout;
    QPushButton *journalButton = nullptr;
    journalRow->addLayout(MakeListJournalRow(this, EditNaplo, journalButton, [this] {
        ChooseListJournal(m_company, EditEv, EditNaplo);
    }));
    auto *accounts = new QHBoxLayout;
    auto chooseAccount = [this, yearOf](QLineEdit *e) {
        const QString code = ChooseAccountFrom(m_company, yearOf(), e->text().trimmed());
        if (!code.isEmpty())
            e->setText(code);
    };
    EditSzlaTol = CardChooserField(this, accounts, "EditSzlaTol", 110, chooseAccount);
    accounts->addWidget(new QLabel(QStringLiteral("-"), this));
    EditSzlaIg = CardChooserField(this, accounts, "EditSzlaIg", 110, chooseAccount);
    accounts->addStretch();

    CBSorrend = new QComboBox(this);
    CBSorrend->setObjectName(QStringLiteral("CBSorrend"));
    CBSorrend->addItems(AccountCardOrders());
    CBSorrend->setMaximumWidth(260);
    CheckEredeti = new QCheckBox(QStringLiteral("Eredeti bizszám és szöveg szerepeljen?"), this);
    CheckKulon = new QCheckBox(QStringLiteral("Minden fökönyvi számla külön legyen?"), this);
    CheckUres = new QCheckBox(QStringLiteral("Csak ahol \"kapcs.biz\" üres?"), this);
    CheckElteroEv =
        new QCheckBox(QStringLiteral("Csak ahol \"kapcs.biz\" eltérő évben van?"), this);
    CheckEvenAt = new QCheckBox(QStringLiteral("Éven átnyúló kiegyenlités (kapcsbiz.év <> "
                                               "biz.éve vagy kapcsbiz.tip = 'NY')"),
                                this);
    connect(CheckEvenAt, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            CheckUres->setChecked(false);
            CheckElteroEv->setChecked(false);
        }
    });
    EditKelte = MakeListDateEdit(this, "EditKelte");
    CBPenznem = new QComboBox(this);
    CBPenznem->setObjectName(QStringLiteral("CBPenznem"));
    CBPenznem->setEditable(true);

    auto *partnerRow = new QHBoxLayout;
    EditPartner = CardChooserField(this, partnerRow, "EditPartner", 110, [this](QLineEdit *e) {
        const QString code = ChoosePartner(QString());
        if (!code.isEmpty())
            e->setText(ShownPartnerCode(code));
        EditPartnerExit();
    });
    EditPartner->setMaxLength(9);
    LabelPartnerNev = new QLabel(this);
    LabelPartnerNev->setObjectName(QStringLiteral("LabelPartnerNev"));
    LabelPartnerNev->setMinimumWidth(220);
    partnerRow->addWidget(LabelPartnerNev);
    partnerRow->addStretch();
    connect(EditPartner, &QLineEdit::editingFinished, this, [this] { EditPartnerExit(); });

    auto *workRow = new QHBoxLayout;
    CheckMsz = new QCheckBox(QStringLiteral("Munkaszám:"), this);
    CheckMsz->setObjectName(QStringLiteral("CheckMsz"));
    workRow->addWidget(CheckMsz);
    auto chooseWork = [this, yearOf](QLineEdit *e) {
        const QString code = ChooseWorkNumber(m_company, yearOf());
        if (!code.isEmpty())
            e->setText(code);
    };
    EditMszTol = CardChooserField(this, workRow, "EditMszTol", 110, chooseWork);
    workRow->addWidget(new QLabel(QStringLiteral("-"), this));
    EditMszIg = CardChooserField(this, workRow, "EditMszIg", 110, chooseWork);
    workRow->addStretch();

    auto *amountRow = new QHBoxLayout;
    CheckOsszeg = new QCheckBox(QStringLiteral("Összeg:"), this);
    CheckOsszeg->setObjectName(QStringLiteral("CheckOsszeg"));
    EditOsszTol = new TCurrencyEdit(this);
    EditOsszTol->setObjectName(QStringLiteral("EditOsszTol"));
    EditOsszIg = new TCurrencyEdit(this);
    EditOsszIg->setObjectName(QStringLiteral("EditOsszIg"));
    amountRow->addWidget(CheckOsszeg);
    amountRow->addWidget(EditOsszTol);
    amountRow->addWidget(new QLabel(QStringLiteral("-"), this));
    amountRow->addWidget(EditOsszIg);
    amountRow->addWidget(new QLabel(QStringLiteral("c - törlés, k - kalkulátor"), this));
    amountRow->addStretch();
    for (QWidget *w : {static_cast<QWidget *>(EditMszTol), static_cast<QWidget *>(EditMszIg)})
        w->setEnabled(false);
    EditOsszTol->setEnabled(false);
    EditOsszIg->setEnabled(false);
    connect(CheckMsz, &QCheckBox::toggled, this, [this](bool on) {
        EditMszTol->setEnabled(on);
        EditMszIg->setEnabled(on);
    });
    connect(CheckOsszeg, &QCheckBox::toggled, this, [this](bool on) {
        EditOsszTol->setEnabled(on);
        EditOsszIg->setEnabled(on);
    });

    auto *intervalRow = new QHBoxLayout;
    RBHonap = new QRadioButton(QStringLiteral("Könyvelési hónap"), this);
    RBBizKelte = new QRadioButton(QStringLiteral("Bizonylat kelte"), this);
    RBTeljKelte = new QRadioButton(QStringLiteral("Teljesítés kelte"), this);
    for (QRadioButton *b : {RBHonap, RBBizKelte, RBTeljKelte}) {
        intervalRow->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this] { IntervalChanged(); });
    }
    intervalRow->addStretch();
    QHBoxLayout *dates = MakeListDateRange(this, EditDatTol, EditDatIg);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Év:"), EditEv);
    form->addRow(QStringLiteral("Hó:"), MakeListMonthRow(this, EditHoTol, EditHoIg));
    form->addRow(QStringLiteral("Napló típus "), journalRow);
    form->addRow(QStringLiteral("Főkönyvi számlaszám:"), accounts);
    form->addRow(QStringLiteral("Sorrend:"), CBSorrend);
    form->addRow(QString(), CheckEredeti);
    form->addRow(QString(), CheckKulon);
    form->addRow(QString(), CheckUres);
    form->addRow(QString(), CheckElteroEv);
    form->addRow(QString(), CheckEvenAt);
    form->addRow(QStringLiteral("Lista kelte:"), EditKelte);
    form->addRow(QStringLiteral("Pénznem:"), CBPenznem);
    form->addRow(QStringLiteral("Partner:"), partnerRow);
    form->addRow(QString(), workRow);
    form->addRow(QString(), amountRow);
    form->addRow(QStringLiteral("Intervallum"), intervalRow);
    form->addRow(QStringLiteral("Dátum:"), dates);
    form->addRow(QString(), new QLabel(QStringLiteral("Ha a naplót vagy a partnert üresen "
                                                      "hagyjuk akkor mindről készül lista!"),
                                       this));
    form->addRow(QString(),
                 new QLabel(QStringLiteral("(Dátum sorrendnél göngyölt egyenleg is van)"), this));
    form->addRow(QString(),
                 new QLabel(QStringLiteral("(Partner sorrendnél partner összesen is van)"), this));
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    FinishListForm(this, form, BtnOK, BtnBezaras, 2200);
}

void TFormkartonrep::LoadCurrencies()
{
    QStringList lines;
    try {
        LoadStringsFromFile(lines, ProgramSettings().ProgramDir + QStringLiteral("PENZEK.INI"));
    } catch (const InOutError &) {
        lines.clear();
    }
    CBPenznem->clear();
    for (const QString &l : lines)
        if (!l.trimmed().isEmpty())
            CBPenznem->addItem(l.trimmed());
    CBPenznem->setCurrentText(QStringLiteral("HUF"));
}

void TFormkartonrep::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    try {
        if (!m_company.Connected())
            m_company.Connect();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    const QDate work = GetWorkDate();
    EditEv->setValue(work.year());
    EditHoTol->setValue(0);
    EditHoIg->setValue(14);
    EditNaplo->clear();
    EditSzlaTol->setText(QStringLiteral("0"));
    EditSzlaIg->setText(QStringLiteral("99999999"));
    CBSorrend->setCurrentIndex(1);
    CheckEredeti->setChecked(true);
    CheckKulon->setChecked(false);
    CheckUres->setChecked(false);
    CheckElteroEv->setChecked(false);
    CheckEvenAt->setChecked(false);
    EditKelte->SetValue(QDate::currentDate());
    LoadCurrencies();
    EditPartner->clear();
    LabelPartnerNev->clear();
    CheckMsz->setChecked(false);
    CheckOsszeg->setChecked(false);
    RBHonap->setChecked(true);
    EditDatTol->SetValue(work);
    EditDatIg->SetValue(work);
    IntervalChanged();
    EditEv->setFocus(Qt::OtherFocusReason);
}

void TFormkartonrep::IntervalChanged()
{
    const bool months = RBHonap->isChecked();
    EditHoTol->setEnabled(months);
    EditHoIg->setEnabled(months);
    EditDatTol->setEnabled(!months);
    EditDatIg->setEnabled(!months);
}

void TFormkartonrep::EditPartnerExit()
{
    const QString typed = EditPartner->text().trimmed();
    if (typed.isEmpty()) {
        LabelPartnerNev->clear();
        return;
    }
    const QString code = NormalizePartnerCode(typed);
    EditPartner->setText(code);
    try {
        LabelPartnerNev->setText(PartnerNameOf(m_company, StoredPartnerCode(code)));
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

AccountCardRequest TFormkartonrep::Request() const
{
    AccountCardRequest r;
    r.year = EditEv->value();
    r.monthFrom = EditHoTol->value();
    r.monthTo = EditHoIg->value();
    r.journal = EditNaplo->text().trimmed();
    r.accountFrom = EditSzlaTol->text().trimmed();
    r.accountTo = EditSzlaIg->text().trimmed();
    r.order = CBSorrend->currentIndex();
    r.withOriginal = CheckEredeti->isChecked();
    r.separateAccounts = CheckKulon->isChecked();
    r.onlyUnlinked = CheckUres->isChecked();
    r.onlyOtherYear = CheckElteroEv->isChecked();
    r.crossYear = CheckEvenAt->isChecked();
    r.listDate = EditKelte->Value();
    r.currency = CBPenznem->currentText().trimmed();
    r.partner = EditPartner->text().trimmed();
    r.partnerName = LabelPartnerNev->text();
    r.workNumbers = CheckMsz->isChecked();
    r.workNumberFrom = EditMszTol->text().trimmed();
    r.workNumberTo = EditMszIg->text().trimmed();
    r.amounts = CheckOsszeg->isChecked();
    r.amountFrom = EditOsszTol->Value();
    r.amountTo = EditOsszIg->Value();
    r.interval = RBBizKelte->isChecked()    ? CardInterval::VoucherDate
                 : RBTeljKelte->isChecked() ? CardInterval::PerformanceDate
                                            : CardInterval::PostingMonth;
    r.dateFrom = EditDatTol->Value();
    r.dateTo = EditDatIg->Value();
    return r;
}

void TFormkartonrep::BtnOKClick()
{
    const AccountCardRequest r = Request();
    const CardCheck check = CheckAccountCard(r);
    if (check.input != CardInput::None) {
        ShowError(check.message);
        QWidget *field = check.input == CardInput::MonthTo        ? static_cast<QWidget *>(EditHoIg)
                         : check.input == CardInput::AccountTo    ? EditSzlaIg
                         : check.input == CardInput::WorkNumberTo ? EditMszIg
                                                                  : EditOsszTol;
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool written = true;
    if (!RunListWrite(m_company, [&] {
            written = WriteAccountCard(m_company, r, CurrentListingTarget(), StartPrinter);
        }))
        return;
    if (!written)
        ShowError(kNoCardRows);
}

void ShowAccountCard(TUniSQLDatabase &company, QWidget *parent)
{
    TFormkartonrep form(company, parent);
    ExecModal(form);
}

} // namespace wz
