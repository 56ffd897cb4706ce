#include "yearend/formevzaras.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/textfile.h"
#include "listings/ledger/formhalmoz.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/journals/formnaplok.h"
#include "masterdata/operators/operatorhandover.h"
#include "yearend/formatvez.h"
#include "yearend/formmerleg.h"

#include <QDate>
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

const QString kSection = QStringLiteral("EVZAR");
constexpr int kHelpContext = 1700;

} // namespace

TFormEvzaras::TFormEvzaras(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_db(company)
{
    setObjectName(QStringLiteral("FormEvzaras"));
    setWindowTitle(QStringLiteral("Év zárás"));
    auto *outer = new QVBoxLayout(this);
    LabelCeg = new QLabel(ProgramSettings().CompanyName, this);
    outer->addWidget(LabelCeg);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    EditEv = new QSpinBox(this);
    EditEv->setRange(2000, 2300);
    EditEv->setValue(QDate::currentDate().year() - 1);
    grid->addWidget(new QLabel(QStringLiteral("Év:"), this), 0, 0);
    grid->addWidget(EditEv, 0, 1);
    auto codeRow = [&](int row, const QString &caption, QLineEdit *&edit, QPushButton *&button) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        edit = new QLineEdit(this);
        button = new QPushButton(QStringLiteral("F2"), this);
        grid->addWidget(edit, row, 1);
        grid->addWidget(button, row, 2);
        edit->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, edit] { Choose(edit); });
    };
    codeRow(1, QStringLiteral("Évzáró napló:"), EditNaplo, BtnNaplo);
    codeRow(2, QStringLiteral("Mérleg sz.eredmény:"), EditEredmsz, BtnEredmsz);
    codeRow(3, QStringLiteral("Záró mérleg számla:"), EditZaromSz, BtnZaromSz);
    connect(EditNaplo, &QLineEdit::editingFinished, this,
            [this] { EditNaplo->setText(EditNaplo->text().toUpper()); });

    const QList<std::pair<QString, std::function<void()>>> steps{
        {QStringLiteral("Meglévő zárás törlése"), [this] { Step1Delete(); }},
        {QStringLiteral("Devizás Tartozások /Követelések átértékelése "),
         [this] { Step2ExchangeDifferences(); }},
        {QStringLiteral("Deviza készletek átértékelése"),
         [this] {
             Info({QStringLiteral("Vegyes bizonylaton könyvelje le az átértékelést!"),
                   QStringLiteral("(a könyvelés a 13. hónapba kerüljön)")});
         }},
        {QStringLiteral("Gyüjtők halmozása"), [this] { StepAccumulate(); }},
        {QStringLiteral("5,6,7 -> 8   vagy   59->8 átvezetés "), [this] { Step5Transfers(true); }},
        {QStringLiteral("Gyüjtők halmozása"), [this] { StepAccumulate(); }},
        {QStringLiteral("Eredmény kimutatás készítése"), [this] { Step7Statement(false); }},
        {QStringLiteral("Eredmény számlák zárása (8,9,58->49..)"),
         [this] { StepCloseAccounts(false); }},
        {QStringLiteral("5 -> 59 átvezetés"), [this] { Step5Transfers(false); }},
        {QStringLiteral("Eredmény szétvezetése"),
         [this] {
             Info({QStringLiteral("A program normál adatbeviteli funkciójával"),
                   QStringLiteral("készitse el az eredményt szétvezető vegyes bizonylatot"),
                   QStringLiteral("(a 14. hónapba)")});
         }},
        {QStringLiteral("Gyüjtök halmozása"), [this] { StepAccumulate(); }},
        {QStringLiteral("Mérleg készítése"), [this] { Step7Statement(true); }},
        {QStringLiteral("Mérleg számlák zárása (1,2,3,4 -> 49..)"),
         [this] { StepCloseAccounts(true); }},
        {QStringLiteral("Gyüjtök halmozása"), [this] { StepAccumulate(); }},
    };
    const QStringList numbers{"1.", "2.", "3.", "4.", "5.", "6.", "7.",
                              "8.", "8a.", "9.", "10.", "11.", "12.", "13."};
    for (int i = 0; i < steps.size(); ++i) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(numbers.at(i), this));
        if (numbers.at(i) == QLatin1String("8a."))
            row->addWidget(new QLabel(QStringLiteral("Ha az 5. lépésben nem történt meg akkor "), this));
        auto *button = new QPushButton(steps.at(i).first, this);
        row->addWidget(button, 1);
        outer->addLayout(row);
        connect(button, &QPushButton::clicked, this, steps.at(i).second);
        Steps << button;
    }
    auto *buttons = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("&Rendben"), this);
    BtnOK->hide();
    BtnSugo = new QPushButton(QStringLiteral("&Súgó"), this);
    BtnBezar = new QPushButton(QStringLiteral("&Bezárás"), this);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnSugo);
    buttons->addWidget(BtnBezar);
    outer->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnBezar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnSugo, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });
    ReadSettings();
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, kHelpContext);
}

TFormEvzaras::~TFormEvzaras()
{
    // Kept also when the form was only cancelled.
    WriteSettings();
}

QString TFormEvzaras::SettingsFile()
{
    return CompanyFolder() + QStringLiteral("evzar.ini");
}

void TFormEvzaras::ReadSettings()
{
    TBigIniFile ini(SettingsFile());
    EditNaplo->setText(ini.ReadString(kSection, QStringLiteral("NAPLO"), QStringLiteral("Z")));
    EditEredmsz->setText(
        ini.ReadString(kSection, QStringLiteral("EREDMENY"), QStringLiteral("4931")));
    EditZaromSz->setText(
        ini.ReadString(kSection, QStringLiteral("ZOROMERLEG"), QStringLiteral("492")));
}

void TFormEvzaras::WriteSettings() const
{
    QDir().mkpath(CompanyFolder());
    TBigIniFile ini(SettingsFile());
    ini.WriteString(kSection, QStringLiteral("NAPLO"), EditNaplo->text());
    ini.WriteString(kSection, QStringLiteral("EREDMENY"), EditEredmsz->text());
    ini.WriteString(kSection, QStringLiteral("ZOROMERLEG"), EditZaromSz->text());
    ini.UpdateFile();
}

void TFormEvzaras::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    BtnOK->setText(StyleSettings().EnterMovesToNextField() ? QStringLiteral("F9 Rendben")
                                                           : QStringLiteral("&Rendben"));
    EditEv->setFocus();
}

void TFormEvzaras::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F9) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormEvzaras::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        Choose(static_cast<QLineEdit *>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormEvzaras::Choose(QLineEdit *edit)
{
    const QString year = QString::number(EditEv->value());
    if (edit == EditNaplo) {
        QString code = edit->text();
        ChooseJournal(m_db, year, code);
        edit->setText(code);
        return;
    }
    edit->setText(ChooseAccount(m_db, year));
}

void TFormEvzaras::Info(const QStringList &lines)
{
    ShowInfo(lines.join(QLatin1Char('\n')), QString());
}

void TFormEvzaras::Step1Delete()
{
    if (!AskYesNo(QStringLiteral("Törölni akar minden 14., 15. havi bizonylatot?"), QString(),
                  QString(), QStringLiteral("FIGYELEM!")))
        return;
    try {
        if (!m_db.Connected())
            m_db.Connect();
        DeleteEarlierClosing(m_db, EditEv->value());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormEvzaras::Step2ExchangeDifferences()
{
    Info({QStringLiteral("Minden hónapra el kell végezni a kiegyenlités - előirás közti"),
          QStringLiteral("átértékelést (a könvelések a kiegy.hónapjába kerüljenek)."),
          QStringLiteral("Ezután el kell végezni a nyitott tételek átértékelését"),
          QStringLiteral("(ez utobbi könyvelés a 13. hónapba kerüljön)")});
    const QString line = QStringLiteral("WZUNOOPTB.EXE ARFOLYKUL");
    if (StartOptionB)
        StartOptionB(line);
    else
        RunAndWaitAsOperator(line);
}

void TFormEvzaras::StepAccumulate()
{
    try {
        AccumulateByWorkNumber(m_db, EditEv->value(), QString(), QStringLiteral("GYUJTOK"));
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormEvzaras::Step5Transfers(bool preset)
{
    if (preset)
        Info({QStringLiteral("Készitse el a az 5,6,7 -> 8 átvezetést!"),
              QStringLiteral("(időszak : 0 - 13. hónap, a könvyelés a 14. hónapba kerüljön)")});
    else
        Info({QStringLiteral("Készitse el a az 5,6,7 -> 8 átvezetés még hátralévő részét!"),
              QStringLiteral("(időszak : 0 - 13. hónap, a könvyelés a 14. hónapba kerüljön)")});
    TfrmAtvezFo list(m_db, this);
    if (preset)
        list.PresetNumber = QStringLiteral("ZARO/5-8");
    ExecModal(list);
}

void TFormEvzaras::Step7Statement(bool balanceSheet)
{
    if (balanceSheet)
        Info({QStringLiteral("Készitse el a mérleget!"), QStringLiteral("(időszak : 0 - 14. hónap)")});
    else
        Info({QStringLiteral("Készitse el az eredmény kimutatást!"),
              QStringLiteral("(időszak : 0 - 14. hónap)")});
    TFormMerleg form(m_db, this);
    ExecModal(form);
}

void TFormEvzaras::StepCloseAccounts(bool balanceAccounts)
{
    EditNaplo->setText(EditNaplo->text().trimmed().toUpper());
    const int year = EditEv->value();
    try {
        const ClosingCheck check = CheckClosingInput(m_db, year, EditNaplo->text(),
                                                     EditEredmsz->text(), EditZaromSz->text());
        if (!check.message.isEmpty()) {
            ShowError(check.message, check.detail);
            switch (check.field) {
            case ClosingField::Journal:
                EditNaplo->setFocus();
                break;
            case ClosingField::ResultAccount:
                EditEredmsz->setFocus();
                break;
            case ClosingField::BalanceAccount:
                EditZaromSz->setFocus();
                break;
            case ClosingField::None:
                break;
            }
            return;
        }
        const QString number = balanceAccounts ? kClosingBalanceVoucher : kClosingResultVoucher;
        const QString file = CompanyFolder() + number + QStringLiteral(".atv");
        QDir().mkpath(CompanyFolder());
        const QStringList lines = balanceAccounts ? BalanceClosingScheme(EditZaromSz->text())
                                                  : ResultClosingScheme(EditEredmsz->text());
        if (!SaveStringsToFile(lines, file)) {
            ShowError(QStringLiteral("Nem sikerült írni: ") + file);
            return;
        }
        RunClosingScheme(m_db, file, year, QDate(year, 12, 31), 15, number, EditNaplo->text(), year,
                         balanceAccounts ? 15 : 14, 0, this);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

} // namespace wz
