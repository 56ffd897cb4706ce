#include "optionb/boltiafa/formboltiafa.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/report/textlist.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/textfile.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/journals/formnaplok.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace wz {

namespace {

class F2Keys : public QObject {
public:
    F2Keys(QObject *parent, std::function<void()> choose)
        : QObject(parent), m_choose(std::move(choose))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
            m_choose();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_choose;
};

QLineEdit *Edit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

double Number(const QLineEdit *e, bool *ok = nullptr)
{
    return e->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(ok);
}

} // namespace

TFormBoltiZaro::TFormBoltiZaro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBoltiZaro"));
    setWindowTitle(QStringLiteral("Bolti Átlag ÁFA záró leltár"));
    auto *form = new QFormLayout(this);
    EditZaro0 = Edit(this, QStringLiteral("EditZaro0"));
    EditZaro12 = Edit(this, QStringLiteral("EditZaro12"));
    EditZaro25 = Edit(this, QStringLiteral("EditZaro25"));
    EditZaroD = Edit(this, QStringLiteral("EditZaroD"));
    form->addRow(QStringLiteral("0%"), EditZaro0);
    form->addRow(QStringLiteral("Kedvezményes kulcs:"), EditZaro12);
    form->addRow(QStringLiteral("Normál kulcs:"), EditZaro25);
    form->addRow(QStringLiteral("-ebből adójegyes dohányárú:"), EditZaroD);
    BtnOK = new QPushButton(QStringLiteral("&Rendben"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    form->addRow(BtnOK);
    for (QLineEdit *e : {EditZaro0, EditZaro12, EditZaro25, EditZaroD})
        e->setText(QStringLiteral("0.0"));
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    SetHelpContext(this, 4500);
}

TFormBoltiAFA::TFormBoltiAFA(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_db(company)
{
    setObjectName(QStringLiteral("FormBoltiAFA"));
    setWindowTitle(QStringLiteral("Bolti Átlag ÁFA számítás"));
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    UdEv = new QSpinBox(this);
    UdEv->setObjectName(QStringLiteral("UdEv"));
    UdEv->setRange(1900, 2300);
    UdHo = new QSpinBox(this);
    UdHo->setObjectName(QStringLiteral("UdHo"));
    UdHo->setRange(1, 12);
    EditNaplo = Edit(this, QStringLiteral("EditNaplo"));
    EditNaplo->setMaxLength(2);
    EditLanbda = Edit(this, QStringLiteral("EditLanbda"));
    EditMgKulcs = Edit(this, QStringLiteral("EditMgKulcs"));
    EditBFSZ = Edit(this, QStringLiteral("EditBFSZ"));
    EditBFSZD = Edit(this, QStringLiteral("EditBFSZD"));
    EditEFSZ = Edit(this, QStringLiteral("EditEFSZ"));
    EditEFSZD = Edit(this, QStringLiteral("EditEFSZD"));
    EditAFAFSZ = Edit(this, QStringLiteral("EditAFAFSZ"));
    EditBrutto0 = Edit(this, QStringLiteral("EditBrutto0"));
    EditBrutto12 = Edit(this, QStringLiteral("EditBrutto12"));
    EditBrutto25 = Edit(this, QStringLiteral("EditBrutto25"));
    EditBruttoD = Edit(this, QStringLiteral("EditBruttoD"));
    form->addRow(QStringLiteral("Év:"), UdEv);
    form->addRow(QStringLiteral("Hónap:"), UdHo);
    form->addRow(QStringLiteral("Napló:"), EditNaplo);
    form->addRow(QStringLiteral("Árrés módosító koefficiens:"), EditLanbda);
    form->addRow(QStringLiteral("Mg.komp.beszerzés ÁFA%:"), EditMgKulcs);
    form->addRow(QStringLiteral("Bolti beszerzés főkönyvi számla:"), EditBFSZ);
    form->addRow(QStringLiteral("-Adójegyes dohányárú:"), EditBFSZD);
    form->addRow(QStringLiteral("Bolti értékesítés főkönyvi számla:"), EditEFSZ);
    form->addRow(QStringLiteral("-Adójegyes dohányárú:"), EditEFSZD);
    form->addRow(QStringLiteral("Fizetendő ÁFA fökönyvi számla:"), EditAFAFSZ);
    form->addRow(QStringLiteral("Év nyitó adatok (ÁFA-val együtt):"),
                 static_cast<QWidget *>(nullptr));
    form->addRow(QStringLiteral("0%"), EditBrutto0);
    form->addRow(QStringLiteral("Kedvezményes kulcs:"), EditBrutto12);
    form->addRow(QStringLiteral("Normál kulcs:"), EditBrutto25);
    form->addRow(QStringLiteral("-Ebből adójegyes dohányárú:"), EditBruttoD);
    Halad = new QProgressBar(this);
    Halad->setObjectName(QStringLiteral("Halad"));
    outer->addWidget(Halad);
    BtnOK = new QPushButton(QStringLiteral("&Rendben"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    outer->addWidget(BtnOK);

    EditNaplo->installEventFilter(new F2Keys(EditNaplo, [this] {
        QString code = EditNaplo->text();
        ChooseJournal(m_db, QString::number(UdEv->value()), code);
        if (!code.isEmpty())
            EditNaplo->setText(code.trimmed().toUpper());
    }));
    for (QLineEdit *e : {EditBFSZ, EditBFSZD, EditEFSZ, EditEFSZD, EditAFAFSZ})
        e->installEventFilter(new F2Keys(e, [this, e] {
            const QString code = ChooseAccount(m_db, QString::number(UdEv->value()));
            if (!code.isEmpty())
                e->setText(code.trimmed());
        }));
    connect(UdEv, &QSpinBox::editingFinished, this, [this] { EditEvExit(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    ShowListStep = [this](const QStringList &lines) {
        // The three page-head lines head every page of the listing.
        QStringList text = lines.mid(0, 3);
        text << QStringLiteral("[[fejvege]]") << lines.mid(3);
        QTemporaryDir work(ProgramSettings().PrivateDir + QStringLiteral("boltiafaXXXXXX"));
        const QString source = work.filePath(QStringLiteral("BOLTIAFA.PRN"));
        if (!work.isValid() || !SaveStringsToFile(text, source))
            return;
        ShowTextList(
            source, QStringLiteral("BOLTIAFA"), QStringLiteral("[[fejvege]]"), 7,
            {ProgramSettings().ProgramDir, ProgramSettings().PrivateDir, m_db.Databasename});
    };
    AskClosingStock = [this](ShopVatParams &p) {
        TFormBoltiZaro zaro(this);
        if (ExecModal(zaro) != QDialog::Accepted)
            return false;
        p.close0 = Number(zaro.EditZaro0);
        p.closeR = Number(zaro.EditZaro12);
        p.closeN = Number(zaro.EditZaro25);
        p.closeT = Number(zaro.EditZaroD);
        return true;
    };
    UdEv->setValue(QDate::currentDate().year());
    EditEvExit();
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 4500);
}

QString TFormBoltiAFA::SettingsFile() const
{
    return ProgramSettings().ProgramDir + QStringLiteral("sema/") + m_db.Databasename +
           QStringLiteral("/BoltiAFA.ini");
}

void TFormBoltiAFA::EditEvExit()
{
    TBigIniFile ini(SettingsFile());
    const QString section = QString::number(UdEv->value());
    UdHo->setValue(ini.ReadInteger(section, QStringLiteral("HO"), 1));
    const QList<std::tuple<QLineEdit *, const char *, const char *>> keys{
        {EditNaplo, "NAPLO", "V1"},        {EditLanbda, "LANBDA", "1.00"},
        {EditMgKulcs, "MGKULCS", "12"},    {EditBFSZ, "BFSZ", "913"},
        {EditBFSZD, "BFSZD", "914"},       {EditEFSZ, "EFSZ", "261"},
        {EditEFSZD, "EFSZD", ""},          {EditAFAFSZ, "AFAFSZ", "467"},
        {EditBrutto0, "BRUTTO0", "0.0"},   {EditBrutto12, "BRUTTO12", "0.0"},
        {EditBrutto25, "BRUTTO25", "0.0"}, {EditBruttoD, "BRUTTOD", "0.0"}};
    for (const auto &[edit, key, def] : keys)
        edit->setText(ini.ReadString(section, QString::fromLatin1(key), QString::fromLatin1(def)));
}

void TFormBoltiAFA::WriteSettings() const
{
    QDir().mkpath(QFileInfo(SettingsFile()).path());
    TBigIniFile ini(SettingsFile());
    const QString section = QString::number(UdEv->value());
    ini.WriteInteger(section, QStringLiteral("HO"), UdHo->value());
    const QList<std::pair<QLineEdit *, const char *>> keys{
        {EditNaplo, "NAPLO"},       {EditLanbda, "LANBDA"},     {EditMgKulcs, "MGKULCS"},
        {EditBFSZ, "BFSZ"},         {EditBFSZD, "BFSZD"},       {EditEFSZ, "EFSZ"},
        {EditEFSZD, "EFSZD"},       {EditAFAFSZ, "AFAFSZ"},     {EditBrutto0, "BRUTTO0"},
        {EditBrutto12, "BRUTTO12"}, {EditBrutto25, "BRUTTO25"}, {EditBruttoD, "BRUTTOD"}};
    for (const auto &[edit, key] : keys)
        ini.WriteString(section, QString::fromLatin1(key), edit->text().trimmed());
    ini.UpdateFile();
}

ShopVatParams TFormBoltiAFA::Params() const
{
    ShopVatParams p;
    p.year = UdEv->value();
    p.month = UdHo->value();
    p.journal = EditNaplo->text().trimmed().toUpper();
    p.lambda = Number(EditLanbda);
    p.mgRate = EditMgKulcs->text().trimmed();
    p.bfsz = EditBFSZ->text().trimmed();
    p.bfszd = EditBFSZD->text().trimmed();
    p.efsz = EditEFSZ->text().trimmed();
    p.efszd = EditEFSZD->text().trimmed();
    p.afafsz = EditAFAFSZ->text().trimmed();
    p.open0 = Number(EditBrutto0);
    p.openR = Number(EditBrutto12);
    p.openN = Number(EditBrutto25);
    p.openT = Number(EditBruttoD);
    p.user = ProgramSettings().CurrentUser;
    p.companyName = SqlValue(m_db, QStringLiteral("SELECT CEGNEV1 FROM CEG WHERE EV = ") +
                                       QString::number(p.year) + QStringLiteral(" LIMIT 1"))
                        .value_or(QString())
                        .trimmed();
    p.version = ProgramSettings().ProgramVersion;
    p.textFile = ProgramSettings().ProgramDir + ProgramSettings().WorkstationKey +
                 QStringLiteral("/BOLTIAFA.TXT");
    return p;
}

void TFormBoltiAFA::BtnOKClick()
{
    bool ok = false;
    Number(EditLanbda, &ok);
    if (!ok) {
        ShowError(QStringLiteral("A Lambda érték nem jó!"));
        EditLanbda->setFocus();
        return;
    }
    Number(EditMgKulcs, &ok);
    if (!ok) {
        ShowError(QStringLiteral("Az Mg. besz. ÁFA % nem jó!"));
        EditMgKulcs->setFocus();
        return;
    }
    WriteSettings();
    ShopVatParams p = Params();
    if (p.month == 12)
        p.closingConfirmed = AskClosingStock && AskClosingStock(p);
    QDir().mkpath(QFileInfo(p.textFile).path());
    LastOutcome = RunShopVat(m_db, p, [this](int done, int total) {
        Halad->setRange(0, std::max(total, 1));
        Halad->setValue(done);
    });
    if (!LastOutcome.message.isEmpty()) {
        ShowError(LastOutcome.message);
        // A missing earlier month ends the run as done; a refusal or a
        // failed booking leaves the form open for another try.
        if (LastOutcome.message.startsWith(QStringLiteral(" Nincs a(z) ")))
            accept();
        return;
    }
    if (ShowListStep)
        ShowListStep(LastOutcome.lines);
    accept();
}

} // namespace wz
