#include "vouchers/invoices/formzunosz.h"

#include "core/settings/commandfile.h"
#include "vouchers/invoices/commandfilevoucher.h"

#include "core/db/formdb.h"
#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/nav/navclient.h"
#include "core/nav/naverror.h"
#include "core/numbering/vouchernumber.h"
#include "core/settings/commandfile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqltable.h"
#include "masterdata/journals/journals.h"
#include "masterdata/partners/formpartnerek.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/partners/partners.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/rates/formatszamit.h"
#include "vouchers/averagerate/averagerate.h"
#include "vouchers/closing/monthclosing.h"
#include "vouchers/creditnote/formjovair.h"
#include "vouchers/invoices/commandfilevoucher.h"
#include "vouchers/invoices/headerchecks.h"
#include "vouchers/voucher/storedvoucherforms.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace wz {

namespace {

// The number field takes what its edit mask lets through.
class MaskValidator : public QValidator {
public:
    MaskValidator(QString mask, QObject *parent) : QValidator(parent), m_mask(std::move(mask)) {}
    State validate(QString &input, int &) const override
    {
        return FitsEditMask(input, m_mask) ? Acceptable : Invalid;
    }

private:
    QString m_mask;
};

QLineEdit *PanelEdit(QFormLayout *layout, const QString &label, const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    layout->addRow(label, e);
    return e;
}

template <typename T> T *Named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

constexpr int kHeaderHelpContext = 1112;
const QString kSourceMask = QStringLiteral("NNNNNNNNNNNN");

} // namespace

TFormZunosz::TFormZunosz(TUniSQLDatabase &company, TUniSQLDatabase *master, QWidget *owner)
    : QDialog(owner), m_company(company), m_master(master), m_source(new TDataSource(this))
{
    if (TFormDB *dm = FormDB(); dm && !m_master)
        m_master = &dm->DB0;
    setObjectName(QStringLiteral("TFormZunosz"));
    setWindowTitle(QStringLiteral("Bizonylat fő adatai"));
    auto *grid = new QGridLayout;
    auto *form = new QFormLayout;
    Label1Ev = Named(new QLabel, "Label1Ev");
    LabelNaplo = Named(new QLabel, "LabelNaplo");
    Label1Ev->setStyleSheet(QStringLiteral("color: red"));
    LabelNaplo->setStyleSheet(QStringLiteral("color: red"));
    form->addRow(QStringLiteral("Év:"), Label1Ev);
    form->addRow(QStringLiteral("Napló:"), LabelNaplo);
    EditBizszam = Named(new QLineEdit, "EditBizszam");
    form->addRow(QStringLiteral("Biz.szám:"), EditBizszam);
    CBJelleg = Named(new QComboBox, "CBJelleg");
    CBJelleg->addItems({kNormalText, kCreditNoteText});
    LabelJelleg = new QLabel(QStringLiteral("Jelleg:"));
    form->addRow(LabelJelleg, CBJelleg);
    CBirany = Named(new QComboBox, "CBirany");
    CBirany->addItems({kReceiptText, kPaymentText});
    CBirany->setCurrentIndex(-1);
    BtnIPLUSZ = Named(new QPushButton(QStringLiteral("+")), "BtnIPLUSZ");
    BtnIMinusz = Named(new QPushButton(QStringLiteral("-")), "BtnIMinusz");
    auto *irany = new QHBoxLayout;
    irany->addWidget(CBirany);
    irany->addWidget(BtnIPLUSZ);
    irany->addWidget(BtnIMinusz);
    form->addRow(QStringLiteral("Irány:"), irany);
    DBEEdit2 = Named(new TDBDateEdit, "DBEEdit2");
    form->addRow(QStringLiteral("Biz.kelte:"), DBEEdit2);
    DBEEbizszam = Named(new TDBEditBase, "DBEEbizszam");
    form->addRow(QStringLiteral("Eredi B.sz:"), DBEEbizszam);
    EditPazon = Named(new QLineEdit, "EditPazon");
    BtnParval = Named(new QPushButton(QStringLiteral("F2")), "BtnParval");
    auto *partnerRow = new QHBoxLayout;
    partnerRow->addWidget(EditPazon);
    partnerRow->addWidget(BtnParval);
    form->addRow(QStringLiteral("Partner:"), partnerRow);
    DBEDatum1 = Named(new TDBDateEdit, "DBEDatum1");
    form->addRow(QStringLiteral("Teljesítés kelte:"), DBEDatum1);
    DBEDatum3 = Named(new TDBDateEdit, "DBEDatum3");
    form->addRow(QStringLiteral("Fizetési határidő:"), DBEDatum3);
    DBCFizmod = Named(new QComboBox, "DBCFizmod");
    DBCFizmod->addItems(PaymentModeList());
    form->addRow(QStringLiteral("Fizetési mód:"), DBCFizmod);
    DBEdit1 = Named(new TDBEditBase, "DBEdit1");
    DBEdit2 = Named(new TDBEditBase, "DBEdit2");
    DBEdit3 = Named(new TDBEditBase, "DBEdit3");
    form->addRow(QStringLiteral("Megjegyzés:"), DBEdit1);
    form->addRow(QString(), DBEdit2);
    form->addRow(QString(), DBEdit3);
    DBEhonap = Named(new TDBEditBase, "DBEhonap");
    // Narrow, as in the bank header: a month shown at the right end of a wide
    // field was hidden by any message over the header.
    DBEhonap->setMaximumWidth(60);
    form->addRow(QStringLiteral("Könyvelési hónap:"), DBEhonap);
    DBCPenznem = Named(new QComboBox, "DBCPenznem");
    DBCPenznem->addItems(CurrencyList());
    form->addRow(QStringLiteral("Pénznem:"), DBCPenznem);
    DBCkisadozo = Named(new QCheckBox(QStringLiteral("Kisadozó vállalkozások tételes adója (KATA) "
                                                     "szerint adozó vállalkozás")),
                        "DBCkisadozo");
    DBCkisadozo->hide();
    form->addRow(DBCkisadozo);
    grid->addLayout(form, 0, 0);

    PanelFoszamok = Named(new QFrame, "PanelFoszamok");
    auto *totals = new QFormLayout(PanelFoszamok);
    EditNetto = PanelEdit(totals, QStringLiteral("Nettó:"), "EditNetto");
    EditAFA = PanelEdit(totals, QStringLiteral("ÁFA:"), "EditAFA");
    Editbrutto = PanelEdit(totals, QStringLiteral("Bruttó:"), "Editbrutto");
    for (QLineEdit *e : {EditNetto, EditAFA, Editbrutto})
        e->setReadOnly(true);
    PanelFoszamok->hide();
    grid->addWidget(PanelFoszamok, 1, 0);

    PanelPartner = Named(new QGroupBox(QStringLiteral("Partner adatai:")), "PanelPartner");
    auto *p = new QFormLayout(PanelPartner);
    EditPnev1 = PanelEdit(p, QString(), "EditPnev1");
    EditPnev2 = PanelEdit(p, QString(), "EditPnev2");
    EditpIrsz = PanelEdit(p, QStringLiteral("Irsz:"), "EditpIrsz");
    EditPvaros = PanelEdit(p, QStringLiteral("Település:"), "EditPvaros");
    EditPcim = PanelEdit(p, QStringLiteral("Cím:"), "EditPcim");
    EditOrszag = PanelEdit(p, QStringLiteral("Ország:"), "EditOrszag");
    EditAdosz = PanelEdit(p, QStringLiteral("Adószám:"), "EditAdosz");
    EditEUadoszam = PanelEdit(p, QStringLiteral("EU adósz:"), "EditEUadoszam");
    editPbank = PanelEdit(p, QStringLiteral("Bank:"), "editPbank");
    editPbankszla = PanelEdit(p, QStringLiteral("Bankszámla:"), "editPbankszla");
    LabelPbank = Named(new QLabel, "LabelPbank");
    p->addRow(LabelPbank);
    grid->addWidget(PanelPartner, 0, 1, 2, 1);

    auto *buttons = new QHBoxLayout;
    BtnMinusz = Named(new QPushButton(QStringLiteral("F3 Biz.szám - 1")), "BtnMinusz");
    Btnplusz = Named(new QPushButton(QStringLiteral("F4  Biz.szám +1")), "Btnplusz");
    BtnPer = Named(new QPushButton(QStringLiteral("F5 Biz.szám / +1")), "BtnPer");
    BtnJovair = Named(new QPushButton(QStringLiteral("Egyszerűsített jóváírás")), "BtnJovair");
    BtnKapcsbiz = Named(new QPushButton(QStringLiteral("Kiegyenlítések")), "BtnKapcsbiz");
    BtnKapcsbiz->hide();
    LabelFizetendo = Named(new QLabel, "LabelFizetendo");
    LabelFizetendo->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    BtnOK = Named(new QPushButton(QStringLiteral("&Rendben")), "BtnOK");
    BtnOK2 = Named(new QPushButton(QStringLiteral("OK")), "BtnOK2");
    BtnCANCEL = Named(new QPushButton(QStringLiteral("&Mégsem")), "BtnCANCEL");
    for (QWidget *w :
         std::initializer_list<QWidget *>{BtnMinusz, Btnplusz, BtnPer, BtnJovair, BtnKapcsbiz,
                                          LabelFizetendo, BtnOK, BtnOK2, BtnCANCEL})
        buttons->addWidget(w);
    grid->addLayout(buttons, 2, 0, 1, 2);
    setLayout(grid);

    DBEEdit2->SetDataSource(m_source);
    DBEEdit2->SetDataField(QStringLiteral("DATUM2"));
    DBEDatum1->SetDataSource(m_source);
    DBEDatum1->SetDataField(QStringLiteral("DATUM1"));
    DBEDatum3->SetDataSource(m_source);
    DBEDatum3->SetDataField(QStringLiteral("DATUM3"));
    DBEEbizszam->SetDataSource(m_source);
    DBEEbizszam->SetDataField(QStringLiteral("EBIZSZAM"));
    DBEhonap->SetDataSource(m_source);
    DBEhonap->SetDataField(QStringLiteral("HO"));
    const std::array<TDBEditBase *, 3> texts{DBEdit1, DBEdit2, DBEdit3};
    for (int i = 0; i < 3; ++i) {
        texts[i]->SetDataSource(m_source);
        texts[i]->SetDataField(QStringLiteral("SZOVEG%1").arg(i + 1));
    }

    for (QLineEdit *e : {EditPnev1, EditPnev2, EditpIrsz, EditPvaros, EditPcim, EditOrszag,
                         EditAdosz, EditEUadoszam, editPbank, editPbankszla})
        connect(e, &QLineEdit::textChanged, this, [this] { m_partnerChanged = true; });
    for (QWidget *w :
         std::initializer_list<QWidget *>{EditBizszam, DBEEdit2, DBEhonap, DBEEbizszam, EditPazon,
                                          EditPnev1, EditAdosz, EditEUadoszam, CBirany})
        w->installEventFilter(this);
    connect(EditBizszam, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (NewMode())
            WriteField(QStringLiteral("BIZSZAM"), VoucherNumberForStorage(text).left(10));
    });
    connect(CBirany, &QComboBox::activated, this, [this] { CBiranyChange(); });
    connect(BtnIPLUSZ, &QPushButton::clicked, this, [this] { DirectionButton(true); });
    connect(BtnIMinusz, &QPushButton::clicked, this, [this] { DirectionButton(false); });
    connect(BtnMinusz, &QPushButton::clicked, this, [this] { NumberKey(Qt::Key_F3); });
    connect(Btnplusz, &QPushButton::clicked, this, [this] { NumberKey(Qt::Key_F4); });
    connect(BtnPer, &QPushButton::clicked, this, [this] { NumberKey(Qt::Key_F5); });
    connect(BtnParval, &QPushButton::clicked, this, [this] { BtnParvalClick(); });
    connect(DBCFizmod, &QComboBox::activated, this,
            [this] { WriteField(QStringLiteral("ADATOK"), DBCFizmod->currentText().left(2)); });
    connect(DBCPenznem, &QComboBox::activated, this,
            [this] { WriteField(QStringLiteral("PENZNEM"), DBCPenznem->currentText().left(3)); });
    connect(DBCkisadozo, &QCheckBox::clicked, this, [this](bool on) {
        WriteField(QStringLiteral("kisadozo"), on ? QStringLiteral("I") : QStringLiteral("N"));
    });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnOK2, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCANCEL, &QPushButton::clicked, this, [this] { done(kHeaderCancelled); });
    connect(BtnJovair, &QPushButton::clicked, this, [this] { BtnJovairClick(); });
    connect(BtnKapcsbiz, &QPushButton::clicked, this, [this] {
        if (m_header == nullptr || !StoredVoucherForms().linkedVouchers)
            return;
        ++m_modalDepth;
        StoredVoucherForms().linkedVouchers(
            this, {m_year, m_journal.code, F(QStringLiteral("BIZSZAM")).AsString().trimmed()},
            pos() + QPoint(0, 350));
        --m_modalDepth;
        Reactivated();
    });

    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnCANCEL;
    KeysOf(this).keyDown = [this](QKeyEvent *e) {
        QWidget *focus = QApplication::focusWidget();
        const int key = e->key();
        if (focus == EditBizszam && EditBizszam->isEnabled()) {
            if (key == Qt::Key_F3 || key == Qt::Key_Down)
                NumberKey(Qt::Key_F3);
            else if (key == Qt::Key_F4 || key == Qt::Key_Up)
                NumberKey(Qt::Key_F4);
            else if (key == Qt::Key_F5)
                NumberKey(Qt::Key_F5);
            else
                return false;
            return true;
        }
        if (focus == DBEhonap && (key == Qt::Key_F3 || key == Qt::Key_Down)) {
            MonthKey(-1);
            return true;
        }
        if (focus == DBEhonap && (key == Qt::Key_F4 || key == Qt::Key_Up)) {
            MonthKey(1);
            return true;
        }
        if (focus == DBEEbizszam &&
            (key == Qt::Key_F3 || key == Qt::Key_Down || key == Qt::Key_F4 || key == Qt::Key_Up)) {
            m_source->UpdateRecord();
            QString source = F(QStringLiteral("EBIZSZAM")).AsString().trimmed();
            if (source.isEmpty())
                source = LastSourceNumber();
            try {
                source = (key == Qt::Key_F3 || key == Qt::Key_Down)
                             ? DecrementVoucherNumber(source, kSourceMask)
                             : IncrementVoucherNumber(source, kSourceMask);
            } catch (const VoucherNumberOverflow &) {
                return true;
            }
            WriteField(QStringLiteral("EBIZSZAM"), source);
            return true;
        }
        if (focus == EditPazon && (key == Qt::Key_F2 || key == Qt::Key_Down)) {
            BtnParvalClick();
            return true;
        }
        return false;
    };
    KeysOf(this).keyUp = [this](QKeyEvent *e) {
        if (QApplication::focusWidget() != EditBizszam || !(e->modifiers() & Qt::KeypadModifier))
            return false;
        if (e->key() == Qt::Key_Plus && BtnIPLUSZ->isEnabled() && BtnIPLUSZ->isVisible())
            DirectionButton(true);
        const QString mask = m_journal.numberMask;
        if (e->key() == Qt::Key_Minus && !mask.isEmpty() && mask.startsWith(QLatin1Char('?')) &&
            EditBizszam->text().contains(QLatin1Char('-')) && BtnIMinusz->isEnabled() &&
            BtnIMinusz->isVisible())
            DirectionButton(false);
        return false;
    };
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, kHeaderHelpContext);
    if (StyleSettings().CR_TAB == 1)
        BtnOK->setText(QStringLiteral("F9 Rendben"));
}

TFormZunosz::~TFormZunosz() = default;

// --- dataset ----------------------------------------------------------------

TSqlField &TFormZunosz::F(const QString &name)
{
    return m_header->FieldByName(name);
}

bool TFormZunosz::NewMode() const
{
    return m_header && m_header->State() == TDataSetState::Insert;
}
bool TFormZunosz::ModifyMode() const
{
    return m_header && m_header->State() == TDataSetState::Edit;
}
bool TFormZunosz::ViewMode() const
{
    return !NewMode() && !ModifyMode();
}

void TFormZunosz::WriteField(const QString &name, const QString &value)
{
    if (ViewMode())
        return;
    F(name).SetAsString(value);
    Refresh();
}

void TFormZunosz::WriteDate(const QString &name, const QDate &date)
{
    if (ViewMode())
        return;
    F(name).SetAsDate(date);
    Refresh();
}

QDate TFormZunosz::DateOf(const QString &name)
{
    return F(name).AsDate();
}

void TFormZunosz::Refresh()
{
    m_source->DataChanged();
    const QString currency = F(QStringLiteral("PENZNEM")).AsString().left(3);
    int i = DBCPenznem->findText(currency, Qt::MatchStartsWith);
    if (i < 0 && !currency.trimmed().isEmpty()) {
        DBCPenznem->addItem(currency);
        i = DBCPenznem->count() - 1;
    }
    DBCPenznem->setCurrentIndex(i);
    DBCkisadozo->setChecked(F(QStringLiteral("kisadozo")).AsString() == QLatin1String("I"));
}

QString TFormZunosz::NumberText() const
{
    return EditBizszam->text();
}
QString TFormZunosz::StoredNumberText() const
{
    return VoucherNumberForStorage(EditBizszam->text()).left(VoucherNumberWidth);
}

void TFormZunosz::SetNumberText(const QString &number)
{
    EditBizszam->setText(VoucherNumberForDisplay(number));
    if (NewMode())
        WriteField(QStringLiteral("BIZSZAM"), StoredNumberText());
}

void TFormZunosz::SetPaymentModeList(const QString &code)
{
    int found = -1;
    for (int i = 0; i < DBCFizmod->count(); ++i)
        if (!code.isEmpty() && DBCFizmod->itemText(i).startsWith(code))
            found = i;
    if (found >= 0)
        DBCFizmod->setCurrentIndex(found);
}

QString TFormZunosz::PartnerCode() const
{
    return EditPazon->text().isEmpty() ? QString() : StoredPartnerCode(EditPazon->text());
}

// --- set-up -----------------------------------------------------------------

void TFormZunosz::SetupForJournal(TUniSQLTable &header, int year, const QString &journal)
{
    m_header = &header;
    m_year = year;
    m_source->SetDataSet(&header);
    m_journal = ReadHeaderJournal(m_company, year, journal);
    Label1Ev->setText(QString::number(year));
    LabelNaplo->setText(m_journal.label);
    if (!m_journal.found) {
        if (NewMode()) {
            WriteField(QStringLiteral("PENZNEM"), BaseCurrency);
            WriteField(QStringLiteral("ADATOK"), QStringLiteral("01"));
            DBCFizmod->setCurrentIndex(0);
        }
        return;
    }
    m_paymentDays = m_journal.paymentDays;
    if (NewMode()) {
        m_editMask = NumberEditMask(m_journal.numberMask);
        EditBizszam->setValidator(new MaskValidator(m_editMask, EditBizszam));
        WriteField(QStringLiteral("JELLEG"), m_journal.kind);
        WriteField(QStringLiteral("PENZNEM"), m_journal.currency);
        WriteField(QStringLiteral("ADATOK"), IsPt() ? QStringLiteral("03") : QStringLiteral("01"));
        EditBizszam->setText(VoucherNumberForDisplay(m_journal.nextNumber));
        if (ProposeNumber)
            WriteField(QStringLiteral("BIZSZAM"), m_journal.nextNumber.left(VoucherNumberWidth));
    } else {
        EditBizszam->setText(VoucherNumberForDisplay(F(QStringLiteral("BIZSZAM")).AsString()));
    }
    if (m_journal.kind == QLatin1String("KI") || m_journal.kind == QLatin1String("BE")) {
        CBirany->setCurrentIndex(m_journal.kind == QLatin1String("KI") ? 0 : 1);
        for (QWidget *w : std::initializer_list<QWidget *>{CBirany, BtnIPLUSZ, BtnIMinusz})
            w->setEnabled(false);
    } else if (IsPt()) {
        CBJelleg->setCurrentIndex(0);
        for (QWidget *w : std::initializer_list<QWidget *>{CBJelleg, LabelJelleg, BtnJovair})
            w->hide();
    }
}

void TFormZunosz::SetupWithoutJournal(TUniSQLTable &header, int year, const QString &journal)
{
    m_header = &header;
    m_year = year;
    m_source->SetDataSet(&header);
    m_journal = HeaderJournal();
    m_journal.code = journal.trimmed();
    m_journal.label = m_journal.code;
    Label1Ev->setText(QString::number(year));
    LabelNaplo->setText(m_journal.label);
    EditBizszam->setText(VoucherNumberForDisplay(F(QStringLiteral("BIZSZAM")).AsString()));
}

void TFormZunosz::ShowTotals(double net, double gross)
{
    EditNetto->setText(QString::number(net, 'f', 2));
    Editbrutto->setText(QString::number(gross, 'f', 2));
    EditAFA->setText(QString::number(gross - net, 'f', 2));
}

void TFormZunosz::ShowStoredPartner(const QString &shownCode)
{
    EditPazon->setText(shownCode);
    m_codeOnEntry = shownCode;
    LoadPartnerCode(shownCode);
}

void TFormZunosz::BtnJovairClick()
{
    if (m_header == nullptr)
        return;
    TFormJovair credit(m_company, this);
    credit.MEEv->setText(Label1Ev->text());
    credit.EditUjBsz->setText(EditBizszam->text());
    credit.MEEVUJ->setText(Label1Ev->text());
    credit.MEEvExit();
    const int at = credit.CBNaplo->findText(LabelNaplo->text().left(2));
    if (at >= 0)
        credit.CBNaplo->setCurrentIndex(at);
    ++m_modalDepth;
    const int result = ExecModal(credit);
    --m_modalDepth;
    // The abandoned header is not stored; the driver opens the credit note.
    if (result == kCreditNoteMade)
        ReopenRequest = credit.MadeKey();
    done(kHeaderDeclined);
}

bool TFormZunosz::CreditNoteChosen() const
{
    return CBJelleg->currentIndex() == 1;
}

void TFormZunosz::SetNewVoucherDefaults()
{
    if (F(QStringLiteral("PENZNEM")).AsString().trimmed().isEmpty())
        WriteField(QStringLiteral("PENZNEM"), BaseCurrency);
    F(QStringLiteral("EV")).SetAsInteger(m_year);
    WriteField(QStringLiteral("TIPUS"), m_journal.code);
    const bool first = LastPostingMonth() < 0;
    const int month = first ? LastVoucherDate().month() : LastPostingMonth();
    F(QStringLiteral("HO")).SetAsInteger(month);
    WriteDate(QStringLiteral("DATUM1"),
              FirstDayOfPostingMonth(first ? LastVoucherDate().year() : m_year, month));
    WriteDate(QStringLiteral("DATUM2"), LastVoucherDate());
    WriteDate(QStringLiteral("DATUM3"), LastVoucherDate().addDays(m_paymentDays));
    CBJelleg->setCurrentIndex(0);
    F(QStringLiteral("FELDAT")).SetAsDate(QDate::currentDate());
    F(QStringLiteral("MODDAT")).SetAsDate(QDate::currentDate());
    WriteField(QStringLiteral("FELH"), ProgramSettings().CurrentUser);
    WriteField(QStringLiteral("GEP"), ProgramSettings().WorkstationKey);
    if (m_journal.autoNumbering)
        EditBizszam->setEnabled(false);
    if (EditBizszam->text().startsWith(QLatin1Char('?')) && IsPt() && m_journal.autoNumbering)
        RunCashProposal();
    m_dateOnEntry = DateOf(QStringLiteral("DATUM2"));
}

// --- activation ---------------------------------------------------------------

bool TFormZunosz::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && !m_firstActivation && !m_inOwnModal)
        FormActivate();
    return QDialog::event(e);
}

void TFormZunosz::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_firstActivation)
        FormActivate();
}

void TFormZunosz::reject()
{
    done(kHeaderCancelled);
}

void TFormZunosz::Reactivated()
{
    // The form is active again once a message over it closes; the window
    // system's own activation event that follows is not a second one.
    m_inOwnModal = true;
    if (isVisible())
        FormActivate();
    QTimer::singleShot(0, this, [this] { m_inOwnModal = false; });
}

void TFormZunosz::Tell(const QString &text, const QString &detail)
{
    ++m_modalDepth;
    ShowError(text, detail);
    --m_modalDepth;
    Reactivated();
}

bool TFormZunosz::Ask(const QString &t1, const QString &t2, const QString &t3,
                      const QString &caption)
{
    ++m_modalDepth;
    const bool yes = AskYesNo(t1, t2, t3, caption);
    --m_modalDepth;
    Reactivated();
    return yes;
}

void TFormZunosz::FormActivate()
{
    if (m_header == nullptr || m_activating)
        return;
    m_activating = true;
    const bool first = m_firstActivation;
    m_firstActivation = false;
    BtnOK->setText(StyleSettings().CR_TAB == 1 ? QStringLiteral("F9 Rendben")
                                               : QStringLiteral("&Rendben"));
    SetPaymentModeList(F(QStringLiteral("ADATOK")).AsString().trimmed());
    if (NewMode()) {
        PanelFoszamok->hide();
    } else {
        PanelFoszamok->setStyleSheet(QStringLiteral("background: yellow"));
        PanelFoszamok->show();
        for (QWidget *w : std::initializer_list<QWidget *>{CBirany, BtnMinusz, Btnplusz})
            w->setEnabled(false);
    }
    if (NewMode() && IsPt() && CashReceiptDirection() >= 0)
        CBirany->setCurrentIndex(CashReceiptDirection());
    if (ViewMode()) {
        // Not the forms it owns: a menu or list over the header stays usable.
        for (QWidget *w : findChildren<QWidget *>())
            if (w->window() == this)
                w->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{BtnOK, BtnOK2, BtnCANCEL})
            w->setEnabled(true);
        BtnKapcsbiz->setEnabled(!BtnKapcsbiz->isHidden() &&
                                bool(StoredVoucherForms().linkedVouchers));
    }
    const bool fromCommandFile = first && NewMode() && cmd.IsLoaded();
    CommandFileHeader commandFile;
    if (fromCommandFile) {
        commandFile = ReadCommandFileHeader(cmd);
        ApplyCommandFileHeader(commandFile);
    }
    EditBizszam->setText(VoucherNumberForDisplay(F(QStringLiteral("BIZSZAM")).AsString()));
    if (NewMode() && EditBizszam->isEnabled() && !CBirany->isHidden() &&
        CBirany->currentIndex() < 0) {
        CBirany->setCurrentIndex(0);
        CBiranyChange();
    }
    if (first) {
        if (NewMode() || F(QStringLiteral("kisadozo")).AsString().trimmed().isEmpty())
            WriteField(QStringLiteral("kisadozo"), QStringLiteral("N"));
        DBCkisadozo->setVisible(F(QStringLiteral("EV")).AsInteger() > 2012);
    }
    if (ProgramSettings().CompanyHufOnly) {
        if (!ViewMode())
            WriteField(QStringLiteral("PENZNEM"), BaseCurrency);
        DBCPenznem->setEnabled(false);
    }
    if (first && NewMode() && VoucherCopyMode() && RememberedVoucher().IsSet()) {
        const RememberedVoucherKey &key = RememberedVoucher();
        if (const auto copy =
                ReadCopiedHeader(m_company, key.year, key.journal, key.voucherNumber)) {
            WriteField(QStringLiteral("PENZNEM"), copy->currency);
            WriteField(QStringLiteral("JELLEG"), copy->kind);
            WriteField(QStringLiteral("EBIZSZAM"), copy->sourceNumber);
            WriteField(QStringLiteral("ADATOK"), copy->paymentMode);
            WriteField(QStringLiteral("SZOVEG1"), copy->texts[0]);
            WriteField(QStringLiteral("SZOVEG2"), copy->texts[1]);
            WriteField(QStringLiteral("SZOVEG3"), copy->texts[2]);
            WriteField(QStringLiteral("kisadozo"), QStringLiteral("N"));
            for (int i = 0; i < CBirany->count(); ++i)
                if (!copy->direction.isEmpty() && CBirany->itemText(i).startsWith(copy->direction))
                    CBirany->setCurrentIndex(i);
            EditPazon->setText(copy->partnerCode.isEmpty() ? QString()
                                                           : ShownPartnerCode(copy->partnerCode));
            LoadPartnerCode(EditPazon->text());
        }
    }
    if (DBEEdit2->isEnabled())
        DBEEdit2Exit();
    // The voucher-date rule above must not replace the file's own dates.
    if (commandFile.fulfilment)
        WriteDate(QStringLiteral("DATUM1"), *commandFile.fulfilment);
    if (commandFile.due)
        WriteDate(QStringLiteral("DATUM3"), *commandFile.due);
    if (EditBizszam->isEnabled())
        EditBizszam->setFocus();
    else if (DBEEbizszam->isEnabled())
        DBEEbizszam->setFocus();
    else
        BtnOK->setFocus();
    // The totals panel of a viewed voucher is gone for a new one: no empty band.
    FitHeightToContents(this);
    m_activating = false;
    if (!commandFile.unreadable.isEmpty())
        Tell(QStringLiteral("A parancsfájl hibás adatát nem vettük át:"),
             commandFile.unreadable.join(QStringLiteral(", ")));
}

void TFormZunosz::ApplyCommandFileHeader(const CommandFileHeader &h)
{
    if (h.month)
        F(QStringLiteral("HO")).SetAsInteger(*h.month);
    // Cash numbering proposes its own number.
    const bool cashNumbering = m_journal.numberMask.size() > 1 &&
                               m_journal.numberMask.startsWith(QLatin1Char('?')) &&
                               m_journal.numberMask.at(1) != QLatin1Char('?');
    if (h.number && !cashNumbering)
        WriteField(QStringLiteral("BIZSZAM"), *h.number);
    if (h.voucherDate)
        WriteDate(QStringLiteral("DATUM2"), *h.voucherDate);
    if (h.fulfilment)
        WriteDate(QStringLiteral("DATUM1"), *h.fulfilment);
    if (h.due)
        WriteDate(QStringLiteral("DATUM3"), *h.due);
    if (h.text)
        WriteField(QStringLiteral("SZOVEG1"), *h.text);
    if (h.sourceNumber)
        WriteField(QStringLiteral("EBIZSZAM"), *h.sourceNumber);
    if (h.currency)
        WriteField(QStringLiteral("PENZNEM"), *h.currency);
}

bool TFormZunosz::eventFilter(QObject *watched, QEvent *e)
{
    if (m_modalDepth > 0 || m_header == nullptr)
        return QDialog::eventFilter(watched, e);
    if (e->type() == QEvent::FocusIn) {
        if (watched == DBEEdit2)
            m_dateOnEntry = DateOf(QStringLiteral("DATUM2"));
        if (watched == EditPazon)
            m_codeOnEntry = EditPazon->text();
    } else if (e->type() == QEvent::FocusOut && !m_activating) {
        // The data-aware field writes its text back first.
        QTimer::singleShot(0, this, [this, w = QPointer<QObject>(watched)] {
            if (w.isNull() || m_modalDepth > 0)
                return;
            if (w == EditBizszam)
                EditBizszamExit();
            else if (w == DBEEdit2)
                DBEEdit2Exit();
            else if (w == DBEhonap)
                DBEhonapExit();
            else if (w == DBEEbizszam)
                DBEEbizszamExit();
            else if (w == EditPazon)
                EditPazonExit();
            else if (w == EditPnev1)
                EditPnev1Exit();
            else if (w == EditAdosz)
                EditAdoszExit();
            else if (w == EditEUadoszam)
                EditEUadoszamExit();
            else if (w == CBirany)
                CBiranyExit();
        });
    }
    return QDialog::eventFilter(watched, e);
}

// --- number, dates, month -----------------------------------------------------

void TFormZunosz::NumberKey(int key)
{
    if (!EditBizszam->isEnabled())
        return;
    const QString mask = m_journal.numberMask;
    try {
        if (key == Qt::Key_F3)
            SetNumberText(DecrementVoucherNumber(StoredNumberText(), mask));
        else if (key == Qt::Key_F4)
            SetNumberText(IncrementVoucherNumber(StoredNumberText(), mask));
        else if (key == Qt::Key_F5) {
            WriteField(QStringLiteral("BIZSZAM"), StoredNumberText());
            SetNumberText(SlashedVoucherNumber(StoredNumberText()));
        }
    } catch (const VoucherNumberOverflow &e) {
        Tell(e.text());
    }
}

void TFormZunosz::EditBizszamExit()
{
    if (!NewMode() || !EditBizszam->isEnabled() || QApplication::focusWidget() == BtnCANCEL)
        return;
    if (VoucherNumberTaken(m_company, m_year, m_journal.code, StoredNumberText())) {
        Tell(QStringLiteral("Már van ilyen Bizonylat!"));
        EditBizszam->setFocus();
    }
}

void TFormZunosz::DBEEdit2Exit()
{
    const QDate date = DateOf(QStringLiteral("DATUM2"));
    if (NewMode() && date != m_dateOnEntry) {
        WriteDate(QStringLiteral("DATUM3"), date.addDays(m_paymentDays));
        if (m_journal.fulfilmentIsVoucherDate)
            WriteDate(QStringLiteral("DATUM1"), date);
    }
    if (LabelNaplo->text().contains(QStringLiteral("(KP)"))) {
        WriteDate(QStringLiteral("DATUM3"), date);
        WriteField(QStringLiteral("ADATOK"), QStringLiteral("03"));
        SetPaymentModeList(QStringLiteral("03"));
    }
    m_dateOnEntry = date;
}

void TFormZunosz::DBEhonapExit()
{
    if (F(QStringLiteral("HO")).AsString().trimmed().isEmpty())
        return;
    const int month = F(QStringLiteral("HO")).AsInteger();
    const QDate d1 = DateOf(QStringLiteral("DATUM1"));
    if (month != d1.month() && d1.day() == 1 && month >= 1 && month <= 12)
        WriteDate(QStringLiteral("DATUM1"), QDate(d1.year(), month, 1));
    if (m_journal.fulfilmentIsVoucherDate)
        WriteDate(QStringLiteral("DATUM1"), DateOf(QStringLiteral("DATUM2")));
}

void TFormZunosz::MonthKey(int step)
{
    m_source->UpdateRecord();
    const int month = F(QStringLiteral("HO")).AsInteger();
    if ((step < 0 && month > 0) || (step > 0 && month < 14)) {
        F(QStringLiteral("HO")).SetAsInteger(month + step);
        Refresh();
    }
}

void TFormZunosz::DBEEbizszamExit()
{
    LastSourceNumber() = F(QStringLiteral("EBIZSZAM")).AsString().trimmed();
}

// --- receipt / payment ----------------------------------------------------------

void TFormZunosz::RunCashProposal()
{
    SetNumberText(ProposeCashNumber(m_company, m_year, m_journal.code, m_journal.numberMask,
                                    CBirany->currentText()));
}

void TFormZunosz::CBiranyChange()
{
    const QString mask = m_journal.numberMask;
    if (mask.size() > 2 && IsCashNumberMask(mask))
        RunCashProposal();
}

void TFormZunosz::CBiranyExit()
{
    CashReceiptDirection() = CBirany->currentIndex();
}

void TFormZunosz::DirectionButton(bool receipt)
{
    const int target = receipt ? 0 : 1;
    if (ModifyMode() && IsPt() && CBirany->currentIndex() != target) {
        if (Ask(QStringLiteral("Meg akarja változtatni a bizonylat irányát?"),
                QStringLiteral("FIGYELEM ez a funció a kontirozást és a bizonylatszámot"),
                receipt ? QStringLiteral(
                              "NEM változtatja meg! Ezeket szükség esetén kézzel kell javitani!")
                        : QStringLiteral(
                              "NEM változtatja meg! Ezeket szükség szrt. kézzel kell javitani!"),
                QStringLiteral("FIGYELEM"))) {
            TurnCashVoucherLines(m_company, m_year, m_journal.code,
                                 F(QStringLiteral("BIZSZAM")).AsString());
            CBirany->setCurrentIndex(target);
        }
    } else {
        CBirany->setCurrentIndex(target);
    }
    CBirany->setFocus();
    if (NewMode())
        CBiranyChange();
}

// --- partner block ----------------------------------------------------------------

PartnerPanel TFormZunosz::Panel() const
{
    return {EditPnev1->text(), EditPnev2->text(),    EditpIrsz->text(), EditPvaros->text(),
            EditPcim->text(),  EditOrszag->text(),   EditAdosz->text(), EditEUadoszam->text(),
            editPbank->text(), editPbankszla->text()};
}

void TFormZunosz::ShowPanel(const PartnerPanel &p)
{
    EditPnev1->setText(p.name1);
    EditPnev2->setText(p.name2);
    EditpIrsz->setText(p.postcode);
    EditPvaros->setText(p.town);
    EditPcim->setText(p.address);
    EditOrszag->setText(p.country);
    EditAdosz->setText(p.taxNumber);
    EditEUadoszam->setText(p.euTaxNumber);
    editPbank->setText(p.bank);
    editPbankszla->setText(p.bankAccount);
}

void TFormZunosz::ClearPartner()
{
    ShowPanel({});
    LabelPbank->clear();
    m_partnerChanged = false;
    m_partnerLoaded = false;
}

void TFormZunosz::LoadPartnerCode(const QString &typed)
{
    if (typed.trimmed().isEmpty()) {
        ClearPartner();
        m_codeOnEntry = typed;
        return;
    }
    const QString code = NormalizePartnerCode(typed);
    EditPazon->setText(code);
    const std::optional<VoucherPartner> partner = ReadVoucherPartner(m_company, code);
    if (!partner) {
        if (isVisible() && EditPazon->isVisible() && EditPazon->isEnabled()) {
            Tell(QStringLiteral("Nincs ilyen partner!"));
            ShowPanel({});
            LabelPbank->clear();
            EditPazon->setFocus();
            m_partnerChanged = false;
            m_partnerLoaded = false;
        }
        m_codeOnEntry = code;
        return;
    }
    ShowPanel(partner->panel);
    LabelPbank->setText(partner->bankAccount2);
    m_partnerLoaded = true;
    const PartnerPayment payment =
        PaymentOfPartner(*partner, F(QStringLiteral("ADATOK")).AsString(), IsPt());
    m_paymentDays = payment.days;
    if ((NewMode() || ModifyMode()) && !IsPt() && code != m_codeOnEntry &&
        !LabelNaplo->text().contains(QStringLiteral("(KP)"))) {
        WriteField(QStringLiteral("ADATOK"), payment.mode);
        SetPaymentModeList(payment.mode);
        WriteDate(QStringLiteral("DATUM3"), DateOf(QStringLiteral("DATUM2")).addDays(payment.days));
        if (!ProgramSettings().CompanyHufOnly && !partner->currency.trimmed().isEmpty())
            WriteField(QStringLiteral("PENZNEM"), partner->currency);
    }
    if (NewMode() &&
        (m_journal.kind == QLatin1String("BE") || CBirany->currentText() == kPaymentText) &&
        partner->taxType == QLatin1String("Kisadózó"))
        WriteField(QStringLiteral("kisadozo"), QStringLiteral("I"));
    m_partnerChanged = false;
    m_codeOnEntry = code;
}

void TFormZunosz::EditPazonExit()
{
    try {
        LoadPartnerCode(EditPazon->text());
    } catch (const EMessageError &e) {
        Tell(e.Message());
    }
}

void TFormZunosz::BtnParvalClick()
{
    const QString chosen =
        m_master ? ChoosePartner(m_company, *m_master, QString()) : ChoosePartner(QString());
    if (!chosen.isEmpty())
        EditPazon->setText(ShownPartnerCode(chosen));
    EditPazonExit();
    if (isVisible() && EditPazon->isEnabled())
        EditPazon->setFocus();
}

void TFormZunosz::EditPnev1Exit()
{
    if (!EditPazon->text().isEmpty() && m_partnerLoaded)
        return;
    const QList<FoundPartner> found = FindPartnersByName(m_company, EditPnev1->text());
    if (!found.isEmpty())
        Tell(QStringLiteral("Hasonló névvel már szerepel partner az adatbázisban!\r\n"),
             PartnerListText(found, PartnerListKind::Name));
}

void TFormZunosz::EditAdoszExit()
{
    if (!EditPazon->text().isEmpty() && m_partnerLoaded)
        return;
    const bool named =
        !EditPnev1->text().trimmed().isEmpty() || !EditPnev2->text().trimmed().isEmpty();
    const QList<FoundPartner> found = FindPartnersByTaxNumber(m_company, EditAdosz->text());
    if (!found.isEmpty()) {
        if (named) {
            Tell(QStringLiteral("Ez az adószám már szerepel a partneradatbázisban!\r\n"),
                 PartnerListText(found, PartnerListKind::TaxNumber));
        } else {
            EditPazon->setText(ShownPartnerCode(found.first().code));
            LoadPartnerCode(EditPazon->text());
            m_partnerChanged = false;
        }
        return;
    }
    const QString country = EditOrszag->text().trimmed().toUpper();
    // A foreign tax number is never sent to the domestic register.
    if (named || EditAdosz->text().trimmed().isEmpty() ||
        !(country.isEmpty() || country == QLatin1String("HU")))
        return;
    if (!Ask(QStringLiteral("A megadott adószámmal nem található partner a partneradatbázisban!"),
             QString(), QStringLiteral("Kívánja lekérni a partner adatait online adatbázisból?"),
             QStringLiteral("NAV online cégadat lekérés")))
        return;
    if (!IsNavConfigured()) {
        Tell(QStringLiteral("Nem lehet csatlakozni a NAV online számla rendszerhez!"),
             QStringLiteral("A csatlakozáshoz szükséges adatokat a \"Beállítások/Cég függő "
                            "beállítások/Cégadatok\" menüpontban lehet megadni."));
        return;
    }
    TtaxpayerData taxpayer;
    try {
        GetTaxpayerData(EditAdosz->text().trimmed(), taxpayer);
    } catch (const NavError &e) {
        Tell(e.text());
        return;
    }
    PartnerPanel panel = Panel();
    TakeTaxpayerData(taxpayer, panel);
    ShowPanel(panel);
}

void TFormZunosz::EditEUadoszamExit()
{
    if (!EditPazon->text().isEmpty() && m_partnerLoaded)
        return;
    const QList<FoundPartner> found = FindPartnersByEuTaxNumber(m_company, EditEUadoszam->text());
    if (found.isEmpty())
        return;
    if (!EditPnev1->text().trimmed().isEmpty() || !EditPnev2->text().trimmed().isEmpty()) {
        Tell(QStringLiteral("Ez az EU.adószám már szerepel a partneradatbázisban!\r\n"),
             PartnerListText(found, PartnerListKind::EuTaxNumber));
    } else {
        EditPazon->setText(ShownPartnerCode(found.first().code));
        LoadPartnerCode(EditPazon->text());
        m_partnerChanged = false;
    }
}

// --- OK ---------------------------------------------------------------------------

bool TFormZunosz::CheckTaxNumber()
{
    std::function<bool(const QString &)> valid;
    if (IsNavConfigured())
        valid = [](const QString &tax) { return IsTaxNumberValid(tax); };
    const HeaderCheckRun run =
        CheckHeaderTaxNumber(EditOrszag->text(), EditAdosz->text(), valid,
                             [this](const HeaderFinding &f) { return Answer(f); });
    return run.outcome != HeaderCheckOutcome::Stopped;
}

bool TFormZunosz::KeepExistingAnswer(const QString &first, const QList<FoundPartner> &found,
                                     PartnerListKind kind, bool loadFirst)
{
    if (Ask(first,
            QStringLiteral("Ennek ellenére kívánja rögzíteni a felvitel során megadott adatokat a "
                           "partner adatbázisba új partnerként?"),
            PartnerListText(found, kind), QStringLiteral("FIGYELEM!")))
        return true;
    if (loadFirst) {
        EditPazon->setText(ShownPartnerCode(found.first().code));
        LoadPartnerCode(EditPazon->text());
        Tell(QStringLiteral("Ellenörizze, hogy megfelel-e a már meglévő adat!"));
    }
    return false;
}

bool TFormZunosz::NewPartnerStep()
{
    const PartnerPanel panel = Panel();
    QList<FoundPartner> found = FindPartnersByTaxNumber(m_company, panel.taxNumber);
    if (!found.isEmpty() &&
        !KeepExistingAnswer(
            QStringLiteral("A megadott adószám már szerepel a partner adatbázisban!"), found,
            PartnerListKind::TaxNumber, true))
        return false;
    found = FindPartnersByEuTaxNumber(m_company, panel.euTaxNumber);
    if (!found.isEmpty() &&
        !KeepExistingAnswer(
            QStringLiteral("A megadott EU adószám már szerepel a partner adatbázisban!"), found,
            PartnerListKind::EuTaxNumber, true))
        return false;
    found = FindPartnersByName(m_company, panel.name1);
    if (!found.isEmpty() &&
        !KeepExistingAnswer(QStringLiteral("Hasonló névvel már szerepel partner az adatbázisban!"),
                            found, PartnerListKind::Name, false))
        return false;
    NewPartnerVoucherData voucher;
    voucher.paymentModeText = DBCFizmod->currentText();
    voucher.paymentDays =
        int(DateOf(QStringLiteral("DATUM1")).daysTo(DateOf(QStringLiteral("DATUM3"))));
    voucher.currency = F(QStringLiteral("PENZNEM")).AsString();
    voucher.user = ProgramSettings().CurrentUser;
    const QString code = CreateVoucherPartner(m_company, panel, voucher);
    EditPazon->setText(ShownPartnerCode(code));
    m_codeOnEntry = EditPazon->text();
    // Stored now: a second OK must not store it again.
    m_partnerLoaded = true;
    m_partnerChanged = false;
    Tell(QStringLiteral("Az új partner rögzitésre került a partner adatbázisba."),
         QStringLiteral("Kódszám: ") + EditPazon->text());
    return true;
}

bool TFormZunosz::PartnerStep()
{
    RepairPartnerColumns(m_company);
    ShowPanel(WithoutApostrophes(Panel()));
    if (!EditPazon->text().isEmpty() && m_partnerLoaded) {
        if (Ask(QStringLiteral("A kiválasztott ") + EditPazon->text() +
                    QStringLiteral(" számú partner adatai eltérnek a törzsadatban tárolttól."),
                QString(),
                QStringLiteral("Kívánja a változtatásokat tárolni a partner adatbázisban?"),
                QStringLiteral("FIGYLEM!")))
            UpdateVoucherPartner(m_company, PartnerCode(), Panel());
        m_partnerChanged = false;
        return true;
    }
    return NewPartnerStep();
}

HeaderAnswer TFormZunosz::Answer(const HeaderFinding &f)
{
    HeaderAnswer answer = HeaderAnswer::Ok;
    switch (f.kind) {
    case HeaderFindingKind::Error:
    case HeaderFindingKind::Notice:
        Tell(f.text1, f.text2);
        break;
    case HeaderFindingKind::Question:
        answer = Ask(f.text1, f.text2, f.text3, f.caption) ? HeaderAnswer::Yes : HeaderAnswer::No;
        break;
    case HeaderFindingKind::DuplicateSource: {
        TFormDuplaEbiz dialog(f.duplicates, this);
        ++m_modalDepth;
        const int result = ExecModal(dialog);
        --m_modalDepth;
        Reactivated();
        answer = result == TFormDuplaEbiz::DoNotStore    ? HeaderAnswer::DoNotStore
                 : result == TFormDuplaEbiz::StoreAnyway ? HeaderAnswer::StoreAnyway
                                                         : HeaderAnswer::Correct;
        break;
    }
    }
    if (FocusesField(f, answer))
        FieldOf(f.field)->setFocus();
    return answer;
}

QWidget *TFormZunosz::FieldOf(HeaderField field) const
{
    switch (field) {
    case HeaderField::Number:
        return EditBizszam;
    case HeaderField::SourceNumber:
        return DBEEbizszam;
    case HeaderField::Month:
        return DBEhonap;
    case HeaderField::VoucherDate:
        return DBEEdit2;
    case HeaderField::DueDate:
        return DBEDatum3;
    case HeaderField::Currency:
        return DBCPenznem;
    case HeaderField::Partner:
        return EditPazon;
    case HeaderField::Direction:
        return CBirany;
    case HeaderField::None:
        break;
    }
    return BtnOK;
}

void TFormZunosz::DetermineRate()
{
    const QString currency = F(QStringLiteral("PENZNEM")).AsString().left(3);
    if (m_journal.averageRate)
        CashAccountOfJournal() = FindCashAccountOfJournal(m_company, m_year, m_journal.code);
    ExchangeRate = 0;
    if (ViewMode())
        return;
    // A payment out of a cash journal kept at an average rate leaves at the
    // rate of the stock, which the user checks; the day's rate only when
    // there is none.
    if (m_journal.averageRate && CBirany->currentText() == kPaymentText) {
        const double average = OpeningAverageRate(m_company, m_year, m_journal.code,
                                                  F(QStringLiteral("BIZSZAM")).AsString().trimmed(),
                                                  currency, CashAccountOfJournal());
        if (average > 0) {
            ExchangeRate = average;
            return;
        }
    }
    const QDate day = DateOf(QStringLiteral("DATUM1"));
    if (!m_master)
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    const std::optional<double> rate =
        ConvertToHuf(*m_master, currency, RateBank, RateKind, day, 1, AskMissingRateInDialog);
    // A missing or failed rate is no rate at all.
    ExchangeRate = rate.value_or(0);
}

HeaderCheckInput TFormZunosz::CheckInput()
{
    HeaderCheckInput in;
    in.mode = NewMode() ? HeaderMode::New : ModifyMode() ? HeaderMode::Modify : HeaderMode::View;
    in.journal = m_journal;
    in.year = m_year;
    in.numberText = NumberText();
    in.numberEnabled = EditBizszam->isEnabled();
    in.storedNumber = F(QStringLiteral("BIZSZAM")).AsString();
    in.sourceNumber = F(QStringLiteral("EBIZSZAM")).AsString();
    in.sourceEnabled = DBEEbizszam->isEnabled();
    in.month = F(QStringLiteral("HO")).AsInteger();
    in.fulfilment = DateOf(QStringLiteral("DATUM1"));
    in.voucherDate = DateOf(QStringLiteral("DATUM2"));
    in.dueDate = DateOf(QStringLiteral("DATUM3"));
    in.currency = F(QStringLiteral("PENZNEM")).AsString();
    in.kind = F(QStringLiteral("JELLEG")).AsString();
    in.partner = EditPazon->text();
    in.directionText = CBirany->currentIndex() < 0 ? QString() : CBirany->currentText();
    in.companyName = ProgramSettings().CompanyName;
    return in;
}

void TFormZunosz::BtnOKClick()
{
    if (m_header == nullptr)
        return;
    m_failed = false;
    try {
        m_source->UpdateRecord();
        const bool newOrModify = NewMode() || ModifyMode();
        // 1. tax number, 2. partner
        if (!CheckTaxNumber())
            return;
        if (m_partnerChanged &&
            (!EditPnev1->text().trimmed().isEmpty() || !EditPnev2->text().trimmed().isEmpty()) &&
            !PartnerStep())
            return;
        BtnOK->setFocus();
        if (IsPt() && m_journal.autoNumbering && IsCashNumberMask(m_journal.numberMask))
            RunCashProposal();
        LastVoucherDate() = DateOf(QStringLiteral("DATUM2"));
        LastPostingMonth() = F(QStringLiteral("HO")).AsInteger();
        if (newOrModify && CBJelleg->currentIndex() == 1)
            WriteField(QStringLiteral("JELLEG"), m_journal.kind.left(1) + QLatin1Char('J'));
        if (NewMode() && !m_journal.autoNumbering)
            WriteField(QStringLiteral("BIZSZAM"), StoredNumberText());

        const HeaderCheckRun run = CheckHeaderFields(
            m_company, CheckInput(), [this](const HeaderFinding &f) { return Answer(f); });
        if (run.outcome == HeaderCheckOutcome::Declined) {
            done(kHeaderDeclined);
            return;
        }
        m_failed = run.outcome != HeaderCheckOutcome::Passed;
        VatDirection = run.vatDirection;
        Forint = run.forint;
        Gross = Net = VatShare = 0;
        RateBank = run.rateBank;
        CompanyReserved = run.companyReserved;
        CompanyBankName() = run.companyBankName;
        RateKind = run.rateKind;
        DetermineRate();
        if (!m_failed && (ViewMode() || ExchangeRate > 0))
            done(kHeaderStored);
    } catch (const EMessageError &e) {
        Tell(e.Message());
    }
}

// --- TFormDuplaEbiz ------------------------------------------------------------------

TFormDuplaEbiz::TFormDuplaEbiz(const QList<DuplicateSourceVoucher> &rows, QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TFormDuplaEbiz"));
    setWindowTitle(QStringLiteral("Már van ilyen eredeti bizonylatszám"));
    auto *grid = new QTableWidget(int(rows.size()), 6, this);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Év"), QStringLiteral("Napló"),
                                     QStringLiteral("Bizszám"), QStringLiteral("Dátum"),
                                     QStringLiteral("Név"), QStringLiteral("EBizszám")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < rows.size(); ++r) {
        const DuplicateSourceVoucher &v = rows[r];
        const QStringList cells{QString::number(v.year),
                                v.journal,
                                v.number,
                                v.date.toString(QStringLiteral("yyyy.MM.dd")),
                                v.partnerName,
                                v.sourceNumber};
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    grid->horizontalHeader()->setStretchLastSection(true);
    auto *correct = new QPushButton(QStringLiteral("Javítani akarom"));
    auto *anyway = new QPushButton(QStringLiteral("Ennek ellenére felviszem"));
    auto *skip = new QPushButton(QStringLiteral("Nem viszem fel"));
    connect(correct, &QPushButton::clicked, this, [this] { done(Correct); });
    connect(anyway, &QPushButton::clicked, this, [this] { done(StoreAnyway); });
    connect(skip, &QPushButton::clicked, this, [this] { done(DoNotStore); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(correct);
    buttons->addWidget(anyway);
    buttons->addWidget(skip);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addLayout(buttons);
}

} // namespace wz
