#include "masterdata/rates/frmarfolyinternet.h"

#include "core/controls/dateedit.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqltable.h"
#include "core/text/textfile.h"
#include "masterdata/rates/dailyratepage.h"
#include "masterdata/rates/formarfoly.h"
#include "masterdata/rates/mnbrates.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kSection = QStringLiteral("ARFOLYAM");
const QString kKey = QStringLiteral("PENZNEMEK");

QString ArfnetFile()
{
    return CompanyFolder() + QStringLiteral("arfnet.ini");
}

} // namespace

QString MnbServiceAddress()
{
    const TBigIniFile ini(ProgramWideSettingsPath());
    const QString url = ini.ReadString(kSection, QStringLiteral("MNBURL"), QString()).trimmed();
    return url.isEmpty() ? kMnbServiceAddress : url;
}

TfrmArfolyInternet::TfrmArfolyInternet(TUniSQLDatabase &master, const QString &serviceAddress,
                                       QWidget *parent)
    : QDialog(parent), m_master(master), m_serviceAddress(serviceAddress)
{
    setObjectName(QStringLiteral("frmArfolyInternet"));
    setWindowTitle(QStringLiteral("Árfolyamok letöltése az internetről"));
    auto *title = new QLabel(QStringLiteral("A Magyar Nemzeti Bank SOAP web szolgáltatása"), this);
    clbPenznemek = new QListWidget(this);
    clbPenznemek->setObjectName(QStringLiteral("clbPenznemek"));
    dateEdit1 = new TdateEdit(this);
    dateEdit1->setObjectName(QStringLiteral("dateEdit1"));
    CheckBox1 = new QCheckBox(QStringLiteral("WEB service üzenetek megmutatása"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    pnlResult = new QWidget(this);
    pnlResult->setObjectName(QStringLiteral("pnlResult"));
    ListBox1 = new QListWidget(pnlResult);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Memo1 = new QPlainTextEdit(pnlResult);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto *messagesLabel = new QLabel(QStringLiteral("Web service üzenetek:"), pnlResult);
    auto *result = new QHBoxLayout(pnlResult);
    auto *rates = new QVBoxLayout;
    rates->addWidget(new QLabel(QStringLiteral("Letöltött árfolyamok:"), pnlResult));
    rates->addWidget(ListBox1);
    auto *messages = new QVBoxLayout;
    messages->addWidget(messagesLabel);
    messages->addWidget(Memo1);
    result->addLayout(rates);
    result->addLayout(messages, 2);
    connect(CheckBox1, &QCheckBox::toggled, this, [this, messagesLabel](bool on) {
        Memo1->setVisible(on);
        messagesLabel->setVisible(on);
    });

    BtnOK = MakeDialogButton(this, "BtnOK", QStringLiteral("&Rendben"));
    BtnCancel = MakeDialogButton(this, "BtnCancel", QStringLiteral("&Mégsem"));
    BitBtn2 = MakeDialogButton(this, "BitBtn2", QStringLiteral("&Bezárás"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    auto *choice = new QHBoxLayout;
    auto *list = new QVBoxLayout;
    list->addWidget(new QLabel(QStringLiteral("Pénznemek:"), this));
    list->addWidget(clbPenznemek);
    choice->addLayout(list);
    auto *day = new QVBoxLayout;
    day->addWidget(dateEdit1);
    day->addWidget(CheckBox1);
    day->addStretch();
    choice->addLayout(day);
    layout->addLayout(choice);
    layout->addWidget(pnlResult, 1);
    layout->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BitBtn2;
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);

    pnlResult->hide();
    Memo1->hide();
    messagesLabel->hide();
    QStringList lines;
    LoadStringsFromFile(lines, ProgramPath(QStringLiteral("PENZEK.INI")));
    const TBigIniFile arfnet(ArfnetFile());
    const QStringList ticked =
        arfnet.ReadString(kSection, kKey, QStringLiteral("CHF,EUR,GBP,HUF,SEK,USD"))
            .toUpper()
            .split(QLatin1Char(','));
    for (const QString &line : lines) {
        auto *item = new QListWidgetItem(line, clbPenznemek);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool on = ticked.contains(QString(line).remove(QLatin1Char(' ')).toUpper());
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

TfrmArfolyInternet::~TfrmArfolyInternet() = default;

TDailyRateReader &TfrmArfolyInternet::DailyRates()
{
    if (!m_dailyRates) {
        m_dailyRates = std::make_unique<TDailyRateReader>(DailyRatePageSite());
        m_dailyRates->Log = [this](const QString &line) { Memo1->appendPlainText(line); };
        m_dailyRates->Message = [](const QString &text, const QString &detail) {
            ShowPlainMessage(detail.isEmpty() ? text : text + QLatin1Char('\n') + detail);
        };
    }
    return *m_dailyRates;
}

double TfrmArfolyInternet::ReadDailyRatePage(const QString &dateText, const QString &currency)
{
    return DailyRates().ReadDailyRatePage(QDate::fromString(dateText, QStringLiteral("yyyy.MM.dd")),
                                          currency);
}

double TfrmArfolyInternet::GetDailyRate(const QString &dateText, const QString &currency)
{
    return DailyRates().GetDailyRate(QDate::fromString(dateText, QStringLiteral("yyyy.MM.dd")),
                                     currency);
}

void TfrmArfolyInternet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    BtnOK->setText(OkButtonCaption());
    dateEdit1->SetValue(QDate::currentDate());
}

QString TfrmArfolyInternet::TickedCurrencies() const
{
    QStringList codes;
    for (int i = 0; i < clbPenznemek->count(); ++i) {
        const QListWidgetItem *item = clbPenznemek->item(i);
        const QString code = item->text().trimmed().toUpper();
        if (item->checkState() == Qt::Checked && !code.isEmpty())
            codes << code;
    }
    return codes.join(QLatin1Char(','));
}

void TfrmArfolyInternet::BtnOKClick()
{
    if (!BtnOK->isEnabled())
        return;
    pnlResult->show();
    Memo1->setVisible(CheckBox1->isChecked());
    ListBox1->clear();
    Memo1->clear();
    const QString currencies = TickedCurrencies();
    {
        TBigIniFile arfnet(ArfnetFile());
        arfnet.WriteString(kSection, kKey, currencies);
        arfnet.UpdateFile();
    }
    const QDate day = dateEdit1->Value();
    MnbExchange exchange;
    QString failure;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FetchMnbRates(m_serviceAddress, day, currencies, exchange);
    } catch (const MnbError &e) {
        failure = e.text();
    }
    QApplication::restoreOverrideCursor();
    if (CheckBox1->isChecked()) {
        const QString rule = QStringLiteral("\n\n===============\n\n");
        Memo1->setPlainText(QString::fromUtf8(exchange.answerHeaders) + rule +
                            QString::fromUtf8(exchange.request) + rule +
                            QString::fromUtf8(exchange.answerBody));
    }
    if (!failure.isEmpty()) {
        ShowError(failure);
        return;
    }
    // An answer that already names the next day cannot be taken over.
    for (const MnbRate &rate : exchange.rates)
        if (rate.day == day.addDays(1)) {
            ShowError(kMnbNextDayError);
            return;
        }
    if (exchange.rates.isEmpty()) {
        ShowError(kMnbNoRates);
        return;
    }
    BtnOK->setEnabled(false);
    BtnCancel->setEnabled(false);
    const QString dayText = day.toString(QStringLiteral("yyyy.MM.dd"));
    try {
        for (const MnbRate &rate : exchange.rates) {
            ListBox1->addItem(rate.currency + QLatin1Char(' ') + rate.rateText);
            const bool stored = StoreMnbRate(m_master, day, rate, [](const QStringList &q) {
                return AskYesNo(q.value(0), q.value(1), q.value(2), QStringLiteral("FIGYELEM!"));
            });
            if (!stored)
                ErrorBox(QStringLiteral("Érvénytelen összeg: MNB ") + dayText + QLatin1Char(' ') +
                             rate.rateText,
                         QStringLiteral("Hiba"));
        }
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void InstallRateDownload()
{
    RateDownloadHook() = [](QWidget *owner, TUniSQLTable &rates) {
        TfrmArfolyInternet form(*rates.Database(), MnbServiceAddress(), owner);
        form.exec();
    };
}

} // namespace wz
