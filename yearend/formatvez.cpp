#include "yearend/formatvez.h"

#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/progress/progressdisplay.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/text/textfile.h"
#include "masterdata/journals/formnaplok.h"
#include "masterdata/journals/journals.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace wz {

namespace {

const QStringList kSchemeDescription{
    QStringLiteral("A séma állomány formája:"),
    QStringLiteral("honnan-hova/ellenszámla ('hova', 'ellenszámla' csak nem bontott számla lehet), "
                   "pontosvesszővel kezdödő megjegyzéseket is tartalmazhat."),
    QStringLiteral("Az ellenszámla megadása nem kötelező ekkor a forma a következő: honnan-hova"),
    QString(),
    QStringLiteral("példa:"),
    QStringLiteral("; költség számlák átvezetése a 8-as számlaosztályba"),
    QStringLiteral("5111-821/59  ;Alapanyag költség átvezetés"),
    QStringLiteral("52-822/59    ;Igénybe vett szolgáltatás átvezetés"),
};

const QString kAttention = QStringLiteral("FIGYELEM!");

QString SaveNameFromDialog(QWidget *owner, const QString &folder, const QString &name)
{
    return QFileDialog::getSaveFileName(owner, QString(), folder + name,
                                        QStringLiteral("átvezetések (*.atv)"));
}

} // namespace

// --- the base form -------------------------------------------------------------

TfrmAtvezAlap::TfrmAtvezAlap(QWidget *parent) : QDialog(parent)
{
    auto *top = new QFrame(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    top->setFrameShape(QFrame::StyledPanel);
    lblCegNev = new QLabel(QStringLiteral("Cég: ") + ProgramSettings().CompanyName, top);
    lblCegNev->setObjectName(QStringLiteral("lblCegNev"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->addWidget(lblCegNev);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    Body = new QVBoxLayout;
    layout->addLayout(Body);
}

// --- the scheme list -----------------------------------------------------------

TfrmAtvezFo::TfrmAtvezFo(TUniSQLDatabase &company, QWidget *parent)
    : TfrmAtvezAlap(parent), m_company(company)
{
    setObjectName(QStringLiteral("frmAtvezFo"));
    setWindowTitle(QStringLiteral("Átvezetések"));
    flbSema = new QListWidget(this);
    flbSema->setObjectName(QStringLiteral("flbSema"));
    auto *hint = new QLabel(QStringLiteral("Átvezetés előtt a sémát a szerkesztés funkcióval "
                                           "nézze át!"),
                            this);
    btnAtvezet = MakeDialogButton(this, "btnAtvezet", QStringLiteral("&Átvezetni"));
    btnUj = MakeDialogButton(this, "btnUj", QStringLiteral("Új séma &létrehozása"));
    btnSzerk = MakeDialogButton(this, "btnSzerk", QStringLiteral("Séma &szerkesztése"));
    btnTorol = MakeDialogButton(this, "btnTorol", QStringLiteral("Séma &törlése"));
    btnMegsem = MakeDialogButton(this, "btnMegsem", QStringLiteral("&Mégsem"));
    btnSugo = MakeDialogButton(this, "btnSugo", QStringLiteral("&Súgó"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {btnAtvezet, btnUj, btnSzerk, btnTorol, btnMegsem, btnSugo})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *row = new QHBoxLayout;
    row->addWidget(flbSema, 1);
    row->addLayout(buttons);
    Body->addWidget(hint);
    Body->addLayout(row);

    connect(btnAtvezet, &QPushButton::clicked, this, [this] { btnAtvezetClick(); });
    connect(btnUj, &QPushButton::clicked, this, [this] { btnUjClick(); });
    connect(btnSzerk, &QPushButton::clicked, this, [this] { btnSzerkClick(); });
    connect(btnTorol, &QPushButton::clicked, this, [this] { btnTorolClick(); });
    connect(btnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnSugo, &QPushButton::clicked, this, [] { ShowHelpContext(1300); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 1300);

    PresetNumber.clear();
    PrepareTransferSchemeFolder(ProgramSettings().ProgramDir, Folder());
    ReadList();
}

QString TfrmAtvezFo::Folder() const
{
    return CompanyFolder();
}

void TfrmAtvezFo::ReadList(const QString &select)
{
    const QString keep =
        select.isEmpty() && flbSema->currentItem() ? flbSema->currentItem()->text() : select;
    flbSema->clear();
    flbSema->addItems(TransferSchemeFiles(Folder()));
    const QList<QListWidgetItem *> found = flbSema->findItems(keep, Qt::MatchFixedString);
    if (!found.isEmpty())
        flbSema->setCurrentItem(found.first());
}

QString TfrmAtvezFo::SelectedFile() const
{
    if (!flbSema->currentItem())
        return QString();
    return ResolveIn(Folder(), flbSema->currentItem()->text());
}

void TfrmAtvezFo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ReadList();
    if (flbSema->count() == 0)
        btnUj->setFocus();
    else if (!flbSema->currentItem())
        flbSema->setCurrentRow(0);
}

void TfrmAtvezFo::btnAtvezetClick()
{
    const QString file = SelectedFile();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        ShowError(QStringLiteral("Nincs séma kiválasztva!"));
        return;
    }
    TfrmAtvezFeldolg run(m_company, file, PresetNumber, this);
    ExecModal(run);
    if (run.Succeeded()) {
        accept();
        return;
    }
    ReadList();
}

void TfrmAtvezFo::btnUjClick()
{
    const QString before = flbSema->currentItem() ? flbSema->currentItem()->text() : QString();
    TfrmAtvezEdit editor(QString(), this);
    const bool saved = ExecModal(editor) == QDialog::Accepted;
    ReadList(saved ? editor.FileName() : before);
}

void TfrmAtvezFo::btnSzerkClick()
{
    if (!flbSema->currentItem())
        return;
    TfrmAtvezEdit editor(flbSema->currentItem()->text(), this);
    ExecModal(editor);
    ReadList(editor.FileName());
}

void TfrmAtvezFo::btnTorolClick()
{
    const QString file = SelectedFile();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    const QString name = flbSema->currentItem()->text();
    const int position = flbSema->currentRow();
    if (!AskYesNo(QStringLiteral("Biztosan törli az állományt?"), name, QString(), kAttention))
        return;
    if (!QFile::remove(file))
        ShowError(QStringLiteral("Hiba az állomány törlése közben!"), name);
    ReadList();
    if (flbSema->count() > 0)
        flbSema->setCurrentRow(qMin(position, flbSema->count() - 1));
}

// --- the editor ----------------------------------------------------------------

TfrmAtvezEdit::TfrmAtvezEdit(const QString &name, QWidget *parent)
    : TfrmAtvezAlap(parent), m_name(name)
{
    setObjectName(QStringLiteral("frmAtvezEdit"));
    setWindowTitle(QStringLiteral("Átvezetési séma szerkesztése"));
    lblNev = new QLabel(this);
    lblNev->setObjectName(QStringLiteral("lblNev"));
    memSema = new QPlainTextEdit(this);
    memSema->setObjectName(QStringLiteral("memSema"));
    memLeiras = new QPlainTextEdit(this);
    memLeiras->setObjectName(QStringLiteral("memLeiras"));
    memLeiras->setReadOnly(true);
    memLeiras->setPlainText(kSchemeDescription.join(QLatin1Char('\n')));
    std::tie(btnOK, btnMegsem) = MakeOkCancelButtons(this, "btnOK", "btnMegsem");
    auto *texts = new QHBoxLayout;
    texts->addWidget(memSema, 3);
    texts->addWidget(memLeiras, 2);
    Body->addWidget(lblNev);
    Body->addLayout(texts);
    Body->addLayout(MakeButtonRow({btnOK, btnMegsem}));
    AskSaveName = [this](const QString &folder, const QString &file) {
        return SaveNameFromDialog(this, folder, file);
    };
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 1300);
}

void TfrmAtvezEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TfrmAtvezEdit::FormActivate()
{
    if (m_name.isEmpty()) {
        m_name = QStringLiteral("ujsema.atv");
        setWindowTitle(QStringLiteral("Új séma létrehozása"));
    } else if (memSema->toPlainText().isEmpty()) {
        const QString path = ResolveIn(CompanyFolder(), m_name);
        if (!QFileInfo::exists(path)) {
            ErrorBox(path + QLatin1Char('\n') + QStringLiteral("Az állomány nem található!"),
                     QStringLiteral("Hiba"));
        } else {
            QStringList lines;
            try {
                LoadStringsFromFile(lines, path);
            } catch (const InOutError &) {
                ErrorBox(path + QLatin1Char('\n') + QStringLiteral("Az állomány nem található!"),
                         QStringLiteral("Hiba"));
            }
            memSema->setPlainText(lines.join(QLatin1Char('\n')));
        }
    }
    lblNev->setText(QStringLiteral("Séma neve: ") + m_name);
}

void TfrmAtvezEdit::btnOKClick()
{
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
    QString path = AskSaveName ? AskSaveName(CompanyFolder(), m_name) : QString();
    if (path.isEmpty())
        return;
    QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("atv"), Qt::CaseInsensitive) != 0)
        path = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".atv");
    const QString name = QFileInfo(path).fileName();
    if (FileExistsAnyCase(path) && !AskYesNo(QStringLiteral("Az állomány már létezik!"), name,
                                             QStringLiteral("Felülírja?"), kAttention))
        return;
    if (!SaveStringsToFile(memSema->toPlainText().split(QLatin1Char('\n')), ResolvePath(path))) {
        ShowError(QStringLiteral("Hiba az állomány írása közben!"), name);
        return;
    }
    m_name = name;
    lblNev->setText(QStringLiteral("Séma neve: ") + m_name);
    accept();
}

// --- the execution ---------------------------------------------------------------

TfrmAtvezFeldolg::TfrmAtvezFeldolg(TUniSQLDatabase &company, const QString &schemeFile,
                                   const QString &presetNumber, QWidget *parent)
    : TfrmAtvezAlap(parent), m_company(company), m_schemeFile(schemeFile)
{
    setObjectName(QStringLiteral("frmAtvezFeldolg"));
    setWindowTitle(QStringLiteral("Átvezetés"));
    const int year = QDate::currentDate().year();
    lblSema = new QLabel(QFileInfo(schemeFile).fileName(), this);
    lblSema->setObjectName(QStringLiteral("lblSema"));
    speEv = MakeSpinBox(this, "speEv", 1900, 2900, year);
    speHoTol = MakeSpinBox(this, "speHoTol", 0, 15, 1);
    speHoIg = MakeSpinBox(this, "speHoIg", 0, 15, 12);
    lblHalmozas = new QLabel(this);
    lblHalmozas->setObjectName(QStringLiteral("lblHalmozas"));
    speAtvEv = MakeSpinBox(this, "speAtvEv", 1900, 2900, year);
    speAtvHo = MakeSpinBox(this, "speAtvHo", 0, 15, 12);
    medAtvNaplo = new TChooserEdit<QLineEdit>(this, [this] { ChooseJournalInto(); });
    medAtvNaplo->setObjectName(QStringLiteral("medAtvNaplo"));
    medAtvNaplo->setMaxLength(2);
    UppercaseAsTyped(medAtvNaplo);
    medAtvNaplo->setText(QStringLiteral("V1"));
    btnNaplo = MakeFormButton(this, "btnNaplo", QStringLiteral("F2"));
    edtAtvBizszam = MakeLineEdit(this, "edtAtvBizszam", 8);
    UppercaseAsTyped(edtAtvBizszam);
    edtAtvBizszam->setText(presetNumber);
    dteAtvDatum = new TdateEdit(this);
    dteAtvDatum->setObjectName(QStringLiteral("dteAtvDatum"));
    dteAtvDatum->SetValue(TransferVoucherDate(year, 12));
    chbHova = new QCheckBox(QStringLiteral("\"hova->ellen\" átvezetés (pld.  8 - 59)"), this);
    chbHova->setObjectName(QStringLiteral("chbHova"));
    chbHova->setChecked(true);
    chbHonnan = new QCheckBox(QStringLiteral("\"ellen->honnan\" átvezetés (pld 5 - 59)"), this);
    chbHonnan->setObjectName(QStringLiteral("chbHonnan"));
    chbHonnan->setChecked(true);
    std::tie(btnOK, btnMegsem) = MakeOkCancelButtons(this, "btnOK", "btnMegsem");

    auto *grid = new QGridLayout;
    int row = 0;
    auto line = [&](const QString &caption, std::initializer_list<QWidget *> widgets) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        auto *h = new QHBoxLayout;
        for (QWidget *w : widgets)
            h->addWidget(w);
        h->addStretch();
        grid->addLayout(h, row++, 1);
    };
    line(QStringLiteral("Séma:"), {lblSema});
    line(QStringLiteral("Év:"), {speEv});
    line(QStringLiteral("Hónap:"), {speHoTol, new QLabel(QStringLiteral("-tól"), this), speHoIg,
                                    new QLabel(QStringLiteral("-ig"), this)});
    line(QStringLiteral("Utolsó halmozás:"), {lblHalmozas});
    line(QStringLiteral("Év:"), {speAtvEv});
    line(QStringLiteral("Hó:"), {speAtvHo});
    line(QStringLiteral("Napló:"), {medAtvNaplo, btnNaplo});
    line(QStringLiteral("Bizonylatszám:"), {edtAtvBizszam});
    line(QStringLiteral("Dátum:"), {dteAtvDatum});
    Body->addLayout(grid);
    Body->addWidget(chbHova);
    Body->addWidget(chbHonnan);
    Body->addLayout(MakeButtonRow({btnOK, btnMegsem}));

    connect(speHoIg, &QSpinBox::editingFinished, this, [this] { speHoIgExit(); });
    connect(speEv, &QSpinBox::editingFinished, this, [this] { speEvExit(); });
    connect(medAtvNaplo, &QLineEdit::editingFinished, this, [this] { medAtvNaploExit(); });
    connect(btnNaplo, &QPushButton::clicked, this, [this] { ChooseJournalInto(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 1300);
    speEvExit();
}

void TfrmAtvezFeldolg::speHoIgExit()
{
    speAtvHo->setValue(speHoIg->value());
    dteAtvDatum->SetValue(TransferVoucherDate(speEv->value(), speHoIg->value()));
}

void TfrmAtvezFeldolg::speEvExit()
{
    try {
        lblHalmozas->setText(TransferAccumulationText(m_company, speEv->value()));
    } catch (const EMessageError &) {
        lblHalmozas->setText(QStringLiteral("nincs adat!"));
    }
    speAtvEv->setValue(speEv->value());
    medAtvNaploExit();
}

void TfrmAtvezFeldolg::ChooseJournalInto()
{
    QString code = medAtvNaplo->text().trimmed();
    ChooseJournal(m_company, QString::number(speAtvEv->value()), code);
    medAtvNaplo->setText(code);
    medAtvNaploExit();
}

void TfrmAtvezFeldolg::medAtvNaploExit()
{
    // The journal's state is read again when the run is checked; leaving
    // the field only tidies the code.
    medAtvNaplo->setText(medAtvNaplo->text().trimmed().toUpper());
}

TransferRequest TfrmAtvezFeldolg::Request() const
{
    TransferRequest r;
    r.schemeFile = m_schemeFile;
    r.balanceYear = speEv->value();
    r.firstMonth = speHoTol->value();
    r.lastMonth = speHoIg->value();
    r.voucherYear = speAtvEv->value();
    r.postingMonth = speAtvHo->value();
    r.journal = medAtvNaplo->text().trimmed().toUpper();
    r.number = VoucherNumberForStorage(edtAtvBizszam->text().trimmed().toUpper());
    r.date = dteAtvDatum->Value();
    r.toCounter = chbHova->isChecked();
    r.counterFrom = chbHonnan->isChecked();
    return r;
}

void TfrmAtvezFeldolg::Focus(TransferField field)
{
    switch (field) {
    case TransferField::Kinds:
        chbHova->setFocus();
        break;
    case TransferField::LastMonth:
        speHoIg->setFocus();
        break;
    case TransferField::Journal:
        medAtvNaplo->setFocus();
        break;
    case TransferField::Number:
        edtAtvBizszam->setFocus();
        break;
    case TransferField::Scheme:
        btnMegsem->setFocus();
        break;
    }
}

bool TfrmAtvezFeldolg::Confirm(const QString &text)
{
    return AskYesNo(text, QStringLiteral("Folytatás?"), QString(), QStringLiteral("Figyelem!"));
}

void TfrmAtvezFeldolg::btnOKClick()
{
    const TransferRequest request = Request();
    TprogressDisplay progress(this);
    progress.AddStep(QStringLiteral("Hiba ellenörzések"));
    progress.AddStep(QStringLiteral("     Átvezetés     "));
    progress.AddStep(QStringLiteral("Lekönyvelés"));
    progress.Show();
    TTransferRun run(m_company, request);
    try {
        if (const auto refusal = run.Check()) {
            progress.RemovePanel();
            ShowError(refusal->text, refusal->detail);
            Focus(refusal->field);
            return;
        }
        if (!ByClosing) {
            if (request.balanceYear != request.voucherYear &&
                !Confirm(QStringLiteral("A megadott időszak év adata nem egyezik meg az átvezető "
                                        "bizonylat év adatával!")))
                return;
            if (request.lastMonth != request.postingMonth &&
                !Confirm(QStringLiteral("A megadott időszak hónap adata nem egyezik meg az "
                                        "átvezető bizonylat hónap adatával!")))
                return;
            if (request.date.month() != request.postingMonth &&
                !Confirm(QStringLiteral("Az átvezető bizonylat kelte adatában szereplő hónap nem "
                                        "egyezik meg a bizonylat könyvelési hónap adatával!")))
                return;
        }
        progress.NextStep();
        run.Plan([&progress](const QString &text) { progress.SetStepText(text); });
        progress.NextStep();
        const TransferOutcome outcome = run.Store();
        progress.RemovePanel();
        if (!outcome.success) {
            ShowError(outcome.error, outcome.detail);
            return;
        }
    } catch (const EMessageError &e) {
        progress.RemovePanel();
        ShowError(e.Message());
        return;
    }
    m_succeeded = true;
    accept();
}

bool RunClosingScheme(TUniSQLDatabase &company, const QString &schemeFile, int balanceYear,
                      const QDate &voucherDate, int postingMonth, const QString &voucherNumber,
                      const QString &journal, int voucherYear, int lastMonth, int firstMonth,
                      QWidget *owner)
{
    // The list is made as the closing always had it (its folder prepared),
    // though never shown.
    TfrmAtvezFo list(company, owner);
    TfrmAtvezFeldolg run(company, schemeFile, voucherNumber, owner);
    run.ByClosing = true;
    run.speEv->setValue(balanceYear);
    run.speEvExit();
    run.speHoTol->setValue(firstMonth);
    run.speHoIg->setValue(lastMonth);
    run.speAtvEv->setValue(voucherYear);
    run.speAtvHo->setValue(postingMonth);
    run.medAtvNaplo->setText(journal.trimmed().toUpper());
    run.edtAtvBizszam->setText(voucherNumber);
    run.dteAtvDatum->SetValue(voucherDate);
    run.lblSema->setText(schemeFile);
    const QString number = voucherNumber.trimmed().toUpper();
    if (number == QLatin1String("EREDMZAR") || number == QLatin1String("MERLZAR")) {
        run.chbHova->setChecked(true);
        run.chbHonnan->setChecked(true);
        run.chbHova->hide();
        run.chbHonnan->hide();
    }
    ExecModal(run);
    return run.Succeeded();
}

} // namespace wz
