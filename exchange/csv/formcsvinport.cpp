#include "exchange/csv/formcsvinport.h"

#include "core/forms/busycursor.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/forms/opendocument.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "exchange/csv/csvcompanyimport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace wz {

namespace {
const QString kIni = QStringLiteral("INI");
} // namespace

QString TFormCSVinport::SettingsPath()
{
    return ProgramSettings().ProgramDir + QStringLiteral("csvinport.ini");
}

TFormCSVinport::TFormCSVinport(TUniSQLDatabase &company, TUniSQLDatabase &master, bool automatic,
                               const QString &database, QWidget *parent)
    : QDialog(parent), m_company(company), m_master(master), m_automatic(automatic),
      m_database(database)
{
    setObjectName(QStringLiteral("FormCSVinport"));
    setWindowTitle(QStringLiteral("Betöltés CSV fájlokból"));
    EditCSVdir = MakeLineEdit(this, "EditCSVdir", 255);
    BtnCSVdir = MakeDialogButton(this, "BtnCSVdir", QStringLiteral("Tallózás"));
    auto box = [this](const QString &caption, const QString &name) {
        auto *b = new QCheckBox(caption, this);
        b->setObjectName(name);
        return b;
    };
    CBElsoTNe = box(QStringLiteral("Első sort kihagyni"), QStringLiteral("CBElsoTNe"));
    CBDeleteAfter = box(QStringLiteral("Beolvasás után csv fájl törlése"), QStringLiteral("CBDeleteAfter"));
    CBStepMessages = box(QStringLiteral("Lépésenkénti üzenet ablakok megjelenítése"),
                         QStringLiteral("CBStepMessages"));
    CBStepMessages->setChecked(true);
    CBTerm = new QComboBox(this);
    CBTerm->setObjectName(QStringLiteral("CBTerm"));
    CBTerm->addItems({QStringLiteral("pontosvessző"), QStringLiteral("vessző"),
                      QStringLiteral("tabulátor")});
    CBLineTerminator = new QComboBox(this);
    CBLineTerminator->setObjectName(QStringLiteral("CBLineTerminator"));
    CBLineTerminator->addItems({QStringLiteral("CRLF"), QStringLiteral("LF"), QStringLiteral("CR")});
    EditENCODED = MakeLineEdit(this, "EditENCODED", 1);
    LabelIndex = new QLabel(this);
    LabelIndex->setObjectName(QStringLiteral("LabelIndex"));
    Button1 = MakeDialogButton(this, "Button1", QStringLiteral("Mindet bejelöl"));
    BtnDoksi = MakeDialogButton(this, "Btndoksi", QStringLiteral("Tábla szerkezetek"));
    std::tie(BtnOK, BtnCANCEL) = MakeOkCancelButtons(this, "BtnOK", "BtnCANCEL", OkButtonCaption());
    TimerAuto = new QTimer(this);
    TimerAuto->setSingleShot(true);
    TimerAuto->setInterval(1000);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("CSV fájlok könyvtára:"), this), 0, 0);
    grid->addWidget(EditCSVdir, 0, 1, 1, 2);
    grid->addWidget(BtnCSVdir, 0, 3);
    for (int i = 0; i < int(kCsvTables.size()); ++i) {
        CsvTableRow &row = Tables[i];
        row.label = new QLabel(QString::fromUtf8(kCsvTables[i].label), this);
        row.load = box(QStringLiteral("Betöltés"), QStringLiteral("CheckBox%1").arg(kCsvTables[i].loadKey));
        row.empty = box(QStringLiteral("Jelenlegi adatok törlése"),
                        QStringLiteral("CheckBox%1").arg(kCsvTables[i].emptyKey));
        row.load->setChecked(true);
        grid->addWidget(row.label, 1 + i, 0);
        grid->addWidget(row.load, 1 + i, 1);
        grid->addWidget(row.empty, 1 + i, 2);
    }
    const int r = 1 + int(kCsvTables.size());
    grid->addWidget(CBElsoTNe, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("Terminátor:"), this), r + 1, 0);
    grid->addWidget(CBTerm, r + 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sorvége jel:"), this), r + 2, 0);
    grid->addWidget(CBLineTerminator, r + 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Opcionális string érték határoló:"), this), r + 3, 0);
    grid->addWidget(EditENCODED, r + 3, 1);
    grid->addWidget(CBDeleteAfter, r + 4, 1);
    grid->addWidget(CBStepMessages, r + 5, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(LabelIndex);
    layout->addLayout(MakeButtonRow({Button1, BtnDoksi, BtnOK, BtnCANCEL}));

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCANCEL, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnCSVdir, &QPushButton::clicked, this, [this] { BtnCSVdirClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BtnDoksi, &QPushButton::clicked, this, [this] { BtndoksiClick(); });
    connect(TimerAuto, &QTimer::timeout, this, [this] { TimerAutoTimer(); });
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    CBTerm->setCurrentIndex(0);
    SetHelpContext(this, 6900);
}

void TFormCSVinport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFormCSVinport::FormActivate()
{
    BtnOK->setText(OkButtonCaption());
    if (m_automatic)
        TimerAuto->start();
    TBigIniFile ini(SettingsPath());
    EditCSVdir->setText(ini.ReadString(kIni, QStringLiteral("EditCSVdir"), QString()));
    for (int i = 0; i < int(kCsvTables.size()); ++i) {
        Tables[i].load->setChecked(
            ini.ReadBool(kIni, QStringLiteral("CB%1").arg(kCsvTables[i].loadKey), true));
        Tables[i].empty->setChecked(
            ini.ReadBool(kIni, QStringLiteral("CB%1").arg(kCsvTables[i].emptyKey), false));
    }
    CBElsoTNe->setChecked(ini.ReadBool(kIni, QStringLiteral("CBELSOTNE"), true));
    CBTerm->setCurrentIndex(qBound(0, ini.ReadInteger(kIni, QStringLiteral("CBTERM"), 0), 2));
    CBLineTerminator->setCurrentIndex(
        qBound(0, ini.ReadInteger(kIni, QStringLiteral("CBLINETERMINATOR"), 0), 2));
    EditENCODED->setText(ini.ReadString(kIni, QStringLiteral("EditENCODED"), QStringLiteral("\"")));
}

void TFormCSVinport::BtnCSVdirClick()
{
    QString folder;
    if (SelectFolder(this, QStringLiteral("Kérem válasszon könyvtárat!"), folder))
        EditCSVdir->setText(folder);
}

void TFormCSVinport::Button1Click()
{
    for (CsvTableRow &row : Tables) {
        row.load->setChecked(true);
        row.empty->setChecked(true);
    }
}

void TFormCSVinport::BtndoksiClick()
{
    OpenWithDefaultApp(ProgramSettings().ProgramDir + QStringLiteral("create/create1.sql"));
}

void TFormCSVinport::TimerAutoTimer()
{
    TimerAuto->stop();
    CBDeleteAfter->setChecked(false);
    CBStepMessages->setChecked(false);
    CBElsoTNe->setChecked(false);
    CBTerm->setCurrentIndex(0);
    for (int i = 0; i < int(kCsvTables.size()); ++i)
        if (!kCsvTables[i].master)
            Tables[i].empty->setChecked(true);
    BtnOKClick();
    if (result() != QDialog::Accepted)
        done(QDialog::Rejected);
}

void TFormCSVinport::Message(const QString &text, const QString &detail)
{
    if (!m_automatic) {
        ShowError(text, detail);
        return;
    }
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss ")) +
                         text + (detail.isEmpty() ? QString() : QStringLiteral(" ") + detail);
    QFile log(ProgramSettings().PrivateDir + QStringLiteral("ImpCSVlog.txt"));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write(line.toUtf8() + '\n');
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

bool TFormCSVinport::PointAtDatabase()
{
    if (m_database.isEmpty())
        return true;
    bool listed = IsSqlIdentifier(m_database);
    if (listed) {
        if (!m_master.Connected())
            m_master.Connect();
        listed = SqlHasRow(m_master, QStringLiteral("SELECT DBNAME FROM CEGEK WHERE DBNAME = ':DB'"),
                           {{QStringLiteral("DB"), m_database}});
    }
    if (!listed) {
        Message(QStringLiteral("Nincs ilyen cég adatbázis: ") + m_database);
        return false;
    }
    if (m_company.Databasename != m_database) {
        m_company.Disconnect();
        m_company.Databasename = m_database;
    }
    return true;
}

void TFormCSVinport::BtnOKClick()
{
    CsvImportOptions options;
    options.folder = EditCSVdir->text();
    for (int i = 0; i < int(kCsvTables.size()); ++i) {
        options.load[i] = Tables[i].load->isChecked();
        options.empty[i] = Tables[i].empty->isChecked();
    }
    static const QChar separators[] = {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t')};
    static const QString lineEnds[] = {QStringLiteral("\r\n"), QStringLiteral("\n"),
                                       QStringLiteral("\r")};
    options.rules.separator = separators[qBound(0, CBTerm->currentIndex(), 2)];
    options.rules.lineEnd = lineEnds[qBound(0, CBLineTerminator->currentIndex(), 2)];
    options.rules.enclosure = EditENCODED->text().left(1);
    options.rules.skipFirst = CBElsoTNe->isChecked();
    options.deleteAfter = CBDeleteAfter->isChecked();
    options.stepMessages = CBStepMessages->isChecked();
    {
        TBigIniFile ini(SettingsPath());
        ini.WriteString(kIni, QStringLiteral("EditCSVdir"), options.folder);
        for (int i = 0; i < int(kCsvTables.size()); ++i) {
            ini.WriteBool(kIni, QStringLiteral("CB%1").arg(kCsvTables[i].loadKey), options.load[i]);
            ini.WriteBool(kIni, QStringLiteral("CB%1").arg(kCsvTables[i].emptyKey), options.empty[i]);
        }
        ini.WriteBool(kIni, QStringLiteral("CBELSOTNE"), options.rules.skipFirst);
        ini.WriteInteger(kIni, QStringLiteral("CBTERM"), CBTerm->currentIndex());
        ini.WriteInteger(kIni, QStringLiteral("CBLINETERMINATOR"), CBLineTerminator->currentIndex());
        ini.WriteString(kIni, QStringLiteral("EditENCODED"), EditENCODED->text());
    }
    m_exitCode = 1;
    bool loaded = false;
    try {
        BusyCursor busy;
        if (!PointAtDatabase())
            return;
        TCsvCompanyImport run(m_company, m_master);
        const QString create = ProgramSettings().ProgramDir + QStringLiteral("create/");
        run.DropIndexScript = create + QStringLiteral("dropind1.sql");
        run.CreateIndexScript = create + QStringLiteral("creatind1.sql");
        run.Report = [this](const QString &text, const QString &detail) { Message(text, detail); };
        run.AskEmpty = [](const QString &table) {
            return AskYesNo(QStringLiteral("A ") + table + QStringLiteral(" tábla"),
                            QStringLiteral("Minden eddigi adata törlődik!"), QStringLiteral("Rendben?"),
                            QStringLiteral("FIGYELEM!"));
        };
        run.OnTable = [this](int table, bool done) {
            SetTextColour(Tables[table].label, done ? Qt::darkGreen : Qt::red);
            if (done && table + 1 == int(kCsvTables.size())) {
                LabelIndex->setText(QStringLiteral("Indexelés"));
                SetTextColour(LabelIndex, Qt::red);
            }
            repaint();
        };
        loaded = run.Run(options);
        if (run.Refused())
            return;
        SetTextColour(LabelIndex, Qt::darkGreen);
    } catch (const EMessageError &e) {
        Message(e.Message());
        return;
    }
    if (loaded)
        m_exitCode = 0;
    TBigIniFile wide(ProgramWideSettingsPath());
    wide.WriteString(kIni, QStringLiteral("ZUNODIR"), options.folder);
    accept();
}

} // namespace wz
