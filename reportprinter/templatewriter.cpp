#include "reportprinter/templatewriter.h"

#include "core/platform/paths.h"
#include "core/text/layoutsequence.h"
#include "reportprinter/reportcodepage.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

QString attr(const char *name, const QString &value)
{
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), value);
}

// A text value: escaped, so that quotes and "<" in it read back whole.
QString textAttr(const char *name, const QString &value)
{
    return attr(name, EscapeTemplateText(value));
}

QString attr(const char *name, int value)
{
    return attr(name, QString::number(value));
}

QString blockGeometry(const TTemplateElement &e)
{
    return QStringLiteral("<block") + attr("left", e.left) + attr("top", e.top) +
           attr("height", e.height) + attr("width", e.width);
}

QString alignmentText(TAlignment a)
{
    switch (a) {
    case TAlignment::Right:
        return QStringLiteral("right");
    case TAlignment::Center:
        return QStringLiteral("center");
    case TAlignment::Left:
        break;
    }
    return QStringLiteral("left");
}

void appendElement(QStringList &lines, const TTemplateElement &e)
{
    const int border = e.frame ? e.borderWidth : 0;
    switch (e.Kind()) {
    case TElementKind::Text:
    case TElementKind::DataField: {
        lines << blockGeometry(e) + attr("word-wrap", e.wordWrap ? "I" : "N") +
                     attr("border-width", border) + QLatin1Char('>');
        QString seq = QStringLiteral("<inline-sequence") + textAttr("font-family", e.fontName) +
                      attr("font-size", e.fontSize) + QLatin1Char(' ');
        if (e.italic)
            seq += QStringLiteral("font-style=\"italic\" ");
        if (e.underline)
            seq += QStringLiteral("font-decoration=\"underline\" ");
        if (e.bold)
            seq += QStringLiteral("font-wight=\"bold\" ");
        seq += QStringLiteral("text-align=\"%1\">").arg(alignmentText(e.alignment));
        lines << seq;
        lines += EscapeTemplateText(e.text).split(QLatin1Char('\n'));
        lines << QStringLiteral("</inline-sequence>");
        break;
    }
    case TElementKind::Picture:
        // A picture's frame is printed, so it is kept with the picture.
        lines << blockGeometry(e) + (border > 0 ? attr("border-width", border) : QString()) +
                     QLatin1Char('>');
        lines << QStringLiteral("<inline-graphic") + textAttr("href", e.text) +
                     QStringLiteral("/>");
        break;
    case TElementKind::Line:
        lines << blockGeometry(e) + QLatin1Char('>');
        lines << QStringLiteral("<inline-rule") + attr("length", e.width) +
                     attr("width", e.height) + QStringLiteral("/>");
        break;
    case TElementKind::Unknown:
        return;
    }
    lines << QStringLiteral("</block>");
}

QString writeLines(const QString &fileName, const QStringList &lines)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString() + QStringLiteral(": ") + fileName;
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += reportprinter::EncodeReportText(line) + "\r\n";
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString() + QStringLiteral(": ") + fileName;
    return QString();
}

} // namespace

QStringList TemplateLines(const TTemplate &tpl)
{
    const bool portrait = tpl.orientation == TOrientation::Portrait;
    QStringList lines{
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QStringLiteral("<root>"),
        QStringLiteral("<layout-master-set>"),
        QStringLiteral("<simple-page-master"),
        QStringLiteral("  page-master-name=\"PAGE0\""),
        QStringLiteral("  page-height=\"%1\"").arg(portrait ? "380MM" : "210MM"),
        QStringLiteral("  page-width=\"%1\">").arg(portrait ? "210MM" : "380MM"),
        QStringLiteral("</simple-page-master>"),
        QStringLiteral("</layout-master-set>"),
        QStringLiteral("<page-sequence>"),
        QString::fromLatin1(wz::LayoutSequenceOpen),
        QStringLiteral("<flow section-name=\"xsl-body\">"),
    };
    for (const TTemplateSection &s : tpl.sections) {
        if (s.name.isEmpty() || s.name == QLatin1String("MEZOK"))
            continue;
        lines << QStringLiteral("<block") + attr("ID", s.name) + attr("left", s.left) +
                     attr("top", s.top) + attr("height", s.height) + attr("width", s.width) +
                     attr("minspace", s.minSpace) +
                     attr("border-width", s.frame ? s.borderWidth : 0) + QLatin1Char('>');
        for (const TTemplateElement &e : s.elements)
            appendElement(lines, e);
        lines << QStringLiteral("</block>");
    }
    lines << QStringLiteral("</flow>") << QString::fromLatin1(wz::LayoutSequenceClose)
          << QStringLiteral("</page-sequence>") << QStringLiteral("</root>");
    return lines;
}

QStringList FieldListLines(const QStringList &fieldList)
{
    QString names;
    for (const QString &name : fieldList)
        names += EscapeTemplateText(name) + QLatin1Char(',');
    return {QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<MEZOK>"), names,
            QStringLiteral("</MEZOK>")};
}

QString FieldListFileFor(const QString &templateFile)
{
    const QFileInfo info(templateFile);
    const QString folder = templateFile.left(templateFile.size() - info.fileName().size());
    QString name = info.fileName().toUpper();
    const qsizetype frm = name.indexOf(QLatin1String(".FRM"));
    name = (frm >= 0 ? name.left(frm) : name) + QStringLiteral(".DEF");
    return wz::ResolvePath(folder + name);
}

QString SaveTemplate(const TTemplate &tpl, const QString &templateFile)
{
    const QString error = writeLines(wz::ResolvePath(templateFile), TemplateLines(tpl));
    if (!error.isEmpty())
        return error;
    return writeLines(FieldListFileFor(templateFile), FieldListLines(tpl.fieldList));
}
