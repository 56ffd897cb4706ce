#include "listings/search/formbizbr.h"

#include "core/browser/fielddisplay.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldataset.h"
#include "core/text/texthelpers.h"
#include "listings/search/formbizker.h"
#include "listings/search/formvebizlista.h"
#include "listings/search/queryreport.h"
#include "vouchers/cashprint/formpnzprint.h"
#include "vouchers/creditnote/formjovair.h"
#include "vouchers/entry/storedvoucherentry.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace wz {

namespace {

// Grid titles by field name.
const std::pair<const char *, const char *> kBrowserTitles[] = {
    {"KAPCSBIZ_EV", "K.b.Év"},
    {"KAPCSBIZ_TIP", "K.b.Napló"},
    {"KAPCSBIZ_BSZ", "K.b.Biz.szám"},
    {"FT", "Összeg"},
    {"HIBAJEL", "Hibajel"},
    {"GYAZON1", "Munkaszám"},
    {"KONT1", "Tartozik"},
    {"KONT2", "Követel"},
    {"EV", "Év"},
    {"TIPUS", "Napló"},
    {"BIZSZAM", "Bizonylat száma"},
    {"EBIZSZAM", "Eredeti Biz.szám"},
    {"HO", "Hónap"},
    {"PENZNEM", "Pénznem"},
    {"PNZNEM", "Kbp.pénznem"},
    {"OSSZEGDEV", "Összeg dev."},
    {"DEV", "Összeg kbp.pénznemében"},
    {"DATUM1", "Telj.kelte"},
    {"DATUM2", "Biz.kelte"},
    {"DATUM3", "Fiz.határidő"},
    {"PAZON", "Partner kód"},
    {"PNEV1", "Partner név"},
    {"IRSZ", "Irsz."},
    {"VAROS", "Település"},
    {"ADATOK", "Fiz.mód."},
    {"CIM", "Utca hrsz."},
    {"JELLEG", "Jelleg."},
    {"SZOVEG", "Tétel szöveg"},
    {"SZOVEG1", "Fej szöveg 1"},
};

bool InvoiceLikeKind(const QString &kind)
{
    static const QStringList kinds{QStringLiteral("KI"), QStringLiteral("KJ"), QStringLiteral("BE"),
                                   QStringLiteral("BJ"), QStringLiteral("PT")};
    return kinds.contains(kind.trimmed());
}

// The payment dates and method stay blank on lines of other kinds.
class FoundLineDelegate : public QStyledItemDelegate {
public:
    FoundLineDelegate(TDataSetModel &model, QObject *parent)
        : QStyledItemDelegate(parent), m_model(model)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QString field = m_model.FieldNameAt(index.column()).toUpper();
        if (field == QLatin1String("DATUM1") || field == QLatin1String("DATUM3") ||
            field == QLatin1String("ADATOK")) {
            const int kindColumn = m_model.ColumnOfField(QStringLiteral("JELLEG"));
            if (kindColumn >= 0 &&
                !InvoiceLikeKind(m_model.index(index.row(), kindColumn).data().toString())) {
                painter->fillRect(option.rect, Qt::white);
                return;
            }
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    TDataSetModel &m_model;
};

QLabel *FieldLabel(QWidget *parent, const QString &text, const char *name = nullptr)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

TFormBizBr::TFormBizBr(TUniSQLDatabase &company, TFormBizKer &search, QWidget *parent)
    : QDialog(parent), m_company(company), m_search(search)
{
    setObjectName(QStringLiteral("FormBizBr"));
    setWindowTitle(QStringLiteral("Bizonylat keresés"));
    resize(1000, 640);

    auto *top = new QWidget(this);
    auto *head = new QGridLayout(top);
    head->setContentsMargins(4, 4, 4, 4);
    EditTipus = MakeReadOnlyField(top, "EditTipus", 40);
    EditEv = MakeReadOnlyField(top, "EditEv", 50);
    EditHo = MakeReadOnlyField(top, "EditHo", 30);
    EditBizszam = MakeReadOnlyField(top, "EditBizszam", 90);
    EditEbizszam = MakeReadOnlyField(top, "EditEbizszam", 110);
    EditDatum2 = MakeReadOnlyField(top, "EditDatum2", 90);
    LabelDev1 = FieldLabel(top, QStringLiteral("Nettó:"), "LabelDev1");
    LabelDev2 = FieldLabel(top, QStringLiteral("Bruttó:"), "LabelDev2");
    LabelDev3 = FieldLabel(top, QStringLiteral("Fizetendő:"), "LabelDev3");
    LabelDev4 = FieldLabel(top, QStringLiteral("Fizetve:"), "LabelDev4");
    EditDev1 = MakeReadOnlyField(top, "EditDev1", 110);
    EditDev2 = MakeReadOnlyField(top, "EditDev2", 110);
    EditDev3 = MakeReadOnlyField(top, "EditDev3", 110);
    EditDev4 = MakeReadOnlyField(top, "EditDev4", 110);
    LabelHuf = FieldLabel(top, QStringLiteral("HUF"), "LabelHuf");
    EditFt3 = MakeReadOnlyField(top, "EditFt3", 110);
    EditFt4 = MakeReadOnlyField(top, "EditFt4", 110);
    EditPazon = MakeReadOnlyField(top, "EditPazon", 80);
    EditPnev1 = MakeReadOnlyField(top, "EditPnev1", 220);
    EditIrsz = MakeReadOnlyField(top, "EditIrsz", 50);
    EditVaros = MakeReadOnlyField(top, "EditVaros", 120);
    EditCim = MakeReadOnlyField(top, "EditCim", 180);
    EditPenznem = MakeReadOnlyField(top, "EditPenznem", 40);
    LabelStorno = FieldLabel(top, QString(), "LabelStorno");
    LabelStorno->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    BtnSzuro = MakeFormButton(top, "BtnSzuro", QStringLiteral("Szürő felt."));

    auto *row1 = new QHBoxLayout;
    row1->addWidget(FieldLabel(top, QStringLiteral("Napló:")));
    row1->addWidget(EditTipus);
    row1->addWidget(FieldLabel(top, QStringLiteral("Év:")));
    row1->addWidget(EditEv);
    row1->addWidget(FieldLabel(top, QStringLiteral("Hó:")));
    row1->addWidget(EditHo);
    row1->addWidget(FieldLabel(top, QStringLiteral("Bizszám:")));
    row1->addWidget(EditBizszam);
    row1->addWidget(FieldLabel(top, QStringLiteral("Eredeti.bsz:")));
    row1->addWidget(EditEbizszam);
    row1->addWidget(FieldLabel(top, QStringLiteral("Biz.Kelte:")));
    row1->addWidget(EditDatum2);
    row1->addWidget(EditPenznem);
    row1->addWidget(LabelStorno);
    row1->addStretch();
    row1->addWidget(BtnSzuro);
    auto *row2 = new QHBoxLayout;
    for (auto [label, edit] : {std::pair{LabelDev1, EditDev1}, std::pair{LabelDev2, EditDev2},
                               std::pair{LabelDev3, EditDev3}, std::pair{LabelDev4, EditDev4}}) {
        row2->addWidget(label);
        row2->addWidget(edit);
    }
    row2->addWidget(LabelHuf);
    row2->addWidget(EditFt3);
    row2->addWidget(EditFt4);
    row2->addStretch();
    auto *row3 = new QHBoxLayout;
    row3->addWidget(FieldLabel(top, QStringLiteral("Partner:")));
    row3->addWidget(EditPazon);
    row3->addWidget(EditPnev1);
    row3->addWidget(EditIrsz);
    row3->addWidget(EditVaros);
    row3->addWidget(EditCim);
    row3->addStretch();
    head->addLayout(row1, 0, 0);
    head->addLayout(row2, 1, 0);
    head->addLayout(row3, 2, 0);

    DBGrid1 = MakeListGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    Model = new TDataSetModel(this);
    DBGrid1->setModel(Model);
    DBGrid1->setItemDelegate(new FoundLineDelegate(*Model, DBGrid1));
    DBGrid1->installEventFilter(this);

    PanelSzuro = new QWidget(this);
    PanelSzuro->setObjectName(QStringLiteral("PanelSzuro"));
    auto *filter = new QVBoxLayout(PanelSzuro);
    LabelSzuro = FieldLabel(PanelSzuro, QString(), "LabelSzuro");
    ListSzuro = new QPlainTextEdit(PanelSzuro);
    ListSzuro->setObjectName(QStringLiteral("ListSzuro"));
    ListSzuro->setReadOnly(true);
    BtnSzuroBezar = MakeFormButton(PanelSzuro, "BtnSzuroBezar", QStringLiteral("&Bezárás"));
    filter->addWidget(LabelSzuro);
    filter->addWidget(ListSzuro);
    filter->addLayout(MakeButtonRow({BtnSzuroBezar}));
    PanelSzuro->hide();

    auto *bottom = new QWidget(this);
    auto *line = new QHBoxLayout;
    EditSzoveg = MakeReadOnlyField(bottom, "EditSzoveg", 240);
    EditFt = MakeReadOnlyField(bottom, "EditFt", 110);
    EditKont1 = MakeReadOnlyField(bottom, "EditKont1", 80);
    EditKont2 = MakeReadOnlyField(bottom, "EditKont2", 80);
    EditBizDb = MakeReadOnlyField(bottom, "EditBizDb", 60);
    EditTetelDb = MakeReadOnlyField(bottom, "EditTetelDb", 60);
    line->addWidget(EditSzoveg);
    line->addWidget(EditFt);
    line->addWidget(FieldLabel(bottom, QStringLiteral("HUF  T")));
    line->addWidget(EditKont1);
    line->addWidget(FieldLabel(bottom, QStringLiteral("K")));
    line->addWidget(EditKont2);
    line->addStretch();
    line->addWidget(FieldLabel(bottom, QStringLiteral("Bizonylat:")));
    line->addWidget(EditBizDb);
    line->addWidget(FieldLabel(bottom, QStringLiteral("db")));
    line->addWidget(FieldLabel(bottom, QStringLiteral("Tétel:")));
    line->addWidget(EditTetelDb);
    line->addWidget(FieldLabel(bottom, QStringLiteral("db")));
    BtnModosit = MakeFormButton(bottom, "BtnModosit", QStringLiteral("F4 Módosít"));
    BtnLekerdez = MakeFormButton(bottom, "BtnLekerdez", QStringLiteral(" F5 Lekérdez"));
    BtnTorol = MakeFormButton(bottom, "BtnTorol", QStringLiteral("F8 Töröl"));
    BtnNyomtat = MakeFormButton(bottom, "BtnNyomtat", QStringLiteral("F7 Nyomtat"));
    BtnFrissit = MakeFormButton(bottom, "BtnFrissit", QStringLiteral("&Frissít"));
    BtnBizNyomtat = MakeFormButton(bottom, "BtnBizNyomtat", QStringLiteral("Biz.nyomtatás"));
    BtnMegjegyez = MakeFormButton(bottom, "BtnMegjegyez", QStringLiteral("Megjegyez"));
    BtnJovairas = MakeFormButton(bottom, "BtnJovairas", QStringLiteral("Jóváírás"));
    BtnBezar = MakeFormButton(bottom, "BtnBezar", QStringLiteral("&Bezár"));
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(4, 4, 4, 4);
    bottomLayout->addLayout(line);
    bottomLayout->addLayout(
        MakeButtonRow({BtnModosit, BtnLekerdez, BtnTorol, BtnNyomtat, BtnFrissit, BtnBizNyomtat,
                       BtnMegjegyez, BtnJovairas, BtnBezar}));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(PanelSzuro);
    layout->addWidget(bottom);

    connect(BtnModosit, &QPushButton::clicked, this, [this] { BtnModositClick(); });
    connect(BtnLekerdez, &QPushButton::clicked, this, [this] { BtnLekerdezClick(); });
    connect(BtnTorol, &QPushButton::clicked, this, [this] { BtnTorolClick(); });
    connect(BtnNyomtat, &QPushButton::clicked, this, [this] { BtnNyomtatClick(); });
    connect(BtnSzuro, &QPushButton::clicked, this, [this] { BtnSzuroClick(); });
    connect(BtnSzuroBezar, &QPushButton::clicked, this, [this] {
        PanelSzuro->hide();
        DBGrid1->setFocus(Qt::OtherFocusReason);
    });
    connect(BtnFrissit, &QPushButton::clicked, this, [this] { BtnFrissitClick(); });
    connect(BtnBizNyomtat, &QPushButton::clicked, this, [this] { BtnBizNyomtatClick(); });
    connect(BtnMegjegyez, &QPushButton::clicked, this, [this] { BtnMegjegyezClick(); });
    connect(BtnJovairas, &QPushButton::clicked, this, [this] { BtnJovairasClick(); });
    connect(BtnBezar, &QPushButton::clicked, this, [this] { reject(); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                Model->MoveToRow(current.row());
                FillHeader();
            });

    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 1);
}

void TFormBizBr::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    BtnSzuro->setText(FilterCaption);
    LabelSzuro->setText(FilterPanelCaption);
    if (!Result)
        return;
    try {
        if (Mode == 0)
            TakeVoucherCount();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    SetTitles();
    Model->SetDataSet(Result);
    FitColumnTitles(DBGrid1);
    Result->First();
    GoToRow(1);
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormBizBr::done(int result)
{
    SaveFormPlacement(this);
    QDialog::done(result);
}

bool TFormBizBr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // F9 closes the browser, and so does Enter where Enter confirms.
        if (key == Qt::Key_F9 || ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
                                  !StyleSettings().EnterMovesToNextField())) {
            reject();
            return true;
        }
        switch (key) {
        case Qt::Key_F4:
            BtnModositClick();
            return true;
        case Qt::Key_F5:
            BtnLekerdezClick();
            return true;
        case Qt::Key_F7:
            BtnNyomtatClick();
            return true;
        case Qt::Key_F8:
        case Qt::Key_Delete:
            BtnTorolClick();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormBizBr::SetTitles()
{
    TFieldDisplays &d = FieldDisplays(*Result);
    for (const auto &[field, title] : kBrowserTitles)
        d.SetDisplayLabel(QLatin1String(field), QString::fromUtf8(title));
    for (const char *hidden : {"FT3", "FT4", "DEV1", "DEV2", "DEV3", "DEV4"})
        d.SetVisible(QLatin1String(hidden), false);
    TSqlField *number = Result->FindField(QStringLiteral("BIZSZAM"));
    TSqlField *external = Result->FindField(QStringLiteral("EBIZSZAM"));
    if (external) {
        const int own = d.DisplayWidth(*external);
        d.SetDisplayWidth(QStringLiteral("EBIZSZAM"), number && number->Index() < external->Index()
                                                          ? d.DisplayWidth(*number)
                                                          : std::max(1, own / 2));
    }
}

void TFormBizBr::TakeVoucherCount()
{
    VoucherCount = SqlValue(m_company, CountStatement).value_or(QStringLiteral("0")).trimmed();
    if (VoucherCount.isEmpty())
        VoucherCount = QStringLiteral("0");
}

QString TFormBizBr::Text(const QString &field) const
{
    if (!Result || Result->IsEmpty())
        return QString();
    const TSqlField *f = Result->FindField(field);
    return f ? DisplayText(*f).trimmed() : QString();
}

FoundVoucher TFormBizBr::Current() const
{
    const auto raw = [this](const QString &field) {
        const TSqlField *f = Result && !Result->IsEmpty() ? Result->FindField(field) : nullptr;
        return f ? f->AsString().trimmed() : QString();
    };
    FoundVoucher v;
    v.key.year = raw(QStringLiteral("EV")).toInt();
    v.key.journal = raw(QStringLiteral("TIPUS"));
    v.key.number = raw(QStringLiteral("BIZSZAM"));
    v.month = raw(QStringLiteral("HO")).toInt();
    v.kind = raw(QStringLiteral("JELLEG"));
    return v;
}

void TFormBizBr::FillHeader()
{
    const auto amount = [this](const QString &field) {
        const TSqlField *f = Result && !Result->IsEmpty() ? Result->FindField(field) : nullptr;
        return f ? FormatAmount(f->AsFloat()) : QString();
    };
    EditTipus->setText(Text(QStringLiteral("TIPUS")));
    EditEv->setText(Text(QStringLiteral("EV")));
    EditHo->setText(Text(QStringLiteral("HO")));
    EditBizszam->setText(Text(QStringLiteral("BIZSZAM")));
    EditEbizszam->setText(Text(QStringLiteral("EBIZSZAM")));
    EditDatum2->setText(Text(QStringLiteral("DATUM2")));
    EditDev1->setText(amount(QStringLiteral("DEV1")));
    EditDev2->setText(amount(QStringLiteral("DEV2")));
    EditDev3->setText(amount(QStringLiteral("DEV3")));
    EditDev4->setText(amount(QStringLiteral("DEV4")));
    EditFt3->setText(amount(QStringLiteral("FT3")));
    EditFt4->setText(amount(QStringLiteral("FT4")));
    EditPazon->setText(Text(QStringLiteral("PAZON")));
    EditPnev1->setText(Text(QStringLiteral("PNEV1")));
    EditIrsz->setText(Text(QStringLiteral("IRSZ")));
    EditVaros->setText(Text(QStringLiteral("VAROS")));
    EditCim->setText(Text(QStringLiteral("CIM")));
    EditPenznem->setText(Text(QStringLiteral("PENZNEM")));
    EditSzoveg->setText(Text(QStringLiteral("SZOVEG")));
    EditFt->setText(amount(QStringLiteral("FT")));
    EditKont1->setText(Text(QStringLiteral("KONT1")));
    EditKont2->setText(Text(QStringLiteral("KONT2")));

    const bool bank = Text(QStringLiteral("JELLEG")) == QLatin1String("BA");
    LabelDev1->setText(bank ? QStringLiteral("Nyító:") : QStringLiteral("Nettó:"));
    LabelDev2->setText(bank ? QStringLiteral("Záró:") : QStringLiteral("Bruttó:"));
    LabelDev3->setText(bank ? QString() : QStringLiteral("Fizetendő:"));
    LabelDev4->setText(bank ? QString() : QStringLiteral("Fizetve:"));
    EditDev3->setVisible(!bank);
    EditDev4->setVisible(!bank);
    const bool forints = !bank && Text(QStringLiteral("PENZNEM")) != QLatin1String("HUF");
    EditFt3->setVisible(forints);
    EditFt4->setVisible(forints);
    LabelHuf->setVisible(forints);
    LabelStorno->setText(Text(QStringLiteral("HIBAJEL")) == QLatin1String("S")
                             ? QStringLiteral("STORNO")
                             : QString());
    EditBizDb->setText(VoucherCount);
    EditTetelDb->setText(QString::number(Result ? Result->RecordCount() : 0));
}

int TFormBizBr::CurrentRecNo() const
{
    return Result ? Result->RecNo() : 0;
}

void TFormBizBr::GoToRow(int recNo)
{
    if (!Result || Result->IsEmpty()) {
        FillHeader();
        return;
    }
    const int target = std::clamp(recNo, 1, Result->RecordCount());
    Result->SetRecNo(target);
    const int row = Model->RowOfRecNo(target);
    if (row >= 0)
        SelectGridRow(DBGrid1, row);
    FillHeader();
}

bool TFormBizBr::ReopenAt(int recNo)
{
    Result->Close();
    Result->Open();
    SetTitles();
    Model->Reload();
    if (Result->IsEmpty()) {
        FillHeader();
        return false;
    }
    GoToRow(recNo);
    DBGrid1->setFocus(Qt::OtherFocusReason);
    return true;
}

void TFormBizBr::BtnModositClick()
{
    if (!Result || Result->IsEmpty())
        return;
    const FoundVoucher voucher = Current();
    const int recNo = CurrentRecNo();
    try {
        const QString refused = ChangeRefusal(m_company, voucher);
        if (!refused.isEmpty()) {
            ShowError(refused);
            DBGrid1->setFocus(Qt::OtherFocusReason);
            return;
        }
        OpenFoundVoucher(m_company, this, voucher, QStringLiteral("M"));
        if (!ReopenAt(recNo))
            reject();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormBizBr::BtnLekerdezClick()
{
    if (!Result || Result->IsEmpty())
        return;
    const int recNo = CurrentRecNo();
    try {
        OpenFoundVoucher(m_company, this, Current(), QStringLiteral("L"));
        ReopenAt(recNo);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormBizBr::BtnTorolClick()
{
    if (!Result || Result->IsEmpty())
        return;
    const FoundVoucher voucher = Current();
    const int recNo = CurrentRecNo();
    try {
        const QString refused = DeleteRefusal(m_company, voucher);
        if (!refused.isEmpty()) {
            ShowError(refused);
            return;
        }
        if (!AskYesNo(QStringLiteral("Törölni akarja ezt a Bizonylatot?"), QString(), QString(),
                      QStringLiteral("Törlés")))
            return;
        const bool physical = AskYesNo(QStringLiteral("Fizikai Törlés?"),
                                       QStringLiteral("(\"Nem\" válasz esetén logikai törlés)"),
                                       QString(), QStringLiteral("Törlés"));
        DeleteFoundVoucher(m_company, ProgramSettings().CompanyAlias, voucher.key, physical);
        ReopenAt(recNo);
        if (Mode == 0)
            TakeVoucherCount();
        FillHeader();
        DBGrid1->setFocus(Qt::OtherFocusReason);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormBizBr::BtnNyomtatClick()
{
    if (!Result)
        return;
    const int recNo = CurrentRecNo();
    try {
        TFormLekerdRep report;
        PrintQueryResult(report, *Result, ReportName, m_search.ConditionLines());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    GoToRow(recNo);
}

void TFormBizBr::BtnSzuroClick()
{
    ListSzuro->setPlainText(
        (Mode == 1 ? m_search.SqlLines() : m_search.ConditionLines()).join(QLatin1Char('\n')));
    PanelSzuro->show();
}

void TFormBizBr::BtnFrissitClick()
{
    if (!Result)
        return;
    try {
        ReopenAt(CurrentRecNo());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormBizBr::BtnBizNyomtatClick()
{
    if (!Result || Result->IsEmpty())
        return;
    const FoundVoucher voucher = Current();
    const int recNo = CurrentRecNo();
    try {
        const QString kind =
            SqlValue(m_company,
                     QStringLiteral("SELECT JELLEG FROM BIZTIP WHERE EV=:PEV AND AZON=':PAZON'"),
                     {{QStringLiteral("PEV"), QString::number(voucher.key.year)},
                      {QStringLiteral("PAZON"), voucher.key.journal}})
                .value_or(QString())
                .trimmed();
        if (kind == QLatin1String("PT")) {
            PrintCashVoucher(voucher.key.year, voucher.key.journal,
                             QStringLiteral("INT_") + voucher.key.number);
        } else if (kind == QLatin1String("VE")) {
            TFormVEBizLista print(m_company, this);
            print.EditEv->setValue(voucher.key.year);
            print.EditNaplo->setText(voucher.key.journal);
            print.EditBizszam->setText(voucher.key.number);
            ExecModal(print);
        } else if (kind == QLatin1String("KO")) {
            if (StoredVoucherDriverAvailable(StartDriver::Compensation))
                StoredVoucherDriverTable().at(StartDriver::Compensation)(
                    this, QStringLiteral("L"), QString::number(voucher.key.year),
                    voucher.key.journal, voucher.key.number, true);
            else
                ShowError(kEntryNotAvailable, voucher.key.journal);
        } else {
            ShowError(QStringLiteral("Csak pénztár bizonylat, vegyes bizonylat és kompenzálás "
                                     "nyomtatható innen"));
        }
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    GoToRow(recNo);
}

void TFormBizBr::BtnMegjegyezClick()
{
    if (Result && !Result->IsEmpty()) {
        const FoundVoucher v = Current();
        RememberedVoucherKey &r = RememberedVoucher();
        r.year = v.key.year;
        r.journal = v.key.journal.left(2);
        r.voucherNumber = v.key.number.left(10);
        r.kind = v.kind.left(2);
    }
    accept();
}

void TFormBizBr::BtnJovairasClick()
{
    if (!Result || Result->IsEmpty())
        return;
    const FoundVoucher v = Current();
    if (v.kind != QLatin1String("KI") && v.kind != QLatin1String("BE")) {
        ShowError(QStringLiteral("Csak BE/KI számlánál használható"));
        return;
    }
    RunCreditNote(m_company, this, v.key.year, v.key.journal, v.key.number);
}

} // namespace wz
