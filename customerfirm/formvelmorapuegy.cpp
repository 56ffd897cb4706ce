#include "customerfirm/formvelmorapuegy.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/platform/process.h"
#include "core/report/reportprinterstart.h"
#include "core/settings/programsettings.h"
#include "core/settings/runandwait.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "masterdata/partners/formpartnerek.h"
#include "masterdata/partners/partnercode.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace wz {

namespace {

QPushButton *Button(QWidget *parent, const QString &text, const QString &name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

ReconciliationTarget Target()
{
    const TProgramSettings &s = ProgramSettings();
    return {s.ProgramDir, s.PrivateDir, s.CompanyAlias};
}

} // namespace

TFormVelmoraPuEgyLevel1::TFormVelmoraPuEgyLevel1(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_db(company)
{
    setObjectName(QStringLiteral("FormVelmoraPuEgyLevel1"));
    setWindowTitle(QStringLiteral("VELMORA Pénzügyi egyeztető levél V19.07.14"));
    auto *outer = new QVBoxLayout(this);
    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Pénzügyi kiegyenlités dátuma: "), this));
    DateTol = new QDateEdit(QDate::currentDate().addDays(-10), this);
    DateTol->setObjectName(QStringLiteral("DateTol"));
    DateIg = new QDateEdit(QDate::currentDate(), this);
    DateIg->setObjectName(QStringLiteral("DateIg"));
    for (QDateEdit *d : {DateTol, DateIg}) {
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        d->setCalendarPopup(true);
    }
    dates->addWidget(DateTol);
    dates->addWidget(new QLabel(QStringLiteral("-tól"), this));
    dates->addWidget(DateIg);
    dates->addWidget(new QLabel(QStringLiteral("-ig"), this));
    outer->addLayout(dates);
    RbUj = new QRadioButton(QStringLiteral("Új feldolgozás"), this);
    RbUj->setObjectName(QStringLiteral("RbUj"));
    RbUj->setChecked(true);
    RbUjraNyomtat = new QRadioButton(QStringLiteral("Archivált levelek újra nyomtatása"), this);
    RbUjraNyomtat->setObjectName(QStringLiteral("RbUjraNyomtat"));
    outer->addWidget(RbUj);
    outer->addWidget(RbUjraNyomtat);
    auto *partner = new QHBoxLayout;
    partner->addWidget(new QLabel(QStringLiteral("Partner:"), this));
    EditPazon = new QLineEdit(this);
    EditPazon->setObjectName(QStringLiteral("EditPazon"));
    EditPazon->setMaxLength(9);
    BtnValaszt = Button(this, QStringLiteral("Választ"), QStringLiteral("BtnValaszt"));
    LabelPnev = new QLabel(this);
    LabelPnev->setObjectName(QStringLiteral("LabelPnev"));
    partner->addWidget(EditPazon);
    partner->addWidget(BtnValaszt);
    partner->addWidget(LabelPnev, 1);
    partner->addWidget(new QLabel(QStringLiteral("(Ha üres akkor mindről)"), this));
    outer->addLayout(partner);
    auto *buttons = new QHBoxLayout;
    BtnRendben = Button(this, QStringLiteral("Rendben"), QStringLiteral("BtnRendben"));
    BtnMegsem = Button(this, QStringLiteral("&Mégsem"), QStringLiteral("BtnMegsem"));
    BtnFormatum = Button(this, QStringLiteral("Formátum szerkesztés"), QStringLiteral("BtnFormatum"));
    BtnSugo = Button(this, QStringLiteral("&Súgó"), QStringLiteral("BtnSugo"));
    for (QPushButton *b : {BtnRendben, BtnMegsem, BtnFormatum, BtnSugo})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    PanelPartner = new QWidget(this);
    PanelPartner->setObjectName(QStringLiteral("PanelPartner"));
    auto *panel = new QVBoxLayout(PanelPartner);
    auto *text = new QLabel(
        QStringLiteral("A táblázatban látható partnereknek készül egyeztető levél. Ha valakinek"
                       " mégsem szükséges ez, akkor a \"Törlés\" gombbal kitörölhető. A feldolgozás"
                       " a \"Start\" gombra kattintással indul."),
        PanelPartner);
    text->setWordWrap(true);
    panel->addWidget(text);
    GridPartner = new QTableWidget(PanelPartner);
    GridPartner->setObjectName(QStringLiteral("GridPartner"));
    GridPartner->setColumnCount(5);
    GridPartner->setHorizontalHeaderLabels({QStringLiteral("pazon"), QStringLiteral("pnev1"),
                                            QStringLiteral("irsz"), QStringLiteral("varos"),
                                            QStringLiteral("cim")});
    GridPartner->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPartner->setEditTriggers(QAbstractItemView::NoEditTriggers);
    panel->addWidget(GridPartner);
    auto *panelButtons = new QHBoxLayout;
    BtnStart = Button(PanelPartner, QStringLiteral("Start"), QStringLiteral("BtnStart"));
    BtnMegsem2 = Button(PanelPartner, QStringLiteral("&Mégsem"), QStringLiteral("BtnMegsem2"));
    BtnTorles = Button(PanelPartner, QStringLiteral("&Törlés"), QStringLiteral("BtnTorles"));
    for (QPushButton *b : {BtnStart, BtnMegsem2, BtnTorles})
        panelButtons->addWidget(b);
    panel->addLayout(panelButtons);
    outer->addWidget(PanelPartner);
    PanelPartner->hide();

    auto partnerEnabled = [this] {
        const bool reprint = RbUjraNyomtat->isChecked();
        EditPazon->setEnabled(reprint);
        BtnValaszt->setEnabled(reprint);
        if (!reprint) {
            EditPazon->clear();
            LabelPnev->clear();
        }
    };
    connect(RbUj, &QRadioButton::toggled, this, partnerEnabled);
    partnerEnabled();
    connect(EditPazon, &QLineEdit::editingFinished, this, [this] { EditPazonExit(); });
    connect(BtnValaszt, &QPushButton::clicked, this, [this] { BtnValasztClick(); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnMegsem2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnFormatum, &QPushButton::clicked, this, [this] { BtnFormatumClick(); });
    connect(BtnStart, &QPushButton::clicked, this, [this] { BtnStartClick(); });
    connect(BtnTorles, &QPushButton::clicked, this, [this] { BtnTorlesClick(); });
    connect(BtnSugo, &QPushButton::clicked, this, [this] { ShowHelpContext(30005); });

    ChoosePartnerStep = [] { return ChoosePartner(QString()); };
    EditTemplate = [](const QString &file) {
        ProgramCommand command;
        command.asked = QStringLiteral("PAGORA.EXE");
        command.program = ReportPrinterProgram();
        command.arguments = {QStringLiteral("FRMEDIT"), file};
        RunCommandAndWait(command, true);
    };
    RunSecond = [this](TFormVelmoraPuEgyLevel1 &first) {
        TFormVelmoraPuEgyLevel2 second(m_db, first.DateTol->date(), first.DateIg->date(),
                                       first.RbUjraNyomtat->isChecked(), first.PartnerCode(), this);
        ExecModal(second);
    };
    UpgradeReconciliationTable(m_db);
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, 30005);
}

QString TFormVelmoraPuEgyLevel1::PartnerCode() const
{
    const QString shown = NormalizePartnerCode(EditPazon->text().trimmed());
    return shown.isEmpty() ? QString() : StoredPartnerCode(shown);
}

void TFormVelmoraPuEgyLevel1::EditPazonExit()
{
    const QString shown = NormalizePartnerCode(EditPazon->text().trimmed());
    EditPazon->setText(shown);
    const auto name =
        shown.isEmpty() ? std::nullopt
                        : SqlValue(m_db, QStringLiteral("SELECT PNEV1 FROM PARTNER WHERE PAZON = ':KOD'"),
                                   {{QStringLiteral("KOD"), StoredPartnerCode(shown)}});
    LabelPnev->setText(name ? name->trimmed() : QString());
}

void TFormVelmoraPuEgyLevel1::BtnValasztClick()
{
    const QString code = ChoosePartnerStep ? ChoosePartnerStep() : QString();
    if (code.isEmpty())
        return;
    EditPazon->setText(ShownPartnerCode(code));
    EditPazonExit();
}

void TFormVelmoraPuEgyLevel1::BtnRendbenClick()
{
    if (RbUjraNyomtat->isChecked()) {
        RunSecond(*this);
        return;
    }
    CreateReconciliationTable(m_db);
    BuildReconciliationPartners(m_db, DateTol->date(), DateIg->date(),
                                ProgramSettings().WorkstationKey);
    RefreshGrid();
    PanelPartner->show();
    for (QPushButton *b : {BtnRendben, BtnMegsem, BtnFormatum})
        b->setEnabled(false);
}

void TFormVelmoraPuEgyLevel1::RefreshGrid()
{
    const QList<QStringList> rows = SqlTextRows(
        m_db, QStringLiteral("SELECT pazon, pnev1, irsz, varos, cim FROM %1 ORDER BY pnev1")
                  .arg(QuoteSqlIdentifier(ReconciliationWorkTable(ProgramSettings().WorkstationKey))));
    GridPartner->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 5; ++c)
            GridPartner->setItem(r, c, new QTableWidgetItem(rows.at(r).value(c).trimmed()));
    if (!rows.isEmpty())
        GridPartner->setCurrentCell(0, 0);
}

void TFormVelmoraPuEgyLevel1::BtnTorlesClick()
{
    const int row = GridPartner->currentRow();
    if (row < 0 || !GridPartner->item(row, 0))
        return;
    RemoveReconciliationPartner(m_db, ProgramSettings().WorkstationKey,
                                GridPartner->item(row, 0)->text());
    RefreshGrid();
    if (GridPartner->rowCount() > 0)
        GridPartner->setCurrentCell(std::min(row, GridPartner->rowCount() - 1), 0);
}

void TFormVelmoraPuEgyLevel1::BtnStartClick()
{
    RunSecond(*this);
    accept();
}

void TFormVelmoraPuEgyLevel1::BtnFormatumClick()
{
    const QString file = ReconciliationTemplateToEdit(Target());
    if (!file.isEmpty())
        EditTemplate(file);
}

void TFormVelmoraPuEgyLevel1::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && PanelPartner->isVisible()) {
        BtnTorlesClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

TFormVelmoraPuEgyLevel2::TFormVelmoraPuEgyLevel2(TUniSQLDatabase &company, const QDate &from,
                                                 const QDate &to, bool reprint,
                                                 const QString &partner, QWidget *parent)
    : QDialog(parent), m_db(company), m_from(from), m_to(to), m_reprint(reprint), m_partner(partner)
{
    setObjectName(QStringLiteral("FormVelmoraPuEgyLevel2"));
    setWindowTitle(QStringLiteral("VELMORA pénzügyi egyeztető levél"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("VELMORA pénzügyi egyeztető levél"), this));
    RunPrinter = [](const QString &dataFile, const QString &a, const QString &b) {
        RunReportPrinter(dataFile, a, b);
    };
}

bool TFormVelmoraPuEgyLevel2::Run()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    if (!m_reprint)
        ProcessReconciliation(m_db, m_from, m_to, ProgramSettings().WorkstationKey,
                              QDate::currentDate());
    const ReconciliationTarget target = Target();
    const QString data = WriteReconciliationLetters(m_db, m_from, m_to,
                                                    m_reprint ? m_partner : QString(), target);
    if (data.isEmpty())
        return false;
    RunPrinter(data, CompanyFolder(target.programDir, target.companyAlias),
               target.programDir + QStringLiteral("sema/alap/"));
    return true;
}

void TFormVelmoraPuEgyLevel2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(0, this, [this] {
        try {
            Run();
        } catch (const std::exception &e) {
            ShowError(QString::fromUtf8(e.what()));
        }
        QTimer::singleShot(1000, this, &QDialog::accept);
    });
}

} // namespace wz
