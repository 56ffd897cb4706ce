#include "vouchers/general/formvegyeskontirozo.h"

#include "core/controls/currencyedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/settings/stylesettings.h"
#include "core/sql/unisqldataset.h"
#include "masterdata/rates/formatszamit.h"
#include "vouchers/postinglines/formkapcsbizker.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

namespace wz {

namespace {

constexpr int kGeneralPostingHelp = 1121;
constexpr int kPostingConfirmed = 1;
constexpr int kPostingCancelled = 2;

} // namespace

TFormVegyesKontirozo::TFormVegyesKontirozo(TUniSQLDatabase &company, QWidget *owner,
                                           TUniSQLDatabase *master)
    : VoucherPostingForm(company, owner, master,
                         {QStringLiteral("&Beszúrás"), QStringLiteral("F8 GE kód"),
                          QStringLiteral("F10 RFendben + &AFA kép")})
{
    setObjectName(QStringLiteral("FormVegyesKontirozo"));

    auto *top = HeaderFieldsRow();
    CBAfa->setEnabled(false);
    top->addWidget(CBAfa);

    auto *grid = RowsGrid();
    for (int r = 0; r < Rows; ++r) {
        EditOsszeg[r]->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        EditOsszeg[r]->setMinimumWidth(140);
        EditOsszeg[r]->setToolTip(QStringLiteral("c - törlés, k - kalkulátor"));
        // "+" or "-" alone is no year: it goes as it is typed.
        QLineEdit *year = EditEv[r];
        connect(year, &QLineEdit::textEdited, this, [year](const QString &t) {
            static const QRegularExpression sign(QStringLiteral("^[+-] *$"));
            if (sign.match(t).hasMatch())
                year->clear();
        });
    }
    grid->addWidget(MakeScrollBar(), 1, 9, Rows, 1);

    BtnNaplo = PostingButton(QStringLiteral("F2 Napló"), "BtnNaplo", this);
    BtnBizszam = PostingButton(QStringLiteral("F2 Biz.szám"), "BtnBizszam", this);
    BtnTartozik = PostingButton(QStringLiteral("F2 Tartozik"), "BtnTartozik", this);
    BtnKovetel = PostingButton(QStringLiteral("F2 Követel"), "BtnKovetel", this);
    BtnMunkaszam = PostingButton(QStringLiteral("F2 Munkaszám"), "BtnMunkaszam", this);
    BtnPartner = PostingButton(QStringLiteral("F2"), "BtnPartner", this);
    BtnPartner->setFixedWidth(32);
    const std::array<std::pair<QPushButton *, int>, 5> choosers = {
        {{BtnNaplo, 2}, {BtnBizszam, 3}, {BtnTartozik, 6}, {BtnKovetel, 7}, {BtnMunkaszam, 8}}};
    for (const auto &[button, column] : choosers)
        grid->addWidget(button, Rows + 1, column);

    EditSzoveg->setMinimumWidth(300);
    auto *below = LineDetailsGrid(BtnPartner);
    below->addWidget(EditSzoveg, 0, 2);

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(grid);
    main->addLayout(below);
    main->addLayout(ButtonRow({BtnSordel, Btnsorins, Btnsormasol, BtnBont, BtnGazdes, BtnGEKod}));
    main->addLayout(ButtonRow({BtnDev, BtnOSSZEG2, BtnOSZZEG1}));
    main->addLayout(ConfirmRow());

    const std::array<std::pair<QPushButton *, PostingField>, 6> chooserFields = {
        {{BtnNaplo, PostingField::Journal},
         {BtnBizszam, PostingField::Number},
         {BtnTartozik, PostingField::Debit},
         {BtnKovetel, PostingField::Credit},
         {BtnMunkaszam, PostingField::WorkNumber},
         {BtnPartner, PostingField::Partner}}};
    for (const auto &[button, field] : chooserFields)
        connect(button, &QPushButton::clicked, this, [this, f = field] { Chooser(f); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, kGeneralPostingHelp);
    BtnOK->setText(StyleSettings().EnterMovesToNextField() ? QStringLiteral("F9 Rendben")
                                                           : QStringLiteral("Rendben"));
}

TFormVegyesKontirozo::~TFormVegyesKontirozo() = default;

int TFormVegyesKontirozo::RunGeneralPosting(Tunisqldataset &header, bool editable,
                                            QString &partnerCode, double &vatAmount,
                                            const QDate &conversionDate, const QString &rateKind,
                                            const QString &rateBank, const QString &baseCurrency)
{
    GeneralPostingHeader h;
    ReadPostingVoucherHeader(header, h);
    h.kind = header.FieldByName(QStringLiteral("JELLEG")).AsString().trimmed();

    m_call = GeneralPostingCall();
    m_call.editable = editable;
    m_call.conversionDate = conversionDate;
    m_call.rateKind = rateKind;
    m_call.rateBank = rateBank.trimmed().left(20);
    m_call.askRate = AskMissingRateInDialog;
    m_call.baseCurrency =
        baseCurrency.trimmed().isEmpty() ? QStringLiteral("HUF") : baseCurrency.trimmed().left(3);

    GeneralPostingSettings settings;
    if (Settings) {
        settings = *Settings;
    } else {
        ReadProgramPostingSettings(settings);
    }
    m_model =
        std::make_unique<GeneralPostingLines>(m_company, m_master, Lines, h, m_call, settings);

    ShowEditingCaptions(editable);
    const int result =
        ExecModal(*this) == QDialog::Accepted ? kPostingConfirmed : kPostingCancelled;
    if (result == kPostingConfirmed) {
        partnerCode = m_call.partnerCode;
        vatAmount = m_call.vatAmount;
    }
    return result;
}

int RunGeneralPostingScreen(TFormVegyesKontirozo &form, Tunisqldataset &header, bool editable,
                            QString &partnerCode, double &vatAmount, const QDate &conversionDate,
                            const QString &rateKind, const QString &rateBank,
                            const QString &baseCurrency)
{
    return form.RunGeneralPosting(header, editable, partnerCode, vatAmount, conversionDate,
                                  rateKind, rateBank, baseCurrency);
}

void TFormVegyesKontirozo::FormActivate()
{
    const GeneralPostingHeader &h = m_model->Header();
    ResetCursor();
    m_mode = m_model->OpeningMode();
    BtnOSSZEG2->setEnabled(h.currency != m_call.baseCurrency);

    const bool editable = Editable();
    for (QPushButton *b : {BtnSordel, BtnAFA, Btnsorins, Btnsormasol, BtnGazdes, BtnGEKod, BtnBont,
                           BtnNaplo, BtnBizszam, BtnTartozik, BtnKovetel, BtnMunkaszam, BtnPartner})
        b->setEnabled(editable);
    SetFieldsReadOnly(!editable);
    // The VAT screen is for the years before 2013 only.
    const bool vatScreen = YearText() < QLatin1String("2013");
    BtnAFA->setVisible(vatScreen);
    BtnAFA->setEnabled(vatScreen && editable);

    ShowVoucherHeader();
    SetScrollRange();
    ShowRows();
    MoveTo(1, PostingField::Year);
}

void TFormVegyesKontirozo::ShowRows()
{
    if (!m_model)
        return;
    VoucherPostingForm::ShowRows();
    LabelGyNev->clear();
}

// --- leaving a cell ------------------------------------------------------------------

bool TFormVegyesKontirozo::AccountLeft(int row, PostingField field)
{
    // An unknown account not replaced in the chooser stays in its cell: OK
    // refuses it on a line with forints. Only an account named "?" is refused here.
    if (!qobject_cast<QLineEdit *>(Field(row, field))->text().trimmed().isEmpty()) {
        const PostingAccount a = AccountOfField(row, field);
        if (a.found && a.name.trimmed() == QLatin1String("?")) {
            StoreRow();
            return false;
        }
    }
    StoreRow();
    return field == PostingField::Debit || AmountCellLeft(row);
}

bool TFormVegyesKontirozo::AmountCellLeft(int row)
{
    const int place = m_top + row;
    // A refused conversion leaves the line's amounts as they were.
    const TKontirRekord before = Lines[place];
    StoreRow();
    // The credit cell runs this too: the amount counts as changed only when
    // its own cell of this line was typed in.
    const double typed = TypedCellAmount(EditOsszeg[row]);
    const double atEntry = m_enteredPlace == place ? m_enteredAmount : typed;
    const FieldOutcome o = m_model->AmountLeft(place, m_mode, typed, atEntry);
    if (!o.accepted) {
        TKontirRekord &r = Lines[place];
        r.FT = before.FT;
        r.DEV = before.DEV;
        r.OSSZEGDEV = before.OSSZEGDEV;
        return false;
    }
    m_loading = true;
    LoadRow(row);
    m_loading = false;
    return true;
}

bool TFormVegyesKontirozo::FieldLeft(int row, PostingField field, const QWidget *)
{
    if (!Editable() || m_cancelling || !m_model)
        return true;
    const int place = m_top + row;
    switch (field) {
    case PostingField::Year:
        EditNaplo[row]->setText(EditNaplo[row]->text().toUpper());
        StoreRow();
        return true;
    case PostingField::Journal:
        return JournalFieldLeft(row);
    case PostingField::Number: {
        StoreRow();
        if (EditBizszam[row]->text().trimmed().isEmpty())
            return true;
        const FieldOutcome o = m_model->LinkedVoucherLeft(
            place, [this, row](double proposed, const QString &currency, QDate &day) {
                return AskLinkedVoucherAmount(EditBizszam[row], proposed, currency, day);
            });
        Tell(o);
        ShowLinkedLine(row);
        return o.accepted;
    }
    case PostingField::Amount:
        return AmountCellLeft(row);
    case PostingField::Debit:
    case PostingField::Credit:
        return AccountLeft(row, field);
    case PostingField::WorkNumber:
        return WorkNumberFieldLeft(row);
    case PostingField::Text:
        StoreRow();
        m_lastText = EditSzoveg->text();
        return true;
    case PostingField::Partner:
        return PartnerFieldLeft(row);
    }
    return true;
}

void TFormVegyesKontirozo::AmountEntered(int row)
{
    m_enteredAmount = TypedCellAmount(EditOsszeg[row]);
    m_enteredPlace = m_top + row;
}

// --- keys ----------------------------------------------------------------------------

bool TFormVegyesKontirozo::FormKeyDown(QKeyEvent *e)
{
    if (!m_model)
        return false;
    switch (e->key()) {
    case Qt::Key_F8:
        BtnGEKodClick();
        return true;
    case Qt::Key_F11:
        return true; // on release
    case Qt::Key_F10:
        if (BtnAFA->isEnabled() && !BtnAFA->isHidden())
            BtnAFAClick();
        return true;
    default:
        return VoucherPostingForm::FormKeyDown(e);
    }
}

bool TFormVegyesKontirozo::FormKeyUp(QKeyEvent *e)
{
    if (!m_model)
        return false;
    switch (e->key()) {
    case Qt::Key_F11:
        if (m_column == PostingField::Amount)
            BtnBontClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (StyleSettings().CR_TAB == 2 ||
            (StyleSettings().CR_TAB != 1 && m_column == PostingField::WorkNumber))
            BtnOKClick();
        return true;
    default:
        return VoucherPostingForm::FormKeyUp(e);
    }
}

// --- tools -----------------------------------------------------------------------------

bool TFormVegyesKontirozo::SplitAllowed()
{
    return BtnBont->isEnabled();
}

double TFormVegyesKontirozo::SplitAtEntry()
{
    return m_enteredPlace == CurrentPlace() ? m_enteredAmount
                                            : m_model->Shown(CurrentPlace(), m_mode);
}

void TFormVegyesKontirozo::Chooser(PostingField field)
{
    if (!Editable())
        return;
    StoreRow();
    TKontirRekord &r = Lines[CurrentPlace()];
    switch (field) {
    case PostingField::Text:
        r.SZOVEG = m_lastText;
        break;
    case PostingField::Number:
        if (!ChooseLinkedVoucher(r, r.KAPCSBIZ_TIP.trimmed()))
            return;
        break;
    case PostingField::WorkNumber:
        ChooseWorkNumberInto(r);
        break;
    case PostingField::Year:
    case PostingField::Amount:
        return;
    default:
        ChooseIntoLine(m_company, YearText(), field, r);
        break;
    }
    ShowRows();
    MoveTo(CurrentPlace(), field);
}

// --- OK ------------------------------------------------------------------------------

void TFormVegyesKontirozo::BtnOKClick()
{
    if (!BeginOk())
        return;
    const GeneralOkResult result = m_model->OkStep();
    SiblingProgramRequested() = result.siblingProgram;
    if (!result.closes) {
        StayAfterOk(result.line, result.field);
        return;
    }
    ShowRows();
    StoreRow();
    accept();
}

void TFormVegyesKontirozo::reject()
{
    m_cancelling = true;
    QDialog::reject();
}

} // namespace wz
