#include "mainwindow/admin/sqlconsole.h"

#include "core/browser/fielddisplay.h"
#include "core/csv/csvexpimp.h"
#include "core/sql/unisqldataset.h"
#include "core/text/textfile.h"
#include "core/text/texthelpers.h"

#include <QMap>
#include <QRegularExpression>

namespace wz {

QList<SqlParameterLine> ParseSqlParameters(const QStringList &lines)
{
    QList<SqlParameterLine> result;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!line.contains(QLatin1String("/* PARAM ")) || equals < 0)
            continue;
        SqlParameterLine p;
        p.line = i;
        p.caption = line.mid(9, equals - 9);
        QString rest = line.mid(equals + 1, 100);
        while (rest.startsWith(QLatin1Char(' ')))
            rest.remove(0, 1);
        qsizetype end = rest.indexOf(QLatin1Char(' '));
        if (end < 0)
            end = rest.indexOf(QLatin1Char('*'));
        p.name = (end < 0 ? rest : rest.left(end)).trimmed();
        result.append(p);
    }
    return result;
}

QString FillSqlParameters(QString text, const QList<SqlParameterLine> &parameters,
                          const QStringList &values)
{
    // One pass over the text, so that a value is never searched again.
    QMap<QString, QString> byName;
    QStringList names;
    for (int i = 0; i < parameters.size(); ++i) {
        const QString name = parameters[i].name.toUpper();
        if (name.isEmpty() || byName.contains(name))
            continue;
        byName.insert(name, values.value(i));
        names << QRegularExpression::escape(name);
    }
    if (names.isEmpty())
        return text;
    const QRegularExpression reference(QStringLiteral(":(") + names.join(QLatin1Char('|')) +
                                           QStringLiteral(")(?![A-Za-z0-9_])"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString filled;
    qsizetype from = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        filled += text.mid(from, m.capturedStart() - from) + byName.value(m.captured(1).toUpper());
        from = m.capturedEnd();
    }
    return filled + text.mid(from);
}

int ExportResultCsv(Tunisqldataset &result, const QString &fileName)
{
    TCSVEXPIMP csv;
    csv.Datasource = &result;
    csv.CSVnev = fileName;
    csv.Elvalaszt = QStringLiteral(";");
    csv.Elsonemkell = false;
    csv.VegereElvalaszto = true;
    csv.OKMsg = true;
    csv.SpreadsheetTexts = true;
    return csv.Export();
}

void WriteResultHtml(Tunisqldataset &result, const QStringList &columnTitles,
                     const QString &fileName, const QString &title, const QDate &date)
{
    auto cell = [](const char *tag, const QString &text) {
        return QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>') + text.toHtmlEscaped() +
               QStringLiteral("</") + QLatin1String(tag) + QLatin1Char('>');
    };
    TextFile f(fileName);
    f.Rewrite();
    for (const char *line : {"<html>", "<body>", "<center>"})
        f.WriteLine(QString::fromLatin1(line));
    f.WriteLine(cell("h1", title) + QStringLiteral("<h2></h2>"));
    f.WriteLine(cell("h3", DateToText(date)));
    f.WriteLine(QStringLiteral("<table border=0 width=100%>"));
    f.WriteLine(QStringLiteral("<tr>"));
    for (const QString &column : columnTitles)
        f.WriteLine(cell("th", column));
    f.WriteLine(QStringLiteral("</tr>"));
    for (result.First(); !result.Eof(); result.Next()) {
        f.WriteLine(QStringLiteral("<tr>"));
        for (int i = 0; i < result.FieldCount(); ++i)
            f.WriteLine(cell("td", DisplayText(result.Fields(i))));
        f.WriteLine(QStringLiteral("</tr>"));
    }
    for (const char *line : {"</table>", "</center>", "</body>", "</html>"})
        f.WriteLine(QString::fromLatin1(line));
    f.Close();
}

} // namespace wz
