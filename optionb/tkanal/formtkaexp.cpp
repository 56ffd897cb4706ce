#include "optionb/tkanal/formtkaexp.h"

#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/companies/companylist.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace wz {

TFormTkaexp::TFormTkaexp(TUniSQLDatabase &master, TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_master(master), m_company(company)
{
    setObjectName(QStringLiteral("FormTkaexp"));
    setWindowTitle(QStringLiteral("TKANAL export V18.02.12"));
    editEv = new QLineEdit(this);
    editEv->setObjectName(QStringLiteral("editEv"));
    editEv->setMaxLength(4);
    editEv->setValidator(new QIntValidator(1900, 2200, editEv));
    cmbCegek = new QComboBox(this);
    cmbCegek->setObjectName(QStringLiteral("cmbCegek"));
    lblDbname = new QLabel(this);
    lblDbname->setObjectName(QStringLiteral("lblDbname"));
    CBNyitas = new QCheckBox(
        QStringLiteral("Előző évről áthúzódó tételek a NYITÓ bizonylatokban szerepelnek "), this);
    CBNyitas->setObjectName(QStringLiteral("CBNyitas"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, kTkanalSteps);
    lblLepes = new QLabel(this);
    lblLepes->setObjectName(QStringLiteral("lblLepes"));
    BitBtnOK = MakeFormButton(this, "BitBtnOK", QStringLiteral("&Rendben"));
    BitBtnMegsem = MakeFormButton(this, "BitBtnMegsem", QStringLiteral("&Mégsem"));
    auto *company_ = new QHBoxLayout;
    company_->addWidget(cmbCegek, 1);
    company_->addWidget(lblDbname);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Könyvelési év:"), editEv);
    fields->addRow(QStringLiteral("Cég:"), company_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(CBNyitas);
    layout->addWidget(ProgressBar1);
    layout->addWidget(lblLepes);
    layout->addLayout(MakeButtonRow({BitBtnOK, BitBtnMegsem}));
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
    connect(BitBtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbCegek, &QComboBox::currentIndexChanged, this, [this] { cmbCegekChange(); });
    KeysOf(this).ok = BitBtnOK;
    KeysOf(this).cancel = BitBtnMegsem;
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    FormCreate();
}

TFormTkaexp::~TFormTkaexp() = default;

void TFormTkaexp::FormCreate()
{
    const TProgramSettings &s = ProgramSettings();
    {
        TBigIniFile ini(s.ProgramDir + QStringLiteral("tkacreate.ini"));
        const QString dir = ini.ReadString(QStringLiteral("INI"), QStringLiteral("TKADIR"),
                                           QStringLiteral("TKANAL\\"));
        ini.WriteString(QStringLiteral("INI"), QStringLiteral("TKADIR"), dir);
    }
    TBigIniFile user(UserSettingsPath());
    editEv->setText(user.ReadString(QStringLiteral("USERINI"), QStringLiteral("EV"),
                                    QString::number(QDate::currentDate().year())));
    try {
        if (!m_master.Connected())
            m_master.Connect();
        const QList<QStringList> rows = SqlTextRows(
            m_master, QStringLiteral("SELECT CEGNEV, DBNAME FROM CEGEK ORDER BY CEGNEV"));
        for (const QStringList &r : rows) {
            cmbCegek->addItem(r.value(0).trimmed());
            m_dbNames << r.value(1).trimmed();
        }
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    for (int i = 0; i < m_dbNames.size(); ++i)
        if (CompanyDatabaseName(m_dbNames.at(i))
                .compare(m_company.Databasename, Qt::CaseInsensitive) == 0)
            cmbCegek->setCurrentIndex(i);
    cmbCegekChange();
}

QString TFormTkaexp::ChosenDatabase() const
{
    const int i = cmbCegek->currentIndex();
    return i >= 0 && i < m_dbNames.size() ? CompanyDatabaseName(m_dbNames.at(i)) : QString();
}

void TFormTkaexp::cmbCegekChange()
{
    lblDbname->setText(ChosenDatabase());
}

void TFormTkaexp::BitBtnOKClick()
{
    const QString database = ChosenDatabase();
    if (database.isEmpty())
        return;
    if (!editEv->text().trimmed().isEmpty()) {
        TBigIniFile user(UserSettingsPath());
        user.WriteString(QStringLiteral("USERINI"), QStringLiteral("EV"), editEv->text().trimmed());
    }
    TkanalRequest r;
    r.year = editEv->text().trimmed().toInt();
    if (r.year < 1900 || r.year > 2200)
        return;
    r.openingsCarry = CBNyitas->isChecked();
    r.companyName = cmbCegek->currentText();
    r.companyDatabase = database;
    r.workstationKey = ProgramSettings().WorkstationKey;
    r.indexScript = ProgramSettings().ProgramDir + QStringLiteral("create/ind_tka.sql");
    r.target = Target;

    TUniSQLDatabase server, target, company;
    server.CopyLogin(m_master);
    server.Databasename = QStringLiteral("mysql");
    target.CopyLogin(m_company);
    target.Databasename = Target;
    company.CopyLogin(m_company);
    company.Databasename = database;
    for (TUniSQLDatabase *db : {&server, &company}) {
        try {
            if (IsSqlIdentifier(db->Databasename))
                db->Connect();
        } catch (const EMessageError &) {
            ErrorBox(QStringLiteral("Adatbázishoz nem lehet csatlakozni: ") + db->Host +
                         QLatin1Char(' ') + db->Port + QLatin1Char(' ') + db->Databasename +
                         QLatin1Char(' '),
                     QStringLiteral("HIBA!"));
            return;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setValue(0);
    const TkanalOutcome o = ExportTkanal(server, target, company, r, [this](const QString &label) {
        lblLepes->setText(label);
        ProgressBar1->setValue(std::min(kTkanalSteps, ProgressBar1->value() + 2));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QApplication::restoreOverrideCursor();
    if (!o.done) {
        ShowError(o.message);
        return;
    }
    ProgressBar1->setValue(kTkanalSteps);
    accept();
}

} // namespace wz
