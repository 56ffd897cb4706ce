#include "core/browser/datasetexport.h"

#include "core/browser/fielddisplay.h"
#include "core/text/textfile.h"
#include "core/text/texthelpers.h"

#include <cmath>
#include <vector>

namespace wz {

namespace {

QString XmlText(QString text)
{
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    return text;
}

QString HtmlText(QString text)
{
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return text;
}

// The dataset from its first record; the fields that may leave the program.
std::vector<TSqlField *> StartExport(Tunisqldataset &dataset)
{
    dataset.Open();
    dataset.First();
    return ExportedFields(dataset);
}

QString Attribute(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value +
           QLatin1Char('"');
}

} // namespace

QString ExportTypeName(const TSqlField &field)
{
    switch (field.DataType()) {
    case TFieldType::String:
        return QStringLiteral("STRING");
    case TFieldType::Integer:
        return QStringLiteral("INTEGER");
    case TFieldType::Float:
        return QStringLiteral("FLOAT");
    case TFieldType::Date:
        return QStringLiteral("DATE");
    case TFieldType::DateTime:
        return QStringLiteral("DATETIME");
    case TFieldType::Time:
        break;
    }
    return QStringLiteral("VARIANT");
}

void ExportDataSetXml(Tunisqldataset &dataset, const QString &fileName, bool tableForm,
                      const QString &title)
{
    const std::vector<TSqlField *> fields = StartExport(dataset);
    const TFieldDisplays &displays = FieldDisplays(dataset);
    const QString safeTitle = XmlText(QString(title).replace(QLatin1Char('"'), QLatin1Char('\'')));
    TextFile f(fileName);
    f.Rewrite();
    f.WriteLine(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"));
    if (tableForm) {
        f.WriteLine(QStringLiteral("<?xml-stylesheet href=\"xml-table.xsl\" "));
        f.WriteLine(QStringLiteral("         type=\"text/xsl\" "));
        f.WriteLine(QStringLiteral("         title=\" XML táblázat\" ?>"));
        f.WriteLine(QStringLiteral("<TABLE TITLE=\"") + safeTitle + QStringLiteral("\">"));
        f.WriteLine(QStringLiteral("<TH>"));
        for (TSqlField *field : fields) {
            const long width = std::lround(displays.DisplayWidth(*field) * 2.5);
            const QStringList attributes{
                Attribute("NAME", field->FieldName()),
                Attribute("TYPE", ExportTypeName(*field)),
                Attribute("SIZE", QString::number(field->Size())),
                Attribute("LABEL", XmlText(displays.DisplayLabel(*field))),
                Attribute("WIDTH", QString::number(width)),
            };
            f.WriteLine(QStringLiteral("  <TD") + attributes.join(QLatin1Char(' ')) +
                        QLatin1Char('>') + field->FieldName() + QStringLiteral("</TD>"));
        }
        f.WriteLine(QStringLiteral("</TH>"));
        for (; !dataset.Eof(); dataset.Next()) {
            f.WriteLine(QStringLiteral("<TR>"));
            QString line = QStringLiteral("  ");
            for (TSqlField *field : fields)
                line +=
                    QStringLiteral("<TD>") + XmlText(DisplayText(*field)) + QStringLiteral("</TD>");
            f.WriteLine(line);
            f.WriteLine(QStringLiteral("</TR>"));
        }
        f.WriteLine(QStringLiteral("</TABLE>"));
    } else {
        f.WriteLine(QStringLiteral("<?xml-stylesheet href=\"xml-data.xsl\" "));
        f.WriteLine(QStringLiteral("         type=\"text/xsl\" "));
        f.WriteLine(QStringLiteral("         title=\"XML adatok\" ?>"));
        f.WriteLine(QStringLiteral("<DATATABLE TITLE=\"") + safeTitle + QStringLiteral("\">"));
        for (; !dataset.Eof(); dataset.Next()) {
            f.WriteLine(QStringLiteral("<RECORD>"));
            for (TSqlField *field : fields)
                f.WriteLine(QLatin1Char('<') + field->FieldName() + QLatin1Char('>') +
                            XmlText(DisplayText(*field)) + QStringLiteral("</") +
                            field->FieldName() + QLatin1Char('>'));
            f.WriteLine(QStringLiteral("</RECORD>"));
        }
        f.WriteLine(QStringLiteral("</DATATABLE>"));
    }
    f.Close();
}

void ExportDataSetCsv(Tunisqldataset &dataset, const QString &fileName, QChar separator,
                      bool quoteTexts, bool headerLine)
{
    const std::vector<TSqlField *> fields = StartExport(dataset);
    const TFieldDisplays &displays = FieldDisplays(dataset);
    TextFile f(fileName);
    f.Rewrite();
    if (headerLine) {
        QString line;
        for (TSqlField *field : fields) {
            const QString label = SpreadsheetText(displays.DisplayLabel(*field));
            line += (quoteTexts ? QLatin1Char('"') + label + QLatin1Char('"') : label) + separator;
        }
        f.WriteLine(line);
    }
    for (; !dataset.Eof(); dataset.Next()) {
        QString line;
        for (TSqlField *field : fields) {
            const bool text = field->DataType() == TFieldType::String;
            QString value = text ? SpreadsheetText(DisplayText(*field)) : DisplayText(*field);
            if (quoteTexts) {
                value.replace(QLatin1Char('"'), QLatin1Char('\''));
                if (text)
                    value = QLatin1Char('"') + value + QLatin1Char('"');
            } else {
                value.replace(separator, QLatin1Char(' '));
            }
            line += value + separator;
        }
        f.WriteLine(line);
    }
    f.Close();
}

void ExportDataSetHtml(Tunisqldataset &dataset, const QString &fileName, const QString &title,
                       bool centre, bool columnHeadings)
{
    const std::vector<TSqlField *> fields = StartExport(dataset);
    const TFieldDisplays &displays = FieldDisplays(dataset);
    const QString safeTitle = HtmlText(title);
    TextFile f(fileName);
    f.Rewrite();
    f.WriteLine(QStringLiteral("<HTML>"));
    f.WriteLine(QStringLiteral("<HEAD>"));
    f.WriteLine(QStringLiteral("<TITLE>") + safeTitle + QStringLiteral("</TITLE>"));
    f.WriteLine(QStringLiteral("</HEAD>"));
    f.WriteLine(QStringLiteral("<BODY>"));
    f.WriteLine(QStringLiteral("<CENTER><H1>") + safeTitle + QStringLiteral("</H1></CENTER>"));
    if (centre)
        f.WriteLine(QStringLiteral("<CENTER>"));
    f.WriteLine(QStringLiteral("<TABLE BORDER=\"1\">"));
    if (columnHeadings) {
        f.WriteLine(QStringLiteral("<TR>"));
        QString line;
        for (TSqlField *field : fields)
            line += QStringLiteral("<TH>") + HtmlText(displays.DisplayLabel(*field)) +
                    QStringLiteral("</TH>");
        f.WriteLine(line);
        f.WriteLine(QStringLiteral("</TR>"));
    }
    for (; !dataset.Eof(); dataset.Next()) {
        f.WriteLine(QStringLiteral("<TR>"));
        QString line = QStringLiteral("  ");
        for (TSqlField *field : fields)
            line += QStringLiteral("<TD>") + HtmlText(DisplayText(*field)) +
                    QStringLiteral("&nbsp;</TD>");
        f.WriteLine(line);
        f.WriteLine(QStringLiteral("</TR>"));
    }
    f.WriteLine(QStringLiteral("</TABLE>"));
    if (centre)
        f.WriteLine(QStringLiteral("</CENTER>"));
    f.WriteLine(QStringLiteral("</BODY>"));
    f.Close();
}

} // namespace wz
