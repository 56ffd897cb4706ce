#include "masterdata/partners/formpartnerek.h"

#include "core/db/formdb.h"
#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbkodedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/messages.h"
#include "core/nav/navclient.h"
#include "core/nav/naverror.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/textfile.h"
#include "masterdata/common/listinghooks.h"
#include "masterdata/partners/formpartker.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/partners/partnerlog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace wz {

namespace {

constexpr int kPartnerekHelpContext = 3400;

// The columns of PARTNER in their order; a variant copies PNEV2 onward.
const QStringList kColumns = {
    QStringLiteral("PAZON"),       QStringLiteral("PNEV1"),   QStringLiteral("PNEV2"),
    QStringLiteral("EVALL"),       QStringLiteral("BANK"),    QStringLiteral("BANKSZ1_1"),
    QStringLiteral("BANKSZ2"),     QStringLiteral("BANKSZ3"), QStringLiteral("ADOSZAM_1"),
    QStringLiteral("IRSZ"),        QStringLiteral("ORSZAG"),  QStringLiteral("MEGYE"),
    QStringLiteral("VAROS"),       QStringLiteral("CIM"),     QStringLiteral("JELLEG"),
    QStringLiteral("FIZMOD"),      QStringLiteral("HATIDO"),  QStringLiteral("PENZNEM"),
    QStringLiteral("NYELV"),       QStringLiteral("MEGJ"),    QStringLiteral("AMENTES"),
    QStringLiteral("ALLAPOT"),     QStringLiteral("FELDAT"),  QStringLiteral("MODDAT"),
    QStringLiteral("FELH"),        QStringLiteral("GEP"),     QStringLiteral("EUADOSZAM"),
    QStringLiteral("PENZFORGAFA"), QStringLiteral("ADOTIPUS")};

const QString kRecordAnyway = QStringLiteral("Biztosan rögzíti így a partneradatokat?");

// The cash-basis panel belongs to the editions from 11.00 on.
bool CashBasisEdition()
{
    return VersionNumber(ProgramSettings().ProgramVersion) >= 11.0;
}

QString userMark()
{
    return ProgramSettings().CurrentUser.left(6);
}

QLineEdit *textField(const char *name, int width, QWidget *parent)
{
    QLineEdit *e = MakeLineEdit(parent, name, width);
    // Room for the value, the long texts cut to a sensible width.
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * std::min(width + 2, 26));
    return e;
}

QComboBox *listField(const char *name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

void fillFromFile(QComboBox *combo, const QString &file)
{
    QStringList lines;
    LoadStringsFromFile(lines, ProgramPath(file));
    for (const QString &line : lines)
        combo->addItem(line);
}

// The last line that begins with the value (the empty value matches every line).
void selectLine(QComboBox *combo, const QString &value)
{
    int found = -1;
    for (int i = 0; i < combo->count(); ++i)
        if (value.isEmpty() || combo->itemText(i).startsWith(value))
            found = i;
    combo->setCurrentIndex(found);
}

} // namespace

TFormPartnerek::TFormPartnerek(TUniSQLDatabase &company, TUniSQLDatabase &master, QWidget *parent)
    : TMasterDataForm(company, parent), m_master(master)
{
    setObjectName(QStringLiteral("FormPartnerek"));
    setWindowTitle(QStringLiteral("Partnerek"));
    Table.Tablename = QStringLiteral("PARTNER");
    Table.IndexFields = QStringLiteral("PAZON");
    SetColumns({
        {QStringLiteral("PAZON"), QStringLiteral("Kód"), 9,
         [](const TSqlField &f) { return ShownPartnerCode(f.AsString().trimmed()); }},
        {QStringLiteral("PNEV1"), QStringLiteral("Név I."), 30, {}},
        {QStringLiteral("PNEV2"), QStringLiteral("Név II."), 20, {}},
        {QStringLiteral("IRSZ"), QStringLiteral("Irányító sz."), 6, {}},
        {QStringLiteral("VAROS"), QStringLiteral("Város"), 16, {}},
        {QStringLiteral("CIM"), QStringLiteral("Cím"), 20, {}},
        {QStringLiteral("ADOSZAM_1"), QStringLiteral("Adószám"), 13, {}},
        {QStringLiteral("BANKSZ1_1"), QStringLiteral("Bank számla sz.I."), 26, {}},
    });

    // The button row: "&Lista", "Választ", "F4 Módosit", "Insert Felvitel",
    // "DEL Törlés", "&Valtozat", "F7 Keres", "&Egyéb adatok", "&Kilép".
    BtnValtozat = AddButton("BtnValtozat", QStringLiteral("&Valtozat"));
    BtnKeres = AddButton("BtnKeres", QStringLiteral("F7 Keres"));
    BtnEgyeb = AddButton("BtnEgyeb", QStringLiteral("&Egyéb adatok"));
    BtnLista->setEnabled(bool(masterDataListings().partners));

    EditPazon = textField("EditPazon", 9, EditPanel);
    EditPazon->setInputMask(QStringLiteral("X99999-99;_"));
    EditPnev1 = textField("EditPnev1", 40, EditPanel);
    EditPnev2 = textField("EditPnev2", 39, EditPanel);
    EditBank = textField("EditBank", 10, EditPanel);
    EditBanksz1 = textField("EditBanksz1", 30, EditPanel);
    EditBanksz2 = textField("EditBanksz2", 30, EditPanel);
    EditBanksz3 = textField("EditBanksz3", 30, EditPanel);
    EditAdoszam = textField("EditAdoszam", 15, EditPanel);
    EditEuadoszam = textField("EditEuadoszam", 16, EditPanel);
    EditIrsz = textField("EditIrsz", 10, EditPanel);
    EditVaros = textField("EditVaros", 35, EditPanel);
    EditCim = textField("EditCim", 40, EditPanel);
    EditHatido = textField("EditHatido", 6, EditPanel);
    EditHatido->setValidator(new QIntValidator(-99999, 999999, EditHatido));
    EditMegj = textField("EditMegj", 80, EditPanel);
    ComboOrszag = listField("ComboOrszag", EditPanel);
    ComboJelleg = listField("ComboJelleg", EditPanel);
    ComboFizmod = listField("ComboFizmod", EditPanel);
    ComboPenznem = listField("ComboPenznem", EditPanel);
    ComboNyelv = listField("ComboNyelv", EditPanel);
    ComboAdotipus = listField("ComboAdotipus", EditPanel);
    CheckTiltott = new QCheckBox(QStringLiteral("Tiltott"), EditPanel);
    CheckTiltott->setObjectName(QStringLiteral("CheckTiltott"));
    LabelTiltott = new QLabel(QStringLiteral("Tiltott"), EditPanel);
    LabelTiltott->setObjectName(QStringLiteral("LabelTiltott"));
    LabelTiltott->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    PanelPenzforg = new QWidget(EditPanel);
    PanelPenzforg->setObjectName(QStringLiteral("PanelPenzforg"));
    CheckPenzforg = new QCheckBox(QStringLiteral("Pénzforgalmi"), PanelPenzforg);
    CheckPenzforg->setObjectName(QStringLiteral("CheckPenzforg"));
    auto *penzforgLayout = new QHBoxLayout(PanelPenzforg);
    penzforgLayout->setContentsMargins(0, 0, 0, 0);
    penzforgLayout->addWidget(CheckPenzforg);
    penzforgLayout->addWidget(new QLabel(QStringLiteral("Adózás típusa"), PanelPenzforg));
    penzforgLayout->addWidget(ComboAdotipus);
    PanelKod = new QWidget(EditPanel);
    PanelKod->setObjectName(QStringLiteral("PanelKod"));
    BtnUjKod = MakeFormButton(PanelKod, "BtnUjKod", QStringLiteral("F5 Új kód 1 - 999"));
    BtnKodVegere = MakeFormButton(PanelKod, "BtnKodVegere", QStringLiteral("F6 Új kód a végére"));
    auto *kodLayout = new QHBoxLayout(PanelKod);
    kodLayout->setContentsMargins(0, 0, 0, 0);
    kodLayout->addWidget(BtnUjKod);
    kodLayout->addWidget(BtnKodVegere);
    PanelKod->hide();
    LabelSales = new QLabel(QStringLiteral("Sales:"), EditPanel);
    LabelSales->setObjectName(QStringLiteral("LabelSales"));
    EditManager = new TDBKODEdit(EditPanel);
    EditManager->setObjectName(QStringLiteral("EditManager"));
    LabelManager = new QLabel(EditPanel);
    LabelManager->setObjectName(QStringLiteral("LabelManager"));
    LabelSales->hide();
    EditManager->hide();
    LabelManager->hide();

    int row = 0;
    auto add = [&](const QString &caption, QWidget *w, int column = 0, int span = 1) {
        EditLayout->addWidget(new QLabel(caption, EditPanel), row, column);
        EditLayout->addWidget(w, row, column + 1, 1, span);
    };
    add(QStringLiteral("Kód"), EditPazon);
    EditLayout->addWidget(PanelKod, row, 2, 1, 2);
    EditLayout->addWidget(CheckTiltott, row, 4);
    EditLayout->addWidget(LabelTiltott, row, 5);
    ++row;
    add(QStringLiteral("Név I."), EditPnev1, 0, 3);
    add(QStringLiteral("Jelleg"), ComboJelleg, 4);
    ++row;
    add(QStringLiteral("Név II."), EditPnev2, 0, 3);
    add(QStringLiteral("Ország"), ComboOrszag, 4);
    ++row;
    add(QStringLiteral("Irányító sz."), EditIrsz);
    add(QStringLiteral("Város"), EditVaros, 2);
    add(QStringLiteral("Nyelv"), ComboNyelv, 4);
    ++row;
    add(QStringLiteral("Cím"), EditCim, 0, 3);
    add(QStringLiteral("Pénznem"), ComboPenznem, 4);
    ++row;
    add(QStringLiteral("Adószám"), EditAdoszam);
    add(QStringLiteral("EU Adószám"), EditEuadoszam, 2);
    add(QStringLiteral("Fiz.mód"), ComboFizmod, 4);
    ++row;
    add(QStringLiteral("Bank"), EditBank);
    add(QStringLiteral("Bank számla sz.I."), EditBanksz1, 2);
    add(QStringLiteral("Határidő"), EditHatido, 4);
    ++row;
    add(QStringLiteral("Bank számla sz.II."), EditBanksz2);
    add(QStringLiteral("Bank számla sz.III."), EditBanksz3, 2);
    ++row;
    add(QStringLiteral("Megjegyzés"), EditMegj, 0, 3);
    EditLayout->addWidget(PanelPenzforg, row, 4, 1, 2);
    ++row;
    EditLayout->addWidget(LabelSales, row, 0);
    EditLayout->addWidget(EditManager, row, 1);
    EditLayout->addWidget(LabelManager, row, 2, 1, 2);

    QList<QWidget *> order = {
        EditPazon,   EditPnev1,     EditPnev2,     EditIrsz,      EditVaros,   EditCim,
        EditAdoszam, EditEuadoszam, EditBank,      EditBanksz1,   EditBanksz2, EditBanksz3,
        EditMegj,    CheckTiltott,  ComboJelleg,   ComboOrszag,   ComboNyelv,  ComboPenznem,
        ComboFizmod, EditHatido,    CheckPenzforg, ComboAdotipus, EditManager};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    BtnOK1 = MakeFormButton(EditPanel, "BtnOK1", QStringLiteral("OK"));
    if (auto *okRow = qobject_cast<QHBoxLayout *>(
            EditPanel->layout()->itemAt(EditPanel->layout()->count() - 1)->layout()))
        okRow->insertWidget(okRow->indexOf(BtnRendben) + 1, BtnOK1);

    connect(BtnOK1, &QPushButton::clicked, this, [this] { ConfirmEdit(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { EditCancelled(); });
    connect(BtnValtozat, &QPushButton::clicked, this, [this] { NewVariant(); });
    connect(BtnKeres, &QPushButton::clicked, this, [this] {
        if (Mode() == EditMode::None)
            done(NewSearchResult);
    });
    connect(BtnEgyeb, &QPushButton::clicked, this, [this] {
        if (partnerHooks().supplementForm && Mode() == EditMode::None)
            partnerHooks().supplementForm(Database, this, CurrentKey(),
                                          PartnerSupplementCondition(CurrentKey()));
    });
    connect(BtnLista, &QPushButton::clicked, this, [this] {
        if (masterDataListings().partners)
            masterDataListings().partners(Database, IsVelmoraCompany());
    });
    connect(BtnUjKod, &QPushButton::clicked, this, [this] { ProposeFirstFreeCode(); });
    connect(BtnKodVegere, &QPushButton::clicked, this, [this] { ProposeCodeAtEnd(); });
    connect(EditIrsz, &QLineEdit::editingFinished, this, [this] { PostcodeLeft(); });
    UppercaseAsTyped(EditEuadoszam);
    // F5 and F6 while the code panel is up; the rest as every master-data form.
    auto baseKeys = KeysOf(this).keyDown;
    KeysOf(this).keyDown = [this, baseKeys](QKeyEvent *e) {
        if (Mode() == EditMode::New && PanelKod->isVisibleTo(this)) {
            if (e->key() == Qt::Key_F5) {
                PressButton(BtnUjKod);
                return true;
            }
            if (e->key() == Qt::Key_F6) {
                PressButton(BtnKodVegere);
                return true;
            }
        }
        return baseKeys(e);
    };

    LoadLists();
    m_customerFirm = CustomerFirmMode(Database);
    BtnEgyeb->setVisible(m_customerFirm);
    if (m_customerFirm) {
        m_contract = new TUniSQLTable(this);
        m_contract->SetDatabase(&Database);
        m_contract->Tablename = QStringLiteral("PKIEG");
        m_contract->IndexFields = QStringLiteral("EVIG");
        m_contract->Filtered = true;
        m_contractSource = new TDataSource(this);
        m_contractSource->SetDataSet(m_contract);
        m_managers = new TUniSQLQuery(this);
        m_managers->SetDatabase(&Database);
        m_managers->SetSQL(QStringLiteral(
            "SELECT DOLGOZO, MEGN FROM DOLGOZO WHERE JOGOK3='I' or JOGOK4='I' ORDER BY DOLGOZO"));
        EditManager->SetDataSource(m_contractSource);
        EditManager->SetDataField(QStringLiteral("MANAGER"));
        EditManager->KodDataSet = m_managers;
        EditManager->KodID = QStringLiteral("DOLGOZO");
        EditManager->KodName = QStringLiteral("MEGN");
        EditManager->Kodnamelabel = LabelManager;
        LabelSales->show();
        EditManager->show();
        LabelManager->show();
    }
    FormCreate(kPartnerekHelpContext);
}

TFormPartnerek::~TFormPartnerek()
{
    if (m_contract) {
        m_contract->Cancel();
        m_contract->Close();
    }
}

void TFormPartnerek::LoadLists()
{
    fillFromFile(ComboFizmod, QStringLiteral("Fizmod.ini"));
    fillFromFile(ComboOrszag, QStringLiteral("Orszagok.ini"));
    fillFromFile(ComboNyelv, QStringLiteral("Nyelvek.ini"));
    fillFromFile(ComboPenznem, QStringLiteral("Penzek.ini"));
    ComboJelleg->addItems({QStringLiteral("V   Vevő"), QStringLiteral("S   Szállító"), QString()});
    ComboAdotipus->addItems({QStringLiteral("Társasági adó"), QStringLiteral("Vállalkozói SZJA"),
                             QStringLiteral("EVA"), QStringLiteral("Kisadózó"),
                             QStringLiteral("Kisvállalkozási adó"), QString()});
}

void TFormPartnerek::SetSearch(const PartnerSearch &search)
{
    const QString condition = PartnerSearchCondition(search, Chooser());
    Table.Filter = condition;
    Table.Filtered = !condition.isEmpty();
    setWindowTitle(
        (Chooser() ? QStringLiteral("Partner választás ") : QStringLiteral("Partnerek ")) +
        PartnerSearchDescription(search, Chooser()));
    m_defaultName = search.name;
}

void TFormPartnerek::FormActivate()
{
    try {
        m_postcodes = EnsurePostcodeTable(m_master);
    } catch (const EMessageError &) {
        // Without a postcode table the town is simply never filled in.
        m_postcodes = false;
    }
    RepairPartnerColumns(Database);
    Table.IndexFields = QStringLiteral("PAZON");
    OpenList();
    Grid->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- the panel

void TFormPartnerek::ShowRecord()
{
    const bool row = Table.Active() && (!Table.IsEmpty() || Mode() == EditMode::New);
    auto text = [&](const QString &name) { return RecordText(name); };
    EditPazon->setText(ShownPartnerCode(text(QStringLiteral("PAZON"))));
    EditPazon->setReadOnly(Mode() != EditMode::New);
    EditPnev1->setText(text(QStringLiteral("PNEV1")));
    EditPnev2->setText(text(QStringLiteral("PNEV2")));
    EditBank->setText(text(QStringLiteral("BANK")));
    EditBanksz1->setText(text(QStringLiteral("BANKSZ1_1")));
    EditBanksz2->setText(text(QStringLiteral("BANKSZ2")));
    EditBanksz3->setText(text(QStringLiteral("BANKSZ3")));
    EditAdoszam->setText(text(QStringLiteral("ADOSZAM_1")));
    EditEuadoszam->setText(text(QStringLiteral("EUADOSZAM")));
    EditIrsz->setText(text(QStringLiteral("IRSZ")));
    EditVaros->setText(text(QStringLiteral("VAROS")));
    EditCim->setText(text(QStringLiteral("CIM")));
    EditHatido->setText(
        row ? QString::number(Table.FieldByName(QStringLiteral("HATIDO")).AsInteger()) : QString());
    EditMegj->setText(text(QStringLiteral("MEGJ")));
    selectLine(ComboJelleg, text(QStringLiteral("JELLEG")));
    selectLine(ComboOrszag, text(QStringLiteral("ORSZAG")));
    selectLine(ComboFizmod, text(QStringLiteral("FIZMOD")));
    selectLine(ComboPenznem, text(QStringLiteral("PENZNEM")));
    selectLine(ComboNyelv, text(QStringLiteral("NYELV")));
    selectLine(ComboAdotipus, text(QStringLiteral("ADOTIPUS")));
    const bool blocked = text(QStringLiteral("ALLAPOT")) == QLatin1String("T");
    CheckTiltott->setChecked(blocked);
    LabelTiltott->setVisible(blocked);
    PanelPenzforg->setVisible(CashBasisEdition());
    CheckPenzforg->setChecked(text(QStringLiteral("PENZFORGAFA")) == QLatin1String("I"));
}

void TFormPartnerek::WriteRecord()
{
    auto set = [&](const QString &name, const QString &value) {
        Table.FieldByName(name).SetAsString(value);
    };
    auto setLine = [&](const QString &name, const QComboBox *combo) {
        // A value no line begins with stays as it is.
        if (combo->currentIndex() >= 0)
            set(name, combo->currentText().left(Table.FieldByName(name).Size()).trimmed());
    };
    if (Mode() == EditMode::New)
        set(QStringLiteral("PAZON"),
            StoredPartnerCode(EditPazon->text()).remove(QLatin1Char('_')).trimmed());
    set(QStringLiteral("PNEV1"), EditPnev1->text());
    set(QStringLiteral("PNEV2"), EditPnev2->text());
    set(QStringLiteral("BANK"), EditBank->text());
    set(QStringLiteral("BANKSZ1_1"), EditBanksz1->text());
    set(QStringLiteral("BANKSZ2"), EditBanksz2->text());
    set(QStringLiteral("BANKSZ3"), EditBanksz3->text());
    set(QStringLiteral("ADOSZAM_1"), EditAdoszam->text());
    set(QStringLiteral("EUADOSZAM"), EditEuadoszam->text().toUpper().left(16));
    set(QStringLiteral("IRSZ"), EditIrsz->text());
    set(QStringLiteral("VAROS"), EditVaros->text());
    set(QStringLiteral("CIM"), EditCim->text());
    Table.FieldByName(QStringLiteral("HATIDO")).SetAsInteger(EditHatido->text().trimmed().toInt());
    set(QStringLiteral("MEGJ"), EditMegj->text());
    setLine(QStringLiteral("JELLEG"), ComboJelleg);
    setLine(QStringLiteral("ORSZAG"), ComboOrszag);
    setLine(QStringLiteral("FIZMOD"), ComboFizmod);
    setLine(QStringLiteral("PENZNEM"), ComboPenznem);
    setLine(QStringLiteral("NYELV"), ComboNyelv);
    if (PanelPenzforg->isVisibleTo(this))
        setLine(QStringLiteral("ADOTIPUS"), ComboAdotipus);
    set(QStringLiteral("ALLAPOT"),
        CheckTiltott->isChecked() ? QStringLiteral("T") : QStringLiteral("E"));
}

// ---------------------------------------------------------------- editing

void TFormPartnerek::InitNewRecord()
{
    const QDate today = QDate::currentDate();
    auto set = [&](const QString &name, const QString &value) {
        Table.FieldByName(name).SetAsString(value);
    };
    if (m_variant) {
        for (int i = 2; i < kColumns.size(); ++i)
            set(kColumns[i], m_variantValues.value(i));
        Table.FieldByName(QStringLiteral("HATIDO")).SetAsInteger(m_variantValues.value(16).toInt());
        Table.FieldByName(QStringLiteral("FELDAT")).SetAsDate(today);
        Table.FieldByName(QStringLiteral("MODDAT")).SetAsDate(today);
        set(QStringLiteral("ALLAPOT"), QStringLiteral("E"));
        set(QStringLiteral("FELH"), userMark());
        set(QStringLiteral("PAZON"), m_variantCode);
        Proposed(m_variantCode, [main = m_variantCode](TUniSQLDatabase &db) {
            return std::optional<QString>(NextVariantPartnerCode(db, main));
        });
        set(QStringLiteral("PNEV1"), m_variantName + QLatin1Char('/') + m_variantCode.right(2));
        return;
    }
    Table.FieldByName(QStringLiteral("FELDAT")).SetAsDate(today);
    Table.FieldByName(QStringLiteral("MODDAT")).SetAsDate(today);
    set(QStringLiteral("FELH"), userMark());
    set(QStringLiteral("PNEV1"), m_defaultName);
    const std::optional<QString> code = NextHundredPartnerCode(Database);
    Proposed(QString(), {});
    if (code) {
        set(QStringLiteral("PAZON"), *code);
        Proposed(*code, NextHundredPartnerCode);
    } else {
        ShowError(kNoFreePartnerCode);
    }
    set(QStringLiteral("ORSZAG"), QStringLiteral("HU"));
    set(QStringLiteral("NYELV"), QStringLiteral("HU"));
    set(QStringLiteral("AMENTES"), QStringLiteral("N"));
    set(QStringLiteral("ALLAPOT"), QStringLiteral("E"));
    set(QStringLiteral("PENZNEM"), QStringLiteral("HUF"));
    set(QStringLiteral("PENZFORGAFA"), QStringLiteral("N"));
    set(QStringLiteral("ADOTIPUS"), QString());
    OpenContract();
    PanelKod->setVisible(m_customerFirm);
}

void TFormPartnerek::InitModifiedRecord()
{
    WriteLog(QStringLiteral("ORIG"));
    Table.FieldByName(QStringLiteral("MODDAT")).SetAsDate(QDate::currentDate());
    Table.FieldByName(QStringLiteral("FELH")).SetAsString(userMark());
    if (m_contract && m_contract->Active() && !m_contract->IsEmpty())
        m_contract->Edit();
}

void TFormPartnerek::NewVariant()
{
    if (Mode() != EditMode::None || !Table.Active() || Table.IsEmpty())
        return;
    m_variantValues.clear();
    for (const QString &name : kColumns)
        m_variantValues << Table.FieldByName(name).AsString();
    m_variantName = TrimmedRight(Table.FieldByName(QStringLiteral("PNEV1")).AsString());
    try {
        m_variantCode = NextVariantPartnerCode(Database, CurrentKey());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    m_variant = true;
    NewRecord();
    m_variant = false;
}

void TFormPartnerek::ProposeCode(std::optional<QString> (*propose)(TUniSQLDatabase &))
{
    if (Mode() != EditMode::New)
        return;
    const std::optional<QString> code = propose(Database);
    if (!code) {
        ShowError(kNoFreePartnerCode);
        return;
    }
    EditPazon->setText(ShownPartnerCode(*code));
    Proposed(*code, propose);
}

void TFormPartnerek::Proposed(const QString &code, PartnerCodeRule rule)
{
    m_proposedCode = code;
    m_codeRule = std::move(rule);
}

void TFormPartnerek::ProposeFirstFreeCode()
{
    ProposeCode(FirstFreeMainPartnerCode);
}

void TFormPartnerek::ProposeCodeAtEnd()
{
    ProposeCode(NextHundredPartnerCode);
}

void TFormPartnerek::PostcodeLeft()
{
    if (Mode() == EditMode::None || !m_postcodes || !EditVaros->text().trimmed().isEmpty() ||
        EditIrsz->text().trimmed().isEmpty() || !FileExistsAnyCase(PostcodeFile()))
        return;
    if (const std::optional<QString> town = TownOfPostcode(m_master, EditIrsz->text()))
        EditVaros->setText(*town);
}

bool TFormPartnerek::CheckEdit(EditMode mode)
{
    if (mode == EditMode::New) {
        const QString code = Table.FieldByName(QStringLiteral("PAZON")).AsString().trimmed();
        // A proposed code taken meanwhile is taken anew when the row is saved.
        const bool proposed = m_codeRule && code == m_proposedCode;
        if (!proposed && PartnerCodeExists(Database, code)) {
            ShowError(kPartnerCodeTaken);
            EditPazon->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (!IsAcceptablePartnerName(EditPnev1->text())) {
            ShowError(QStringLiteral("Partner név 1. sora nem lehet üres!"));
            EditPnev1->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (CashBasisEdition())
        Table.FieldByName(QStringLiteral("PENZFORGAFA"))
            .SetAsString(CheckPenzforg->isChecked() ? QStringLiteral("I") : QStringLiteral("N"));
    return TaxNumberAccepted();
}

bool TFormPartnerek::TaxNumberAccepted()
{
    const QString taxNumber = EditAdoszam->text().trimmed();
    const QString caption = QStringLiteral("FIGYELEM!");
    if (taxNumber.isEmpty())
        return AskYesNo(QStringLiteral("Adószám nincs megadva!"), QString(), kRecordAnyway,
                        caption);
    if (!IsNavConfigured())
        return true;
    try {
        if (IsTaxNumberValid(taxNumber.left(8)))
            return true;
    } catch (const NavError &e) {
        // Neither valid nor invalid: the user decides knowing why.
        return AskYesNo(kNavQueryFailed, e.detail(), kRecordAnyway, caption);
    }
    return AskYesNo(QStringLiteral("A megadott adószám nem érvényes belföldi adószám!"), QString(),
                    kRecordAnyway, caption);
}

void TFormPartnerek::PostRecord(EditMode mode)
{
    if (mode != EditMode::New) {
        Table.Post();
        return;
    }
    PostNewPartner(Table, m_proposedCode, m_codeRule);
}

void TFormPartnerek::AfterSave(EditMode)
{
    PanelKod->hide();
    if (m_contract && EditManager->isVisibleTo(this) && m_contract->Active() &&
        (m_contract->State() == TDataSetState::Edit))
        m_contract->Post();
    WriteLog(QStringLiteral("UPDATED"));
}

void TFormPartnerek::EditCancelled()
{
    PanelKod->hide();
    if (m_contract && m_contract->Active())
        m_contract->Cancel();
}

void TFormPartnerek::WriteLog(const QString &status)
{
    if (!partnerHooks().writeLog)
        return;
    const QString code = Table.FieldByName(QStringLiteral("PAZON")).AsString().trimmed();
    partnerHooks().writeLog(Database, ProgramSettings().CurrentUser,
                            PartnerLogTime(QDateTime::currentDateTime()), status, code);
}

bool TFormPartnerek::CanDelete()
{
    if (PartnerUsedByPostingLines(Database, CurrentKey())) {
        ShowError(kPartnerInUse);
        return false;
    }
    return true;
}

QWidget *TFormPartnerek::FocusField(EditMode mode)
{
    return mode == EditMode::New ? static_cast<QWidget *>(EditPazon) : EditPnev1;
}

void TFormPartnerek::CurrentRowChanged()
{
    if (Mode() == EditMode::None)
        OpenContract();
}

// The partner's newest contract: its manager, or that there is none.
void TFormPartnerek::OpenContract()
{
    if (!m_contract)
        return;
    try {
        m_contract->Cancel();
        m_contract->Close();
        const QString code = Table.Active() && (!Table.IsEmpty() || Mode() == EditMode::New)
                                 ? Table.FieldByName(QStringLiteral("PAZON")).AsString().trimmed()
                                 : QString();
        m_contract->Filter = QStringLiteral("PAZON=") + SqlText(code);
        m_contract->Open();
        m_contract->Last();
    } catch (const EMessageError &) {
        ShowError(QStringLiteral("Hiba a PKIEG tábla megnyitásakor!"));
    }
    m_contractSource->DataChanged();
    const bool contract = m_contract->Active() && !m_contract->IsEmpty();
    EditManager->setVisible(contract);
    LabelSales->setVisible(contract);
    if (contract)
        EditManager->ShowCodeName();
    else
        LabelManager->setText(QStringLiteral("Nincs szerződés rögzítve!"));
}

bool TFormPartnerek::ListKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F7) {
        PressButton(BtnKeres);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- the loops

namespace {

QString runPartners(TUniSQLDatabase &company, TUniSQLDatabase &master, bool chooser,
                    const QString &namePrefix)
{
    TFormPartnerek form(company, master);
    TFormPartker search(&form);
    form.SetChooser(chooser);
    if (chooser) {
        form.BtnLista->setEnabled(false);
        form.BtnLista->hide();
        search.EditNev->setText(namePrefix);
    }
    for (;;) {
        if (ExecModal(search) != QDialog::Accepted)
            return QString();
        PartnerSearch s = search.Search();
        if (chooser) {
            s.code = CodeWithoutDash(s.code);
            search.EditKod->setText(s.code);
        }
        form.SetSearch(s);
        try {
            form.FormActivate();
        } catch (const EMessageError &e) {
            ShowError(e.Message());
            return QString();
        }
        const int result = ExecModal(form);
        if (result == QDialog::Accepted && chooser) {
            ChosenPartner &chosen = LastChosenPartner();
            auto text = [&](const char *name) {
                return TrimmedRight(form.Table.FieldByName(QLatin1String(name)).AsString());
            };
            chosen = {text("PAZON"), text("PNEV1"), text("PNEV2"),  text("IRSZ"),
                      text("VAROS"), text("CIM"),   text("PENZNEM")};
            return form.ChosenCode();
        }
        if (result != TFormPartnerek::NewSearchResult)
            return QString();
    }
}

TFormDB &dataModule()
{
    if (!FormDB())
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    return *FormDB();
}

} // namespace

void ShowPartners(TUniSQLDatabase &company, TUniSQLDatabase &master)
{
    runPartners(company, master, false, QString());
}

void ShowPartners()
{
    TFormDB &dm = dataModule();
    ShowPartners(dm.DB1, dm.DB0);
}

QString ChoosePartner(TUniSQLDatabase &company, TUniSQLDatabase &master, const QString &namePrefix)
{
    return runPartners(company, master, true, namePrefix);
}

QString ChoosePartner(const QString &namePrefix)
{
    TFormDB &dm = dataModule();
    return ChoosePartner(dm.DB1, dm.DB0, namePrefix);
}

} // namespace wz
