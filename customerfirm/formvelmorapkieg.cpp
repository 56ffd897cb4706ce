#include "customerfirm/formvelmorapkieg.h"

#include "core/browser/fielddisplay.h"
#include "core/controls/currencyedit.h"
#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbcheckbox.h"
#include "core/dbcontrols/dbedit.h"
#include "core/dbcontrols/dbkodedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/prompts.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlfield.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/amounttext.h"
#include "core/text/emptydate.h"
#include "customerfirm/formarbevanalpker.h"
#include "customerfirm/standardvalues.h"
#include "customerfirm/supplementlog.h"
#include "customerfirm/supplementschema.h"
#include "masterdata/companies/formcegek.h"
#include "masterdata/operators/operators.h"
#include "masterdata/operators/startuplogin.h"
#include "masterdata/partners/formpartlog.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/partners/partnerlog.h"
#include "masterdata/partners/partners.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace wz {

namespace {

constexpr int kHelpContext = 9100;

const QStringList kStatuses = {QStringLiteral("NINCS"), QStringLiteral("AKTÍV"),
                               QStringLiteral("TERVEZETT")};
const QStringList kTypes = {QStringLiteral("NINCS"), QStringLiteral("ÉRTÉKHATÁROS"),
                            QStringLiteral("SÁVOS"), QStringLiteral("SPECIÁLIS")};
const QStringList kLenses = {QString(), QStringLiteral("TAMBREL"),
                             QStringLiteral("PELGAROSTIN,TAMBREL")};

QString Numbered(const char *stem, int i)
{
    return QLatin1String(stem) + QString::number(i);
}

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

// The value as the server holds it, for the save.
QString RawText(const TSqlField &f)
{
    switch (f.DataType()) {
    case TFieldType::Integer:
        return QString::number(f.AsInteger());
    case TFieldType::Float:
        return sqlvalue::FormatFloat(f.AsFloat());
    case TFieldType::Date: {
        const QDate d = f.AsDate();
        return (IsEmptyDate(d) ? EmptyDate() : d).toString(QStringLiteral("yyyy-MM-dd"));
    }
    case TFieldType::DateTime:
        return f.AsDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return f.AsString();
    }
}

QLabel *MakeLabel(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

int CurrentYear()
{
    const int year = ProgramSettings().CurrentYear.toInt();
    return year >= kFirstYear && year <= kLastYear ? year : QDate::currentDate().year();
}

} // namespace

SupplementTools &SupplementFormTools()
{
    static SupplementTools tools;
    return tools;
}

TFormVelmorapkieg::TFormVelmorapkieg(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company), m_source(new TDataSource(this))
{
    setObjectName(QStringLiteral("FormVelmorapkieg"));
    setWindowTitle(QStringLiteral("Velmora partner kiegészítő adatok"));
    m_list.SetDatabase(&company);
    m_model.SetDataSet(&m_list);
    m_record.SetDatabase(&company);
    m_record.Tablename = QStringLiteral("PKIEG");
    m_record.IndexFields = QStringLiteral("EVTOL, EVIG");
    m_record.Filtered = true;
    m_source->SetDataSet(&m_record);
    for (TUniSQLQuery *q : {&m_counties, &m_regions, &m_managers})
        q->SetDatabase(&company);
    m_counties.SetSQL(QStringLiteral("SELECT MEGYE, MEGN FROM MEGYE ORDER BY MEGYE"));
    m_regions.SetSQL(QStringLiteral("SELECT KOD, MEGN FROM KORZET ORDER BY KOD"));
    m_managers.SetSQL(QStringLiteral("SELECT DOLGOZO, MEGN FROM DOLGOZO WHERE JOGOK3='I' OR "
                                     "JOGOK4='I' ORDER BY DOLGOZO"));

    TFieldDisplays &display = FieldDisplays(m_list);
    display.SetDisplayLabel(QStringLiteral("PAZON"), QStringLiteral("P.azonosító"));
    display.SetGetText(QStringLiteral("PAZON"),
                       [](const TSqlField &f) { return ShownPartnerCode(f.AsString().trimmed()); });
    display.SetDisplayLabel(QStringLiteral("PNEV1"), QStringLiteral("Név I."));
    display.SetDisplayLabel(QStringLiteral("PNEV2"), QStringLiteral("Név II."));
    display.SetDisplayLabel(QStringLiteral("IRSZ"), QStringLiteral("Irányító sz."));
    display.SetDisplayLabel(QStringLiteral("VAROS"), QStringLiteral("Város"));
    display.SetDisplayLabel(QStringLiteral("CIM"), QStringLiteral("Cím"));

    BuildControls();
    BindFields();
    SetEditing(false);
    KeysOf(this).ok = BtnRendben;
    KeysOf(this).cancel = BtnBezaras;
    KeysOf(this).keyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_F4 && !m_editing) {
            PressButton(BtnModosit);
            return true;
        }
        // Esc while editing drops the edit; while browsing it closes.
        if (e->key() == Qt::Key_Escape && m_editing) {
            PressButton(BtnMegsem);
            return true;
        }
        return false;
    };
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, kHelpContext);
}

TFormVelmorapkieg::~TFormVelmorapkieg()
{
    m_editing = false;
    m_record.Cancel();
    m_record.Close();
    m_list.Close();
}

// ------------------------------------------------------------------ controls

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
    SpinEv = MakeSpinBox(this, "SpinEv", kFirstYear, kLastYear, CurrentYear());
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
    ComboStatusz->addItems(kStatuses);
    ComboTipus = new QComboBox(box);
    ComboTipus->setObjectName(QStringLiteral("ComboTipus"));
    ComboTipus->addItems(kTypes);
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
        EditVallalev[k]->setObjectName(Numbered("EditVallalev", k));
        EditVallalev[k]->SetReadOnly(true);
        EditVallalev[k]->setMaximumWidth(EditVallalev[k]->fontMetrics().averageCharWidth() * 7);
        EditVallalbev[k] = amount(box, Numbered("EditVallalbev", k), 14);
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
        EditHatar[r]->setObjectName(Numbered("EditHatar", r));
        EditHatar[r]->setMinimumWidth(EditHatar[r]->fontMetrics().averageCharWidth() * 16);
        EditSzazalek[r] = amount(GroupBonusz, Numbered("EditSzazalek", r), 5);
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
        EditBkfh[k] = amount(GroupKorrekcio, Numbered("EditBkfh", k), 8);
        EditBksz[k] = amount(GroupKorrekcio, Numbered("EditBksz", k), 6);
        corrections->addWidget(EditBkfh[k], k, 0);
        corrections->addWidget(EditBksz[k], k, 1);
    }
    ComboLencse = new QComboBox(GroupKorrekcio);
    ComboLencse->setObjectName(QStringLiteral("ComboLencse"));
    ComboLencse->addItems(kLenses);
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
        CheckTul[k] = new TDBCheckBox(Numbered("Tul", k), panel);
        CheckTul[k]->setObjectName(Numbered("CheckTul", k));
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
        bind(EditVallalev[k], Numbered("VALLALEV", k));
        bind(EditVallalbev[k], Numbered("VALLALBEV", k));
    }
    for (int r = 1; r <= kBandRows; ++r)
        bind(EditSzazalek[r], Numbered("BSZ", r));
    bind(EditBogo, QStringLiteral("BOGOSZ"));
    for (int k = 1; k <= 4; ++k) {
        bind(EditBkfh[k], Numbered("BKFH", k));
        bind(EditBksz[k], Numbered("BKSZ", k));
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
        check(CheckTul[k], Numbered("TUL", k));
}

// ---------------------------------------------------------------- activation

void TFormVelmorapkieg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!std::exchange(m_shownOnce, true))
        FormActivate();
}

int TFormVelmorapkieg::WorkingYear() const
{
    return SpinEv->value();
}

QString TFormVelmorapkieg::CurrentPartner()
{
    if (!m_list.Active() || m_list.IsEmpty())
        return QString();
    return m_list.FieldByName(QStringLiteral("PAZON")).AsString().trimmed();
}

void TFormVelmorapkieg::FormActivate()
{
    // An edit under way is never thrown away by coming back to the form.
    if (m_editing || m_activating)
        return;
    m_activating = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_activating};
    BtnCeg->setText(ProgramSettings().CompanyName);
    try {
        if (!m_company.Connected())
            m_company.Connect();
        UpgradeSupplementSchema(m_company);
        RecoverSupplementStores(m_company);
        OpenCodeLists();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    const QString user = ProgramSettings().CurrentUser.trimmed();
    if ((user.isEmpty() || user < QLatin1String("0")) && SupplementCallerFilter.isEmpty())
        RunSupplementLogin(m_company, this);
    {
        const QSignalBlocker quiet(ComboLencse);
        ComboLencse->setCurrentIndex(0);
    }
    const QString keep = CurrentPartner();
    const int year = CurrentYear();
    if (SpinEv->value() != year) {
        const QSignalBlocker quiet(SpinEv);
        SpinEv->setValue(year);
    }
    OpenList(keep);
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormVelmorapkieg::OpenCodeLists()
{
    for (TUniSQLQuery *q : {&m_counties, &m_regions, &m_managers}) {
        q->Close();
        q->Open();
    }
}

// ---------------------------------------------------------------- the list

void TFormVelmorapkieg::OpenList(const QString &keepCode)
{
    SupplementListFilter filter = m_filter;
    filter.caller = m_callerFilterOn ? SupplementCallerFilter : QString();
    m_showing = true;
    try {
        m_list.Close();
        m_list.SetSQL(SupplementListSql(filter, WorkingYear()));
        m_list.Open();
    } catch (const EMessageError &e) {
        m_showing = false;
        ShowError(e.Message());
        m_model.Reload();
        RowChanged();
        return;
    }
    m_model.Reload();
    DBGrid1->resizeColumnsToContents();
    int row = 0;
    if (!keepCode.isEmpty())
        for (int r = 0; r < m_model.rowCount(); ++r) {
            m_model.MoveToRow(r);
            if (CurrentPartner() == keepCode) {
                row = r;
                break;
            }
        }
    if (m_model.rowCount() > 0) {
        SelectGridRow(DBGrid1, row);
        m_model.MoveToRow(row);
    }
    m_showing = false;
    ShowCaption();
    RowChanged();
}

void TFormVelmorapkieg::ShowCaption()
{
    const QString count = QString::number(m_list.Active() ? m_list.RecordCount() : 0);
    switch (m_caption) {
    case Caption::Partners:
        setWindowTitle(QStringLiteral("VELMORA partnerek ") + count + QStringLiteral(" .db"));
        break;
    case Caption::Customers:
        setWindowTitle(QStringLiteral("Vevők ") + count + QStringLiteral(" db."));
        break;
    case Caption::Incomplete:
        setWindowTitle(QStringLiteral("Hiányos vevő adatok ") + count + QStringLiteral(" db."));
        break;
    case Caption::SearchName:
        setWindowTitle(QStringLiteral("Keresés név szerint"));
        break;
    case Caption::SearchCode:
        setWindowTitle(QStringLiteral("Keresés kód szerint"));
        break;
    case Caption::SearchGroup:
        break;
    }
    const bool searching = !m_filter.name.isEmpty() || !m_filter.code.isEmpty() ||
                           m_filter.byGroup || EditKeresNev->isEnabled() ||
                           EditKeresKod->isEnabled();
    m_model.SetRowColour(searching ? QColor(Qt::yellow) : QColor(Qt::white));
    EnableButtons();
}

void TFormVelmorapkieg::BtnVevokClick()
{
    m_filter.base = SupplementBase::Customers;
    m_caption = Caption::Customers;
    OpenList(CurrentPartner());
}

void TFormVelmorapkieg::BtnHianyosClick()
{
    m_filter.base = SupplementBase::Incomplete;
    m_caption = Caption::Incomplete;
    OpenList(CurrentPartner());
}

void TFormVelmorapkieg::BtnOsszesClick()
{
    m_filter = SupplementListFilter();
    m_callerFilterOn = false;
    m_caption = Caption::Partners;
    for (QLineEdit *e : {EditKeresNev, EditKeresKod}) {
        e->clear();
        e->setEnabled(false);
    }
    OpenList(CurrentPartner());
}

void TFormVelmorapkieg::SearchStarted(QLineEdit *edit, Caption caption)
{
    m_filter.name.clear();
    m_filter.code.clear();
    m_filter.byGroup = false;
    for (QLineEdit *e : {EditKeresNev, EditKeresKod}) {
        e->clear();
        e->setEnabled(e == edit);
    }
    m_caption = caption;
    ShowCaption();
    BtnOsszes->setEnabled(true);
    edit->setFocus(Qt::OtherFocusReason);
}

void TFormVelmorapkieg::BtnKeresNevClick()
{
    SearchStarted(EditKeresNev, Caption::SearchName);
}

void TFormVelmorapkieg::BtnKeresKodClick()
{
    SearchStarted(EditKeresKod, Caption::SearchCode);
}

void TFormVelmorapkieg::BtnKeresCsoportClick()
{
    const auto &choose = SupplementFormTools().chooseGroup;
    if (!choose || m_editing)
        return;
    const std::optional<QString> group = choose(*this);
    if (!group)
        return;
    m_filter.name.clear();
    m_filter.code.clear();
    m_filter.byGroup = true;
    m_filter.group = *group;
    m_caption = Caption::SearchGroup;
    OpenList(QString());
}

void TFormVelmorapkieg::SearchTextChanged()
{
    m_filter.name = EditKeresNev->isEnabled() ? EditKeresNev->text() : QString();
    m_filter.code = EditKeresKod->isEnabled() ? EditKeresKod->text() : QString();
    OpenList(QString());
}

void TFormVelmorapkieg::YearChanged()
{
    if (m_editing)
        return;
    OpenList(CurrentPartner());
}

// ---------------------------------------------------------------- the record

TSqlField &TFormVelmorapkieg::F(const QString &name)
{
    return m_record.FieldByName(name);
}

void TFormVelmorapkieg::RowChanged()
{
    if (m_editing)
        return;
    const QString code = CurrentPartner();
    if (code.isEmpty()) {
        LabelNev->clear();
        LabelCim->setText(QStringLiteral("Cím:"));
    } else {
        auto text = [this](const char *name) {
            return m_list.FieldByName(QLatin1String(name)).AsString().trimmed();
        };
        LabelNev->setText(text("PNEV1") + QLatin1Char(' ') + text("PNEV2"));
        LabelCim->setText(QStringLiteral("Cím: ") + text("IRSZ") + QLatin1Char(' ') +
                          text("VAROS") + QLatin1Char(' ') + text("CIM"));
    }
    ShowSearchTexts();
    OpenRecord();
}

void TFormVelmorapkieg::ShowSearchTexts()
{
    const QString code = CurrentPartner();
    if (!EditKeresNev->isEnabled()) {
        const QSignalBlocker quiet(EditKeresNev);
        EditKeresNev->setText(
            code.isEmpty() ? QString()
                           : m_list.FieldByName(QStringLiteral("PNEV1")).AsString().trimmed());
    }
    if (!EditKeresKod->isEnabled()) {
        const QSignalBlocker quiet(EditKeresKod);
        EditKeresKod->setText(code.isEmpty() ? QString() : ShownPartnerCode(code));
    }
}

void TFormVelmorapkieg::OpenRecord()
{
    const QString code = CurrentPartner();
    try {
        m_record.Cancel();
        m_record.Close();
        m_record.Filter = QStringLiteral("PAZON=") + SqlText(code) +
                          QStringLiteral(" AND EVTOL<=%1 AND EVIG>=%1").arg(WorkingYear());
        // No table yet (a failed upgrade): nothing to show.
        if (!code.isEmpty())
            m_record.Open();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    m_source->DataChanged();
    ShowRecordExtras();
    EnableButtons();
}

void TFormVelmorapkieg::ShowRecordExtras()
{
    const bool row = m_record.Active() && !m_record.IsEmpty();
    const bool any = m_record.Active() && (row || m_editing);
    const QString code = m_editing ? m_editedPartner : CurrentPartner();
    {
        QStringList notes;
        try {
            if (!code.isEmpty())
                notes = ReadPartnerNotes(m_company, code);
        } catch (const EMessageError &) {
            // No notes table yet.
        }
        MemoInfo->setPlainText(notes.join(QLatin1Char('\n')));
    }
    if (any && F(QStringLiteral("VALLALEV1")).AsInteger() > 2000)
        CommittedBaseYear = F(QStringLiteral("VALLALEV1")).AsInteger();
    ShowThresholds();
    const QSignalBlocker q1(CheckMegbizhato), q2(CheckMoratorium), q3(CheckSconto),
        q4(CheckScontoMorat), q5(CheckBogo), q6(ComboStatusz), q7(ComboTipus), q8(ComboLencse);
    const Reliability r =
        ReadReliability(any ? F(QStringLiteral("TARTALEK4")).AsString() : QString());
    CheckMegbizhato->setChecked(r.reliable);
    CheckMoratorium->setChecked(r.moratorium);
    EditMoratorium->setText(r.days);
    CheckSconto->setChecked(any && F(QStringLiteral("SCONTO")).AsFloat() > 0);
    const int morat = any ? F(QStringLiteral("SCONTOMORAT")).AsInteger() : -1;
    CheckScontoMorat->setChecked(morat >= 0);
    EditScontoMorat->setText(morat >= 0 ? QString::number(morat) : QString());
    CheckBogo->setChecked(any && F(QStringLiteral("BOGOSZ")).AsInteger() != 0);
    ComboStatusz->setEditText(any ? F(QStringLiteral("BSZSTATUSZ")).AsString().trimmed()
                                  : QString());
    ComboTipus->setCurrentIndex(
        any ? kTypes.indexOf(F(QStringLiteral("BSZTIPUS")).AsString().trimmed()) : -1);
    const QString lens = any ? F(QStringLiteral("BKLENCSE")).AsString().trimmed() : QString();
    ComboLencse->setCurrentIndex(std::max<int>(0, kLenses.indexOf(lens)));
    ShowBeneficiaryName();
    ApplyReliability();
    ApplySconto();
    ApplyBogo();
}

void TFormVelmorapkieg::ShowThresholds()
{
    BandValues limits{};
    BandValues percents{};
    if (m_record.Active() && (!m_record.IsEmpty() || m_editing))
        for (int k = 1; k <= kBandRows; ++k) {
            limits[k] = F(Numbered("ERTEKH", k)).AsFloat();
            percents[k] = F(Numbered("BSZ", k)).AsFloat();
        }
    SetThresholds(ShownThresholds(limits, percents));
}

void TFormVelmorapkieg::SetThresholds(const BandValues &thresholds)
{
    for (int r = 1; r <= kBandRows; ++r)
        EditHatar[r]->SetValue(thresholds[r]);
}

BandValues TFormVelmorapkieg::Thresholds() const
{
    // Read from the text: a field still being typed in has not taken its value yet.
    BandValues thresholds{};
    for (int r = 2; r <= kBandRows; ++r)
        thresholds[r] = ParseAmountText(EditHatar[r]->text()).value_or(0);
    return thresholds;
}

BandValues TFormVelmorapkieg::Percents()
{
    BandValues percents{};
    for (int r = 1; r <= kBandRows; ++r)
        percents[r] = F(Numbered("BSZ", r)).AsFloat();
    return percents;
}

void TFormVelmorapkieg::ShowBeneficiaryName()
{
    QString name;
    if (m_record.Active() && (!m_record.IsEmpty() || m_editing)) {
        const QString code = F(QStringLiteral("TARTALEK1")).AsString().trimmed();
        try {
            if (!code.isEmpty())
                name = PartnerNameOf(m_company, code);
        } catch (const EMessageError &) {
        }
    }
    LabelKedvNev->setText(name);
}

void TFormVelmorapkieg::ApplyReliability()
{
    const bool reliable = CheckMegbizhato->isChecked();
    CheckMoratorium->setEnabled(reliable);
    EditMoratorium->setEnabled(reliable && CheckMoratorium->isChecked());
}

void TFormVelmorapkieg::ApplySconto()
{
    const bool on = CheckSconto->isChecked();
    EditSconto->setEnabled(on);
    DateScontoTol->setEnabled(on);
    CheckScontoMorat->setEnabled(on);
    ApplyScontoMoratorium();
}

void TFormVelmorapkieg::ApplyScontoMoratorium()
{
    EditScontoMorat->setEnabled(CheckSconto->isChecked() && CheckScontoMorat->isChecked());
}

void TFormVelmorapkieg::ApplyBogo()
{
    EditBogo->setEnabled(CheckBogo->isChecked());
}

// ---------------------------------------------------------------- browsing and editing

void TFormVelmorapkieg::SetEditing(bool editing)
{
    m_editing = editing;
    GroupSzerzodes->setEnabled(editing);
    PanelAdatok->setEnabled(editing);
    DBGrid1->setEnabled(!editing);
    SpinEv->setEnabled(!editing);
    if (editing)
        for (QLineEdit *e : {EditKeresNev, EditKeresKod})
            e->setEnabled(false);
    for (QPushButton *b : {BtnRendben, BtnMegsem, BtnNullaz, BtnMegjegyez})
        b->setEnabled(editing);
    EnableButtons();
}

void TFormVelmorapkieg::EnableButtons()
{
    const bool browsing = !m_editing;
    const SupplementTools &tools = SupplementFormTools();
    const bool partner = !CurrentPartner().isEmpty();
    BtnModosit->setEnabled(browsing && partner);
    for (QPushButton *b : {BtnKeresNev, BtnKeresKod, BtnVevok, BtnHianyos, BtnCeg, BtnNaplo})
        b->setEnabled(browsing);
    const bool filtered = (m_callerFilterOn && !SupplementCallerFilter.isEmpty()) ||
                          m_filter.base != SupplementBase::All || !m_filter.name.isEmpty() ||
                          !m_filter.code.isEmpty() || m_filter.byGroup ||
                          EditKeresNev->isEnabled() || EditKeresKod->isEnabled();
    BtnOsszes->setEnabled(browsing && filtered);
    BtnKeresCsoport->setEnabled(browsing && bool(tools.chooseGroup));
    BtnNyomtatas->setEnabled(browsing && bool(tools.dataSheet));
    BtnExcel->setEnabled(browsing && bool(tools.excelExport));
    BtnPartnerCsoport->setEnabled(browsing && bool(tools.groupList));
    BtnHibaLista->setEnabled(browsing && bool(tools.groupErrors));
    BtnCimlista->setEnabled(browsing && bool(tools.addressList));
    BtnEvnyitas->setEnabled(browsing && bool(tools.yearOpening));
}

void TFormVelmorapkieg::RunTool(const std::function<void(TFormVelmorapkieg &)> &tool)
{
    if (!tool || m_editing)
        return;
    tool(*this);
    FormActivate();
}

void TFormVelmorapkieg::SetCommittedYears()
{
    for (int k = 1; k <= 5; ++k)
        F(Numbered("VALLALEV", k)).SetAsInteger(CommittedBaseYear + k - 1);
}

void TFormVelmorapkieg::BtnModositClick()
{
    if (m_editing || !m_record.Active())
        return;
    const QString code = CurrentPartner();
    if (code.isEmpty())
        return;
    m_editedPartner = code;
    m_originalTexts.clear();
    m_original.reset();
    try {
        if (!m_record.IsEmpty()) {
            m_original = ReadSupplementRow(m_company, code, WorkingYear());
            for (int i = 0; i < m_record.FieldCount(); ++i)
                m_originalTexts.insert(m_record.Fields(i).FieldName().toUpper(),
                                       m_record.Fields(i).AsString());
            if (!WritePkiegLog(
                    m_company, ProgramSettings().LogEnabled, ProgramSettings().CurrentUser,
                    PartnerLogTime(QDateTime::currentDateTime()), QStringLiteral("ORIG"), code))
                ShowError(kPartnerLogFailed);
            m_record.Edit();
            if (F(QStringLiteral("TARTALEK1")).AsString().trimmed().isEmpty())
                F(QStringLiteral("TARTALEK1")).SetAsString(code);
            if (F(QStringLiteral("VALLALEV1")).AsInteger() <= 2000)
                SetCommittedYears();
        } else {
            m_record.Append();
            const QDate today = QDate::currentDate();
            F(QStringLiteral("BSZKELTE")).SetAsDate(today);
            F(QStringLiteral("BSZELFOG")).SetAsDate(today);
            SetCommittedYears();
        }
    } catch (const EMessageError &e) {
        m_record.Cancel();
        ShowError(e.Message());
        return;
    }
    SetEditing(true);
    ShowBeneficiaryName();
    ApplyReliability();
    ApplySconto();
    ApplyBogo();
    EditKorzet->setFocus(Qt::OtherFocusReason);
}

void TFormVelmorapkieg::ShowProblemAt(const ContractProblem &problem)
{
    ShowError(problem.message);
    // The field left for the faulty one is not checked on the way.
    const QScopedValueRollback placing(m_placingFocus, true);
    QWidget *at = nullptr;
    const int correctionRow = std::clamp(problem.row, 1, 4);
    switch (problem.field) {
    case ContractField::Threshold:
        at = EditHatar[std::clamp(problem.row, 1, kBandRows)];
        break;
    case ContractField::Percent:
        at = EditSzazalek[std::clamp(problem.row, 1, kBandRows)];
        break;
    case ContractField::From:
        at = EditEvtol;
        break;
    case ContractField::To:
        at = EditEvig;
        break;
    case ContractField::Lens:
        at = ComboLencse;
        break;
    case ContractField::Growth:
        at = EditBkfh[correctionRow];
        break;
    case ContractField::Correction:
        at = EditBksz[correctionRow];
        break;
    }
    at->setFocus(Qt::OtherFocusReason);
}

// Checks 1 to 11 and the values written at a save; false keeps the edit.
bool TFormVelmorapkieg::WriteCheckedValues()
{
    ContractCheckInput in;
    in.thresholds = Thresholds();
    in.percents = Percents();
    in.from = F(QStringLiteral("EVTOL")).AsInteger();
    in.to = F(QStringLiteral("EVIG")).AsInteger();
    in.workingYear = WorkingYear();
    in.lensChosen = ComboLencse->currentIndex() > 0;
    for (int k = 1; k <= kCorrections; ++k) {
        in.growth[k] = F(Numbered("BKFH", k)).AsFloat();
        in.correction[k] = F(Numbered("BKSZ", k)).AsFloat();
    }
    if (const std::optional<ContractProblem> problem = CheckContract(in)) {
        ShowProblemAt(*problem);
        return false;
    }
    CorrectionValues growth = in.growth;
    ClearUnusedGrowth(growth, in.correction);
    for (int k = 1; k <= kCorrections; ++k)
        if (growth[k] != in.growth[k])
            F(Numbered("BKFH", k)).SetAsFloat(growth[k]);

    F(QStringLiteral("TARTALEK4"))
        .SetAsString(ReliabilityCode(CheckMegbizhato->isChecked(), CheckMoratorium->isChecked(),
                                     EditMoratorium->text().toInt()));
    if (!CheckSconto->isChecked())
        F(QStringLiteral("SCONTO")).SetAsFloat(0);
    F(QStringLiteral("SCONTOMORAT"))
        .SetAsInteger(CheckSconto->isChecked() && CheckScontoMorat->isChecked()
                          ? EditScontoMorat->text().toInt()
                          : -1);
    const auto yesNo = [](bool on) { return on ? QStringLiteral("I") : QStringLiteral("N"); };
    F(QStringLiteral("ECOSAV")).SetAsString(yesNo(CheckEco->isChecked()));
    F(QStringLiteral("GLORASAV")).SetAsString(yesNo(CheckGlora->isChecked()));
    if (!CheckBogo->isChecked())
        F(QStringLiteral("BOGOSZ")).SetAsInteger(0);
    F(QStringLiteral("BKLENCSE")).SetAsString(ComboLencse->currentText());
    F(QStringLiteral("BSZSTATUSZ")).SetAsString(ComboStatusz->currentText().trimmed());
    if (ComboTipus->currentIndex() >= 0)
        F(QStringLiteral("BSZTIPUS")).SetAsString(ComboTipus->currentText());
    if (AcceptedBeforeContractDate(F(QStringLiteral("BSZKELTE")).AsDate(),
                                   F(QStringLiteral("BSZELFOG")).AsDate(),
                                   F(QStringLiteral("BSZSTATUSZ")).AsString())) {
        ShowPlainMessage(kAcceptedBeforeContract);
        const QScopedValueRollback placing(m_placingFocus, true);
        DateBszkelte->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const BandValues limits = StoredBandLimits(in.thresholds, in.percents);
    for (int k = 1; k <= kBandRows; ++k)
        F(Numbered("ERTEKH", k)).SetAsFloat(limits[k]);
    F(QStringLiteral("BSZ1")).SetAsFloat(0);
    F(QStringLiteral("MODUSR")).SetAsString(ProgramSettings().CurrentUser.left(10));
    F(QStringLiteral("MODDAT")).SetAsDate(QDate::currentDate());
    F(QStringLiteral("PAZON")).SetAsString(m_editedPartner);
    if (F(QStringLiteral("TARTALEK1")).AsString().trimmed().isEmpty())
        F(QStringLiteral("TARTALEK1")).SetAsString(m_editedPartner);
    return true;
}

namespace {

// The columns a save always writes, besides those the edit changed.
const QStringList &SavedColumns()
{
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("PAZON"),       QStringLiteral("EVTOL"),
                      QStringLiteral("EVIG"),        QStringLiteral("TARTALEK1"),
                      QStringLiteral("TARTALEK4"),   QStringLiteral("SCONTO"),
                      QStringLiteral("SCONTOMORAT"), QStringLiteral("ECOSAV"),
                      QStringLiteral("GLORASAV"),    QStringLiteral("BOGOSZ"),
                      QStringLiteral("BKLENCSE"),    QStringLiteral("BSZSTATUSZ"),
                      QStringLiteral("MODUSR"),      QStringLiteral("MODDAT")};
        for (int k = 1; k <= kBandRows; ++k)
            c << Numbered("ERTEKH", k) << Numbered("BSZ", k);
        for (int k = 1; k <= kCorrections; ++k)
            c << Numbered("BKFH", k);
        return c;
    }();
    return columns;
}

} // namespace

SupplementRow TFormVelmorapkieg::Changes()
{
    // A column the edit left alone keeps what the server holds (a NULL, a
    // column of the revenue-analysis program).
    SupplementRow changes;
    for (int i = 0; i < m_record.FieldCount(); ++i) {
        const TSqlField &f = m_record.Fields(i);
        const QString name = f.FieldName().toUpper();
        if (!m_original || SavedColumns().contains(name) ||
            m_originalTexts.value(name) != f.AsString())
            changes.insert(name, RawText(f));
    }
    return changes;
}

void TFormVelmorapkieg::BtnRendbenClick()
{
    if (!m_editing)
        return;
    SupplementSave save;
    try {
        m_source->UpdateRecord();
        if (!WriteCheckedValues())
            return;
        save.partner = m_editedPartner;
        save.original = m_original;
        save.changes = Changes();
        QString notes = MemoInfo->toPlainText();
        if (notes.endsWith(QLatin1Char('\n')))
            notes.chop(1);
        if (!notes.isEmpty())
            save.notes = notes.split(QLatin1Char('\n'));
        save.logEnabled = ProgramSettings().LogEnabled;
        save.user = ProgramSettings().CurrentUser;
        save.time = PartnerLogTime(QDateTime::currentDateTime());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    SupplementSaveOutcome outcome;
    try {
        outcome = SaveSupplement(m_company, save);
    } catch (const EMessageError &e) {
        // The partner's records are as they were; the edit stays open.
        ShowError(e.Message());
        return;
    }
    if (outcome.logFailed)
        ShowError(kPartnerLogFailed);
    AfterSave();
}

void TFormVelmorapkieg::AfterSave()
{
    const QString group = F(QStringLiteral("PGROUP")).AsString().trimmed();
    m_record.Cancel();
    SetEditing(false);
    try {
        if (!group.isEmpty() && GroupContractsDiffer(m_company, group))
            ShowPlainMessage(kGroupContractsDiffer);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    OpenRecord();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormVelmorapkieg::BtnMegsemClick()
{
    if (!m_editing)
        return;
    // The edits go: the record shows as it is stored.
    m_record.Cancel();
    SetEditing(false);
    OpenRecord();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormVelmorapkieg::BtnNullazClick()
{
    if (!m_editing)
        return;
    m_source->UpdateRecord();
    F(QStringLiteral("BSZSZAM")).SetAsString(QString());
    F(QStringLiteral("BSZKELTE")).SetAsDate(EmptyDate());
    F(QStringLiteral("BSZELFOG")).SetAsDate(EmptyDate());
    for (int k = 1; k <= kBandRows; ++k) {
        F(Numbered("ERTEKH", k)).SetAsFloat(0);
        F(Numbered("BSZ", k)).SetAsFloat(0);
    }
    SetThresholds({});
}

void TFormVelmorapkieg::BtnMegjegyezClick()
{
    if (!m_editing)
        return;
    m_source->UpdateRecord();
    StandardValues values;
    values.thresholds = Thresholds();
    for (int r = 1; r <= kBandRows; ++r)
        values.percents[r] = EditSzazalek[r]->text().trimmed();
    values.from = F(QStringLiteral("EVTOL")).AsString();
    values.to = F(QStringLiteral("EVIG")).AsString();
    for (int k = 1; k <= kStandardCorrections; ++k) {
        values.growth[k] = F(Numbered("BKFH", k)).AsString();
        values.correction[k] = F(Numbered("BKSZ", k)).AsString();
    }
    StoreStandardValues(StandardValuesFile(m_company.Databasename), values);
}

void TFormVelmorapkieg::BtnStandartClick()
{
    if (!m_editing)
        return;
    m_source->UpdateRecord();
    const StandardValues values = LoadStandardValues(StandardValuesFile(m_company.Databasename));
    // The status as the list offers it.
    F(QStringLiteral("BSZSTATUSZ")).SetAsString(QStringLiteral("AKTÍV"));
    F(QStringLiteral("BSZTIPUS")).SetAsString(QStringLiteral("ÉRTÉKHATÁROS"));
    const QDate today = QDate::currentDate();
    F(QStringLiteral("BSZKELTE")).SetAsDate(today);
    F(QStringLiteral("BSZELFOG")).SetAsDate(today);
    const auto number = [](const QString &text) { return text.trimmed().toDouble(); };
    for (int r = 1; r <= kBandRows; ++r)
        F(Numbered("BSZ", r)).SetAsFloat(number(values.percents[r]));
    F(QStringLiteral("EVTOL")).SetAsInteger(values.from.trimmed().toInt());
    F(QStringLiteral("EVIG")).SetAsInteger(values.to.trimmed().toInt());
    for (int k = 1; k <= kStandardCorrections; ++k) {
        F(Numbered("BKFH", k)).SetAsFloat(number(values.growth[k]));
        F(Numbered("BKSZ", k)).SetAsFloat(number(values.correction[k]));
    }
    SetThresholds(values.thresholds);
    {
        const QSignalBlocker q1(ComboStatusz), q2(ComboTipus);
        ComboStatusz->setEditText(F(QStringLiteral("BSZSTATUSZ")).AsString());
        ComboTipus->setCurrentIndex(kTypes.indexOf(F(QStringLiteral("BSZTIPUS")).AsString()));
    }
    if (EvtolAcceptable(F(QStringLiteral("EVTOL")).AsString()))
        EvigAcceptable(F(QStringLiteral("EVIG")).AsString());
}

// Leaving for "&Mégsem" needs no check: the edit goes anyway.
bool TFormVelmorapkieg::EvtolAcceptable(const QString &typed)
{
    if (!m_editing || m_placingFocus || QApplication::focusWidget() == BtnMegsem ||
        typed.isEmpty() || typed.toInt() <= WorkingYear())
        return true;
    ShowError(QStringLiteral("Az érvényesség kezdete nem lehet késöbbi, mint a képernyőn munkára "
                             "kiválasztott év."));
    EditEvtol->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TFormVelmorapkieg::EvigAcceptable(const QString &typed)
{
    if (!m_editing || m_placingFocus || QApplication::focusWidget() == BtnMegsem ||
        typed.toInt() >= WorkingYear())
        return true;
    ShowError(QStringLiteral("Az érvényesség vége nem lehet korábbi, mint a képernyőn mukára "
                             "kiválasztott év."));
    EditEvig->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFormVelmorapkieg::BeneficiaryLeft()
{
    if (!m_editing)
        return;
    try {
        const BeneficiaryCheck check =
            CheckBeneficiary(m_company, F(QStringLiteral("TARTALEK1")).AsString(),
                             F(QStringLiteral("PGROUP")).AsString());
        F(QStringLiteral("TARTALEK1")).SetAsString(check.code);
        LabelKedvNev->setText(check.name);
        if (!check.name.isEmpty() && check.otherGroup) {
            ShowError(kBeneficiaryOtherGroup);
            F(QStringLiteral("TARTALEK1")).SetAsString(QString());
            LabelKedvNev->clear();
        }
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormVelmorapkieg::BtnKeresKedvClick()
{
    if (!m_editing)
        return;
    TFormArbevanalPker search(m_company, this);
    if (ExecModal(search) == QDialog::Accepted && !search.ChosenCode().isEmpty()) {
        F(QStringLiteral("TARTALEK1")).SetAsString(search.ChosenCode());
        BeneficiaryLeft();
    }
    EditKedvezmenyezett->setFocus(Qt::OtherFocusReason);
}

void TFormVelmorapkieg::GroupLeft()
{
    if (!m_editing)
        return;
    const QString group = F(QStringLiteral("PGROUP")).AsString().trimmed();
    if (group.isEmpty())
        return;
    try {
        if (const std::optional<GroupContract> c = ReadGroupContract(m_company, group)) {
            F(QStringLiteral("BSZSZAM")).SetAsString(c->number);
            F(QStringLiteral("BSZSTATUSZ")).SetAsString(c->status);
            F(QStringLiteral("BSZTIPUS")).SetAsString(c->type);
            F(QStringLiteral("BSZKELTE")).SetAsDate(c->made);
            F(QStringLiteral("BSZELFOG")).SetAsDate(c->accepted);
            for (int k = 1; k <= 9; ++k) {
                F(Numbered("ERTEKH", k)).SetAsFloat(c->limits[k]);
                F(Numbered("BSZ", k)).SetAsFloat(c->percents[k]);
            }
            const QSignalBlocker q1(ComboStatusz), q2(ComboTipus);
            ComboStatusz->setEditText(c->status.trimmed());
            ComboTipus->setCurrentIndex(kTypes.indexOf(c->type.trimmed()));
        }
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    ShowThresholds();
}

void TFormVelmorapkieg::BtnNaploClick()
{
    if (m_editing)
        return;
    TFormPartlog log(m_company, this);
    log.EditKod->setText(ShownPartnerCode(CurrentPartner()));
    ExecModal(log);
    FormActivate();
}

void TFormVelmorapkieg::BtnCegClick()
{
    if (m_editing)
        return;
    ShowCompaniesReadOnly();
    ShowError(QStringLiteral("Újra kell inditani a programot!"));
    reject();
}

// ---------------------------------------------------------------- the login

void RunSupplementLogin(TUniSQLDatabase &company, QWidget *owner)
{
    const std::optional<OperatorLogin> login = AskOperatorLogin(company, owner);
    if (!login)
        return;
    const bool allowed = RightHolds(login->rights.value(0)) || RightHolds(login->rights.value(1)) ||
                         RightHolds(login->rights.value(3));
    if (!allowed) {
        ProgramSettings().UserRights = 0;
        ShowError(QStringLiteral("Ön nem használhatja ezt a programot."));
        platformPrompts().endProgram(0);
        return;
    }
    ProgramSettings().CurrentUser = login->code.left(20);
}

} // namespace wz
