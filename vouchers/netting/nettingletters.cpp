#include "vouchers/netting/nettingletters.h"

#include "core/forms/dialogs.h"
#include "core/platform/paths.h"
#include "core/report/reportprinterstart.h"
#include "core/report/wreport.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/text/money.h"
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
    // An item on a line of its own, or on the line of the item before it.
    void Text(const QString &caption, int x = 10, int width = 560, bool sameLine = false,
              Qt::Alignment align = Qt::AlignLeft)
    {
        auto *l = new TWLabel(m_band);
        l->setText(caption);
        Place(l, x, width, sameLine, align);
    }
    void Field(const char *name, int x = 10, int width = 300, bool sameLine = false,
               Qt::Alignment align = Qt::AlignLeft)
    {
        Place(NewNamed<TWField>(m_band, QLatin1String(name)), x, width, sameLine, align);
    }
    void Finish() { m_band->resize(600, m_top + 4); }

private:
    void Place(TWItem *item, int x, int width, bool sameLine, Qt::Alignment align)
    {
        if (sameLine)
            m_top -= 18;
        item->setAlignment(align | Qt::AlignVCenter);
        item->setGeometry(x, m_top, width, 16);
        m_top += 18;
    }

    TWBand *m_band;
    int m_top = 2;
};

// The columns of an item line; amounts stand right-aligned under their
// headings, and nothing starts at the band's edge.
constexpr int kNumberX = 10, kExternalX = 84, kDateX = 174, kDueX = 246, kTotalX = 318,
              kNettedX = 400, kRestX = 482;
constexpr int kDateWidth = 70, kAmountWidth = 80;
constexpr Qt::Alignment kRight = Qt::AlignRight;

void LetterDetailFields(LetterBand &b, bool balance)
{
    b.Field("WFSZBIZSZAM", kNumberX, 72);
    b.Field("WFSZEBIZSZAM", kExternalX, 88, true);
    b.Field("WFSZDATUM", kDateX, kDateWidth, true);
    b.Field("WFSZESDAT", kDueX, kDateWidth, true);
    b.Field("WFSZOSSZEG", kTotalX, kAmountWidth, true, kRight);
    if (!balance)
        b.Field("WFSZBESZAMITVA", kNettedX, kAmountWidth, true, kRight);
    b.Field("WFSZMARADEK", kRestX, kAmountWidth, true, kRight);
}

// The program's float-to-text form: no trailing zeros (1234.5 is "1234.5").
QString AmountOf(double value)
{
    return value == 0 ? QStringLiteral("0") : QString::number(value, 'g', 15);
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
QString ChooseLetterTemplateName(TFormKomplev &form, TWRPrinterPF &printer,
                                 const QString &defaultName, bool always,
                                 const ChooseLetterTemplate &chooseTemplate)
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

TFormKomplev::TFormKomplev(QWidget *parent) : TFormKomplev(false, parent)
{
}

TformKomplev2::TformKomplev2(QWidget *parent) : TFormKomplev(true, parent)
{
}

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
    h1.Field("WFPAZON", 400, 150, true, kRight);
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
        h1.Text(
            QStringLiteral("Amennyiben Önnek lejárt határidejű számlái vannak, akkor kérjük azok "
                           "15 napon belüli  kiegyenlítését a "));
        h1.Text(ini.ReadString(QStringLiteral("KOMPLEV"), QStringLiteral("BANKSZAMLA"), QString()));
        h1.Text(QStringLiteral("Szíves együttműködésüket előre is köszönjük. "));
    }
    h1.Finish();

    WGroup2 = NewNamed<TWGroup>(WGroup1, QStringLiteral("WGroup2"));
    LetterBand h2(NewNamed<TWHeader>(WGroup2, QStringLiteral("WHeader2")));
    h2.Field("WFSZOVEG4", kNumberX, 400);
    h2.Field("WFPENZNEM", 420, 60, true);
    h2.Text(QStringLiteral("Kelte"), kDateX, kDateWidth);
    h2.Text(QStringLiteral("Esedékes"), kDueX, kDateWidth, true);
    h2.Text(QStringLiteral("Teljes Összeg"), kTotalX, kAmountWidth, true, kRight);
    if (!balance) {
        h2.Text(QStringLiteral("Kompenzálva"), kNettedX, kAmountWidth, true, kRight);
        h2.Text(QStringLiteral("Maradék"), kRestX, kAmountWidth, true, kRight);
    } else {
        h2.Text(QStringLiteral("Nyitott összeg"), kRestX, kAmountWidth, true, kRight);
    }
    h2.Finish();
    LetterBand d1(NewNamed<TWDetail>(WGroup2, QStringLiteral("WDetail1")));
    LetterDetailFields(d1, balance);
    d1.Finish();
    LetterBand f2(NewNamed<TWFooter>(WGroup2, QStringLiteral("WFooter2")));
    f2.Text(QStringLiteral("Összesen:"), kNumberX, 100);
    if (!balance)
        f2.Field("WFSUM", kNettedX, kAmountWidth, true, kRight);
    f2.Field("WFF", kRestX, kAmountWidth, true, kRight);
    f2.Finish();

    LetterBand f1(NewNamed<TWFooter>(WGroup1, QStringLiteral("WFooter1")));
    f1.Text(balance ? QStringLiteral("A fentebb felsorolt számlákkal kapcsolatban összesen")
                    : QStringLiteral("A fentebb felsorolt számlákkal kapcsolatban, ezek után"));
    f1.Field("WFFTARTOZAS", 20, 120);
    f1.Field("WFPENZNEM1", 150, 40, true);
    f1.Text(QStringLiteral("tartozásunk, és"));
    f1.Field("WFFKOVETELES", 20, 120);
    f1.Field("WFPENZNEM2", 150, 40, true);
    f1.Text(balance ? QStringLiteral("követelésünk áll fenn.")
                    : QStringLiteral("követelésünk marad fenn."));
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
        f1.Text(ini.ReadString(QStringLiteral("KOMPLEV"), QStringLiteral("ALAIRO"), QString()), 330,
                200);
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
        const QString name = ChooseLetterTemplateName(form, printer, QStringLiteral("komplev"),
                                                      false, chooseTemplate);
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
    const QString name = ChooseLetterTemplateName(form, printer, QStringLiteral("kompnyitott"),
                                                  true, chooseTemplate);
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
            if (BelowCent(std::abs(i.openAmount - i.netted)))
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
