#include "vatstatement/formafakim2013.h"

#include "core/controls/dateedit.h"
#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/report/wreport.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/text/textfile.h"
#include "masterdata/journals/formnaplok.h"
#include "vatstatement/afakimsettings.h"
#include "vatstatement/carriedvatdialogs.h"
#include "vatstatement/formafaatv.h"
#include "vatstatement/formafafelold.h"
#include "vatstatement/formafafolyo.h"
#include "vatstatement/formafaholvolt.h"
#include "vatstatement/formafazardsp.h"
#include "vatstatement/formkifizetetlenafa.h"
#include "vatstatement/formtoviobjprn.h"
#include "vatstatement/vatstatementrun.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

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

} // namespace

TFormAFAkim2013::TFormAFAkim2013(TUniSQLDatabase &company, const QStringList &arguments,
                                 QWidget *parent)
    : QDialog(parent), m_company(company), m_arguments(arguments)
{
    setObjectName(QStringLiteral("FormAFAkim2013"));
    BuildMenu();
    BuildPanel();
    BuildOptions();
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");

    auto *faces = new QVBoxLayout;
    faces->addWidget(ListBox1);
    faces->addWidget(PanelKimutatas);
    auto *body = new QHBoxLayout;
    body->addLayout(faces, 1);
    body->addWidget(GroupOpciok, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    FormCreate();
}

void TFormAFAkim2013::BuildMenu()
{
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    const QStringList items{QStringLiteral("ÁFA kimutatás készítés"),
                            QStringLiteral("ÁFA zárlat feloldása"),
                            QStringLiteral("Eddigi végleges ÁFA kimutatások"),
                            QStringLiteral("ÁFA átvezetés"),
                            QStringLiteral("ÁFA folyószámla"),
                            QStringLiteral("Hol szerepelt egy-egy bizonylat?"),
                            QStringLiteral("Kifizetetlen pénzforg. ÁFA kimutatás")};
    ListBox1->addItems(items);
    ListBox1->setMinimumSize(320, 150);
}

void TFormAFAkim2013::BuildPanel()
{
    PanelKimutatas = new QWidget(this);
    PanelKimutatas->setObjectName(QStringLiteral("PanelKimutatas"));
    QWidget *p = PanelKimutatas;

    auto *kindBox = new QGroupBox(p);
    RbUjtaj = new QRadioButton(QStringLiteral("Új tájékoztató"), kindBox);
    RbUjVegleges = new QRadioButton(QStringLiteral("Új végleges (ÁFA zárlat)"), kindBox);
    RbKorabbi = new QRadioButton(QStringLiteral("Korábbi ismétlése"), kindBox);
    auto *kindLayout = new QVBoxLayout(kindBox);
    for (QRadioButton *rb : {RbUjtaj, RbUjVegleges, RbKorabbi})
        kindLayout->addWidget(rb);

    auto *byBox = new QGroupBox(p);
    RbTeljdatsz = new QRadioButton(QStringLiteral("Teljesítés kelte szerint"), byBox);
    RbHonapsz = new QRadioButton(QStringLiteral("Könyvelési hónap szrt."), byBox);
    auto *byLayout = new QVBoxLayout(byBox);
    byLayout->addWidget(RbTeljdatsz);
    byLayout->addWidget(RbHonapsz);
    byLayout->addStretch();
    RbUjtaj->setObjectName(QStringLiteral("RbUjtaj"));
    RbUjVegleges->setObjectName(QStringLiteral("RbUjVegleges"));
    RbKorabbi->setObjectName(QStringLiteral("RbKorabbi"));
    RbTeljdatsz->setObjectName(QStringLiteral("RbTeljdatsz"));
    RbHonapsz->setObjectName(QStringLiteral("RbHonapsz"));

    dateEditIdtol = DateField(p, "dateEditIdtol");
    dateEditidig = DateField(p, "dateEditidig");
    dateEditKifltol = DateField(p, "dateEditKifltol");
    dateEditkiflig = DateField(p, "dateEditkiflig");
    EditNaplo = new TChooserEdit<QLineEdit>(p, [this] { ChooseJournalCode(); });
    EditNaplo->setObjectName(QStringLiteral("EditNaplo"));
    EditNaplo->setMaxLength(2);
    EditNaplo->setMaximumWidth(50);
    UppercaseAsTyped(EditNaplo);
    BtnNaplo = MakeFormButton(p, "BtnNaplo", QStringLiteral("F2"));
    BtnNaplo->setMaximumWidth(40);
    CBrendezes = new QComboBox(p);
    CBrendezes->setObjectName(QStringLiteral("CBrendezes"));
    CBrendezes->addItems({QStringLiteral("Teljesités kelte szerint"),
                          QStringLiteral("Bizonylat kelte szerint"),
                          QStringLiteral("Napló / Bizonylatszám szerint")});
    DEtablokelte = DateField(p, "DEtablokelte");
    chbHosszuEbizszam = new QCheckBox(QStringLiteral("Eredeti biz.szám külön sorban:"), p);
    chbHosszuEbizszam->setObjectName(QStringLiteral("chbHosszuEbizszam"));
    chbHosszuEbizszam->setLayoutDirection(Qt::RightToLeft);
    ProgressBar1 = new QProgressBar(p);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    LabelStep = new QLabel(p);
    LabelStep->setObjectName(QStringLiteral("LabelStep"));

    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Időszak:"), p), row, 0);
    grid->addWidget(dateEditIdtol, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("-tól"), p), row, 2);
    grid->addWidget(dateEditidig, row, 3);
    grid->addWidget(new QLabel(QStringLiteral("-ig"), p), row, 4);
    ++row;
    auto *unpaid = new QLabel(
        QStringLiteral("Kifizetetlen ÁFA -nál   Figyelendő Beszla. \"ÁFA   dátum\"-ok::"), p);
    grid->addWidget(unpaid, row, 0, 1, 5);
    ++row;
    grid->addWidget(dateEditKifltol, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("-tól   Kiegyenlitések:"), p), row, 2);
    grid->addWidget(dateEditkiflig, row, 3);
    grid->addWidget(new QLabel(QStringLiteral("-ig"), p), row, 4);
    ++row;
    auto *journalRow = new QHBoxLayout;
    journalRow->addWidget(EditNaplo);
    journalRow->addWidget(BtnNaplo);
    journalRow->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Napló: (üres=mindről)"), p), row, 0);
    grid->addLayout(journalRow, row, 1, 1, 2);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Lista rendezés:"), p), row, 0);
    grid->addWidget(CBrendezes, row, 1, 1, 4);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Tabló kelte:"), p), row, 0);
    grid->addWidget(DEtablokelte, row, 1);
    ++row;
    grid->addWidget(chbHosszuEbizszam, row, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(5, 1);

    auto *choices = new QHBoxLayout;
    choices->addWidget(kindBox);
    choices->addWidget(byBox);
    choices->addStretch();
    auto *layout = new QVBoxLayout(p);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("2013 - 2024"), p);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    title->setFont(big);
    layout->addWidget(title);
    layout->addLayout(choices);
    layout->addLayout(grid);
    layout->addWidget(LabelStep);
    layout->addWidget(ProgressBar1);

    connect(BtnNaplo, &QPushButton::clicked, this, [this] { ChooseJournalCode(); });
    // The settlement date follows the period end when that field is left.
    connect(dateEditidig, &TdateEdit::Exited, this, [this] {
        if (dateEditidig->Value().isValid())
            dateEditkiflig->SetValue(dateEditidig->Value().addDays(20));
    });
}

void TFormAFAkim2013::BuildOptions()
{
    GroupOpciok = new QGroupBox(this);
    GroupOpciok->setObjectName(QStringLiteral("GroupOpciok"));
    chbNEMAFASBEV =
        OptionBox(GroupOpciok, "chbNEMAFASBEV", QStringLiteral("ÁFA körön kiv.bevételek"));
    chbNEMAFASKIAD =
        OptionBox(GroupOpciok, "chbNEMAFASKIAD", QStringLiteral("ÁFA körön kiv. kiadások"));
    chbTMKIAD = OptionBox(GroupOpciok, "chbTMKIAD", QStringLiteral("Tárgyi mentes kiadások"));
    chbKLFONBEV =
        OptionBox(GroupOpciok, "chbKLFONBEV", QStringLiteral("Önbevallásos ÁFA is lehet "));
    chbFELAD = OptionBox(GroupOpciok, "chbFELAD", QStringLiteral("Feladás az ABEV prg felé"));
    chbPARTNER = OptionBox(GroupOpciok, "chbPARTNER", QStringLiteral("Partner nevet kiirni"));
    chbKIFIZETETLEN = OptionBox(GroupOpciok, "chbKIFIZETETLEN",
                                QStringLiteral("Kifzetetlen levonható analitika"));
    chbNULLA65 =
        OptionBox(GroupOpciok, "chbNULLA65", QStringLiteral("65-ös bevallás nulla sorok nélkül"));
    // Kept in the file only; never shown.
    chbKLFONBEV->setVisible(false);
    chbFELAD->setVisible(false);
    chbPARTNER->setVisible(false);
    auto *layout = new QVBoxLayout(GroupOpciok);
    for (QCheckBox *box : {chbNEMAFASBEV, chbNEMAFASKIAD, chbTMKIAD, chbKLFONBEV, chbFELAD,
                           chbPARTNER, chbKIFIZETETLEN, chbNULLA65})
        layout->addWidget(box);
}

void TFormAFAkim2013::FormCreate()
{
    m_singleEntry = false;
    const TProgramSettings &s = ProgramSettings();
    setWindowTitle(QStringLiteral("ÁFA kimutatás (2013-2024)") + u' ' + s.CompanyName);
    // The layouts of this program's reports go to the workstation's folder.
    ReportDefinitionFolder() = s.PrivateDir;
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnMegsem;
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 2400);
    SetHelpContext(BtnOK, 36000);
    SetHelpContext(BtnMegsem, 36000);

    PanelKimutatas->setVisible(false);
    ListBox1->setVisible(true);
    ListBox1->setCurrentRow(0);
    RbUjtaj->setChecked(true);
    RbTeljdatsz->setChecked(true);
    const QDate today = QDate::currentDate();
    dateEditIdtol->SetValue(FirstDayOfMonth(today));
    dateEditidig->SetValue(LastDayOfMonth(today));
    dateEditKifltol->SetValue(QDate(2000, 1, 1));
    dateEditkiflig->SetValue(today);
    FormActivate();
}

void TFormAFAkim2013::FormActivate()
{
    DEtablokelte->SetValue(QDate::currentDate());
    CBrendezes->setCurrentIndex(0);
    if (dateEditidig->Value().isValid())
        dateEditkiflig->SetValue(dateEditidig->Value().addDays(20));

    const TAfakimOptions o = ReadAfakimOptions(OptionsFile());
    chbNEMAFASBEV->setChecked(o.NEMAFASBEV);
    chbNEMAFASKIAD->setChecked(o.NEMAFASKIAD);
    chbTMKIAD->setChecked(o.TMKIAD);
    chbKLFONBEV->setChecked(o.KLFONBEV);
    chbFELAD->setChecked(o.FELAD);
    chbPARTNER->setChecked(o.PARTNER);
    chbKIFIZETETLEN->setChecked(o.KIFIZETETLEN);
    chbNULLA65->setChecked(o.NULLA65);
    chbPARTNER->setVisible(true);

    BtnOK->setText(OkButtonCaption());
    if (MenuShown())
        ListBox1->setFocus();
    else
        RbUjtaj->setFocus();
    m_singleEntry = IsSingleEntryMode(m_arguments);
}

void TFormAFAkim2013::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (MenuShown())
        ListBox1->setFocus();
    else
        RbUjtaj->setFocus();
}

bool TFormAFAkim2013::MenuShown() const
{
    return !ListBox1->isHidden();
}

QString TFormAFAkim2013::OptionsFile() const
{
    const TProgramSettings &s = ProgramSettings();
    return AfakimIniPath(s.ProgramDir, s.CompanyAlias);
}

TAfakimOptions TFormAFAkim2013::Options() const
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

TVatListOptions TFormAFAkim2013::ListOptions() const
{
    TVatListOptions o;
    o.ListingDate = DEtablokelte->Value();
    o.UnpaidAnalytics = chbKIFIZETETLEN->isChecked();
    o.OriginalNoOwnLine = chbHosszuEbizszam->isChecked();
    return o;
}

TVatStatementInputs TFormAFAkim2013::StatementInputs() const
{
    TVatStatementInputs in;
    in.WorkstationKey = ProgramSettings().WorkstationKey;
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
    in.SingleEntry = m_singleEntry;
    in.SortOrder = CBrendezes->currentIndex();
    in.SettlementDate = dateEditkiflig->Value();
    in.UnpaidFrom = dateEditKifltol->Value();
    in.Options = Options();
    return in;
}

void TFormAFAkim2013::ShowStatementPanel()
{
    ListBox1->setVisible(false);
    PanelKimutatas->setVisible(true);
    BtnOK->setEnabled(true);
    RbUjtaj->setFocus();
}

void TFormAFAkim2013::ChooseJournalCode()
{
    QString code = EditNaplo->text().trimmed();
    ChooseJournal(m_company, dateEditIdtol->text().left(4), code);
    EditNaplo->setText(code);
    EditNaplo->setFocus();
}

void TFormAFAkim2013::RunMenuItem(int item)
{
    switch (item) {
    case 0:
        ShowStatementPanel();
        return;
    case 1: {
        TFormAFAfelold release(m_company, m_singleEntry, this);
        ExecModal(release);
        break;
    }
    case 2: {
        TFormAFAzarDsp closings(m_company, m_singleEntry, this);
        ExecModal(closings);
        break;
    }
    case 3: {
        TFormAFAatv transfer(m_company, this);
        ExecModal(transfer);
        break;
    }
    case 4: {
        TFormAFAfolyo account(m_company, this);
        ExecModal(account);
        break;
    }
    case 5: {
        TFormAFAholvolt lookup(m_company, this);
        ExecModal(lookup);
        break;
    }
    case 6: {
        TFormKifizetetlenAFA unpaid(m_company, this);
        ExecModal(unpaid);
        break;
    }
    default:
        return;
    }
    FormActivate();
}

void TFormAFAkim2013::BtnOKClick()
{
    WriteAfakimOptions(OptionsFile(), Options());
    if (MenuShown()) {
        const QListWidgetItem *item = ListBox1->currentItem();
        if (item && (item->flags() & Qt::ItemIsEnabled))
            RunMenuItem(ListBox1->currentRow());
    } else {
        RunStatement();
    }
}

void TFormAFAkim2013::RunStatement()
{
    const TProgramSettings &s = ProgramSettings();
    TVatStatementEngine engine(m_company, s.ProgramDir, s.PrivateDir);
    engine.In = StatementInputs();
    engine.ProgressRange = [this](int maximum) { ProgressBar1->setRange(0, maximum); };
    engine.ProgressStep = [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); };
    engine.Options = ListOptions();
    engine.Questions = Form65QuestionsInDialogs(this);
    engine.OpenPrintoutsMenu = [this] {
        TFormTOVIobjPrn menu(m_company, dateEditIdtol->Value(), dateEditidig->Value(),
                             TVatEngineEdition::Statement, this);
        const NormalCursor waitsForTheBookkeeper;
        ExecModal(menu);
    };
    TVatStatementRun run(m_company, engine);
    run.StepLabel = [this](const QString &text) {
        LabelStep->setText(text);
        QCoreApplication::processEvents();
    };
    run.Progress = [this](int value) {
        if (value > ProgressBar1->maximum())
            ProgressBar1->setMaximum(value);
        ProgressBar1->setValue(value);
    };
    const QString caption = windowTitle();
    run.Caption = [this](const QString &text) { setWindowTitle(text); };
    ProgressBar1->setRange(0, 20);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto restore = [&] {
        QGuiApplication::restoreOverrideCursor();
        ProgressBar1->setVisible(false);
        LabelStep->clear();
        setWindowTitle(caption);
    };
    // A failed run ends with its error; the program stays for the next try.
    try {
        run.Execute();
    } catch (const EMessageError &e) {
        restore();
        ShowError(e.Message());
        return;
    } catch (const InOutError &e) {
        restore();
        ShowVatDefinitionError(e);
        return;
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace wz
