#include "optionb/tardex/formtardex.h"

#include "core/browser/datasetmodel.h"
#include "core/controls/currencyedit.h"
#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/librarytranslation.h"
#include "core/forms/messages.h"
#include "core/forms/opendocument.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/startup.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/text/textfile.h"
#include "masterdata/companies/formcegek.h"
#include "masterdata/operators/operatorhandover.h"
#include "masterdata/operators/programlogin.h"
#include "masterdata/partners/formpartnerek.h"
#include "masterdata/rates/dailyratepage.h"
#include "masterdata/rates/frmarfolyinternet.h"
#include "masterdata/rates/mnbrates.h"
#include "masterdata/services/masterdataservices.h"
#include "optionb/tardex/tardexbooking.h"
#include "optionb/tardex/tardexcomputation.h"
#include "optionb/tardex/tardexreport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace wz {

namespace {

const QString kCalcHint = QStringLiteral("c - törlés, k - kalkulátor");

QComboBox *Combo(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

QLabel *Text(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

QLineEdit *Edit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QPushButton *Button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

TCurrencyEdit *Amount(QWidget *parent, const QString &name)
{
    auto *e = new TCurrencyEdit(parent);
    e->setObjectName(name);
    e->setToolTip(kCalcHint);
    return e;
}

TUniSQLDatabase &MasterDatabase()
{
    static TUniSQLDatabase none;
    return FormDB() ? FormDB()->DB0 : none;
}

} // namespace

QString TardexActAddress()
{
    const TBigIniFile ini(ProgramWideSettingsPath());
    const QString address =
        ini.ReadString(QStringLiteral("TARDEX"), QStringLiteral("TORVENYURL"), QString()).trimmed();
    return address.isEmpty() ? QStringLiteral("https://net.jogtar.hu/jogszabaly?docid=a1300005.tv")
                             : address;
}

// --- TFormTardex1 ------------------------------------------------------

TFormTardex1::TFormTardex1(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_db(company)
{
    setObjectName(QStringLiteral("FormTardex1"));
    setWindowTitle(QStringLiteral("Késedelmi kamat"));
    ChooseCompanyStep = [] { ChooseCompany(); };
    StartSuccessor = StartDetachedAsOperator;
    EndProgram = [this] { done(QDialog::Rejected); };
    OpenAddress = [](const QString &address) { OpenWithDefaultApp(address); };

    auto *filter = new QGroupBox(QStringLiteral("Szűrési feltételek"), this);
    EditEv = new QSpinBox(filter);
    EditEv->setObjectName(QStringLiteral("EditEv"));
    EditEv->setRange(2013, 2030);
    cbFelev = Combo(filter, QStringLiteral("cbFelev"),
                    {QStringLiteral("I. félév"), QStringLiteral("II. félév")});
    cbPenznem = Combo(filter, QStringLiteral("cbPenznem"), {});
    EditPazon = Edit(filter, QStringLiteral("EditPazon"));
    btnParval = Button(filter, QStringLiteral("btnParval"), QStringLiteral("Választ"));
    Partnernev = new QLabel(filter);
    Partnernev->setObjectName(QStringLiteral("Partnernev"));
    cbJelleg = Combo(filter, QStringLiteral("cbJelleg"),
                     {QStringLiteral("Kimenő"), QStringLiteral("Bejövő")});
    ChBOrszag = new QCheckBox(QStringLiteral("Magyar partnerek"), filter);
    ChBOrszag->setObjectName(QStringLiteral("ChBOrszag"));
    ChBOrszag->setChecked(true);
    auto *fg = new QGridLayout(filter);
    fg->addWidget(Text(filter, QStringLiteral("Könyvelési év: ")), 0, 0);
    fg->addWidget(EditEv, 0, 1);
    fg->addWidget(cbFelev, 0, 2);
    fg->addWidget(Text(filter, QStringLiteral("Számla pénznem:")), 1, 0);
    fg->addWidget(cbPenznem, 1, 1);
    fg->addWidget(Text(filter, QStringLiteral("Partner:")), 2, 0);
    fg->addWidget(EditPazon, 2, 1);
    fg->addWidget(btnParval, 2, 2);
    fg->addWidget(Partnernev, 2, 3);
    fg->addWidget(Text(filter, QStringLiteral("(Ha üres akkor az összeshez készül)")), 3, 1, 1, 3);
    fg->addWidget(cbJelleg, 4, 1);
    fg->addWidget(ChBOrszag, 4, 2);

    auto *options = new QGroupBox(QStringLiteral("Számítási opciók"), this);
    cbKintlevoseg1 =
        Combo(options, QStringLiteral("cbKintlevoseg1"),
              {QStringLiteral("Késedelmi kamat számítás csak a késett kifizetésekhez"),
               QStringLiteral("Késedelmi kamat számítás a félév végén nyitott számlákhoz is")});
    cbKintlevoseg2 =
        Combo(options, QStringLiteral("cbKintlevoseg2"),
              {QStringLiteral("Behajtási átalány  a késve teljesen kifizetett tételekhez"),
               QStringLiteral("Behajtási átalány  a félév végén nyitott  tételekhez is"),
               QStringLiteral("Nincs behajtási átalány")});
    cbKompenzalas = Combo(options, QStringLiteral("cbKompenzalas"),
                          {QStringLiteral("Fizetési határidő utáni kompenzálás is késésnek számít"),
                           QStringLiteral("Kompenzálás soha nem számít késének")});
    // What the computation does: always the second item.
    for (QComboBox *c : {cbKintlevoseg1, cbKintlevoseg2, cbKompenzalas}) {
        c->setCurrentIndex(1);
        c->setEnabled(false);
    }
    ceKamat1 = Amount(options, QStringLiteral("ceKamat1"));
    cekamat2 = Amount(options, QStringLiteral("cekamat2"));
    ceBehajtasiAtalany = Amount(options, QStringLiteral("ceBehajtasiAtalany"));
    EditTurelem1 = new QSpinBox(options);
    EditTurelem1->setObjectName(QStringLiteral("EditTurelem1"));
    EditTurelem2 = new QSpinBox(options);
    EditTurelem2->setObjectName(QStringLiteral("EditTurelem2"));
    for (QSpinBox *s : {EditTurelem1, EditTurelem2})
        s->setRange(0, 365);
    cbKesesNapok = Combo(options, QStringLiteral("cbKesesNapok"),
                         {TardexDelayCountingText(0), TardexDelayCountingText(1)});
    auto *og = new QGridLayout(options);
    int r = 0;
    og->addWidget(cbKintlevoseg1, r++, 0, 1, 4);
    og->addWidget(cbKintlevoseg2, r++, 0, 1, 4);
    og->addWidget(cbKompenzalas, r++, 0, 1, 4);
    og->addWidget(Text(options, QStringLiteral("Késedelmi kamat gazdálkodó szerv felé (a partnernek"
                                               " van adószáma):")),
                  r, 0);
    og->addWidget(ceKamat1, r, 1);
    og->addWidget(Text(options, QStringLiteral("%")), r++, 2);
    og->addWidget(Text(options, QStringLiteral("Késedelmi kamat magánszemélyek felé (a partnernek"
                                               " nincs adószáma):")),
                  r, 0);
    og->addWidget(cekamat2, r, 1);
    og->addWidget(Text(options, QStringLiteral("%")), r++, 2);
    og->addWidget(Text(options, QStringLiteral("Behajtási átalány:.")), r, 0);
    og->addWidget(ceBehajtasiAtalany, r, 1);
    og->addWidget(Text(options, QStringLiteral("EUR")), r, 2);
    og->addWidget(Text(options, QStringLiteral("(Az esedékesség lejártakori MNB árfolyamon lesz"
                                               " forintosítva)")),
                  r++, 3);
    og->addWidget(Text(options, QStringLiteral("Türelmi idő (nap):")), r, 0);
    og->addWidget(EditTurelem1, r, 1);
    og->addWidget(Text(options, QStringLiteral("belföldi partnerek felé")), r++, 2);
    og->addWidget(EditTurelem2, r, 1);
    og->addWidget(Text(options, QStringLiteral("külföldi partnerek felé")), r++, 2);
    og->addWidget(cbKesesNapok, r++, 0, 1, 4);

    auto *notes = new QVBoxLayout;
    for (const QString &t :
         {QStringLiteral("A PTK értelmében késés esetén késedelmi kamat és behajtási átalány"
                         " kötelettség is van."),
          QStringLiteral("Ezt a feldolgozást félévente kell elvégezni és az eredményt"
                         " lekönyvelni."),
          QStringLiteral("A feldolgozásban az alábbi feltételeknek megfelelő normál "
                         "számlák és a hozzájuk tartozó  kiegyenlítések vesznek részt:"),
          QStringLiteral("A kiegyenlítés akkor számít késettnek, ha a számla esedékességi dátuma"
                         " plusz a türelmi idő után lett kiegyenlítve."),
          QStringLiteral("A RENDBEN kattintás után képernyőn jelenik meg a feldolgozás eredménye,"
                         " ahol tételenként törölhetőek a számolt késedelmi kamatok és behajtási"
                         " átalányok.  - amennyiben ennek törvényi feltételei teljesülnek.")})
        notes->addWidget(Text(this, t));
    LinkLabel = new QLabel(QStringLiteral("<a href=\"#\">Lásd itt</a>"), this);
    LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    connect(LinkLabel, &QLabel::linkActivated, this, [this] { OpenAddress(TardexActAddress()); });
    auto *version = new QLabel(QStringLiteral("V15.02.17"), this);
    version->setObjectName(QStringLiteral("LabelVerzio"));

    btnCeg = Button(this, QStringLiteral("btnCeg"), QString());
    BtnOK = Button(this, QStringLiteral("BtnOK"), QStringLiteral("Rendben"));
    BtnCancel = Button(this, QStringLiteral("BtnCancel"), QStringLiteral("Mégsem"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnCeg);
    buttons->addWidget(LinkLabel);
    buttons->addWidget(version);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(notes);
    layout->addWidget(filter);
    layout->addWidget(options);
    layout->addLayout(buttons);

    connect(btnParval, &QPushButton::clicked, this, [this] { btnParvalClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnCeg, &QPushButton::clicked, this, [this] { btnCegClick(); });

    QStringList currencies;
    LoadStringsFromFile(currencies, ProgramPath(QStringLiteral("Penzek.ini")));
    for (const QString &c : currencies)
        if (!c.trimmed().isEmpty())
            cbPenznem->addItem(c.trimmed());
}

void TFormTardex1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormTardex1::FormActivate()
{
    PrepareFormKeepColors(this);
    cbPenznem->setCurrentIndex(std::max(0, cbPenznem->findText(QStringLiteral("HUF"))));
    cbJelleg->setCurrentIndex(0);
    EditPazon->clear();
    Partnernev->clear();
    const TProgramSettings &s = ProgramSettings();
    btnCeg->setText(s.CompanyAlias + QLatin1Char(' ') + s.CompanyName);
    const TBigIniFile ini(TardexSettingsPath());
    TardexParams p;
    ReadTardexParams(ini, p);
    EditEv->setValue(p.year);
    cbFelev->setCurrentIndex(p.halfYear);
    cbKesesNapok->setCurrentIndex(p.delayCounting);
    ceKamat1->SetValue(p.percent1);
    cekamat2->SetValue(p.percent2);
    ceBehajtasiAtalany->SetValue(p.recoveryEur);
    EditTurelem1->setValue(p.grace1);
    EditTurelem2->setValue(p.grace2);
}

TardexParams TFormTardex1::Params() const
{
    TardexParams p;
    p.year = EditEv->value();
    p.halfYear = cbFelev->currentIndex() == 1 ? 1 : 0;
    p.currency = cbPenznem->currentText().trimmed();
    p.partner = EditPazon->text().trimmed();
    p.partnerName = Partnernev->text();
    p.outgoing = cbJelleg->currentIndex() == 0;
    p.hungarianOnly = ChBOrszag->isChecked();
    p.delayCounting = cbKesesNapok->currentIndex() == 1 ? 1 : 0;
    p.percent1 = ceKamat1->Value();
    p.percent2 = cekamat2->Value();
    p.recoveryEur = ceBehajtasiAtalany->Value();
    p.grace1 = EditTurelem1->value();
    p.grace2 = EditTurelem2->value();
    return p;
}

void TFormTardex1::btnParvalClick()
{
    const QString code = ChoosePartner(QString());
    if (code.isEmpty())
        return;
    EditPazon->setText(code);
    Partnernev->setText(
        SqlValue(m_db, QStringLiteral("SELECT PNEV1 FROM PARTNER WHERE PAZON = ") + SqlText(code))
            .value_or(QString())
            .trimmed());
}

void TFormTardex1::BtnOKClick()
{
    const TardexParams p = Params();
    {
        TBigIniFile ini(TardexSettingsPath());
        WriteTardexParams(ini, p);
        ini.UpdateFile();
    }
    if (!Tardex2)
        return;
    Tardex2->Params = p;
    ExecModal(*Tardex2);
}

void TFormTardex1::btnCegClick()
{
    ChooseCompanyStep();
    // The new copy opens the company now chosen; this one ends at once.
    if (StartSuccessor(ParseCommandLine(QStringLiteral("tardex.exe")),
                       ProgramSettings().ProgramDir))
        // The successor must find the private server still running.
        if (TFormDB *db = FormDB())
            db->LeaveServerRunning();
    EndProgram();
}

// --- TFormTardex2 ------------------------------------------------------

TFormTardex2::TFormTardex2(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_db(company)
{
    setObjectName(QStringLiteral("FormTardex2"));
    setWindowTitle(QStringLiteral("Késedelmi kamat számítás"));
    Query.SetDatabase(&company);
    PanelWait = new QLabel(QStringLiteral("Türelmet kérek...."), this);
    PanelWait->setObjectName(QStringLiteral("PanelWait"));
    LabelParams = Text(this, QString());
    LabelParams->setObjectName(QStringLiteral("LabelParams"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_model = new TDataSetModel(this);
    m_model->SetDataSet(&Query);
    DBGrid1->setModel(m_model);
    LabelPartner = new QLabel(this);
    LabelPartner->setObjectName(QStringLiteral("LabelPartner"));
    BtnTorol = Button(this, QStringLiteral("BtnTorol"), QStringLiteral("&Sor törlése"));
    BtnLista = Button(this, QStringLiteral("BtnLista"), QStringLiteral("Lista"));
    BtnKonyvel = Button(this, QStringLiteral("BtnKonyvel"), QStringLiteral("Lekönyvel"));
    BtnCancel = Button(this, QStringLiteral("BtnCancel"), QStringLiteral("&Mégsem"));
    cbNaplo = Combo(this, QStringLiteral("cbNaplo"), {});
    EditBizszam = Edit(this, QStringLiteral("EditBizszam"));
    EditBizszam->setReadOnly(true);
    EditT1 = Edit(this, QStringLiteral("EditT1"));
    EditK1 = Edit(this, QStringLiteral("EditK1"));
    EditT2 = Edit(this, QStringLiteral("EditT2"));
    EditK2 = Edit(this, QStringLiteral("EditK2"));
    EditT3 = Edit(this, QStringLiteral("EditT3"));
    EditK3 = Edit(this, QStringLiteral("EditK3"));

    auto *booking = new QGridLayout;
    booking->addWidget(Text(this, QStringLiteral("Napló:")), 0, 0);
    booking->addWidget(cbNaplo, 0, 1);
    booking->addWidget(Text(this, QStringLiteral("Bizonylatszám:")), 0, 2);
    booking->addWidget(EditBizszam, 0, 3);
    booking->addWidget(Text(this, QStringLiteral("_sorszám")), 0, 4);
    const QList<std::tuple<QString, QLineEdit *, QLineEdit *>> accounts{
        {QStringLiteral("Késedelmi kamat kontírozása  késéshez T:"), EditT1, EditK1},
        {QStringLiteral("kintlévőséghez T:"), EditT3, EditK3},
        {QStringLiteral("Behajtási átalány kontírozása   T:"), EditT2, EditK2}};
    int row = 1;
    for (const auto &[caption, debit, credit] : accounts) {
        booking->addWidget(Text(this, caption), row, 0);
        booking->addWidget(debit, row, 1);
        booking->addWidget(Text(this, QStringLiteral("K:")), row, 2);
        booking->addWidget(credit, row++, 3);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnTorol);
    buttons->addStretch();
    buttons->addWidget(BtnLista);
    buttons->addWidget(BtnKonyvel);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelParams);
    layout->addWidget(PanelWait);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(LabelPartner);
    layout->addLayout(booking);
    layout->addLayout(buttons);

    connect(BtnTorol, &QPushButton::clicked, this, [this] { BtnTorolClick(); });
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    connect(BtnKonyvel, &QPushButton::clicked, this, [this] { BtnKonyvelClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowPartner(); });
}

TFormTardex2::~TFormTardex2() = default;

void TFormTardex2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, [this] { Compute(); });
}

void TFormTardex2::Compute()
{
    const TardexParams &p = Params;
    const QString key = ProgramSettings().WorkstationKey;
    DBGrid1->hide();
    PanelWait->show();
    BtnLista->setEnabled(false);
    BtnKonyvel->setEnabled(false);
    BtnTorol->setEnabled(false);
    try {
        // 1. Journals, the booking's number and accounts, the parameters shown.
        cbNaplo->clear();
        for (const QStringList &r :
             SqlTextRows(m_db, QStringLiteral("SELECT AZON FROM BIZTIP WHERE EV = ") +
                                   QString::number(p.year) + QStringLiteral(" ORDER BY AZON")))
            cbNaplo->addItem(r.value(0).trimmed());
        const TBigIniFile ini(TardexSettingsPath());
        const TardexBookingAccounts a = ReadTardexAccounts(ini);
        cbNaplo->setCurrentIndex(a.journalIndex < cbNaplo->count() ? a.journalIndex : -1);
        EditBizszam->setText(p.BookingBase());
        EditT1->setText(a.t1);
        EditK1->setText(a.k1);
        EditT2->setText(a.t2);
        EditK2->setText(a.k2);
        EditT3->setText(a.t3);
        EditK3->setText(a.k3);
        const TProgramSettings &s = ProgramSettings();
        LabelParams->setText(QStringList{
            s.CompanyAlias + QLatin1Char(' ') + s.CompanyName,
            QStringLiteral("Év: %1  %2  Pénznem: %3  Partner: %4")
                .arg(p.year)
                .arg(p.halfYear == 0 ? QStringLiteral("I. félév") : QStringLiteral("II. félév"),
                     p.currency, p.partnerName),
            kTardexFixedChoices.join(QStringLiteral("; ")),
            QStringLiteral("Kamat: %1 % / %2 %  Behajtási átalány: %3 EUR  Türelmi"
                           " idő: %4 / %5 nap")
                .arg(p.percent1)
                .arg(p.percent2)
                .arg(p.recoveryEur)
                .arg(p.grace1)
                .arg(p.grace2),
            TardexDelayCountingText(p.delayCounting),
            (p.outgoing ? QStringLiteral("Kimenő számlák") : QStringLiteral("Bejövő számlák")) +
                QStringLiteral("  ") +
                (p.hungarianOnly ? QStringLiteral("Magyar partnerek")
                                 : QStringLiteral("Összes partner"))}
                                 .join(QLatin1Char('\n')));
        // 2-9.
        TardexComputation run(m_db, p, key);
        run.Compute();
        // 10-11: the rates of a hidden rate-download form made for the run.
        std::unique_ptr<TfrmArfolyInternet> rateForm;
        TardexRates rates;
        rates.eurRate = EurRate;
        rates.failed = RatesFailed;
        if (!rates.eurRate) {
            rateForm = std::make_unique<TfrmArfolyInternet>(MasterDatabase(), MnbServiceAddress());
            rateForm->hide();
            TfrmArfolyInternet *f = rateForm.get();
            rates.eurRate = [f](const QDate &day) {
                return f->GetDailyRate(day.toString(QStringLiteral("yyyy.MM.dd")),
                                       QStringLiteral("EUR"));
            };
            rates.failed = [f] { return f->DailyRates().Failed(); };
        }
        rates.message = [](const QString &text, const QString &detail) { ShowError(text, detail); };
        run.ConvertRecoveryCost(rates);
        // 12.
        Reopen(0);
        PanelWait->hide();
        DBGrid1->show();
        BtnLista->setEnabled(true);
        BtnKonyvel->setEnabled(true);
        BtnTorol->setEnabled(true);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormTardex2::Reopen(int keepRow)
{
    Query.Close();
    Query.SetSQL(TardexResultSql(Params, ProgramSettings().WorkstationKey));
    Query.Open();
    m_model->Reload();
    const int rows = m_model->rowCount();
    if (rows > 0)
        DBGrid1->selectRow(std::min(keepRow, rows - 1));
    ShowPartner();
}

int TFormTardex2::CurrentId()
{
    const int row = DBGrid1->currentIndex().row();
    if (row < 0)
        return 0;
    m_model->MoveToRow(row);
    return Query.FieldByName(QStringLiteral("id")).AsString().toInt();
}

void TFormTardex2::ShowPartner()
{
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || !Query.Active()) {
        LabelPartner->clear();
        return;
    }
    m_model->MoveToRow(row);
    QStringList parts;
    for (const char *f : {"pazon", "pnev", "adoszam", "euadoszam"})
        parts << Query.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
    LabelPartner->setText(parts.join(QStringLiteral("  ")));
}

void TFormTardex2::BtnTorolClick()
{
    const int row = DBGrid1->currentIndex().row();
    const int id = CurrentId();
    if (id <= 0)
        return;
    try {
        DeleteTardexRow(m_db, ProgramSettings().WorkstationKey, id);
        Reopen(row);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormTardex2::BtnListaClick()
{
    if (!TardexRep)
        return;
    TardexRep->Params = Params;
    ExecModal(*TardexRep);
}

void TFormTardex2::BtnKonyvelClick()
{
    if (cbNaplo->currentIndex() < 0 || cbNaplo->currentText().trimmed().isEmpty()) {
        ShowError(QStringLiteral("Válasszon naplót"));
        cbNaplo->setFocus();
        return;
    }
    TardexBookingAccounts a;
    a.journalIndex = cbNaplo->currentIndex();
    a.base = EditBizszam->text();
    a.t1 = EditT1->text().trimmed();
    a.k1 = EditK1->text().trimmed();
    a.t2 = EditT2->text().trimmed();
    a.k2 = EditK2->text().trimmed();
    a.t3 = EditT3->text().trimmed();
    a.k3 = EditK3->text().trimmed();
    {
        TBigIniFile ini(TardexSettingsPath());
        WriteTardexAccounts(ini, a);
        ini.UpdateFile();
    }
    try {
        const TardexBookingOutcome out =
            BookTardex(m_db, Params, ProgramSettings().WorkstationKey,
                       cbNaplo->currentText().trimmed(), a, ProgramSettings().CurrentUser);
        if (!out.message.isEmpty())
            ShowError(out.message, out.detail);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

// --- TFormTardexRep ----------------------------------------------------

TFormTardexRep::TFormTardexRep(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_db(company)
{
    setObjectName(QStringLiteral("FormTardexRep"));
    setWindowTitle(QStringLiteral("Kifizetetlen késedelmi kamat"));
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { accept(); });
}

void TFormTardexRep::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_done = false;
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TFormTardexRep::FormActivate()
{
    if (m_done)
        return;
    m_done = true;
    const TProgramSettings &s = ProgramSettings();
    const TardexReportTarget target{s.ProgramDir, s.PrivateDir, s.CompanyAlias};
    try {
        WriteTardexReport(m_db, Params, s.WorkstationKey, target, this);
        PrintTardexReport(target);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    Timer1->start();
}

// --- the program block -------------------------------------------------

int ExecTardexProgram()
{
    InstallFormPrompts();
    InstallLibraryTranslations();
    InstallMasterDataServices();
    try {
        RunProgramStartup(StartupInputs::FromSystem(), DataModuleStartupHooks());
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    SetApplicationHelpFile(QStringLiteral("Wzuno.hlp"));
    TFormDB *db = FormDB();
    if (!db)
        return 1;
    try {
        if (!db->DB1.Connected())
            db->DB1.Connect();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return 1;
    }
    // The operator handed over by the main program, else the login.
    if (!LoginStartedProgram(db->DB1, nullptr))
        return 0;
    TFormTardex1 main(db->DB1);
    TFormTardex2 computation(db->DB1, &main);
    TFormTardexRep list(db->DB1, &computation);
    main.Tardex2 = &computation;
    computation.TardexRep = &list;
    SetMainForm(&main);
    main.EndProgram = [&main] { main.done(QDialog::Rejected); };
    main.exec();
    return 0;
}

} // namespace wz
