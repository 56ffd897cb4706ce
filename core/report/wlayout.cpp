// The page template (.frm) and the field list (.def) of a band report.
#include "core/report/wreport.h"

#include "core/platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace wz {

namespace {

const QString Declaration = QString::fromLatin1(ReportFileDeclaration);

// An item of a band as the template shows it.
struct TMezo {
    int top = 0, left = 0, width = 0, height = 0;
    QString fontName; // at most 20 characters
    QString text;
    int fontSize = 0;
    bool bold = false, italic = false, underline = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    int borderSize = 0;
    QString name;
};

// The bands of the report in the order they stand: the report's own (page
// header and footer), then each group's, a subgroup's in its place.
void CollectBands(const QWidget *parent, std::vector<TWBand *> &bands)
{
    for (QObject *child : parent->children()) {
        if (auto *band = dynamic_cast<TWBand *>(child))
            bands.push_back(band);
        else if (auto *group = dynamic_cast<TWGroup *>(child))
            CollectBands(group, bands);
    }
}

std::vector<TWBand *> BandsOf(const TWreport &report)
{
    std::vector<TWBand *> bands;
    CollectBands(&report, bands);
    return bands;
}

// Where the field list and the template go: the report definition folder
// when set, else the caller's folder.
QString DefinitionPath(const QString &folder, const QString &file)
{
    const QString &definitionFolder = ReportDefinitionFolder();
    return ResolveIn(definitionFolder.isEmpty() ? folder : definitionFolder, file);
}

int PointSize(const QFont &font)
{
    if (font.pointSize() > 0)
        return font.pointSize();
    return font.pointSizeF() > 0 ? qRound(font.pointSizeF()) : QFontInfo(font).pointSize();
}

TMezo ItemRecord(const TWItem &item)
{
    TMezo m;
    m.top = item.y();
    m.left = item.x();
    m.width = item.width();
    m.height = item.height();
    m.fontName = item.font().family().left(20);
    if (dynamic_cast<const TWLabel *>(&item))
        m.text = item.text();
    else if (dynamic_cast<const TWField *>(&item))
        m.text = u'[' + item.objectName() + u']';
    else
        m.text = QStringLiteral("[PageNo]");
    m.fontSize = PointSize(item.font());
    m.bold = item.font().bold();
    m.italic = item.font().italic();
    m.underline = item.font().underline();
    m.alignment = item.alignment() & Qt::AlignHorizontal_Mask;
    m.borderSize = item.Bordersize;
    m.name = item.objectName();
    return m;
}

QString InlineLine(const TMezo &m)
{
    // The report printer has no such fonts: every "M..." font (MS Sans
    // Serif) prints as Times New Roman.
    const QString font =
        m.fontName.startsWith(u'M') ? QStringLiteral("Times New Roman") : m.fontName;
    QString line = QStringLiteral("<inline-sequence font-family=\"%1\" font-size=\"%2\"")
                       .arg(font)
                       .arg(m.fontSize);
    if (m.italic)
        line += QStringLiteral(" font-style=\"italic\" ");
    if (m.bold)
        line += QStringLiteral(" font-wight=\"bold\" ");
    if (m.underline)
        line += QStringLiteral(" font-decoration=\"underline\" ");
    line += QStringLiteral(" text-align=\"");
    if (m.alignment & Qt::AlignRight)
        line += QStringLiteral("right\">");
    else if (m.alignment & Qt::AlignHCenter)
        line += QStringLiteral("center\">");
    else
        line += QStringLiteral("left\">");
    return line;
}

// A template in the given folder that this writer wrote (its declaration
// line) and that is not one of the shipped templates.
bool IsOwnStaleTemplate(const QString &path)
{
    const QString shipped = QFileInfo(ResolvePath(ProgramDirectory() + QStringLiteral("sema/alap")))
                                .canonicalFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!shipped.isEmpty() && canonical.startsWith(shipped + u'/', Qt::CaseInsensitive))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.readLine().trimmed() == Declaration.toLatin1();
}

} // namespace

void TWreport::WriteFieldList(const QString &folder, const QString &name)
{
    QString fields;
    for (TWBand *band : BandsOf(*this))
        for (QObject *child : band->children())
            if (auto *field = dynamic_cast<TWField *>(child))
                fields += u'[' + field->objectName() + QStringLiteral("],");
    TextFile file(DefinitionPath(folder, name + QStringLiteral(".def")));
    file.Rewrite();
    file.WriteLine(Declaration);
    file.WriteLine(QStringLiteral("<MEZOK>"));
    file.WriteLine(fields);
    file.WriteLine(QStringLiteral("</MEZOK>"));
    file.Close();
}

void TWreport::WriteLayout(const QString &folder, const QString &name)
{
    runningTop = 0;
    WriteFieldList(folder, name);

    const QString fileName = name + QStringLiteral(".frm");
    const QString target = DefinitionPath(folder, fileName);
    // A template of an earlier run left in the caller's folder would be
    // found before the new one; shipped and hand-made templates stay.
    const QString stale = ResolveIn(folder, fileName);
    if (stale != target && QFileInfo(stale).isFile() && IsOwnStaleTemplate(stale))
        QFile::remove(stale);

    TextFile file(target);
    file.Rewrite();
    for (const char *line :
         {ReportFileDeclaration, "<root>", "   <layout-master-set>", "   <simple-page-master",
          "     page-master-name=\"PAGE0\"", "     page-height=\"380MM\"",
          "     page-width=\"210MM\">", "</simple-page-master>", "</layout-master-set>",
          "<page-sequence>", LayoutSequenceOpen, "<flow section-name=\"xsl-body\">"})
        file.WriteLine(QString::fromLatin1(line));
    for (TWBand *band : BandsOf(*this))
        WriteBandBlock(file, *band);
    for (const char *line : {"</flow>", LayoutSequenceClose, "</page-sequence>", "</root>"})
        file.WriteLine(QString::fromLatin1(line));
    file.Close();
}

void TWreport::WriteBandBlock(TextFile &file, TWBand &band)
{
    std::vector<TMezo> items;
    for (QObject *child : band.children()) {
        auto *item = dynamic_cast<TWItem *>(child);
        if (item &&
            (item->Tag() == TagField || item->Tag() == TagLabel || item->Tag() == TagPageNo))
            items.push_back(ItemRecord(*item));
    }
    std::stable_sort(items.begin(), items.end(), [](const TMezo &a, const TMezo &b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });

    const auto *header = dynamic_cast<const TWHeader *>(&band);
    QString open = QStringLiteral("<block ID=\"%1\" top=\"%2\" left=\"0\" width=\"%3\" "
                                  "height=\"%4\" minspace=\"%5\"")
                       .arg(band.objectName())
                       .arg(runningTop)
                       .arg(band.width())
                       .arg(band.height())
                       .arg(band.MinSpaceInpage);
    if (header)
        open += QStringLiteral(" repeatnewpage=\"%1\"")
                    .arg(header->RepeatNewpage ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    open += QStringLiteral(" border-width=\"%1\">").arg(band.BorderSize);
    file.WriteLine(open);

    for (const TMezo &m : items) {
        file.WriteLine(QStringLiteral("<block  top=\"%1\" left=\"%2\" width=\"%3\" height=\"%4\" "
                                      "border-width=\"%5\">")
                           .arg(m.top)
                           .arg(m.left)
                           .arg(m.width)
                           .arg(m.height)
                           .arg(m.borderSize));
        file.WriteLine(InlineLine(m));
        file.WriteLine(m.text);
        file.WriteLine(QStringLiteral("</inline-sequence>"));
        file.WriteLine(QStringLiteral("</block>"));
    }
    file.WriteLine(QStringLiteral("</block>"));
    runningTop += band.height();
}

} // namespace wz
