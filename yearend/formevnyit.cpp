#include "yearend/formevnyit.h"

#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "listings/checks/checkforms.h"
#include "masterdata/accounts/formtukor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kIni = QStringLiteral("INI");

QLineEdit *AccountField(QWidget *parent, const QString &name)
{
    QLineEdit *e = MakeLineEdit(parent, name.toLatin1().constData(), 8);
    return e;
}

} // namespace

TFormEvNyit::TFormEvNyit(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormEvNyit"));
    setWindowTitle(QStringLiteral("Év nyitás"));
    auto *main = new QVBoxLayout(this);
    LblCeg = new QLabel(QStringLiteral("Cég: ") + ProgramSettings().CompanyName, this);
    main->addWidget(LblCeg);
    auto *form = new QFormLayout;
    const int year = QDate::currentDate().year();
    EditEvElozo = MakeSpinBox(this, "EditEvElozo", 2000, 2300, year - 1);
    EditEvnyitando = MakeSpinBox(this, "EditEvnyitando", 2000, 2300, year);
    EditNyitoM = AccountField(this, QStringLiteral("EditNyitoM"));
    EditZaroM = AccountField(this, QStringLiteral("EditZaroM"));
    EditMszE = AccountField(this, QStringLiteral("EditMszE"));
    EditFszTol = AccountField(this, QStringLiteral("EditFszTol"));
    EditFszIg = AccountField(this, QStringLiteral("EditFszIg"));
    EditFszTol->setText(QStringLiteral("1"));
    EditFszIg->setText(QStringLiteral("49999999"));
    form->addRow(QStringLiteral("Elöző év:"), EditEvElozo);
    form->addRow(QStringLiteral("Nyitandó év:"), EditEvnyitando);
    form->addRow(QStringLiteral("Nyító mérleg számla:"), EditNyitoM);
    form->addRow(QStringLiteral("Záró mérleg számla:"), EditZaroM);
    form->addRow(QStringLiteral("Mérleg szer. eredm. számla:"), EditMszE);
    auto *range = new QHBoxLayout;
    range->addWidget(EditFszTol);
    range->addWidget(new QLabel(QStringLiteral(" - "), this));
    range->addWidget(EditFszIg);
    form->addRow(QStringLiteral("Nyitandó számla:"), range);
    main->addLayout(form);
    main->addWidget(new QLabel(QStringLiteral("Bizonylatonként nyitandó számlák (csak nem bontott"
                                              " számla adható meg)"),
                               this));
    auto *grid = new QGridLayout;
    for (int i = 0; i < 24; ++i) {
        QLineEdit *e = AccountField(this, QStringLiteral("Edit%1").arg(i + 1));
        Edits << e;
        grid->addWidget(e, i / 6, i % 6);
    }
    main->addLayout(grid);
    main->addWidget(new QLabel(QStringLiteral("A többit egy összegben  nyítjuk."), this));
    main->addWidget(
        new QLabel(QStringLiteral("A főkönyvi számlák F2 -vel is választhatóak"), this));
    auto box = [this, main](const char *name, const QString &caption, bool on) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(on);
        main->addWidget(c);
        return c;
    };
    CBVsz = box("CBVsz", QStringLiteral("Bizonylatonként nyitandó számlák nyitása"), false);
    CBEgyeb = box("CBEgyeb", QStringLiteral("Egy össz. nyitandó számlák nyitása"), false);
    CBNaplo = box("CBNaplo", QStringLiteral("Naplók nyitása"), false);
    CBTukor = box("CBTukor", QStringLiteral("Számla tükör nyitása"), false);
    CBMunkasza = box("CBMunkasza", QStringLiteral("Munkaszám nyitása"), false);
    CBNYdel = box("CBNYdel", QStringLiteral("Meglévő nyitás törlése"), true);
    LblProgress = new QLabel(this);
    LblProgress->setObjectName(QStringLiteral("LblProgress"));
    main->addWidget(LblProgress);
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");
    main->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);

    QList<QLineEdit *> accounts = Edits;
    accounts << EditNyitoM << EditZaroM << EditMszE;
    for (QLineEdit *e : accounts) {
        auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), e, nullptr, nullptr, Qt::WidgetShortcut);
        connect(f2, &QShortcut::activated, this, [this, e] { ChooseAccountInto(e); });
    }
    if (!m_company.Connected())
        m_company.Connect();
    ReadSettings();
    EnableFormKeyboard(this);
    PrepareFormKeepColors(this);
    SetHelpContext(this, 1);
}

QString TFormEvNyit::SettingsFile() { return CompanyFolder() + QStringLiteral("Evnyit.ini"); }

void TFormEvNyit::ReadSettings()
{
    const TBigIniFile ini(SettingsFile());
    EditNyitoM->setText(ini.ReadString(kIni, QStringLiteral("EditNyitoM"), QStringLiteral("491")));
    EditZaroM->setText(ini.ReadString(kIni, QStringLiteral("EditZaroM"), QStringLiteral("492")));
    EditMszE->setText(ini.ReadString(kIni, QStringLiteral("EditMszE"), QStringLiteral("419")));
    for (int i = 0; i < Edits.size(); ++i)
        Edits[i]->setText(ini.ReadString(kIni, QStringLiteral("Edit%1").arg(i + 1), QString()));
}

void TFormEvNyit::WriteSettings() const
{
    TBigIniFile ini(SettingsFile());
    ini.WriteString(kIni, QStringLiteral("EditNyitoM"), EditNyitoM->text().trimmed());
    ini.WriteString(kIni, QStringLiteral("EditZaroM"), EditZaroM->text().trimmed());
    ini.WriteString(kIni, QStringLiteral("EditMszE"), EditMszE->text().trimmed());
    for (int i = 0; i < Edits.size(); ++i)
        ini.WriteString(kIni, QStringLiteral("Edit%1").arg(i + 1), Edits[i]->text().trimmed());
}

void TFormEvNyit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFormEvNyit::FormActivate()
{
    if (!QFileInfo::exists(SettingsFile())) {
        // Customers and suppliers of the previous year as a first proposal.
        const QList<QStringList> rows = SqlTextRows(
            m_company, QStringLiteral("SELECT GYAZON FROM GYUJTOK WHERE EV=%1 AND TIPUS='' AND"
                                      " JELLEG IN ('V', 'SZ') ORDER BY GYAZON LIMIT 12")
                           .arg(EditEvElozo->value()));
        for (int i = 0; i < 12; ++i)
            Edits[i]->setText(i < rows.size() ? rows[i].value(0).trimmed() : QString());
    }
    BtnOK->setText(OkButtonCaption());
    ShowError(QStringLiteral("Nyitás elött futassa az elöző évre a \"Kapcsolodó tételek"
                             " ellenörzése\""),
              QStringLiteral("Hibaszürőt és javitsa a hibákat mert egyébként ezek a nyitásból"
                             " kimaradhatnak!"));
    EditEvElozo->setFocus();
}

void TFormEvNyit::ChooseAccountInto(QLineEdit *field)
{
    field->setText(ChooseAccount(m_company, QString::number(EditEvElozo->value())));
}

YearOpeningRequest TFormEvNyit::Request() const
{
    YearOpeningRequest r;
    r.previousYear = EditEvElozo->value();
    r.newYear = EditEvnyitando->value();
    r.openingAccount = EditNyitoM->text();
    r.closingAccount = EditZaroM->text();
    r.resultAccount = EditMszE->text();
    r.rangeFrom = EditFszTol->text();
    r.rangeTo = EditFszIg->text();
    for (const QLineEdit *e : Edits)
        r.perVoucherAccounts << e->text();
    r.perVoucher = CBVsz->isChecked();
    r.lumpSum = CBEgyeb->isChecked();
    r.journals = CBNaplo->isChecked();
    r.chart = CBTukor->isChecked();
    r.workNumbers = CBMunkasza->isChecked();
    r.deleteExisting = CBNYdel->isChecked();
    r.workstationKey = ProgramSettings().WorkstationKey;
    return r;
}

QCheckBox *TFormEvNyit::BoxOf(OpeningStep step) const
{
    switch (step) {
    case OpeningStep::PerVoucher:
        return CBVsz;
    case OpeningStep::LumpSum:
        return CBEgyeb;
    case OpeningStep::Journals:
        return CBNaplo;
    case OpeningStep::Chart:
        return CBTukor;
    case OpeningStep::WorkNumbers:
        return CBMunkasza;
    }
    return CBVsz;
}

void TFormEvNyit::Mark(QCheckBox *box, bool done)
{
    box->setStyleSheet(done ? QStringLiteral("color: green") : QStringLiteral("color: red"));
    if (done && !box->text().startsWith(QStringLiteral("✓ ")))
        box->setText(QStringLiteral("✓ ") + box->text());
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormEvNyit::BtnOKClick()
{
    BtnOK->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    YearOpeningCalls calls;
    TUniSQLDatabase &company = m_company;
    calls.runCheck12 = [&company](int year) { RunCheck12ForCompany(company, year, true, false); };
    calls.saveSettings = [this] { WriteSettings(); };
    calls.stepStarted = [this](OpeningStep s) { Mark(BoxOf(s), false); };
    calls.stepDone = [this](OpeningStep s) { Mark(BoxOf(s), true); };
    calls.accountStarted = [this](int i) {
        Edits[i]->setStyleSheet(QStringLiteral("background: red; color: yellow"));
    };
    calls.accountDone = [this](int i) { Edits[i]->setStyleSheet(QStringLiteral("background: lime")); };
    calls.progress = [this](const QString &label) {
        LblProgress->setText(label);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    TYearOpening run(m_company, Request(), calls);
    m_outcome = run.Run();
    QApplication::restoreOverrideCursor();
}

} // namespace wz
