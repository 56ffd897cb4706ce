#include "exchange/csv/formcsvexport.h"

#include "core/forms/busycursor.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/forms/opendocument.h"
#include "core/platform/prompts.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/text/textfile.h"
#include "exchange/csv/csvcompanyexport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

namespace {
const QString kIni = QStringLiteral("INI");
} // namespace

bool SelectFolder(QWidget *owner, const QString &prompt, QString &folder)
{
    folder = QFileDialog::getExistingDirectory(owner, prompt, QString(),
                                               QFileDialog::ShowDirsOnly);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return !folder.isEmpty();
}

QString TFormCSVexport::SettingsPath()
{
    return ProgramSettings().ProgramDir + QStringLiteral("csvexport.ini");
}

TFormCSVexport::TFormCSVexport(TUniSQLDatabase &company, TUniSQLDatabase &master, QWidget *parent)
    : QDialog(parent), m_company(company), m_master(master)
{
    setObjectName(QStringLiteral("FormCSVexport"));
    setWindowTitle(QStringLiteral("Adat exportálás CSV fájlokba"));
    const int year = ProgramSettings().CurrentYear.toInt();
    SpinEv1 = MakeSpinBox(this, "SpinEv1", 2002, 2300, year);
    SpinEv2 = MakeSpinBox(this, "SpinEv2", 2002, 2300, year);
    EditCSVdir = MakeLineEdit(this, "EditCSVdir", 255);
    BtnCSVdir = MakeDialogButton(this, "BtnCSVdir", QStringLiteral("Tallózás"));
    CBTerm = new QComboBox(this);
    CBTerm->setObjectName(QStringLiteral("CBTerm"));
    CBTerm->addItems({QStringLiteral("pontosvessző"), QStringLiteral("vessző"),
                      QStringLiteral("tabulátor")});
    CBElsoNevek = new QCheckBox(QStringLiteral("Első sorba mező nevek"), this);
    CBElsoNevek->setObjectName(QStringLiteral("CBElsoNevek"));
    chbZunoDos = new QCheckBox(QStringLiteral("Adat exportálás Zuno-ba"), this);
    chbZunoDos->setObjectName(QStringLiteral("chbZunoDos"));
    LabelIndex = new QLabel(this);
    LabelIndex->setObjectName(QStringLiteral("LabelIndex"));
    BtnDoksi = MakeDialogButton(this, "BtnDoksi", QStringLiteral("Tábla leirások"));
    std::tie(BtnOK, BtnCANCEL) = MakeOkCancelButtons(this, "BtnOK", "BtnCANCEL", OkButtonCaption());

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Év:"), this), 0, 0);
    auto *years = new QHBoxLayout;
    years->addWidget(SpinEv1);
    years->addWidget(SpinEv2);
    years->addStretch(1);
    grid->addLayout(years, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("CSV fájlok könyvtára:"), this), 1, 0);
    grid->addWidget(EditCSVdir, 1, 1);
    grid->addWidget(BtnCSVdir, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Terminátor:"), this), 2, 0);
    grid->addWidget(CBTerm, 2, 1);
    grid->addWidget(CBElsoNevek, 3, 1);
    for (int i = 0; i < int(kCsvTables.size()); ++i) {
        Tables[i].label = new QLabel(QString::fromUtf8(kCsvTables[i].label), this);
        Tables[i].load = new QCheckBox(QStringLiteral("Adat exportálás"), this);
        Tables[i].load->setObjectName(QStringLiteral("CheckBox%1").arg(kCsvTables[i].loadKey));
        Tables[i].load->setChecked(true);
        grid->addWidget(Tables[i].label, 4 + i, 0);
        grid->addWidget(Tables[i].load, 4 + i, 1);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(chbZunoDos);
    layout->addWidget(LabelIndex);
    layout->addLayout(MakeButtonRow({BtnDoksi, BtnOK, BtnCANCEL}));

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCANCEL, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnCSVdir, &QPushButton::clicked, this, [this] { BtnCSVdirClick(); });
    connect(BtnDoksi, &QPushButton::clicked, this, [this] { BtnDoksiClick(); });
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    CBTerm->setCurrentIndex(0);
    SetHelpContext(this, 7000);
}

void TFormCSVexport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFormCSVexport::FormActivate()
{
    BtnOK->setText(OkButtonCaption());
    const int year = ProgramSettings().CurrentYear.toInt();
    TBigIniFile ini(SettingsPath());
    EditCSVdir->setText(ini.ReadString(kIni, QStringLiteral("EditCSVdir"), QString()));
    SpinEv1->setValue(ini.ReadInteger(kIni, QStringLiteral("EV1"), year));
    SpinEv2->setValue(ini.ReadInteger(kIni, QStringLiteral("EV2"), year));
    for (int i = 0; i < int(kCsvTables.size()); ++i)
        Tables[i].load->setChecked(
            ini.ReadBool(kIni, QStringLiteral("CB%1").arg(kCsvTables[i].loadKey), true));
    CBElsoNevek->setChecked(ini.ReadBool(kIni, QStringLiteral("CBELSONEVEK"), true));
    CBTerm->setCurrentIndex(qBound(0, ini.ReadInteger(kIni, QStringLiteral("CBTERM"), 0), 2));
    SpinEv1->setFocus();
}

void TFormCSVexport::BtnCSVdirClick()
{
    QString folder;
    if (SelectFolder(this, QStringLiteral("Kérem válasszon könyvtárat!"), folder))
        EditCSVdir->setText(folder);
}

void TFormCSVexport::BtnDoksiClick()
{
    OpenWithDefaultApp(ProgramSettings().ProgramDir + QStringLiteral("create/create1.sql"));
}

void TFormCSVexport::BtnOKClick()
{
    EditCSVdir->setText(CsvFolderPrefix(EditCSVdir->text()));
    if (SpinEv1->value() > SpinEv2->value()) {
        ErrorBox(QStringLiteral("Hibás időszak!"), QStringLiteral("HIBA!"));
        SpinEv1->setFocus();
        return;
    }
    if (chbZunoDos->isChecked()) {
        const QString missing = CheckDosFolder(EditCSVdir->text());
        if (!missing.isEmpty()) {
            ErrorBox(missing, QStringLiteral("HIBA!"));
            EditCSVdir->setFocus();
            return;
        }
    }
    CsvExportOptions options;
    options.folder = EditCSVdir->text();
    options.dos = chbZunoDos->isChecked();
    options.dosLoader = TBigIniFile(SettingsPath()).ReadString(kIni, QStringLiteral("DOSLOADER"), QString());
    options.firstYear = SpinEv1->value();
    options.lastYear = SpinEv2->value();
    static const QString separators[] = {QStringLiteral(";"), QStringLiteral(","),
                                         QStringLiteral("\t")};
    options.separator = separators[qBound(0, CBTerm->currentIndex(), 2)];
    options.columnNames = CBElsoNevek->isChecked();
    for (int i = 0; i < int(kCsvTables.size()); ++i)
        options.tables[i] = Tables[i].load->isChecked();
    {
        BusyCursor busy;
        TBigIniFile ini(SettingsPath());
        ini.WriteString(kIni, QStringLiteral("EditCSVdir"), options.folder);
        ini.WriteInteger(kIni, QStringLiteral("EV1"), options.firstYear);
        ini.WriteInteger(kIni, QStringLiteral("EV2"), options.lastYear);
        ini.WriteInteger(kIni, QStringLiteral("HO1"), 0);
        ini.WriteInteger(kIni, QStringLiteral("HO2"), 15);
        for (int i = 0; i < int(kCsvTables.size()); ++i)
            ini.WriteBool(kIni, QStringLiteral("CB%1").arg(kCsvTables[i].loadKey),
                          options.tables[i]);
        ini.WriteBool(kIni, QStringLiteral("CBELSONEVEK"), options.columnNames);
        ini.WriteInteger(kIni, QStringLiteral("CBTERM"), CBTerm->currentIndex());
    }
    TCsvCompanyExport run(m_company, m_master);
    run.OnTable = [this](int table, bool done) {
        SetTextColour(Tables[table].label, done ? Qt::darkGreen : Qt::red);
        repaint();
    };
    run.OnWritten = [](const QString &file, int rows) {
        PromptInfo(QStringLiteral("CSV file elkészült"),
                   QStringLiteral("Exportálva ") + file + QStringLiteral(" fileba ") +
                       QString::number(rows).rightJustified(8) + QStringLiteral(" db rekord"));
    };
    run.OnMessage = [](const QString &text, const QString &detail) { ShowError(text, detail); };
    try {
        BusyCursor busy;
        run.Run(options);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    } catch (const InOutError &e) {
        ShowError(QStringLiteral("A fájl nem írható: ") + e.fileName());
        return;
    }
    LabelIndex->setText(QStringLiteral("Indexelés"));
    accept();
}

} // namespace wz
