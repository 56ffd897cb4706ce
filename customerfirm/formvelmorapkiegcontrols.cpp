// The controls of the bonus-contract form: made, laid out, wired to their
// handlers and bound to the supplement record.
#include "core/controls/currencyedit.h"
#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbcheckbox.h"
#include "core/dbcontrols/dbedit.h"
#include "core/dbcontrols/dbkodedit.h"
#include "core/forms/formwidgets.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlfield.h"
#include "customerfirm/formvelmorapkieg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace wz {

namespace {

// A year field whose leaving is checked against the working year.
class TYearEdit : public TDBEditBase {
public:
    TYearEdit(QWidget *parent, std::function<bool(const QString &)> check)
        : TDBEditBase(parent), m_check(std::move(check))
    {
    }

protected:
    bool Acceptable() override { return !m_check || m_check(text().trimmed()); }

private:
    std::function<bool(const QString &)> m_check;
};

QLabel *MakeLabel(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

} // namespace

void TFormVelmorapkieg::BuildControls()
{
    auto button = [this](const char *name, const QString &caption) {
        return MakeFormButton(this, name, caption);
    };
    auto edit = [](QWidget *parent, const char *name, int chars) {
        auto *e = new TDBEditBase(parent);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (chars + 2));
        return e;
    };
    auto amount = [](QWidget *parent, const QString &name, int chars) {
        auto *e = new TDBFTEDit(parent);
        e->setObjectName(name);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (chars + 2));
        return e;
    };
    auto date = [](QWidget *parent, const char *name) {
        auto *e = new TDBDateEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 14);
        return e;
    };
    auto days = [](QWidget *parent, const char *name) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setValidator(new QIntValidator(0, 999, e));
        e->setMaximumWidth(e->fontMetrics().averageCharWidth() * 6);
        return e;
    };

    // --- the list and its filters
    DBGrid1 = MakeListGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&m_model);
    LabelNev = new QLabel(this);
    LabelNev->setObjectName(QStringLiteral("LabelNev"));
    LabelCim = new QLabel(this);
    LabelCim->setObjectName(QStringLiteral("LabelCim"));
    SpinEv = MakeSpinBox(this, "SpinEv", kFirstYear, kLastYear, kFirstYear);
    BtnKeresNev = button("BtnKeresNev", QStringLiteral("Keres &név szrt"));
    BtnKeresKod = button("BtnKeresKod", QStringLiteral("&Keres kód szrt"));
    BtnKeresCsoport = button("BtnKeresCsoport", QStringLiteral("Keres &csoport szrt"));
    BtnOsszes = button("BtnOsszes", QStringLiteral("&Összes"));
    BtnVevok = button("BtnVevok", QStringLiteral("&Vevők"));
    BtnHianyos = button("BtnHianyos", QStringLiteral("&Hiányos adatok"));
    EditKeresNev = MakeLineEdit(this, "EditKeresNev", 40);
    EditKeresKod = MakeLineEdit(this, "EditKeresKod", 9);
    // Typed into only after "Keres &név szrt" or "&Keres kód szrt".
    EditKeresNev->setEnabled(false);
    EditKeresKod->setEnabled(false);

    auto *filters = new QGridLayout;
    filters->addWidget(MakeLabel(QStringLiteral("Év:"), this), 0, 0);
    filters->addWidget(SpinEv, 0, 1);
    filters->addWidget(BtnKeresNev, 1, 0);
    filters->addWidget(EditKeresNev, 1, 1);
    filters->addWidget(BtnKeresKod, 2, 0);
    filters->addWidget(EditKeresKod, 2, 1);
    filters->addWidget(BtnKeresCsoport, 3, 0);
    filters->addWidget(BtnOsszes, 3, 1);
    filters->addWidget(BtnVevok, 4, 0);
    filters->addWidget(BtnHianyos, 4, 1);
    filters->setRowStretch(5, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(DBGrid1, 1);
    top->addLayout(filters);

    // --- the contract box
    GroupSzerzodes = new QGroupBox(QStringLiteral("Bonusz szerződés"), this);
    GroupSzerzodes->setObjectName(QStringLiteral("GroupSzerzodes"));
    QWidget *box = GroupSzerzodes;
    EditBszszam = edit(box, "EditBszszam", 12);
    DateBszkelte = date(box, "DateBszkelte");
    DateBszelfog = date(box, "DateBszelfog");
    ComboStatusz = new QComboBox(box);
    ComboStatusz->setObjectName(QStringLiteral("ComboStatusz"));
    ComboStatusz->setEditable(true); // free text allowed
    ComboStatusz->addItems(kContractStatuses);
    ComboTipus = new QComboBox(box);
    ComboTipus->setObjectName(QStringLiteral("ComboTipus"));
    ComboTipus->addItems(kContractTypes);
    MemoInfo = new QPlainTextEdit(box);
    MemoInfo->setObjectName(QStringLiteral("MemoInfo"));
    EditKedvezmenyezett = edit(box, "EditKedvezmenyezett", 10);
    BtnKeresKedv = MakeFormButton(box, "BtnKeresKedv", QStringLiteral("&Keresés"));
    LabelKedvNev = new QLabel(box);
    LabelKedvNev->setObjectName(QStringLiteral("LabelKedvNev"));
    EditEvtol = new TYearEdit(box, [this](const QString &t) { return EvtolAcceptable(t); });
    EditEvtol->setObjectName(QStringLiteral("EditEvtol"));
    EditEvig = new TYearEdit(box, [this](const QString &t) { return EvigAcceptable(t); });
    EditEvig->setObjectName(QStringLiteral("EditEvig"));
    for (TDBEditBase *e : {EditEvtol, EditEvig})
        e->setMaximumWidth(e->fontMetrics().averageCharWidth() * 7);
    EditModusr = edit(box, "EditModusr", 10);
    EditModusr->SetReadOnly(true);
    DateModdat = date(box, "DateModdat");
    DateModdat->SetReadOnly(true);
    BtnStandart = MakeFormButton(box, "BtnStandart", QStringLiteral("&Standart értékek beírása"));

    auto *contract = new QGridLayout;
    int row = 0;
    auto pair = [&](const QString &caption, QWidget *w) {
        contract->addWidget(MakeLabel(caption, box), row, 0);
        contract->addWidget(w, row, 1, 1, 3);
        ++row;
    };
    pair(QStringLiteral("száma:"), EditBszszam);
    pair(QStringLiteral("kelte:"), DateBszkelte);
    pair(QStringLiteral("elfogadva:"), DateBszelfog);
    pair(QStringLiteral("státusza:"), ComboStatusz);
    pair(QStringLiteral("típus:"), ComboTipus);
    contract->addWidget(MakeLabel(QStringLiteral("Érvényes:"), box), row, 0);
    contract->addWidget(EditEvtol, row, 1);
    contract->addWidget(MakeLabel(QStringLiteral("-"), box), row, 2);
    contract->addWidget(EditEvig, row, 3);
    ++row;
    contract->addWidget(MakeLabel(QStringLiteral("Utolsó modosítás:"), box), row, 0);
    contract->addWidget(EditModusr, row, 1);
    contract->addWidget(DateModdat, row, 2, 1, 2);
    ++row;
    contract->addWidget(MakeLabel(QStringLiteral("Bonusz kedvezményezettje:"), box), row, 0, 1, 4);
    ++row;
    contract->addWidget(EditKedvezmenyezett, row, 0, 1, 2);
    contract->addWidget(BtnKeresKedv, row, 2, 1, 2);
    ++row;
    contract->addWidget(LabelKedvNev, row, 0, 1, 4);
    ++row;
    contract->addWidget(BtnStandart, row, 0, 1, 4);
    contract->setRowStretch(row + 1, 1);

    auto *notes = new QVBoxLayout;
    notes->addWidget(MakeLabel(QStringLiteral("Egyéb infó:"), box));
    notes->addWidget(MemoInfo, 1);
    notes->addWidget(MakeLabel(QStringLiteral("Gép szerződésben vállalt  lencse rendelés:"), box));
    auto *commitments = new QGridLayout;
    for (int k = 1; k <= 5; ++k) {
        EditVallalev[k] = edit(box, "", 4);
        EditVallalev[k]->setObjectName(NumberedColumn("EditVallalev", k));
        EditVallalev[k]->SetReadOnly(true);
        EditVallalev[k]->setMaximumWidth(EditVallalev[k]->fontMetrics().averageCharWidth() * 7);
        EditVallalbev[k] = amount(box, NumberedColumn("EditVallalbev", k), 14);
        commitments->addWidget(EditVallalev[k], k, 0);
        commitments->addWidget(EditVallalbev[k], k, 1);
    }
    notes->addLayout(commitments);

    GroupBonusz = new QGroupBox(QStringLiteral("Bonuszok"), box);
    GroupBonusz->setObjectName(QStringLiteral("GroupBonusz"));
    auto *bands = new QGridLayout(GroupBonusz);
    bands->addWidget(MakeLabel(QStringLiteral("Felett"), GroupBonusz), 0, 1);
    bands->addWidget(MakeLabel(QStringLiteral("%"), GroupBonusz), 0, 2);
    for (int r = 1; r <= kBandRows; ++r) {
        auto *number = MakeLabel(QString::number(r), GroupBonusz);
        EditHatar[r] = new TCurrencyEdit(GroupBonusz);
        EditHatar[r]->setObjectName(NumberedColumn("EditHatar", r));
        EditHatar[r]->setMinimumWidth(EditHatar[r]->fontMetrics().averageCharWidth() * 16);
        EditSzazalek[r] = amount(GroupBonusz, NumberedColumn("EditSzazalek", r), 5);
        EditSzazalek[r]->setMaximumWidth(EditSzazalek[r]->fontMetrics().averageCharWidth() * 8);
        bands->addWidget(number, r, 0);
        bands->addWidget(EditHatar[r], r, 1);
        bands->addWidget(EditSzazalek[r], r, 2);
        if (r == 1) {
            // Band 1 runs from 0 to the first threshold, without bonus.
            for (QWidget *w : {static_cast<QWidget *>(number), static_cast<QWidget *>(EditHatar[r]),
                               static_cast<QWidget *>(EditSzazalek[r])}) {
                w->hide();
                w->setEnabled(false);
            }
        }
    }
    CheckEco = new TDBCheckBox(QStringLiteral("ECO"), GroupBonusz);
    CheckEco->setObjectName(QStringLiteral("CheckEco"));
    CheckGlora = new TDBCheckBox(
        QStringLiteral("GLORA    figyelembevétele a bónusz sáv megállapításánál"), GroupBonusz);
    CheckGlora->setObjectName(QStringLiteral("CheckGlora"));
    CheckBogo = new QCheckBox(QStringLiteral("BOGO-1 %"), GroupBonusz);
    CheckBogo->setObjectName(QStringLiteral("CheckBogo"));
    EditBogo = edit(GroupBonusz, "EditBogo", 3);
    EditBogo->setMaximumWidth(EditBogo->fontMetrics().averageCharWidth() * 7);
    bands->addWidget(CheckEco, kBandRows + 1, 0, 1, 3);
    bands->addWidget(CheckGlora, kBandRows + 2, 0, 1, 3);
    auto *bogo = new QHBoxLayout;
    bogo->addWidget(CheckBogo);
    bogo->addWidget(EditBogo);
    bogo->addStretch();
    bands->addLayout(bogo, kBandRows + 3, 0, 1, 3);

    GroupKorrekcio = new QGroupBox(QStringLiteral("Bonusz korrekció"), box);
    GroupKorrekcio->setObjectName(QStringLiteral("GroupKorrekcio"));
    auto *corrections = new QGridLayout(GroupKorrekcio);
    corrections->addWidget(MakeLabel(QStringLiteral("Forgalom növ. felett %"), GroupKorrekcio), 0,
                           0);
    corrections->addWidget(MakeLabel(QStringLiteral("Korrekció %"), GroupKorrekcio), 0, 1);
    for (int k = 1; k <= 4; ++k) {
        EditBkfh[k] = amount(GroupKorrekcio, NumberedColumn("EditBkfh", k), 8);
        EditBksz[k] = amount(GroupKorrekcio, NumberedColumn("EditBksz", k), 6);
        corrections->addWidget(EditBkfh[k], k, 0);
        corrections->addWidget(EditBksz[k], k, 1);
    }
    ComboLencse = new QComboBox(GroupKorrekcio);
    ComboLencse->setObjectName(QStringLiteral("ComboLencse"));
    ComboLencse->addItems(kLensTypes);
    corrections->addWidget(MakeLabel(QStringLiteral("Lencsetipus:"), GroupKorrekcio), 5, 0);
    corrections->addWidget(ComboLencse, 5, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(GroupBonusz);
    right->addWidget(GroupKorrekcio);
    right->addStretch();
    auto *contractLayout = new QHBoxLayout(GroupSzerzodes);
    contractLayout->addLayout(contract);
    contractLayout->addLayout(notes, 1);
    contractLayout->addLayout(right);

    // --- the panel
    PanelAdatok = new QWidget(this);
    PanelAdatok->setObjectName(QStringLiteral("PanelAdatok"));
    QWidget *panel = PanelAdatok;
    auto code = [panel](const char *name, QLabel *&label, const char *labelName) {
        auto *e = new TDBKODEdit(panel);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 12);
        label = new QLabel(panel);
        label->setObjectName(QLatin1String(labelName));
        e->Kodnamelabel = label;
        return e;
    };
    EditKorzet = code("EditKorzet", LabelKorzet, "LabelKorzet");
    EditMegye = code("EditMegye", LabelMegye, "LabelMegye");
    EditManager = code("EditManager", LabelManager, "LabelManager");
    EditCsoport = edit(panel, "EditCsoport", 10);
    CheckMegbizhato = new QCheckBox(QStringLiteral("Megbízható"), panel);
    CheckMegbizhato->setObjectName(QStringLiteral("CheckMegbizhato"));
    CheckMoratorium = new QCheckBox(QStringLiteral("Moratórium:"), panel);
    CheckMoratorium->setObjectName(QStringLiteral("CheckMoratorium"));
    EditMoratorium = days(panel, "EditMoratorium");
    CheckSconto = new QCheckBox(QStringLiteral("Scontó:"), panel);
    CheckSconto->setObjectName(QStringLiteral("CheckSconto"));
    EditSconto = amount(panel, QStringLiteral("EditSconto"), 6);
    EditSconto->setMaximumWidth(EditSconto->fontMetrics().averageCharWidth() * 9);
    DateScontoTol = date(panel, "DateScontoTol");
    CheckScontoMorat = new QCheckBox(QStringLiteral("Moratórium:"), panel);
    CheckScontoMorat->setObjectName(QStringLiteral("CheckScontoMorat"));
    EditScontoMorat = days(panel, "EditScontoMorat");
    CheckKiemelt = new TDBCheckBox(QStringLiteral("Kiemelt"), panel);
    CheckKiemelt->setObjectName(QStringLiteral("CheckKiemelt"));
    CheckKiemelt->hide();
    for (int k = 1; k <= 5; ++k) {
        CheckTul[k] = new TDBCheckBox(NumberedColumn("Tul", k), panel);
        CheckTul[k]->setObjectName(NumberedColumn("CheckTul", k));
        CheckTul[k]->hide();
    }

    auto *data = new QGridLayout(PanelAdatok);
    data->setContentsMargins(0, 0, 0, 0);
    data->addWidget(MakeLabel(QStringLiteral("Körzet:"), panel), 0, 0);
    data->addWidget(EditKorzet, 0, 1);
    data->addWidget(LabelKorzet, 0, 2, 1, 2);
    data->addWidget(MakeLabel(QStringLiteral("Megye:"), panel), 1, 0);
    data->addWidget(EditMegye, 1, 1);
    data->addWidget(LabelMegye, 1, 2, 1, 2);
    data->addWidget(MakeLabel(QStringLiteral("Területi képviselő"), panel), 2, 0);
    data->addWidget(EditManager, 2, 1);
    data->addWidget(LabelManager, 2, 2, 1, 2);
    data->addWidget(MakeLabel(QStringLiteral("Csoport:"), panel), 3, 0);
    data->addWidget(EditCsoport, 3, 1);
    auto *reliability = new QHBoxLayout;
    reliability->addWidget(CheckMegbizhato);
    reliability->addWidget(CheckMoratorium);
    reliability->addWidget(EditMoratorium);
    reliability->addWidget(MakeLabel(QStringLiteral("nap"), panel));
    reliability->addStretch();
    data->addLayout(reliability, 0, 4, 1, 3);
    auto *sconto = new QHBoxLayout;
    sconto->addWidget(CheckSconto);
    sconto->addWidget(EditSconto);
    sconto->addWidget(MakeLabel(QStringLiteral("%"), panel));
    sconto->addWidget(MakeLabel(QStringLiteral("ettől:"), panel));
    sconto->addWidget(DateScontoTol);
    sconto->addStretch();
    data->addLayout(sconto, 1, 4, 1, 3);
    auto *scontoMorat = new QHBoxLayout;
    scontoMorat->addWidget(CheckScontoMorat);
    scontoMorat->addWidget(EditScontoMorat);
    scontoMorat->addWidget(MakeLabel(QStringLiteral("nap"), panel));
    scontoMorat->addStretch();
    data->addLayout(scontoMorat, 2, 4, 1, 3);
    data->setColumnStretch(3, 1);
    data->setColumnStretch(6, 1);

    // --- the buttons
    BtnModosit = button("BtnModosit", QStringLiteral("F4 &Módosít"));
    BtnRendben = button("BtnRendben", QStringLiteral("&Rendben"));
    BtnMegsem = button("BtnMegsem", QStringLiteral("&Mégsem"));
    BtnNullaz = button("BtnNullaz", QStringLiteral("Bónusz adatokat nulláz"));
    BtnMegjegyez = button("BtnMegjegyez", QStringLiteral("Megjegyez Standart értéknek"));
    BtnNaplo = button("BtnNaplo", QStringLiteral("N&apló"));
    BtnNyomtatas = button("BtnNyomtatas", QStringLiteral("N&yomtatás"));
    BtnHibaLista = button("BtnHibaLista", QStringLiteral("Hiba lista"));
    BtnPartnerCsoport = button("BtnPartnerCsoport", QStringLiteral("Partner csoport"));
    BtnCimlista = button("BtnCimlista", QStringLiteral("Címlista"));
    BtnExcel = button("BtnExcel", QStringLiteral("Excel export"));
    BtnEvnyitas = button("BtnEvnyitas", QStringLiteral("&Évnyitás"));
    BtnCeg = button("BtnCeg", ProgramSettings().CompanyName);
    BtnBezaras = button("BtnBezaras", QStringLiteral("&Bezárás"));
    auto *editRow = new QHBoxLayout;
    for (QPushButton *b : {BtnModosit, BtnRendben, BtnMegsem, BtnNullaz, BtnMegjegyez, BtnNaplo})
        editRow->addWidget(b);
    editRow->addStretch();
    editRow->addWidget(BtnCeg);
    auto *toolRow = new QHBoxLayout;
    for (QPushButton *b :
         {BtnNyomtatas, BtnPartnerCsoport, BtnHibaLista, BtnCimlista, BtnExcel, BtnEvnyitas})
        toolRow->addWidget(b);
    toolRow->addStretch();
    toolRow->addWidget(BtnBezaras);

    auto *main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addWidget(LabelNev);
    main->addWidget(LabelCim);
    main->addWidget(GroupSzerzodes);
    main->addWidget(PanelAdatok);
    main->addLayout(editRow);
    main->addLayout(toolRow);
    resize(1180, 860);

    // --- what the controls do
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_showing)
                    return;
                m_model.MoveToRow(current.row());
                RowChanged();
            });
    connect(SpinEv, &QSpinBox::valueChanged, this, [this] { YearChanged(); });
    connect(BtnKeresNev, &QPushButton::clicked, this, [this] { BtnKeresNevClick(); });
    connect(BtnKeresKod, &QPushButton::clicked, this, [this] { BtnKeresKodClick(); });
    connect(BtnKeresCsoport, &QPushButton::clicked, this, [this] { BtnKeresCsoportClick(); });
    connect(BtnOsszes, &QPushButton::clicked, this, [this] { BtnOsszesClick(); });
    connect(BtnVevok, &QPushButton::clicked, this, [this] { BtnVevokClick(); });
    connect(BtnHianyos, &QPushButton::clicked, this, [this] { BtnHianyosClick(); });
    for (QLineEdit *search : {EditKeresNev, EditKeresKod}) {
        connect(search, &QLineEdit::textEdited, this, [this] { SearchTextChanged(); });
        connect(search, &QLineEdit::editingFinished, this, [this, search] {
            if (!search->isEnabled())
                return;
            search->setEnabled(false);
            ShowSearchTexts();
            EnableButtons();
        });
    }
    connect(BtnModosit, &QPushButton::clicked, this, [this] { BtnModositClick(); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { BtnMegsemClick(); });
    connect(BtnNullaz, &QPushButton::clicked, this, [this] { BtnNullazClick(); });
    connect(BtnMegjegyez, &QPushButton::clicked, this, [this] { BtnMegjegyezClick(); });
    connect(BtnStandart, &QPushButton::clicked, this, [this] { BtnStandartClick(); });
    connect(BtnKeresKedv, &QPushButton::clicked, this, [this] { BtnKeresKedvClick(); });
    connect(BtnNaplo, &QPushButton::clicked, this, [this] { BtnNaploClick(); });
    connect(BtnCeg, &QPushButton::clicked, this, [this] { BtnCegClick(); });
    connect(BtnBezaras, &QPushButton::clicked, this, [this] { reject(); });
    const SupplementTools &tools = SupplementFormTools();
    connect(BtnNyomtatas, &QPushButton::clicked, this,
            [this, &tools] { RunTool(tools.dataSheet); });
    connect(BtnExcel, &QPushButton::clicked, this, [this, &tools] { RunTool(tools.excelExport); });
    connect(BtnPartnerCsoport, &QPushButton::clicked, this,
            [this, &tools] { RunTool(tools.groupList); });
    connect(BtnHibaLista, &QPushButton::clicked, this,
            [this, &tools] { RunTool(tools.groupErrors); });
    connect(BtnCimlista, &QPushButton::clicked, this,
            [this, &tools] { RunTool(tools.addressList); });
    connect(BtnEvnyitas, &QPushButton::clicked, this,
            [this, &tools] { RunTool(tools.yearOpening); });
    connect(EditKedvezmenyezett, &TDBEditBase::Exited, this, [this] { BeneficiaryLeft(); });
    connect(EditCsoport, &TDBEditBase::Exited, this, [this] { GroupLeft(); });
    connect(CheckMegbizhato, &QCheckBox::clicked, this, [this] {
        if (!CheckMegbizhato->isChecked()) {
            CheckMoratorium->setChecked(false);
            EditMoratorium->setText(QStringLiteral("0"));
        }
        ApplyReliability();
    });
    connect(CheckMoratorium, &QCheckBox::clicked, this, [this] { ApplyReliability(); });
    connect(CheckSconto, &QCheckBox::clicked, this, [this] {
        if (!CheckSconto->isChecked() && m_editing)
            F(QStringLiteral("SCONTOMORAT")).SetAsInteger(-1);
        const QSignalBlocker quiet(CheckScontoMorat);
        CheckScontoMorat->setChecked(m_record.Active() &&
                                     F(QStringLiteral("SCONTOMORAT")).AsInteger() >= 0);
        ApplySconto();
    });
    connect(CheckScontoMorat, &QCheckBox::clicked, this, [this] {
        if (!m_editing)
            return;
        TSqlField &morat = F(QStringLiteral("SCONTOMORAT"));
        if (CheckScontoMorat->isChecked()) {
            EditScontoMorat->setText(QString::number(std::max(0, morat.AsInteger())));
        } else {
            morat.SetAsInteger(-1);
            EditScontoMorat->clear();
        }
        ApplyScontoMoratorium();
    });
    connect(CheckBogo, &QCheckBox::clicked, this, [this] {
        if (!CheckBogo->isChecked() && m_editing)
            F(QStringLiteral("BOGOSZ")).SetAsString(QStringLiteral("0"));
        ApplyBogo();
    });

    QList<QWidget *> order{EditKorzet,      EditMegye,       EditManager,      EditCsoport,
                           CheckMegbizhato, CheckMoratorium, EditMoratorium,   CheckSconto,
                           EditSconto,      DateScontoTol,   CheckScontoMorat, EditScontoMorat,
                           EditBszszam,     DateBszkelte,    DateBszelfog,     ComboStatusz,
                           ComboTipus,      EditEvtol,       EditEvig,         EditKedvezmenyezett,
                           MemoInfo};
    for (int k = 1; k <= 5; ++k)
        order << EditVallalbev[k];
    for (int r = 2; r <= kBandRows; ++r)
        order << EditHatar[r] << EditSzazalek[r];
    order << CheckEco << CheckGlora << CheckBogo << EditBogo;
    for (int k = 1; k <= 4; ++k)
        order << EditBkfh[k] << EditBksz[k];
    order << ComboLencse;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TFormVelmorapkieg::BindFields()
{
    auto bind = [this](TDBEditBase *e, const QString &field) {
        e->SetDataSource(m_source);
        e->SetDataField(field);
    };
    bind(EditBszszam, QStringLiteral("BSZSZAM"));
    bind(DateBszkelte, QStringLiteral("BSZKELTE"));
    bind(DateBszelfog, QStringLiteral("BSZELFOG"));
    bind(EditKedvezmenyezett, QStringLiteral("TARTALEK1"));
    bind(EditEvtol, QStringLiteral("EVTOL"));
    bind(EditEvig, QStringLiteral("EVIG"));
    bind(EditModusr, QStringLiteral("MODUSR"));
    bind(DateModdat, QStringLiteral("MODDAT"));
    for (int k = 1; k <= 5; ++k) {
        bind(EditVallalev[k], NumberedColumn("VALLALEV", k));
        bind(EditVallalbev[k], NumberedColumn("VALLALBEV", k));
    }
    for (int r = 1; r <= kBandRows; ++r)
        bind(EditSzazalek[r], NumberedColumn("BSZ", r));
    bind(EditBogo, QStringLiteral("BOGOSZ"));
    for (int k = 1; k <= 4; ++k) {
        bind(EditBkfh[k], NumberedColumn("BKFH", k));
        bind(EditBksz[k], NumberedColumn("BKSZ", k));
    }
    bind(EditKorzet, QStringLiteral("KORZET"));
    bind(EditMegye, QStringLiteral("MEGYE"));
    bind(EditManager, QStringLiteral("MANAGER"));
    bind(EditCsoport, QStringLiteral("PGROUP"));
    bind(EditSconto, QStringLiteral("SCONTO"));
    bind(DateScontoTol, QStringLiteral("SCONTODATTOL"));
    EditKorzet->KodDataSet = &m_regions;
    EditKorzet->KodID = QStringLiteral("KOD");
    EditKorzet->KodName = QStringLiteral("MEGN");
    EditMegye->KodDataSet = &m_counties;
    EditMegye->KodID = QStringLiteral("MEGYE");
    EditMegye->KodName = QStringLiteral("MEGN");
    EditManager->KodDataSet = &m_managers;
    EditManager->KodID = QStringLiteral("DOLGOZO");
    EditManager->KodName = QStringLiteral("MEGN");
    auto check = [this](TDBCheckBox *c, const QString &field) {
        c->SetDataSource(m_source);
        c->SetDataField(field);
    };
    check(CheckEco, QStringLiteral("ECOSAV"));
    check(CheckGlora, QStringLiteral("GLORASAV"));
    check(CheckKiemelt, QStringLiteral("KIEMELT"));
    for (int k = 1; k <= 5; ++k)
        check(CheckTul[k], NumberedColumn("TUL", k));
}

} // namespace wz
