#include "vouchers/postinglines/voucherpostingform.h"

#include "core/controls/currencyedit.h"
#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/text/datetext.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/events/formgazdes.h"
#include "masterdata/postinglines/formkontirdb.h"
#include "masterdata/worknumbers/formmszok.h"
#include "vouchers/postinglines/formkapcsbizker.h"
#include "vouchers/postinglines/postinglinechecks.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace wz {

VoucherPostingForm::VoucherPostingForm(TUniSQLDatabase &company, QWidget *owner,
                                       TUniSQLDatabase *master,
                                       const VoucherPostingCaptions &captions)
    : PostingRowsForm(owner), Lines(company, ProgramSettings().CompanyAlias), m_company(company),
      m_master(master)
{
    if (TFormDB *dm = FormDB(); dm && !m_master)
        m_master = &dm->DB0;
    Lines.Progress = SaveProgressInWindow();
    setWindowTitle(QStringLiteral("Kontirozás"));

    DBEditEv = PostingHeaderField("DBEditEv", 50, this);
    DBEditTipus = PostingHeaderField("DBEditTipus", 40, this);
    DBEditBizszam = PostingHeaderField("DBEditBizszam", 100, this);
    DBEditHo = PostingHeaderField("DBEditHo", 30, this);
    DBEditDatum = PostingHeaderField("DBEditDatum", 90, this);
    DBEditPenznem = PostingHeaderField("DBEditPenznem", 40, this);
    CBAfa = new QCheckBox(QStringLiteral("ÁFA analitikánban szerepeljen"), this);
    CBAfa->setObjectName(QStringLiteral("CBAfa"));
    CBAfa->setFocusPolicy(Qt::NoFocus);

    LabelOsszegCim = new QLabel(this);
    LabelOsszegCim->setObjectName(QStringLiteral("LabelOsszegCim"));
    MakeRowFields(this, this, 40);
    for (int r = 0; r < Rows; ++r) {
        LabelJel[r] = new QLabel(this);
        LabelJel[r]->setFixedWidth(14);
        LabelPenznemSor[r] = new QLabel(this);
        LabelPenznemSor[r]->setFixedWidth(32);
        EditEv[r]->setFixedWidth(50);
        EditNaplo[r]->setFixedWidth(50);
    }

    EditPartner->setFixedWidth(100);
    LabelSor = new QLabel(this);
    LabelSor->setObjectName(QStringLiteral("LabelSor"));
    LabelSor->setStyleSheet(QStringLiteral("background: yellow"));
    LabelGyNev = new QLabel(this);
    LabelGyNev->setObjectName(QStringLiteral("LabelGyNev"));
    LabelPNev = new QLabel(this);
    LabelPNev->setObjectName(QStringLiteral("LabelPNev"));
    QFont bold = LabelPNev->font();
    bold.setBold(true);
    LabelPNev->setFont(bold);
    LabelPNev->setMinimumWidth(250);
    LabelAdoszam = new QLabel(this);
    LabelAdoszam->setObjectName(QStringLiteral("LabelAdoszam"));
    LabelAdoszam->setMinimumWidth(130);

    BtnSordel = PostingButton(QStringLiteral("F8 törlés"), "BtnSordel", this);
    Btnsorins = PostingButton(captions.insert, "Btnsorins", this);
    Btnsormasol = PostingButton(QStringLiteral("F7 Másolás"), "Btnsormasol", this);
    BtnBont = PostingButton(QStringLiteral("F11 Bontás"), "BtnBont", this);
    BtnDev = PostingButton(QStringLiteral("F3 kapcs.biz pénznem"), "BtnDev", this);
    BtnOSSZEG2 = PostingButton(QStringLiteral("F4 Alap pénznem"), "BtnOSSZEG2", this);
    BtnOSZZEG1 = PostingButton(QStringLiteral("F5 Biz.pénznem"), "BtnOSZZEG1", this);
    BtnGazdes = PostingButton(QStringLiteral("F6 Gazd.esemény"), "BtnGazdes", this);
    BtnGEKod = PostingButton(captions.eventCode, "BtnGEKod", this);
    BtnAFA = PostingButton(captions.vatScreen, "BtnAFA", this);
    BtnOK = PostingButton(QStringLiteral("&Rendben"), "BtnOK", this);
    BtnOK2 = PostingButton(QStringLiteral("OK"), "BtnOK2", this);
    BtnCancel = PostingButton(QStringLiteral("&Mégsem"), "BtnCancel", this);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnOK2, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnAFA, &QPushButton::clicked, this, [this] { BtnAFAClick(); });
    connect(BtnSordel, &QPushButton::clicked, this, [this] { BtnSordelClick(); });
    connect(Btnsorins, &QPushButton::clicked, this, [this] { BtnsorinsClick(); });
    connect(Btnsormasol, &QPushButton::clicked, this, [this] { BtnsormasolClick(); });
    connect(BtnBont, &QPushButton::clicked, this, [this] { BtnBontClick(); });
    connect(BtnGazdes, &QPushButton::clicked, this, [this] { BtnGazdesClick(); });
    connect(BtnGEKod, &QPushButton::clicked, this, [this] { BtnGEKodClick(); });
    connect(BtnDev, &QPushButton::clicked, this, [this] { SwitchMode(AmountMode::Linked); });
    connect(BtnOSSZEG2, &QPushButton::clicked, this, [this] { SwitchMode(AmountMode::Base); });
    connect(BtnOSZZEG1, &QPushButton::clicked, this, [this] { SwitchMode(AmountMode::Voucher); });
    KeysOf(this).cancel = BtnCancel;
    KeysOf(this).keyDown = [this](QKeyEvent *e) { return FormKeyDown(e); };
    KeysOf(this).keyUp = [this](QKeyEvent *e) { return FormKeyUp(e); };
}

// --- layout pieces -------------------------------------------------------------------

QHBoxLayout *VoucherPostingForm::HeaderFieldsRow()
{
    auto *top = new QHBoxLayout;
    for (QLineEdit *e :
         {DBEditEv, DBEditTipus, DBEditBizszam, DBEditHo, DBEditDatum, DBEditPenznem})
        top->addWidget(e);
    top->addStretch();
    return top;
}

QGridLayout *VoucherPostingForm::RowsGrid()
{
    auto *grid = new QGridLayout;
    const std::array<std::pair<const char *, int>, 6> titles = {{{"Év", 1},
                                                                 {"Napló", 2},
                                                                 {"Biz.szám", 3},
                                                                 {"Tartozik", 6},
                                                                 {"Követel", 7},
                                                                 {"Munkaszám", 8}}};
    for (const auto &[title, column] : titles)
        grid->addWidget(new QLabel(QString::fromUtf8(title), this), 0, column);
    grid->addWidget(LabelOsszegCim, 0, 4, 1, 2);
    const std::array<int, 7> column = {1, 2, 3, 4, 6, 7, 8};
    for (int r = 0; r < Rows; ++r) {
        grid->addWidget(LabelJel[r], r + 1, 0);
        for (int c = 0; c < 7; ++c)
            grid->addWidget(Field(r, PostingField(c + 1)), r + 1, column[c]);
        grid->addWidget(LabelPenznemSor[r], r + 1, 5);
    }
    return grid;
}

QGridLayout *VoucherPostingForm::LineDetailsGrid(QPushButton *partnerButton)
{
    auto *below = new QGridLayout;
    below->addWidget(LabelSor, 0, 0);
    below->addWidget(new QLabel(QStringLiteral("Szöveg:"), this), 0, 1);
    below->addWidget(LabelGyNev, 0, 3, 1, 2);
    below->addWidget(new QLabel(QStringLiteral("Partner:"), this), 1, 1);
    auto *partnerRow = new QHBoxLayout;
    partnerRow->addWidget(EditPartner);
    partnerRow->addWidget(partnerButton);
    partnerRow->addStretch();
    below->addLayout(partnerRow, 1, 2);
    below->addWidget(new QLabel(QStringLiteral("Partner neve:"), this), 2, 1);
    below->addWidget(LabelPNev, 2, 2);
    below->addWidget(new QLabel(QStringLiteral("Adószáma:"), this), 2, 3);
    below->addWidget(LabelAdoszam, 2, 4);
    return below;
}

QHBoxLayout *VoucherPostingForm::ButtonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

QHBoxLayout *VoucherPostingForm::ConfirmRow(QWidget *note)
{
    auto *last = ButtonRow({BtnAFA});
    if (note)
        last->addWidget(note, 1);
    last->addStretch();
    for (QPushButton *b : {BtnOK, BtnOK2, BtnCancel}) {
        b->setMinimumWidth(110);
        last->addWidget(b);
    }
    return last;
}

// --- showing the lines ---------------------------------------------------------------

void VoucherPostingForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated && Posting()) {
        m_activated = true;
        FormActivate();
    }
}

int VoucherPostingForm::PlaceLimit() const
{
    return Lines.KLIMIT();
}

void VoucherPostingForm::Reach(int place)
{
    if (VoucherPostingLines *posting = Posting())
        posting->Reach(place);
}

QString VoucherPostingForm::YearText() const
{
    return QString::number(Posting()->VoucherHeader().year);
}

void VoucherPostingForm::ResetCursor()
{
    LabelPNev->clear();
    LabelAdoszam->clear();
    m_top = 1;
    m_row = 0;
    m_column = PostingField::Year;
}

void VoucherPostingForm::ShowVoucherHeader()
{
    const PostingVoucherHeader &h = Posting()->VoucherHeader();
    DBEditEv->setText(YearText());
    DBEditTipus->setText(h.journal);
    DBEditBizszam->setText(QString(h.number).replace(QLatin1Char('/'), QLatin1Char('\\')));
    DBEditHo->setText(QString::number(h.month));
    DBEditDatum->setText(DateDisplayText(h.date2));
    DBEditPenznem->setText(h.currency);
}

void VoucherPostingForm::SetFieldsReadOnly(bool readOnly)
{
    for (int r = 0; r < Rows; ++r)
        for (int f = 1; f <= 7; ++f)
            qobject_cast<QLineEdit *>(Field(r, PostingField(f)))->setReadOnly(readOnly);
    EditSzoveg->setReadOnly(readOnly);
    EditPartner->setReadOnly(readOnly);
}

void VoucherPostingForm::ShowRows()
{
    if (!Posting())
        return;
    m_loading = true;
    ScrollBar1->setValue(m_top);
    for (int r = 0; r < Rows; ++r) {
        LoadRow(r);
        LabelJel[r]->setText(r == m_row ? QStringLiteral("►") : QString());
    }
    const TKontirRekord &cur = Lines[CurrentPlace()];
    EditSzoveg->setText(cur.SZOVEG);
    EditPartner->setText(cur.PAZON);
    if (cur.PAZON.trimmed() != m_partnerShown)
        ShowPartner(cur.PAZON);
    LabelSor->setText(QString::number(CurrentPlace()) + QStringLiteral("  "));
    LabelOsszegCim->setText(AmountModeCaption(m_mode));
    m_loading = false;
}

void VoucherPostingForm::LoadRow(int row)
{
    VoucherPostingLines &posting = *Posting();
    const int place = m_top + row;
    const TKontirRekord &r = Lines[place];
    ShowLine(row, r, m_mode);
    EditOsszeg[row]->SetValue(posting.Shown(place, m_mode));
    LabelPenznemSor[row]->setText(m_mode == AmountMode::Voucher ? posting.VoucherHeader().currency
                                  : m_mode == AmountMode::Base  ? PostingCall().baseCurrency
                                                                : r.PENZNEM.trimmed());
}

void VoucherPostingForm::StoreRow()
{
    if (!Posting() || !Editable())
        return;
    TKontirRekord &r = Lines[CurrentPlace()];
    TakeLine(m_row, r);
    AmountOfMode(r, m_mode) = TypedCellAmount(EditOsszeg[m_row]);
}

void VoucherPostingForm::ShowPartner(const QString &shownCode)
{
    m_partnerShown = shownCode.trimmed();
    PostingPartner p;
    if (!shownCode.trimmed().isEmpty()) {
        TKontirRekord probe;
        if (!PartnerOfLineLeft(Posting()->Lookups(), probe, shownCode, &p).accepted)
            p.name = UnknownPartnerName();
    }
    LabelPNev->setText(p.name);
    LabelAdoszam->setText(p.taxNumber);
}

void VoucherPostingForm::Tell(const FieldOutcome &o)
{
    if (!o.message.isEmpty())
        ShowError(o.message, o.detail);
}

// --- leaving a field -----------------------------------------------------------------

PostingAccount VoucherPostingForm::AccountOfField(int row, PostingField field)
{
    auto *e = qobject_cast<QLineEdit *>(Field(row, field));
    PostingLookups &lookups = Posting()->Lookups();
    if (lookups.AccountNeedsChoice(e->text())) {
        const QString chosen = ChooseAccountFrom(m_company, YearText(), e->text().trimmed());
        if (!chosen.isEmpty())
            e->setText(chosen.trimmed());
    }
    const PostingAccount a = lookups.Account(e->text());
    LabelGyNev->setText(a.found ? a.name : QStringLiteral("?"));
    return a;
}

bool VoucherPostingForm::JournalFieldLeft(int row)
{
    EditNaplo[row]->setText(EditNaplo[row]->text().toUpper());
    StoreRow();
    const FieldOutcome o = Posting()->JournalLeft(m_top + row);
    Tell(o);
    return o.accepted;
}

bool VoucherPostingForm::WorkNumberFieldLeft(int row)
{
    const int place = m_top + row;
    StoreRow();
    const FieldOutcome o = Posting()->WorkNumberLeft(place);
    m_loading = true;
    EditMunkaszam[row]->setText(Lines[place].GYAZON1);
    m_loading = false;
    Tell(o);
    return o.accepted;
}

bool VoucherPostingForm::PartnerFieldLeft(int row)
{
    const int place = m_top + row;
    StoreRow();
    PostingPartner shown;
    const FieldOutcome o = Posting()->PartnerLeft(place, EditPartner->text(), &shown);
    LabelPNev->setText(o.accepted ? shown.name : UnknownPartnerName());
    LabelAdoszam->setText(shown.taxNumber);
    m_partnerShown = Lines[place].PAZON.trimmed();
    if (o.accepted) {
        m_loading = true;
        EditPartner->setText(Lines[place].PAZON);
        m_loading = false;
    }
    Tell(o);
    return o.accepted;
}

void VoucherPostingForm::ShowLinkedLine(int row)
{
    const int place = m_top + row;
    m_loading = true;
    LoadRow(row);
    EditPartner->setText(Lines[place].PAZON);
    m_loading = false;
    ShowPartner(Lines[place].PAZON);
}

// --- choosers ------------------------------------------------------------------------

bool VoucherPostingForm::ChooseLinkedVoucher(TKontirRekord &r, QString journal)
{
    QString year = r.KAPCSBIZ_EV.trimmed();
    QString number;
    if (!FindLinkedVoucher(m_company, QString(), year, journal, number, this))
        return false;
    r.KAPCSBIZ_EV = year;
    r.KAPCSBIZ_TIP = journal;
    r.KAPCSBIZ_BSZ = number;
    return true;
}

void VoucherPostingForm::ChooseWorkNumberInto(TKontirRekord &r)
{
    const QString chosen = ChooseWorkNumber(m_company, YearText()).trimmed();
    if (!chosen.isEmpty())
        r.GYAZON1 = chosen;
}

// --- running and OK ------------------------------------------------------------------

void VoucherPostingForm::ReadProgramPostingSettings(VoucherPostingSettings &settings)
{
    const TProgramSettings &s = ProgramSettings();
    settings.strictWorkNumbers = s.StrictWorkNumbers;
    settings.siblingAccounts = s.WqecsAccounts;
    settings.siblingCall = s.WqecsAfterEntry;
}

void VoucherPostingForm::ShowEditingCaptions(bool editable)
{
    BtnOK->setText(editable ? QStringLiteral("&Rendben") : QStringLiteral("&Tovább"));
    BtnCancel->setText(editable ? QStringLiteral("&Mégsem") : QStringLiteral("Vissza"));
}

bool VoucherPostingForm::BeginOk()
{
    if (!BtnOK->isEnabled() || !Posting())
        return false;
    SiblingProgramRequested() = false;
    // Leaving the cell being edited runs its rules first.
    if (!LeaveFocusedField(BtnOK))
        return false;
    StoreRow();
    return true;
}

void VoucherPostingForm::StayAfterOk(int line, const std::optional<PostingField> &field)
{
    ShowRows();
    ShowBalances();
    if (line > 0 && field)
        MoveTo(line, *field);
}

// --- keys ----------------------------------------------------------------------------

bool VoucherPostingForm::FormKeyDown(QKeyEvent *e)
{
    if (!Posting())
        return false;
    switch (e->key()) {
    case Qt::Key_F2: {
        QWidget *focus = focusWidget();
        int row = m_row;
        PostingField field = m_column;
        const bool inField = focus && Locate(focus, row, field);
        Chooser(inField ? field : m_column);
        return true;
    }
    case Qt::Key_F3:
        if (BtnDev->isEnabled())
            SwitchMode(AmountMode::Linked);
        return true;
    case Qt::Key_F4:
        if (BtnOSSZEG2->isEnabled())
            SwitchMode(AmountMode::Base);
        return true;
    case Qt::Key_F5:
        if (BtnOSZZEG1->isEnabled())
            SwitchMode(AmountMode::Voucher);
        return true;
    case Qt::Key_F6:
        BtnGazdesClick();
        return true;
    case Qt::Key_F7:
        BtnsormasolClick();
        return true;
    case Qt::Key_F9:
        return true; // on release
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!StyleSettings().EnterMovesToNextField())
            return true; // on release
        return NavigationKey(e, true);
    default:
        return NavigationKey(e, false);
    }
}

bool VoucherPostingForm::FormKeyUp(QKeyEvent *e)
{
    if (!Posting() || e->key() != Qt::Key_F9)
        return false;
    if (BtnOK->isEnabled())
        BtnOKClick();
    else
        reject();
    return true;
}

// --- tools ---------------------------------------------------------------------------

void VoucherPostingForm::SwitchMode(AmountMode mode)
{
    StoreRow();
    m_mode = mode;
    ShowRows();
    MoveTo(CurrentPlace(), PostingField::Amount);
}

void VoucherPostingForm::AfterLineOperation(PostingField field)
{
    ShowRows();
    ShowBalances();
    MoveTo(CurrentPlace(), field);
}

void VoucherPostingForm::LineTool(QPushButton *button, bool (VoucherPostingLines::*tool)(int))
{
    if (!button->isEnabled())
        return;
    StoreRow();
    (Posting()->*tool)(CurrentPlace());
    AfterLineOperation(m_column);
}

void VoucherPostingForm::BtnSordelClick()
{
    LineTool(BtnSordel, &VoucherPostingLines::DeleteLine);
}

void VoucherPostingForm::BtnsorinsClick()
{
    LineTool(Btnsorins, &VoucherPostingLines::InsertLine);
}

void VoucherPostingForm::BtnsormasolClick()
{
    LineTool(Btnsormasol, &VoucherPostingLines::CopyLine);
}

void VoucherPostingForm::BtnBontClick()
{
    if (!SplitAllowed())
        return;
    StoreRow();
    if (!SplitHasRoom(Posting()->LineCount, CurrentPlace(), Posting()->Limit())) {
        const FieldOutcome refused = SplitRefusedAtLimit(Posting()->Limit());
        ShowError(refused.message, refused.detail);
        return;
    }
    BtnOK->setEnabled(false);
    const QString answer = InputText(QStringLiteral("Bontás"),
                                     QStringLiteral("Rész összeg [") +
                                         Posting()->VoucherHeader().currency + QStringLiteral("]:"),
                                     QString());
    BtnOK->setEnabled(true);
    const double atEntry = SplitAtEntry();
    if (!answer.trimmed().isEmpty())
        Posting()->Split(CurrentPlace(), answer, atEntry);
    AfterLineOperation(PostingField::Amount);
}

void VoucherPostingForm::BtnGazdesClick()
{
    if (!BtnGazdes->isEnabled())
        return;
    StoreRow();
    EconomicEventRecord event;
    ChooseEconomicEvent(m_company, YearText(), this, event);
    if (event.Name.isEmpty())
        return;
    Posting()->LayEvent(CurrentPlace(), event);
    AfterLineOperation(PostingField::Journal);
}

void VoucherPostingForm::BtnGEKodClick()
{
    if (!BtnGEKod->isEnabled())
        return;
    StoreRow();
    const QString code =
        InputText(QStringLiteral("Gazdasági esemény"), QStringLiteral("GE.kód:"), QString())
            .trimmed();
    if (code.isEmpty())
        return;
    EconomicEventRecord event;
    LoadEconomicEvent(m_company, YearText(), code, event);
    Posting()->LayEvent(CurrentPlace(), event);
    AfterLineOperation(PostingField::Journal);
}

void VoucherPostingForm::BtnAFAClick()
{
    if (!BtnAFA->isEnabled())
        return;
    StoreRow();
    Posting()->SetVatLine(CurrentPlace());
    CBAfa->setChecked(true);
    BtnOKClick();
}

} // namespace wz
