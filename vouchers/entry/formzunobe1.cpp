#include "vouchers/entry/formzunobe1.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/commandfile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "masterdata/journals/formnaplok.h"
#include "masterdata/journals/journals.h"
#include "vouchers/invoices/commandfilevoucher.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

namespace {

constexpr int kStartCancelled = 2;
constexpr int kStartHelpContext = 1100;

QString StartCaption(const QString &title)
{
    return (title + QStringLiteral("    ") + ProgramSettings().CompanyName).left(106);
}

} // namespace

// --- common part ------------------------------------------------------------

VoucherStartForm::VoucherStartForm(TUniSQLDatabase &company, StartFormKind kind, QWidget *parent)
    : QDialog(parent), m_company(company), m_kind(kind)
{
    LabelEV = new QLabel(this);
    LabelEV->setObjectName(QStringLiteral("LabelEV"));
    LabelEV->setStyleSheet(QStringLiteral("color: red"));
    EditEv = MakeLineEdit(this, "EditEv", 4);
    EditEv->setInputMask(QStringLiteral("9999;_"));
    EditEv->setStyleSheet(QStringLiteral("color: red"));
    UpDownEv = new QSpinBox(this);
    UpDownEv->setObjectName(QStringLiteral("UpDownEv"));
    UpDownEv->setRange(1990, 2200);
    UpDownEv->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    UpDownEv->setFixedWidth(UpDownEv->sizeHint().height());
    UpDownEv->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
    EditNaplo = MakeLineEdit(this, "EditNaplo", 2);
    UppercaseAsTyped(EditNaplo);
    LabelNaploNev = new QLabel(this);
    LabelNaploNev->setObjectName(QStringLiteral("LabelNaploNev"));
    LabelNaploNev->setMinimumWidth(220);
    BtnOK = MakeDialogButton(this, "BtnOK", QStringLiteral("&Rendben"));
    BtnOK2 = MakeDialogButton(this, "BtnOK2", QStringLiteral("OK"));
    BtnCANCEL = MakeDialogButton(this, "BtnCANCEL", QStringLiteral("&Mégsem"));
    BtnNaploval = MakeDialogButton(this, "BtnNaploval", QStringLiteral("F2"));
    BtnEvvaltas = MakeDialogButton(this, "BtnEvvaltas", QStringLiteral("F3 Év változtatás"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Könyvelési év:"), this), 0, 0);
    m_yearRow = new QWidget(this);
    auto *yearLayout = new QHBoxLayout(m_yearRow);
    yearLayout->setContentsMargins(0, 0, 0, 0);
    yearLayout->addWidget(LabelEV);
    yearLayout->addWidget(EditEv);
    yearLayout->addWidget(UpDownEv);
    yearLayout->addStretch();
    grid->addWidget(m_yearRow, 0, 1, 1, 2);
    grid->addWidget(BtnEvvaltas, 0, 3);
    auto *journalLabel = new QLabel(QStringLiteral("Napló:"), this);
    journalLabel->setBuddy(EditNaplo);
    grid->addWidget(journalLabel, 1, 0);
    EditNaplo->setMaximumWidth(EditNaplo->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) +
                               16);
    grid->addWidget(EditNaplo, 1, 1);
    grid->addWidget(LabelNaploNev, 1, 2);
    grid->addWidget(BtnNaploval, 1, 3);
    EditEv->setMaximumWidth(EditEv->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 16);
    auto *layout = new QVBoxLayout(this);
    // The form is as large as its controls: the radio group comes and goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    EditEv->hide();
    UpDownEv->hide();

    connect(UpDownEv, &QSpinBox::valueChanged, this,
            [this](int year) { EditEv->setText(QString::number(year)); });
    connect(EditNaplo, &QLineEdit::editingFinished, this, [this] { EditNaploExit(); });
    connect(EditNaplo, &QLineEdit::textChanged, this, [this] { UpdateOkButtons(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnOK2, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCANCEL, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnNaploval, &QPushButton::clicked, this, [this] { BtnNaplovalClick(); });
    connect(BtnEvvaltas, &QPushButton::clicked, this, [this] { BtnEvvaltasClick(); });
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnCANCEL;
    KeysOf(this).keyDown = [this](QKeyEvent *e) { return KeyDown(e); };

    SetYear(ProgramSettings().CurrentYear);
}

void VoucherStartForm::SetYear(const QString &year)
{
    LabelEV->setText(year);
    EditEv->setText(year);
}

QString VoucherStartForm::Journal() const
{
    return EditNaplo->text().trimmed();
}

void VoucherStartForm::ProposeJournal(const QString &code)
{
    EditNaplo->setText(code);
    const auto journal =
        code.trimmed().isEmpty() ? std::nullopt : JournalOf(EditEv->text(), Journal());
    LabelNaploNev->setText(journal ? journal->first : QString());
}

void VoucherStartForm::reject()
{
    done(kStartCancelled);
}

bool VoucherStartForm::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        Activated();
    return QDialog::event(e);
}

void VoucherStartForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Activated();
}

void VoucherStartForm::Activated()
{
    BtnOK->setText(OkButtonCaption());
    LabelEV->setStyleSheet(QStringLiteral("color: red"));
    UpdateOkButtons();
    EditNaplo->setFocus();
}

void VoucherStartForm::UpdateOkButtons()
{
    // Nothing to dispatch without a journal.
    const bool empty = EditNaplo->text().isEmpty();
    BtnOK->setEnabled(!empty);
    BtnOK2->setEnabled(!empty);
}

bool VoucherStartForm::KeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F3) {
        BtnEvvaltasClick();
        return true;
    }
    if ((e->key() == Qt::Key_F2 || e->key() == Qt::Key_Down) && EditNaplo->hasFocus()) {
        BtnNaplovalClick();
        return true;
    }
    return false;
}

std::optional<std::pair<QString, QString>> VoucherStartForm::JournalOf(const QString &year,
                                                                       const QString &code)
{
    TNaploRekord journal(m_company, year.toInt(), code);
    if (journal.RecordCount() == 0)
        return std::nullopt;
    return std::pair{journal.FieldByName(QStringLiteral("NEV")).AsString().trimmed(),
                     journal.FieldByName(QStringLiteral("JELLEG")).AsString().left(2)};
}

void VoucherStartForm::EditNaploExit()
{
    const auto journal = JournalOf(EditEv->text(), Journal());
    LabelNaploNev->setText(journal ? journal->first : QString());
}

void VoucherStartForm::BtnNaplovalClick()
{
    QString code = Journal();
    JournalChooserStart() = code;
    if (m_kind == StartFormKind::Cash)
        ChooseJournalOfKind(m_company, EditEv->text(), QStringLiteral("PT"), code);
    else
        ChooseJournal(m_company, EditEv->text(), code);
    if (code.trimmed().isEmpty()) {
        done(kStartCancelled);
        return;
    }
    EditNaplo->setText(code.trimmed());
    EditNaploExit();
    EditNaplo->setFocus();
}

void VoucherStartForm::BtnEvvaltasClick()
{
    LabelEV->hide();
    EditEv->show();
    UpDownEv->show();
    UpDownEv->setValue(LabelEV->text().toInt());
    EditEv->setText(LabelEV->text());
    EditEv->setFocus();
}

std::optional<QString> VoucherStartForm::CheckedJournalKind(const QString &year)
{
    const QString code = Journal();
    auto refuse = [this](const QString &text) {
        ShowError(text);
        EditNaplo->setFocus();
        return std::nullopt;
    };
    if (code.isEmpty())
        return refuse(QStringLiteral("Napló jelet kötelező megadni!"));
    const auto journal = JournalOf(year, code);
    if (!journal)
        return refuse(QStringLiteral("Nem jó napló jel!"));
    if (!IsJournalAllowed(code))
        return refuse(QStringLiteral(
            "A felhasználónak nincs jogosultsága adatot felvinni a kiválasztott naplóba!"));
    return journal->second;
}

std::optional<int> VoucherStartForm::RunDriver(StartDriver driver, const QString &year,
                                               const QString &journal, bool proposeNumber)
{
    if (!DriverAvailable(driver)) {
        ShowError(QStringLiteral("Ebbe a naplóba a bizonylatok felvitele még nem lehetséges."),
                  journal);
        EditNaplo->setFocus();
        return std::nullopt;
    }
    return StartDriverTable().at(driver)(this, year, journal, proposeNumber);
}

// --- TFormZunoBe1 --------------------------------------------------------------

TFormZunoBe1::TFormZunoBe1(TUniSQLDatabase &company, QWidget *parent)
    : VoucherStartForm(company, StartFormKind::General, parent)
{
    setObjectName(QStringLiteral("FormZunoBe1"));
    setWindowTitle(StartCaption(QStringLiteral("Új bizonylat felvitele")));
    RGAFAs = new QGroupBox(QStringLiteral("ÁFA-s?"), this);
    RGAFAs->setObjectName(QStringLiteral("RGAFAs"));
    RGAFAsIgen = new QRadioButton(QStringLiteral("Igen"), RGAFAs);
    RGAFAsNem = new QRadioButton(QStringLiteral("Nem"), RGAFAs);
    auto *vat = new QHBoxLayout(RGAFAs);
    vat->addWidget(RGAFAsIgen);
    vat->addWidget(RGAFAsNem);
    RGAFAsNem->setChecked(true);
    RGAFAs->hide();
    CBsorozat = new QCheckBox(QStringLiteral("Sorozat felvitel ebbe a naplóba és évbe"), this);
    CBsorozat->setObjectName(QStringLiteral("CBsorozat"));
    CBBizszamotAjanl =
        new QCheckBox(QStringLiteral("Kézi bizonylatszám esetén tegyen javaslatot"), this);
    CBBizszamotAjanl->setObjectName(QStringLiteral("CBBizszamotAjanl"));
    CBBizszamotAjanl->setChecked(true);

    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addWidget(RGAFAs);
    layout->addWidget(CBsorozat);
    layout->addWidget(CBBizszamotAjanl);
    layout->addLayout(MakeButtonRow({BtnOK, BtnOK2, BtnCANCEL}));
    connect(EditNaplo, &QLineEdit::textChanged, this, [this] { EditNaploChange(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, kStartHelpContext);
    EditNaploChange();
}

void TFormZunoBe1::showEvent(QShowEvent *e)
{
    CBsorozat->setChecked(VoucherEntryUserSettings(UserSettingsPath()).Series());
    VoucherStartForm::showEvent(e);
}

void TFormZunoBe1::Activated()
{
    RGAFAsNem->setChecked(true);
    VoucherStartForm::Activated();
}

void TFormZunoBe1::EditNaploChange()
{
    const QString text = EditNaplo->text();
    RGAFAs->setVisible(text.startsWith(QLatin1Char('V')));
    CBBizszamotAjanl->setChecked(VoucherEntryUserSettings(UserSettingsPath())
                                     .ProposeNumber(ProgramSettings().CompanyAlias, text));
}

void TFormZunoBe1::BtnOKClick()
{
    BtnOK->setFocus();
    // The year is taken once: a series stays in it.
    const QString year = EditEv->text().left(4);
    ProgramSettings().CurrentYear = year;
    // Taken once too: every activation after a voucher resets the radio group.
    const bool vatBearing = RGAFAsIgen->isChecked();
    VoucherEntryUserSettings settings(UserSettingsPath());
    for (;;) {
        const std::optional<QString> kind = CheckedJournalKind(year);
        if (!kind)
            return;
        const QString journal = Journal();
        const StartDriver driver = DriverForKind(*kind, m_kind, vatBearing);
        if (driver == StartDriver::None)
            return;
        const StartSettings keep{year, journal, *kind, CBsorozat->isChecked(),
                                 CBBizszamotAjanl->isChecked()};
        const bool stores = KindStoresStartSettings(*kind);
        const bool storeAfter = KindStoresAfterDriver(*kind);
        if (stores && !storeAfter && DriverAvailable(driver))
            settings.StoreStart(ProgramSettings().CompanyAlias, keep);
        const std::optional<int> result =
            RunDriver(driver, year, journal, CBBizszamotAjanl->isChecked());
        if (!result)
            return;
        if (stores && storeAfter)
            settings.StoreStart(ProgramSettings().CompanyAlias, keep);
        const bool series = CBsorozat->isChecked();
        if (series && *result == 1)
            continue;
        if (series || *result != 0)
            done(*result);
        return;
    }
}

// --- TFormZunoPnzBe1 ---------------------------------------------------------

TFormZunoPnzBe1::TFormZunoPnzBe1(TUniSQLDatabase &company, QWidget *parent)
    : VoucherStartForm(company, StartFormKind::Cash, parent)
{
    setObjectName(QStringLiteral("FormZunoPnzBe1"));
    setWindowTitle(QStringLiteral("Új Pénztár bizonylat felvitele"));
    static_cast<QVBoxLayout *>(layout())->addLayout(MakeButtonRow({BtnOK, BtnOK2, BtnCANCEL}));
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, kStartHelpContext);
}

bool TFormZunoPnzBe1::KeyDown(QKeyEvent *e)
{
    // Enter confirms only a journal that was typed.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && StyleSettings().CR_TAB == 2 &&
        Journal().isEmpty())
        return true;
    return VoucherStartForm::KeyDown(e);
}

void TFormZunoPnzBe1::EditNaploExit()
{
    const auto journal = JournalOf(EditEv->text(), Journal());
    LabelNaploNev->setText(journal ? journal->first : QString());
    if (journal && journal->second.trimmed() != QLatin1String("PT")) {
        LabelNaploNev->clear();
        ShowError(QStringLiteral("Nem jó napló jelleg"));
    }
}

void TFormZunoPnzBe1::BtnOKClick()
{
    BtnOK->setFocus();
    const QString year = EditEv->text().left(4);
    ProgramSettings().CurrentYear = year;
    std::optional<int> result;
    if (const std::optional<QString> kind = CheckedJournalKind(year)) {
        const StartDriver driver = DriverForKind(*kind, m_kind, false);
        if (driver != StartDriver::None)
            result = RunDriver(driver, year, Journal(), true);
    }
    VoucherEntryUserSettings(UserSettingsPath()).StoreYear(year);
    if (result && *result != 0)
        done(*result);
}

// --- entry points of the main window ---------------------------------------------

void NewVoucherOfKind(TUniSQLDatabase &company, QWidget *owner, const QString &kind)
{
    const VoucherEntryUserSettings settings(UserSettingsPath());
    TFormZunoBe1 form(company, owner);
    // The label shows the year the voucher will go into.
    form.SetYear(settings.Year(ProgramSettings().CurrentYear));
    form.ProposeJournal(VoucherCopyMode() ? RememberedVoucher().journal.trimmed()
                                          : settings.LastJournal(kind));
    ExecModal(form);
}

void RunVoucherEntryLoop(TUniSQLDatabase &company, QWidget *owner, QString &lastJournal)
{
    int result = 0;
    do {
        TFormZunoBe1 form(company, owner);
        if (const QString year = CommandFileYear(cmd); cmd.IsLoaded() && !year.isEmpty())
            form.SetYear(year);
        form.ProposeJournal(lastJournal);
        result = ExecModal(form);
        lastJournal = form.EditNaplo->text().left(2);
    } while (result == 1);
}

void RunCashVoucherLoop(TUniSQLDatabase &company, QWidget *owner)
{
    QString journal;
    int result = 0;
    do {
        TFormZunoPnzBe1 form(company, owner);
        form.ProposeJournal(journal);
        result = ExecModal(form);
        journal = form.EditNaplo->text().left(2);
    } while (result == 1);
}

void CopyRememberedVoucher(TUniSQLDatabase &company, QWidget *owner)
{
    if (!RememberedVoucher().IsSet())
        return;
    const QString kind = RememberedVoucher().kind.trimmed();
    struct CopyModeOn {
        CopyModeOn() { VoucherCopyMode() = true; }
        ~CopyModeOn() { VoucherCopyMode() = false; }
    } copyMode;
    for (const char *k : {"KI", "BE", "PT", "BA", "VE"})
        if (kind == QLatin1String(k))
            NewVoucherOfKind(company, owner, kind);
}

} // namespace wz
