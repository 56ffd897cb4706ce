#include "listings/cash/formprovancs.h"

#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/text/datetext.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/journals/formnaplok.h"
#include "masterdata/listings/formlistings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace wz {

namespace {

const QString kCountPrefix = QStringLiteral("ceddb");

TCurrencyEdit *CashAmountField(QWidget *parent, const QString &name, const QString &format,
                               bool readOnly)
{
    auto *e = new TCurrencyEdit(parent);
    e->setObjectName(name);
    e->SetDisplayFormat(format);
    e->setReadOnly(readOnly);
    e->setMaximumWidth(130);
    if (readOnly) {
        // Computed fields look like the form, not like something to type in.
        QPalette p = e->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        e->setPalette(p);
    }
    return e;
}

} // namespace

TfrmProvancs::TfrmProvancs(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("frmProvancs"));
    setWindowTitle(QStringLiteral("Pénztár rovancs"));
    const TProgramSettings &s = ProgramSettings();
    m_settingsFile = CashCountSettingsFile(s.ProgramDir, s.CompanyAlias);
    lblCegnev = new QLabel(s.CompanyName, this);
    lblCegnev->setObjectName(QStringLiteral("lblCegnev"));

    medPnaplo = new TChooserEdit<QLineEdit>(this, [this] { ChooseJournalClick(); });
    medPnaplo->setObjectName(QStringLiteral("medPnaplo"));
    medPnaplo->setMaxLength(2);
    medPnaplo->setMaximumWidth(50);
    UppercaseAsTyped(medPnaplo);
    BtnNaplo = MakeFormButton(this, "BtnNaplo", QStringLiteral("F2"));
    BtnNaplo->setMaximumWidth(40);
    lblNaploNev = new QLabel(this);
    lblNaploNev->setObjectName(QStringLiteral("lblNaploNev"));
    medpkontir = new TChooserEdit<QLineEdit>(this, [this] { ChooseAccountClick(); });
    medpkontir->setObjectName(QStringLiteral("medpkontir"));
    medpkontir->setMaxLength(8);
    medpkontir->setMaximumWidth(100);
    BtnKontir = MakeFormButton(this, "BtnKontir", QStringLiteral("F2"));
    BtnKontir->setMaximumWidth(40);
    dteDatum = new TdateEdit(this);
    dteDatum->setObjectName(QStringLiteral("dteDatum"));
    dteDatum->SetValue(QDate::currentDate());
    chbNyitva = new QCheckBox(QStringLiteral("A könyvelésben a tárgyév már meg van nyitva"), this);
    chbNyitva->setObjectName(QStringLiteral("chbNyitva"));
    chbNyitva->setChecked(true);

    auto *top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Pénztár napló:"), this), 0, 0);
    auto *journalRow = new QHBoxLayout;
    journalRow->addWidget(medPnaplo);
    journalRow->addWidget(BtnNaplo);
    journalRow->addWidget(lblNaploNev, 1);
    top->addLayout(journalRow, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Pénztár kontírszám:"), this), 1, 0);
    auto *accountRow = new QHBoxLayout;
    accountRow->addWidget(medpkontir);
    accountRow->addWidget(BtnKontir);
    accountRow->addStretch();
    top->addLayout(accountRow, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Dátum:"), this), 2, 0);
    top->addWidget(dteDatum, 2, 1, Qt::AlignLeft);
    top->addWidget(chbNyitva, 3, 0, 1, 2);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlCimletek"));
    auto *grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("Címlet"), panel), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Db"), panel), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Érték"), panel), 0, 2);
    int row = 1;
    for (int face : kCashDenominations) {
        const QString d = QString::number(face);
        auto *faceField = CashAmountField(panel, QStringLiteral("cedCimlet") + d,
                                          QStringLiteral(",0 Ft;-,0 Ft"), true);
        faceField->SetValue(face);
        faceField->setFocusPolicy(Qt::NoFocus);
        auto *count =
            CashAmountField(panel, QStringLiteral("cedDb") + d, QStringLiteral(",0;-,0"), false);
        auto *value =
            CashAmountField(panel, QStringLiteral("cedErtek") + d, QStringLiteral(",0;-,0"), true);
        value->setFocusPolicy(Qt::NoFocus);
        connect(count, &TCurrencyEdit::Exited, this, [this] { ComputeTotals(); });
        grid->addWidget(faceField, row, 0);
        grid->addWidget(count, row, 1);
        grid->addWidget(value, row, 2);
        Counts << count;
        ++row;
    }

    cedKonyvszerint = CashAmountField(this, QStringLiteral("cedKonyvszerint"),
                                      QStringLiteral(",0.00;-,0.00"), false);
    cedLeltar = CashAmountField(this, QStringLiteral("cedLeltar"), QStringLiteral(",0;-,0"), true);
    cedHiany =
        CashAmountField(this, QStringLiteral("cedHiany"), QStringLiteral(",0.00;-,0.00"), true);
    cedTobblet =
        CashAmountField(this, QStringLiteral("cedTobblet"), QStringLiteral(",0.00;-,0.00"), true);
    auto *sums = new QGridLayout;
    sums->addWidget(new QLabel(QStringLiteral("Könyv szerinti egyenleg:"), this), 0, 0);
    sums->addWidget(cedKonyvszerint, 0, 1);
    sums->addWidget(new QLabel(QStringLiteral("Ft"), this), 0, 2);
    sums->addWidget(new QLabel(QStringLiteral("Leltár szerinti érték:"), this), 1, 0);
    sums->addWidget(cedLeltar, 1, 1);
    sums->addWidget(new QLabel(QStringLiteral("Hiány:"), this), 2, 0);
    sums->addWidget(cedHiany, 2, 1);
    sums->addWidget(new QLabel(QStringLiteral("Többlet:"), this), 3, 0);
    sums->addWidget(cedTobblet, 3, 1);
    sums->setColumnStretch(3, 1);

    BtnTorles = MakeFormButton(this, "BtnTorles", QStringLiteral("Törlés"));
    BtnNyomtat = MakeFormButton(this, "BtnNyomtat", QStringLiteral("&Nyomtatás"));
    BtnVissza = MakeFormButton(this, "BtnVissza", QStringLiteral("&Vissza"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCegnev);
    layout->addLayout(top);
    layout->addWidget(panel);
    layout->addLayout(sums);
    layout->addLayout(MakeButtonRow({BtnTorles, BtnNyomtat, BtnVissza}));

    connect(BtnNaplo, &QPushButton::clicked, this, [this] { ChooseJournalClick(); });
    connect(BtnKontir, &QPushButton::clicked, this, [this] { ChooseAccountClick(); });
    connect(medPnaplo, &QLineEdit::editingFinished, this, [this] {
        RefreshJournalName();
        ComputeTotals();
    });
    connect(medpkontir, &QLineEdit::editingFinished, this, [this] { ComputeBookBalance(); });
    connect(dteDatum, &QLineEdit::editingFinished, this, [this] {
        RefreshJournalName();
        ComputeBookBalance();
    });
    connect(chbNyitva, &QCheckBox::clicked, this, [this] { ComputeBookBalance(); });
    connect(cedKonyvszerint, &TCurrencyEdit::Exited, this, [this] { ComputeTotals(); });
    connect(BtnTorles, &QPushButton::clicked, this, [this] { BtnTorlesClick(); });
    connect(BtnNyomtat, &QPushButton::clicked, this, [this] { BtnNyomtatClick(); });
    connect(BtnVissza, &QPushButton::clicked, this, [this] { reject(); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { reject(); });

    const CashCountSettings settings = LoadCashCountSettings(m_settingsFile);
    medPnaplo->setText(settings.journal);
    medpkontir->setText(settings.account);
    chbNyitva->setChecked(settings.yearOpened);
    try {
        if (!m_company.Connected())
            m_company.Connect();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    RefreshJournalName();
    ComputeBookBalance();
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    adjustSize();
}

TCurrencyEdit *TfrmProvancs::Partner(const QString &prefix, const QString &suffix) const
{
    return findChild<TCurrencyEdit *>(prefix + suffix);
}

QList<CashCountEntry> TfrmProvancs::Entries() const
{
    QList<CashCountEntry> entries;
    for (TCurrencyEdit *count : findChildren<TCurrencyEdit *>()) {
        if (!count->objectName().toLower().startsWith(kCountPrefix))
            continue;
        const QString suffix = count->objectName().mid(kCountPrefix.size());
        const TCurrencyEdit *face = Partner(QStringLiteral("cedCimlet"), suffix);
        entries << CashCountEntry{face ? int(std::trunc(face->Value())) : 0,
                                  int(std::trunc(count->Value()))};
    }
    return entries;
}

void TfrmProvancs::ComputeBookBalance()
{
    try {
        cedKonyvszerint->SetValue(CashBookBalance(m_company, medpkontir->text(), dteDatum->Value(),
                                                  chbNyitva->isChecked()));
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    ComputeTotals();
}

void TfrmProvancs::ComputeTotals()
{
    const QList<CashCountEntry> entries = Entries();
    for (const CashCountEntry &e : entries)
        if (TCurrencyEdit *value = Partner(QStringLiteral("cedErtek"), QString::number(e.face)))
            value->SetValue(e.Value());
    const CashCountTotals t = CashCountFigures(entries, cedKonyvszerint->Value());
    cedLeltar->SetValue(t.counted);
    cedHiany->SetValue(t.shortage);
    cedTobblet->SetValue(t.surplus);
}

void TfrmProvancs::RefreshJournalName()
{
    try {
        lblNaploNev->setText(
            CashJournalName(m_company, dteDatum->Value().year(), medPnaplo->text()));
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TfrmProvancs::BtnTorlesClick()
{
    for (TCurrencyEdit *count : Counts)
        count->SetValue(0);
    ComputeTotals();
}

void TfrmProvancs::ChooseJournalClick()
{
    QString code = medPnaplo->text().trimmed();
    ChooseJournal(m_company, QString::number(dteDatum->Value().year()), code);
    medPnaplo->setText(code);
    RefreshJournalName();
    medPnaplo->setFocus();
}

void TfrmProvancs::ChooseAccountClick()
{
    const QString code = ChooseAccount(m_company, QString::number(dteDatum->Value().year()));
    if (!code.trimmed().isEmpty())
        medpkontir->setText(code.trimmed());
    ComputeBookBalance();
    medpkontir->setFocus();
}

void TfrmProvancs::BtnNyomtatClick()
{
    BtnNyomtat->setFocus();
    ComputeTotals();
    RefreshJournalName();
    SaveCashCountSettings(m_settingsFile, {medPnaplo->text().trimmed(),
                                           medpkontir->text().trimmed(), chbNyitva->isChecked()});
    const TProgramSettings &s = ProgramSettings();
    CashCountPrint print;
    print.companyName = s.CompanyName;
    print.dateText = dteDatum->text();
    print.journalCode = medPnaplo->text().trimmed();
    print.journalName = lblNaploNev->text();
    print.account = medpkontir->text().trimmed();
    print.entries = Entries();
    print.bookBalance = cedKonyvszerint->Value();
    print.totals = CashCountFigures(print.entries, print.bookBalance);
    WriteCashCount(print, CurrentListingTarget(), true);
}

void ShowCashCount(TUniSQLDatabase &company, QWidget *parent)
{
    TfrmProvancs form(company, parent);
    ExecModal(form);
}

} // namespace wz
