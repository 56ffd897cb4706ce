#include "masterdata/partners/formpartlog.h"

#include "core/browser/fielddisplay.h"
#include "core/controls/dateedit.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "masterdata/partners/partnerlog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace wz {

namespace {

// The captions of the grid; a column named with an empty caption is hidden,
// one not named shows its own name.
const QList<std::pair<QString, QString>> &Captions()
{
    static const QList<std::pair<QString, QString>> captions = [] {
        QList<std::pair<QString, QString>> c{
            {"USER", "Módosította"},
            {"TIME", "Dátum/idő"},
            {"STATUS", "Státusz"},
            {"PAZON", "Partner"},
            {"PNEV1", "Név 1"},
            {"PNEV2", "Név 2"},
            {"EVALL", ""},
            {"BANK", "Bank"},
            {"BANKSZ1_1", "Bankszámla 1"},
            {"BANKSZ2", "Bankszámla 2"},
            {"BANKSZ3", "Bankszámla 3"},
            {"ADOSZAM_1", "Adószám"},
            {"IRSZ", "IRSZ"},
            {"ORSZAG", "Ország"},
            {"MEGYE", "Megye"},
            {"VAROS", "Település"},
            {"CIM", "Cím"},
            {"JELLEG", "Jelleg"},
            {"FIZMOD", "Fizetési mód"},
            {"HATIDO", "Határidő"},
            {"PENZNEM", "Pénznem"},
            {"NYELV", "Nyelv"},
            {"MEGJ", "Megjegyzés"},
            {"AMENTES", "Alanyi mentes"},
            {"ALLAPOT", "Állapot"},
            {"FELDAT", "Felvitel dátuma"},
            {"MODDAT", "Módosítás dátuma"},
            {"FELH", "Felhasználó"},
            {"GEP", "Gép"},
            {"EUADOSZAM", "EU adószám"},
            {"KORZET", "Körzet"},
            {"KIEGMEGYE", "Pkieg.Megye"},
            {"MANAGER", "Manager"},
            {"BSZSZAM", "Bónusz szerz."},
            {"BSZKELTE", "Bónusz sz.kelte"},
            {"BSZELFOG", "Bónusz sz.elf.kelte"},
            {"BSZSTATUSZ", "Bónusz sz.státusza"},
            {"BSZTIPUS", "Bónusz sz.típusa"},
            {"KIEMELT", "Kiemelt"},
            {"MODUSR", "Módosította"},
            {"KIEGMODDAT", "Mód. kelte"},
        };
        for (int i = 1; i <= 9; ++i) {
            c.append(
                {QStringLiteral("ERTEKH%1").arg(i), QStringLiteral("Bónusz értékhatár %1").arg(i)});
            c.append({QStringLiteral("BSZ%1").arg(i), QStringLiteral("Bónusz %1 mérték %").arg(i)});
        }
        for (int i = 1; i <= 5; ++i)
            c.append({QStringLiteral("TUL%1").arg(i), QString()});
        for (int i = 1; i <= 4; ++i)
            c.append({QStringLiteral("TARTALEK%1").arg(i), QString()});
        return c;
    }();
    return captions;
}

} // namespace

TFormPartlog::TFormPartlog(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormPartlog"));
    setWindowTitle(QStringLiteral("Partner változás napló"));
    m_query.SetDatabase(&company);

    auto *order = new QGroupBox(QStringLiteral("Rendezés"), this);
    order->setObjectName(QStringLiteral("RadioGroup1"));
    RadioKod = new QRadioButton(QStringLiteral("Partner kód"), order);
    RadioKod->setObjectName(QStringLiteral("RadioKod"));
    RadioKod->setChecked(true);
    RadioDatum = new QRadioButton(QStringLiteral("Dátum"), order);
    RadioDatum->setObjectName(QStringLiteral("RadioDatum"));
    auto *orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(RadioKod);
    orderLayout->addWidget(RadioDatum);

    auto *filter = new QGroupBox(QStringLiteral("Szűrés:"), this);
    DateTol = new TdateEdit(filter);
    DateTol->setObjectName(QStringLiteral("DateTol"));
    DateTol->SetValue(QDate(2007, 1, 1));
    DateIg = new TdateEdit(filter);
    DateIg->setObjectName(QStringLiteral("DateIg"));
    DateIg->SetValue(QDate::currentDate());
    EditKod = new QLineEdit(filter);
    EditKod->setObjectName(QStringLiteral("EditKod"));
    EditKod->setInputMask(QStringLiteral("X99999-99;_"));
    CheckKod = new QCheckBox(filter);
    CheckKod->setObjectName(QStringLiteral("CheckKod"));
    CheckKod->setChecked(true);
    BtnSzures = new QPushButton(QStringLiteral("Szűrés"), filter);
    BtnSzures->setObjectName(QStringLiteral("BtnSzures"));
    BtnSzures->setDefault(true);
    auto *filterLayout = new QHBoxLayout(filter);
    filterLayout->addWidget(new QLabel(QStringLiteral("Dátum:"), filter));
    filterLayout->addWidget(DateTol);
    filterLayout->addWidget(new QLabel(QStringLiteral("-tól"), filter));
    filterLayout->addWidget(DateIg);
    filterLayout->addWidget(new QLabel(QStringLiteral("-ig"), filter));
    filterLayout->addWidget(new QLabel(QStringLiteral("Partner kód:"), filter));
    filterLayout->addWidget(EditKod);
    filterLayout->addWidget(CheckKod);
    filterLayout->addWidget(BtnSzures);

    auto *top = new QHBoxLayout;
    top->addWidget(order);
    top->addWidget(filter, 1);

    Grid = MakeListGrid(this);
    m_model.SetDataSet(&m_query);
    Grid->setModel(&m_model);

    BtnBezaras = MakeFormButton(this, "BtnBezaras", QStringLiteral("&Bezárás"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BtnBezaras);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid, 1);
    layout->addLayout(bottom);
    resize(900, 500);

    connect(BtnSzures, &QPushButton::clicked, this, [this] { RunFilter(); });
    connect(RadioKod, &QRadioButton::clicked, this, [this] { RunFilter(); });
    connect(RadioDatum, &QRadioButton::clicked, this, [this] { RunFilter(); });
    connect(CheckKod, &QCheckBox::toggled, this, [this](bool on) {
        EditKod->setEnabled(on);
        RunFilter();
    });
    connect(BtnBezaras, &QPushButton::clicked, this, [this] { accept(); });
    // F9 and Enter (CR_TAB 2) close the browser, as its only button does.
    KeysOf(this).ok = BtnBezaras;
    KeysOf(this).cancel = BtnBezaras;
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormPartlog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (std::exchange(m_activated, true))
        return;
    DateIg->SetValue(QDate::currentDate());
    RunFilter();
}

void TFormPartlog::RunFilter()
{
    PartnerLogFilter filter;
    filter.from = DateTol->Value();
    filter.to = DateIg->Value();
    filter.byCode = CheckKod->isChecked();
    filter.code = EditKod->text();
    filter.orderByDate = RadioDatum->isChecked();
    try {
        m_query.Close();
        // Nothing has been logged yet: an empty list, not an error.
        if (TableExists(m_company, QStringLiteral("PARTLOG"))) {
            m_query.SetSQL(PartnerLogQuery(filter));
            m_query.Open();
            SetCaptions();
        }
    } catch (const EDatabaseError &e) {
        ShowError(e.Message());
    }
    m_model.Reload();
}

void TFormPartlog::SetCaptions()
{
    TFieldDisplays &display = FieldDisplays(m_query);
    for (const auto &[field, caption] : Captions()) {
        if (caption.isEmpty())
            display.SetVisible(field, false);
        else
            display.SetDisplayLabel(field, caption);
    }
}

void TFormPartlog::done(int result)
{
    m_query.Close();
    m_model.Reload();
    QDialog::done(result);
}

} // namespace wz
