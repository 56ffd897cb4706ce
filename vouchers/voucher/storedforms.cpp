#include "vouchers/voucher/storedforms.h"

#include "core/browser/datasetmodel.h"
#include "core/browser/fielddisplay.h"
#include "core/db/formdb.h"
#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbcheckbox.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/programprinter.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqltable.h"
#include "vouchers/cashprint/formpnzprint.h"
#include "vouchers/voucher/storedvoucherforms.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

namespace {

constexpr int kMenuHelp = 1112;
constexpr int kListHelp = 1;

} // namespace

// --- modification menu ----------------------------------------------------------

TFormszlajavmenu::TFormszlajavmenu(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Formszlajavmenu"));
    setWindowTitle(kModificationCaption);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    std::tie(BtnOK, BtnBezar) =
        MakeOkCancelButtons(this, "BtnOK", "BtnBezar", QStringLiteral("&Rendben"));
    BtnBezar->setText(QStringLiteral("&Bezárás"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addLayout(MakeButtonRow({BtnOK, BtnBezar}));
    SetChoices(kModificationChoices);

    connect(BtnOK, &QPushButton::clicked, this, [this] { done(kStoredFormOk); });
    connect(BtnBezar, &QPushButton::clicked, this, [this] { done(kStoredFormClosed); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { done(kStoredFormOk); });
    // Enter on the list chooses, whatever Enter does elsewhere.
    KeysOf(this).keyDown = [this](QKeyEvent *e) {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ListBox1->hasFocus()) {
            done(kStoredFormOk);
            return true;
        }
        return false;
    };
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, kMenuHelp);
}

void TFormszlajavmenu::SetChoices(const QStringList &choices)
{
    ListBox1->clear();
    ListBox1->addItems(choices);
    ListBox1->setMinimumHeight(ListBox1->sizeHintForRow(0) * (int(choices.size()) + 1));
}

int TFormszlajavmenu::ChosenIndex() const
{
    return ListBox1->currentRow();
}

void TFormszlajavmenu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    ListBox1->setFocus();
}

// --- state flags -----------------------------------------------------------------

TFormSzallapot::TFormSzallapot(QWidget *owner) : QDialog(owner), m_source(new TDataSource(this))
{
    setObjectName(QStringLiteral("FormSzallapot"));
    setWindowTitle(QStringLiteral("Állapot"));
    setMinimumWidth(280);
    auto box = [this](const char *name, const QString &caption, const QString &field) {
        auto *b = new TDBCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        b->SetDataSource(m_source);
        b->SetDataField(field);
        // Written as clicked, so the row holds the flag whatever happens to the form.
        connect(b, &QCheckBox::clicked, this, [this, b] {
            if (Editing())
                b->UpdateData();
        });
        return b;
    };
    DBCFelszolitas = box("DBCFelszolitas", QStringLiteral("Fizetési felszólítás küldve"),
                         QStringLiteral("FELSZOLITAS"));
    DBCTardex =
        box("DBCTardex", QStringLiteral("Késedelmi kamat terhelve"), QStringLiteral("TARDEX"));
    DBCPeres = box("DBCPeres", QStringLiteral("Peresítve"), QStringLiteral("PERES"));
    CbUtalas = new QCheckBox(QStringLiteral("Utalás"), this);
    CbUtalas->setObjectName(QStringLiteral("CbUtalas"));
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");
    auto *layout = new QVBoxLayout(this);
    for (QWidget *w :
         std::initializer_list<QWidget *>{DBCFelszolitas, DBCTardex, DBCPeres, CbUtalas})
        layout->addWidget(w);
    layout->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { done(kStoredFormClosed); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, kMenuHelp);
}

void TFormSzallapot::Bind(TUniSQLTable &header)
{
    m_header = &header;
    m_source->SetDataSet(&header);
}

bool TFormSzallapot::Editing() const
{
    return m_source->Editing();
}

void TFormSzallapot::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const bool editing = Editing();
    CbUtalas->setEnabled(editing);
    for (TDBCheckBox *b : {DBCFelszolitas, DBCTardex, DBCPeres})
        b->SetReadOnly(!editing);
    const TSqlField *transfer = m_source->Field(QStringLiteral("UTALAS"));
    CbUtalas->setChecked(transfer && transfer->AsString().trimmed() == QLatin1String("I"));
    BtnOK->setText(OkButtonCaption());
    (editing ? static_cast<QWidget *>(CbUtalas) : BtnOK)->setFocus();
}

void TFormSzallapot::BtnOKClick()
{
    // A row shown only cannot take the mark; that is no error here.
    if (Editing()) {
        try {
            if (TSqlField *transfer = m_source->Field(QStringLiteral("UTALAS")))
                transfer->SetAsString(CbUtalas->isChecked() ? QStringLiteral("I")
                                                            : QStringLiteral("N"));
        } catch (const EMessageError &) {
        }
    }
    done(kStoredFormOk);
}

// --- linked vouchers ---------------------------------------------------------------

QString LinkedVoucherListSql()
{
    return QStringLiteral(
        "SELECT BF.DATUM2, BF.EV, BF.TIPUS, BF.BIZSZAM, BF.HO, BT.DEV, BT.FT, BT.KONT1, BT.KONT2,"
        " BT.GYAZON1, BT.JELLEG"
        " FROM BIZTET BT, BIZFEJ BF"
        " WHERE BT.KAPCSBIZ_EV = :PEV AND BT.KAPCSBIZ_TIP = ':PNAPLO'"
        " AND BT.KAPCSBIZ_BSZ = ':PBIZSZAM' AND (BT.HIBAJEL IS NULL OR BT.HIBAJEL <> 'S')"
        " AND BF.EV = BT.EV AND BF.TIPUS = BT.TIPUS AND BF.BIZSZAM = BT.BIZSZAM"
        " ORDER BY BF.DATUM2, BF.EV, BF.TIPUS, BF.BIZSZAM, BT.SORSZAM");
}

TFormkapcsbizbr::TFormkapcsbizbr(QWidget *owner) : QDialog(owner), m_model(new TDataSetModel(this))
{
    setObjectName(QStringLiteral("Formkapcsbizbr"));
    setWindowTitle(QStringLiteral("Kapcsolódó bizonylat lista"));
    DBGrid1 = MakeListGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model->SetDataSet(&Qkapcsbizbr);
    DBGrid1->setModel(m_model);
    BtnBezar = MakeDialogButton(this, "BtnBezar", QStringLiteral("&Bezárás"));
    KeysOf(this).cancel = BtnBezar;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(MakeButtonRow({BtnBezar}));
    connect(BtnBezar, &QPushButton::clicked, this, [this] { done(kStoredFormClosed); });
    resize(800, 300);
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, kListHelp);
}

void TFormkapcsbizbr::OpenFor(TUniSQLDatabase &company, const VoucherKey &voucher)
{
    Qkapcsbizbr.Close();
    Qkapcsbizbr.SetDatabase(&company);
    Qkapcsbizbr.SetSQL(LinkedVoucherListSql());
    Qkapcsbizbr.SetParamText(QStringLiteral("PEV"), QString::number(voucher.year));
    Qkapcsbizbr.SetParamText(QStringLiteral("PNAPLO"), voucher.journal.trimmed());
    Qkapcsbizbr.SetParamText(QStringLiteral("PBIZSZAM"), voucher.number.trimmed());
    TFieldDisplays &d = FieldDisplays(Qkapcsbizbr);
    const QList<std::pair<const char *, const char *>> captions = {
        {"DATUM2", "Dátum"},  {"EV", "Év"},         {"TIPUS", "Napló"},  {"BIZSZAM", "Bizszám"},
        {"HO", "Hó"},         {"DEV", "Deviza"},    {"FT", "Ft"},        {"KONT1", "Tartozik"},
        {"KONT2", "Követel"}, {"GYAZON1", "Mszám"}, {"JELLEG", "Jelleg"}};
    for (const auto &[field, caption] : captions)
        d.SetDisplayLabel(QLatin1String(field), QString::fromUtf8(caption));
    Qkapcsbizbr.Open();
    m_model->Reload();
    FitColumnTitles(DBGrid1);
}

int TFormkapcsbizbr::RowCount() const
{
    return m_model->rowCount();
}

void TFormkapcsbizbr::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    DBGrid1->setFocus();
}

void RunLinkedVoucherList(TUniSQLDatabase &company, QWidget *owner, const VoucherKey &voucher,
                          const QPoint &at)
{
    TFormkapcsbizbr list(owner);
    list.OpenFor(company, voucher);
    list.move(at);
    ExecModal(list);
    list.Qkapcsbizbr.Close();
}

void InstallStoredVoucherForms(std::function<TUniSQLDatabase *()> company)
{
    if (!company)
        company = [] {
            TFormDB *dm = FormDB();
            return dm ? &dm->DB1 : nullptr;
        };
    StoredVoucherFormHooks &hooks = StoredVoucherForms();
    hooks.modificationMenu = [](QWidget *owner, const QString &caption, const QStringList &choices,
                                int &chosen) {
        TFormszlajavmenu menu(owner);
        menu.setWindowTitle(caption);
        menu.SetChoices(choices);
        const int result = ExecModal(menu);
        chosen = menu.ChosenIndex();
        return result;
    };
    hooks.stateForm = [](QWidget *owner, TUniSQLTable &header) {
        TFormSzallapot state(owner);
        state.Bind(header);
        return ExecModal(state);
    };
    hooks.linkedVouchers = [company](QWidget *owner, const VoucherKey &voucher, const QPoint &at) {
        if (TUniSQLDatabase *db = company())
            RunLinkedVoucherList(*db, owner, voucher, at);
    };
    hooks.printCashVoucher = [company](const VoucherKey &voucher) {
        if (TUniSQLDatabase *db = company())
            PrintCashVoucher(*db, ProgramPrinter(), voucher.year, voucher.journal, voucher.number);
    };
}

} // namespace wz
