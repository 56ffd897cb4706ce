#include "yearend/analytics/formvszanal.h"

#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/progress/progressdisplay.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/datetext.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/partners/formpartnerek.h"
#include "masterdata/partners/partnercode.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace wz {

namespace {

// The currencies of Penzek.ini in the program folder, without forints.
QStringList ForeignCurrencies()
{
    QFile file(ResolvePath(ProgramSettings().ProgramDir + QStringLiteral("Penzek.ini")));
    QStringList codes;
    if (!file.open(QIODevice::ReadOnly))
        return codes;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (!line.isEmpty() && line.compare(QLatin1String("HUF"), Qt::CaseInsensitive) != 0)
            codes << line;
    }
    return codes;
}

QComboBox *Combo(QWidget *form, const char *name, const QStringList &items)
{
    auto *c = new QComboBox(form);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    return c;
}

QCheckBox *Check(QWidget *form, const char *name, const QString &caption, bool on)
{
    auto *c = new QCheckBox(caption, form);
    c->setObjectName(QLatin1String(name));
    c->setChecked(on);
    return c;
}

QLabel *NameLabel(QWidget *form, const char *name)
{
    auto *l = new QLabel(form);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(220);
    return l;
}

} // namespace

TFormVSzanal::TFormVSzanal(TUniSQLDatabase &company, QWidget *parent)
    : TFormVSzanal(company, parent, false)
{
}

TFormVSzanal::TFormVSzanal(TUniSQLDatabase &company, QWidget *parent, bool currencyRun)
    : QDialog(parent), m_company(company), m_currencyRun(currencyRun)
{
    setObjectName(currencyRun ? QStringLiteral("FormVSzanalDev") : QStringLiteral("FormVSzanal"));
    setWindowTitle(QStringLiteral("Vevő/Szállító analitika"));
    Build();
    RunReport = [this](const VszAnalParams &p) {
        std::unique_ptr<TFormVszanalRun> form;
        if (p.narrow)
            form = std::make_unique<TFormVszanal2>(m_company, p, this);
        else
            form = std::make_unique<TFormVszanal1>(m_company, p, this);
        ExecModal(*form);
    };
    PrepareFormKeepColors(this);
    SetHelpContext(this, 2260);
}

void TFormVSzanal::Build()
{
    const int year = GetWorkDate().year();
    EditEv = MakeSpinBox(this, "EditEv", 1900, 2300, year);
    EditHotol = MakeSpinBox(this, "EditHotol", 0, 15, 0);
    EditHoIg = MakeSpinBox(this, "EditHoIg", 0, 15, 12);
    Editkelte = new TdateEdit(this);
    Editkelte->setObjectName(QStringLiteral("Editkelte"));
    auto chooser = [this](const char *name, const std::function<void()> &choose) {
        auto *e = new TChooserEdit<QLineEdit>(this, choose);
        e->setObjectName(QLatin1String(name));
        e->setMaximumWidth(110);
        return e;
    };
    auto chooseAccount = [this](QLineEdit *edit, int yearOffset) {
        const QString code =
            ChooseAccount(m_company, QString::number(EditEv->value() + yearOffset));
        if (!code.isEmpty())
            edit->setText(code.trimmed());
    };
    EditFksz = chooser("EditFksz", [this, chooseAccount] {
        chooseAccount(EditFksz, 0);
        EditFkszExit();
    });
    EditFksze = chooser("EditFksze", [this, chooseAccount] {
        chooseAccount(EditFksze, -1);
        EditFkszeExit();
    });
    auto choosePartner = [this] {
        const QString code = ChoosePartner(QString());
        if (!code.isEmpty()) {
            EditPazon->setText(ShownPartnerCode(code));
            EditPazonExit();
        }
    };
    EditPazon = chooser("EditPazon", choosePartner);
    LblFksz = NameLabel(this, "LblFksz");
    LblFksze = NameLabel(this, "LblFksze");
    LblPazon = NameLabel(this, "LblPazon");
    BtnFksz = MakeFormButton(this, "BtnFksz", QStringLiteral("F2"));
    BtnPazon = MakeFormButton(this, "BtnPazon", QStringLiteral("F2"));
    connect(BtnFksz, &QPushButton::clicked, this, [this, chooseAccount] {
        chooseAccount(EditFksz, 0);
        EditFkszExit();
    });
    connect(BtnPazon, &QPushButton::clicked, this, choosePartner);
    EditEsdattol = new TdateEdit(this);
    EditEsdattol->setObjectName(QStringLiteral("EditEsdattol"));
    EditEsdatig = new TdateEdit(this);
    EditEsdatig->setObjectName(QStringLiteral("EditEsdatig"));
    if (m_currencyRun)
        CBpenznem = Combo(this, "CBpenznem", ForeignCurrencies());
    else
        cbDatumTipus = Combo(this, "cbDatumTipus",
                             {QStringLiteral("Esedékesség kelte"), QStringLiteral("Számla kelte"),
                              QStringLiteral("Teljesítés kelte")});
    for (int k = 0; k < 5; ++k) {
        EditTul[size_t(k)] = MakeSpinBox(
            this, QStringLiteral("EditTul%1").arg(k + 1).toLatin1().constData(), 0, 600, 0);
        Buttons[size_t(k)] =
            MakeFormButton(this, QStringLiteral("Button%1").arg(k + 1).toLatin1().constData(),
                           QStringLiteral("***"));
        connect(Buttons[size_t(k)], &QPushButton::clicked, this,
                [this, k] { DueDateButtonClick(k + 1); });
    }
    CBnyitott = Check(this, "CBnyitott", QStringLiteral("Csak a kiegyenlítetlen tételek"), false);
    CBTulfizkell =
        Check(this, "CBTulfizkell", QStringLiteral("Túlfizetések szerepeljenek a listán"), true);
    CBkorabbiak = Check(this, "CBkorabbiak",
                        QStringLiteral("Az elöző évi bizonylatokat is figyelembe véve"), false);
    auto *eljaras = new QGroupBox(QStringLiteral("Feldolgozási eljárás"), this);
    eljaras->setObjectName(QStringLiteral("RGEljaras"));
    RGEljaras0 = new QRadioButton(QStringLiteral("Minden lekönyvelt kiegyenlítést figyelembe véve"),
                                  eljaras);
    RGEljaras1 = new QRadioButton(
        QStringLiteral("Csak a megadott év/hónap időszakba eső kiegyenlítéseket figyelembe véve"),
        eljaras);
    RGEljaras0->setChecked(true);
    auto *eljarasLayout = new QVBoxLayout(eljaras);
    eljarasLayout->addWidget(RGEljaras0);
    eljarasLayout->addWidget(RGEljaras1);
    CBreszletesseg =
        Combo(this, "CBreszletesseg",
              m_currencyRun ? QStringList{QStringLiteral("Tételes kiegyenlítés analitika"),
                                          QStringLiteral("Bizonylat összesen sorok"),
                                          QStringLiteral("Partner összesen sorok (XLS)")}
                            : QStringList{QStringLiteral("Tételes kiegyenlítés analitika (XLS)"),
                                          QStringLiteral("Bizonylat összesen sorok (XLS)"),
                                          QStringLiteral("Partner összesen sorok (XLS)")});
    CBListaForma =
        Combo(this, "CBListaForma",
              {QStringLiteral("Szöveg, Bizkelte, Teljkelte  mező szerepel a listán"),
               QStringLiteral("Szükebb adat tartalmú lista, egyenleg kiemelten látható")});
    CBIBSZ1sor = Check(this, "CBIBSZ1sor", QStringLiteral("Alap biz. egysorba összevonva"), true);
    CBsorrend =
        Combo(this, "CBsorrend",
              {QStringLiteral("Biz.szám sorrendben"), QStringLiteral("Eredeti biz.szám sorrendben"),
               QStringLiteral("Biz.kelte sorrendben"), QString()});
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem", OkButtonCaption());
    BtnOK->setText(QStringLiteral("&Rendben"));
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnMegsem;

    auto *grid = new QGridLayout;
    int row = 0;
    auto line = [&](const QString &caption, std::initializer_list<QWidget *> widgets) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        auto *h = new QHBoxLayout;
        for (QWidget *w : widgets)
            h->addWidget(w);
        h->addStretch();
        grid->addLayout(h, row++, 1);
    };
    line(QStringLiteral("Könyvelési év:"), {EditEv});
    line(QStringLiteral("Hónap:"), {EditHotol, new QLabel(QStringLiteral("-tól"), this), EditHoIg,
                                    new QLabel(QStringLiteral("-ig"), this)});
    line(QStringLiteral("Tabló kelte:"), {Editkelte});
    line(QStringLiteral("Főkönyvi számla (lehet gyüjtő is):"), {EditFksz, BtnFksz, LblFksz});
    line(QStringLiteral("Főkönyvi számla az elöző évben:"), {EditFksze, LblFksze});
    line(QStringLiteral("Partner:"), {EditPazon, BtnPazon, LblPazon});
    if (m_currencyRun) {
        line(QStringLiteral("Pénznem:"), {CBpenznem});
        line(QStringLiteral("Számla esedékessége:"),
             {EditEsdattol, new QLabel(QStringLiteral("-tól"), this), EditEsdatig,
              new QLabel(QStringLiteral("-ig"), this)});
    } else {
        line(QString(), {cbDatumTipus});
        line(QString(), {EditEsdattol, new QLabel(QStringLiteral("-tól"), this), EditEsdatig,
                         new QLabel(QStringLiteral("-ig"), this)});
    }
    auto *ageing = new QGridLayout;
    for (int k = 0; k < 5; ++k) {
        ageing->addWidget(new QLabel(QStringLiteral("Külön gyüjtés a"), this), k, 0);
        ageing->addWidget(EditTul[size_t(k)], k, 1);
        ageing->addWidget(new QLabel(QStringLiteral("napont túli kintlévőségekről"), this), k, 2);
        ageing->addWidget(Buttons[size_t(k)], k, 3);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ageing);
    if (!m_currencyRun)
        layout->addWidget(new QLabel(
            QStringLiteral("A fenti mezők alatti gombokra  kattintással kitölti az esedékességi "
                           "határokat (a tabló keltéhez viszonyitva)"),
            this));
    layout->addWidget(new QLabel(
        m_currencyRun ? QStringLiteral("Bizonylat összesen sorok esetén ")
                      : QStringLiteral("A \"korositott\" kintlévőség csak a bizonylat összesen "
                                       "sorok esetén jelenik meg. "),
        this));
    for (QWidget *w :
         std::initializer_list<QWidget *>{CBnyitott, CBTulfizkell, CBkorabbiak, eljaras,
                                          CBreszletesseg, CBListaForma, CBIBSZ1sor, CBsorrend})
        layout->addWidget(w);
    layout->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    connect(EditFksz, &QLineEdit::editingFinished, this, [this] { EditFkszExit(); });
    connect(EditFksze, &QLineEdit::editingFinished, this, [this] { EditFkszeExit(); });
    connect(EditPazon, &QLineEdit::editingFinished, this, [this] { EditPazonExit(); });
    connect(CBreszletesseg, &QComboBox::currentIndexChanged, this, [this] { ReportKindChanged(); });
}

void TFormVSzanal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormVSzanal::FormActivate()
{
    const QDate today = QDate::currentDate();
    const VszAnalSettings s = ReadVszAnalSettings(ProgramSettings().PrivateDir, today);
    EditEv->setValue(GetWorkDate().year());
    EditHotol->setValue(0);
    EditHoIg->setValue(12);
    Editkelte->SetValue(today);
    EditEsdattol->SetValue(QDate(1980, 1, 1));
    EditEsdatig->SetValue(s.upperDate);
    for (int k = 0; k < 5; ++k)
        EditTul[size_t(k)]->setValue(s.thresholds[size_t(k)]);
    if (CBpenznem)
        CBpenznem->setCurrentIndex(CBpenznem->findText(QStringLiteral("EUR")));
    CBIBSZ1sor->setEnabled(true);
    ReportKindChanged();
    EditEv->setFocus();
}

void TFormVSzanal::ReportKindChanged()
{
    const bool totals = CBreszletesseg->currentIndex() >= 1;
    for (QSpinBox *t : EditTul)
        t->setEnabled(totals);
    if (totals) {
        CBIBSZ1sor->setEnabled(false);
        CBListaForma->setCurrentIndex(0);
    }
    CBListaForma->setEnabled(!totals);
}

QString TFormVSzanal::AccountName(const QString &account, int year)
{
    if (account.isEmpty())
        return QString();
    try {
        return SqlValue(
                   m_company,
                   QStringLiteral("SELECT GYNEV FROM GYUJTOK WHERE EV=%1 AND GYAZON=':PGYAZON'")
                       .arg(year),
                   {{QStringLiteral("PGYAZON"), account}})
            .value_or(QString())
            .trimmed();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return QString();
    }
}

void TFormVSzanal::EditFkszExit()
{
    LblFksz->setText(AccountName(EditFksz->text().trimmed(), EditEv->value()));
    if (EditFksze->text().trimmed().isEmpty()) {
        EditFksze->setText(EditFksz->text().trimmed());
        EditFkszeExit();
    }
}

void TFormVSzanal::EditFkszeExit()
{
    LblFksze->setText(AccountName(EditFksze->text().trimmed(), EditEv->value() - 1));
}

void TFormVSzanal::EditPazonExit()
{
    const QString code = NormalizePartnerCode(EditPazon->text().trimmed());
    EditPazon->setText(code);
    if (code.isEmpty()) {
        LblPazon->clear();
        return;
    }
    try {
        LblPazon->setText(
            SqlValue(m_company, QStringLiteral("SELECT PNEV1 FROM PARTNER WHERE PAZON=':PPAZON'"),
                     {{QStringLiteral("PPAZON"), StoredPartnerCode(code)}})
                .value_or(QString())
                .trimmed());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormVSzanal::DueDateButtonClick(int k)
{
    std::array<int, 5> thresholds{};
    for (int i = 0; i < 5; ++i)
        thresholds[size_t(i)] = EditTul[size_t(i)]->value();
    const DateRange r = DueDateButtonRange(k, thresholds, Editkelte->Value(), m_currencyRun);
    EditEsdattol->SetValue(r.from);
    EditEsdatig->SetValue(r.to);
}

VszAnalParams TFormVSzanal::Params() const
{
    VszAnalParams p;
    p.account = EditFksz->text().trimmed();
    p.previousAccount = EditFksze->text().trimmed();
    p.year = EditEv->value();
    p.previousYear = CBkorabbiak->isChecked() ? p.year - 1 : -1;
    p.monthFrom = EditHotol->value();
    p.monthTo = EditHoIg->value();
    p.partner = NormalizePartnerCode(EditPazon->text().trimmed());
    p.dateKind =
        cbDatumTipus ? VszDateKind(qMax(0, cbDatumTipus->currentIndex())) : VszDateKind::Due;
    p.dateFrom = EditEsdattol->Value();
    p.dateTo = EditEsdatig->Value();
    p.referenceDate = Editkelte->Value();
    p.order = qMax(0, CBsorrend->currentIndex());
    p.openOnly = CBnyitott->isChecked();
    p.kind = VszAnalKind(qMax(0, CBreszletesseg->currentIndex()));
    p.overpaymentsOpen = CBTulfizkell->isChecked();
    p.oneRowPerVoucher = CBIBSZ1sor->isChecked();
    for (int k = 0; k < 5; ++k)
        p.thresholds[size_t(k)] = EditTul[size_t(k)]->value();
    p.settlementRule = RGEljaras1->isChecked() ? 1 : 0;
    p.narrow = p.kind == VszAnalKind::Items && CBListaForma->currentIndex() == 1;
    if (CBpenznem)
        p.currency = CBpenznem->currentText().trimmed();
    return p;
}

void TFormVSzanal::BtnOKClick()
{
    VszAnalParams p = Params();
    const QList<VszAnalProblem> problems =
        ValidateVszAnal(p, AccountName(p.account, p.year), m_currencyRun);
    for (const VszAnalProblem &problem : problems) {
        ShowError(problem.message.section(QLatin1Char('\n'), 0, 0),
                  problem.message.section(QLatin1Char('\n'), 1));
        if (QWidget *w = findChild<QWidget *>(problem.field))
            w->setFocus();
    }
    if (!problems.isEmpty())
        return;
    if (p.previousAccount.isEmpty()) {
        p.previousAccount = p.account;
        EditFksze->setText(p.account);
    }
    WriteVszAnalSettings(ProgramSettings().PrivateDir, p.thresholds, p.dateTo,
                         QDate::currentDate());
    if (RunReport)
        RunReport(p);
}

// --- the progress window ---------------------------------------------------

TFormVszanalRun::TFormVszanalRun(TUniSQLDatabase &company, const VszAnalParams &params,
                                 QWidget *parent)
    : QDialog(parent), Params(params), m_company(company)
{
    setObjectName(params.narrow ? QStringLiteral("FormVszanal2") : QStringLiteral("FormVszanal1"));
    setWindowTitle(QStringLiteral("Vevő Szállító analitika készítés...Türelmet kérek"));
    resize(420, 220);
    m_progress = new TprogressDisplay(this);
    for (const QString &step : VszAnalStepLabels())
        m_progress->AddStep(step);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

TFormVszanalRun::~TFormVszanalRun()
{
    delete m_progress;
}

void TFormVszanalRun::Timer1Timer()
{
    Timer1->stop();
    m_progress->Show();
    VszAnalHooks hooks;
    hooks.startPrinter = StartPrinter;
    hooks.stepDone = [this](int) {
        m_progress->NextStep();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    bool waiting = false;
    try {
        if (!m_company.Connected())
            m_company.Connect();
        hooks.stepStarted = [&waiting](int step) {
            if (step == 4 && !waiting) {
                QApplication::setOverrideCursor(Qt::WaitCursor);
                waiting = true;
            }
        };
        RunVszAnal(m_company, ProgramSettings().WorkstationKey, Params, CurrentListingTarget(),
                   hooks);
    } catch (const EMessageError &e) {
        if (waiting)
            QApplication::restoreOverrideCursor();
        ShowError(e.Message());
        return;
    }
    if (waiting)
        QApplication::restoreOverrideCursor();
    accept();
}

} // namespace wz
