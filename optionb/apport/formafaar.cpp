#include "optionb/apport/formafaar.h"

#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/progress/progressdisplay.h"
#include "core/report/reportprinterstart.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/runandwait.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "listings/ledger/formhalmoz.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/journals/formnaplok.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace wz {

namespace {

const QString kSection = QStringLiteral("AFAARANY");

// F2 or Down in a code field opens its chooser.
class ChooserKeys : public QObject {
public:
    ChooserKeys(QObject *parent, std::function<void()> choose)
        : QObject(parent), m_choose(std::move(choose))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_F2 || key == Qt::Key_Down) {
                m_choose();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_choose;
};

QLineEdit *Edit(QWidget *parent, const QString &name, int length, bool upper)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(length);
    if (upper)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    return e;
}

} // namespace

TfrmAfaar::TfrmAfaar(TUniSQLDatabase &company, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAfaar"));
    setWindowTitle(QStringLiteral("ÁFA megosztás"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Év:"), this), row, 0);
    medEv = Edit(this, QStringLiteral("medEv"), 4, false);
    grid->addWidget(medEv, row, 1);
    LabelHalmozas = new QLabel(this);
    grid->addWidget(LabelHalmozas, row++, 2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Feldogozandó időszak"), this), row, 0);
    grid->addWidget(new QLabel(QStringLiteral("Hó:"), this), row, 1);
    medHo1 = Edit(this, QStringLiteral("medHo1"), 2, false);
    medHo2 = Edit(this, QStringLiteral("medHo2"), 2, false);
    grid->addWidget(medHo1, row, 2);
    grid->addWidget(medHo2, row++, 3);
    for (int i = 0; i < 14; ++i)
        medFksz[i] =
            Edit(this, QStringLiteral("medFksz%1").arg(i, 2, 10, QLatin1Char('0')), 8, true);
    const QStringList captions{QStringLiteral("Megosztandó kltsg. ÁFA:"),
                               QStringLiteral("Megosztandó beruh.. ÁFA:"),
                               QStringLiteral("Nem levont ÁFA ráfordításként elsz.:")};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(captions.at(i), this), row, 0);
        grid->addWidget(medFksz[i], row, 1);
        LabelFksz[i] = new QLabel(this);
        grid->addWidget(LabelFksz[i], row++, 2, 1, 3);
    }
    auto *stock = new QLabel(QStringLiteral("Készletre vezetve:"), this);
    grid->addWidget(stock, row, 0);
    grid->addWidget(medFksz[3], row++, 1);
    stock->hide();
    medFksz[3]->hide();
    grid->addWidget(new QLabel(QStringLiteral("ÁFA köteles bevételek:"), this), row, 0);
    for (int i = 4; i <= 8; ++i)
        grid->addWidget(medFksz[i], row, i - 3);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Tárgyi mentes bevételek:"), this), row, 0);
    for (int i = 9; i <= 13; ++i)
        grid->addWidget(medFksz[i], row, i - 8);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Napló:"), this), row, 0);
    edtValaszt = Edit(this, QStringLiteral("edtValaszt"), 4, true);
    grid->addWidget(edtValaszt, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Generált bizonylat"), this), row, 0);
    grid->addWidget(new QLabel(QStringLiteral("Bizonylat szám:"), this), row, 1);
    dbeBizszam = Edit(this, QStringLiteral("dbeBizszam"), 6, true);
    grid->addWidget(dbeBizszam, row++, 2);
    CBfixszorzo = new QCheckBox(QStringLiteral("Számítás FIX szorzóval"), this);
    CBfixszorzo->setObjectName(QStringLiteral("CBfixszorzo"));
    CEfixszorzo = new QDoubleSpinBox(this);
    CEfixszorzo->setObjectName(QStringLiteral("CEfixszorzo"));
    CEfixszorzo->setDecimals(2);
    CEfixszorzo->setRange(0, 1);
    CEfixszorzo->setSingleStep(0.01);
    grid->addWidget(CBfixszorzo, row, 0);
    grid->addWidget(CEfixszorzo, row++, 1);
    auto *buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    bbnOk = new QPushButton(QStringLiteral("&Rendben"), this);
    bbnOk->setObjectName(QStringLiteral("bbnOk"));
    bbnMegsem = new QPushButton(QStringLiteral("&Mégsem"), this);
    bbnMegsem->setObjectName(QStringLiteral("bbnMegsem"));
    buttons->addStretch();
    buttons->addWidget(bbnOk);
    buttons->addWidget(bbnMegsem);

    auto chooseAccount = [this](QLineEdit *e) {
        const QString code = ChooseAccount(m_db, medEv->text());
        if (!code.isEmpty())
            e->setText(code.trimmed().toUpper());
        for (int i = 0; i < 14; ++i)
            if (medFksz[i] == e)
                CheckAccount(i);
    };
    for (int i = 0; i < 14; ++i) {
        QLineEdit *e = medFksz[i];
        e->installEventFilter(new ChooserKeys(e, [=] { chooseAccount(e); }));
        connect(e, &QLineEdit::editingFinished, this, [this, i] { CheckAccount(i); });
    }
    edtValaszt->installEventFilter(new ChooserKeys(edtValaszt, [this] {
        QString code = edtValaszt->text();
        ChooseJournal(m_db, medEv->text(), code);
        if (!code.isEmpty())
            edtValaszt->setText(code.trimmed().toUpper());
        CheckJournal();
    }));
    connect(edtValaszt, &QLineEdit::editingFinished, this, [this] { CheckJournal(); });
    connect(medEv, &QLineEdit::editingFinished, this, [this] { CheckYear(); });
    connect(medHo1, &QLineEdit::editingFinished, this, [this] { CheckMonths(); });
    connect(medHo2, &QLineEdit::editingFinished, this, [this] { CheckMonths(); });
    connect(bbnOk, &QPushButton::clicked, this, [this] { bbnOkClick(); });
    connect(bbnMegsem, &QPushButton::clicked, this, &QDialog::reject);

    // A connection of the form's own to the company database.
    m_db.TakeSettingsOf(company);
    if (m_db.Databasename.isEmpty()) {
        ErrorBox(QStringLiteral("Nincs elérhető adatbázis!"), QString());
        return;
    }
    try {
        m_db.Connect();
    } catch (const EDatabaseError &) {
        ErrorBox(QStringLiteral("Az adatbázis nem elérhető: ") + m_db.Databasename, QString());
        return;
    }
    m_ok = true;
    const QString year = QString::number(QDate::currentDate().year());
    medEv->setText(year);
    medHo1->setText(QStringLiteral("01"));
    medHo2->setText(QStringLiteral("12"));
    const QStringList defaults{"466", "466", "867", "2", "92", "", "", "", "", "91"};
    for (int i = 0; i < 14; ++i)
        medFksz[i]->setText(defaults.value(i));
    edtValaszt->setText(QStringLiteral("V1"));
    dbeBizszam->setText(QStringLiteral("AR") + year);
    ReadSettings();
    CheckJournal();
    for (int i = 0; i < 14; ++i)
        CheckAccount(i);
    LabelHalmozas->setText(AfaarAccumulationLabel(m_db, medEv->text().toInt()));
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 4600);
}

QString TfrmAfaar::SettingsFile() const
{
    return ProgramSettings().ProgramDir + QStringLiteral("sema/") + m_db.Databasename +
           QStringLiteral("/AFAAR.INI");
}

void TfrmAfaar::ReadSettings()
{
    TBigIniFile ini(SettingsFile());
    for (QLineEdit *e : {medEv, medHo1, medHo2})
        e->setText(ini.ReadString(kSection, e->objectName(), e->text()));
    for (QLineEdit *e : medFksz)
        e->setText(ini.ReadString(kSection, e->objectName(), e->text()));
    edtValaszt->setText(ini.ReadString(kSection, QStringLiteral("edtValaszt"), edtValaszt->text()));
    dbeBizszam->setText(ini.ReadString(kSection, QStringLiteral("dbeBizszam"), dbeBizszam->text()));
    CEfixszorzo->setValue(
        ini.ReadString(kSection, QStringLiteral("CEfixszorzo"), QStringLiteral("0")).toDouble());
    CBfixszorzo->setChecked(
        ini.ReadBool(QStringLiteral("INI"), QStringLiteral("CBFIXSZORZO"), false));
    CEfixszorzo->setValue(ini.ReadInteger(QStringLiteral("INI"), QStringLiteral("FIXSZORZO"), 0) /
                          100.0);
}

void TfrmAfaar::WriteSettings() const
{
    QDir().mkpath(QFileInfo(SettingsFile()).path());
    TBigIniFile ini(SettingsFile());
    for (QLineEdit *e : {medEv, medHo1, medHo2, edtValaszt, dbeBizszam})
        ini.WriteString(kSection, e->objectName(), e->text());
    for (QLineEdit *e : medFksz)
        ini.WriteString(kSection, e->objectName(), e->text());
    ini.WriteString(kSection, QStringLiteral("CEfixszorzo"),
                    QString::number(CEfixszorzo->value(), 'f', 2));
    ini.WriteBool(QStringLiteral("INI"), QStringLiteral("CBFIXSZORZO"), CBfixszorzo->isChecked());
    ini.WriteInteger(QStringLiteral("INI"), QStringLiteral("FIXSZORZO"),
                     int(std::lround(CEfixszorzo->value() * 100)));
    ini.UpdateFile();
}

void TfrmAfaar::CheckYear()
{
    const QString text = medEv->text();
    if (text.trimmed().size() != 4 || text.contains(QLatin1Char(' '))) {
        ErrorBox(QStringLiteral("Az évet 4 számjegyen kell megadni!"),
                 QStringLiteral("HIBÁS DÁTUM!"));
        medEv->setFocus();
        return;
    }
    medEv->setText(QString::number(std::clamp(text.toInt(), 1900, 9999)));
    CheckJournal();
    for (int i = 0; i <= 4; ++i)
        CheckAccount(i);
    LabelHalmozas->setText(AfaarAccumulationLabel(m_db, medEv->text().toInt()));
}

void TfrmAfaar::CheckMonths()
{
    for (QLineEdit *e : {medHo1, medHo2})
        if (e->text().trimmed().isEmpty()) {
            ErrorBox(QStringLiteral("Az hónapot kötelező megadni!"),
                     QStringLiteral("HIBÁS DÁTUM!"));
            e->setFocus();
            return;
        }
    const int last = std::clamp(medHo2->text().toInt(), 1, 12);
    const int first = std::clamp(medHo1->text().toInt(), 1, last);
    medHo1->setText(QStringLiteral("%1").arg(first, 2, 10, QLatin1Char('0')));
    medHo2->setText(QStringLiteral("%1").arg(std::max(last, first), 2, 10, QLatin1Char('0')));
}

bool TfrmAfaar::CheckJournal()
{
    edtValaszt->setText(edtValaszt->text().trimmed().toUpper());
    const bool valid = AfaarJournalValid(m_db, medEv->text().toInt(), edtValaszt->text());
    dbeBizszam->setEnabled(valid);
    return valid;
}

bool TfrmAfaar::CheckAccount(int field)
{
    const AfaarAccountCheck c =
        CheckAfaarAccount(m_db, medEv->text().toInt(), field, medFksz[field]->text());
    if (field < 3) {
        LabelFksz[field]->setText(c.caption);
        LabelFksz[field]->setVisible(!c.caption.isEmpty());
    }
    return c.valid;
}

AfaarParams TfrmAfaar::Params() const
{
    AfaarParams p;
    p.year = medEv->text().toInt();
    p.firstMonth = medHo1->text().toInt();
    p.lastMonth = medHo2->text().toInt();
    p.costVat = medFksz[0]->text().trimmed();
    p.investVat = medFksz[1]->text().trimmed();
    p.expense = medFksz[2]->text().trimmed();
    p.taxable.clear();
    p.exempt.clear();
    for (int i = 4; i <= 8; ++i)
        p.taxable << medFksz[i]->text().trimmed();
    for (int i = 9; i <= 13; ++i)
        p.exempt << medFksz[i]->text().trimmed();
    p.journal = edtValaszt->text().trimmed().toUpper();
    p.prefix = dbeBizszam->text().trimmed().toUpper();
    p.fixed = CBfixszorzo->isChecked();
    p.fixedMultiplier = CEfixszorzo->value();
    p.workstationKey = ProgramSettings().WorkstationKey;
    return p;
}

void TfrmAfaar::bbnOkClick()
{
    CheckMonths();
    AfaarParams p = Params();
    p.accumulate = [](TUniSQLDatabase &db, int year) {
        AccumulateByWorkNumber(db, year, QString(), QStringLiteral("GYUJTOK"));
    };
    TprogressDisplay progress(this);
    for (const char *s :
         {"Megosztandó ÁFA leválogatás", "Év eleje óta göngyölt ÁFA köteles bevétel",
          "Év eleje óta göngyölt tárgyi mentes bevétel",
          "Év eleje óta göngyölt megosztandó költség ÁFA",
          "Év eleje óta göngyölt megosztandó beruházás ÁFA",
          "Év eleje óta ráfordításként elszámolt, készletre vezetett", "Számítás", "Lekönyvelés",
          "Jelentés generálás"})
        progress.AddStep(QString::fromUtf8(s));
    progress.Show();
    const AfaarReportTarget target{ProgramSettings().ProgramDir, ProgramSettings().PrivateDir,
                                   m_db.Databasename};
    bool written = false;
    const AfaarReport report = [&](const AfaarOutcome &out, const QString &table) {
        try {
            TfrmAfaarRep rep(this);
            rep.Write(m_db, p, out, table, target);
            written = true;
        } catch (const EMessageError &) {
            ErrorBox(QStringLiteral("Hiba történt a jelentés készítésekor!"), QString());
        }
    };
    // The INI is written once the checks pass, before the computation.
    AfaarParams checked = p;
    LastOutcome = RunApportionment(m_db, checked, report, [&](int step) {
        if (step == 0)
            WriteSettings();
        else
            progress.NextStep();
    });
    progress.SetVisible(false);
    const AfaarOutcome &out = LastOutcome;
    if (!out.message.isEmpty()) {
        ErrorBox(out.message, out.caption);
        if (out.field == AfaarField::Journal)
            edtValaszt->setFocus();
        else if (out.field == AfaarField::Account)
            medFksz[out.accountField]->setFocus();
        else if (out.field == AfaarField::Prefix)
            dbeBizszam->setFocus();
        return;
    }
    if (written) {
        const QStringList args = AfaarPrinterArguments(target);
        if (PrintStep)
            PrintStep(args);
        else
            RunCommandAndWait({ReportPrinterProgram(), args, QStringLiteral("pagora.exe")}, false);
    }
}

} // namespace wz
