#include "vouchers/bank/voucherheaderform.h"

#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbedit.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/numbering/vouchernumber.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/unisqltable.h"
#include "masterdata/journals/journals.h"
#include "vouchers/closing/monthclosing.h"
#include "vouchers/invoices/voucherheader.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace wz {

namespace {

// The number field takes what the journal's edit mask lets through.
class HeaderNumberValidator : public QValidator {
public:
    HeaderNumberValidator(QString mask, QObject *parent)
        : QValidator(parent), m_mask(std::move(mask))
    {
    }
    State validate(QString &input, int &) const override
    {
        return FitsEditMask(input, m_mask) ? Acceptable : Invalid;
    }

private:
    QString m_mask;
};

template <typename T> T *HeaderNamed(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel *HeaderKeyHint(const QString &text)
{
    auto *l = new QLabel(text);
    l->setStyleSheet(QStringLiteral("color: green"));
    return l;
}

} // namespace

VoucherHeaderForm::VoucherHeaderForm(TUniSQLDatabase &company, QWidget *owner, bool dateFirst,
                                     QDate &lastVoucherDate, int &lastPostingMonth, int lastMonth)
    : QDialog(owner), m_company(company), m_source(new TDataSource(this)),
      m_lastVoucherDate(lastVoucherDate), m_lastPostingMonth(lastPostingMonth),
      m_lastMonth(lastMonth)
{
    setWindowTitle(QStringLiteral("Bizonylat fő adatai"));
    PanelAzon = HeaderNamed(new QFrame, "PanelAzon");
    PanelAzon->setFrameShape(QFrame::StyledPanel);
    PanelAzon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_rows = new QFormLayout(PanelAzon);
    Label1Ev = HeaderNamed(new QLabel, "Label1Ev");
    LabelNaplo = HeaderNamed(new QLabel, "LabelNaplo");
    for (QLabel *l : {Label1Ev, LabelNaplo})
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_rows->addRow(QStringLiteral("Év:"), Label1Ev);
    m_rows->addRow(QStringLiteral("Napló:"), LabelNaplo);
    EditBizszam = HeaderNamed(new QLineEdit, "EditBizszam");
    LabelKeys = HeaderKeyHint(QStringLiteral("(F3/F4/F5)"));
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(EditBizszam);
    numberRow->addWidget(LabelKeys);
    m_rows->addRow(QStringLiteral("Biz.szám:"), numberRow);
    DBEhonap = HeaderNamed(new TDBEditBase, "DBEhonap");
    DBEhonap->setMaximumWidth(60);
    LabelMonthKeys = HeaderKeyHint(QStringLiteral("(Fel/Le)"));
    auto *monthRow = new QHBoxLayout;
    monthRow->addWidget(DBEhonap);
    monthRow->addWidget(LabelMonthKeys);
    monthRow->addStretch();
    DBEEdit2 = HeaderNamed(new TDBDateEdit, "DBEEdit2");
    if (dateFirst)
        m_rows->addRow(QStringLiteral("Biz.kelte:"), DBEEdit2);
    m_rows->addRow(QStringLiteral("Könyvelési hónap:"), monthRow);
    if (!dateFirst)
        m_rows->addRow(QStringLiteral("Biz.kelte:"), DBEEdit2);
    DBCPenznem = HeaderNamed(new QComboBox, "DBCPenznem");
    DBCPenznem->addItems(CurrencyList());

    m_numberButtons = new QHBoxLayout;
    BtnMinusz = HeaderNamed(new QPushButton(QStringLiteral("F3 Biz.szám - 1")), "BtnMinusz");
    Btnplusz = HeaderNamed(new QPushButton(QStringLiteral("F4  Biz.szám +1")), "Btnplusz");
    BtnPer = HeaderNamed(new QPushButton(QStringLiteral("F5 Biz.szám / +1")), "BtnPer");
    for (QPushButton *b : {BtnMinusz, Btnplusz, BtnPer}) {
        b->setFocusPolicy(Qt::NoFocus);
        m_numberButtons->addWidget(b);
    }
    m_okButtons = new QHBoxLayout;
    BtnOK = HeaderNamed(new QPushButton(QStringLiteral("&Rendben")), "BtnOK");
    BtnOK2 = HeaderNamed(new QPushButton(QStringLiteral("OK")), "BtnOK2");
    BtnCANCEL = HeaderNamed(new QPushButton(QStringLiteral("&Mégsem")), "BtnCANCEL");
    m_okButtons->addStretch();
    for (QPushButton *b : {BtnOK, BtnOK2, BtnCANCEL})
        m_okButtons->addWidget(b);

    DBEhonap->SetDataSource(m_source);
    DBEhonap->SetDataField(QStringLiteral("HO"));
    DBEEdit2->SetDataSource(m_source);
    DBEEdit2->SetDataField(QStringLiteral("DATUM2"));

    EditBizszam->installEventFilter(this);
    connect(BtnMinusz, &QPushButton::clicked, this, [this] { BtnMinuszClick(); });
    connect(Btnplusz, &QPushButton::clicked, this, [this] { BtnpluszClick(); });
    connect(BtnPer, &QPushButton::clicked, this, [this] { BtnPerClick(); });
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnCANCEL;
    KeysOf(this).keyDown = [this](QKeyEvent *e) {
        QWidget *focus = QApplication::focusWidget();
        const int key = e->key();
        const bool down = key == Qt::Key_F3 || key == Qt::Key_Down;
        const bool up = key == Qt::Key_F4 || key == Qt::Key_Up;
        if (focus == EditBizszam && (down || up || key == Qt::Key_F5)) {
            if (down)
                BtnMinuszClick();
            else if (up)
                BtnpluszClick();
            else
                BtnPerClick();
            return true;
        }
        if (focus == DBEhonap && (down || up)) {
            MonthKey(down ? -1 : 1);
            return true;
        }
        return false;
    };
}

VoucherHeaderForm::~VoucherHeaderForm() = default;

void VoucherHeaderForm::CompleteForm(QFrame *ownPanel, int cancelResult, int helpContext)
{
    m_ownPanel = ownPanel;
    ownPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *main = new QVBoxLayout(this);
    main->addWidget(PanelAzon);
    main->addWidget(ownPanel);
    main->addLayout(m_numberButtons);
    main->addStretch();
    main->addLayout(m_okButtons);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnOK2, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCANCEL, &QPushButton::clicked, this, [this, cancelResult] { done(cancelResult); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, helpContext);
    resize(sizeHint());
}

// --- set-up -------------------------------------------------------------------

void VoucherHeaderForm::SetNewVoucherDefaults()
{
    const TProgramSettings &s = ProgramSettings();
    const QDate date = m_lastVoucherDate;
    F(QStringLiteral("EV")).SetAsInteger(m_year);
    F(QStringLiteral("TIPUS")).SetAsString(m_journal.code);
    F(QStringLiteral("HO"))
        .SetAsInteger(m_lastPostingMonth >= 0 ? m_lastPostingMonth : date.month());
    for (const char *name : {"DATUM1", "DATUM2", "DATUM3"})
        F(QLatin1String(name)).SetAsDate(date);
    F(QStringLiteral("FELDAT")).SetAsDateTime(QDateTime::currentDateTime());
    F(QStringLiteral("MODDAT")).SetAsDateTime(QDateTime::currentDateTime());
    F(QStringLiteral("FELH")).SetAsString(s.CurrentUser);
    F(QStringLiteral("GEP")).SetAsString(s.WorkstationKey.left(1));
    EditBizszam->setEnabled(!m_journal.autoNumbering);
    for (QPushButton *b : {BtnMinusz, Btnplusz, BtnPer})
        b->setEnabled(EditBizszam->isEnabled());
    Refresh();
}

void VoucherHeaderForm::SetupStoredVoucher()
{
    for (QWidget *w : std::initializer_list<QWidget *>{EditBizszam, BtnMinusz, Btnplusz, BtnPer})
        w->setEnabled(false);
    EditBizszam->setText(VoucherNumberForDisplay(F(QStringLiteral("BIZSZAM")).AsString()));
    Refresh();
}

void VoucherHeaderForm::SetViewOnly()
{
    for (QWidget *w : std::initializer_list<QWidget *>{PanelAzon, m_ownPanel, DBEhonap, DBEEdit2,
                                                       BtnMinusz, Btnplusz, BtnPer, EditBizszam})
        w->setEnabled(false);
    setWindowTitle(QStringLiteral("Bizonylat fő adatok LEKÉRDEZÉSE"));
}

void VoucherHeaderForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_activated && m_header != nullptr) {
        m_activated = true;
        FormActivate();
    }
}

void VoucherHeaderForm::FormActivate()
{
    BtnOK->setText(StyleSettings().CR_TAB == 1 ? QStringLiteral("F9 Rendben")
                                               : QStringLiteral("&Rendben"));
    ActivateOwn();
    if (ProgramSettings().CompanyHufOnly) {
        WriteField(QStringLiteral("PENZNEM"), QStringLiteral("HUF"));
        DBCPenznem->setEnabled(false);
    }
    if (NewMode() && VoucherCopyMode() && RememberedVoucher().IsSet()) {
        const RememberedVoucherKey &r = RememberedVoucher();
        if (const auto copy = ReadCopiedHeader(m_company, r.year, r.journal, r.voucherNumber))
            WriteField(QStringLiteral("PENZNEM"), copy->currency);
    }
    FocusFirstField();
}

// --- OK -----------------------------------------------------------------------------

void VoucherHeaderForm::TakeHeaderValues()
{
    BtnOK->setFocus();
    m_source->UpdateRecord();
    m_lastVoucherDate = F(QStringLiteral("DATUM2")).AsDate();
    m_lastPostingMonth = F(QStringLiteral("HO")).AsInteger();
}

bool VoucherHeaderForm::HeaderChecks()
{
    bool passed = true;
    QWidget *cursor = nullptr;
    const CheckFailed fail = [&](const QString &text, const QString &detail, QWidget *field) {
        Tell(text, detail);
        passed = false;
        if (cursor == nullptr)
            cursor = field;
    };
    if (const QString problem = TypedNumberProblem(); !problem.isEmpty())
        fail(problem, QString(), EditBizszam);
    if (NewMode() || ChangeMode()) {
        const QDate date = F(QStringLiteral("DATUM2")).AsDate();
        const int month = F(QStringLiteral("HO")).AsInteger();
        if (month < 0 || month > m_lastMonth)
            fail(QStringLiteral("nem jó a hónap adat!"),
                 QStringLiteral("(0 .. %1 lehet)").arg(m_lastMonth), DBEhonap);
        if (IsMonthClosed(m_company, MonthLockCodeType, QString::number(m_year), month) ==
            QLatin1String("I"))
            fail(QStringLiteral("Lezárt hónap!"), QString(), DBEhonap);
        OwnChecks(fail);
        if (YearBeforeDateToCorrect(date)) {
            passed = false;
            if (cursor == nullptr)
                cursor = DBEEdit2;
        }
    }
    if (cursor != nullptr && cursor->isEnabled())
        cursor->setFocus();
    return passed;
}

void VoucherHeaderForm::RunPostingStep()
{
    ++m_modalDepth;
    const int result = PostingStep ? PostingStep() : 1;
    --m_modalDepth;
    done(result);
}

// --- dataset ------------------------------------------------------------------

TSqlField &VoucherHeaderForm::F(const QString &name)
{
    return m_header->FieldByName(name);
}

bool VoucherHeaderForm::NewMode() const
{
    return m_header && m_header->State() == TDataSetState::Insert;
}

bool VoucherHeaderForm::ChangeMode() const
{
    return m_header && m_header->State() == TDataSetState::Edit;
}

void VoucherHeaderForm::WriteField(const QString &name, const QString &value)
{
    if (!NewMode() && !ChangeMode())
        return;
    F(name).SetAsString(value);
    Refresh();
}

void VoucherHeaderForm::Refresh()
{
    m_loading = true;
    m_source->DataChanged();
    const QString currency = F(QStringLiteral("PENZNEM")).AsString().left(3).trimmed();
    int i = DBCPenznem->findText(currency, Qt::MatchStartsWith);
    if (i < 0 && !currency.isEmpty()) {
        DBCPenznem->addItem(currency);
        i = DBCPenznem->count() - 1;
    }
    DBCPenznem->setCurrentIndex(i);
    m_loading = false;
}

void VoucherHeaderForm::ReadJournal(TUniSQLTable &header, int year, const QString &journal)
{
    m_header = &header;
    m_year = year;
    m_source->SetDataSet(&header);
    m_journal = ReadBankHeaderJournal(m_company, year, journal);
    Label1Ev->setText(QString::number(year));
    LabelNaplo->setText(m_journal.label);
}

void VoucherHeaderForm::SetupNumberField()
{
    const QString editMask = NumberMaskToEditMask(m_journal.numberMask);
    EditBizszam->setValidator(new HeaderNumberValidator(editMask, EditBizszam));
    if (m_journal.found && (m_journal.autoNumbering || ProposeNumber))
        SetNumber(m_journal.nextNumber.left(VoucherNumberWidth));
}

void VoucherHeaderForm::FocusFirstField()
{
    if (EditBizszam->isEnabled())
        EditBizszam->setFocus();
    else if (DBEhonap->isEnabled())
        DBEhonap->setFocus();
    else
        BtnOK->setFocus();
}

bool VoucherHeaderForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == EditBizszam && e->type() == QEvent::FocusOut && m_modalDepth == 0) {
        // Where the focus went is known once the event is over.
        QTimer::singleShot(0, this, [this, self = QPointer<VoucherHeaderForm>(this)] {
            if (self && m_modalDepth == 0)
                EditBizszamExit();
        });
    }
    return QDialog::eventFilter(watched, e);
}

void VoucherHeaderForm::Tell(const QString &text, const QString &detail)
{
    ++m_modalDepth;
    ShowError(text, detail);
    --m_modalDepth;
}

QString VoucherHeaderForm::TypedNumberProblem()
{
    if (!NewMode() || m_journal.autoNumbering)
        return QString();
    CopyNumberField();
    const QString number = F(QStringLiteral("BIZSZAM")).AsString().trimmed();
    if (number.isEmpty())
        return QStringLiteral("A bizonylatszám nem lehet üres!");
    if (VoucherNumberTaken(m_company, m_year, m_journal.code, number))
        return QStringLiteral("Már van ilyen bizonylat");
    return QString();
}

bool VoucherHeaderForm::YearBeforeDateToCorrect(const QDate &date)
{
    if (m_year >= date.year())
        return false;
    ++m_modalDepth;
    const bool correct =
        AskYesNo(QStringLiteral("A könyvelési év korábbi, mint a bizonylat kelte!"),
                 QStringLiteral("Javítani akarja?"), QString(), QStringLiteral("FIGYELEM!"));
    --m_modalDepth;
    return correct;
}

void VoucherHeaderForm::PlaceAtOwnerCorner(QWidget *owner)
{
    if (owner == nullptr)
        return;
    const QSize size = sizeHint();
    const QRect o = owner->frameGeometry();
    const int left = o.left() + o.width() - size.width();
    const int top = o.top() + o.height() - size.height();
    move(left < 1 ? 5 : left, top < 1 ? 5 : top);
}

int VoucherHeaderForm::OkAtOnce()
{
    show();
    setResult(0);
    BtnOKClick();
    const int r = result();
    hide();
    return r;
}

// --- number and month -----------------------------------------------------------

void VoucherHeaderForm::CopyNumberField()
{
    if (NewMode())
        F(QStringLiteral("BIZSZAM"))
            .SetAsString(VoucherNumberForStorage(EditBizszam->text()).left(VoucherNumberWidth));
}

void VoucherHeaderForm::SetNumber(const QString &stored)
{
    EditBizszam->setText(VoucherNumberForDisplay(stored));
    CopyNumberField();
}

void VoucherHeaderForm::BtnMinuszClick()
{
    if (!EditBizszam->isEnabled())
        return;
    CopyNumberField();
    SetNumber(
        DecrementVoucherNumber(VoucherNumberForStorage(EditBizszam->text()), m_journal.numberMask));
}

void VoucherHeaderForm::BtnpluszClick()
{
    if (!EditBizszam->isEnabled())
        return;
    try {
        SetNumber(IncrementVoucherNumber(VoucherNumberForStorage(EditBizszam->text()),
                                         m_journal.numberMask));
    } catch (const VoucherNumberOverflow &e) {
        Tell(e.text());
    }
}

void VoucherHeaderForm::BtnPerClick()
{
    if (!EditBizszam->isEnabled())
        return;
    CopyNumberField();
    SetNumber(VoucherNumberForStorage(
        BankSlashedNumber(VoucherNumberForStorage(EditBizszam->text()).left(VoucherNumberWidth))));
}

void VoucherHeaderForm::EditBizszamExit()
{
    if (!NewMode() || !EditBizszam->isEnabled() || QApplication::focusWidget() == BtnCANCEL)
        return;
    CopyNumberField();
    if (VoucherNumberTaken(m_company, m_year, m_journal.code,
                           F(QStringLiteral("BIZSZAM")).AsString().trimmed())) {
        Tell(QStringLiteral("Már van ilyen bizonylat"));
        EditBizszam->setFocus();
    }
}

void VoucherHeaderForm::MonthKey(int step)
{
    if (!NewMode() && !ChangeMode())
        return;
    m_source->UpdateRecord();
    const int month = F(QStringLiteral("HO")).AsInteger();
    // The keys reach 14; the general journal's closing month 15 is typed.
    if ((step < 0 && month > 0) || (step > 0 && month < 14)) {
        F(QStringLiteral("HO")).SetAsInteger(month + step);
        Refresh();
    }
}

} // namespace wz
