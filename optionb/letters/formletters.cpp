#include "optionb/letters/formletters.h"

#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/report/reportprinterstart.h"
#include "core/report/wreport.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/runandwait.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/text/textfile.h"
#include "masterdata/partners/formpartnerek.h"
#include "masterdata/partners/partnercode.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kSection = QStringLiteral("EGYKOZ");

QDateEdit *DateEdit(QWidget *parent, const QString &name)
{
    auto *d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    d->setCalendarPopup(true);
    return d;
}

QSpinBox *YearEdit(QWidget *parent, const QString &name)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(1900, 2100);
    s->setValue(QDate::currentDate().year());
    return s;
}

QStringList ProgramFolderLines(const QString &name)
{
    QStringList lines;
    LoadStringsFromFile(lines, ResolveIn(ProgramSettings().ProgramDir, name));
    QStringList kept;
    for (const QString &l : lines)
        if (!l.trimmed().isEmpty())
            kept << l.trimmed();
    return kept;
}

void StartTemplateEditor(const QString &file)
{
    ProgramCommand command;
    command.asked = QStringLiteral("PAGORA.EXE");
    command.program = ReportPrinterProgram();
    command.arguments = {QStringLiteral("FRMEDIT"), file};
    RunCommandAndWait(command, true);
}

} // namespace

TLetterForm::TLetterForm(TUniSQLDatabase &company, bool reminder, QWidget *parent)
    : QDialog(parent), m_db(company), m_reminder(reminder)
{
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    ChkBoxVevo = new QCheckBox(QStringLiteral("Vevőknek"), this);
    ChkBoxVevo->setObjectName(QStringLiteral("ChkBoxVevo"));
    ChkBoxVevo->setChecked(true);
    ChkBoxSzall = new QCheckBox(QStringLiteral("Szállítóknak"), this);
    ChkBoxSzall->setObjectName(QStringLiteral("ChkBoxSzall"));
    grid->addWidget(ChkBoxVevo, row, 0);
    grid->addWidget(ChkBoxSzall, row++, 1);

    grid->addWidget(new QLabel(QStringLiteral("Partner: "), this), row, 0);
    auto *partner = new QHBoxLayout;
    EditPazon = new QLineEdit(this);
    EditPazon->setObjectName(QStringLiteral("EditPazon"));
    EditPazon->setMaxLength(9);
    BtnPartnerval = new QPushButton(QStringLiteral("F2"), this);
    BtnPartnerval->setObjectName(QStringLiteral("BtnPartnerval"));
    LabelPartner = new QLabel(QStringLiteral("ha üres mindről"), this);
    LabelPartner->setObjectName(QStringLiteral("LabelPartner"));
    partner->addWidget(EditPazon);
    partner->addWidget(BtnPartnerval);
    partner->addWidget(LabelPartner, 1);
    grid->addLayout(partner, row++, 1);
    connect(EditPazon, &QLineEdit::editingFinished, this, [this] { EditPazonExit(); });
    connect(BtnPartnerval, &QPushButton::clicked, this, [this] { BtnPartnervalClick(); });

    auto *years = new QHBoxLayout;
    EditEv1 = YearEdit(this, QStringLiteral("EditEv1"));
    EditEv2 = YearEdit(this, QStringLiteral("EditEv2"));
    years->addWidget(new QLabel(QStringLiteral("A"), this));
    years->addWidget(EditEv1);
    if (reminder) {
        EditEv2->hide();
        years->addWidget(new QLabel(QStringLiteral("évnél korábbi tételek a nyításban szerepelnek"), this));
    } else {
        years->addWidget(new QLabel(QStringLiteral("--"), this));
        years->addWidget(EditEv2);
        years->addWidget(new QLabel(QStringLiteral("Könyvelési év adatai alapján"), this));
    }
    years->addStretch();
    grid->addLayout(years, row++, 0, 1, 2);

    ChkBoxAzonositatlan = new QCheckBox(QStringLiteral("Azonositatlan kiegyenlítéseket feltüntetni"), this);
    ChkBoxAzonositatlan->setObjectName(QStringLiteral("ChkBoxAzonositatlan"));
    grid->addWidget(ChkBoxAzonositatlan, row++, 0, 1, 2);

    dateEditesed = DateEdit(this, QStringLiteral("dateEditesed"));
    dateEditteljdat = DateEdit(this, QStringLiteral("dateEditteljdat"));
    dateEditmost = DateEdit(this, QStringLiteral("dateEditmost"));
    auto *due = new QHBoxLayout;
    due->addWidget(new QLabel(reminder ? QStringLiteral("A kimenő számlák közül csak a")
                                       : QStringLiteral("A kimenő/bejövő számlák közül csak a"),
                              this));
    due->addWidget(dateEditesed);
    due->addWidget(new QLabel(QStringLiteral("dátumnál korábbi esedékességüekről"), this));
    due->addStretch();
    grid->addLayout(due, row++, 0, 1, 2);
    auto *performed = new QHBoxLayout;
    auto *performedLabel1 = new QLabel(QStringLiteral("és a"), this);
    auto *performedLabel2 = new QLabel(QStringLiteral("dátumnál korábbi  teljesítésüekről"), this);
    performed->addWidget(performedLabel1);
    performed->addWidget(dateEditteljdat);
    performed->addWidget(performedLabel2);
    performed->addStretch();
    grid->addLayout(performed, row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Levél kelte:"), this), row, 0);
    grid->addWidget(dateEditmost, row++, 1);

    CBPenznem = new QComboBox(this);
    CBPenznem->setObjectName(QStringLiteral("CBPenznem"));
    auto *currencyLabel = new QLabel(QStringLiteral("Pénznem:"), this);
    grid->addWidget(currencyLabel, row, 0);
    grid->addWidget(CBPenznem, row++, 1);
    CBNyelv = new QComboBox(this);
    CBNyelv->setObjectName(QStringLiteral("CBNyelv"));
    CBNyelv->addItems(ProgramFolderLines(QStringLiteral("Nyelvek.ini")));
    grid->addWidget(new QLabel(QStringLiteral("Nyelv:"), this), row, 0);
    grid->addWidget(CBNyelv, row++, 1);

    chbBontott = new QCheckBox(QStringLiteral("Partner cím, város, irsz külön sorokban jelenjenek meg"), this);
    chbBontott->setObjectName(QStringLiteral("chbBontott"));
    chbOrderByPnev = new QCheckBox(QStringLiteral("Partnernév szerinti sorrend"), this);
    chbOrderByPnev->setObjectName(QStringLiteral("chbOrderByPnev"));
    grid->addWidget(chbBontott, row++, 0, 1, 2);
    grid->addWidget(chbOrderByPnev, row++, 0, 1, 2);
    auto *methods = new QHBoxLayout;
    edtFizmodok = new QLineEdit(this);
    edtFizmodok->setObjectName(QStringLiteral("edtFizmodok"));
    speMoratorium = new QSpinBox(this);
    speMoratorium->setObjectName(QStringLiteral("speMoratorium"));
    speMoratorium->setRange(0, 365);
    auto *m1 = new QLabel(QStringLiteral("A következő"), this);
    auto *m2 = new QLabel(QStringLiteral("fizetési módok esetén"), this);
    auto *m3 = new QLabel(QStringLiteral("nap moratórium alkalmazása."), this);
    auto *m4 = new QLabel(QStringLiteral("(több fiz.mód megadása esetén, azokat vesszővel kell"
                                         " elválasztani egymástól pl.: 02, 05)"),
                          this);
    for (QWidget *w : std::initializer_list<QWidget *>{m1, edtFizmodok, m2, speMoratorium, m3})
        methods->addWidget(w);
    grid->addLayout(methods, row++, 0, 1, 2);
    grid->addWidget(m4, row++, 0, 1, 2);

    auto *note = new QLabel(QStringLiteral("A levélben az adatbázis pillanatnyi  állapota szerinti"
                                           " adataok láthatóak!"),
                            this);
    note->setVisible(reminder);
    outer->addWidget(note);

    auto *buttons = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("&Rendben"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnFrmEdit = new QPushButton(QStringLiteral("Formátum szerkesztés"), this);
    BtnFrmEdit->setObjectName(QStringLiteral("BtnFrmEdit"));
    BtnClose = new QPushButton(QStringLiteral("&Bezárás"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnFrmEdit);
    buttons->addStretch();
    buttons->addWidget(BtnClose);
    outer->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnFrmEdit, &QPushButton::clicked, this, [this] { BtnFrmEditClick(); });
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);

    if (reminder) {
        // Customers only, one currency, no moratorium and no performance limit.
        ChkBoxSzall->setChecked(false);
        ChkBoxSzall->hide();
        ChkBoxAzonositatlan->hide();
        for (QWidget *w : std::initializer_list<QWidget *>{performedLabel1, dateEditteljdat,
                                                           performedLabel2, chbBontott,
                                                           chbOrderByPnev, m1, edtFizmodok, m2,
                                                           speMoratorium, m3, m4})
            w->hide();
        CBPenznem->addItems(ProgramFolderLines(QStringLiteral("Penzek.ini")));
        const int huf = CBPenznem->findText(QStringLiteral("HUF"));
        if (huf >= 0)
            CBPenznem->setCurrentIndex(huf);
        else if (CBPenznem->count() == 0)
            CBPenznem->addItem(QStringLiteral("HUF"));
    } else {
        currencyLabel->hide();
        CBPenznem->hide();
    }

    RunPrinter = [](const QString &dataFile, const QString &a, const QString &b) {
        RunReportPrinter(dataFile, a, b);
    };
    EditTemplate = StartTemplateEditor;
    ChoosePartnerStep = [] { return ChoosePartner(QString()); };
    if (StyleSettings().EnterMovesToNextField())
        BtnOK->setText(QStringLiteral("F9 Rendben"));
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, reminder ? 2610 : 2620);
}

QString TLetterForm::Language() const
{
    return LanguageCode(CBNyelv->currentText().isEmpty() ? QStringLiteral("HU")
                                                         : CBNyelv->currentText());
}

LetterParams TLetterForm::Params() const
{
    LetterParams p;
    p.reminder = m_reminder;
    p.customers = ChkBoxVevo->isChecked();
    p.suppliers = !m_reminder && ChkBoxSzall->isChecked();
    const QString shown = NormalizePartnerCode(EditPazon->text().trimmed());
    p.partner = shown.isEmpty() ? QString() : StoredPartnerCode(shown);
    p.year1 = EditEv1->value();
    p.year2 = m_reminder ? 9999 : EditEv2->value();
    p.unlinked = !m_reminder && ChkBoxAzonositatlan->isChecked();
    p.dueLimit = dateEditesed->date();
    p.performanceLimit = dateEditteljdat->date();
    p.letterDate = dateEditmost->date();
    if (!m_reminder) {
        p.methods = edtFizmodok->text();
        p.moratorium = speMoratorium->value();
        p.orderByName = chbOrderByPnev->isChecked();
    }
    p.currency = CBPenznem->currentText().trimmed();
    return p;
}

void TLetterForm::EditPazonExit()
{
    const QString shown = NormalizePartnerCode(EditPazon->text().trimmed());
    EditPazon->setText(shown);
    if (shown.isEmpty()) {
        LabelPartner->setText(QStringLiteral("ha üres mindről"));
        return;
    }
    const auto name = SqlValue(m_db, QStringLiteral("SELECT PNEV1 FROM PARTNER WHERE PAZON = ':KOD'"),
                               {{QStringLiteral("KOD"), StoredPartnerCode(shown)}});
    LabelPartner->setText(name ? name->trimmed() : QStringLiteral("???"));
}

void TLetterForm::BtnPartnervalClick()
{
    const QString code = ChoosePartnerStep ? ChoosePartnerStep() : QString();
    if (code.isEmpty())
        return;
    EditPazon->setText(ShownPartnerCode(code));
    EditPazonExit();
}

bool TLetterForm::BtnOKClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    BeforeRun();
    const LetterParams p = Params();
    const QList<LetterItem> items =
        CollectLetterItems(m_db, p, ProgramSettings().WorkstationKey);
    if (items.isEmpty()) {
        ShowPlainMessage(QStringLiteral("Nincs eredmény"));
        return false;
    }
    LetterOutput out;
    out.programDir = ProgramSettings().ProgramDir;
    out.privateDir = ProgramSettings().PrivateDir;
    out.templateName = TemplateName();
    out.envelope = out.templateName.startsWith(QStringLiteral("EgykozAblakos_"));
    out.tooManyCurrencies = [] {
        ShowError(QStringLiteral("Túl sok pénznem!"), QStringLiteral("Max.5 megengedett."));
    };
    const QString dataFile =
        WriteLetterReport(items, LetterHeadOf(m_db, p.letterDate.year()), p, out);
    RunPrinter(dataFile, CompanyFolder(), out.programDir + QStringLiteral("sema/alap/"));
    if (m_reminder)
        accept();
    return true;
}

void TLetterForm::BtnFrmEditClick()
{
    EditTemplate(TemplateToEdit());
}

void TLetterForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        BtnPartnervalClick();
        return;
    case Qt::Key_F9:
        BtnOKClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (StyleSettings().EnterMovesToNextField())
            focusNextChild();
        else
            BtnOKClick();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// --- balance-confirmation letters -------------------------------------

TFormEgykozlo::TFormEgykozlo(TUniSQLDatabase &company, QWidget *parent)
    : TLetterForm(company, false, parent)
{
    setObjectName(QStringLiteral("FormEgykozlo"));
    setWindowTitle(QStringLiteral("Egyenleg közlő levél"));
    connect(CBNyelv, &QComboBox::currentIndexChanged, this, [this] { CBNyelvChange(); });
    CBNyelvChange();
}

TFormEgykozlo::~TFormEgykozlo()
{
    FormClose();
}

void TFormEgykozlo::showEvent(QShowEvent *event)
{
    TLetterForm::showEvent(event);
    FormActivate();
}

void TFormEgykozlo::done(int result)
{
    FormClose();
    TLetterForm::done(result);
}

void TFormEgykozlo::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    ReadSettings();
    // The letters come from sema/alap/ and the company folder while the form is open.
    m_savedOverride = ProgramSettings().TemplateFolderOverride;
    m_savedDefinitionFolder = ReportDefinitionFolder();
    m_overrideHeld = true;
    ProgramSettings().TemplateFolderOverride.clear();
    ReportDefinitionFolder().clear();
}

void TFormEgykozlo::FormClose()
{
    if (!m_overrideHeld)
        return;
    m_overrideHeld = false;
    ProgramSettings().TemplateFolderOverride = m_savedOverride;
    ReportDefinitionFolder() = m_savedDefinitionFolder;
}

void TFormEgykozlo::CBNyelvChange()
{
    chbBontott->setVisible(Language() == QLatin1String("HU"));
}

void TFormEgykozlo::ReadSettings()
{
    TBigIniFile ini(CompanySettingsPath());
    chbBontott->setChecked(ini.ReadString(kSection, QStringLiteral("PARTNERBONTOTT"),
                                          QStringLiteral("N")) == QLatin1String("I"));
    edtFizmodok->setText(ini.ReadString(kSection, QStringLiteral("FIZMODOK"), QString()));
    speMoratorium->setValue(ini.ReadInteger(kSection, QStringLiteral("MORATORIUM"), 0));
    chbOrderByPnev->setChecked(ini.ReadBool(kSection, QStringLiteral("PNEVSORREND"), false));
}

void TFormEgykozlo::WriteSettings() const
{
    QDir().mkpath(CompanyFolder());
    TBigIniFile ini(CompanySettingsPath());
    if (chbBontott->isVisibleTo(const_cast<TFormEgykozlo *>(this)))
        ini.WriteString(kSection, QStringLiteral("PARTNERBONTOTT"),
                        chbBontott->isChecked() ? QStringLiteral("I") : QStringLiteral("N"));
    ini.WriteString(kSection, QStringLiteral("FIZMODOK"), edtFizmodok->text());
    ini.WriteInteger(kSection, QStringLiteral("MORATORIUM"), speMoratorium->value());
    ini.WriteBool(kSection, QStringLiteral("PNEVSORREND"), chbOrderByPnev->isChecked());
    ini.UpdateFile();
}

QString TFormEgykozlo::TemplateName() const
{
    const bool envelope = Language() == QLatin1String("HU") && chbBontott->isChecked();
    return LetterTemplateName(false, envelope, Language());
}

QString TFormEgykozlo::TemplateToEdit() const
{
    return LetterTemplateToEdit(ProgramSettings().ProgramDir, ProgramSettings().CompanyAlias,
                                ProgramSettings().TemplateFolderOverride, TemplateName() + QStringLiteral(".frm"));
}

// --- payment reminders -------------------------------------------------

TFormFelszolito::TFormFelszolito(TUniSQLDatabase &company, QWidget *parent)
    : TLetterForm(company, true, parent)
{
    setObjectName(QStringLiteral("FormFelszolito"));
    setWindowTitle(QStringLiteral("Felszólító levél"));
}

QString TFormFelszolito::TemplateName() const
{
    return LetterTemplateName(true, false, Language());
}

QString TFormFelszolito::TemplateToEdit() const
{
    // Always the shared template, never a company copy.
    return ResolveIn(ProgramSettings().ProgramDir + QStringLiteral("sema/alap/"),
                              QStringLiteral("Felszol_") + Language() + QStringLiteral(".frm"));
}

} // namespace wz
