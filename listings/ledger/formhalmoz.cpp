#include "listings/ledger/formhalmoz.h"

#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace wz {

namespace {

constexpr int kHelpContext = 2100;

const QColor kRunning = Qt::red;
const QColor kDone = QColor(0, 128, 0);

} // namespace

TFormHalmoz::TFormHalmoz(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormHalmoz"));
    setWindowTitle(QStringLiteral("Fökönyvi kivonat kiszámítása"));

    auto *yearLabel = new QLabel(QStringLiteral("Év:"), this);
    EditEv = new QSpinBox(this);
    EditEv->setObjectName(QStringLiteral("EditEv"));
    EditEv->setRange(1900, 2300);
    const int year = ProgramSettings().CurrentYear.toInt();
    EditEv->setValue(year >= 1900 && year <= 2300 ? year : QDate::currentDate().year());
    yearLabel->setBuddy(EditEv);

    CBkerekit = new QCheckBox(QStringLiteral("HUF-os Bizonylatok  összegei kerekitve"), this);
    CBkerekit->setObjectName(QStringLiteral("CBkerekit"));

    m_stepTexts = {QStringLiteral("Előkészítés"), QStringLiteral("Könyvelt tételek összegzése"),
                   QStringLiteral("Gyüjtő számlák összegzése"),
                   QStringLiteral("Fökönyvi kivonat tárolása az adatbázisba")};
    auto *steps = new QGridLayout;
    for (int i = 0; i < m_stepTexts.size(); ++i) {
        auto *tick = new QLabel(QStringLiteral("✓"), this);
        tick->setObjectName(QStringLiteral("Tick%1").arg(i + 1));
        tick->setFixedWidth(tick->fontMetrics().horizontalAdvance(QStringLiteral("✓")) + 4);
        SetTextColour(tick, kDone);
        tick->setVisible(false);
        // Keeps its place while hidden, so the labels do not move.
        QSizePolicy keep = tick->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        tick->setSizePolicy(keep);
        auto *label = new QLabel(m_stepTexts.at(i), this);
        label->setObjectName(QStringLiteral("LabelStep%1").arg(i + 1));
        steps->addWidget(tick, i, 0);
        steps->addWidget(label, i, 1);
        Ticks << tick;
        Steps << label;
    }

    std::tie(BtnOK, BtnBezaras) =
        MakeOkCancelButtons(this, "BtnOK", "BtnBezaras", OkButtonCaption());
    BtnBezaras->setText(QStringLiteral("&Bezárás"));

    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(yearLabel);
    yearRow->addWidget(EditEv);
    yearRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(yearRow);
    layout->addWidget(CBkerekit);
    layout->addLayout(steps);
    layout->addLayout(MakeButtonRow({BtnOK, BtnBezaras}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(360);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnBezaras, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, kHelpContext);
}

void TFormHalmoz::MarkStep(AccumulationStep step, bool done)
{
    const int i = int(step);
    SetTextColour(Steps.at(i), done ? kDone : kRunning);
    Ticks.at(i)->setVisible(done);
    // The labels are seen to change while the run holds the event loop.
    Steps.at(i)->repaint();
    Ticks.at(i)->repaint();
}

void TFormHalmoz::ClearSteps()
{
    for (int i = 0; i < Steps.size(); ++i) {
        Steps.at(i)->setText(m_stepTexts.at(i));
        Steps.at(i)->setPalette(palette());
        Ticks.at(i)->setVisible(false);
    }
}

void TFormHalmoz::RunAccumulation()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack {
        TFormHalmoz *form;
        ~CursorBack()
        {
            form->ClearSteps();
            QApplication::restoreOverrideCursor();
        }
    } back{this};

    const LedgerAccumulationRequest request = Request();
    LedgerAccumulationHooks hooks;
    hooks.stepStarted = [this](AccumulationStep s) { MarkStep(s, false); };
    hooks.stepDone = [this](AccumulationStep s) { MarkStep(s, true); };
    hooks.chartRead = [this](int accounts) {
        Steps.first()->setText(m_stepTexts.first() +
                               QStringLiteral(" %1.db fök.szla").arg(accounts));
    };
    hooks.missingAccount = [](const QString &code, bool debitSide) {
        QGuiApplication::restoreOverrideCursor();
        ShowError(MissingAccountText(code), MissingAccountSide(debitSide));
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    };
    AccumulateLedger(m_company, request, hooks);
    ShowPlainMessage(QStringLiteral("Gyüjtök halmozás kész."));
}

LedgerAccumulationRequest TFormHalmoz::Request() const
{
    LedgerAccumulationRequest request;
    request.year = EditEv->value();
    request.outTable = OutTable;
    request.postingFilter = PostingFilter;
    request.hufRounded = CBkerekit->isChecked();
    request.workstationKey = ProgramSettings().WorkstationKey;
    return request;
}

TFormHalmozDev::TFormHalmozDev(TUniSQLDatabase &company, QWidget *parent)
    : TFormHalmoz(company, parent)
{
    setObjectName(QStringLiteral("FormHalmozDev"));
    setWindowTitle(QStringLiteral("Devizás főkönyvi kivonat kiszámítása"));
    // The forint rounding is no question here: the repair always runs.
    CBkerekit->setChecked(false);
    CBkerekit->setVisible(false);
    lblPenznem = new QLabel(this);
    lblPenznem->setObjectName(QStringLiteral("lblPenznem"));
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, lblPenznem);
}

void TFormHalmozDev::SetCurrency(const QString &currency)
{
    m_currency = currency.trimmed();
    lblPenznem->setText(m_currency);
}

LedgerAccumulationRequest TFormHalmozDev::Request() const
{
    LedgerAccumulationRequest request = TFormHalmoz::Request();
    request.hufRounded = false;
    request.currency = m_currency;
    return request;
}

void TFormHalmoz::BtnOKClick()
{
    try {
        RunAccumulation();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    accept();
}

void ShowLedgerAccumulation(TUniSQLDatabase &company, int year, QWidget *parent)
{
    TFormHalmoz form(company, parent);
    form.EditEv->setValue(year);
    ExecModal(form);
}

namespace {

void AccumulateShown(TUniSQLDatabase &company, int year, const QString &filter,
                     const QString &table, const QString &currency = QString())
{
    std::unique_ptr<TFormHalmoz> form;
    if (currency.isEmpty()) {
        form = std::make_unique<TFormHalmoz>(company);
    } else {
        auto dev = std::make_unique<TFormHalmozDev>(company);
        dev->SetCurrency(currency);
        form = std::move(dev);
    }
    // Shown, not modal, so that its step labels are seen.
    form->show();
    form->EditEv->setValue(year);
    form->OutTable = table;
    form->PostingFilter = filter;
    form->RunAccumulation();
    form->close();
}

} // namespace

void AccumulateByWorkNumber(TUniSQLDatabase &company, int year, const QString &mask,
                            const QString &table)
{
    AccumulateShown(company, year, WorkNumberFilter(mask), table);
}

void AccumulateByPerformanceDate(TUniSQLDatabase &company, int year, const QString &dateFrom,
                                 const QString &dateTo, const QString &table)
{
    AccumulateShown(company, year, PerformanceDateFilter(dateFrom, dateTo), table);
}

void AccumulateCurrencyByWorkNumber(TUniSQLDatabase &company, int year, const QString &mask,
                                    const QString &table, const QString &currency)
{
    if (currency.trimmed().isEmpty())
        throw EMessageError(NoCurrencyText);
    AccumulateShown(company, year, WorkNumberFilter(mask), table, currency);
}

void AccumulateCurrencyByPerformanceDate(TUniSQLDatabase &company, int year,
                                         const QString &dateFrom, const QString &dateTo,
                                         const QString &currency, const QString &table)
{
    if (currency.trimmed().isEmpty())
        throw EMessageError(NoCurrencyText);
    AccumulateShown(company, year, PerformanceDateFilter(dateFrom, dateTo), table, currency);
}

namespace {

TUniSQLDatabase &SessionCompany()
{
    TFormDB *module = FormDB();
    if (!module)
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    return module->DB1;
}

} // namespace

void AccumulateByWorkNumber(int year, const QString &mask, const QString &table)
{
    AccumulateByWorkNumber(SessionCompany(), year, mask, table);
}

void AccumulateByPerformanceDate(int year, const QString &dateFrom, const QString &dateTo,
                                 const QString &table)
{
    AccumulateByPerformanceDate(SessionCompany(), year, dateFrom, dateTo, table);
}

} // namespace wz
