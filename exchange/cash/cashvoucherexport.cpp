#include "exchange/cash/cashvoucherexport.h"

#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/text/codepages.h"

#include <QFile>

namespace wz {

QString SanitizeCsvField(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    return result;
}

QString ProposedCashFileName(const QDate &today, bool receipts, bool payments)
{
    QString name = QStringLiteral("pnz") + today.toString(QStringLiteral("yyMMdd"));
    if (payments)
        name += QStringLiteral("_ki");
    if (receipts)
        name += QStringLiteral("_be");
    return name + QStringLiteral(".csv");
}

namespace {

// The shortest decimal text of an amount: no trailing zeros, "." as point.
QString ShortestAmount(QString text)
{
    if (text.startsWith(QLatin1Char('-')))
        text.remove(0, 1);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace

TCashVoucherExport::TCashVoucherExport(TUniSQLDatabase &company) : m_company(company) {}

int TCashVoucherExport::Write(const CashExportInput &input, const QString &fileName)
{
    const QString temporary = fileName + QStringLiteral(".tmp");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EMessageError(QStringLiteral("A fájl nem írható: ") + fileName);
    int written = 0;
    try {
        if (input.receipts || input.payments) {
            TUniSQLQuery q;
            SqlOpen(q, m_company,
                    QStringLiteral(
                        "SELECT F.BIZSZAM, F.EBIZSZAM, F.DATUM2, F.SZOVEG1, F.SZOVEG2, F.SZOVEG3, "
                        "P.PNEV1, P.PNEV2, F.PENZNEM, "
                        "SUM(CASE WHEN T.KONT1 = ':FKSZ' THEN T.DEV ELSE 0 END) - "
                        "SUM(CASE WHEN T.KONT2 = ':FKSZ' THEN T.DEV ELSE 0 END) AS OSSZEG "
                        "FROM BIZFEJ F JOIN BIZTET T ON T.EV = F.EV AND T.TIPUS = F.TIPUS AND "
                        "T.BIZSZAM = F.BIZSZAM LEFT JOIN PARTNER P ON P.PAZON = T.PAZON "
                        "WHERE F.TIPUS = ':NAPLO' AND F.DATUM2 BETWEEN %1 AND %2 AND "
                        "F.PENZNEM = ':PENZNEM' AND (T.KONT1 = ':FKSZ' OR T.KONT2 = ':FKSZ') AND "
                        "T.IRANY IN ('+', '-') "
                        "GROUP BY F.BIZSZAM, F.EBIZSZAM, F.DATUM2, F.SZOVEG1, F.SZOVEG2, F.SZOVEG3, "
                        "P.PNEV1, P.PNEV2, F.PENZNEM ORDER BY F.BIZSZAM")
                        .arg(FormatSqlDate(input.from), FormatSqlDate(input.to)),
                    {{QStringLiteral("PENZNEM"), input.currency},
                     {QStringLiteral("NAPLO"), input.journal},
                     {QStringLiteral("FKSZ"), input.account}});
            const int rows = q.RecordCount();
            int row = 0;
            for (q.First(); !q.Eof(); q.Next(), ++row) {
                const QString amount = q.FieldByName(QStringLiteral("OSSZEG")).AsString().trimmed();
                const bool receipt = !amount.startsWith(QLatin1Char('-'));
                if (receipt ? input.receipts : input.payments) {
                    auto text = [&](const char *name) {
                        return SanitizeCsvField(q.FieldByName(QString::fromLatin1(name)).AsString().trimmed());
                    };
                    const QString partner =
                        (q.FieldByName(QStringLiteral("PNEV1")).AsString() + QLatin1Char(' ') +
                         q.FieldByName(QStringLiteral("PNEV2")).AsString())
                            .trimmed();
                    const QStringList fields{
                        text("BIZSZAM"),
                        text("EBIZSZAM"),
                        receipt ? QStringLiteral("Bevétel") : QStringLiteral("Kiadás"),
                        q.FieldByName(QStringLiteral("DATUM2")).AsDate().toString(QStringLiteral("yyyy.MM.dd")),
                        text("SZOVEG1"),
                        text("SZOVEG2"),
                        text("SZOVEG3"),
                        SanitizeCsvField(partner),
                        ShortestAmount(amount),
                        text("PENZNEM"),
                        QStringLiteral("\"\"")};
                    const QByteArray line =
                        EncodeText(fields.join(QLatin1Char(';')) + QStringLiteral("\r\n"),
                                   CodePage::Windows1250);
                    if (file.write(line) != line.size())
                        throw EMessageError(QStringLiteral("A fájl nem írható: ") + fileName);
                    ++written;
                }
                if (OnProgress)
                    OnProgress(row, rows);
            }
        }
        if (!file.flush())
            throw EMessageError(QStringLiteral("A fájl nem írható: ") + fileName);
        file.close();
        QFile::remove(fileName);
        if (!QFile::rename(temporary, fileName))
            throw EMessageError(QStringLiteral("A fájl nem írható: ") + fileName);
    } catch (...) {
        file.close();
        QFile::remove(temporary);
        throw;
    }
    return written;
}

} // namespace wz
