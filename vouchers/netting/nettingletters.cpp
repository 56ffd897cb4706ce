#include "vouchers/netting/nettingletters.h"

#include "core/forms/dialogs.h"
#include "core/platform/paths.h"
#include "core/report/reportprinterstart.h"
#include "core/report/wreport.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "vouchers/netting/nettingcompany.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <cmath>

namespace wz {

namespace {

// Items of a band: fixed texts and unbound fields, one under the other.
class LetterBand {
public:
    explicit LetterBand(TWBand *band) : m_band(band) {}
    void Text(const QString &caption, int x = 10, int width = 560)
    {
        auto *l = new TWLabel(m_band);
        l->setText(caption);
        l->setGeometry(x, m_top, width, 16);
        m_top += 18;
    }
    void Field(const char *name, int x = 10, int width = 300, bool sameLine = false)
    {
        if (sameLine)
            m_top -= 18;
        auto *f = NewNamed<TWField>(m_band, QLatin1String(name));
        f->setGeometry(x, m_top, width, 16);
        m_top += 18;
    }
    void Finish() { m_band->resize(600, m_top + 4); }

private:
    TWBand *m_band;
    int m_top = 2;
};

void LetterDetailFields(LetterBand &b, bool balance)
{
    b.Field("WFSZBIZSZAM", 0, 80);
    b.Field("WFSZEBIZSZAM", 82, 90, true);
    b.Field("WFSZDATUM", 174, 70, true);
    b.Field("WFSZESDAT", 246, 70, true);
    b.Field("WFSZOSSZEG", 318, 80, true);
    if (!balance)
        b.Field("WFSZBESZAMITVA", 400, 80, true);
    b.Field("WFSZMARADEK", 482, 80, true);
}

QString AmountOf(double value)
{
    return QString::number(value, 'f', 2);
}

QString CompanyTemplateFolder()
{
    return ProgramSettings().ProgramDir + QStringLiteral("sema/alap/");
}

// Copies the chosen template's .frm and .def into the private folder and
// starts the report printer on the data file.
void StartLetterPrinter(const QString &name, const QString &folderA, const QString &folderB)
{
    const QString alap = CompanyTemplateFolder();
    const QString priv = ProgramSettings().PrivateDir;
    for (const QString &ext : {QStringLiteral(".frm"), QStringLiteral(".def")}) {
        const QString source = ResolveIn(alap, name + ext);
        if (!QFile::exists(source))
            continue;
        QFile::remove(priv + name + ext);
        QFile::copy(source, priv + name + ext);
    }
    RunReportPrinter(priv + name + QStringLiteral(".xml"), folderA, folderB);
}

// The template name of the chosen file: its name without the last extension.
QString TemplateNameOf(const QString &file)
{
    return QFileInfo(file).completeBaseName();
}

void FillLetterHeader(TFormKomplev &form, const NettingLetterData &d, const NettingCompany &c)
{
    form.Set(QStringLiteral("WFPENZNEM"), d.currency);
    form.Set(QStringLiteral("WFPENZNEM1"), d.currency);
    form.Set(QStringLiteral("WFPENZNEM2"), d.currency);
    form.Set(QStringLiteral("WFDATUM2"), d.date);
    form.Set(QStringLiteral("WFPAZON"), d.partnerCode);
    form.Set(QStringLiteral("WFPNEV1"), d.name1);
    form.Set(QStringLiteral("WFPNEV2"), d.name2);
    form.Set(QStringLiteral("WFIRSZ"), d.postcode);
    form.Set(QStringLiteral("WFVAROS"), d.town);
    form.Set(QStringLiteral("WFCIM"), d.street);
    form.Set(QStringLiteral("WFCEGNEV1"), c.name1);
    form.Set(QStringLiteral("WFCEGNEV2"), c.name2);
    form.Set(QStringLiteral("WFCVaros"), c.town);
    form.Set(QStringLiteral("WFCCim"), c.street);
    form.Set(QStringLiteral("WFCIRSZ"), c.postcode);
    form.Set(QStringLiteral("WFSZOVEG4"), c.name1 + QStringLiteral(" tartozásai"));
}

void FillLetterLine(TFormKomplev &form, const NettingItem &i, double remainder)
{
    form.Set(QStringLiteral("WFSZBIZSZAM"), i.number);
    form.Set(QStringLiteral("WFSZEBIZSZAM"), i.externalNumber);
    form.Set(QStringLiteral("WFSZOSSZEG"), AmountOf(i.openAmount));
    form.Set(QStringLiteral("WFSZESDAT"), i.dueDate);
    form.Set(QStringLiteral("WFSZDATUM"), i.performanceDate);
    form.Set(QStringLiteral("WFSZMARADEK"), AmountOf(remainder));
}

// Binds the report to the page printer of the private folder, writes the
// default template into "sema/alap" (only when missing unless `always`) and
// asks for the template; its name, empty on cancel.
QString ChooseLetterTemplateName(TFormKomplev &form, TWRPrinterPF &printer, const QString &defaultName,
                                 bool always, const ChooseLetterTemplate &chooseTemplate)
{
    ReportDefinitionFolder().clear();
    const QString alap = CompanyTemplateFolder();
    QDir().mkpath(alap);
    printer.OutputPrefix = ProgramSettings().PrivateDir;
    form.Report->Printer = &printer;
    const QString proposed = alap + defaultName + QStringLiteral(".frm");
    if (always || !FileExistsAnyCase(proposed))
        form.Report->WriteLayout(alap, defaultName);
    const QString chosen = chooseTemplate(proposed);
    return chosen.isEmpty() ? QString() : TemplateNameOf(chosen);
}

} // namespace

TFormKomplev::TFormKomplev(QWidget *parent) : TFormKomplev(false, parent) {}

TformKomplev2::TformKomplev2(QWidget *parent) : TFormKomplev(true, parent) {}

TFormKomplev::TFormKomplev(bool balance, QWidget *parent) : QWidget(parent)
{
    setObjectName(balance ? QStringLiteral("formKomplev2") : QStringLiteral("FormKomplev"));
    Report = NewNamed<TWreport>(this, QStringLiteral("WReport1"));
    WGroup1 = NewNamed<TWGroup>(Report, QStringLiteral("WGroup1"));
    LetterBand h1(NewNamed<TWHeader>(WGroup1, QStringLiteral("WHeader1")));
    h1.Text(QStringLiteral("Cimzett:"));
    for (const char *f : {"WFPNEV1", "WFPNEV2", "WFIRSZ", "WFVAROS", "WFCIM"})
        h1.Field(f, 20);
    h1.Text(QStringLiteral("Feladó:"));
    for (const char *f : {"WFCEGNEV1", "WFCEGNEV2", "WFCIRSZ", "WFCVaros", "WFCCim"})
        h1.Field(f, 20);
    h1.Text(QStringLiteral("Partner azonosító:"));
    h1.Field("WFPAZON", 400, 150, true);
    if (!balance) {
        h1.Text(QStringLiteral("Sorszám:"));
        h1.Field("WFBIZSZAM", 100, 150, true);
        h1.Text(QStringLiteral("Tárgy: Számla kompenzálás"));
        h1.Text(QStringLiteral("Az egymás közötti szolgáltatást és árú forgalmat "));
        h1.Field("WFDATUM", 20, 100);
        h1.Text(QStringLiteral("dátummal kompenzáljuk,"));
        h1.Text(QStringLiteral("a tartozást a követelésbe számoljuk el az alábbiak szerint:"));
    } else {
        TBigIniFile ini(CompanySettingsPath());
        h1.Text(QStringLiteral("Tisztelt Partnerünk!"));
        h1.Text(QStringLiteral("Megküldjük Önöknek  a melléklet kompenzálás utáni aktuális "
                               "folyószámlájuk egyenlegét."));
        h1.Text(QStringLiteral("Amennyiben Önnek lejárt határidejű számlái vannak, akkor kérjük azok "
                               "15 napon belüli  kiegyenlítését a "));
        h1.Text(ini.ReadString(QStringLiteral("KOMPLEV"), QStringLiteral("BANKSZAMLA"), QString()));
        h1.Text(QStringLiteral("Szíves együttműködésüket előre is köszönjük. "));
    }
    h1.Finish();

    WGroup2 = NewNamed<TWGroup>(WGroup1, QStringLiteral("WGroup2"));
    LetterBand h2(NewNamed<TWHeader>(WGroup2, QStringLiteral("WHeader2")));
    h2.Field("WFSZOVEG4", 0, 400);
    h2.Field("WFPENZNEM", 420, 60, true);
    h2.Text(QStringLiteral("Kelte"), 174, 70);
    h2.Text(QStringLiteral("Esedékes"), 246, 70);
    h2.Text(QStringLiteral("Teljes Összeg"), 318, 80);
    if (!balance) {
        h2.Text(QStringLiteral("Kompenzálva"), 400, 80);
        h2.Text(QStringLiteral("Maradék"), 482, 80);
    } else {
        h2.Text(QStringLiteral("Nyitott összeg"), 482, 80);
    }
    h2.Finish();
    LetterBand d1(NewNamed<TWDetail>(WGroup2, QStringLiteral("WDetail1")));
    LetterDetailFields(d1, balance);
    d1.Finish();
    LetterBand f2(NewNamed<TWFooter>(WGroup2, QStringLiteral("WFooter2")));
    f2.Text(QStringLiteral("Összesen:"), 0, 100);
    if (!balance)
        f2.Field("WFSUM", 400, 80, true);
    f2.Field("WFF", 482, 80, true);
    f2.Finish();

    LetterBand f1(NewNamed<TWFooter>(WGroup1, QStringLiteral("WFooter1")));
    f1.Text(balance ? QStringLiteral("A fentebb felsorolt számlákkal kapcsolatban összesen")
                    : QStringLiteral("A fentebb felsorolt számlákkal kapcsolatban, ezek után"));
    f1.Field("WFFTARTOZAS", 20, 120);
    f1.Field("WFPENZNEM1", 150, 40, true);
    f1.Text(QStringLiteral("tartozásunk, és"));
    f1.Field("WFFKOVETELES", 20, 120);
    f1.Field("WFPENZNEM2", 150, 40, true);
    f1.Text(balance ? QStringLiteral("követelésünk áll fenn.") : QStringLiteral("követelésünk marad fenn."));
    if (!balance)
        f1.Text(QStringLiteral("Kérjük a fentiek tudomásul vételét."));
    else
        f1.Text(QStringLiteral("Üdvözlettel:"));
    f1.Text(QStringLiteral("Budapest,"));
    f1.Field("WFDATUM2", 100, 100, true);
    if (!balance) {
        f1.Text(QStringLiteral("- - - - - - - - - - - - - - - - -"), 300, 250);
        f1.Text(QStringLiteral("Gazdasági vezető"), 330, 200);
    } else {
        TBigIniFile ini(CompanySettingsPath());
        f1.Text(ini.ReadString(QStringLiteral("KOMPLEV"), QStringLiteral("ALAIRO"), QString()), 330, 200);
    }
    f1.Finish();
}

void TFormKomplev::Set(const QString &field, const QString &value)
{
    if (auto *f = Report->findChild<TWField *>(field))
        f->Hint = value;
}

QString AskLetterTemplate(const QString &proposedFile)
{
    QFileDialog dialog(nullptr, QStringLiteral("Levél formátumok"), QFileInfo(proposedFile).path(),
                       QStringLiteral("Kompenzáló levél formátumok (*.frm)"));
    dialog.setObjectName(QStringLiteral("LetterTemplateDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectFile(QFileInfo(proposedFile).fileName());
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void PrintNettingLetter(TUniSQLDatabase &company, const NettingLetterData &d,
                        const ChooseLetterTemplate &chooseTemplate)
{
    const NettingCompany c = ReadNettingCompany(company, d.year);
    {
        TFormKomplev form;
        TWRPrinterPF printer;
        const QString alap = CompanyTemplateFolder();
        const QString name =
            ChooseLetterTemplateName(form, printer, QStringLiteral("komplev"), false, chooseTemplate);
        if (name.isEmpty())
            return;
        FillLetterHeader(form, d, c);
        form.Set(QStringLiteral("WFBIZSZAM"), d.voucherNumber);
        form.Set(QStringLiteral("WFDATUM"), d.date);
        form.Set(QStringLiteral("WFFTARTOZAS"), AmountOf(d.remainingLiability));
        form.Set(QStringLiteral("WFFKOVETELES"), AmountOf(d.remainingReceivable));
        form.Report->BeginData(name);
        auto side = [&](bool debit) {
            for (const NettingItem &i : d.items) {
                const bool onSide = debit ? !i.debitAccount.isEmpty() : !i.creditAccount.isEmpty();
                if (!i.selected || !onSide || i.year == 0 || !(i.netted > 0))
                    continue;
                FillLetterLine(form, i, i.openAmount - i.netted);
                form.Set(QStringLiteral("WFSZBESZAMITVA"), AmountOf(i.netted));
                form.WGroup1->ProcessRecord(printer);
            }
        };
        side(true);
        form.Set(QStringLiteral("WFSUM"), AmountOf(d.totalDebit));
        form.Set(QStringLiteral("WFF"), AmountOf(d.remainingLiability));
        form.WGroup2->CloseGroups(printer);
        form.Set(QStringLiteral("WFSZOVEG4"), c.name1 + QStringLiteral(" követelései"));
        form.WGroup2->OpenGroups(printer);
        side(false);
        form.Set(QStringLiteral("WFSUM"), AmountOf(d.totalCredit));
        form.Set(QStringLiteral("WFF"), AmountOf(d.remainingReceivable));
        form.Report->EndData();
        StartLetterPrinter(name, alap, alap);
    }
    if (IsVelmoraCompany())
        PrintBalanceLetter(company, d, chooseTemplate);
}

void PrintBalanceLetter(TUniSQLDatabase &company, NettingLetterData d,
                        const ChooseLetterTemplate &chooseTemplate)
{
    const NettingCompany c = ReadNettingCompany(company, d.year);
    TformKomplev2 form;
    TWRPrinterPF printer;
    const QString alap = CompanyTemplateFolder();
    const QString name = ChooseLetterTemplateName(form, printer, QStringLiteral("kompnyitott"), true,
                                                  chooseTemplate);
    if (name.isEmpty())
        return;
    FillLetterHeader(form, d, c);
    form.Report->BeginData(name);
    auto side = [&](bool debit) {
        double sum = 0;
        for (NettingItem &i : d.items) {
            const bool onSide = debit ? !i.debitAccount.isEmpty() : !i.creditAccount.isEmpty();
            if (!onSide || i.year == 0)
                continue;
            if (!i.selected)
                i.netted = 0;
            if (std::abs(i.openAmount - i.netted) < 0.01)
                continue;
            FillLetterLine(form, i, i.openAmount - i.netted);
            form.WGroup1->ProcessRecord(printer);
            sum += i.openAmount - i.netted;
        }
        return sum;
    };
    const double liabilities = side(true);
    form.Set(QStringLiteral("WFF"), AmountOf(liabilities));
    form.WGroup2->CloseGroups(printer);
    form.Set(QStringLiteral("WFSZOVEG4"), c.name1 + QStringLiteral(" követelései"));
    form.WGroup2->OpenGroups(printer);
    const double receivables = side(false);
    form.Set(QStringLiteral("WFF"), AmountOf(receivables));
    form.Set(QStringLiteral("WFFTARTOZAS"), AmountOf(liabilities));
    form.Set(QStringLiteral("WFFKOVETELES"), AmountOf(receivables));
    form.Report->EndData();
    StartLetterPrinter(name, CompanyFolder(), alap);
}

} // namespace wz
