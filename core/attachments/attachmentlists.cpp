#include "core/attachments/attachmentlists.h"

#include "core/attachments/attachmentreports.h"
#include "core/attachments/attachmentstore.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/progress/progressdisplay.h"
#include "core/report/reportprinterstart.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/voucherkey.h"
#include "core/sql/worktable.h"
#include "core/text/codepages.h"
#include "core/text/texthelpers.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace wz {

namespace {

const QString kDateText = QStringLiteral("yyyy.MM.dd");

// The voucher key of an attachment alias against another alias.
QString SameVoucher(const QString &a, const QString &b)
{
    return QStringLiteral("%2.EV=%1.EV AND %2.TIPUS=%1.TIPUS AND %2.BIZSZAM=%1.BIZSZAM").arg(a, b);
}

// A serial range of an alias as numbers; SIG 0 is a single form.
QString Low(const QString &a)
{
    return QStringLiteral("CAST(%1.STOL AS SIGNED)").arg(a);
}
QString High(const QString &a)
{
    return QStringLiteral("(CASE WHEN CAST(%1.SIG AS SIGNED)=0 THEN CAST(%1.STOL AS SIGNED)"
                          " ELSE CAST(%1.SIG AS SIGNED) END)")
        .arg(a);
}
QString Padded(const QString &column, const QString &alias)
{
    return QStringLiteral("LPAD(TRIM(%1),20,'0') %2").arg(column, alias);
}

QString TemplateFolder()
{
    return ProgramSettings().ProgramDir + QStringLiteral("sema/alap");
}

QString CompanyTemplateFolder(const QString &companyAlias)
{
    return CompanyFolder(ProgramSettings().ProgramDir, companyAlias);
}

// The layout of the list into sema/alap (made when missing).
void WriteListLayout(AttachmentReport &report, TWRPrinter &printer, const QString &name)
{
    QDir().mkpath(TemplateFolder());
    printer.OutputPrefix = ProgramSettings().PrivateDir;
    report.Report()->Printer = &printer;
    report.Report()->WriteLayout(TemplateFolder(), name);
}

void StartListPrinter(const QString &name, const QString &companyAlias)
{
    RunReportPrinter(ProgramSettings().PrivateDir + name + QStringLiteral(".xml"),
                     TemplateFolder() + QLatin1Char('/'), CompanyTemplateFolder(companyAlias),
                     false);
}

// The range of a list row: to 0 (or not a number) is the from.
void RowRange(TUniSQLQuery &q, qint64 &from, qint64 &to)
{
    from = AttachmentSerial(q.FieldByName(QStringLiteral("stol")).AsString());
    to = AttachmentSerial(q.FieldByName(QStringLiteral("sig")).AsString());
}

void ShowRunError(const std::exception &e)
{
    if (auto *m = dynamic_cast<const EMessageError *>(&e))
        ShowError(m->Message());
    else
        ShowError(QString::fromLocal8Bit(e.what()));
}

} // namespace

bool ConfirmWideAttachmentRange(qint64 from, qint64 to)
{
    if (to - from <= kAttachmentRangeQuestionLimit)
        return true;
    return AskYesNo(QStringLiteral("A megadott intervallum %1 db nyomtatvány azonosítót tartalmaz: "
                                   "%2 - %3")
                        .arg(to - from)
                        .arg(from)
                        .arg(to),
                    QString(), QStringLiteral("Kívánja folytatni a listakészítést?"),
                    QStringLiteral("HIBA!"));
}

// ---------------------------------------------------------------- monthly file

QString NormalizeAttachmentFolder(const QString &folder)
{
    const QString f = folder.trimmed();
    if (f.isEmpty() || f.endsWith(QLatin1Char('\\')) || f.endsWith(QLatin1Char('/')))
        return f;
    return f + QLatin1Char('\\');
}

QString MonthlyAttachmentFileName(const QString &folder, int year, int month)
{
    return NormalizeAttachmentFolder(folder) + ZeroPad(4, year) + ZeroPad(2, month) +
           QStringLiteral(".csv");
}

QString MonthlyAttachmentLine(const TAttachmentRules &rules, const QString &voucherNumber,
                              const QString &employee, const QDate &date, const QString &code,
                              qint64 serial)
{
    const QString date2 = IsEmptyDate(date) ? QString() : date.toString(kDateText);
    return QStringList{PadRight(voucherNumber.trimmed(), 10, u' '), employee, date2, code.trimmed(),
                       ZeroPad(rules.Width, serial)}
        .join(rules.Separator);
}

void OpenMonthlyAttachmentRows(TUniSQLQuery &query, TUniSQLDatabase &db, int year, int month)
{
    query.Close();
    query.SetDatabase(&db);
    query.SetSQL(
        QStringLiteral("SELECT M.EV, M.TIPUS, M.BIZSZAM, M.KOD kod, M.STOL stol, M.SIG sig,"
                       " MIN(M.SORSZAM) SORSZAM, MAX(F.DATUM1) DATUM1, MAX(F.DATUM2) DATUM2,"
                       " MAX(T.GYAZON1) GYAZON1, SUBSTRING(TRIM(MAX(T.GYAZON1)),3,2) DOLGOZO"
                       " FROM mellekl M JOIN BIZFEJ F ON ") +
        SameVoucher(QStringLiteral("M"), QStringLiteral("F")) +
        QStringLiteral(" JOIN BIZTET T ON ") +
        SameVoucher(QStringLiteral("M"), QStringLiteral("T")) +
        QStringLiteral(" WHERE M.EV=:EV AND F.HO=:HO AND F.ALL1<>'S' AND TRIM(T.GYAZON1)<>''"
                       " GROUP BY M.EV, M.TIPUS, M.BIZSZAM, M.KOD, M.STOL, M.SIG"
                       " ORDER BY M.TIPUS, M.BIZSZAM, M.KOD, LPAD(TRIM(M.STOL),20,'0'),"
                       " LPAD(TRIM(M.SIG),20,'0')"));
    query.ClearParams();
    query.SetParamText(QStringLiteral("EV"), QString::number(year));
    query.SetParamText(QStringLiteral("HO"), QString::number(month));
    query.Open();
}

namespace {

// The monthly file, written whole or not at all: false when the user
// stopped at a wide range.
bool WriteMonthlyFile(TUniSQLQuery &q, const TAttachmentRules &rules, const QString &fileName,
                      TprogressDisplay *progress)
{
    QString path = NormalizePathText(fileName);
    if (QDir::isRelativePath(path))
        path = ProgramSettings().ProgramDir + path;
    path = ResolvePath(path);
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw InOutError(kAccessDenied, path);
    const int count = q.RecordCount();
    int row = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++row;
        const QString number = q.FieldByName(QStringLiteral("BIZSZAM")).AsString();
        if (progress)
            progress->SetStepText(QStringLiteral("(%1/%2) %3").arg(row).arg(count).arg(number));
        qint64 from = 0, to = 0;
        RowRange(q, from, to);
        if (to < from)
            to = from;
        if (!ConfirmWideAttachmentRange(from, to)) {
            file.cancelWriting();
            return false;
        }
        const QString employee = q.FieldByName(QStringLiteral("DOLGOZO")).AsString();
        const QDate date = q.FieldByName(QStringLiteral("DATUM2")).AsDate();
        const QString code = q.FieldByName(QStringLiteral("kod")).AsString();
        for (qint64 serial = from; serial <= to; ++serial)
            file.write(
                EncodeText(MonthlyAttachmentLine(rules, number, employee, date, code, serial) +
                               QStringLiteral("\r\n"),
                           CodePage::Windows1250));
    }
    if (!file.commit())
        throw InOutError(kSharingViolation, path);
    return true;
}

} // namespace

bool RunMonthlyAttachmentExport(TUniSQLDatabase &db, const AttachmentListCompany &company,
                                const TAttachmentRules &rules,
                                const MonthlyAttachmentOptions &options, TprogressDisplay *progress)
{
    const QString folder = NormalizeAttachmentFolder(options.folder);
    if (progress) {
        progress->AddStep(QStringLiteral("Lekérdezés"));
        if (options.writeFile) {
            progress->AddStep(QStringLiteral("Export:"));
            progress->AddStep(QStringLiteral(" "));
        }
        progress->AddStep(QStringLiteral("Melléklet lista"));
        progress->Show();
    }
    auto next = [progress] {
        if (progress)
            progress->NextStep();
    };
    try {
        TUniSQLQuery q;
        OpenMonthlyAttachmentRows(q, db, options.year, options.month);
        next();
        if (options.writeFile) {
            next();
            if (!WriteMonthlyFile(q, rules,
                                  MonthlyAttachmentFileName(folder, options.year, options.month),
                                  progress)) {
                if (progress)
                    progress->RemovePanel();
                return false;
            }
            next();
        }

        AttachmentReport report(QStringLiteral("Mellis"), q);
        report.SetValue(QStringLiteral("EVSZAM"), QString::number(options.year));
        report.SetValue(QStringLiteral("HONAP"), QString::number(options.month));
        report.SetValue(QStringLiteral("CEGNEV"), company.name);
        report.SetValue(QStringLiteral("DATUM"), options.today.toString(kDateText));
        TWRPrinterPF printer;
        WriteListLayout(report, printer, QStringLiteral("Mellis"));
        report.Report()->WriteData(QStringLiteral("Mellis"));
        StartListPrinter(QStringLiteral("Mellis"), company.alias);
    } catch (const std::exception &e) {
        ShowRunError(e);
    }
    if (progress)
        progress->RemovePanel();
    return true;
}

// ---------------------------------------------------------------- period list

void OpenAttachmentPeriodRows(TUniSQLQuery &query, TUniSQLDatabase &db,
                              const AttachmentPeriodOptions &options)
{
    const QString settledByCreditNote =
        QStringLiteral("EXISTS (SELECT 1 FROM BIZTET K WHERE K.JELLEG='KJ' AND K.KAPCSBIZ_EV=M.EV"
                       " AND K.KAPCSBIZ_TIP=M.TIPUS AND K.KAPCSBIZ_BSZ=M.BIZSZAM)");
    QString filter;
    if (!options.employee.trimmed().isEmpty())
        filter += QStringLiteral(" AND SUBSTRING(TRIM(T.GYAZON1),3,2)=':DOLGOZO'");
    if (!options.code.trimmed().isEmpty())
        filter += QStringLiteral(" AND M.KOD=':KOD'");
    auto part = [&](int mark, const QString &condition) {
        return QStringLiteral("SELECT M.EV, M.TIPUS, M.BIZSZAM, M.KOD kod, M.STOL stol, M.SIG sig,"
                              " MIN(M.SORSZAM) SORSZAM, MAX(F.DATUM1) DATUM1, MAX(F.DATUM2) DATUM2,"
                              " MAX(T.GYAZON1) GYAZON1, "
                              "CONCAT(SUBSTRING(TRIM(MAX(T.GYAZON1)),3,2),'  ') DOLGOZO,"
                              " MAX(F.EBIZSZAM) EBIZSZAM, %1 JEL, ")
                   .arg(mark) +
               Padded(QStringLiteral("M.STOL"), QStringLiteral("RSTOL")) + QStringLiteral(", ") +
               Padded(QStringLiteral("M.SIG"), QStringLiteral("RSIG")) +
               QStringLiteral(" FROM mellekl M JOIN BIZFEJ F ON ") +
               SameVoucher(QStringLiteral("M"), QStringLiteral("F")) +
               QStringLiteral(" LEFT JOIN BIZTET T ON ") +
               SameVoucher(QStringLiteral("M"), QStringLiteral("T")) +
               QStringLiteral(" WHERE M.EV=:EV AND F.HO>=:HOTOL AND F.HO<=:HOIG") + filter +
               QStringLiteral(" AND ") + condition +
               QStringLiteral(" GROUP BY M.EV, M.TIPUS, M.BIZSZAM, M.KOD, M.STOL, M.SIG");
    };
    query.Close();
    query.SetDatabase(&db);
    query.SetSQL(part(0, QStringLiteral("F.JELLEG<>'KJ' AND NOT ") + settledByCreditNote) +
                 QStringLiteral(" UNION ") + part(1, settledByCreditNote) +
                 QStringLiteral(" UNION ") + part(2, QStringLiteral("F.JELLEG='KJ'")) +
                 QStringLiteral(" ORDER BY kod, RSTOL, RSIG, TIPUS, BIZSZAM"));
    query.ClearParams();
    query.SetParamText(QStringLiteral("HOTOL"), QString::number(options.monthFrom));
    query.SetParamText(QStringLiteral("HOIG"), QString::number(options.monthTo));
    query.SetParamText(QStringLiteral("EV"), QString::number(options.year));
    query.SetParamText(QStringLiteral("DOLGOZO"), options.employee.trimmed());
    query.SetParamText(QStringLiteral("KOD"), options.code.trimmed());
    query.Open();
}

bool RunAttachmentPeriodList(TUniSQLDatabase &db, const AttachmentListCompany &company,
                             const AttachmentPeriodOptions &options)
{
    if (options.monthTo < options.monthFrom) {
        MessageByKind(QStringLiteral("Hibásan megadott időszak!"), 0, 0);
        return false;
    }
    try {
        bool connectedHere = false;
        if (!EnsureAttachmentTable(db, connectedHere))
            return false;
        TUniSQLQuery q;
        OpenAttachmentPeriodRows(q, db, options);

        const QString employee = options.employee.trimmed();
        const QString code = options.code.trimmed();
        QString conditions;
        if (!employee.isEmpty())
            conditions += QStringLiteral(" Dolgozó: ") + employee;
        if (!code.isEmpty())
            conditions += (employee.isEmpty() ? QStringLiteral(" Nyomtatvány: ")
                                              : QStringLiteral("   Nyomtatvány: ")) +
                          code;
        AttachmentReport report(QStringLiteral("Mellista"), q);
        report.SetValue(QStringLiteral("FELTETEL"), conditions);
        report.SetValue(QStringLiteral("EVTOL"), QString::number(options.year) + QLatin1Char('.'));
        report.SetValue(QStringLiteral("EVIG"), QString::number(options.year) + QLatin1Char('.'));
        report.SetValue(QStringLiteral("HOTOL"), ZeroPad(2, options.monthFrom) + QLatin1Char('.'));
        report.SetValue(QStringLiteral("HOIG"), ZeroPad(2, options.monthTo) + QLatin1Char('.'));
        report.SetValue(QStringLiteral("CEGNEV"), company.name);
        report.SetValue(QStringLiteral("DATUM"), options.today.toString(kDateText));
        TWRPrinterPF printer;
        WriteListLayout(report, printer, QStringLiteral("Mellista"));
        report.Report()->BeginData(QStringLiteral("Mellista"));
        TWField *serialField = report.Field(QStringLiteral("AZON"));
        for (q.First(); !q.Eof(); q.Next()) {
            qint64 from = 0, to = 0;
            RowRange(q, from, to);
            if (to == 0)
                to = from;
            if (!ConfirmWideAttachmentRange(from, to)) {
                // Stopped: no half list is left for the report printer.
                printer.CloseDataFile();
                QFile::remove(printer.OutputPrefix + QStringLiteral("Mellista.xml"));
                return false;
            }
            const bool marked = q.FieldByName(QStringLiteral("JEL")).AsInteger() != 0;
            for (qint64 serial = from; serial <= to; ++serial) {
                serialField->Hint =
                    (marked ? QStringLiteral("-") : QString()) + QString::number(serial);
                report.MainGroup()->ProcessRecord(printer);
            }
        }
        report.Report()->EndData();
        StartListPrinter(QStringLiteral("Mellista"), company.alias);
    } catch (const std::exception &e) {
        ShowRunError(e);
    }
    return true;
}

// ---------------------------------------------------------------- the check

QStringList AttachmentRuleAccounts(const QString &companyAlias)
{
    QStringList accounts;
    const QString file = AttachmentRulesPath(companyAlias);
    if (!FileExistsAnyCase(file))
        return accounts;
    const TBigIniFile ini(file);
    for (int n = 1;; ++n) {
        const QString key = QStringLiteral("KONTIR") + QString::number(n);
        const QString missing = QStringLiteral("\x01");
        const QString value = ini.ReadString(QStringLiteral("SETUP"), key, missing);
        if (value == missing)
            return accounts;
        accounts << value.trimmed();
    }
}

bool RepairAttachmentRowNumbers(TUniSQLDatabase &db)
{
    if (SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM mellekl WHERE IFNULL(SORSZAM,0)=0")) ==
        0)
        return false;
    const QString question =
        QStringLiteral("A mellékletek között vannak nullás sorszámot tartalmazó hibás sorok.\n"
                       "A program ezeket automatikusan javítani tudja, de mivel a javítás során "
                       "akár adatvesztés is történhet, ennek elindítása elött készítsen biztonsági "
                       "mentést a jelenlegi adatokról!\n\n"
                       "Kívánja, hogy a program automatikusan javítsa a hibás sorokat?");
    if (MessageByKind(question, 10, 0) != 6)
        return false;

    // No window from here on: the table stays locked for the whole repair.
    TTableLock lock(db, QStringLiteral("LOCK TABLES mellekl WRITE"), TableLockWait::Once());

    TUniSQLQuery q;
    q.SetDatabase(&db);

    auto voucher = [&q] {
        return VoucherKeyCondition({q.FieldByName(QStringLiteral("EV")).AsInteger(),
                                    q.FieldByName(QStringLiteral("TIPUS")).AsString(),
                                    q.FieldByName(QStringLiteral("BIZSZAM")).AsString()});
    };
    auto text = [&q](const char *name) {
        return SqlText(q.FieldByName(QString::fromLatin1(name)).AsString());
    };
    auto row = [&] {
        return voucher() + QStringLiteral(" AND KOD<=>%1 AND STOL<=>%2 AND SIG<=>%3")
                               .arg(text("KOD"), text("STOL"), text("SIG"));
    };

    // a. Identical rows become one row, and their voucher is numbered again.
    q.SetSQL(QStringLiteral("SELECT EV, TIPUS, BIZSZAM, KOD, STOL, SIG FROM mellekl"
                            " GROUP BY EV, TIPUS, BIZSZAM, KOD, STOL, SIG HAVING COUNT(*)>1"));
    for (q.Open(); !q.Eof(); q.Next()) {
        SqlExec(db, QStringLiteral("DELETE FROM mellekl WHERE ") + row());
        SqlExec(db,
                QStringLiteral("INSERT INTO mellekl (EV, TIPUS, BIZSZAM, SORSZAM, KOD, STOL, SIG)"
                               " VALUES (%1, %2, %3, 0, %4, %5, %6)")
                    .arg(q.FieldByName(QStringLiteral("EV")).AsInteger())
                    .arg(text("TIPUS"), text("BIZSZAM"), text("KOD"), text("STOL"), text("SIG")));
        SqlExec(db, QStringLiteral("UPDATE mellekl SET SORSZAM=0 WHERE ") + voucher());
    }
    q.Close();
    // b. Vouchers with numbered and unnumbered rows are numbered again as a whole.
    q.SetSQL(QStringLiteral("SELECT EV, TIPUS, BIZSZAM FROM mellekl GROUP BY EV, TIPUS, BIZSZAM"
                            " HAVING MIN(IFNULL(SORSZAM,0))<1 AND MAX(IFNULL(SORSZAM,0))>0"));
    for (q.Open(); !q.Eof(); q.Next())
        SqlExec(db, QStringLiteral("UPDATE mellekl SET SORSZAM=0 WHERE ") + voucher());
    q.Close();
    // c. 1, 2, ... within each voucher.
    q.SetSQL(QStringLiteral("SELECT EV, TIPUS, BIZSZAM, KOD, STOL, SIG FROM mellekl"
                            " WHERE IFNULL(SORSZAM,0)=0 GROUP BY EV, TIPUS, BIZSZAM, KOD, STOL, SIG"
                            " ORDER BY EV, TIPUS, BIZSZAM"));
    QString previous;
    int number = 0;
    for (q.Open(); !q.Eof(); q.Next()) {
        const QString key = voucher();
        number = key == previous ? number + 1 : 1;
        previous = key;
        SqlExec(db, QStringLiteral("UPDATE mellekl SET SORSZAM=%1 WHERE ").arg(number) + row() +
                        QStringLiteral(" AND IFNULL(SORSZAM,0)=0"));
    }
    return true;
}

namespace {

// The vouchers of the journal to check, their lines with the employee of
// each, and the year's attachment rows: one set per workstation.
struct CheckWorkTables {
    TWorkTable vouchers, lines, rows;
    CheckWorkTables(TUniSQLDatabase &db, const QString &workstationKey)
        : vouchers(db, QStringLiteral("WMELLISHSZUR"), workstationKey),
          lines(db, QStringLiteral("WMELLISHSZUR_BT"), workstationKey),
          rows(db, QStringLiteral("WMELLISHSZUR_M"), workstationKey)
    {
    }
    // The names of the work tables put into a statement written with
    // {V}, {L} and {M} for them.
    QString Named(QString sql) const
    {
        return sql.replace(QStringLiteral("{V}"), vouchers.Sql())
            .replace(QStringLiteral("{L}"), lines.Sql())
            .replace(QStringLiteral("{M}"), rows.Sql());
    }
};

void BuildCheckWorkTables(TUniSQLDatabase &db, const AttachmentCheckOptions &options,
                          const CheckWorkTables &work)
{
    const QList<SqlParam> params{{QStringLiteral("EV"), QString::number(options.year)},
                                 {QStringLiteral("NAPLO"), options.journal.trimmed()},
                                 {QStringLiteral("DOLGOZO"), options.employee}};
    const QString employeeOf = QStringLiteral("SUBSTRING(TRIM(T.GYAZON1),3,2)");
    SqlExec(db,
            work.Named(
                QStringLiteral("CREATE TABLE {V} (EV integer, TIPUS char(2), bizszam char(10));"
                               "CREATE INDEX WMELLISHSZURI1 ON {V} (EV, TIPUS, BIZSZAM);"
                               "INSERT INTO {V} (EV, TIPUS, BIZSZAM)"
                               " SELECT F.EV, F.TIPUS, F.BIZSZAM FROM BIZFEJ F"
                               " WHERE F.EV=:EV AND F.TIPUS=':NAPLO' AND F.JELLEG<>'KJ' AND EXISTS"
                               " (SELECT 1 FROM BIZTET T WHERE T.KAPCSBIZ_EV=F.EV AND"
                               " T.KAPCSBIZ_TIP=F.TIPUS AND T.KAPCSBIZ_BSZ=F.BIZSZAM AND"
                               " T.JELLEG<>'KJ')")),
            params);
    SqlExec(
        db,
        work.Named(QStringLiteral("CREATE TABLE {L} (EV integer, TIPUS char(2), BIZSZAM char(10),"
                                  " KONT1 char(8), KONT2 char(8), DOLGOZO char(2));"
                                  "CREATE INDEX WMELLISHSZUR_BTI1 ON {L} (EV, TIPUS, BIZSZAM);"
                                  "CREATE INDEX WMELLISHSZUR_BTI2 ON {L} (KONT1);"
                                  "CREATE INDEX WMELLISHSZUR_BTI3 ON {L} (KONT2);"
                                  "INSERT INTO {L} SELECT DISTINCT T.EV, T.TIPUS, T.BIZSZAM,"
                                  " T.KONT1, T.KONT2, ") +
                   employeeOf + QStringLiteral(" FROM BIZTET T JOIN {V} W ON ") +
                   SameVoucher(QStringLiteral("W"), QStringLiteral("T")) +
                   QStringLiteral(" WHERE ") + employeeOf + QStringLiteral("<>''") +
                   (options.employee.isEmpty()
                        ? QString()
                        : QStringLiteral(" AND ") + employeeOf + QStringLiteral("=':DOLGOZO'")) +
                   QStringLiteral(";INSERT INTO {L} SELECT DISTINCT T.EV, T.TIPUS,"
                                  " T.BIZSZAM, T.KONT1, T.KONT2, '' FROM BIZTET T JOIN {V} W ON ") +
                   SameVoucher(QStringLiteral("W"), QStringLiteral("T")) +
                   QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM BIZTET U WHERE ") +
                   SameVoucher(QStringLiteral("T"), QStringLiteral("U")) +
                   QStringLiteral(" AND SUBSTRING(TRIM(U.GYAZON1),3,2)<>'')")),
        params);
    SqlExec(db,
            work.Named(QStringLiteral("CREATE TABLE {M} SELECT * FROM mellekl WHERE EV=:EV;"
                                      "CREATE INDEX WMELLISHSZUR_MI1 ON {M}"
                                      " (EV, TIPUS, BIZSZAM, SORSZAM);"
                                      "CREATE INDEX WMELLISHSZUR_MI2 ON {M} (STOL, SIG)")),
            params);
}

} // namespace

void OpenAttachmentCheckRows(TUniSQLQuery &query, TUniSQLDatabase &db,
                             const AttachmentCheckOptions &options, const QStringList &accounts)
{
    // The result is read whole at the open: the tables go when this ends.
    const CheckWorkTables work(db, options.workstationKey);
    BuildCheckWorkTables(db, options, work);

    const QString a = QStringLiteral("A"), b = QStringLiteral("B");
    const QString ofEmployee = options.employee.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" AND EXISTS (SELECT 1 FROM {L} X WHERE ") +
                                         SameVoucher(QStringLiteral("A"), QStringLiteral("X")) +
                                         QStringLiteral(" AND X.DOLGOZO=':DOLGOZO')");
    const QString rowA = QStringLiteral("A.EV, A.TIPUS, A.BIZSZAM, A.SORSZAM, A.KOD kod,"
                                        " A.STOL stol, A.SIG sig, ");
    const QString sortA = QStringLiteral("LPAD(A.SORSZAM,10,'0') RSOR, ") +
                          Padded(QStringLiteral("A.STOL"), QStringLiteral("RSTOL")) +
                          QStringLiteral(", ") +
                          Padded(QStringLiteral("A.SIG"), QStringLiteral("RSIG"));
    const QString noOther = QStringLiteral("'' EV2, '' TIPUS2, '' BIZSZAM2, '' SORSZAM2, '' kod2,"
                                           " '' stol2, '' sig2, ");
    const QString noOtherSort = QStringLiteral(", '' RSOR2, '' RSTOL2, '' RSIG2");
    const QString ofVoucherToCheck =
        QStringLiteral(" JOIN {V} W ON ") + SameVoucher(QStringLiteral("A"), QStringLiteral("W"));
    const QString width = QStringLiteral("%1-%2").arg(High(a), Low(a));

    QString sql =
        // 1: overlapping ranges, each row with one row it overlaps.
        QStringLiteral("SELECT '1' CSOPORT, ") + rowA +
        QStringLiteral("B.EV EV2, B.TIPUS TIPUS2, B.BIZSZAM BIZSZAM2, B.SORSZAM SORSZAM2,"
                       " B.KOD kod2, B.STOL stol2, B.SIG sig2, ") +
        sortA + QStringLiteral(", LPAD(B.SORSZAM,10,'0') RSOR2, ") +
        Padded(QStringLiteral("B.STOL"), QStringLiteral("RSTOL2")) + QStringLiteral(", ") +
        Padded(QStringLiteral("B.SIG"), QStringLiteral("RSIG2")) + QStringLiteral(" FROM {M} A") +
        ofVoucherToCheck +
        QStringLiteral(" JOIN {M} B ON %1<=%2 AND %3<=%4").arg(Low(a), High(b), Low(b), High(a)) +
        QStringLiteral(" AND NOT (B.EV<=>A.EV AND B.TIPUS<=>A.TIPUS AND B.BIZSZAM<=>A.BIZSZAM"
                       " AND B.SORSZAM<=>A.SORSZAM)"
                       " WHERE A.TIPUS<>'NY' AND B.TIPUS<>'NY' AND A.TIPUS=':NAPLO' AND ") +
        width + QStringLiteral("<10000 AND %1-%2<10000").arg(High(b), Low(b)) + ofEmployee +
        // 2: ranges too wide to compare.
        QStringLiteral(" UNION ALL SELECT '2' CSOPORT, ") + rowA + noOther + sortA + noOtherSort +
        QStringLiteral(" FROM {M} A") + ofVoucherToCheck +
        QStringLiteral(" WHERE A.TIPUS<>'NY' AND A.TIPUS=':NAPLO' AND ") + width +
        QStringLiteral(">=10000") + ofEmployee;

    // 3: vouchers that use a rule account and have no attachment.
    QStringList ruleAccounts;
    for (const QString &account : accounts)
        if (!account.trimmed().isEmpty())
            ruleAccounts << account.trimmed();
    if (!ruleAccounts.isEmpty()) {
        const QString list = SqlTextList(ruleAccounts);
        sql +=
            QStringLiteral(" UNION ALL SELECT '3' CSOPORT, A.EV, A.TIPUS, A.BIZSZAM, '' SORSZAM,"
                           " '' kod, '' stol, '' sig, ") +
            noOther + QStringLiteral("'' RSOR, '' RSTOL, '' RSIG") + noOtherSort +
            QStringLiteral(" FROM {V} A WHERE A.TIPUS=':NAPLO' AND NOT EXISTS"
                           " (SELECT 1 FROM {M} M WHERE ") +
            SameVoucher(QStringLiteral("A"), QStringLiteral("M")) +
            QStringLiteral(") AND EXISTS (SELECT 1 FROM {L} X WHERE ") +
            SameVoucher(QStringLiteral("A"), QStringLiteral("X")) +
            QStringLiteral(" AND (TRIM(X.KONT1) IN (%1) OR TRIM(X.KONT2) IN (%1))").arg(list) +
            (options.employee.isEmpty() ? QString() : QStringLiteral(" AND X.DOLGOZO=':DOLGOZO'")) +
            QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY CSOPORT, EV, TIPUS, BIZSZAM, RSOR, kod, RSTOL, RSIG,"
                          " EV2, TIPUS2, BIZSZAM2, RSOR2, kod2, RSTOL2, RSIG2");

    query.Close();
    query.SetDatabase(&db);
    query.SetSQL(work.Named(sql));
    query.ClearParams();
    query.SetParamText(QStringLiteral("NAPLO"), options.journal.trimmed());
    query.SetParamText(QStringLiteral("DOLGOZO"), options.employee);
    query.Open();
}

void RunAttachmentCheck(TUniSQLDatabase &db, const AttachmentListCompany &company,
                        const AttachmentCheckOptions &given)
{
    AttachmentCheckOptions options = given;
    options.journal = options.journal.trimmed();
    options.employee = options.employee.trimmed();
    if (options.employee.size() == 1)
        options.employee.prepend(QLatin1Char('0'));
    try {
        bool connectedHere = false;
        if (!EnsureAttachmentTable(db, connectedHere))
            return;
        const QStringList accounts = AttachmentRuleAccounts(company.alias);
        RepairAttachmentRowNumbers(db);
        TUniSQLQuery q;
        OpenAttachmentCheckRows(q, db, options, accounts);

        AttachmentReport report(QStringLiteral("Mellszur"), q);
        report.SetValue(QStringLiteral("CEGNEV"), company.name);
        report.SetValue(QStringLiteral("CIM"),
                        QStringLiteral("Hibaszűrés: Mellékletekben megadott nyomtatvány "
                                       "azonosítók vizsgálata"));
        report.SetValue(QStringLiteral("DATUM"), options.today.toString(kDateText));
        report.SetValue(QStringLiteral("EVSZAM"), QString::number(options.year));
        report.SetValue(QStringLiteral("FELTETEL"),
                        QStringLiteral("Napló: ") + options.journal +
                            (options.employee.isEmpty()
                                 ? QString()
                                 : QStringLiteral("   Dolgozó: ") + options.employee));
        TWField *caption = report.Field(QStringLiteral("CSOPORTNEV"));
        report.GroupHeader()->OnEnter = [&q, caption](TWBand &) {
            const QString group = q.FieldByName(QStringLiteral("CSOPORT")).AsString();
            if (group == QLatin1String("1"))
                caption->Hint =
                    QStringLiteral("Az alábbi bizonylatok azonosítói között átfedés van:");
            else if (group == QLatin1String("2"))
                caption->Hint = QStringLiteral(
                    "Az alábbi mellélkletek nem vettek részt az összehasonlításban:");
            else
                caption->Hint =
                    QStringLiteral("Az alábbi bizonylatokhoz nincs melléklet rögzítve:");
        };
        TWRPrinterPF printer;
        WriteListLayout(report, printer, QStringLiteral("Mellszur"));
        report.Report()->BeginData(QStringLiteral("Mellszur"));
        // Each row once, beside the first row it overlaps.
        QString previous;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList key;
            for (const char *f :
                 {"CSOPORT", "EV", "TIPUS", "BIZSZAM", "SORSZAM", "kod", "stol", "sig"})
                key << q.FieldByName(QString::fromLatin1(f)).AsString();
            const QString joined = key.join(QChar(0x1F));
            if (joined == previous)
                continue;
            previous = joined;
            report.MainGroup()->ProcessRecord(printer);
        }
        report.Report()->EndData();
        StartListPrinter(QStringLiteral("Mellszur"), company.alias);
    } catch (const std::exception &e) {
        ShowRunError(e);
    }
}

} // namespace wz
