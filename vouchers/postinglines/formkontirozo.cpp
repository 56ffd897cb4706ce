#include "vouchers/postinglines/formkontirozo.h"

#include "core/controls/currencyedit.h"
#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/unisqldataset.h"
#include "core/text/datetext.h"
#include "core/text/money.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/companies/companydata.h"
#include "masterdata/companies/roundingaccounts.h"
#include "masterdata/events/economicevents.h"
#include "masterdata/events/formgazdes.h"
#include "masterdata/postinglines/formkontirdb.h"
#include "masterdata/rates/formatszamit.h"
#include "masterdata/worknumbers/formmszok.h"
#include "vouchers/postinglines/formkapcsbizker.h"
#include "vouchers/postinglines/postingproposals.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace wz {

namespace {

// The F2 button names the chooser of the column the cursor is in.
QString ChooserCaption(PostingField field)
{
    switch (field) {
    case PostingField::Journal:
        return QStringLiteral("F2 Napló");
    case PostingField::Number:
        return QStringLiteral("F2 Biz.szám");
    case PostingField::Debit:
        return QStringLiteral("F2 Tartozik");
    case PostingField::Credit:
        return QStringLiteral("F2 Követel");
    case PostingField::WorkNumber:
        return QStringLiteral("F2 Munkaszám");
    default:
        return QStringLiteral("F2");
    }
}

} // namespace

TFormKontirozo::TFormKontirozo(TUniSQLDatabase &company, QWidget *owner, TUniSQLDatabase *master)
    : QDialog(owner), Lines(company, ProgramSettings().CompanyAlias), m_company(company),
      m_master(master)
{
    if (TFormDB *dm = FormDB(); dm && !m_master)
        m_master = &dm->DB0;
    Lines.Progress = SaveProgressInWindow();
    setObjectName(QStringLiteral("FormKontirozo"));
    setWindowTitle(QStringLiteral("Kontirozás"));
    auto *grid = new QGridLayout;
    const QStringList titles = {"Év",       "Napló",   "Biz.szám", "Összeg",
                                "Tartozik", "Követel", "Munkaszám"};
    for (int c = 0; c < titles.size(); ++c)
        grid->addWidget(new QLabel(titles[c], this), 0, c);
    LabelOsszegCim = new QLabel(this);
    grid->addWidget(LabelOsszegCim, 0, 7);
    MakeRowFields(this, this, 30);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < 7; ++c)
            grid->addWidget(Field(r, PostingField(c + 1)), r + 1, c);
    ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    grid->addWidget(ScrollBar1, 1, 8, Rows, 1);
    LabelSor = new QLabel(this);
    LabelSor->setStyleSheet(QStringLiteral("background: yellow"));
    LabelGyNev = new QLabel(this);
    LabelPNev = new QLabel(this);
    QFont bold = LabelPNev->font();
    bold.setBold(true);
    LabelPNev->setFont(bold);
    LabelAdoszam = new QLabel(this);
    LabelPenznem = new QLabel(this);
    LabelBrutto = new QLabel(this);
    LabelNetto = new QLabel(this);
    LabelAfa = new QLabel(this);
    DBEditEv = PostingHeaderField("DBEditEv", 50, this);
    DBEditTipus = PostingHeaderField("DBEditTipus", 40, this);
    DBEditBizszam = PostingHeaderField("DBEditBizszam", 100, this);
    DBEditEBizszam = PostingHeaderField("DBEditEBizszam", 140, this);
    DBEditHo = PostingHeaderField("DBEditHo", 30, this);
    DBEditDatum = PostingHeaderField("DBEditDatum", 90, this);
    DBEditPenznem = PostingHeaderField("DBEditPenznem", 40, this);

    BtnF2 = PostingButton(QStringLiteral("F2"), "BtnF2", this);
    BtnF3 = PostingButton(QStringLiteral("F3 kapcs.biz pénznem"), "BtnF3", this);
    BtnF4 = PostingButton(QStringLiteral("F4 Alap pénznem"), "BtnF4", this);
    BtnF5 = PostingButton(QStringLiteral("F5 Biz.pénznem"), "BtnF5", this);
    BtnF6 = PostingButton(QStringLiteral("F6 Gazd.esemény"), "BtnF6", this);
    BtnF7 = PostingButton(QStringLiteral("F7 másolás"), "BtnF7", this);
    BtnF8 = PostingButton(QStringLiteral("F8 törlés"), "BtnF8", this);
    BtnBeszuras = PostingButton(QStringLiteral("&Beszúrás"), "BtnBeszuras", this);
    BtnF10 = PostingButton(QStringLiteral("F10 Hiányzó összeg"), "BtnF10", this);
    BtnF11 = PostingButton(QStringLiteral("F11 Bontás"), "BtnF11", this);
    BtnF12 = PostingButton(QStringLiteral("F12 Címlet kerekítés"), "BtnF12", this);
    BtnPlusz = PostingButton(QStringLiteral("&+ Bevetel"), "BtnPlusz", this);
    BtnMinusz = PostingButton(QStringLiteral("&- Kiadás"), "BtnMinusz", this);
    BtnEbiz = PostingButton(QStringLiteral("Keres &Ebizszam szrt"), "BtnEbiz", this);
    BtnPartner = PostingButton(QStringLiteral("Keres &partner szrt."), "BtnPartner", this);
    BtnOK = PostingButton(QStringLiteral("&Rendben"), "BtnOK", this);
    BtnOK2 = PostingButton(QStringLiteral("OK"), "BtnOK2", this);
    BtnCancel = PostingButton(QStringLiteral("&Mégsem"), "BtnCancel", this);

    auto *below = new QGridLayout;
    below->addWidget(LabelSor, 0, 0);
    below->addWidget(new QLabel(QStringLiteral("Szöveg:"), this), 0, 1);
    below->addWidget(EditSzoveg, 0, 2);
    below->addWidget(new QLabel(QStringLiteral("Partner:"), this), 1, 1);
    below->addWidget(EditPartner, 1, 2);
    below->addWidget(LabelPNev, 1, 3);
    below->addWidget(LabelAdoszam, 1, 4);
    below->addWidget(LabelGyNev, 0, 3, 1, 2);
    auto *totals = new QHBoxLayout;
    for (QLineEdit *e : {DBEditEv, DBEditTipus, DBEditBizszam, DBEditEBizszam, DBEditHo,
                         DBEditDatum, DBEditPenznem})
        totals->addWidget(e);
    for (QLabel *l : {LabelPenznem, LabelBrutto, LabelNetto, LabelAfa})
        totals->addWidget(l);
    auto *buttons1 = new QHBoxLayout;
    for (QPushButton *b : {BtnF2, BtnF3, BtnF4, BtnF5, BtnF6, BtnF7, BtnF8, BtnBeszuras})
        buttons1->addWidget(b);
    auto *buttons2 = new QHBoxLayout;
    for (QPushButton *b : {BtnF10, BtnF11, BtnF12, BtnPlusz, BtnMinusz, BtnEbiz, BtnPartner, BtnOK,
                           BtnOK2, BtnCancel})
        buttons2->addWidget(b);
    auto *main = new QVBoxLayout(this);
    main->addLayout(totals);
    main->addLayout(grid);
    main->addLayout(below);
    main->addLayout(buttons1);
    main->addLayout(buttons2);

    connect(BtnOK, &QPushButton::clicked, this, [this] { SaveStepClick(); });
    connect(BtnOK2, &QPushButton::clicked, this, [this] { SaveStepClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnF2, &QPushButton::clicked, this, [this] { ChooserClick(); });
    connect(BtnF3, &QPushButton::clicked, this, [this] { SwitchMode(AmountMode::Linked); });
    connect(BtnF4, &QPushButton::clicked, this, [this] { SwitchMode(AmountMode::Base); });
    connect(BtnF5, &QPushButton::clicked, this, [this] { SwitchMode(AmountMode::Voucher); });
    connect(BtnF6, &QPushButton::clicked, this, [this] { EconomicEventClick(); });
    connect(BtnF7, &QPushButton::clicked, this, [this] { CopyClick(); });
    connect(BtnF8, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(BtnBeszuras, &QPushButton::clicked, this, [this] { InsertClick(); });
    connect(BtnF10, &QPushButton::clicked, this, [this] { MissingAmountClick(); });
    connect(BtnF11, &QPushButton::clicked, this, [this] { SplitClick(); });
    connect(BtnF12, &QPushButton::clicked, this, [this] { RoundingClick(); });
    connect(BtnEbiz, &QPushButton::clicked, this, [this] { ExternalNumberSearchClick(); });
    connect(BtnPartner, &QPushButton::clicked, this, [this] { PartnerSearchClick(); });
    connect(BtnMinusz, &QPushButton::clicked, this, [this] {
        StoreRow();
        m_model->PaymentAccounts(CurrentPlace());
        ShowRows();
    });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int top) {
        if (m_loading || top == m_top)
            return;
        StoreRow();
        m_top = top;
        ShowRows();
    });
    KeysOf(this).cancel = BtnCancel;
    KeysOf(this).keyDown = [this](QKeyEvent *e) { return KeyDown(e); };
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

TFormKontirozo::~TFormKontirozo() = default;

int TFormKontirozo::EditInvoicePostingLines(
    Tunisqldataset &header, bool editable, bool linksAllowed, const QString &baseCurrency,
    const QString &rateBank, const QString &rateKind, const QDate &conversionDate,
    const QString &receiptDebit, const QString &receiptCredit, const QString &paymentDebit,
    const QString &paymentCredit, const QString &invoicingCode, double &gross, double &net,
    double telephoneVat, double euVat, double &fixedRateMarker, double vatLawRate,
    bool &partnerSettled, QString &direction, QString &partnerCode, const QString &journalAccount)
{
    InvoicePostingHeader h;
    h.year = header.FieldByName(QStringLiteral("EV")).AsInteger();
    h.journal = header.FieldByName(QStringLiteral("TIPUS")).AsString().trimmed();
    h.number = header.FieldByName(QStringLiteral("BIZSZAM")).AsString().trimmed();
    h.externalNumber = header.FieldByName(QStringLiteral("EBIZSZAM")).AsString().trimmed();
    h.month = header.FieldByName(QStringLiteral("HO")).AsInteger();
    h.date1 = header.FieldByName(QStringLiteral("DATUM1")).AsDate();
    h.date2 = header.FieldByName(QStringLiteral("DATUM2")).AsDate();
    h.currency = header.FieldByName(QStringLiteral("PENZNEM")).AsString().trimmed();
    h.kind = header.FieldByName(QStringLiteral("JELLEG")).AsString().trimmed();
    h.isNew = header.State() == TDataSetState::Insert;

    m_call = InvoicePostingCall();
    m_call.editable = editable;
    m_call.linksAllowed = linksAllowed;
    m_call.baseCurrency = baseCurrency;
    m_call.rateBank = rateBank;
    m_call.askRate = AskMissingRateInDialog;
    m_call.rateKind = rateKind;
    m_call.conversionDate = conversionDate;
    m_call.receiptDebit = receiptDebit;
    m_call.receiptCredit = receiptCredit;
    m_call.paymentDebit = paymentDebit;
    m_call.paymentCredit = paymentCredit;
    m_call.invoicingCode = invoicingCode;
    m_call.gross = gross;
    m_call.net = net;
    m_call.telephoneVat = telephoneVat;
    m_call.euVat = euVat;
    m_call.fixedRateMarker = fixedRateMarker;
    m_call.vatLawRate = vatLawRate;
    m_call.direction = direction;
    m_call.partnerCode = partnerCode.trimmed();
    m_call.journalAccount = journalAccount.trimmed();
    m_call.carRepairVat = CarRepairVat;
    m_call.carRentalVat = CarRentalVat;
    m_call.euDebit = EuDebit;
    m_call.euCredit = EuCredit;
    m_call.euText = EuText;

    PostingCompanySettings settings;
    if (Settings) {
        settings = *Settings;
    } else {
        const TProgramSettings &s = ProgramSettings();
        const ExchangeDifferenceAccounts x =
            ReadExchangeDifferenceAccounts(s.CompanyAlias, QString::number(h.year));
        settings.exchangeLoss = x.loss;
        settings.exchangeGain = x.profit;
        settings.strictWorkNumbers = s.StrictWorkNumbers;
        settings.siblingAccounts = s.WqecsAccounts;
        settings.siblingCall = s.WqecsAfterEntry;
    }
    m_model =
        std::make_unique<InvoicePostingLines>(m_company, m_master, Lines, h, m_call, settings);
    fixedRateMarker = m_call.fixedRateMarker; // seen by the caller whatever the result

    const int result = ExecModal(*this) == QDialog::Accepted ? 1 : 2;
    fixedRateMarker = m_call.fixedRateMarker;
    if (result == 1) {
        gross = m_call.gross;
        net = m_call.net;
        partnerSettled = m_call.partnerSettled;
        direction = m_call.direction;
        partnerCode = m_call.partnerCode;
    }
    return result;
}

void TFormKontirozo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const bool rounding =
        m_model->Header().kind == QStringLiteral("PT") &&
        FeatureFileExists(QStringLiteral("kerbilo.exe"), ProgramSettings().ProgramDir);
    BtnF12->setEnabled(rounding && m_call.editable);
    if (rounding && !Settings) {
        const RoundingAccounts a =
            ReadRoundingAccounts(RoundingAccountsFile(CompanyFolder()), RoundingPostingDefaults());
        m_model->SetRoundingAccounts(a.gain, a.loss);
    }
    if (!m_activated)
        FormActivate();
}

void TFormKontirozo::FormActivate()
{
    m_activated = true;
    InvoicePostingLines &model = *m_model;
    const InvoicePostingHeader &h = model.Header();
    m_top = 1;
    m_row = 0;
    m_mode = h.kind == QStringLiteral("AK") ? AmountMode::Base : AmountMode::Voucher;
    ScrollBar1->setRange(1, std::max(1, model.Limit() - 5));
    model.LineCountValue = model.ComputeLineCount();
    if (!m_call.partnerCode.isEmpty()) {
        for (int p = 1; p <= model.Limit(); ++p)
            Lines[p].PAZON = m_call.partnerCode;
        EditPartner->setEnabled(false);
    }
    if (model.LineCountValue == 0) {
        ProposePostingLines(model);
        model.LineCountValue = 3;
    }
    if (h.isNew && (h.kind == QStringLiteral("KJ") || h.kind == QStringLiteral("BJ")))
        SwapCreditNoteLines(model);

    const bool editable = m_call.editable;
    for (QPushButton *b : {BtnF8, BtnBeszuras, BtnF7, BtnF6, BtnF10, BtnF11})
        b->setEnabled(editable);
    BtnF2->setEnabled(editable);
    BtnOK->setText(editable ? QStringLiteral("&Rendben") : QStringLiteral("&Tovább"));
    BtnCancel->setText(editable ? QStringLiteral("&Mégsem") : QStringLiteral("Vissza"));
    const bool undecided = m_call.direction == QStringLiteral("?");
    BtnPlusz->setVisible(undecided);
    BtnMinusz->setVisible(undecided);
    for (int r = 0; r < Rows; ++r) {
        for (int f = 1; f <= 7; ++f) {
            auto *e = qobject_cast<QLineEdit *>(Field(r, PostingField(f)));
            e->setReadOnly(!editable);
            if (f <= 3)
                e->setEnabled(m_call.linksAllowed);
        }
    }
    EditSzoveg->setReadOnly(!editable);
    EditPartner->setReadOnly(!editable);
    DBEditEv->setText(QString::number(h.year));
    DBEditTipus->setText(h.journal);
    DBEditBizszam->setText(QString(h.number).replace(QLatin1Char('/'), QLatin1Char('\\')));
    DBEditEBizszam->setText(h.externalNumber);
    DBEditHo->setText(QString::number(h.month));
    DBEditDatum->setText(DateDisplayText(h.date2));
    DBEditPenznem->setText(h.currency);
    LabelBrutto->setText(QStringLiteral("Bruttó: ") + MoneyText(m_call.gross + m_call.euVat));
    LabelNetto->setText(QStringLiteral("Nettó: ") + MoneyText(m_call.net));
    LabelAfa->setText(QStringLiteral("ÁFA: ") +
                      MoneyText(m_call.gross + m_call.euVat - m_call.net));
    ShowRows();
    EditOsszeg[0]->setFocus(Qt::OtherFocusReason);
}

void TFormKontirozo::ShowRows()
{
    m_loading = true;
    ScrollBar1->setValue(m_top);
    for (int r = 0; r < Rows; ++r)
        LoadRow(r);
    const TKontirRekord &cur = Lines[CurrentPlace()];
    EditSzoveg->setText(cur.SZOVEG);
    EditPartner->setText(cur.PAZON);
    LabelSor->setText(QString::number(CurrentPlace()));
    LabelOsszegCim->setText(AmountModeCaption(m_mode));
    LabelPenznem->setText(m_mode == AmountMode::Voucher ? m_model->Header().currency
                          : m_mode == AmountMode::Base  ? m_call.baseCurrency
                                                        : cur.PENZNEM);
    m_loading = false;
}

void TFormKontirozo::LoadRow(int row)
{
    ShowLine(row, Lines[m_top + row], m_mode);
}

void TFormKontirozo::StoreRow()
{
    if (!m_model)
        return;
    TakeLine(m_row, Lines[CurrentPlace()]);
    m_model->StoreAmount(CurrentPlace(), m_mode, EditOsszeg[m_row]->Value());
}

void TFormKontirozo::Show(const FieldOutcome &o)
{
    if (!o.message.isEmpty())
        ShowError(o.message, o.detail);
}

bool TFormKontirozo::AccountLeft(int row, PostingField field)
{
    auto *e = qobject_cast<QLineEdit *>(Field(row, field));
    const QString code = e->text().trimmed();
    if (code.isEmpty())
        return true;
    if (m_model->AccountNeedsChoice(code)) {
        const QString chosen =
            ChooseAccountFrom(m_company, QString::number(m_model->Header().year), code);
        if (!chosen.isEmpty())
            e->setText(chosen.trimmed());
    }
    const PostingAccount a = m_model->Account(e->text());
    LabelGyNev->setText(a.name);
    if (a.name == QStringLiteral("?") && !m_cancelling)
        return false;
    StoreRow();
    if (field == PostingField::Credit)
        Show(m_model->CashDirectionLeft(CurrentPlace()));
    return true;
}

bool TFormKontirozo::FieldLeft(int row, PostingField field)
{
    if (!m_call.editable || m_cancelling || !m_model)
        return true;
    const int place = m_top + row;
    FieldOutcome o;
    switch (field) {
    case PostingField::Year: {
        QString t = EditEv[row]->text();
        t.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
        EditEv[row]->setText(t);
        return true;
    }
    case PostingField::Journal:
        StoreRow();
        o = m_model->JournalLeft(place);
        break;
    case PostingField::Number: {
        if (EditBizszam[row]->text().trimmed().isEmpty())
            return true;
        StoreRow();
        QWidget *field3 = EditBizszam[row];
        o = m_model->LinkedVoucherLeft(
            place, [field3](double proposed, const QString &currency, QDate &day) {
                return AskLinkedVoucherAmount(field3, proposed, currency, day);
            });
        m_loading = true;
        LoadRow(row);
        EditPartner->setText(Lines[place].PAZON);
        m_loading = false;
        if (o.accepted) {
            Show(o);
            QString name, tax;
            m_model->PartnerLeft(place, Lines[place].PAZON, &name, &tax);
            LabelPNev->setText(name);
            LabelAdoszam->setText(tax);
            return true;
        }
        break;
    }
    case PostingField::Amount: {
        EditOsszeg[row]->clearFocus();
        o = m_model->AmountLeft(place, m_mode, EditOsszeg[row]->Value(), m_enteredAmount);
        if (o.accepted) {
            m_enteredAmount = EditOsszeg[row]->Value();
            StoreRow();
            m_loading = true;
            LoadRow(row);
            m_loading = false;
        }
        break;
    }
    case PostingField::Debit:
    case PostingField::Credit:
        return AccountLeft(row, field);
    case PostingField::WorkNumber: {
        StoreRow();
        const QString year = QString::number(m_model->Header().year);
        o = m_model->WorkNumberLeft(place,
                                    [this, year] { return ChooseWorkNumber(m_company, year); });
        m_loading = true;
        EditMunkaszam[row]->setText(Lines[place].GYAZON1);
        m_loading = false;
        break;
    }
    case PostingField::Text:
        StoreRow();
        return true;
    case PostingField::Partner: {
        StoreRow();
        QString name, tax;
        o = m_model->PartnerLeft(place, EditPartner->text(), &name, &tax);
        LabelPNev->setText(name);
        LabelAdoszam->setText(tax);
        if (o.accepted)
            EditPartner->setText(Lines[place].PAZON);
        break;
    }
    }
    Show(o);
    return o.accepted;
}

void TFormKontirozo::FieldEntered(int row, PostingField field)
{
    if (row != m_row && field != PostingField::Text && field != PostingField::Partner) {
        StoreRow();
        m_row = row;
        ShowRows();
    }
    BtnF2->setText(ChooserCaption(field));
    if (field == PostingField::Amount)
        m_enteredAmount = EditOsszeg[row]->Value();
    if (field == PostingField::Text) {
        const int star = EditSzoveg->text().indexOf(QLatin1Char('*'));
        if (star >= 0) {
            int end = star;
            while (end < EditSzoveg->text().size() && EditSzoveg->text()[end] == QLatin1Char('*'))
                ++end;
            EditSzoveg->setSelection(star, end - star);
        }
    }
}

bool TFormKontirozo::eventFilter(QObject *watched, QEvent *event)
{
    int row = 0;
    PostingField field = PostingField::Amount;
    if (!m_loading && m_model && Locate(watched, row, field)) {
        if (event->type() == QEvent::FocusIn) {
            FieldEntered(row, field);
        } else if (event->type() == QEvent::FocusOut && !m_leaving) {
            m_leaving = true;
            const bool accepted = FieldLeft(row, field);
            m_leaving = false;
            if (!accepted) {
                QWidget *w = Field(row, field);
                QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormKontirozo::MoveTo(int place, PostingField field)
{
    place = std::clamp(place, 1, m_model->Limit());
    if (place < m_top)
        m_top = place;
    else if (place >= m_top + Rows)
        m_top = place - Rows + 1;
    m_row = place - m_top;
    ShowRows();
    if (!m_call.linksAllowed && field <= PostingField::Number)
        field = PostingField::Amount;
    m_loading = true;
    Field(m_row, field)->setFocus(Qt::OtherFocusReason);
    m_loading = false;
    if (field == PostingField::Amount)
        m_enteredAmount = EditOsszeg[m_row]->Value();
}

bool TFormKontirozo::KeyDown(QKeyEvent *e)
{
    QWidget *focus = focusWidget();
    int row = m_row;
    PostingField field = PostingField::Amount;
    const bool inField = focus && Locate(focus, row, field);
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
    case Qt::Key_F2:
        ChooserClick();
        return true;
    case Qt::Key_F3:
        SwitchMode(AmountMode::Linked);
        return true;
    case Qt::Key_F4:
        SwitchMode(AmountMode::Base);
        return true;
    case Qt::Key_F5:
        SwitchMode(AmountMode::Voucher);
        return true;
    case Qt::Key_F6:
        EconomicEventClick();
        return true;
    case Qt::Key_F7:
        CopyClick();
        return true;
    case Qt::Key_F8:
        DeleteClick();
        return true;
    case Qt::Key_F9:
        if (BtnOK->isEnabled())
            SaveStepClick();
        else
            reject();
        return true;
    case Qt::Key_F10:
        MissingAmountClick();
        return true;
    case Qt::Key_F11:
        SplitClick();
        return true;
    case Qt::Key_F12:
        if (BtnF12->isEnabled())
            RoundingClick();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!inField)
            return false;
        if (!FieldLeft(row, field))
            return true;
        StoreRow();
        MoveTo(CurrentPlace() + (e->key() == Qt::Key_Up ? -1 : 1), field);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (m_call.direction == QStringLiteral("?") && inField && field == PostingField::Year &&
            (e->modifiers() & Qt::KeypadModifier)) {
            if (e->key() == Qt::Key_Minus)
                BtnMinusz->click();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!StyleSettings().EnterMovesToNextField()) {
            SaveStepClick();
            return true;
        }
        [[fallthrough]];
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (!inField)
            return false;
        m_leaving = true;
        const bool accepted = FieldLeft(row, field);
        m_leaving = false;
        if (!accepted)
            return true;
        const bool back = e->key() == Qt::Key_Backtab || (e->key() == Qt::Key_Tab && shift);
        const PostingTab to =
            InvoicePostingTab(field, back, m_call.linksAllowed, EditPartner->isEnabled());
        if (to.lineStep != 0) {
            StoreRow();
            MoveTo(CurrentPlace() + to.lineStep, to.field);
        } else {
            m_loading = true;
            Field(m_row, to.field)->setFocus(Qt::TabFocusReason);
            m_loading = false;
            if (to.field == PostingField::Amount)
                m_enteredAmount = EditOsszeg[m_row]->Value();
            FieldEntered(m_row, to.field);
        }
        return true;
    }
    default:
        return false;
    }
}

void TFormKontirozo::SwitchMode(AmountMode mode)
{
    StoreRow();
    m_mode = mode;
    ShowRows();
    MoveTo(CurrentPlace(), PostingField::Amount);
}

void TFormKontirozo::AfterLineOperation()
{
    ShowRows();
    MoveTo(CurrentPlace(), PostingField::Year);
}

void TFormKontirozo::CopyClick()
{
    if (!m_call.editable)
        return;
    StoreRow();
    Show(m_model->CopyLine(CurrentPlace()));
    AfterLineOperation();
}

void TFormKontirozo::DeleteClick()
{
    if (!m_call.editable)
        return;
    StoreRow();
    m_model->DeleteLine(CurrentPlace());
    AfterLineOperation();
}

void TFormKontirozo::InsertClick()
{
    if (!m_call.editable)
        return;
    StoreRow();
    m_model->InsertLine(CurrentPlace());
    AfterLineOperation();
}

void TFormKontirozo::EconomicEventClick()
{
    if (!m_call.editable)
        return;
    StoreRow();
    EconomicEventRecord event;
    ChooseEconomicEvent(m_company, QString::number(m_model->Header().year), this, event);
    if (!ApplyEconomicEvent(*m_model, event, CurrentPlace()))
        return;
    ShowRows();
    MoveTo(CurrentPlace(), PostingField::Journal);
}

void TFormKontirozo::SplitClick()
{
    if (!m_call.editable)
        return;
    StoreRow();
    const int count = std::max(m_model->ComputeLineCount(), m_model->LineCountValue);
    if (!SplitHasRoom(count, CurrentPlace(), m_model->Limit())) {
        const FieldOutcome refused = SplitRefusedAtLimit(m_model->Limit());
        ShowError(refused.message, refused.detail);
        return;
    }
    BtnOK->setEnabled(false);
    const QString answer = InputText(QStringLiteral("Bontás"),
                                     QStringLiteral("Rész összeg [") + m_model->Header().currency +
                                         QStringLiteral("]:"),
                                     QString());
    BtnOK->setEnabled(true);
    const std::optional<double> part = ParseSplitAmount(answer);
    if (!part)
        return;
    SplitLine(*m_model, CurrentPlace(), *part, m_enteredAmount);
    ShowRows();
    MoveTo(CurrentPlace(), PostingField::Amount);
}

void TFormKontirozo::AmountMovedThroughDebit()
{
    // The amount's own leaving rules compute the other columns.
    m_loading = true;
    EditTartozik[m_row]->setFocus(Qt::OtherFocusReason);
    m_loading = false;
    FieldLeft(m_row, PostingField::Amount);
    MoveTo(CurrentPlace(), PostingField::Amount);
}

void TFormKontirozo::MissingAmountClick()
{
    StoreRow();
    const std::optional<double> amount = MissingAmount(*m_model, CurrentPlace(), m_mode);
    if (!amount)
        return;
    m_enteredAmount = EditOsszeg[m_row]->Value();
    EditOsszeg[m_row]->SetValue(*amount);
    AmountMovedThroughDebit();
}

void TFormKontirozo::RoundingClick()
{
    StoreRow();
    bool changed = false;
    const double entered = Lines[CurrentPlace()].OSSZEGDEV;
    const FieldOutcome o = DenominationRounding(*m_model, CurrentPlace(), m_mode, changed);
    Show(o);
    if (!changed)
        return;
    ShowRows();
    m_enteredAmount = entered;
    AmountMovedThroughDebit();
}

void TFormKontirozo::ChooserClick()
{
    if (!m_call.editable)
        return;
    QWidget *focus = focusWidget();
    int row = m_row;
    PostingField field = PostingField::Amount;
    if (!focus || !Locate(focus, row, field))
        return;
    const QString year = QString::number(m_model->Header().year);
    StoreRow();
    TKontirRekord &r = Lines[CurrentPlace()];
    switch (field) {
    case PostingField::Number:
    case PostingField::Year: {
        QString y = r.KAPCSBIZ_EV, j = r.KAPCSBIZ_TIP, n;
        if (!FindLinkedVoucher(m_company, m_call.partnerCode, y, j, n, this))
            return;
        r.KAPCSBIZ_EV = y;
        r.KAPCSBIZ_TIP = j;
        r.KAPCSBIZ_BSZ = n;
        ShowRows();
        MoveTo(CurrentPlace(), PostingField::Number);
        return;
    }
    case PostingField::WorkNumber: {
        r.GYAZON1.clear();
        r.GYAZON1 = ChooseWorkNumber(m_company, year).trimmed();
        break;
    }
    default:
        if (field == PostingField::Partner && !EditPartner->isEnabled())
            return;
        if (!ChooseIntoLine(m_company, year, field, r))
            return;
    }
    ShowRows();
    MoveTo(CurrentPlace(), field);
}

void TFormKontirozo::TakeChosenVoucher(LinkedSearchForm &form)
{
    if (!ChosenVoucherIntoLine(form, Lines[CurrentPlace()]))
        return;
    ShowRows();
    MoveTo(CurrentPlace(), PostingField::Number);
}

void TFormKontirozo::PartnerSearchClick()
{
    StoreRow();
    TFormkbkerpart form(m_company, m_call.direction.left(1), m_model->Header().year,
                        LabelPNev->text(), this);
    TakeChosenVoucher(form);
}

void TFormKontirozo::ExternalNumberSearchClick()
{
    StoreRow();
    TFormkbkerEbsz form(m_company, m_call.direction.left(1), m_model->Header().year, this);
    TakeChosenVoucher(form);
}

void TFormKontirozo::SaveStepClick()
{
    if (!BtnOK->isEnabled())
        return;
    // The field being left is checked first.
    QWidget *focus = focusWidget();
    int row = m_row;
    PostingField field = PostingField::Amount;
    if (focus && Locate(focus, row, field)) {
        m_leaving = true;
        const bool accepted = FieldLeft(row, field);
        m_leaving = false;
        if (!accepted)
            return;
    }
    StoreRow();
    bool sibling = false;
    const PostingSaveResult result = m_model->SaveStep(sibling);
    SiblingProgramRequested() = sibling;
    for (const PostingMessage &m : result.messages)
        ShowError(m.text, m.detail);
    if (!result.closes) {
        ShowRows();
        if (!result.messages.isEmpty() && result.messages[0].field) {
            const PostingMessage &first = result.messages[0];
            MoveTo(first.line > 0 ? first.line : CurrentPlace(), *first.field);
        }
        return;
    }
    accept();
}

void TFormKontirozo::reject()
{
    m_cancelling = true;
    QDialog::reject();
}

} // namespace wz
