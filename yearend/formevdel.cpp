#include "yearend/formevdel.h"

#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "yearend/yearopening.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

namespace {

QLabel *Notice(QWidget *parent, QVBoxLayout *layout, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    layout->addWidget(l);
    return l;
}

} // namespace

TFormEvDel::TFormEvDel(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormEvDel"));
    setWindowTitle(QStringLiteral("Év törlés"));
    auto *main = new QVBoxLayout(this);
    LblCeg = new QLabel(QStringLiteral("Cég: ") + ProgramSettings().CompanyName, this);
    main->addWidget(LblCeg);
    EditEv = MakeSpinBox(this, "EditEv", 1900, 2300, QDate::currentDate().year() - 1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Törlendő év:"), EditEv);
    main->addLayout(form);
    Notice(this, main,
           QStringLiteral("Figyelem minden a megadott évben lévő bizonylat  és napló beállítás"
                          " törlődik!"));
    Notice(this, main,
           QStringLiteral("Pénzforgalmi szemléletü könyvelésben az évet csak az ÁFA moratorium"
                          " lejárta után törölje!."));
    Notice(this, main, QStringLiteral("Jól gondold meg!"));
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem", OkButtonCaption());
    main->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    EnableFormKeyboard(this);
    PrepareFormKeepColors(this);
    SetHelpContext(this, 6300);
}

void TFormEvDel::BtnOKClick()
{
    if (AskYesNo(QStringLiteral("Törölni akar minden megadott évi bizonylatot?"), QString(),
                 QString(), QStringLiteral("FIGYELEM!"))) {
        try {
            if (!m_company.Connected())
                m_company.Connect();
            if (DeleteYear(m_company, EditEv->value()) == YearRunState::Refused)
                ShowError(kOneWorkstationText);
        } catch (const EMessageError &e) {
            ShowError(e.Message());
        }
    }
    accept();
}

TFormEvSzetVal::TFormEvSzetVal(TUniSQLDatabase &company, TUniSQLDatabase &master,
                               QWidget *parent)
    : QDialog(parent), m_company(company), m_master(master)
{
    setObjectName(QStringLiteral("FormEvSzetVal"));
    setWindowTitle(QStringLiteral("Év szétválasztás"));
    auto *main = new QVBoxLayout(this);
    LblCeg = new QLabel(QStringLiteral("Cég: ") + ProgramSettings().CompanyName, this);
    main->addWidget(LblCeg);
    EditEv = MakeSpinBox(this, "EditEv", 1900, 2300, QDate::currentDate().year());
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Különválasztandó Év:"), EditEv);
    main->addLayout(form);
    Notice(this, main,
           QStringLiteral("Pénzforgalmi szemléletü könyvelésben az éve szétválasztást csak az ÁFA"
                          " moratorium lejárta után használja!"));
    // In the order the split runs them.
    const QStringList names{QStringLiteral("Új adatbázis azonosító képzése"),
                            QStringLiteral("Új adatbázis létrehozása"),
                            QStringLiteral("Új adatbázis táblák létrehozása"),
                            QStringLiteral("Adatok áttöltése"),
                            QStringLiteral("Új bejegyzés a CÉGEK táblába"),
                            QStringLiteral("Régi helyükről az adatok törlése"),
                            QStringLiteral("Új táblák indexelése")};
    for (const QString &n : names) {
        auto *l = new QLabel(n, this);
        Steps << l;
        main->addWidget(l);
    }
    Steps.first()->hide();
    Steps.last()->hide();
    PbCopy = new QProgressBar(this);
    PbDelete = new QProgressBar(this);
    LblCopy = new QLabel(this);
    LblDelete = new QLabel(this);
    main->addWidget(LblCopy);
    main->addWidget(PbCopy);
    main->addWidget(LblDelete);
    main->addWidget(PbDelete);
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");
    main->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    EnableFormKeyboard(this);
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, 1);
}

void TFormEvSzetVal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormEvSzetVal::FormActivate() { EditEv->setValue(QDate::currentDate().year()); }

void TFormEvSzetVal::BtnOKClick()
{
    if (!AskYesNo(QStringLiteral("A jelenlegi cég éveit akarja szétválasztani?"), QString(),
                  QString(), QStringLiteral("FIGYELEM!")))
        return;
    YearSplitCalls calls = ExtraCalls;
    auto mark = [this](SplitStep s, const char *colour, bool tick) {
        QLabel *l = Steps.value(static_cast<int>(s));
        l->setStyleSheet(QStringLiteral("color: ") + QLatin1String(colour));
        if (tick && !l->text().startsWith(QStringLiteral("✓ ")))
            l->setText(QStringLiteral("✓ ") + l->text());
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    calls.stepStarted = [mark](SplitStep s) { mark(s, "red", false); };
    calls.stepDone = [mark](SplitStep s) { mark(s, "green", true); };
    calls.copyProgress = [this](int done, int of, const QString &table) {
        PbCopy->setRange(0, of);
        PbCopy->setValue(done);
        LblCopy->setText(table);
    };
    calls.deleteProgress = [this](int done, int of, const QString &table) {
        PbDelete->setRange(0, of);
        PbDelete->setValue(done);
        LblDelete->setText(table);
    };
    YearSplitRequest r;
    r.year = EditEv->value();
    r.companyName = ProgramSettings().CompanyName;
    r.taxNumber = ProgramSettings().CompanyTaxNumber;
    r.programDir = ProgramSettings().ProgramDir;
    try {
        m_outcome = SplitYear(m_company, m_master, r, calls);
    } catch (const EMessageError &e) {
        m_outcome = {};
        m_outcome.error = e.Message();
    }
    if (m_outcome.refused)
        ShowError(kOneWorkstationText);
    else if (m_outcome.success)
        ShowError(QStringLiteral("Évek szétválasztva."),
                  m_outcome.databaseName + QLatin1Char('=') + QString::number(r.year));
    else
        ShowError(QStringLiteral("Hiba lépett fel!"),
                  m_outcome.stage.isEmpty() ? m_outcome.error : m_outcome.stage);
}

} // namespace wz
