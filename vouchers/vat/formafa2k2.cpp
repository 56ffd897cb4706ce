#include "vouchers/vat/formafa2k2.h"

#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/controls/fieldfocus.h"
#include "core/db/formdb.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/text/money.h"
#include "vouchers/vat/formafatipv.h"
#include "vouchers/vat/formarfbe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace wz {

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("I") : QStringLiteral("N");
}

QLineEdit *readOnlyTotal(const char *name, QWidget *parent)
{
    QLineEdit *e = MakeReadOnlyField(parent, name);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

QString rowName(const char *stem, int row)
{
    return QString::fromLatin1(stem) + QString::number(row + 1);
}

} // namespace

TFormAFA2k2::TFormAFA2k2(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), Model(company, ProgramSettings().CompanyAlias)
{
    if (TFormDB *dm = FormDB())
        Master = &dm->DB0;
    setObjectName(QStringLiteral("FormAFA2k2"));
    setWindowTitle(QStringLiteral("ÁFA adatok"));

    auto *rows = new QGridLayout;
    const QStringList heads = {QStringLiteral("Tipus"),
                               QStringLiteral("%"),
                               QStringLiteral("Bruttó"),
                               QStringLiteral("Nettó"),
                               QStringLiteral("ÁFA"),
                               QStringLiteral("T"),
                               QStringLiteral("A"),
                               QStringLiteral("E"),
                               QStringLiteral("V"),
                               QStringLiteral("M"),
                               QStringLiteral("Eredeti biz.szám")};
    for (int c = 0; c < heads.size(); ++c)
        rows->addWidget(new QLabel(heads.at(c), this), 0, c);
    auto check = [this](const char *stem, const char *caption, int row) {
        auto *b = new QCheckBox(QString::fromLatin1(caption), this);
        b->setObjectName(rowName(stem, row));
        return b;
    };
    auto amount = [this](const char *stem, int row) {
        auto *e = new TCurrencyEdit(this);
        e->setObjectName(rowName(stem, row));
        return e;
    };
    for (int r = 0; r < Rows; ++r) {
        EditTipus[r] = new QLineEdit(this);
        EditTipus[r]->setObjectName(rowName("EditTipus", r));
        EditTipus[r]->setMaxLength(4);
        EditSz[r] = new QLineEdit(this);
        EditSz[r]->setObjectName(rowName("EditSz", r));
        EditSz[r]->setMaxLength(2);
        EditBrutto[r] = amount("EditBrutto", r);
        Editnetto[r] = amount("Editnetto", r);
        EditAFA[r] = amount("EditAFA", r);
        CBTE[r] = check("CBTE", "T", r);
        CBAPP[r] = check("CBAPP", "A", r);
        CBEU[r] = check("CBEU", "E", r);
        CBEVA[r] = check("CBEVA", "V", r);
        CBMEGOSZT[r] = check("CBMEGOSZT", "M", r);
        EditEbiz[r] = new QLineEdit(this);
        EditEbiz[r]->setObjectName(rowName("EditEbiz", r));
        EditEbiz[r]->setMaxLength(60);
        for (int c = ColType; c <= ColExternal; ++c) {
            QWidget *w = Cell(r, c);
            rows->addWidget(w, r + 1, c - 1);
            w->installEventFilter(this);
        }
        connect(EditBrutto[r], &TCurrencyEdit::Exited, this,
                [this, r] { AmountLeft(r, ColGross); });
        connect(Editnetto[r], &TCurrencyEdit::Exited, this, [this, r] { AmountLeft(r, ColNet); });
        connect(EditAFA[r], &TCurrencyEdit::Exited, this, [this, r] { AmountLeft(r, ColVat); });
        for (int c = ColTE; c <= ColMegoszt; ++c)
            connect(static_cast<QCheckBox *>(Cell(r, c)), &QCheckBox::toggled, this,
                    [this, r, c](bool on) { FlagToggled(r, c, on); });
        connect(EditEbiz[r], &QLineEdit::textEdited, this, [this, r](const QString &text) {
            if (!m_showing)
                Model.Lines.Record(LineOf(r)).EBIZSZAM = text;
        });
    }
    ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setRange(1, TAFArekordok::LineCount - Rows + 1);
    ScrollBar1->setPageStep(Rows);
    rows->addWidget(ScrollBar1, 1, heads.size(), Rows, 1);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int first) {
        if (m_showing)
            return;
        if (QWidget *f = focusWidget())
            f->clearFocus();
        StoreRows();
        ScrollTo(first);
        EditTipus[0]->setFocus(Qt::OtherFocusReason);
    });

    Sbrutto = readOnlyTotal("Sbrutto", this);
    SNetto = readOnlyTotal("SNetto", this);
    SAFA = readOnlyTotal("SAFA", this);
    rows->addWidget(new QLabel(QStringLiteral("Összesen:"), this), Rows + 1, 0, 1, 2);
    rows->addWidget(Sbrutto, Rows + 1, ColGross - 1);
    rows->addWidget(SNetto, Rows + 1, ColNet - 1);
    rows->addWidget(SAFA, Rows + 1, ColVat - 1);

    BtnF2 = MakeDialogButton(this, "BtnF2", QStringLiteral("F2 Tipus"));
    LabelTipus = new QLabel(this);
    LabelTipus->setObjectName(QStringLiteral("LabelTipus"));
    LabelAFAkim = new QLabel(this);
    LabelAFAkim->setObjectName(QStringLiteral("LabelAFAkim"));
    CBFL = new QComboBox(this);
    CBFL->setObjectName(QStringLiteral("CBFL"));
    CBFL->addItems(VatAnalytics::DirectionEntries());
    LabelPenz = new QLabel(this);
    LabelPenz->setObjectName(QStringLiteral("LabelPenz"));
    EditAFADatum = new TdateEdit(this);
    EditAFADatum->setObjectName(QStringLiteral("EditAFADatum"));
    LabelAFAzarlat = new QLabel(this);
    LabelAFAzarlat->setObjectName(QStringLiteral("LabelAFAzarlat"));
    LabelAFAzarlat->setStyleSheet(QStringLiteral("color: red;"));

    RGForintosit = new QWidget(this);
    RGForintosit->setObjectName(QStringLiteral("RGForintosit"));
    auto *rg = new QVBoxLayout(RGForintosit);
    rg->addWidget(new QLabel(QStringLiteral("Forintosítás"), RGForintosit));
    RGForintositItems[0] = new QRadioButton(QStringLiteral("Bizonylat kelte szrt."), RGForintosit);
    RGForintositItems[1] =
        new QRadioButton(QStringLiteral("ÁFA kötelezettség kelte szrt."), RGForintosit);
    for (int i = 0; i < 2; ++i) {
        rg->addWidget(RGForintositItems[i]);
        connect(RGForintositItems[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Model.Forintosit = i;
        });
    }
    BtnArfolyam = MakeDialogButton(this, "BtnArfolyam", QStringLiteral("Árfolyam  megadása"));

    CBfelulrol = new QComboBox(this);
    CBfelulrol->setObjectName(QStringLiteral("CBfelulrol"));
    CBfelulrolLabels[0] = new QLabel(
        QStringLiteral("Ha normál kulcshoz a bruttóértéket gépeli be akkor a prg "), this);
    CBfelulrolLabels[1] = new QLabel(QStringLiteral("\"felülről\" számolja az ÁFA-t."), this);
    CBfelulrolLabels[2] = new QLabel(QStringLiteral("-al"), this);
    connect(CBfelulrol, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_showing && index >= 0)
            Model.PrecisionIndex = index;
    });

    cbPenzforgafa = new QCheckBox(QStringLiteral("Pénzforgalmi szemléletű ÁFA"), this);
    cbPenzforgafa->setObjectName(QStringLiteral("cbPenzforgafa"));
    LbPenzforgafa =
        new QLabel(QStringLiteral("A bizonylat ÁFA-ja a kiegyenlítéskor esedékes."), this);
    LbPenzforgafa->setObjectName(QStringLiteral("LbPenzforgafa"));
    connect(cbPenzforgafa, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showing)
            Model.Lines.CashBasisVat = on;
    });
    const bool cashBasisShown = ProgramSettings().ProgramVersion >= QLatin1String("11.00");
    cbPenzforgafa->setVisible(cashBasisShown);
    LbPenzforgafa->setVisible(cashBasisShown);

    PanelHelp = new QWidget(this);
    PanelHelp->setObjectName(QStringLiteral("PanelHelp"));
    PanelHelp->setAutoFillBackground(true);
    PanelHelp->setStyleSheet(QStringLiteral("background-color: green; color: white;"));
    auto *help = new QVBoxLayout(PanelHelp);
    for (const char *text :
         {"Tab, Enter: következő mező", "F2: ÁFA tipus választás", "Fel, Le: előző, következő sor"})
        help->addWidget(new QLabel(QString::fromUtf8(text), PanelHelp));

    // The second OK sits between OK and "&Mégsem", in the tab order too.
    BtnOK = MakeDialogButton(this, "BtnOK",
                             StyleSettings().EnterMovesToNextField() ? QStringLiteral("F9 Rendben")
                                                                     : QStringLiteral("Rendben"));
    BtnOK2 = MakeDialogButton(this, "BtnOK2", QStringLiteral("OK"));
    BtnCancel = MakeDialogButton(this, "BtnCancel", QStringLiteral("&Mégsem"));

    auto *top = new QHBoxLayout;
    top->addWidget(CBFL);
    top->addWidget(LabelPenz);
    top->addWidget(new QLabel(QStringLiteral("ÁFA kötelezettség kelte:"), this));
    top->addWidget(EditAFADatum);
    top->addWidget(LabelAFAzarlat);
    top->addStretch();
    auto *labels = new QHBoxLayout;
    labels->addWidget(BtnF2);
    labels->addWidget(LabelTipus, 1);
    labels->addWidget(LabelAFAkim, 1);
    auto *precision = new QHBoxLayout;
    precision->addWidget(CBfelulrolLabels[0]);
    precision->addWidget(CBfelulrolLabels[1]);
    precision->addWidget(CBfelulrol);
    precision->addWidget(CBfelulrolLabels[2]);
    precision->addStretch();
    auto *lower = new QHBoxLayout;
    lower->addWidget(RGForintosit);
    lower->addWidget(BtnArfolyam);
    auto *cash = new QVBoxLayout;
    cash->addWidget(cbPenzforgafa);
    cash->addWidget(LbPenzforgafa);
    lower->addLayout(cash);
    lower->addWidget(PanelHelp);
    lower->addStretch();
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnOK2);
    buttons->addWidget(BtnCancel);
    lower->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(rows);
    layout->addLayout(labels);
    layout->addLayout(precision);
    layout->addLayout(lower);

    connect(BtnF2, &QPushButton::clicked, this, [this] { BtnF2Click(); });
    connect(CBFL, &QComboBox::activated, this, [this](int index) {
        Model.SetDirection(VatAnalytics::DirectionOfEntry(index));
        ShowLines();
    });
    connect(EditAFADatum, &TdateEdit::Exited, this, [this] { VatDateLeft(); });
    connect(BtnArfolyam, &QPushButton::clicked, this, [this] { BtnArfolyamClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnOK2, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnCancel;
    KeysOf(this).keyDown = [this](QKeyEvent *e) { return KeyDown(e); };
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

TFormAFA2k2::~TFormAFA2k2() = default;

QWidget *TFormAFA2k2::Cell(int row, int column) const
{
    switch (column) {
    case ColType:
        return EditTipus[row];
    case ColRate:
        return EditSz[row];
    case ColGross:
        return EditBrutto[row];
    case ColNet:
        return Editnetto[row];
    case ColVat:
        return EditAFA[row];
    case ColTE:
        return CBTE[row];
    case ColApport:
        return CBAPP[row];
    case ColEU:
        return CBEU[row];
    case ColEVA:
        return CBEVA[row];
    case ColMegoszt:
        return CBMEGOSZT[row];
    case ColExternal:
        return EditEbiz[row];
    default:
        return nullptr;
    }
}

bool TFormAFA2k2::Locate(const QWidget *widget, int &row, int &column) const
{
    for (int r = 0; r < Rows; ++r)
        for (int c = ColType; c <= ColExternal; ++c)
            if (Cell(r, c) == widget) {
                row = r;
                column = c;
                return true;
            }
    return false;
}

bool TFormAFA2k2::IsUsable(int row, int column) const
{
    const QWidget *w = Cell(row, column);
    return w && w->isEnabled() && w->isVisible();
}

int TFormAFA2k2::ForintositIndex() const
{
    return RGForintositItems[1]->isChecked() ? 1 : 0;
}

// ------------------------------------------------------------------ opening

void TFormAFA2k2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated) {
        ShowLines();
        ShowTotals();
        ShowDirection();
        return;
    }
    m_activated = true;
    FormActivate();
}

void TFormAFA2k2::FormActivate()
{
    try {
        Model.Open();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        QTimer::singleShot(0, this, [this] { done(2); });
        return;
    }
    m_showing = true;
    LabelAFAzarlat->setText(Model.ClosingNotices.value(Model.ClosingNotices.size() - 1));
    EditAFADatum->SetValue(Model.VatDate);
    CBfelulrol->clear();
    CBfelulrol->addItems(Model.PrecisionEntries);
    CBfelulrol->setCurrentIndex(Model.PrecisionIndex);
    CBfelulrol->setVisible(Model.PrecisionVisible);
    for (QLabel *l : CBfelulrolLabels)
        l->setVisible(Model.PrecisionVisible);
    cbPenzforgafa->setChecked(Model.Lines.CashBasisVat);
    RGForintosit->setVisible(Model.ForeignCurrency);
    BtnArfolyam->setVisible(Model.ForeignCurrency);
    RGForintositItems[Model.Forintosit == 1 ? 1 : 0]->setChecked(true);
    LabelPenz->setText(Model.in.currency);
    m_showing = false;
    ShowDirection();
    ShowLines();
    ShowTotals();
    EditAFADatum->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------- the rows

void TFormAFA2k2::ScrollTo(int first)
{
    m_firstLine = qBound(1, first, TAFArekordok::LineCount - Rows + 1);
    m_showing = true;
    ScrollBar1->setValue(m_firstLine);
    m_showing = false;
    ShowLines();
}

void TFormAFA2k2::ShowLines()
{
    for (int r = 0; r < Rows; ++r)
        ShowRow(r);
}

void TFormAFA2k2::ShowRow(int row)
{
    const bool before = m_showing;
    m_showing = true;
    const int line = LineOf(row);
    const VatLineRecord &rec = Model.Lines.Record(line);
    EditTipus[row]->setText(rec.AFATIPUS);
    EditSz[row]->setText(rec.AFASZ);
    EditBrutto[row]->SetValue(rec.BRUTTODEV);
    Editnetto[row]->SetValue(rec.NETTODEV);
    EditAFA[row]->SetValue(rec.AFADEV);
    CBTE[row]->setChecked(rec.TE == QLatin1String("I"));
    CBAPP[row]->setChecked(rec.APPORT == QLatin1String("I"));
    CBEU[row]->setChecked(rec.EU == QLatin1String("I"));
    CBEVA[row]->setChecked(rec.EVA == QLatin1String("I"));
    CBMEGOSZT[row]->setChecked(rec.MEGOSZT == QLatin1String("I"));
    EditEbiz[row]->setText(rec.EBIZSZAM);
    const VatLineControls c = Model.Controls(line);
    EditTipus[row]->setEnabled(c.type);
    EditSz[row]->setEnabled(c.rate);
    EditBrutto[row]->setEnabled(c.gross);
    Editnetto[row]->setEnabled(c.net);
    EditAFA[row]->setEnabled(c.vat);
    CBTE[row]->setEnabled(c.te);
    CBAPP[row]->setEnabled(c.apport);
    CBEU[row]->setEnabled(c.eu);
    CBEVA[row]->setEnabled(c.eva);
    CBMEGOSZT[row]->setEnabled(c.megoszt);
    EditEbiz[row]->setEnabled(c.externalNumber);
    m_showing = before;
}

void TFormAFA2k2::StoreRows()
{
    for (int r = 0; r < Rows; ++r) {
        VatLineRecord &rec = Model.Lines.Record(LineOf(r));
        rec.AFATIPUS = NormalizeVatTypeCode(EditTipus[r]->text());
        rec.AFASZ = EditSz[r]->text().trimmed();
        rec.BRUTTODEV = EditBrutto[r]->Value();
        rec.NETTODEV = Editnetto[r]->Value();
        rec.AFADEV = EditAFA[r]->Value();
        rec.TE = flag(CBTE[r]->isChecked());
        rec.APPORT = flag(CBAPP[r]->isChecked());
        rec.EU = flag(CBEU[r]->isChecked());
        rec.EVA = flag(CBEVA[r]->isChecked());
        rec.MEGOSZT = flag(CBMEGOSZT[r]->isChecked());
        rec.EBIZSZAM = EditEbiz[r]->text();
    }
    Model.RecomputeTotals();
}

void TFormAFA2k2::ShowTotals()
{
    Sbrutto->setText(MoneyText(Model.Gross));
    SNetto->setText(MoneyText(Model.Net));
    SAFA->setText(MoneyText(Model.Vat));
}

void TFormAFA2k2::ShowLabels(int row)
{
    LabelAFAkim->setText(Model.ReturnRowsLabel(LineOf(row)));
    LabelTipus->setText(Model.TypeLabel(LineOf(row)));
}

void TFormAFA2k2::ShowDirection()
{
    const bool before = m_showing;
    m_showing = true;
    CBFL->setCurrentIndex(Model.ShownDirectionEntry);
    CBFL->setEnabled(Model.Editable);
    m_showing = before;
}

// ------------------------------------------------------------ field rules

bool TFormAFA2k2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return QDialog::eventFilter(watched, event);
    int row = 0;
    int column = 0;
    if (m_showing || !Locate(static_cast<QWidget *>(watched), row, column) ||
        !MovesWithinTheForm(static_cast<QFocusEvent *>(event)))
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn)
        FieldEntered(row, column);
    else
        FieldLeft(row, column);
    return QDialog::eventFilter(watched, event);
}

void TFormAFA2k2::FieldEntered(int row, int column)
{
    m_currentRow = row;
    if (column == ColType) {
        Model.EnterType(LineOf(row));
        ShowRow(row);
    }
    ShowLabels(row);
}

void TFormAFA2k2::FieldLeft(int row, int column)
{
    const int line = LineOf(row);
    switch (column) {
    case ColType:
        Model.LeaveType(line, EditTipus[row]->text(), [this](const QStringList &entries) {
            return ChooseVatType(entries, this);
        });
        ShowRow(row);
        ShowDirection();
        ShowTotals();
        ShowLabels(row);
        break;
    case ColRate:
        if (!Model.LeaveRate(line, EditSz[row]->text())) {
            QLineEdit *rate = EditSz[row];
            QTimer::singleShot(0, rate, [rate] { rate->setFocus(Qt::OtherFocusReason); });
        }
        break;
    case ColExternal:
        Model.Lines.Record(line).EBIZSZAM = EditEbiz[row]->text();
        break;
    default:
        break;
    }
}

void TFormAFA2k2::AmountLeft(int row, int column)
{
    if (m_showing)
        return;
    const int line = LineOf(row);
    if (column == ColGross)
        Model.LeaveGross(line, EditBrutto[row]->Value(), row + 1);
    else if (column == ColNet)
        Model.LeaveNet(line, Editnetto[row]->Value(), row + 1);
    else
        Model.LeaveVat(line, EditAFA[row]->Value(), row + 1);
    ShowRow(row);
    ShowTotals();
}

void TFormAFA2k2::FlagToggled(int row, int column, bool on)
{
    if (m_showing)
        return;
    VatLineRecord &rec = Model.Lines.Record(LineOf(row));
    QString *target = column == ColTE       ? &rec.TE
                      : column == ColApport ? &rec.APPORT
                      : column == ColEU     ? &rec.EU
                      : column == ColEVA    ? &rec.EVA
                                            : &rec.MEGOSZT;
    *target = flag(on);
    ShowLabels(row);
}

void TFormAFA2k2::VatDateLeft()
{
    if (m_showing || EditAFADatum->Value() == Model.VatDate)
        return;
    Model.SetVatDate(EditAFADatum->Value());
    ShowLines();
    if (!m_accepting)
        EditTipus[0]->setFocus(Qt::OtherFocusReason);
}

// --------------------------------------------------------------- the keys

void TFormAFA2k2::MoveTo(int line, int column)
{
    if (line < 1 || line > TAFArekordok::LineCount)
        return;
    int first = m_firstLine;
    if (line < first)
        first = line;
    else if (line > first + Rows - 1)
        first = line - Rows + 1;
    if (first != m_firstLine) {
        // The field being left keeps its rules for the line it shows.
        if (QWidget *f = focusWidget())
            f->clearFocus();
        StoreRows();
        ScrollTo(first);
    }
    const int row = line - m_firstLine;
    int target = column;
    while (target <= ColExternal && !IsUsable(row, target))
        ++target;
    if (target > ColExternal)
        target = ColType;
    Cell(row, target)->setFocus(Qt::TabFocusReason);
}

bool TFormAFA2k2::KeyDown(QKeyEvent *e)
{
    QWidget *focus = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (focus == EditAFADatum && enter) {
        EditTipus[0]->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (e->key() == Qt::Key_F2) {
        if (Model.Editable)
            BtnF2Click();
        return true;
    }
    int row = 0;
    int column = 0;
    if (!Locate(focus, row, column))
        return false;
    const int line = LineOf(row);
    switch (e->key()) {
    case Qt::Key_Tab:
        if (e->modifiers() & Qt::ShiftModifier)
            break;
        for (int c = column + 1; c <= ColExternal; ++c)
            if (IsUsable(row, c)) {
                Cell(row, c)->setFocus(Qt::TabFocusReason);
                return true;
            }
        if (line < TAFArekordok::LineCount)
            MoveTo(line + 1, ColType);
        else
            BtnOK->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Backtab:
        for (int c = column - 1; c >= ColType; --c)
            if (IsUsable(row, c)) {
                Cell(row, c)->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        if (line > 1)
            MoveTo(line - 1, ColType);
        return true;
    case Qt::Key_Up:
        MoveTo(line - 1, column);
        return true;
    case Qt::Key_Down:
        MoveTo(line + 1, column);
        return true;
    default:
        break;
    }
    if (e->key() == Qt::Key_Tab) { // Shift+Tab as some platforms send it
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        return KeyDown(&back);
    }
    return false;
}

void TFormAFA2k2::BtnF2Click()
{
    if (!Model.Editable)
        return;
    const int row = m_currentRow;
    const std::optional<QString> chosen = ChooseVatType(Model.ChooserEntries(), this);
    if (!chosen)
        return;
    EditTipus[row]->setText(NormalizeVatTypeCode(*chosen));
    Model.LeaveType(LineOf(row), EditTipus[row]->text(), nullptr);
    ShowRow(row);
    ShowDirection();
    ShowLabels(row);
    EditSz[row]->setFocus(Qt::TabFocusReason);
}

// --------------------------------------------------------------- buttons

void TFormAFA2k2::BtnOKClick()
{
    // F9 in a field: the field's rules run first, as if it had been left.
    if (QWidget *f = focusWidget()) {
        int row = 0;
        int column = 0;
        m_accepting = true;
        if (Locate(f, row, column) || f == EditAFADatum)
            f->clearFocus();
        m_accepting = false;
    }
    if (!CheckDateField(EditAFADatum))
        return;
    StoreRows();
    if (EditAFADatum->Value() != Model.VatDate)
        Model.SetVatDate(EditAFADatum->Value());
    const bool accepted = Model.Accept([this](int line) { ScrollTo(line); });
    if (accepted) {
        done(1);
        return;
    }
    ScrollTo(1);
    EditTipus[0]->setFocus(Qt::OtherFocusReason);
}

void TFormAFA2k2::BtnArfolyamClick()
{
    VatLawRateRequest request;
    request.vatContent = Model.PayableGross - Model.PayableNet;
    request.currency = Model.in.currency;
    request.rateLabel = QStringLiteral("ÁFA átszámítási árfolyam");
    request.dateText = EditAFADatum->text();
    request.rate = Model.StoredRate > 0 ? Model.StoredRate : Model.ConversionRate;
    if (const std::optional<double> rate = RunVatLawRateDialog(request, Master, this))
        Model.ConversionRate = *rate;
}

void TFormAFA2k2::done(int result)
{
    Model.ComputeSpecialTotals();
    Model.Close();
    QDialog::done(result);
}

} // namespace wz
