#include "vouchers/postinglines/formkapcsbizker.h"

#include "core/browser/datasetmodel.h"
#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/platform/prompts.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "masterdata/journals/formnaplok.h"
#include "masterdata/partners/formpartnerek.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include <tuple>

namespace wz {

bool ChosenVoucherIntoLine(LinkedSearchForm &form, TKontirRekord &line)
{
    if (ExecModal(form) != QDialog::Accepted)
        return false;
    line.KAPCSBIZ_EV = QString::number(form.ChosenYear());
    line.KAPCSBIZ_TIP = form.ChosenJournal();
    line.KAPCSBIZ_BSZ = form.ChosenNumber();
    return true;
}

VoucherDetailsOpener &OpenVoucherDetailsHook()
{
    static VoucherDetailsOpener opener;
    return opener;
}

namespace {

QString OkCaption()
{
    return StyleSettings().EnterMovesToNextField() ? QStringLiteral(" F9 &Rendben")
                                                   : QStringLiteral(" &Rendben");
}

} // namespace

// --- the shared grid ----------------------------------------------------------

LinkedSearchForm::LinkedSearchForm(TUniSQLDatabase &company, QWidget *owner)
    : QDialog(owner), m_company(company), m_model(new TDataSetModel(this))
{
    m_query.SetDatabase(&m_company);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->SetDataSet(&m_query);
    Grid->setModel(m_model);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { TitleClicked(column + 1); });
    BtnReszletek = MakeDialogButton(this, "BtnReszletek", QStringLiteral("Részletek"));
    BtnReszletek->setEnabled(false);
    BtnOK = MakeDialogButton(this, "BtnOK", OkCaption());
    BtnCancel = MakeDialogButton(this, "BtnCancel", QStringLiteral("&Mégsem"));
    connect(BtnReszletek, &QPushButton::clicked, this, [this] { BtnReszletekClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    KeysOf(this).cancel = BtnCancel;
}

void LinkedSearchForm::RunSearch(const QString &sql)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_query.Close();
    m_query.SetSQL(sql);
    try {
        m_query.Open();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    m_model->Reload();
    QApplication::restoreOverrideCursor();
    m_searched = true;
    if (RowCount() > 0)
        Grid->selectRow(0);
    BtnReszletek->setEnabled(RowCount() > 0 && bool(OpenVoucherDetailsHook()));
    Grid->setFocus(Qt::OtherFocusReason);
}

int LinkedSearchForm::RowCount() const
{
    return m_model->rowCount();
}

QString LinkedSearchForm::Cell(int column) const
{
    const int row = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : 0;
    if (row < 0 || row >= RowCount())
        return QString();
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString().trimmed();
}

int LinkedSearchForm::ChosenYear() const
{
    return Cell(0).toInt();
}

QString LinkedSearchForm::ChosenJournal() const
{
    return Cell(1);
}

QString LinkedSearchForm::ChosenNumber() const
{
    return Cell(2);
}

void LinkedSearchForm::BtnReszletekClick()
{
    if (!OpenVoucherDetailsHook() || RowCount() == 0)
        return;
    OpenVoucherDetailsHook()(this, Cell(0), Cell(1), Cell(2));
    Grid->setFocus(Qt::OtherFocusReason);
}

void LinkedSearchForm::LayOut(QLayout *top, std::initializer_list<QWidget *> ownButtons)
{
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : ownButtons)
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(BtnReszletek);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(Grid, 1);
    main->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (m_searched)
            accept();
    });
}

bool LinkedSearchForm::GridEnter(QKeyEvent *e)
{
    if (!Grid->hasFocus() || (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter))
        return false;
    if (BtnOK->isEnabled())
        BtnOK->click();
    return true;
}

// --- the open-item search --------------------------------------------------------

TFormKapcsBizker::TFormKapcsBizker(TUniSQLDatabase &company, QWidget *owner)
    : LinkedSearchForm(company, owner)
{
    setObjectName(QStringLiteral("FormKapcsBizker"));
    setWindowTitle(QStringLiteral("Bizonylat keresés"));
    const char *captions[] = {"Napló,Bizszám", "Ebizszám",           "Biz.kelte",
                              "Partner",       "\"Nyitott\" összeg", "Munkaszám"};
    for (int i = 0; i < 6; ++i) {
        RBKriterium[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        RBKriterium[i]->setObjectName(QStringLiteral("RBKriterium%1").arg(i + 1));
        connect(RBKriterium[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                SetCriterion(OpenItemCriterion(i));
        });
    }
    SpinEv = new QSpinBox(this);
    SpinEv->setObjectName(QStringLiteral("SpinEv"));
    SpinEv->setRange(1900, 2100);
    EditNaplo = MakeLineEdit(this, "EditNaplo", 2);
    EditBizszam = MakeLineEdit(this, "EditBizszam");
    EditEbiz = MakeLineEdit(this, "EditEbiz", 60);
    EditDatum = new TdateEdit(this);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    EditPartner = MakeLineEdit(this, "EditPartner");
    connect(EditPartner, &QLineEdit::editingFinished, this, [this] { PartnerLeft(); });
    EditOsszeg = new TCurrencyEdit(this);
    EditOsszeg->setObjectName(QStringLiteral("EditOsszeg"));
    CB10 = new QCheckBox(QStringLiteral("+ - 10% megengedve"), this);
    CB10->setObjectName(QStringLiteral("CB10"));
    EditMunkaszam = MakeLineEdit(this, "EditMunkaszam");
    CBNyitott =
        new QCheckBox(QStringLiteral("Csak \"nyitott\" Kiszla, Beszla, Nyitó bizonylatok"), this);
    CBNyitott->setObjectName(QStringLiteral("CBNyitott"));
    CBNyitott->setChecked(true);
    BtnKeres = MakeDialogButton(this, "BtnKeres", QStringLiteral("F7 &Keresés"));
    PanelWait = new QLabel(QStringLiteral("Türelmet kérek..."), this);
    PanelWait->setVisible(false);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Év:"), this), 0, 0);
    grid->addWidget(SpinEv, 0, 1);
    grid->addWidget(RBKriterium[0], 1, 0);
    grid->addWidget(EditNaplo, 1, 1);
    grid->addWidget(EditBizszam, 1, 2);
    grid->addWidget(RBKriterium[1], 2, 0);
    grid->addWidget(EditEbiz, 2, 1, 1, 2);
    grid->addWidget(RBKriterium[2], 3, 0);
    grid->addWidget(EditDatum, 3, 1);
    grid->addWidget(RBKriterium[3], 4, 0);
    grid->addWidget(EditPartner, 4, 1);
    grid->addWidget(RBKriterium[4], 5, 0);
    grid->addWidget(EditOsszeg, 5, 1);
    grid->addWidget(CB10, 5, 2);
    grid->addWidget(RBKriterium[5], 6, 0);
    grid->addWidget(EditMunkaszam, 6, 1);
    grid->addWidget(CBNyitott, 7, 0, 1, 3);
    LayOut(grid, {BtnKeres, PanelWait});

    connect(BtnKeres, &QPushButton::clicked, this, [this] { BtnKeresClick(); });
    KeysOf(this).ok = BtnOK;
    KeysOf(this).keyDown = [this](QKeyEvent *e) {
        if (GridEnter(e))
            return true;
        if (e->key() == Qt::Key_F7) {
            BtnKeresClick();
            return true;
        }
        const bool choose = e->key() == Qt::Key_F2 || e->key() == Qt::Key_Down;
        if (choose && EditNaplo->hasFocus()) {
            ChooseJournalHere();
            return true;
        }
        if (choose && EditPartner->hasFocus()) {
            ChoosePartnerHere();
            return true;
        }
        return false;
    };
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormKapcsBizker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    SpinEv->setValue(ProgramSettings().CurrentYear.toInt() > 0
                         ? ProgramSettings().CurrentYear.toInt()
                         : QDate::currentDate().year());
    EditDatum->SetValue(QDate::currentDate());
    EditOsszeg->SetValue(0);
    RBKriterium[int(OpenItemCriterion::ExternalNumber)]->setChecked(true);
    SetCriterion(OpenItemCriterion::ExternalNumber);
    EditEbiz->setFocus(Qt::OtherFocusReason);
}

void TFormKapcsBizker::SetCriterion(OpenItemCriterion c)
{
    EditNaplo->setEnabled(c == OpenItemCriterion::JournalNumber);
    EditBizszam->setEnabled(c == OpenItemCriterion::JournalNumber);
    EditEbiz->setEnabled(c == OpenItemCriterion::ExternalNumber);
    EditDatum->setEnabled(c == OpenItemCriterion::Date);
    EditPartner->setEnabled(c == OpenItemCriterion::Partner);
    EditOsszeg->setEnabled(c == OpenItemCriterion::OpenAmount);
    CB10->setEnabled(c == OpenItemCriterion::OpenAmount);
    EditMunkaszam->setEnabled(c == OpenItemCriterion::WorkNumber);
    BtnOK->setEnabled(false);
    m_searched = false;
}

OpenItemSearch TFormKapcsBizker::Search() const
{
    OpenItemSearch s;
    s.year = SpinEv->value();
    for (int i = 0; i < 6; ++i)
        if (RBKriterium[i]->isChecked())
            s.criterion = OpenItemCriterion(i);
    s.journal = EditNaplo->text();
    s.number = EditBizszam->text();
    s.externalNumber = EditEbiz->text();
    s.date = EditDatum->Value();
    s.partner = EditPartner->text();
    s.openAmount = EditOsszeg->Value();
    s.tenPercent = CB10->isChecked();
    s.workNumber = EditMunkaszam->text();
    s.onlyOpenInvoices = CBNyitott->isChecked();
    s.orderColumn = m_order;
    return s;
}

void TFormKapcsBizker::PartnerLeft()
{
    if (!EditPartner->text().trimmed().isEmpty())
        EditPartner->setText(CompleteSearchPartner(EditPartner->text()));
}

void TFormKapcsBizker::BtnKeresClick()
{
    if (EditDatum->isEnabled() && !CheckDateField(EditDatum))
        return;
    PanelWait->setVisible(true);
    RunSearch(OpenItemSearchSql(Search()));
    PanelWait->setVisible(false);
    Grid->setColumnWidth(3, 270);
    BtnOK->setEnabled(true);
}

void TFormKapcsBizker::TitleClicked(int column)
{
    m_order = column;
    RunSearch(OpenItemSearchSql(Search()));
    Grid->setColumnWidth(3, Grid->columnWidth(2) * 3 / 2);
    m_model->SetSortField(m_model->FieldNameAt(column - 1));
    BtnOK->setEnabled(true);
}

void TFormKapcsBizker::ChooseJournalHere()
{
    QString code = EditNaplo->text();
    ChooseJournal(m_company, QString::number(SpinEv->value()), code);
    if (!code.isEmpty())
        EditNaplo->setText(code);
}

void TFormKapcsBizker::ChoosePartnerHere()
{
    const QString code = ChoosePartner(QString());
    if (!code.isEmpty())
        EditPartner->setText(CompleteSearchPartner(code.left(6) + QLatin1Char('-') + code.mid(6)));
}

bool FindLinkedVoucher(TUniSQLDatabase &company, const QString &partner, QString &year,
                       QString &journal, QString &number, QWidget *owner)
{
    TFormKapcsBizker form(company, owner);
    form.EditNaplo->setText(journal);
    form.EditPartner->setText(partner);
    if (ExecModal(form) != QDialog::Accepted)
        return false;
    if (form.RowCount() == 0) {
        year.clear();
        journal.clear();
        number.clear();
        return true;
    }
    year = QString::number(form.ChosenYear());
    journal = form.ChosenJournal();
    number = form.ChosenNumber();
    return true;
}

// --- the searches from a first year --------------------------------------------------

LinkedYearSearchForm::LinkedYearSearchForm(TUniSQLDatabase &company, int firstYear,
                                           const QString &chooseCaption, QWidget *owner)
    : LinkedSearchForm(company, owner)
{
    SpinEv = new QSpinBox(this);
    SpinEv->setObjectName(QStringLiteral("SpinEv"));
    SpinEv->setRange(1900, 2500);
    SpinEv->setValue(firstYear);
    CBKifizetetlen = new QCheckBox(QStringLiteral("Csak a kifizetetlen bizonylatok"), this);
    CBKifizetetlen->setChecked(true);
    BtnKeres = MakeDialogButton(this, "BtnKeres", QStringLiteral("F2 &Keresés inditása"));
    BtnOK->setText(chooseCaption);
    BtnOK->setEnabled(false);
    connect(BtnKeres, &QPushButton::clicked, this, [this] { BtnKeresClick(); });
    KeysOf(this).ok = BtnOK;
    KeysOf(this).keyDown = [this](QKeyEvent *e) {
        if (GridEnter(e))
            return true;
        if (e->key() == Qt::Key_F2) {
            BtnKeresClick();
            return true;
        }
        return OwnKey(e);
    };
}

void LinkedYearSearchForm::BtnKeresClick()
{
    RunSearch(SearchSql());
    BtnOK->setEnabled(RowCount() > 0);
}

void LinkedYearSearchForm::TitleClicked(int column)
{
    m_order = column;
    BtnKeresClick();
    m_model->SetSortField(m_model->FieldNameAt(column - 1));
}

// --- the search by original number --------------------------------------------------

TFormkbkerEbsz::TFormkbkerEbsz(TUniSQLDatabase &company, const QString &direction, int firstYear,
                               QWidget *owner)
    : LinkedYearSearchForm(company, firstYear, QStringLiteral("&Választ"), owner),
      m_direction(direction)
{
    setObjectName(QStringLiteral("FormkbkerEbsz"));
    setWindowTitle(QStringLiteral("Kapcsolodó bizonylat keresés Eredeti bizszám  szerint"));
    LabelOldal = new QLabel(ExternalNumberSideLabel(direction), this);
    EditEbiz = new QComboBox(this);
    EditEbiz->setObjectName(QStringLiteral("EditEbiz"));
    EditEbiz->setEditable(true);
    setTabOrder(SpinEv, EditEbiz);

    auto *top = new QHBoxLayout;
    top->addWidget(LabelOldal);
    top->addWidget(SpinEv);
    top->addWidget(EditEbiz, 1);
    top->addWidget(CBKifizetetlen);
    top->addWidget(BtnKeres);
    LayOut(top);
    connect(SpinEv, &QSpinBox::valueChanged, this, [this] { m_listFilled = false; });
    connect(EditEbiz, &QComboBox::activated, this, [this] { BtnKeresClick(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

bool TFormkbkerEbsz::OwnKey(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Down && EditEbiz->hasFocus())
        FillNumberList();
    return false;
}

ExternalNumberSearch TFormkbkerEbsz::Search() const
{
    ExternalNumberSearch s;
    s.direction = m_direction;
    s.firstYear = SpinEv->value();
    s.text = EditEbiz->currentText();
    s.onlyUnpaid = CBKifizetetlen->isChecked();
    s.orderColumn = m_order;
    return s;
}

QString TFormkbkerEbsz::SearchSql() const
{
    return ExternalNumberSearchSql(Search());
}

void TFormkbkerEbsz::FillNumberList()
{
    if (m_listFilled)
        return;
    m_listFilled = true;
    const QString typed = EditEbiz->currentText();
    TUniSQLQuery q;
    q.SetDatabase(&m_company);
    q.SetSQL(ExternalNumberListSql(Search()));
    q.Open();
    EditEbiz->clear();
    for (q.First(); !q.Eof(); q.Next())
        EditEbiz->addItem(q.Fields(0).AsString().trimmed());
    EditEbiz->setCurrentText(typed);
}

void TFormkbkerEbsz::BtnKeresClick()
{
    EditEbiz->setCurrentText(EditEbiz->currentText().toUpper());
    LinkedYearSearchForm::BtnKeresClick();
}

// --- the search by partner name --------------------------------------------------------

TFormkbkerpart::TFormkbkerpart(TUniSQLDatabase &company, const QString &direction, int firstYear,
                               const QString &partnerName, QWidget *owner)
    : LinkedYearSearchForm(company, firstYear, QStringLiteral("Választ"), owner)
{
    setObjectName(QStringLiteral("Formkbkerpart"));
    setWindowTitle(QStringLiteral("Kapcsolodó bizonylat keresés partner szerint"));
    EditNev = new QComboBox(this);
    EditNev->setObjectName(QStringLiteral("EditNev"));
    EditNev->setEditable(true);
    CBTartozik = new QCheckBox(QStringLiteral("Csak T31*, T45*"), this);
    CBTartozik->setChecked(direction == QStringLiteral("+"));
    CBKovetel = new QCheckBox(QStringLiteral("Csak K45*, K31* "), this);
    CBKovetel->setChecked(direction == QStringLiteral("-"));
    setTabOrder(SpinEv, EditNev);
    setTabOrder(CBKovetel, BtnKeres);

    TUniSQLQuery names;
    names.SetDatabase(&m_company);
    names.SetSQL(QStringLiteral("SELECT DISTINCT PNEV1 FROM PARTNER ORDER BY PNEV1"));
    names.Open();
    for (names.First(); !names.Eof(); names.Next())
        EditNev->addItem(names.Fields(0).AsString().trimmed());
    EditNev->setCurrentText(partnerName);

    auto *top = new QGridLayout;
    top->addWidget(SpinEv, 0, 0);
    top->addWidget(EditNev, 0, 1);
    top->addWidget(BtnKeres, 0, 2);
    top->addWidget(CBKifizetetlen, 1, 0);
    top->addWidget(CBTartozik, 1, 1);
    top->addWidget(CBKovetel, 1, 2);
    LayOut(top);
    connect(EditNev, &QComboBox::activated, this, [this] { BtnKeresClick(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

PartnerNameSearch TFormkbkerpart::Search() const
{
    PartnerNameSearch s;
    s.firstYear = SpinEv->value();
    s.name = EditNev->currentText();
    s.onlyUnpaid = CBKifizetetlen->isChecked();
    s.debit3145 = CBTartozik->isChecked();
    s.credit4531 = CBKovetel->isChecked();
    s.orderColumn = m_order;
    return s;
}

QString TFormkbkerpart::SearchSql() const
{
    return PartnerNameSearchSql(Search());
}

// --- the amount question -------------------------------------------------------------

TFormOssz3Bekero::TFormOssz3Bekero(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormOssz3Bekero"));
    setWindowTitle(QStringLiteral("Összeg Kapcsolódó biz. pénznemében"));
    LabelPenznem = new QLabel(this);
    LabelPenznem->setObjectName(QStringLiteral("LabelPenznem"));
    Osszeg3Edit = new TCurrencyEdit(this);
    Osszeg3Edit->setObjectName(QStringLiteral("Osszeg3Edit"));
    eddatum = new TdateEdit(this);
    eddatum->setObjectName(QStringLiteral("eddatum"));
    std::tie(BtnOK, BtnCancel) = MakeOkCancelButtons(this, "BtnOK", "BtnCancel", OkButtonCaption());
    auto *row1 = new QHBoxLayout;
    row1->addWidget(Osszeg3Edit);
    row1->addWidget(LabelPenznem);
    auto *row2 = new QHBoxLayout;
    row2->addWidget(new QLabel(QStringLiteral("Deviza átszámítás  a"), this));
    row2->addWidget(eddatum);
    row2->addWidget(new QLabel(QStringLiteral("-i árfolyamon"), this));
    auto *buttons = MakeButtonRow({BtnOK, BtnCancel});
    auto *main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addLayout(row1);
    main->addLayout(row2);
    main->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormOssz3Bekero::BtnOKClick()
{
    // F9 may come while the amount field still has the focus.
    Osszeg3Edit->clearFocus();
    if (!CheckDateField(eddatum))
        return;
    m_amount = Osszeg3Edit->Value();
    m_day = eddatum->Value();
    accept();
}

std::optional<double> AskLinkedVoucherAmount(QWidget *beside, double proposed,
                                             const QString &currency, QDate &day)
{
    TFormOssz3Bekero form(beside ? beside->window() : nullptr);
    form.LabelPenznem->setText(currency);
    form.Osszeg3Edit->SetValue(proposed);
    form.eddatum->SetValue(day);
    if (beside)
        form.move(beside->mapToGlobal(QPoint(100, -50)));
    if (ExecModal(form) != QDialog::Accepted)
        return std::nullopt;
    day = form.Day();
    return form.Amount();
}

} // namespace wz
