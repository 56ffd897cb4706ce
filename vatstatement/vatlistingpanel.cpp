#include "vatstatement/vatlistingpanel.h"

#include "core/controls/dateedit.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formwidgets.h"
#include "masterdata/journals/formnaplok.h"
#include "vatstatement/afakimsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace wz {

namespace {

TdateEdit *DateField(QWidget *parent, const char *name)
{
    auto *edit = new TdateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(110);
    return edit;
}

QCheckBox *OptionBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QRadioButton *Choice(QWidget *parent, const char *name, const QString &caption)
{
    auto *rb = new QRadioButton(caption, parent);
    rb->setObjectName(QLatin1String(name));
    return rb;
}

} // namespace

TVatListingPanel::TVatListingPanel(TUniSQLDatabase &company, const QString &sortByJournal,
                                   QWidget *parent)
    : QWidget(parent), m_company(company)
{
    auto *kindBox = new QGroupBox(this);
    RbUjtaj = Choice(kindBox, "RbUjtaj", QStringLiteral("Új tájékoztató"));
    RbUjVegleges = Choice(kindBox, "RbUjVegleges", QStringLiteral("Új végleges (ÁFA zárlat)"));
    RbKorabbi = Choice(kindBox, "RbKorabbi", QStringLiteral("Korábbi ismétlése"));
    auto *kindLayout = new QVBoxLayout(kindBox);
    for (QRadioButton *rb : {RbUjtaj, RbUjVegleges, RbKorabbi})
        kindLayout->addWidget(rb);

    auto *byBox = new QGroupBox(this);
    RbTeljdatsz = Choice(byBox, "RbTeljdatsz", QStringLiteral("Teljesítés kelte szerint"));
    RbHonapsz = Choice(byBox, "RbHonapsz", QStringLiteral("Könyvelési hónap szrt."));
    auto *byLayout = new QVBoxLayout(byBox);
    byLayout->addWidget(RbTeljdatsz);
    byLayout->addWidget(RbHonapsz);
    byLayout->addStretch();

    dateEditIdtol = DateField(this, "dateEditIdtol");
    dateEditidig = DateField(this, "dateEditidig");
    dateEditKifltol = DateField(this, "dateEditKifltol");
    dateEditkiflig = DateField(this, "dateEditkiflig");
    EditNaplo = new TChooserEdit<QLineEdit>(this, [this] { ChooseJournalCode(); });
    EditNaplo->setObjectName(QStringLiteral("EditNaplo"));
    EditNaplo->setMaxLength(2);
    EditNaplo->setMaximumWidth(50);
    UppercaseAsTyped(EditNaplo);
    BtnNaplo = MakeFormButton(this, "BtnNaplo", QStringLiteral("F2"));
    BtnNaplo->setMaximumWidth(40);
    CBrendezes = new QComboBox(this);
    CBrendezes->setObjectName(QStringLiteral("CBrendezes"));
    CBrendezes->addItems({QStringLiteral("Teljesités kelte szerint"),
                          QStringLiteral("Bizonylat kelte szerint"), sortByJournal});
    DEtablokelte = DateField(this, "DEtablokelte");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    LabelStep = new QLabel(this);
    LabelStep->setObjectName(QStringLiteral("LabelStep"));

    Grid = new QGridLayout;
    int row = 0;
    Grid->addWidget(new QLabel(QStringLiteral("Időszak:"), this), row, 0);
    Grid->addWidget(dateEditIdtol, row, 1);
    Grid->addWidget(new QLabel(QStringLiteral("-tól"), this), row, 2);
    Grid->addWidget(dateEditidig, row, 3);
    Grid->addWidget(new QLabel(QStringLiteral("-ig"), this), row, 4);
    ++row;
    Grid->addWidget(
        new QLabel(
            QStringLiteral("Kifizetetlen ÁFA -nál   Figyelendő Beszla. \"ÁFA   dátum\"-ok::"),
            this),
        row, 0, 1, 5);
    ++row;
    Grid->addWidget(dateEditKifltol, row, 1);
    Grid->addWidget(new QLabel(QStringLiteral("-tól   Kiegyenlitések:"), this), row, 2);
    Grid->addWidget(dateEditkiflig, row, 3);
    Grid->addWidget(new QLabel(QStringLiteral("-ig"), this), row, 4);
    ++row;
    auto *journalRow = new QHBoxLayout;
    journalRow->addWidget(EditNaplo);
    journalRow->addWidget(BtnNaplo);
    journalRow->addStretch();
    Grid->addWidget(new QLabel(QStringLiteral("Napló: (üres=mindről)"), this), row, 0);
    Grid->addLayout(journalRow, row, 1, 1, 2);
    ++row;
    Grid->addWidget(new QLabel(QStringLiteral("Lista rendezés:"), this), row, 0);
    Grid->addWidget(CBrendezes, row, 1, 1, 4);
    ++row;
    Grid->addWidget(new QLabel(QStringLiteral("Tabló kelte:"), this), row, 0);
    Grid->addWidget(DEtablokelte, row, 1);
    Grid->setColumnStretch(5, 1);

    auto *choices = new QHBoxLayout;
    choices->addWidget(kindBox);
    choices->addWidget(byBox);
    choices->addStretch();
    Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addLayout(choices);
    Layout->addLayout(Grid);
    Layout->addWidget(LabelStep);
    Layout->addWidget(ProgressBar1);

    connect(BtnNaplo, &QPushButton::clicked, this, [this] { ChooseJournalCode(); });
    // The settlement date follows the period end when that field is left.
    connect(dateEditidig, &TdateEdit::Exited, this, [this] {
        if (dateEditidig->Value().isValid())
            dateEditkiflig->SetValue(dateEditidig->Value().addDays(20));
    });
}

void TVatListingPanel::SetDefaults(const QDate &today)
{
    RbUjtaj->setChecked(true);
    RbTeljdatsz->setChecked(true);
    dateEditIdtol->SetValue(FirstDayOfMonth(today));
    dateEditidig->SetValue(LastDayOfMonth(today));
    dateEditKifltol->SetValue(QDate(2000, 1, 1));
    dateEditkiflig->SetValue(today);
}

void TVatListingPanel::Activate(const QDate &today)
{
    DEtablokelte->SetValue(today);
    CBrendezes->setCurrentIndex(0);
    if (dateEditidig->Value().isValid())
        dateEditkiflig->SetValue(dateEditidig->Value().addDays(20));
}

TVatStatementInputs TVatListingPanel::Inputs(const QString &workstationKey) const
{
    TVatStatementInputs in;
    in.WorkstationKey = workstationKey;
    in.Kind = RbUjVegleges->isChecked() ? TVatStatementKind::NewFinal
              : RbKorabbi->isChecked()  ? TVatStatementKind::Repetition
                                        : TVatStatementKind::NewInformative;
    in.ByPerformanceDate = RbTeljdatsz->isChecked();
    in.PeriodStart = dateEditIdtol->Value();
    in.PeriodEnd = dateEditidig->Value();
    const QString journal = EditNaplo->text().trimmed();
    if (!journal.isEmpty()) {
        in.JournalFrom = journal.left(2).toUpper();
        in.JournalTo = in.JournalFrom;
    }
    in.SortOrder = CBrendezes->currentIndex();
    in.SettlementDate = dateEditkiflig->Value();
    in.UnpaidFrom = dateEditKifltol->Value();
    return in;
}

void TVatListingPanel::StartRun(TVatRowEngine &engine,
                                std::function<void(const QString &)> &stepLabel,
                                std::function<void(int)> &progress)
{
    engine.ProgressRange = [this](int maximum) { ProgressBar1->setRange(0, maximum); };
    engine.ProgressStep = [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); };
    stepLabel = [this](const QString &text) {
        LabelStep->setText(text);
        QCoreApplication::processEvents();
    };
    progress = [this](int value) {
        if (value > ProgressBar1->maximum())
            ProgressBar1->setMaximum(value);
        ProgressBar1->setValue(value);
    };
    ProgressBar1->setRange(0, 20);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
}

void TVatListingPanel::EndRun()
{
    ProgressBar1->setVisible(false);
    LabelStep->clear();
}

void TVatListingPanel::ChooseJournalCode()
{
    QString code = EditNaplo->text().trimmed();
    ChooseJournal(m_company, dateEditIdtol->text().left(4), code);
    EditNaplo->setText(code);
    EditNaplo->setFocus();
}

TAfakimOptionBoxes::TAfakimOptionBoxes(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("GroupOpciok"));
    chbNEMAFASBEV = OptionBox(this, "chbNEMAFASBEV", QStringLiteral("ÁFA körön kiv.bevételek"));
    chbNEMAFASKIAD = OptionBox(this, "chbNEMAFASKIAD", QStringLiteral("ÁFA körön kiv. kiadások"));
    chbTMKIAD = OptionBox(this, "chbTMKIAD", QStringLiteral("Tárgyi mentes kiadások"));
    chbKLFONBEV = OptionBox(this, "chbKLFONBEV", QStringLiteral("Önbevallásos ÁFA is lehet "));
    chbFELAD = OptionBox(this, "chbFELAD", QStringLiteral("Feladás az ABEV prg felé"));
    chbPARTNER = OptionBox(this, "chbPARTNER", QStringLiteral("Partner nevet kiirni"));
    chbKIFIZETETLEN =
        OptionBox(this, "chbKIFIZETETLEN", QStringLiteral("Kifzetetlen levonható analitika"));
    chbNULLA65 = OptionBox(this, "chbNULLA65", QStringLiteral("65-ös bevallás nulla sorok nélkül"));
    // Kept in the file only; never shown.
    chbKLFONBEV->setVisible(false);
    chbFELAD->setVisible(false);
    auto *layout = new QVBoxLayout(this);
    for (QCheckBox *box : {chbNEMAFASBEV, chbNEMAFASKIAD, chbTMKIAD, chbKLFONBEV, chbFELAD,
                           chbPARTNER, chbKIFIZETETLEN, chbNULLA65})
        layout->addWidget(box);
}

void TAfakimOptionBoxes::SetOptions(const TAfakimOptions &o)
{
    chbNEMAFASBEV->setChecked(o.NEMAFASBEV);
    chbNEMAFASKIAD->setChecked(o.NEMAFASKIAD);
    chbTMKIAD->setChecked(o.TMKIAD);
    chbKLFONBEV->setChecked(o.KLFONBEV);
    chbFELAD->setChecked(o.FELAD);
    chbPARTNER->setChecked(o.PARTNER);
    chbKIFIZETETLEN->setChecked(o.KIFIZETETLEN);
    chbNULLA65->setChecked(o.NULLA65);
}

TAfakimOptions TAfakimOptionBoxes::Options() const
{
    TAfakimOptions o;
    o.NEMAFASBEV = chbNEMAFASBEV->isChecked();
    o.NEMAFASKIAD = chbNEMAFASKIAD->isChecked();
    o.TMKIAD = chbTMKIAD->isChecked();
    o.KLFONBEV = chbKLFONBEV->isChecked();
    o.FELAD = chbFELAD->isChecked();
    o.PARTNER = chbPARTNER->isChecked();
    o.KIFIZETETLEN = chbKIFIZETETLEN->isChecked();
    o.NULLA65 = chbNULLA65->isChecked();
    return o;
}

} // namespace wz
