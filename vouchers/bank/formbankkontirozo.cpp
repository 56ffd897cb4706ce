#include "vouchers/bank/formbankkontirozo.h"

#include "core/controls/currencyedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/forms/opendocument.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/unisqldataset.h"
#include "core/text/money.h"
#include "masterdata/rates/formatszamit.h"
#include "vouchers/averagerate/averagerate.h"
#include "vouchers/bank/postalimport.h"
#include "vouchers/postinglines/formkapcsbizker.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

#include <utility>

namespace wz {

namespace {

constexpr int kBankPostingHelpContext = 1121;
const QString kBevarfKey = QStringLiteral("BANKBEVARF");

} // namespace

TFormBankKontirozo::TFormBankKontirozo(TUniSQLDatabase &company, QWidget *owner,
                                       TUniSQLDatabase *master)
    : VoucherPostingForm(company, owner, master,
                         {QStringLiteral("B&eszúrás"), QStringLiteral("&Ge.kód"),
                          QStringLiteral("F10 Rendben + &AFA képernyő")})
{
    setObjectName(QStringLiteral("FormBankKontirozo"));

    auto *top = HeaderFieldsRow();
    cbbevarf = new QCheckBox(QStringLiteral("Minden jováirás "), this);
    cbbevarf->setObjectName(QStringLiteral("cbbevarf"));
    cbbevarf->setFocusPolicy(Qt::NoFocus);
    LabelBevarf = new QLabel(QStringLiteral("azonos árfolyamon"), this);
    top->addWidget(cbbevarf);
    top->addWidget(LabelBevarf);
    CBAfa->hide();

    auto *grid = RowsGrid();
    for (int r = 0; r < Rows; ++r) {
        LabelIrany[r] = new QLabel(this);
        LabelIrany[r]->setFixedWidth(14);
        EditNaplo[r]->setFixedWidth(44);
        grid->addWidget(LabelIrany[r], r + 1, 9);
    }
    grid->addWidget(MakeScrollBar(), 1, 10, Rows, 1);

    LabelNyito = new QLabel(this);
    LabelZaro = new QLabel(this);
    LabelSzamoltZaro = new QLabel(this);
    LabelSzamoltZaro->setObjectName(QStringLiteral("LabelSzamoltZaro"));
    LabelSzamoltZaro->setFont(LabelPNev->font());
    for (QLabel *l : {LabelNyito, LabelZaro, LabelSzamoltZaro})
        l->setMinimumWidth(130);

    Btnszovegmasolas = PostingButton(QStringLiteral("F2 Szovegmasolas"), "Btnszovegmasolas", this);
    BtnPossz = PostingButton(QStringLiteral("Partner &összesítő"), "BtnPossz", this);
    BtnBevetel = PostingButton(QStringLiteral("+ &Bevetel"), "BtnBevetel", this);
    BtnKiadas = PostingButton(QStringLiteral("- &Kiadás"), "BtnKiadas", this);
    Btnkbpar = PostingButton(QStringLiteral("F12 Keres &partner szrt."), "Btnkbpar", this);
    BtnKerEbsz = PostingButton(QStringLiteral("Keres &Ebizszam szrt"), "BtnKerEbsz", this);
    BtnPostafile = PostingButton(QStringLiteral("&PostaFile"), "BtnPostafile", this);
    BtnShow = PostingButton(QStringLiteral("Kapcsbiz"), "BtnShow", this);
    btnPuegy = PostingButton(QStringLiteral("Pü. egye&ztetés"), "btnPuegy", this);
    BtnPartnerv = PostingButton(QStringLiteral("..."), "BtnPartnerv", this);
    BtnPartnerv->setFixedWidth(28);
    LabelAfaMegj =
        new QLabel(QStringLiteral("Az esetleges  ÁFA tartalmakat vegyes bizonylaton kell "
                                  "előirni és a bankban \"kiegyenlitést\" vinni fel "
                                  "hozzá."),
                   this);
    LabelAfaMegj->setWordWrap(true);

    PanelWait = new QWidget(this);
    PanelWait->setObjectName(QStringLiteral("PanelWait"));
    auto *waitLayout = new QHBoxLayout(PanelWait);
    waitLayout->addWidget(new QLabel(QStringLiteral("Türelmet kérek.."), PanelWait));
    ProgressBar1 = new QProgressBar(PanelWait);
    waitLayout->addWidget(ProgressBar1);
    PanelWait->hide();

    auto *below = LineDetailsGrid(BtnPartnerv);
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(EditSzoveg);
    textRow->addWidget(btnPuegy);
    textRow->addStretch();
    below->addLayout(textRow, 0, 2);
    auto *balances = new QHBoxLayout;
    balances->addWidget(new QLabel(QStringLiteral("Nyitó:"), this));
    balances->addWidget(LabelNyito);
    balances->addSpacing(20);
    balances->addWidget(new QLabel(QStringLiteral("Záró:"), this));
    balances->addWidget(LabelZaro);
    balances->addSpacing(20);
    balances->addWidget(new QLabel(QStringLiteral("Számolt Záró:"), this));
    balances->addWidget(LabelSzamoltZaro);
    balances->addStretch();

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(grid);
    main->addLayout(below);
    main->addLayout(balances);
    main->addWidget(PanelWait);
    main->addLayout(ButtonRow(
        {BtnSordel, Btnsorins, Btnsormasol, BtnOSZZEG1, BtnOSSZEG2, BtnDev, BtnGazdes, BtnGEKod}));
    main->addLayout(ButtonRow({Btnszovegmasolas, BtnPossz, BtnBevetel, BtnKiadas, BtnBont, Btnkbpar,
                               BtnKerEbsz, BtnPostafile, BtnShow}));
    main->addLayout(ConfirmRow(LabelAfaMegj));

    connect(Btnszovegmasolas, &QPushButton::clicked, this, [this] { BtnszovegmasolasClick(); });
    connect(BtnPossz, &QPushButton::clicked, this, [this] { BtnPosszClick(); });
    connect(BtnBevetel, &QPushButton::clicked, this, [this] { BtnBevetelClick(); });
    connect(BtnKiadas, &QPushButton::clicked, this, [this] { BtnKiadasClick(); });
    connect(Btnkbpar, &QPushButton::clicked, this, [this] { BtnkbparClick(); });
    connect(BtnKerEbsz, &QPushButton::clicked, this, [this] { BtnKerEbszClick(); });
    connect(BtnPostafile, &QPushButton::clicked, this, [this] { BtnPostafileClick(); });
    connect(BtnShow, &QPushButton::clicked, this, [this] { BtnShowClick(); });
    connect(btnPuegy, &QPushButton::clicked, this, [this] { btnPuegyClick(); });
    connect(BtnPartnerv, &QPushButton::clicked, this, [this] { Chooser(PostingField::Partner); });
    connect(cbbevarf, &QCheckBox::clicked, this, [this] { cbbevarfClick(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, kBankPostingHelpContext);
    BtnOK->setText(StyleSettings().EnterMovesToNextField() ? QStringLiteral("F9 Rendben")
                                                           : QStringLiteral("Rendben"));
}

TFormBankKontirozo::~TFormBankKontirozo() = default;

int TFormBankKontirozo::RunBankPosting(Tunisqldataset &header, bool editable, QString &partnerCode,
                                       QString &direction, bool &vatScreen, double &vatAmount,
                                       double opening, double closing, double &exchangeRate,
                                       const QString &receiptDebit, const QString &receiptCredit,
                                       const QString &paymentDebit, const QString &paymentCredit,
                                       const QString &receiptText, const QString &paymentText,
                                       const QDate &conversionDate, const QString &rateKind,
                                       const QString &rateBank, const QString &baseCurrency)
{
    m_header = &header;
    BankPostingHeader h;
    ReadPostingVoucherHeader(header, h);
    h.mode = header.State() == TDataSetState::Insert ? BankLineAmounts::Mode::New
             : header.State() == TDataSetState::Edit ? BankLineAmounts::Mode::Change
                                                     : BankLineAmounts::Mode::View;
    m_date1 = header.FieldByName(QStringLiteral("DATUM1")).AsDate();

    m_call = BankPostingCall();
    m_call.editable = editable;
    m_call.partnerCode = partnerCode.trimmed();
    m_call.direction = direction;
    m_call.receiptDebit = receiptDebit.trimmed();
    m_call.receiptCredit = receiptCredit.trimmed();
    m_call.paymentDebit = paymentDebit.trimmed();
    m_call.paymentCredit = paymentCredit.trimmed();
    m_call.receiptText = receiptText;
    m_call.paymentText = paymentText;
    m_call.opening = opening;
    m_call.closing = closing;
    m_call.conversionDate = conversionDate;
    m_call.rateKind = rateKind;
    m_call.rateBank = rateBank.trimmed();
    m_call.askRate = AskMissingRateInDialog;
    m_call.baseCurrency = baseCurrency.trimmed().isEmpty() ? QStringLiteral("HUF") : baseCurrency;

    BankPostingSettings settings;
    if (Settings) {
        settings = *Settings;
    } else {
        ReadProgramPostingSettings(settings);
        settings.customerFirm = ProgramSettings().CompanyName.startsWith(QStringLiteral("VELMORA"));
    }
    m_model = std::make_unique<BankStatementPosting>(m_company, m_master ? *m_master : m_company,
                                                     Lines, h, m_call, settings);
    m_model->Amounts().askLinkedAmount = [this](const QDate &date, const QString &currency,
                                                double amount) -> std::optional<LinkedAmount> {
        QDate day = date;
        const std::optional<double> typed =
            AskLinkedVoucherAmount(EditBizszam[m_row], amount, currency, day);
        if (!typed)
            return std::nullopt;
        return LinkedAmount{*typed, day};
    };

    ShowEditingCaptions(editable);

    // The journal's average rate for the opening stock; a view values nothing.
    const double openingRate = h.mode == BankLineAmounts::Mode::View
                                   ? NotAverageRate
                                   : OpeningAverageRate(m_company, h.year, h.journal, h.number,
                                                        h.currency, m_call.receiptDebit);
    double ft1 = 0;
    m_model->SettleRates(openingRate, header.FieldByName(QStringLiteral("DEV1")).AsFloat(), ft1);
    if (h.mode != BankLineAmounts::Mode::View && openingRate > 0)
        header.FieldByName(QStringLiteral("FT1")).SetAsFloat(ft1);

    const int result = ExecModal(*this) == QDialog::Accepted ? 1 : 2;
    if (result == 1) {
        partnerCode = m_call.partnerCode;
        direction = m_call.direction;
        vatScreen = m_call.vatScreen;
        vatAmount = m_call.vatAmount;
        exchangeRate = m_call.exchangeRate;
    }
    return result;
}

void TFormBankKontirozo::FormActivate()
{
    BankStatementPosting &model = *m_model;
    const BankPostingHeader &h = model.Header();
    const TProgramSettings &s = ProgramSettings();
    ResetCursor();
    const bool undecided = m_call.direction == QLatin1String("?");
    BtnBevetel->setVisible(undecided);
    BtnKiadas->setVisible(undecided);
    m_mode = AmountMode::Voucher;
    {
        const TBigIniFile user(UserSettingsPath());
        cbbevarf->setChecked(user.ReadYesNo(h.journal, kBevarfKey, false));
    }
    if (model.ForintAccount()) {
        BtnOSSZEG2->setEnabled(false);
        cbbevarf->setChecked(true);
        cbbevarf->hide();
        LabelBevarf->hide();
    }
    if (!m_call.partnerCode.isEmpty()) {
        model.FixPartner();
        EditPartner->setEnabled(false);
        BtnPartnerv->setEnabled(false);
    }

    const bool editable = m_call.editable;
    for (QPushButton *b : {BtnSordel, BtnAFA, Btnsorins, Btnsormasol, BtnGazdes, BtnGEKod,
                           Btnszovegmasolas, BtnPossz, BtnBevetel, BtnKiadas})
        b->setEnabled(editable);
    SetFieldsReadOnly(!editable);
    BtnPartnerv->setEnabled(BtnPartnerv->isEnabled() && editable);

    // The VAT of a statement went through the VAT screen only before 2013.
    const bool vatScreen = YearText() < QLatin1String("2013");
    BtnAFA->setVisible(vatScreen);
    LabelAfaMegj->setVisible(vatScreen);
    const bool reconciliation = FeatureFileExists(QStringLiteral("velmorapkieg.exe"), s.ProgramDir);
    btnPuegy->setVisible(reconciliation);
    if (reconciliation)
        EditSzoveg->setFixedWidth(265);
    else
        EditSzoveg->setMinimumWidth(265 + btnPuegy->sizeHint().width());
    BtnPostafile->setEnabled(FeatureFileExists(QStringLiteral("velmora1.exe"), s.ProgramDir));
    BtnShow->setEnabled(bool(OpenVoucherDetailsHook()));

    ShowVoucherHeader();
    LabelNyito->setText(MoneyText(m_call.opening));
    LabelZaro->setText(MoneyText(m_call.closing));
    LabelSzamoltZaro->setText(QStringLiteral("0"));

    SetScrollRange();
    ShowRows();
    model.ComputeBalance();
    ShowBalances();
    MoveTo(1, PostingField::Year);
    FitHeightToContents(this);
}

void TFormBankKontirozo::LoadRow(int row)
{
    VoucherPostingForm::LoadRow(row);
    LabelIrany[row]->setText(Lines[m_top + row].IRANY.trimmed());
}

void TFormBankKontirozo::ShowBalances()
{
    LabelSzamoltZaro->setText(MoneyText(m_model->ComputedBalance()));
}

void TFormBankKontirozo::ShowMessages(const QList<BankLineError> &messages)
{
    for (const BankLineError &m : messages)
        ShowError(m.text, m.detail);
}

bool TFormBankKontirozo::AccountLeft(int row, PostingField field, const QWidget *next)
{
    const int place = m_top + row;
    if (qobject_cast<QLineEdit *>(Field(row, field))->text().trimmed().isEmpty()) {
        StoreRow();
        return true;
    }
    const PostingAccount a = AccountOfField(row, field);
    StoreRow();
    const QWidget *other =
        Field(row, field == PostingField::Debit ? PostingField::Credit : PostingField::Debit);
    if (next != other && m_model->NoBankAccountOnLine(place, field) &&
        !AskYesNo(QStringLiteral("Egyik megadott számlaszám sem \"38-as\"!"),
                  QStringLiteral("Jó így?"), QString(), QStringLiteral("FIGYELEM!")))
        return false;
    if (!a.found)
        return false;
    if (field == PostingField::Debit) {
        ShowMessages(m_model->DebitLeft(place));
    } else {
        ShowMessages(m_model->CreditLeft(place));
        ShowBalances();
    }
    return true;
}

bool TFormBankKontirozo::FieldLeft(int row, PostingField field, const QWidget *next)
{
    if (!Editable() || m_cancelling || !m_model)
        return true;
    const int place = m_top + row;
    switch (field) {
    case PostingField::Year: {
        QString t = EditEv[row]->text();
        t.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
        EditEv[row]->setText(t);
        StoreRow();
        return true;
    }
    case PostingField::Journal:
        return JournalFieldLeft(row);
    case PostingField::Number: {
        StoreRow();
        if (EditBizszam[row]->text().trimmed().isEmpty())
            return true;
        const FieldOutcome o = m_model->LinkedVoucherLeft(place);
        ShowLinkedLine(row);
        ShowBalances();
        return o.accepted;
    }
    case PostingField::Amount: {
        StoreRow();
        const FieldOutcome o = m_model->AmountLeft(place, m_mode, TypedCellAmount(EditOsszeg[row]),
                                                   m_enteredAmount, true);
        if (o.accepted) {
            m_loading = true;
            LoadRow(row);
            m_loading = false;
            m_enteredAmount = EditOsszeg[row]->Value();
        }
        ShowBalances();
        return o.accepted;
    }
    case PostingField::Debit:
    case PostingField::Credit:
        return AccountLeft(row, field, next);
    case PostingField::WorkNumber:
        return WorkNumberFieldLeft(row);
    case PostingField::Text:
        StoreRow();
        return true;
    case PostingField::Partner:
        return PartnerFieldLeft(row);
    }
    return true;
}

void TFormBankKontirozo::AmountEntered(int row)
{
    m_enteredAmount = TypedCellAmount(EditOsszeg[row]);
    if (m_model)
        m_model->AmountFieldEntered(cbbevarf->isChecked());
}

bool TFormBankKontirozo::FormKeyDown(QKeyEvent *e)
{
    if (!m_model)
        return false;
    QWidget *focus = focusWidget();
    int row = m_row;
    PostingField field = m_column;
    const bool inField = focus && Locate(focus, row, field);
    switch (e->key()) {
    case Qt::Key_F8:
        BtnSordelClick();
        return true;
    case Qt::Key_F12:
        return true; // on release
    case Qt::Key_F10:
        // The button is there only for years before 2013.
        if (BtnAFA->isEnabled() && !BtnAFA->isHidden())
            BtnAFAClick();
        return true;
    case Qt::Key_F11:
        if (!inField || field != PostingField::Amount)
            return false; // the calendar
        BtnBontClick();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (!inField || field != PostingField::Year)
            return false;
        // The year takes no sign: on the number pad the keys make the line a
        // receipt or a payment.
        if ((e->modifiers() & Qt::KeypadModifier) && BtnBevetel->isVisible()) {
            if (e->key() == Qt::Key_Plus)
                BtnBevetelClick();
            else
                BtnKiadasClick();
        }
        return true;
    default:
        return VoucherPostingForm::FormKeyDown(e);
    }
}

bool TFormBankKontirozo::FormKeyUp(QKeyEvent *e)
{
    if (!m_model)
        return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A long statement is confirmed with F9 only.
        if (!StyleSettings().EnterMovesToNextField() && m_model->LineCount < 20)
            BtnOKClick();
        return true;
    case Qt::Key_F12:
        BtnkbparClick();
        return true;
    default:
        return VoucherPostingForm::FormKeyUp(e);
    }
}

void TFormBankKontirozo::BtnszovegmasolasClick()
{
    if (!Btnszovegmasolas->isEnabled())
        return;
    StoreRow();
    m_model->CopyTextFromAbove(CurrentPlace());
    ShowRows();
    MoveTo(CurrentPlace(), PostingField::Text);
}

void TFormBankKontirozo::BtnPosszClick()
{
    if (!BtnPossz->isEnabled())
        return;
    StoreRow();
    ShowInfo(BankPartnerTotalText(Lines, Lines[CurrentPlace()].PAZON),
             QStringLiteral("Partner összesítő"));
}

void TFormBankKontirozo::BtnBevetelClick()
{
    if (!BtnBevetel->isEnabled() || !BtnBevetel->isVisible())
        return;
    StoreRow();
    m_model->Receipt(CurrentPlace());
    AfterLineOperation(m_column);
}

void TFormBankKontirozo::BtnKiadasClick()
{
    if (!BtnKiadas->isEnabled() || !BtnKiadas->isVisible())
        return;
    StoreRow();
    m_model->Payment(CurrentPlace());
    AfterLineOperation(m_column);
}

bool TFormBankKontirozo::SplitAllowed()
{
    int row = m_row;
    PostingField field = m_column;
    QWidget *focus = focusWidget();
    if (!focus || !Locate(focus, row, field) || field != PostingField::Amount) {
        ShowError(QStringLiteral("Ezt a gombot csak az összeg mezőn állva lehet használni."));
        return false;
    }
    return true;
}

QString TFormBankKontirozo::DirectionOfLine() const
{
    const QString d = Lines[CurrentPlace()].IRANY.trimmed();
    return d.isEmpty() ? QStringLiteral("?") : d.left(1);
}

void TFormBankKontirozo::TakeChosenVoucher(LinkedSearchForm &form)
{
    if (!ChosenVoucherIntoLine(form, Lines[CurrentPlace()]))
        return;
    ShowRows();
    MoveTo(CurrentPlace(), PostingField::Number);
}

void TFormBankKontirozo::BtnkbparClick()
{
    StoreRow();
    TFormkbkerpart form(m_company, DirectionOfLine(), m_model->Header().year, LabelPNev->text(),
                        this);
    TakeChosenVoucher(form);
}

void TFormBankKontirozo::BtnKerEbszClick()
{
    StoreRow();
    TFormkbkerEbsz form(m_company, DirectionOfLine(), m_model->Header().year, this);
    TakeChosenVoucher(form);
}

void TFormBankKontirozo::LinkedVoucherSearch()
{
    StoreRow();
    TKontirRekord &r = Lines[CurrentPlace()];
    if (!ChooseLinkedVoucher(r, r.IRANY == QLatin1String("-") ? QStringLiteral("B1")
                                                              : QStringLiteral("K1")))
        return;
    ShowRows();
    MoveTo(CurrentPlace(), PostingField::Number);
}

void TFormBankKontirozo::Chooser(PostingField field)
{
    if (!Editable())
        return;
    if (field == PostingField::Text) {
        BtnszovegmasolasClick();
        return;
    }
    if (field == PostingField::Number) {
        LinkedVoucherSearch();
        return;
    }
    StoreRow();
    TKontirRekord &r = Lines[CurrentPlace()];
    if (field == PostingField::WorkNumber) {
        ChooseWorkNumberInto(r);
    } else if ((field == PostingField::Partner && !EditPartner->isEnabled()) ||
               !ChooseIntoLine(m_company, YearText(), field, r)) {
        return;
    }
    if (field == PostingField::Partner)
        ShowPartner(r.PAZON);
    ShowRows();
    MoveTo(CurrentPlace(), field);
}

void TFormBankKontirozo::BtnPostafileClick()
{
    if (!BtnPostafile->isEnabled())
        return;
    StoreRow();
    const TProgramSettings &s = ProgramSettings();
    const BankPostingHeader &h = m_model->Header();
    double closing = m_model->ComputedBalance();
    PostalImportRun run{m_company,
                        {h.year, h.journal, h.number, m_date1},
                        m_call.receiptDebit,
                        closing,
                        Lines,
                        m_model->LineCount};
    const QString list = PostalPaymentsImport(
        run, CompanyFolder(), s.PrivateDir, s.CurrentUser, QDate::currentDate(),
        [this](const QString &proposed) {
            QFileDialog dialog(this, QString(), QFileInfo(proposed).path(),
                               QStringLiteral("text fájlok (*.txt)"));
            dialog.setObjectName(QStringLiteral("PostalFileDialog"));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setFileMode(QFileDialog::ExistingFile);
            if (!proposed.isEmpty())
                dialog.selectFile(proposed);
            if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return QString();
            return dialog.selectedFiles().first();
        });
    if (!list.isEmpty())
        OpenWithDefaultApp(list);
    m_model->ComputeBalance();
    AfterLineOperation(PostingField::Year);
}

void TFormBankKontirozo::BtnShowClick()
{
    StoreRow();
    const TKontirRekord &r = Lines[CurrentPlace()];
    if (!r.KAPCSBIZ_BSZ.trimmed().isEmpty() && OpenVoucherDetailsHook())
        OpenVoucherDetailsHook()(this, r.KAPCSBIZ_EV.trimmed(), r.KAPCSBIZ_TIP.trimmed(),
                                 r.KAPCSBIZ_BSZ.trimmed());
    MoveTo(CurrentPlace(), PostingField::Year);
}

void TFormBankKontirozo::btnPuegyClick()
{
    StoreRow();
    TKontirRekord &r = Lines[CurrentPlace()];
    r.SZOVEG = ToggleReconciliationMark(r.SZOVEG);
    ShowRows();
    MoveTo(CurrentPlace(), PostingField::Text);
}

void TFormBankKontirozo::cbbevarfClick()
{
    TBigIniFile user(UserSettingsPath());
    user.WriteYesNo(m_model->Header().journal, kBevarfKey, cbbevarf->isChecked());
}

void TFormBankKontirozo::BtnOKClick()
{
    if (!BeginOk())
        return;
    ProgressBar1->setRange(0, std::max(1, m_model->LineCount));
    PanelWait->setVisible(Editable());
    bool sibling = false;
    const BankOkResult result =
        m_model->OkStep(sibling, [this](int line) { ProgressBar1->setValue(line); });
    SiblingProgramRequested() = sibling;
    PanelWait->hide();
    FitHeightToContents(this);
    if (!result.closes) {
        StayAfterOk(result.line, result.field);
        return;
    }
    ShowRows();
    if (result.averageClosing) {
        ShowInfo(result.averageClosing->message, QStringLiteral("Üzenet"));
        if (m_header && (m_header->State() == TDataSetState::Insert ||
                         m_header->State() == TDataSetState::Edit))
            m_header->FieldByName(QStringLiteral("FT2"))
                .SetAsFloat(result.averageClosing->closingForints);
    }
    accept();
}

void TFormBankKontirozo::reject()
{
    if (!AskYesNo(QStringLiteral("Biztosan ki akar lépni rögzítés nélkül?"), QString(), QString(),
                  QStringLiteral("FIGYELEM!")))
        return;
    m_cancelling = true;
    QDialog::reject();
}

} // namespace wz
