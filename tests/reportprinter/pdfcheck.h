#pragma once
// Reading back a printed PDF with the poppler tools: its page count, the
// text of a page and whether every font is embedded.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace wztest {

inline QString PdfTool(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PdfPageCount(const QString &pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PdfTool("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of page n (from 1), blanks of the layout squeezed to one.
inline QString PdfPageText(const QString &pdf, int page)
{
    QString text = PdfTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page),
                                         "-layout", pdf, "-"});
    return text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// The fonts' lines of pdffonts: "yes" in the "emb" column for every font.
inline bool PdfFontsEmbedded(const QString &pdf)
{
    const QStringList lines =
        PdfTool("pdffonts", {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() < 3)
        return false;
    for (const QString &line : lines.mid(2)) {
        // name type encoding emb sub uni object ID
        const QStringList cols = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (cols.size() < 7 || cols[cols.size() - 5] != QLatin1String("yes"))
            return false;
    }
    return true;
}

} // namespace wztest
