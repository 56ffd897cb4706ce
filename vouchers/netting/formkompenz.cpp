#include "vouchers/netting/formkompenz.h"

#include "core/db/formdb.h"
#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/platform/process.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/text/amounttext.h"
#include "core/text/money.h"
#include "masterdata/journals/journals.h"
#include "masterdata/partners/formpartnerek.h"
#include "masterdata/rates/formatszamit.h"
#include "masterdata/settlement/settlement.h"
#include "vouchers/netting/nettingengine.h"
#include "vouchers/netting/nettingentry.h"
#include "vouchers/netting/nettingletters.h"
#include "vouchers/netting/nettingposting.h"
#include "vouchers/netting/nettingselection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace wz {

namespace {

QString KompDateText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// Column titles and widths of the grid.
struct KompColumn {
    const char *title;
    int width;
};
const KompColumn kKompColumns[] = {{"Érvényes", 86},       {"Év", 54},        {"Napló", 40},
                                   {"Bizonylatszám", 104}, {"Esedékes", 100}, {"Összeg", 94},
                                   {"Kompenzálva", 94},    {"Tartozik", 80},  {"Követel", 80},
                                   {"E.bizszám", 80}};
constexpr int kTickColumn = 0;
constexpr int kNettedColumn = 6;

// Tab steps over the read-only cells: from a tick to the row's netted
// amount, from there to the next row's tick.
class KompGrid : public QTableView {
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex at = currentIndex();
        if (!at.isValid() || (action != MoveNext && action != MovePrevious))
            return QTableView::moveCursor(action, modifiers);
        const int rows = model()->rowCount();
        int row = at.row();
        int column = at.column();
        if (action == MoveNext) {
            if (column < kNettedColumn) {
                column = kNettedColumn;
            } else if (row + 1 < rows) {
                ++row;
                column = kTickColumn;
            }
        } else {
            if (column > kTickColumn) {
                column = kTickColumn;
            } else if (row > 0) {
                --row;
                column = kNettedColumn;
            }
        }
        return model()->index(row, column);
    }
};

} // namespace

// --- the item list ------------------------------------------------------------

NettingRequest TKompSzlaRekordok::LoadItems(TUniSQLDatabase &company, const QString &privateFolder,
                                            const NettingRequest &request, bool currentYearOnly,
                                            bool watchTransferMarks,
                                            const std::function<void(const QString &)> &progress)
{
    WriteNettingRequest(privateFolder, request);
    QFile::remove(privateFolder + kNettingItemFile);
    RunNettingCollection(company, privateFolder,
                         {.currentYearOnly = currentYearOnly,
                          .watchTransferMarks = watchTransferMarks,
                          .progress = progress});
    const NettingRequest back = ReadNettingRequest(privateFolder);
    bool more = false;
    Items = ReadNettingItems(privateFolder, kNettingItemLimit, &more);
    if (more)
        ShowError(QStringLiteral("Túl sok nyitott tétel van!"),
                  QStringLiteral("max(%1lehet.)").arg(kNettingItemLimit));
    std::stable_sort(Items.begin(), Items.end(), [](const NettingItem &a, const NettingItem &b) {
        return a.dueDate < b.dueDate;
    });
    return back;
}

void TKompSzlaRekordok::ProposeSelection()
{
    wz::ProposeSelection(Items);
}

// --- the grid -----------------------------------------------------------------

TKompSzlaModel::TKompSzlaModel(TKompSzlaRekordok &list, QObject *parent)
    : QAbstractTableModel(parent), m_list(list)
{
}

int TKompSzlaModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.Count();
}

int TKompSzlaModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(std::size(kKompColumns));
}

QVariant TKompSzlaModel::data(const QModelIndex &index, int role) const
{
    const NettingItem &i = m_list.Items[size_t(index.row())];
    const int c = index.column();
    if (role == Qt::CheckStateRole && c == kTickColumn)
        return i.selected ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::BackgroundRole) {
        if (c == kNettedColumn)
            return QColor(i.selected ? Qt::white : QColor(0xC0, 0xC0, 0xC0));
        if (c != kTickColumn)
            return QColor(Qt::cyan);
        return QVariant();
    }
    if (role == Qt::TextAlignmentRole && (c == 5 || c == 6))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    switch (c) {
    case 0:
        return i.selected ? QStringLiteral("Érvényes") : QStringLiteral("Nem érv.");
    case 1:
        return i.year;
    case 2:
        return i.journal;
    case 3:
        return i.number;
    case 4:
        return i.dueDate;
    case 5:
        return MoneyText(i.openAmount);
    case 6:
        return role == Qt::EditRole ? QString::number(i.netted, 'f', 2) : MoneyText(i.netted);
    case 7:
        return i.debitAccount;
    case 8:
        return i.creditAccount;
    default:
        return i.externalNumber;
    }
}

bool TKompSzlaModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    NettingItem &i = m_list.Items[size_t(index.row())];
    if (index.column() == kTickColumn && role == Qt::CheckStateRole) {
        i.selected = value.toInt() == Qt::Checked;
    } else if (index.column() == kNettedColumn && role == Qt::EditRole) {
        const std::optional<double> amount = ParseAmountText(value.toString());
        if (!amount)
            return false;
        i.netted = *amount;
    } else {
        return false;
    }
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    if (Changed)
        Changed();
    return true;
}

QVariant TKompSzlaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return QString::fromUtf8(kKompColumns[section].title);
}

Qt::ItemFlags TKompSzlaModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (ReadOnly)
        return f;
    if (index.column() == kTickColumn)
        f |= Qt::ItemIsUserCheckable;
    if (index.column() == kNettedColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

void TKompSzlaModel::Reload()
{
    beginResetModel();
    endResetModel();
}

// --- the form -----------------------------------------------------------------

TFormKompenz::TFormKompenz(TUniSQLDatabase &company, TUniSQLDatabase &master, QWidget *parent)
    : QDialog(parent), m_company(company), m_master(master)
{
    setObjectName(QStringLiteral("FormKompenz"));
    setWindowTitle(QStringLiteral("Kompenzálás"));
    const QString help = ProgramSettings().ProgramDir + QStringLiteral("kompenz.hlp");
    SetApplicationHelpFile(FileExistsAnyCase(help)
                               ? help
                               : ProgramSettings().ProgramDir + QStringLiteral("wzuno.hlp"));

    EditEv = MakeLineEdit(this, "EditEv", 4);
    EditNaplo = MakeLineEdit(this, "EditNaplo", 2);
    UppercaseAsTyped(EditNaplo);
    EditBizszam = MakeLineEdit(this, "EditBizszam", 10);
    EditDatum = MakeLineEdit(this, "EditDatum", 10);
    SpinHo = MakeSpinBox(this, "SpinHo", 0, 14, 0);
    EditPazon = MakeLineEdit(this, "EditPazon", 9);
    BtnParval = MakeFormButton(this, "BtnParval", QStringLiteral("F2"));
    LabelPnev = new QLabel(this);
    LabelPnev->setObjectName(QStringLiteral("LabelPnev"));
    EditSzoveg = MakeLineEdit(this, "EditSzoveg", 40);
    ComboPenznem = new QComboBox(this);
    ComboPenznem->setObjectName(QStringLiteral("ComboPenznem"));
    ComboPenznem->addItems(CurrencyList());

    SpinHoSzur = MakeSpinBox(this, "SpinHoSzur", 0, 12, 12);
    EditSzamlak = MakeLineEdit(this, "EditSzamlak", 80);
    EditSzamlak->setText(QStringLiteral("31,45"));
    EditFizTol = MakeLineEdit(this, "EditFizTol", 10);
    EditFizIg = MakeLineEdit(this, "EditFizIg", 10);
    CbUtalas = new QCheckBox(QStringLiteral("Utalás jelzést figyelni"), this);
    CbUtalas->setObjectName(QStringLiteral("CbUtalas"));
    CbUtalas->setToolTip(
        QStringLiteral("Ha be van jelölve, akkor azokat a BE/KJ számlákat figyelmen "
                       "kivül hagyja amik utaláshoz lettek bejelölve."));
    CbTargyev = new QCheckBox(QStringLiteral("Csak a tárgyévi kompenzálható bizonylatok"), this);
    CbTargyev->setObjectName(QStringLiteral("CbTargyev"));

    m_model = new TKompSzlaModel(List, this);
    m_model->Changed = [this] { CheckBoxClick(); };
    Grid = new KompGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(m_model);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < int(std::size(kKompColumns)); ++c)
        Grid->setColumnWidth(c, kKompColumns[c].width);
    Grid->setMinimumWidth(860);
    connect(Grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!current.isValid() || current.row() >= List.Count())
                    return;
                const NettingItem &i = List.Items[size_t(current.row())];
                LabelEbizszam->setText(i.externalNumber);
                LabelKelte->setText(i.performanceDate);
                LabelEsedekes->setText(i.dueDate);
            });

    auto footerLabel = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    LabelOsszT = footerLabel("LabelOsszT");
    LabelOsszK = footerLabel("LabelOsszK");
    LabelMaradKov = footerLabel("LabelMaradKov");
    LabelMaradTart = footerLabel("LabelMaradTart");
    LabelEbizszam = footerLabel("LabelEbizszam");
    LabelKelte = footerLabel("LabelKelte");
    LabelEsedekes = footerLabel("LabelEsedekes");
    LabelProgress = footerLabel("LabelProgress");

    BtnOK = MakeFormButton(this, "BtnOK", QStringLiteral("&Rendben"));
    BtnCancel = MakeFormButton(this, "BtnCancel", QStringLiteral("&Mégsem"));
    BtnClose = MakeFormButton(this, "BtnClose", QStringLiteral("&Bezárás"));
    BtnSugo = MakeFormButton(this, "BtnSugo", QStringLiteral("&Súgó"));
    BtnBeallitasok = MakeFormButton(this, "BtnBeallitasok", QStringLiteral("&Beállítások"));
    BtnMind = MakeFormButton(this, "BtnMind", QStringLiteral("&Mind"));
    BtnEgyikSem = MakeFormButton(this, "BtnEgyikSem", QStringLiteral("Egyik sem"));
    BtnSzamol =
        MakeFormButton(this, "BtnSzamol", QStringLiteral("\"Kompenzálva\" javitás T=K -ra"));
    BtnMasol = MakeFormButton(this, "BtnMasol", QStringLiteral("\"Összeg\" -> \"Kompenzálva\""));

    auto *head = new QGridLayout;
    int r = 0;
    auto row = [&](const QString &caption, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr) {
        head->addWidget(new QLabel(caption, this), r, 0);
        head->addWidget(a, r, 1);
        if (b)
            head->addWidget(b, r, 2);
        if (c)
            head->addWidget(c, r, 3);
        ++r;
    };
    row(QStringLiteral("Év:"), EditEv);
    row(QStringLiteral("Napló:"), EditNaplo);
    row(QStringLiteral("Bizonylatszám:"), EditBizszam);
    row(QStringLiteral("Dátum:"), EditDatum);
    row(QStringLiteral("Hónap:"), SpinHo);
    row(QStringLiteral("Partner:"), EditPazon, BtnParval, LabelPnev);
    row(QStringLiteral("Szöveg:"), EditSzoveg);
    row(QStringLiteral("Pénznem:"), ComboPenznem);
    auto *filter = new QGridLayout;
    filter->addWidget(new QLabel(QStringLiteral("SZÜRÉS  Hónap <= "), this), 0, 0);
    filter->addWidget(SpinHoSzur, 0, 1);
    filter->addWidget(new QLabel(QStringLiteral("fökönyvi számla:"), this), 1, 0);
    filter->addWidget(EditSzamlak, 1, 1);
    filter->addWidget(new QLabel(QStringLiteral("Fiz.hat.idő:"), this), 2, 0);
    filter->addWidget(EditFizTol, 2, 1);
    filter->addWidget(EditFizIg, 2, 2);
    filter->addWidget(CbUtalas, 3, 0, 1, 3);
    filter->addWidget(CbTargyev, 4, 0, 1, 3);
    auto *top = new QHBoxLayout;
    top->addLayout(head);
    top->addLayout(filter);

    auto *footer = new QGridLayout;
    auto pair = [&](int rr, int cc, const QString &caption, QLabel *value) {
        auto *title = new QLabel(caption, this);
        // Room for the accents above capitals ("Összes").
        title->setMinimumHeight(title->fontMetrics().height() + 4);
        footer->addWidget(title, rr, cc);
        footer->addWidget(value, rr, cc + 1);
    };
    pair(0, 0, QStringLiteral("Összes T:"), LabelOsszT);
    pair(0, 2, QStringLiteral("Összes K:"), LabelOsszK);
    pair(1, 0, QStringLiteral("Fenn maradó tartozás:"), LabelMaradTart);
    pair(1, 2, QStringLiteral("Fenn maradó követelés:"), LabelMaradKov);
    pair(2, 0, QStringLiteral("E.bizszám:"), LabelEbizszam);
    pair(2, 2, QStringLiteral("Biz.kelte:"), LabelKelte);
    pair(2, 4, QStringLiteral("Esedékesség:"), LabelEsedekes);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid, 1);
    layout->addLayout(MakeButtonRow({BtnMind, BtnEgyikSem, BtnSzamol, BtnMasol}));
    layout->addLayout(footer);
    layout->addWidget(LabelProgress);
    layout->addLayout(MakeButtonRow({BtnOK, BtnCancel, BtnBeallitasok, BtnSugo, BtnClose}));

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnSugo, &QPushButton::clicked, this, [] { ShowHelpContext(1114); });
    connect(BtnBeallitasok, &QPushButton::clicked, this,
            [] { StartProgramDetached(ParseCommandLine(QStringLiteral("pagora.exe"))); });
    connect(BtnParval, &QPushButton::clicked, this, [this] { BtnParvalClick(); });
    auto *partnerChooser = new QShortcut(QKeySequence(Qt::Key_F2), EditPazon);
    partnerChooser->setContext(Qt::WidgetShortcut);
    connect(partnerChooser, &QShortcut::activated, this, [this] {
        if (BtnParval->isEnabled())
            BtnParvalClick();
    });
    connect(EditPazon, &QLineEdit::editingFinished, this, [this] { EditPazonExit(); });
    // Also for a new voucher: a number typed that exists brings up its data.
    connect(EditBizszam, &QLineEdit::editingFinished, this, [this] { EditBizszamExit(); });
    connect(SpinHo, &QSpinBox::valueChanged, this, [this](int month) {
        if (SpinHoSzur->value() > month)
            SpinHoSzur->setValue(std::min(month, 12));
    });
    connect(EditDatum, &QLineEdit::editingFinished, this, [this] {
        if (SpinHo->value() <= 0)
            SpinHo->setValue(EditDatum->text().mid(5, 2).toInt());
    });
    connect(BtnMind, &QPushButton::clicked, this, [this] {
        for (NettingItem &i : List.Items)
            i.selected = true;
        m_model->Reload();
        CheckBoxClick();
    });
    connect(BtnEgyikSem, &QPushButton::clicked, this, [this] {
        for (NettingItem &i : List.Items)
            i.selected = false;
        m_model->Reload();
        CheckBoxClick();
    });
    connect(BtnSzamol, &QPushButton::clicked, this, [this] { BtnSzamolClick(); });
    connect(BtnMasol, &QPushButton::clicked, this, [this] {
        const int row = CurrentRow();
        if (row < 0)
            return;
        List.Items[size_t(row)].netted = List.Items[size_t(row)].openAmount;
        m_model->Reload();
        CheckBoxClick();
    });
    resize(900, 640);
    PrepareFormKeepColors(this);
    SetHelpContext(this, 1);
    SetSelecting(false);
}

void TFormKompenz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

int TFormKompenz::CurrentRow() const
{
    const QModelIndex i = Grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TFormKompenz::FormActivate()
{
    const QDate today = QDate::currentDate();
    EditDatum->setText(KompDateText(today));
    EditFizTol->setText(QStringLiteral("1990.01.01"));
    EditFizIg->setText(QStringLiteral("2100.12.31"));
    BtnOK->setText(QStringLiteral("&Rendben"));
    if (EditEv->text().toInt() <= 1900) {
        EditEv->setText(QString::number(today.year()));
        EditNaplo->setText(QStringLiteral("KO"));
        EditBizszam->clear();
        SpinHo->setValue(today.month());
        EditPazon->clear();
        EditSzoveg->clear();
        ComboPenznem->setCurrentIndex(0);
    }
    if (EditEv->isEnabled() && !EditEv->isReadOnly()) {
        EditEv->setFocus();
    } else if (Mode == QLatin1String("F")) {
        // The proposal is the company's own counter of the journal.
        TNaploRekord journal(m_company, EditEv->text().toInt(), EditNaplo->text());
        if (journal.RecordCount() == 0) {
            EditBizszam->setFocus();
        } else {
            EditBizszam->setText(
                journal.FieldByName(QStringLiteral("KOVSZAM")).AsString().trimmed());
            const bool automatic =
                journal.FieldByName(QStringLiteral("AUTOSZAM")).AsString().trimmed() ==
                QLatin1String("I");
            m_numberReadOnly = automatic;
            EditBizszam->setReadOnly(automatic);
            (automatic ? EditDatum : EditBizszam)->setFocus();
        }
    } else if (Mode == QLatin1String("L")) {
        BtnOK->setFocus();
    } else {
        EditDatum->setFocus();
    }
    if (Mode == QLatin1String("M") || Mode == QLatin1String("L")) {
        SpinHo->setValue(0);
        EditPazon->setText(QStringLiteral("1"));
        EditBizszamExit();
        if (Mode == QLatin1String("L"))
            BtnOK->setText(QStringLiteral("Tovább..."));
        BtnOKClick();
    } else if (Mode == QLatin1String("F")) {
        ComboPenznem->setCurrentText(QStringLiteral("HUF"));
    }
}

void TFormKompenz::EditBizszamExit()
{
    if (EditBizszam->text().trimmed().isEmpty())
        return;
    const std::optional<NettingVoucherHead> h =
        ReadNettingVoucherHead(m_company, EditEv->text().toInt(), EditNaplo->text().trimmed(),
                               EditBizszam->text().trimmed());
    if (!h)
        return;
    EditDatum->setText(KompDateText(h->date));
    EditPazon->setText(h->partner);
    ComboPenznem->setCurrentText(h->currency);
    SpinHo->setValue(h->month);
}

void TFormKompenz::EditPazonExit()
{
    if (EditPazon->text().trimmed().isEmpty())
        return;
    const NettingPartner p = FindNettingPartner(m_company, EditPazon->text());
    EditPazon->setText(p.shown);
    if (!p.found) {
        LabelPnev->clear();
        ShowError(QStringLiteral("Nincs ilyen partner!"));
        return;
    }
    LabelPnev->setText(p.name);
    if (ComboPenznem->findText(p.currency) >= 0)
        ComboPenznem->setCurrentText(p.currency);
}

void TFormKompenz::BtnParvalClick()
{
    const QString code = ChoosePartner(m_company, m_master, QString());
    if (code.isEmpty())
        return;
    EditPazon->setText(code);
    EditPazonExit();
}

bool TFormKompenz::MonthValid()
{
    if (!NettingMonthValid(SpinHo->value())) {
        ShowError(kNettingMonthRefused);
        SpinHo->setFocus();
        return false;
    }
    return true;
}

void TFormKompenz::BtnOKClick()
{
    try {
        if (List.Count() == 0)
            Collect();
        else
            Post();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    } catch (const NettingFileError &e) {
        ShowError(e.text());
    }
}

void TFormKompenz::Collect()
{
    if (!MonthValid())
        return;
    const QString year = EditEv->text().trimmed();
    bool yearOk = false;
    year.toInt(&yearOk);
    if (!yearOk || year < QLatin1String("1999") || year > QLatin1String("2200")) {
        ShowError(QStringLiteral("Hibás év adat"));
        EditEv->setFocus();
        return;
    }
    if (EditBizszam->text().trimmed().isEmpty()) {
        ShowError(QStringLiteral("Bizonylatszámot kötelező megadni!"));
        EditBizszam->setFocus();
        return;
    }
    if (!ParseNettingAccounts(EditSzamlak->text())) {
        ShowError(QStringLiteral("Hibás fökönyvi számla adat"));
        EditSzamlak->setFocus();
        return;
    }
    NettingRequest request;
    request.year = year.toInt();
    request.month = SpinHo->value();
    request.journal = EditNaplo->text().trimmed();
    request.number = EditBizszam->text().trimmed();
    request.date = EditDatum->text().trimmed();
    request.partner = EditPazon->text().remove(QLatin1Char('-')).trimmed();
    request.currency = ComboPenznem->currentText();
    request.monthLimit = QString::number(SpinHoSzur->value());
    request.accounts = EditSzamlak->text().trimmed();
    request.dueFrom = EditFizTol->text().trimmed();
    request.dueTo = EditFizIg->text().trimmed();
    {
        BusyCursor busy;
        LabelProgress->setText(QStringLiteral("Türelmet kérek..."));
        Returned = List.LoadItems(m_company, ProgramSettings().PrivateDir, request,
                                  CbTargyev->isChecked(), CbUtalas->isChecked(),
                                  [this](const QString &text) { LabelProgress->setText(text); });
        LabelProgress->clear();
    }
    if (Returned.result == NettingNoJournal) {
        List.Items.clear();
        ShowError(QStringLiteral("Nincs ilyen Napló!"));
        EditNaplo->setFocus();
        return;
    }
    if (Returned.result == NettingNoPartner) {
        List.Items.clear();
        ShowError(QStringLiteral("Nincs ilyen Partner!"));
        EditPazon->setFocus();
        return;
    }
    if (Returned.result == NettingVoucherExists && Mode == QLatin1String("F"))
        ShowError(QStringLiteral("Már van ilyen bizonylat!"));
    const QString code = Returned.partner.leftJustified(8);
    EditPazon->setText(code.left(6) + QLatin1Char('-') + code.mid(6, 2));
    ComboPenznem->setCurrentText(Returned.currency.trimmed());
    if (!Returned.voucherText.isEmpty())
        EditSzoveg->setText(Returned.voucherText);
    EditDatum->setText(Returned.date);
    LabelPnev->setText(Returned.name1);
    SpinHo->setValue(Returned.month);
    if (List.Count() == 0) {
        ShowError(QStringLiteral("Nincs kompenzálható adat!"));
        EditEv->setEnabled(true);
        EditNaplo->setEnabled(true);
        SpinHo->setEnabled(true);
        return;
    }
    if (Mode == QLatin1String("F") && Returned.result == NettingVoucherNew)
        List.ProposeSelection();
    m_model->ReadOnly = Mode == QLatin1String("L");
    m_model->Reload();
    SetSelecting(true);
    CheckBoxClick();
    Grid->setCurrentIndex(m_model->index(0, kTickColumn));
    Grid->setFocus();
}

void TFormKompenz::Post()
{
    NettingPostInput in;
    in.viewOnly = Mode == QLatin1String("L");
    in.year = EditEv->text();
    in.month = SpinHo->value();
    in.items = List.Items;
    NettingPostQuestions ask;
    ask.postUnbalanced = [] {
        return AskYesNo(QStringLiteral("Nem egyezik a Tartozik/Követel oldal!"),
                        QStringLiteral("Folytatás?"), QString(), QStringLiteral("FIGYELEM!"));
    };
    ask.balanceAccount = [](bool creditSide, const QString &proposed) {
        return InputText(QStringLiteral("Egyenleg kontírozás"),
                         creditSide ? QStringLiteral("Követel: ") : QStringLiteral("Tartozik: "),
                         proposed);
    };
    const NettingPostCheck check = CheckNettingPost(m_company, in, ask);
    if (check.outcome == NettingPostCheck::Outcome::Declined)
        return;
    if (check.outcome == NettingPostCheck::Outcome::Refused) {
        ShowError(check.message, check.detail);
        if (check.field == NettingPostCheck::Field::Month) {
            SpinHo->setFocus();
        } else if (check.field == NettingPostCheck::Field::NettedAmount) {
            Grid->setCurrentIndex(m_model->index(check.row, kNettedColumn));
            Grid->setFocus();
        }
        return;
    }
    List.Items = check.items;
    if (Mode != QLatin1String("L") && !Store())
        return;
    if (AskYesNo(QStringLiteral("Kiván levelet nyomtatni?"), QString(), QString(),
                 QStringLiteral("Levél nyomtatás")))
        PrintLetter(check.totals);
    Reset();
}

bool TFormKompenz::Store()
{
    NettingRequest request;
    request.year = EditEv->text().toInt();
    request.month = SpinHo->value();
    request.result = Returned.result;
    request.journal = EditNaplo->text().trimmed();
    request.number = EditBizszam->text().trimmed();
    request.date = EditDatum->text().trimmed();
    request.partner = EditPazon->text().remove(QLatin1Char('-')).trimmed();
    request.currency = ComboPenznem->currentText();
    request.voucherText = EditSzoveg->text();
    NettingPostOptions options;
    options.askRate = AskMissingRateInDialog;
    NettingPostOutcome outcome;
    {
        BusyCursor busy;
        outcome = PostNettingItems(m_company, m_master, ProgramSettings().PrivateDir,
                                   ProgramSettings().ProgramDir, request, List.Items, options);
    }
    if (!outcome.stored) {
        if (!outcome.error.isEmpty())
            ShowError(outcome.error);
        if (outcome.duplicate)
            EditBizszam->setFocus();
        return false;
    }
    if (outcome.renumbered)
        ShowError(QStringLiteral("Bizonylat rögzitve"),
                  QStringLiteral("Bizszam=") + outcome.number);
    EditBizszam->setText(outcome.number);
    UpdateInvoiceSettlement(m_company, request.year, request.journal, outcome.number, true);
    return true;
}

void TFormKompenz::PrintLetter(const NettingTotals &shown)
{
    NettingLetterData letter;
    letter.year = EditEv->text().toInt();
    letter.voucherNumber = EditBizszam->text().trimmed();
    letter.date = EditDatum->text().trimmed();
    letter.currency = ComboPenznem->currentText();
    letter.partnerCode = EditPazon->text().trimmed();
    letter.name1 = Returned.name1;
    letter.name2 = Returned.name2;
    letter.postcode = Returned.postcode;
    letter.town = Returned.town;
    letter.street = Returned.street;
    letter.totalDebit = shown.debit;
    letter.totalCredit = shown.credit;
    letter.remainingLiability = shown.remainingLiability;
    letter.remainingReceivable = shown.remainingReceivable;
    letter.items = List.Items;
    PrintNettingLetter(m_company, letter, AskLetterTemplate);
}

void TFormKompenz::BtnCancelClick()
{
    Reset();
}

void TFormKompenz::Reset()
{
    List.Items.clear();
    m_model->ReadOnly = false;
    m_model->Reload();
    SetSelecting(false);
    LabelPnev->clear();
    if (Mode == QLatin1String("F")) {
        TNaploRekord journal(m_company, EditEv->text().toInt(), EditNaplo->text());
        if (journal.RecordCount() > 0)
            EditBizszam->setText(
                journal.FieldByName(QStringLiteral("KOVSZAM")).AsString().trimmed());
    }
    EditEv->setEnabled(true);
    EditNaplo->setEnabled(true);
    SpinHo->setEnabled(true);
    EditEv->setFocus();
}

void TFormKompenz::SetSelecting(bool selecting)
{
    const QString header = selecting ? QStringLiteral("background-color: aqua") : QString();
    for (QLineEdit *e : {EditBizszam, EditDatum, EditPazon, EditSzoveg}) {
        e->setReadOnly(selecting || (e == EditBizszam && m_numberReadOnly));
        e->setStyleSheet(header);
    }
    ComboPenznem->setEnabled(!selecting);
    BtnParval->setEnabled(!selecting);
    Grid->setVisible(selecting);
    for (QWidget *w : std::initializer_list<QWidget *>{
             BtnMind, BtnEgyikSem, BtnSzamol, BtnMasol, LabelOsszT, LabelOsszK, LabelMaradKov,
             LabelMaradTart, LabelEbizszam, LabelKelte, LabelEsedekes})
        w->setVisible(selecting);
    if (Mode == QLatin1String("L"))
        for (QPushButton *b : {BtnMind, BtnEgyikSem, BtnSzamol, BtnMasol})
            b->setEnabled(false);
}

void TFormKompenz::CheckBoxClick()
{
    const NettingTotals t = ComputeNettingTotals(List.Items);
    LabelOsszT->setText(MoneyText(t.debit));
    LabelOsszK->setText(MoneyText(t.credit));
    LabelMaradTart->setText(MoneyText(t.remainingLiability));
    LabelMaradKov->setText(MoneyText(t.remainingReceivable));
}

void TFormKompenz::BtnSzamolClick()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    BalanceNettingRow(List.Items, row);
    m_model->Reload();
    Grid->setCurrentIndex(m_model->index(row, kNettedColumn));
    CheckBoxClick();
}

int CompensationVoucherEntry(QWidget *owner, const QString &mode, const QString &year,
                             const QString &journal, const QString &number)
{
    TFormKompenz form(FormDB()->DB1, FormDB()->DB0, owner);
    form.Mode = mode;
    form.EditEv->setText(year);
    form.EditNaplo->setText(journal);
    form.EditBizszam->setText(number);
    form.EditEv->setEnabled(false);
    form.EditNaplo->setEnabled(false);
    return ExecModal(form);
}

} // namespace wz
