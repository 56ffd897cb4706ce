#include "imports/frmszamlazz.h"

#include "core/attachments/attachmentrules.h"
#include "core/browser/datasetmodel.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/forms/programprinter.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "imports/szamlazzimport.h"
#include "masterdata/common/listcolumns.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wz {

namespace {

const QStringList kSzRuleFields{QStringLiteral("szlatip"), QStringLiteral("fizmod"),
                                QStringLiteral("penznem"), QStringLiteral("naplo"),
                                QStringLiteral("fizmodk"), QStringLiteral("afatip"),
                                QStringLiteral("afatip2"), QStringLiteral("tartozik"),
                                QStringLiteral("nettok"),  QStringLiteral("afak")};

QComboBox *szCombo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

// The list shows the value when it offers it, else nothing.
void showInList(QComboBox *list, const QString &text)
{
    list->setCurrentIndex(list->findText(text));
    if (list->currentIndex() < 0)
        list->setEditText(QString());
}

} // namespace

TfrmSzamlazz::TfrmSzamlazz(TUniSQLDatabase &company, TUniSQLDatabase *master, QWidget *parent)
    : QDialog(parent), m_company(company), m_master(master)
{
    setObjectName(QStringLiteral("frmSzamlazz"));
    setWindowTitle(QStringLiteral("Online számlázó adatimport ") + kSzamlazzVersion);
    const TProgramSettings &s = ProgramSettings();
    m_iniPath = SzamlazzIniPath(s.ProgramDir, s.CompanyAlias);
    {
        const TBigIniFile ini(m_iniPath);
        m_settings = ReadSzamlazzSettings(ini);
    }

    lblCeg = new QLabel(this);
    lblCeg->setObjectName(QStringLiteral("lblCeg"));
    edFile = MakeLineEdit(this, "edFile", 255);
    edFile->setText(m_settings.csvDir);
    btnOpen = MakeFormButton(this, "btnOpen", QStringLiteral("Tallózás"));
    btnStart = MakeFormButton(this, "btnStart", QStringLiteral("Start"));
    btnPrint = MakeFormButton(this, "btnPrint", QStringLiteral("Nyomtat"));
    btnPrint->setEnabled(false);

    Grid = MakeListGrid(this);
    m_model = new TDataSetModel(this);
    btnNew = MakeFormButton(this, "btnNew", QStringLiteral("Új felvitel"));
    btnModify = MakeFormButton(this, "btnModify", QStringLiteral("Módosítás"));
    btnDelete = MakeFormButton(this, "btnDelete", QStringLiteral("Törlés"));
    btnCopy = MakeFormButton(this, "btnCopy", QStringLiteral("Másol"));

    pnlEdit = new QGroupBox(QStringLiteral("Könyvelési szabály"), this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    cbSzlatip = szCombo(pnlEdit, "cbSzlatip", InvoiceTypeTexts());
    cbFizmod =
        szCombo(pnlEdit, "cbFizmod",
                {QStringLiteral("KÉSZPÉNZ"), QStringLiteral("ÁTUTALÁS"), QStringLiteral("PAYPAL"),
                 QStringLiteral("BANKKÁRTYA"), QStringLiteral("UTÁNVÉT")});
    cbPenznem = szCombo(pnlEdit, "cbPenznem",
                        {QStringLiteral("HUF"), QStringLiteral("EUR"), QStringLiteral("USD"),
                         QStringLiteral("GBP"), QStringLiteral("CHF"), QStringLiteral("DKK"),
                         QStringLiteral("SEK"), QStringLiteral("AUD")});
    edNaplo = MakeLineEdit(pnlEdit, "edNaplo", 2);
    edFizmodk = MakeLineEdit(pnlEdit, "edFizmodk", 2);
    edAfatip = MakeLineEdit(pnlEdit, "edAfatip", 6);
    edAfatip2 = MakeLineEdit(pnlEdit, "edAfatip2", 6);
    edTartozik = MakeLineEdit(pnlEdit, "edTartozik", 10);
    edNettok = MakeLineEdit(pnlEdit, "edNettok", 10);
    edAfak = MakeLineEdit(pnlEdit, "edAfak", 10);
    btnOK = MakeFormButton(pnlEdit, "btnOK", QStringLiteral("Rendben"));
    btnCancel = MakeFormButton(pnlEdit, "btnCancel", QStringLiteral("Mégsem"));
    btnPaste = MakeFormButton(pnlEdit, "btnPaste", QStringLiteral("Beszúr"));

    auto *fields = new QGridLayout;
    const std::pair<const char *, QWidget *> left[] = {{"Számla típus:", cbSzlatip},
                                                       {"Fizetési mód:", cbFizmod},
                                                       {"Pénznem:", cbPenznem},
                                                       {"Napló:", edNaplo},
                                                       {"Fizetési mód kód:", edFizmodk}};
    const std::pair<const char *, QWidget *> right[] = {{"Áfatípus:", edAfatip},
                                                        {"Mentes áfatípus:", edAfatip2},
                                                        {"Tartozik (vevő):", edTartozik},
                                                        {"Követel (nettó):", edNettok},
                                                        {"Követel (áfa):", edAfak}};
    for (int i = 0; i < 5; ++i) {
        fields->addWidget(new QLabel(QString::fromUtf8(left[i].first), pnlEdit), i, 0);
        fields->addWidget(left[i].second, i, 1);
        fields->addWidget(new QLabel(QString::fromUtf8(right[i].first), pnlEdit), i, 2);
        fields->addWidget(right[i].second, i, 3);
    }
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto note = [this](const QString &text, const char *name) {
        auto *l = new QLabel(text, pnlEdit);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        return l;
    };
    auto *panel = new QVBoxLayout(pnlEdit);
    panel->addLayout(fields);
    panel->addWidget(note(QStringLiteral("Munkaszámot nem használunk, a bizonylatszámozás a "
                                         "feladásban szereplő számlaszámokból képezve történik. "),
                          "lblNote1"));
    panel->addWidget(
        note(QStringLiteral("Csak kézi számozású naplók lehetnek megadva!"), "lblNote2"));
    panel->addWidget(note(QStringLiteral("Sztornó tételek: a szamlazz.ini normalstorno=I "
                                         "beállításával a negatív tételek tartozik és követel "
                                         "oldala felcserélődik és az összeg pozitív lesz, "
                                         "egyébként negatív összeggel könyvelődnek."),
                          "lblNote3"));
    panel->addLayout(MakeButtonRow({btnPaste, btnOK, btnCancel}));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Feldolgozandó állomány:"), this));
    fileRow->addWidget(edFile, 1);
    fileRow->addWidget(btnOpen);
    fileRow->addWidget(btnStart);
    fileRow->addWidget(btnPrint);
    auto *ruleButtons = new QHBoxLayout;
    for (QPushButton *b : {btnNew, btnModify, btnDelete, btnCopy})
        ruleButtons->addWidget(b);
    ruleButtons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCeg);
    layout->addLayout(fileRow);
    layout->addWidget(new QLabel(QStringLiteral("Könyvelési szabályok:"), this));
    layout->addWidget(Grid, 1);
    layout->addLayout(ruleButtons);
    layout->addWidget(pnlEdit);
    layout->addWidget(new QLabel(QStringLiteral("Eredmény:"), this));
    layout->addWidget(Memo1, 1);
    resize(860, 720);

    connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpenClick(); });
    connect(btnStart, &QPushButton::clicked, this, [this] { btnStartClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { btnModifyClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { btnCopyClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnPaste, &QPushButton::clicked, this, [this] { btnPasteClick(); });

    // FormCreate: the rule table made sure of and shown.
    EnsureSzamlazzRuleTable(m_company);
    m_rules.SetDatabase(&m_company);
    m_rules.Tablename = QStringLiteral("szamlazzatvetel");
    m_model->SetDataSet(&m_rules);
    Grid->setModel(m_model);
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowCurrentRule(); });
    SetRuleEditing(false);
    ReloadRules(0);
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

TfrmSzamlazz::~TfrmSzamlazz()
{
    Grid->selectionModel()->disconnect(this);
    m_rules.Close();
}

void TfrmSzamlazz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfrmSzamlazz::FormActivate()
{
    const TProgramSettings &s = ProgramSettings();
    lblCeg->setText(s.CompanyName + QStringLiteral(" (") + s.CompanyAlias + QLatin1Char(')'));
}

void TfrmSzamlazz::ReloadRules(int row)
{
    m_rules.Close();
    m_rules.Open();
    ApplyListColumns(m_rules, {{QStringLiteral("szlatip"), QStringLiteral("Számla típus"), 8, {}},
                               {QStringLiteral("fizmod"), QStringLiteral("Fizetési mód"), 12, {}},
                               {QStringLiteral("penznem"), QStringLiteral("Pénznem"), 7, {}},
                               {QStringLiteral("naplo"), QStringLiteral("Napló"), 5, {}},
                               {QStringLiteral("fizmodk"), QStringLiteral("Fiz.kód"), 6, {}},
                               {QStringLiteral("afatip"), QStringLiteral("Áfatípus"), 7, {}},
                               {QStringLiteral("afatip2"), QStringLiteral("Mentes áfa"), 9, {}},
                               {QStringLiteral("tartozik"), QStringLiteral("Tartozik"), 8, {}},
                               {QStringLiteral("nettok"), QStringLiteral("Nettó követel"), 10, {}},
                               {QStringLiteral("afak"), QStringLiteral("Áfa követel"), 9, {}}});
    m_model->Reload();
    SizeListColumns(Grid, *m_model, m_rules);
    if (m_model->rowCount() > 0)
        SelectGridRow(Grid, qBound(0, row, m_model->rowCount() - 1));
    ShowCurrentRule();
}

void TfrmSzamlazz::ShowCurrentRule()
{
    if (pnlEdit->isEnabled())
        return;
    const int row = Grid->currentIndex().row();
    const bool any = row >= 0 && !m_rules.IsEmpty();
    if (any)
        m_model->MoveToRow(row);
    auto value = [this, any](const QString &field) {
        return any ? m_rules.FieldByName(field).AsString().trimmed() : QString();
    };
    showInList(cbSzlatip, InvoiceTypeText(value(QStringLiteral("szlatip"))));
    showInList(cbFizmod, value(QStringLiteral("fizmod")));
    showInList(cbPenznem, value(QStringLiteral("penznem")));
    const QList<QLineEdit *> edits{edNaplo,    edFizmodk, edAfatip, edAfatip2,
                                   edTartozik, edNettok,  edAfak};
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(value(kSzRuleFields.at(i + 3)));
}

void TfrmSzamlazz::SetRuleEditing(bool editing)
{
    pnlEdit->setEnabled(editing);
    Grid->setEnabled(!editing);
    for (QPushButton *b : {btnNew, btnModify, btnDelete, btnCopy})
        b->setEnabled(!editing);
    btnStart->setEnabled(!editing);
}

void TfrmSzamlazz::btnNewClick()
{
    m_appending = true;
    SetRuleEditing(true);
    for (QComboBox *c : {cbSzlatip, cbFizmod, cbPenznem})
        showInList(c, QString());
    for (QLineEdit *e : {edNaplo, edFizmodk, edAfatip, edAfatip2, edTartozik, edNettok, edAfak})
        e->clear();
    cbSzlatip->setFocus();
}

void TfrmSzamlazz::btnModifyClick()
{
    if (m_rules.IsEmpty())
        return;
    m_model->MoveToRow(Grid->currentIndex().row());
    // A type the list does not offer is edited as it stands.
    const QString type = m_rules.FieldByName(QStringLiteral("szlatip")).AsString().trimmed();
    m_appending = false;
    SetRuleEditing(true);
    if (cbSzlatip->currentIndex() < 0)
        cbSzlatip->setEditText(type);
    cbSzlatip->setFocus();
}

void TfrmSzamlazz::btnOKClick()
{
    const int row = m_appending ? m_model->rowCount() : Grid->currentIndex().row();
    try {
        if (JournalNumberedAutomatically(m_company, edNaplo->text().toUpper())) {
            ShowError(QStringLiteral("Csak kézi számozású naplók lehetnek megadva!"));
            edNaplo->setFocus();
            return;
        }
        if (m_appending) {
            m_rules.Append();
        } else {
            m_model->MoveToRow(row);
            m_rules.Edit();
        }
        const QStringList values{InvoiceTypeCode(cbSzlatip->currentText().trimmed()),
                                 cbFizmod->currentText().trimmed().toUpper(),
                                 cbPenznem->currentText().trimmed().toUpper(),
                                 edNaplo->text().toUpper(),
                                 edFizmodk->text(),
                                 edAfatip->text().toUpper(),
                                 edAfatip2->text().toUpper(),
                                 edTartozik->text(),
                                 edNettok->text(),
                                 edAfak->text()};
        for (int i = 0; i < kSzRuleFields.size(); ++i)
            m_rules.FieldByName(kSzRuleFields.at(i)).SetAsString(values.at(i));
        m_rules.Post();
    } catch (const EMessageError &e) {
        m_rules.Cancel();
        ShowError(e.Message());
        return;
    }
    SetRuleEditing(false);
    ReloadRules(row);
}

void TfrmSzamlazz::btnCancelClick()
{
    SetRuleEditing(false);
    ShowCurrentRule();
}

void TfrmSzamlazz::btnDeleteClick()
{
    if (m_rules.IsEmpty())
        return;
    if (!AskYesNo(QStringLiteral("Biztosan törli a könyvelési szabályt?"), QString(), QString(),
                  QStringLiteral("TÖRLÉS")))
        return;
    const int row = Grid->currentIndex().row();
    try {
        m_model->MoveToRow(row);
        m_rules.Delete();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    ReloadRules(row);
}

void TfrmSzamlazz::btnCopyClick()
{
    if (m_rules.IsEmpty())
        return;
    m_model->MoveToRow(Grid->currentIndex().row());
    m_copied.clear();
    for (const QString &f : kSzRuleFields)
        m_copied.append(m_rules.FieldByName(f).AsString().trimmed());
}

void TfrmSzamlazz::btnPasteClick()
{
    if (m_copied.size() != kSzRuleFields.size())
        return;
    cbFizmod->setEditText(m_copied.at(1));
    cbPenznem->setEditText(m_copied.at(2));
    const QList<QLineEdit *> edits{edNaplo,    edFizmodk, edAfatip, edAfatip2,
                                   edTartozik, edNettok,  edAfak};
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(m_copied.at(i + 3));
}

void TfrmSzamlazz::btnOpenClick()
{
    QFileDialog dialog(this, QString(), QFileInfo(edFile->text()).path());
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Online számlázó könyvelési feladás (*.csv *.CSV)"),
                           QStringLiteral("Pénzkezelő adatfeladás (*.xls *.XLS)")});
    if (ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edFile->setText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

void TfrmSzamlazz::Memo(const QString &line)
{
    Memo1->appendPlainText(line);
}

void TfrmSzamlazz::btnStartClick()
{
    const TProgramSettings &s = ProgramSettings();
    SzamlazzImportRequest request;
    request.file = edFile->text().trimmed();
    request.privateDir = s.PrivateDir;
    request.workstationKey = s.WorkstationKey;
    request.iniPath = m_iniPath;
    request.settings = m_settings;
    request.master = m_master;
    request.attachmentRulesFile = AttachmentRulesPath(s.CompanyAlias);
    SzamlazzImportSteps steps;
    steps.begin = [this] {
        Memo1->clear();
        btnPrint->setEnabled(false);
    };
    steps.confirm = [&s](const SzamlazzRange &range) {
        return AskYesNo(QStringLiteral("Számlaszám tartomány: ") + range.firstInvoice +
                            QStringLiteral(" --- ") + range.lastInvoice,
                        QStringLiteral("Számla kelte: ") + range.firstIssued +
                            QStringLiteral(" --- ") + range.lastIssued,
                        QStringLiteral("Cég: ") + s.CompanyName + QStringLiteral(" (") +
                            s.CompanyAlias + QLatin1Char(')') +
                            QStringLiteral("\nIndulhat az adatok beolvasása a könyvelésbe?"),
                        QStringLiteral("FELDOLGOZÁS INDÍTÁSA"));
    };
    steps.booking = [this] { btnPrint->setEnabled(true); };
    steps.memo = [this](const QString &line) { Memo(line); };
    steps.journalAllowed = [](const QString &journal) { return IsJournalAllowed(journal); };
    try {
        const SzamlazzImportOutcome out = RunSzamlazzImport(m_company, request, steps);
        if (!out.error.isEmpty()) {
            ShowError(QStringLiteral("HIBA!"), out.error);
            return;
        }
        if (out.booked)
            ShowInfo(QStringLiteral("A feldolgozás befejeződött.\r\n%1 számla beolvasva, %2 "
                                    "bizonylat rögzítve, %3 új partner tárolva.")
                         .arg(out.result.read)
                         .arg(out.result.vouchers)
                         .arg(out.result.newPartners),
                     QStringLiteral("ÜZENET"));
    } catch (const EMessageError &e) {
        ShowError(QStringLiteral("HIBA!"), e.Message());
    }
}

void TfrmSzamlazz::btnPrintClick()
{
    QPrinter &printer = ProgramPrinter();
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    if (ExecModal(dialog) == QDialog::Accepted) {
        printer.setDocName(windowTitle());
        Memo1->document()->print(&printer);
    }
}

} // namespace wz
