#include "customerfirm/dorvaexport.h"

#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/text/codepages.h"
#include "core/text/textfile.h"
#include "core/workbook/workbooksheet.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace wz {

namespace {

const QString kSection = QStringLiteral("VDORVA");

// Positions of the query's columns.
enum QueryColumn {
    qDatum1 = 2,
    qDatum2,
    qBizszam,
    qSorszam,
    qWorkNumber,
    qWorkNumberName,
    qPartner,
    qName1,
    qName2,
    qTown,
    qAddress,
    qZip,
    qCountry,
    qPayment,
    qAmount,
    qCurrency,
    qAccount,
    qAccountName,
    qText,
};

// Amounts as the field's text: no needless decimals, "." as the point.
QString AmountText(const QString &stored, bool negate)
{
    double value = stored.toDouble();
    if (negate)
        value = -value;
    if (value == 0)
        value = 0; // no "-0"
    QString text = QString::number(value, 'f', 2);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0'))))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString OneLine(QString value)
{
    for (QChar &c : value)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return value;
}

QString Prefix(const QString &column, const QString &prefix)
{
    return column + QStringLiteral(" LIKE ") + SqlLikePrefix(prefix.trimmed());
}

QString Pair(const QString &kind, const QString &debit, const QString &credit)
{
    return QStringLiteral("(T.JELLEG=%1 AND %2 AND %3)")
        .arg(SqlText(kind), Prefix(QStringLiteral("T.KONT1"), debit),
             Prefix(QStringLiteral("T.KONT2"), credit));
}

QString Half(const DorvaSettings &s, bool creditNotes)
{
    // The cost side: the debit of an invoice, the credit of a credit note.
    const QString costAccount = creditNotes ? QStringLiteral("T.KONT2") : QStringLiteral("T.KONT1");
    const auto pair = [&](const QString &kind, const QString &cost, const QString &other) {
        return creditNotes ? Pair(kind, other, cost) : Pair(kind, cost, other);
    };
    const QString invoiceKind = creditNotes ? QStringLiteral("BJ") : QStringLiteral("BE");
    const QString cashKind = QStringLiteral("PT");
    QStringList kinds{pair(invoiceKind, s.costDebit, s.supplierCredit)};
    if (s.investments)
        kinds << pair(invoiceKind, s.investmentDebit, s.supplierCredit);
    if (s.cash)
        kinds << pair(cashKind, s.costDebit, s.cashCredit);
    if (s.investments && s.cash)
        kinds << pair(cashKind, s.investmentDebit, s.cashCredit);
    QString sql =
        QStringLiteral(
            "SELECT F.EV AS EV, F.HO AS HO, DATE_FORMAT(F.DATUM1, '%Y.%m.%d') AS D1, "
            "DATE_FORMAT(F.DATUM2, '%Y.%m.%d') AS D2, F.BIZSZAM AS BSZ, T.SORSZAM AS SOR, "
            "T.GYAZON1, IFNULL(M.GYNEV, ''), T.PAZON, IFNULL(P.PNEV1, ''), IFNULL(P.PNEV2, ''), "
            "IFNULL(P.VAROS, ''), IFNULL(P.CIM, ''), IFNULL(P.IRSZ, ''), IFNULL(P.ORSZAG, ''), "
            "LEFT(F.ADATOK, 2), %1T.DEV, F.PENZNEM, %2, IFNULL(G.GYNEV, ''), T.SZOVEG, T.TIPUS, "
            "F.DATUM1 AS ORD1, F.DATUM2 AS ORD2 "
            "FROM BIZTET T JOIN BIZFEJ F ON F.TIPUS=T.TIPUS AND F.EV=T.EV AND F.BIZSZAM=T.BIZSZAM "
            "LEFT JOIN PARTNER P ON T.PAZON<>'' AND P.PAZON=T.PAZON "
            "LEFT JOIN GYUJTOK G ON G.EV=F.EV AND G.GYAZON=%2 "
            "LEFT JOIN MUNKASZA M ON M.EV=F.EV AND M.GYAZON=T.GYAZON1 "
            "WHERE F.EV=%3 AND F.HO=%4 AND (%5)")
            .arg(creditNotes ? QStringLiteral("-") : QString(), costAccount,
                 QString::number(s.year), QString::number(s.month),
                 kinds.join(QStringLiteral(" OR ")));
    if (s.partnerOnly)
        sql += QStringLiteral(" AND T.PAZON<>''");
    return sql;
}

} // namespace

QString DorvaSettingsFile()
{
    return ResolveIn(ProgramSettings().ProgramDir, kDorvaSettingsFile);
}

DorvaSettings DorvaDefaults(const QDate &today)
{
    DorvaSettings s;
    s.year = today.year();
    s.month = today.month() == 1 ? 1 : today.month() - 1;
    return s;
}

void LoadDorvaSettings(DorvaSettings &s, const QString &iniFile)
{
    const TBigIniFile ini(iniFile);
    s.costDebit = ini.ReadString(kSection, QStringLiteral("KOLTART"), s.costDebit);
    s.supplierCredit = ini.ReadString(kSection, QStringLiteral("KOLKOV"), s.supplierCredit);
    s.cashCredit = ini.ReadString(kSection, QStringLiteral("PNZKOV"), s.cashCredit);
    s.investmentDebit = ini.ReadString(kSection, QStringLiteral("BERTART"), s.investmentDebit);
    s.outPath = ini.ReadString(kSection, QStringLiteral("OUTPATH"), s.outPath);
}

void StoreDorvaSettings(const DorvaSettings &s, const QString &iniFile)
{
    TBigIniFile ini(iniFile);
    ini.WriteString(kSection, QStringLiteral("KOLTART"), s.costDebit);
    ini.WriteString(kSection, QStringLiteral("KOLKOV"), s.supplierCredit);
    ini.WriteString(kSection, QStringLiteral("PNZKOV"), s.cashCredit);
    ini.WriteString(kSection, QStringLiteral("BERTART"), s.investmentDebit);
    ini.WriteString(kSection, QStringLiteral("OUTPATH"), s.outPath);
}

QString DorvaFileName(int year, int month)
{
    return QStringLiteral("INVOICE$$Velmora_Hungary$$%1%2.xlsx")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'));
}

QString DorvaFolder(const QString &outPath)
{
    QString folder = NormalizePathText(outPath.trimmed());
    if (folder.isEmpty())
        return folder;
    const QFileInfo info(folder);
    if (!folder.endsWith(QLatin1Char('/')) && !info.suffix().isEmpty() && !info.isDir())
        folder = info.path();
    return WithTrailingSlash(folder);
}

QString DorvaDebitPrefixes(const DorvaSettings &s)
{
    return s.investments ? s.costDebit + QLatin1Char(',') + s.investmentDebit : s.costDebit;
}

QString DorvaCreditPrefixes(const DorvaSettings &s)
{
    return s.cash ? s.supplierCredit + QLatin1Char(',') + s.cashCredit : s.supplierCredit;
}

QMap<QString, QString> PaymentMethodNames(const QStringList &lines)
{
    QMap<QString, QString> names;
    for (const QString &line : lines) {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        QString pair = line;
        if (blank > 0)
            pair[blank] = QLatin1Char('=');
        pair.remove(QLatin1Char(' '));
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0 && !names.contains(pair.left(eq)))
            names.insert(pair.left(eq), pair.mid(eq + 1));
    }
    return names;
}

const QStringList &DorvaColumns()
{
    static const QStringList columns =
        QStringLiteral(
            "LINETYPE DOCUMENTDATE INVRECDATE ORDERDATE INVOICEREF ORDERREF DOCUMENTLINE "
            "DOCUMENTDESC "
            "CONTRACTREF CONTRACTDESC BUYERX BUYERXPL ACCKEYREF1 ACCKEYDESC1 ACCKEYREF2 "
            "ACCKEYDESC2 "
            "ACCKEYREF3 ACCKEYDESC3 ACCKEYREF4 ACCKEYDESC4 ACCKEYREF5 ACCKEYDESC5 SUPPLIERLOCALX "
            "SUPPLIERLOCALXPL SUPPLIERTOWN SUPPLIERADDRESS SUPPLIERZIPCODE SUPPLIERCOUNTRYX "
            "SUPPLIERCOUNTRYXPL SUPPLIERIDCODE PAYMENX PAYMENXPL AMOUNTLOCAL CURRENCYLOCALX "
            "QUANTITYLOCAL MESUNITX MESUNITXPL UNITARYPRICE CURRENCYUNITARYX ACCNATUREX "
            "ACCNATUREXPL "
            "ACCTYPE ITEMX ITEMXPL PURCHFAMLOCALX PURCHFAMLOCALXPL")
            .split(QLatin1Char(' '));
    return columns;
}

QString DorvaQuery(const DorvaSettings &s)
{
    return Half(s, false) + QStringLiteral(" UNION ") + Half(s, true) +
           QStringLiteral(" ORDER BY EV, HO, ORD1, ORD2, BSZ, SOR");
}

QList<QStringList> ReadDorvaRows(TUniSQLDatabase &company, const DorvaSettings &s,
                                 const QMap<QString, QString> &paymentNames)
{
    QList<QStringList> rows;
    const QString investment = s.investmentDebit.trimmed();
    for (const QStringList &r : SqlTextRows(company, DorvaQuery(s))) {
        QStringList v(kDorvaColumnCount);
        v[0] = QStringLiteral("INV");
        v[1] = r.value(qDatum1);
        v[2] = r.value(qDatum2);
        v[4] = r.value(qBizszam);
        v[6] = r.value(qSorszam);
        v[14] = r.value(qWorkNumber);
        v[15] = r.value(qWorkNumberName);
        v[22] = r.value(qPartner);
        v[23] = r.value(qName1) + r.value(qName2);
        v[24] = r.value(qTown);
        v[25] = r.value(qAddress);
        v[26] = r.value(qZip);
        v[27] = r.value(qCountry);
        v[30] = r.value(qPayment);
        v[31] = paymentNames.value(v[30]);
        v[32] = AmountText(r.value(qAmount), false);
        v[33] = r.value(qCurrency);
        v[39] = r.value(qAccount);
        v[40] = r.value(qAccountName);
        v[41] = !investment.isEmpty() && v[39].startsWith(investment) ? QStringLiteral("ASSET")
                                                                      : QStringLiteral("EXPENSE");
        v[43] = r.value(qText);
        for (QString &value : v)
            value = OneLine(value.trimmed());
        rows.append(v);
    }
    return rows;
}

bool WriteDorvaFiles(const QString &workbook, const QString &textFile,
                     const QList<QStringList> &rows, QString &error)
{
    TWorkbookSheet sheet(kDorvaSheetName);
    const QString font = QStringLiteral("Ms Sans Serif");
    enum { Names, Texts, Amounts };
    sheet.Styles = {{TWorkbookAlign::Left, font, 10, false, 0, {}},
                    {TWorkbookAlign::Left, font, 10, false, 0, {}},
                    {TWorkbookAlign::Right, font, 10, false, 0, {}}};
    for (int c = 0; c < kDorvaColumnCount; ++c)
        sheet.SetColumnWidth(c, 20 * 256);
    QString text = DorvaColumns().join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    for (int c = 0; c < kDorvaColumnCount; ++c)
        sheet.SetText(c, 0, Names, DorvaColumns().at(c));
    for (qsizetype j = 0; j < rows.size(); ++j) {
        const QStringList &row = rows.at(j);
        for (int c = 0; c < kDorvaColumnCount; ++c)
            sheet.SetText(c, int(j + 1), c == 32 ? Amounts : Texts, row.value(c));
        text += row.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    // Both files or neither: the text waits until the workbook is in place.
    QSaveFile textOut(textFile);
    if (!textOut.open(QIODevice::WriteOnly) ||
        textOut.write(EncodeText(text, CodePage::Windows1250)) < 0) {
        error = QStringLiteral("A fájl nem írható: ") + textFile;
        return false;
    }
    if (!WriteWorkbookFile(sheet, workbook, error))
        return false;
    if (!textOut.commit()) {
        error = QStringLiteral("A fájl nem írható: ") + textFile;
        return false;
    }
    return true;
}

bool RunDorvaExport(TUniSQLDatabase &company, const DorvaSettings &s)
{
    StoreDorvaSettings(s, DorvaSettingsFile());
    const QString folder = DorvaFolder(s.outPath);
    const QString name = DorvaFileName(s.year, s.month).trimmed();
    const QString workbook = folder + name;
    const QString textFile = folder + QFileInfo(name).completeBaseName() + QStringLiteral(".txt");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        ShowError(QStringLiteral("HIBA!"),
                  QStringLiteral("A megadott eredmény könyvtár nem létezik!\n") +
                      QDir(folder).absolutePath());
        return false;
    }
    for (const QString &file : {workbook, textFile}) {
        if (QFileInfo::exists(file) &&
            !AskYesNo(QStringLiteral("A megadott állomány már létezik!"),
                      QFileInfo(file).absoluteFilePath(), QStringLiteral("Kívánja felülírni?"),
                      QStringLiteral("FIGYELEM!")))
            return false;
    }
    QStringList fizmod;
    const QString fizmodFile =
        ResolveIn(ProgramSettings().ProgramDir, QStringLiteral("Fizmod.ini"));
    if (QFileInfo::exists(fizmodFile))
        LoadStringsFromFile(fizmod, fizmodFile);
    const QList<QStringList> rows = ReadDorvaRows(company, s, PaymentMethodNames(fizmod));
    QString error;
    if (!WriteDorvaFiles(workbook, textFile, rows, error)) {
        ShowError(error);
        return false;
    }
    ShowInfo(QStringLiteral("A(z) ") + QFileInfo(workbook).absoluteFilePath() +
                 QStringLiteral(" elkészült."),
             QStringLiteral("FIGYELEM!"));
    return true;
}

} // namespace wz
