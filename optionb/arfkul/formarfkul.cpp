#include "optionb/arfkul/formarfkul.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/journals/formnaplok.h"
#include "masterdata/rates/formatszamit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kSection = QStringLiteral("INI");

int CurrentBookYear()
{
    const int year = ProgramSettings().CurrentYear.toInt();
    return year > 0 ? year : QDate::currentDate().year();
}

QSpinBox *Spin(QWidget *parent, int low, int high)
{
    auto *s = new QSpinBox(parent);
    s->setRange(low, high);
    return s;
}

} // namespace

TFormArfKul::TFormArfKul(TUniSQLDatabase &company, TUniSQLDatabase &master, QWidget *parent)
    : QDialog(parent), m_db(company), m_master(master)
{
    setObjectName(QStringLiteral("FormArfKul"));
    setWindowTitle(QStringLiteral("Arfolyam különbözet számítás"));
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    auto field = [&](const QString &caption, QWidget *w) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(w, row++, 1);
    };
    EditNaplo = new QLineEdit(this);
    EditNaplo->setMaxLength(2);
    field(QStringLiteral("Naplója:"), EditNaplo);
    SpinAkEv = Spin(this, 1900, 2300);
    field(QStringLiteral("Éve:"), SpinAkEv);
    SpinAkHo = Spin(this, 0, 15);
    field(QStringLiteral("Hónapja:"), SpinAkHo);
    EditAtert = new QLineEdit(this);
    field(QStringLiteral("Átértékelendő főkönyvi számlák:"), EditAtert);
    grid->addWidget(new QLabel(QStringLiteral("(gyüjtő számlákat is megadhat)"), this), row++, 1);
    RadioBizonylat = new QRadioButton(QStringLiteral("Bizonylatonként"), this);
    RadioMunkaszam = new QRadioButton(QStringLiteral("Munkaszámonként"), this);
    auto *szmod = new QWidget(this);
    auto *szmodBox = new QHBoxLayout(szmod);
    szmodBox->addWidget(RadioBizonylat);
    szmodBox->addWidget(RadioMunkaszam);
    field(QStringLiteral("Számítási mód"), szmod);
    RadioKiegyenlites = new QRadioButton(QStringLiteral("Kiegyenlítés - Előirás között"), this);
    RadioNyitott = new QRadioButton(QStringLiteral("Nyitott tételek átértékelése"), this);
    auto *mirol = new QWidget(this);
    auto *mirolBox = new QHBoxLayout(mirol);
    mirolBox->addWidget(RadioKiegyenlites);
    mirolBox->addWidget(RadioNyitott);
    field(QStringLiteral("Árf. kül számitás"), mirol);

    PanelKiegyenlites = new QWidget(this);
    auto *kg = new QGridLayout(PanelKiegyenlites);
    SpinKev = Spin(PanelKiegyenlites, 1900, 2300);
    SpinKho = Spin(PanelKiegyenlites, 0, 15);
    EditKnyer = new QLineEdit(PanelKiegyenlites);
    EditKveszt = new QLineEdit(PanelKiegyenlites);
    kg->addWidget(new QLabel(QStringLiteral("Kiegyenlitési időszak  Év:"), PanelKiegyenlites), 0, 0);
    kg->addWidget(SpinKev, 0, 1);
    kg->addWidget(new QLabel(QStringLiteral("Hónap:"), PanelKiegyenlites), 0, 2);
    kg->addWidget(SpinKho, 0, 3);
    kg->addWidget(new QLabel(QStringLiteral("Nyereség kontirozása:"), PanelKiegyenlites), 1, 0);
    kg->addWidget(EditKnyer, 1, 1);
    kg->addWidget(new QLabel(QStringLiteral("Veszteség kontirozása:"), PanelKiegyenlites), 2, 0);
    kg->addWidget(EditKveszt, 2, 1);
    outer->addWidget(PanelKiegyenlites);

    PanelNyitott = new QWidget(this);
    auto *ny = new QGridLayout(PanelNyitott);
    DateNyitott = new QDateEdit(PanelNyitott);
    DateNyitott->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    EditNynyer = new QLineEdit(PanelNyitott);
    EditNyveszt = new QLineEdit(PanelNyitott);
    CheckEvVegen = new QCheckBox(
        QStringLiteral("Az év végén nyitott, időközben kiegyenlített tételekhez is."), PanelNyitott);
    CheckEvVegen->setChecked(true);
    ny->addWidget(new QLabel(QStringLiteral("Nyitott tételek átértékelése a"), PanelNyitott), 0, 0);
    ny->addWidget(DateNyitott, 0, 1);
    ny->addWidget(new QLabel(QStringLiteral("-i árfolyamra"), PanelNyitott), 0, 2);
    ny->addWidget(new QLabel(QStringLiteral("Nyereség kontirozása:"), PanelNyitott), 1, 0);
    ny->addWidget(EditNynyer, 1, 1);
    ny->addWidget(new QLabel(QStringLiteral("Veszteség kontirozása:"), PanelNyitott), 2, 0);
    ny->addWidget(EditNyveszt, 2, 1);
    ny->addWidget(CheckEvVegen, 3, 0, 1, 3);
    outer->addWidget(PanelNyitott);

    CheckKerekit = new QCheckBox(QStringLiteral("Ft -ra kerekít ?"), this);
    outer->addWidget(CheckKerekit);
    auto *buttons = new QHBoxLayout;
    BtnOK = new QPushButton(StyleSettings().EnterMovesToNextField() ? QStringLiteral("F9 Rendben")
                                                                    : QStringLiteral("&Rendben"),
                            this);
    BtnCancel = new QPushButton(QStringLiteral("&Mégsem"), this);
    BtnEddigi = new QPushButton(QStringLiteral("&Eddigi Árf.kül."), this);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnEddigi);
    outer->addLayout(buttons);

    for (QLineEdit *e : {EditNaplo, EditKnyer, EditKveszt, EditNynyer, EditNyveszt})
        e->installEventFilter(this);
    connect(RadioKiegyenlites, &QRadioButton::toggled, this, [this] { ShowModePanel(); });
    connect(RadioNyitott, &QRadioButton::toggled, this, [this] { ShowModePanel(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnEddigi, &QPushButton::clicked, this, [this] { BtnEddigiClick(); });
    ReadSettings();
    ShowModePanel();
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

QString TFormArfKul::SettingsFile()
{
    return ProgramSettings().PrivateDir + QStringLiteral("arfkul.ini");
}

void TFormArfKul::ReadSettings()
{
    TBigIniFile ini(SettingsFile());
    const int year = CurrentBookYear();
    EditNaplo->setText(ini.ReadString(kSection, QStringLiteral("AKNAPLO"), QStringLiteral("AK")));
    SpinAkEv->setValue(ini.ReadInteger(kSection, QStringLiteral("AKEV"), year));
    SpinAkHo->setValue(ini.ReadInteger(kSection, QStringLiteral("AKHO"), 0));
    EditAtert->setText(ini.ReadString(kSection, QStringLiteral("ATERT"), QStringLiteral("31,45")));
    (ini.ReadInteger(kSection, QStringLiteral("SZMOD"), 0) == 1 ? RadioMunkaszam : RadioBizonylat)
        ->setChecked(true);
    (ini.ReadInteger(kSection, QStringLiteral("MIROL"), 0) == 1 ? RadioNyitott : RadioKiegyenlites)
        ->setChecked(true);
    SpinKev->setValue(ini.ReadInteger(kSection, QStringLiteral("KEV"), year));
    SpinKho->setValue(ini.ReadInteger(kSection, QStringLiteral("KHO"), 0));
    EditKnyer->setText(ini.ReadString(kSection, QStringLiteral("KNYER"), QStringLiteral("96")));
    EditKveszt->setText(ini.ReadString(kSection, QStringLiteral("KVESZT"), QStringLiteral("86")));
    EditNynyer->setText(ini.ReadString(kSection, QStringLiteral("NYNYER"), QStringLiteral("96")));
    EditNyveszt->setText(ini.ReadString(kSection, QStringLiteral("NYVESZT"), QStringLiteral("86")));
    const QDate day = QDate::fromString(ini.ReadString(kSection, QStringLiteral("NYDATUM"), {}),
                                        QStringLiteral("yyyy.MM.dd"));
    DateNyitott->setDate(day.isValid() ? day : QDate::currentDate());
    CheckKerekit->setChecked(ini.ReadString(kSection, QStringLiteral("KEREKITES"),
                                            QStringLiteral("N")) == QLatin1String("I"));
}

void TFormArfKul::WriteSettings() const
{
    QDir().mkpath(QFileInfo(SettingsFile()).path());
    TBigIniFile ini(SettingsFile());
    ini.WriteString(kSection, QStringLiteral("AKNAPLO"), EditNaplo->text());
    ini.WriteInteger(kSection, QStringLiteral("AKEV"), SpinAkEv->value());
    ini.WriteInteger(kSection, QStringLiteral("AKHO"), SpinAkHo->value());
    ini.WriteString(kSection, QStringLiteral("ATERT"), EditAtert->text());
    ini.WriteInteger(kSection, QStringLiteral("SZMOD"), RadioMunkaszam->isChecked() ? 1 : 0);
    ini.WriteInteger(kSection, QStringLiteral("MIROL"), RadioNyitott->isChecked() ? 1 : 0);
    ini.WriteInteger(kSection, QStringLiteral("KEV"), SpinKev->value());
    ini.WriteInteger(kSection, QStringLiteral("KHO"), SpinKho->value());
    ini.WriteString(kSection, QStringLiteral("KNYER"), EditKnyer->text());
    ini.WriteString(kSection, QStringLiteral("KVESZT"), EditKveszt->text());
    ini.WriteString(kSection, QStringLiteral("NYNYER"), EditNynyer->text());
    ini.WriteString(kSection, QStringLiteral("NYVESZT"), EditNyveszt->text());
    ini.WriteString(kSection, QStringLiteral("NYDATUM"),
                    DateNyitott->date().toString(QStringLiteral("yyyy.MM.dd")));
    ini.WriteString(kSection, QStringLiteral("KEREKITES"),
                    CheckKerekit->isChecked() ? QStringLiteral("I") : QStringLiteral("N"));
    ini.UpdateFile();
}

void TFormArfKul::ShowModePanel()
{
    PanelKiegyenlites->setVisible(!RadioNyitott->isChecked());
    PanelNyitott->setVisible(RadioNyitott->isChecked());
}

ExchangeDiffParams TFormArfKul::Params() const
{
    ExchangeDiffParams p;
    p.akJournal = EditNaplo->text().trimmed().toUpper().left(2);
    p.akYear = SpinAkEv->value();
    p.akMonth = SpinAkHo->value();
    p.accountList = EditAtert->text();
    p.perWorkNumber = RadioMunkaszam->isChecked();
    p.openItems = RadioNyitott->isChecked();
    p.settleYear = SpinKev->value();
    p.settleMonth = SpinKho->value();
    p.gainAccount = EditKnyer->text().trimmed();
    p.lossAccount = EditKveszt->text().trimmed();
    p.openGainAccount = EditNynyer->text().trimmed();
    p.openLossAccount = EditNyveszt->text().trimmed();
    p.revaluationDate = DateNyitott->date();
    p.roundForints = CheckKerekit->isChecked();
    p.settledInYearOnly = CheckEvVegen->isChecked();
    return p;
}

QWidget *TFormArfKul::FieldOf(ExchangeDiffField field) const
{
    const bool open = RadioNyitott->isChecked();
    switch (field) {
    case ExchangeDiffField::Journal:
        return EditNaplo;
    case ExchangeDiffField::GainAccount:
        return open ? EditNynyer : EditKnyer;
    case ExchangeDiffField::LossAccount:
        return open ? EditNyveszt : EditKveszt;
    case ExchangeDiffField::None:
        break;
    }
    return nullptr;
}

void TFormArfKul::BtnOKClick()
{
    const ExchangeDiffParams p = Params();
    const ExchangeDiffOutcome check = CheckExchangeDiffParams(m_db, p);
    if (!check.message.isEmpty()) {
        ShowError(check.message);
        if (QWidget *w = FieldOf(check.field))
            w->setFocus();
        return;
    }
    WriteSettings();
    TFormArfKul2 run(m_db, m_master, p, this);
    ExecModal(run);
}

void TFormArfKul::BtnEddigiClick()
{
    TFormEddigarfkul list(m_db, SpinAkEv->value(), EditNaplo->text().trimmed().toUpper(), this);
    ExecModal(list);
}

void TFormArfKul::Choose(QLineEdit *edit)
{
    const QString year = QString::number(SpinAkEv->value());
    if (edit == EditNaplo) {
        QString code = edit->text();
        ChooseJournal(m_db, year, code);
        if (!code.isEmpty())
            edit->setText(code);
        return;
    }
    const QString code = ChooseAccount(m_db, year);
    if (!code.isEmpty())
        edit->setText(code);
}

bool TFormArfKul::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        Choose(static_cast<QLineEdit *>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormArfKul::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F9) {
        BtnOKClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

TFormArfKul2::TFormArfKul2(TUniSQLDatabase &company, TUniSQLDatabase &master,
                           const ExchangeDiffParams &p, QWidget *parent)
    : QDialog(parent), m_db(company), m_master(master), m_params(p)
{
    setObjectName(QStringLiteral("FormArfKul2"));
    setWindowTitle(QStringLiteral("8. Kerekitési hiba ellenörzés, javítás"));
    auto *box = new QVBoxLayout(this);
    for (const char *text :
         {"Feldolozandó fökönyvi számlák elemzése", "0. Meglévő arf.kül.könyvelések törlése",
          "1.  WKIEGY Munkafájl létrehozása", "2. Kiegyenlítések beirása WKIEGY-be ",
          "3. Nyitott tételekhez \"fiktiv kiegyenlítés\" képzése ",
          "4. Árfolyam különbözet számítás", "5. 6.  Árfolyam különbözetek lekönyvelése",
          "7. WKIEGY munkafájl törlése"}) {
        auto *label = new QLabel(QString::fromUtf8(text), this);
        box->addWidget(label);
        StepLabels << label;
    }
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        Run();
    });
    Timer1->start();
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormArfKul2::Run()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int current = -1;
    auto done = [&] {
        if (current >= 0 && current < StepLabels.size()) {
            StepLabels[current]->setStyleSheet(QStringLiteral("color: green"));
            StepLabels[current]->setText(StepLabels[current]->text() + QStringLiteral(" ✓"));
        }
    };
    Outcome = RunExchangeDifferences(m_db, m_master, m_params, AskMissingRateInDialog,
                                     [&](int step) {
                                         done();
                                         current = step - 1;
                                         if (current < StepLabels.size())
                                             StepLabels[current]->setStyleSheet(
                                                 QStringLiteral("color: red"));
                                         QApplication::processEvents();
                                     });
    QApplication::restoreOverrideCursor();
    ShowError(Outcome.message);
    accept();
}

TFormEddigarfkul::TFormEddigarfkul(TUniSQLDatabase &company, int year, const QString &journal,
                                   QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEddigarfkul"));
    setWindowTitle(QStringLiteral("Eddig számolt árfolyam különbözetek"));
    auto *box = new QVBoxLayout(this);
    Grid = new QTableWidget(this);
    Grid->setColumnCount(4);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Év"), QStringLiteral("Bizonylatszám"),
                                     QStringLiteral("Hónap"), QStringLiteral("Dátum")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    box->addWidget(Grid);
    BtnBezar = new QPushButton(QStringLiteral("&Bezárás"), this);
    box->addWidget(BtnBezar);
    connect(BtnBezar, &QPushButton::clicked, this, &QDialog::accept);
    const auto rows = SqlTextRows(
        company, QStringLiteral("SELECT EV, TRIM(BIZSZAM), HO, DATE_FORMAT(DATUM1, '%Y.%m.%d')"
                                " FROM BIZFEJ WHERE EV = ") +
                     QString::number(year) + QStringLiteral(" AND TIPUS = ") + SqlText(journal) +
                     QStringLiteral(" ORDER BY BIZSZAM"));
    Grid->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            Grid->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    if (rows.isEmpty())
        ShowError(kExchangeDiffNoDocumentText);
}

} // namespace wz
