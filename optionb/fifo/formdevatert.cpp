#include "optionb/fifo/formdevatert.h"

#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/progress/progressdisplay.h"
#include "core/report/textlist.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/journals/formnaplok.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kSection = QStringLiteral("SETUP");

// Down arrow in a journal field opens the chooser as its button does.
class DownArrowFilter : public QObject {
public:
    DownArrowFilter(QObject *parent, std::function<void()> choose)
        : QObject(parent), m_choose(std::move(choose))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
            m_choose();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_choose;
};

QLineEdit *CodeEdit(QWidget *parent, const QString &name, int length)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(length);
    return e;
}

} // namespace

TfrmDevAtert::TfrmDevAtert(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_db(company)
{
    setObjectName(QStringLiteral("frmDevAtert"));
    setWindowTitle(QStringLiteral("Devizakészlet átértékelés"));
    auto *outer = new QVBoxLayout(this);
    LabelCeg = new QLabel(this);
    outer->addWidget(LabelCeg);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Az átértékelendő könyvelési év:"), this), row, 0);
    SpinEv = new QSpinBox(this);
    SpinEv->setRange(1890, 2100);
    grid->addWidget(SpinEv, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("hónap:"), this), row, 0);
    auto *months = new QHBoxLayout;
    SpinHo1 = new QSpinBox(this);
    SpinHo1->setRange(1, 12);
    SpinHo1->setEnabled(false);
    SpinHo2 = new QSpinBox(this);
    SpinHo2->setRange(1, 12);
    months->addWidget(SpinHo1);
    months->addWidget(new QLabel(QStringLiteral("-tól"), this));
    months->addWidget(SpinHo2);
    months->addWidget(new QLabel(QStringLiteral("-ig"), this));
    grid->addLayout(months, row++, 1);

    auto codeRow = [&](const QString &caption, QLineEdit *&edit, QPushButton *&button,
                       QLabel *&name, const QString &id, int length) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        edit = CodeEdit(this, id, length);
        button = new QPushButton(QStringLiteral("F2"), this);
        name = new QLabel(this);
        auto *box = new QHBoxLayout;
        box->addWidget(edit);
        box->addWidget(button);
        box->addWidget(name, 1);
        grid->addLayout(box, row++, 1);
        connect(edit, &QLineEdit::editingFinished, this, [this] { LookUpNames(); });
    };
    codeRow(QStringLiteral("napló:"), EditNaplo, BtnNaplo, LabelNaplo, "EditNaplo", 2);
    grid->addWidget(new QLabel(QStringLiteral("Árfolyam különbözet könyvelés"), this), row++, 0);
    codeRow(QStringLiteral("napló:"), EditAkNaplo, BtnAkNaplo, LabelAkNaplo, "EditAkNaplo", 2);
    codeRow(QStringLiteral("veszteség kontírozása:"), EditVt, BtnVt, LabelVt, "EditVt", 12);
    codeRow(QStringLiteral("nyereség kontírozása:"), EditNyk, BtnNyk, LabelNyk, "EditNyk", 12);
    for (QLineEdit *e : {EditNaplo, EditAkNaplo})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper())
                e->setText(t.toUpper());
        });
    grid->addWidget(new QLabel(QStringLiteral("Jóváírás felhasználás ellenőrzése:"), this), row, 0);
    auto *check = new QHBoxLayout;
    DateEllenorzes = new QDateEdit(this);
    DateEllenorzes->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    check->addWidget(DateEllenorzes);
    check->addWidget(new QLabel(QStringLiteral("-tól."), this));
    grid->addLayout(check, row++, 1);
    CheckKerekit = new QCheckBox(QStringLiteral("HUF értékek legyenek kerekitve egészre"), this);
    CheckKerekit->setChecked(true);
    outer->addWidget(CheckKerekit);
    auto *buttons = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("&Rendben"), this);
    BtnCancel = new QPushButton(QStringLiteral("&Mégsem"), this);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    outer->addLayout(buttons);

    PanelHiba = new QWidget(this);
    auto *hiba = new QVBoxLayout(PanelHiba);
    MemoHiba = new QPlainTextEdit(PanelHiba);
    MemoHiba->setReadOnly(true);
    BtnHibaOK = new QPushButton(QStringLiteral("&Rendben"), PanelHiba);
    hiba->addWidget(MemoHiba);
    hiba->addWidget(BtnHibaOK);
    PanelHiba->hide();

    auto chooseJournal = [this](QLineEdit *edit) {
        QString code = edit->text();
        ChooseJournal(m_db, QString::number(SpinEv->value()), code);
        if (!code.isEmpty())
            edit->setText(code);
        LookUpNames();
    };
    auto chooseAccount = [this](QLineEdit *edit) {
        const QString code = ChooseAccount(m_db, QString::number(SpinEv->value()));
        if (!code.isEmpty())
            edit->setText(code);
        LookUpNames();
    };
    connect(BtnNaplo, &QPushButton::clicked, this, [=, this] { chooseJournal(EditNaplo); });
    connect(BtnAkNaplo, &QPushButton::clicked, this, [=, this] { chooseJournal(EditAkNaplo); });
    EditNaplo->installEventFilter(new DownArrowFilter(EditNaplo, [=, this] { chooseJournal(EditNaplo); }));
    EditAkNaplo->installEventFilter(
        new DownArrowFilter(EditAkNaplo, [=, this] { chooseJournal(EditAkNaplo); }));
    connect(BtnVt, &QPushButton::clicked, this, [=, this] { chooseAccount(EditVt); });
    connect(BtnNyk, &QPushButton::clicked, this, [=, this] { chooseAccount(EditNyk); });
    connect(SpinEv, &QSpinBox::editingFinished, this, [this] { LookUpNames(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHibaOK, &QPushButton::clicked, this, [this] {
        ShowList();
        accept();
    });

    LabelCeg->setText(SqlValue(m_db, QStringLiteral("SELECT CEGNEV1 FROM CEG LIMIT 1"))
                          .value_or(QString())
                          .trimmed());
    ReadSettings();
    LookUpNames();
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 1);
}

QString TfrmDevAtert::SettingsFile() const
{
    return ProgramSettings().ProgramDir + QStringLiteral("sema/") + m_db.Databasename +
           QStringLiteral("/devatert.ini");
}

void TfrmDevAtert::ReadSettings()
{
    TBigIniFile ini(SettingsFile());
    SpinEv->setValue(ini.ReadInteger(kSection, QStringLiteral("IEV"), QDate::currentDate().year()));
    SpinHo1->setValue(ini.ReadInteger(kSection, QStringLiteral("IHO1"), 1));
    SpinHo2->setValue(ini.ReadInteger(kSection, QStringLiteral("IHO2"), 12));
    EditNaplo->setText(ini.ReadString(kSection, QStringLiteral("INAPLO"), QStringLiteral("F2")));
    EditAkNaplo->setText(ini.ReadString(kSection, QStringLiteral("AKNAPLO"), QStringLiteral("F2")));
    EditVt->setText(ini.ReadString(kSection, QStringLiteral("AKVT"), QStringLiteral("86")));
    EditNyk->setText(ini.ReadString(kSection, QStringLiteral("AKNYK"), QStringLiteral("96")));
    const QDate date = QDate::fromString(ini.ReadString(kSection, QStringLiteral("IDATUM"),
                                                        QString()),
                                         QStringLiteral("yyyy.MM.dd"));
    DateEllenorzes->setDate(date.isValid() ? date : QDate::currentDate());
}

void TfrmDevAtert::WriteSettings() const
{
    QDir().mkpath(QFileInfo(SettingsFile()).path());
    TBigIniFile ini(SettingsFile());
    ini.WriteInteger(kSection, QStringLiteral("IEV"), SpinEv->value());
    ini.WriteInteger(kSection, QStringLiteral("IHO1"), SpinHo1->value());
    ini.WriteInteger(kSection, QStringLiteral("IHO2"), SpinHo2->value());
    ini.WriteString(kSection, QStringLiteral("INAPLO"), EditNaplo->text());
    ini.WriteString(kSection, QStringLiteral("AKNAPLO"), EditAkNaplo->text());
    ini.WriteString(kSection, QStringLiteral("AKVT"), EditVt->text());
    ini.WriteString(kSection, QStringLiteral("AKNYK"), EditNyk->text());
    ini.WriteString(kSection, QStringLiteral("IDATUM"),
                    DateEllenorzes->date().toString(QStringLiteral("yyyy.MM.dd")));
    ini.UpdateFile();
}

void TfrmDevAtert::LookUpNames()
{
    const int year = SpinEv->value();
    LabelNaplo->setText(FifoJournalName(m_db, year, EditNaplo->text()));
    LabelAkNaplo->setText(FifoJournalName(m_db, year, EditAkNaplo->text()));
    LabelVt->setText(FifoAccountName(m_db, year, EditVt->text()));
    LabelNyk->setText(FifoAccountName(m_db, year, EditNyk->text()));
}

FifoParams TfrmDevAtert::Params() const
{
    FifoParams p;
    p.year = SpinEv->value();
    p.firstMonth = SpinHo1->value();
    p.lastMonth = SpinHo2->value();
    p.bankJournal = EditNaplo->text().trimmed().toUpper();
    p.akJournal = EditAkNaplo->text().trimmed().toUpper();
    p.lossAccount = EditVt->text().trimmed();
    p.gainAccount = EditNyk->text().trimmed();
    p.checkDate = DateEllenorzes->date();
    p.roundForints = CheckKerekit->isChecked();
    p.user = ProgramSettings().CurrentUser;
    p.companyName = LabelCeg->text();
    p.listFile = ProgramSettings().PrivateDir + QStringLiteral("DEVAT.PRN");
    return p;
}

QWidget *TfrmDevAtert::FieldOf(FifoField field) const
{
    switch (field) {
    case FifoField::LastMonth:
    case FifoField::Month:
        return SpinHo2;
    case FifoField::BankJournal:
        return EditNaplo;
    case FifoField::AkJournal:
        return EditAkNaplo;
    case FifoField::LossAccount:
        return EditVt;
    case FifoField::GainAccount:
        return EditNyk;
    case FifoField::None:
        break;
    }
    return nullptr;
}

void TfrmDevAtert::BtnOKClick()
{
    const FifoParams p = Params();
    // The checks first: a refused run writes not even its settings.
    const FifoOutcome check = CheckFifoRun(m_db, p);
    if (!check.message.isEmpty()) {
        ShowError(check.message);
        if (QWidget *w = FieldOf(check.field))
            w->setFocus();
        return;
    }
    WriteSettings();
    QDir().mkpath(ProgramSettings().PrivateDir);
    TprogressDisplay progress(this);
    for (const char *s : {"Hibavizsgálatok", "Bank bizonylatok leválogatása",
                          "Nyitó bizonylat keresése", "Korábbi kivezetések törlése",
                          "Korábbi árf.különbözetek törlése", "Kivezetések generálása",
                          "Átértékelés, árf.különbözet számítás"})
        progress.AddStep(QString::fromUtf8(s));
    progress.Show();
    const FifoOutcome out = RunFifoRevaluation(
        m_db, p, [](const QString &text) { ShowError(text); },
        [&](int) { progress.NextStep(); });
    progress.SetVisible(false);
    if (!out.ran) {
        ShowError(out.message);
        if (QWidget *w = FieldOf(out.field))
            w->setFocus();
        return;
    }
    if (out.errors.size() <= 2) {
        ShowList();
        accept();
        return;
    }
    MemoHiba->setPlainText(out.errors.join(QLatin1Char('\n')));
    PanelHiba->setGeometry(rect());
    PanelHiba->show();
    PanelHiba->raise();
}

void TfrmDevAtert::ShowList()
{
    const QString file = ProgramSettings().PrivateDir + QStringLiteral("DEVAT.PRN");
    if (ShowTextListStep) {
        ShowTextListStep(file);
        return;
    }
    ShowTextList(file, QStringLiteral("DEVAT"), QStringLiteral("[[fejvege]]"), 7,
                 {ProgramSettings().ProgramDir, ProgramSettings().PrivateDir, m_db.Databasename});
}

} // namespace wz
