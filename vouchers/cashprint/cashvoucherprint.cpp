#include "vouchers/cashprint/cashvoucherprint.h"

#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"
#include "core/text/fileutils.h"
#include "core/text/money.h"
#include "masterdata/journals/journals.h"
#include "vouchers/cashprint/amountinwords.h"

#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSet>

namespace wz {

namespace {

const QString kReceipt = QStringLiteral("BE");
const QString kPayment = QStringLiteral("KI");

} // namespace

// --- settings ------------------------------------------------------------------------

CashPrintSettings ReadCashPrintSettings(const QString &companyAlias, const QString &journal)
{
    const TBigIniFile ini(CashVoucherPrintFile(companyAlias));
    const QString section = journal.trimmed();
    CashPrintSettings s;
    s.copies = ini.ReadInteger(section, QStringLiteral("PNZBIZPLD"), 1);
    s.perPage = ini.ReadInteger(section, QStringLiteral("PNZBIZPERLAP"), 3);
    s.defaultText = ini.ReadString(section, QStringLiteral("DEFSZOVEG"), QString());
    s.numberLength = ini.ReadString(section, QStringLiteral("BSZHOSSZ"), QStringLiteral("10"));
    return s;
}

void WriteCashPrintSettings(const QString &companyAlias, const QString &journal,
                            const CashPrintSettings &settings)
{
    const QString path = CashVoucherPrintFile(companyAlias);
    MakeFolderIfMissing(QFileInfo(path).path());
    TBigIniFile ini(path);
    const QString section = journal.trimmed();
    ini.WriteInteger(section, QStringLiteral("PNZBIZPLD"), settings.copies);
    ini.WriteInteger(section, QStringLiteral("PNZBIZPERLAP"), settings.perPage);
    ini.WriteString(section, QStringLiteral("DEFSZOVEG"), settings.defaultText);
    ini.WriteString(section, QStringLiteral("BSZHOSSZ"), settings.numberLength);
    ini.UpdateFile();
}

QString CashLabelFile(const QString &companyAlias)
{
    return ResolvePath(CompanyFolder(ProgramSettings().ProgramDir, companyAlias) +
                       QStringLiteral("pnztxt.ini"));
}

CashVoucherLabels::CashVoucherLabels(const QString &companyAlias)
    : m_file(CashLabelFile(companyAlias))
{
}

QString CashVoucherLabels::Label(const QString &section, const QString &defaultText)
{
    const QString value = m_file.ReadString(section, defaultText, QString());
    if (!value.isEmpty())
        return value;
    // Written at once, so the file lists every label printed for the bookkeeper to edit.
    MakeFolderIfMissing(QFileInfo(m_file.FileName()).path());
    m_file.WriteString(section, defaultText, defaultText);
    m_file.UpdateFile();
    return defaultText;
}

// --- data -----------------------------------------------------------------------------

QStringList CashVoucherRange(TUniSQLDatabase &db, int year, const QString &journal,
                             const QString &from, const QString &to)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(
        QStringLiteral("select BIZSZAM from BIZFEJ where BIZSZAM >= ':PBIZSZAM1' and BIZSZAM"
                       " <= ':PBIZSZAM2' and EV = :PEV and TIPUS = ':PNAPLO' order by BIZSZAM"));
    q.SetParamText(QStringLiteral("PBIZSZAM1"), from);
    // Numbers that begin with the last one belong to the range.
    q.SetParamText(QStringLiteral("PBIZSZAM2"), to + QStringLiteral("zzz"));
    q.SetParamText(QStringLiteral("PEV"), QString::number(year));
    q.SetParamText(QStringLiteral("PNAPLO"), journal.trimmed());
    q.Open();
    QStringList numbers;
    for (q.First(); !q.Eof(); q.Next())
        numbers << q.Fields(0).AsString().trimmed();
    return numbers;
}

CashVoucherData ReadCashVoucherData(TUniSQLDatabase &db, int year, const QString &journal,
                                    const QString &printedNumber)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral(
                 "select BF.EV, BF.TIPUS, BF.BIZSZAM, BF.EBIZSZAM, abs(BF.DEV2) as DEV2, BF.DATUM2,"
                 " BF.PENZNEM, BF.SZOVEG1, BF.SZOVEG2, BF.SZOVEG3, BT.IRANY, P.PNEV1,"
                 " BT.SZOVEG as BTSZOVEG, BT.SORSZAM, C.CEGNEV1 as cegnev"
                 " from BIZTET BT"
                 " left outer join BIZFEJ BF on BF.EV = BT.EV and BF.TIPUS = BT.TIPUS and"
                 " BF.BIZSZAM = BT.BIZSZAM"
                 " left outer join PARTNER P on P.PAZON = BT.PAZON"
                 " left outer join GYUJTOK GY on GY.EV = BT.EV and GY.GYAZON = BT.KONT1"
                 " left outer join CEG C on C.EV = BT.EV"
                 " where BT.EV = :PEV and BT.TIPUS = ':PNAPLO' and BT.BIZSZAM like ") +
             SqlLikePrefix(printedNumber.trimmed()) +
             QStringLiteral(" order by BF.EV, BF.TIPUS, BF.BIZSZAM, BT.SORSZAM"));
    q.SetParamText(QStringLiteral("PEV"), QString::number(year));
    q.SetParamText(QStringLiteral("PNAPLO"), journal.trimmed());
    q.Open();
    CashVoucherData v;
    QSet<QString> counted;
    auto text = [&q](const char *name) { return q.FieldByName(QLatin1String(name)).AsString(); };
    for (q.First(); !q.Eof(); q.Next()) {
        // A voucher's amount counts once, whatever number of lines it has.
        const QString key =
            text("EV") + QLatin1Char('|') + text("TIPUS") + QLatin1Char('|') + text("BIZSZAM");
        if (!counted.contains(key)) {
            counted.insert(key);
            v.amount += q.FieldByName(QStringLiteral("DEV2")).AsFloat();
        }
        if (v.found)
            continue;
        v.found = true;
        v.payment = text("IRANY").trimmed() == QLatin1String("-");
        v.company = text("cegnev").trimmed();
        v.date = q.FieldByName(QStringLiteral("DATUM2")).AsDate();
        v.currency = text("PENZNEM").trimmed();
        v.texts = {text("SZOVEG1").trimmed(), text("SZOVEG2").trimmed(), text("SZOVEG3").trimmed()};
        v.externalNumber = text("EBIZSZAM").trimmed();
        v.firstLineText = text("BTSZOVEG").trimmed();
        v.partner = text("PNEV1").trimmed();
    }
    return v;
}

// --- drawing ----------------------------------------------------------------------------

CashVoucherPrintRun::CashVoucherPrintRun(TUniSQLDatabase &db, QPrinter &printer,
                                         const QString &companyAlias)
    : m_db(db), m_printer(printer), m_labels(companyAlias)
{
}

CashVoucherPrintRun::~CashVoucherPrintRun()
{
    if (m_painter)
        End();
}

bool CashVoucherPrintRun::Begin()
{
    m_printer.setDocName(QStringLiteral("PNZBIZ"));
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setPageOrientation(QPageLayout::Portrait);
    m_printer.setFullPage(true);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_printer)) {
        m_painter.reset();
        return false;
    }
    // Device pixels to 0.1 mm: the drawing knows nothing of the desktop's DPI.
    const double scale = m_printer.resolution() / 254.0;
    m_painter->scale(scale, scale);
    m_y = 0;
    m_pages = 1;
    return true;
}

void CashVoucherPrintRun::End()
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

void CashVoucherPrintRun::Text(int x, int y, const QString &text, int height)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif); // a metric-compatible serif where it is missing
    font.setPixelSize(height);
    m_painter->setFont(font);
    m_painter->drawText(QRectF(x, y, 3000, height * 2), Qt::AlignLeft | Qt::AlignTop, text);
}

void CashVoucherPrintRun::Line(int x1, int y1, int x2, int y2)
{
    m_painter->setPen(QPen(Qt::black, 2));
    m_painter->drawLine(x1, y1, x2, y2);
}

bool CashVoucherPrintRun::Voucher(int year, const QString &journal, const QString &printedNumber,
                                  int copies, int perPage, const QString &defaultText)
{
    CashVoucherData v = ReadCashVoucherData(m_db, year, journal, printedNumber);
    if (!v.found || !m_painter)
        return false;
    if (v.partner.isEmpty())
        v.partner = defaultText;
    for (int copy = 0; copy < copies; ++copy) {
        if (m_y > 2000 || (m_y > 900 && perPage < 2) || (m_y > 1700 && perPage < 3)) {
            m_printer.newPage();
            ++m_pages;
            m_y = 0;
        }
        Draw(v, printedNumber);
        m_y += perPage == 2 ? 1000 : 910;
    }
    return true;
}

void CashVoucherPrintRun::Draw(const CashVoucherData &v, const QString &printedNumber)
{
    const QString s = v.payment ? kPayment : kReceipt;
    auto label = [&](const QString &text) { return m_labels.Label(s, text); };
    const int y = m_y;
    Line(100, y + 100, 500, y + 100);
    Text(100, y + 110, v.company);
    Text(1500, y + 50, label(QStringLiteral("Sorszám: ")) + printedNumber, 50);
    Text(950, y + 120,
         label(v.payment ? QStringLiteral("KIADÁSI PÉNZTÁRBIZONYLAT")
                         : QStringLiteral("BEVÉTELI PÉNZTÁRBIZONYLAT")));
    Line(80, y + 170, 1950, y + 170);
    Text(1500, y + 210, label(QStringLiteral("Kelte: ")) + DateDisplayText(v.date));
    Text(100, y + 270,
         v.payment ? label(QStringLiteral("Pénztár fizessen az alábbiak szerint ")) + v.partner +
                         QStringLiteral(" -nak")
                   : v.partner + QStringLiteral(" -tól felvett"));
    const QString inWords = v.payment ? label(QStringLiteral(" azaz ")) : QStringLiteral(" azaz ");
    Text(200, y + 400,
         QStringLiteral("**") + MoneyText(v.amount) + QStringLiteral("** ") + v.currency + inWords +
             AmountInWords(v.amount) + QLatin1Char(' ') + v.currency + QStringLiteral(" -t"));
    if (!v.payment)
        Text(200, y + 450, label(QStringLiteral("az alábbiak szerint bevételezni:")));
    Text(300, y + 500, v.texts.value(0));
    Text(300, y + 550, v.texts.value(1));
    const bool noTexts = v.texts.join(QString()).isEmpty();
    Text(300, y + 600, noTexts ? v.firstLineText : v.texts.value(2));
    Text(100, y + 650,
         label(v.payment ? QStringLiteral("Kiállító: ") : QStringLiteral("Bevételező: ")) +
             v.company);
    Text(1000, y + 650, label(QStringLiteral("Eredeti biz.szám:")) + v.externalNumber);
    Line(80, y + 700, 1950, y + 700);
    Text(100, y + 710,
         label(v.payment ? QStringLiteral("Utalványozó:") : QStringLiteral("Kiállító:")));
    Line(750, y + 700, 750, y + 900);
    Text(770, y + 710, label(QStringLiteral("Pénztáros:")));
    Line(80, y + 800, 1950, y + 800);
    Text(100, y + 810, label(QStringLiteral("Könyvelő:")));
    Line(80, y + 900, 1950, y + 900);
    Text(770, y + 810, label(v.payment ? QStringLiteral("Átvevő:") : QStringLiteral("Befizető:")));
    Text(1450, y + 810, label(QStringLiteral("Szig.szám:")));
    Line(80, y + 170, 80, y + 900);
    Line(1950, y + 170, 1950, y + 900);
    for (int x = 20; x < 1980; x += 40)
        Line(x, y + 910, x + 20, y + 910);
}

// --- printer and the one-voucher print ----------------------------------------------------

void ChooseCashVoucherPrinter(QPrinter &printer, const QString &privateFolder)
{
    const TBigIniFile ini(ResolveIn(privateFolder, QStringLiteral("FtPreview.ini")));
    const QString name =
        ini.ReadString(QStringLiteral("INIT"), QStringLiteral("PRINTERNAME"), QString()).trimmed();
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (!name.isEmpty()) {
        const QPrinterInfo named = QPrinterInfo::printerInfo(name);
        printer.setPrinterName(named.isNull() ? QPrinterInfo::defaultPrinterName() : name);
        return;
    }
    const int index = ini.ReadInteger(QStringLiteral("INIT"), QStringLiteral("PRINTERS"), -1);
    if (index >= 1 && index < printers.size())
        printer.setPrinterName(printers.at(index).printerName());
    else
        printer.setPrinterName(QPrinterInfo::defaultPrinterName());
}

void PrintCashVoucherAtOnce(TUniSQLDatabase &db, QPrinter &printer, const QString &companyAlias,
                            int year, const QString &journal, const QString &number)
{
    const CashPrintSettings s = ReadCashPrintSettings(companyAlias, journal);
    CashVoucherPrintRun run(db, printer, companyAlias);
    if (!run.Begin())
        return;
    run.Voucher(year, journal, number.trimmed(), s.copies, 1, QString());
    run.End();
}

} // namespace wz
