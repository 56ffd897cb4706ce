#include "reportprinter/printersetupfile.h"

#include "core/platform/paths.h"
#include "core/settings/biginifile.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace {

const QString Section = QStringLiteral("PRINTERSETUP");

QString marginsText(const QMarginsF &m)
{
    return QStringLiteral("%1,%2,%3,%4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}

bool parseMargins(const QString &text, QMarginsF &m)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toDouble(&ok);
        if (!ok || v[i] < 0)
            return false;
    }
    m = QMarginsF(v[0], v[1], v[2], v[3]);
    return true;
}

} // namespace

bool SavePrinterSetup(const QString &fileName, const QPrinter &printer, const QString &printerName,
                      bool extended)
{
    wz::TBigIniFile ini(wz::ResolvePath(fileName));
    const QPageLayout layout = printer.pageLayout();
    ini.EraseSection(Section);
    ini.WriteString(Section, QStringLiteral("PRINTER"), printerName);
    ini.WriteString(Section, QStringLiteral("PAGESIZE"), layout.pageSize().key());
    ini.WriteString(Section, QStringLiteral("ORIENTATION"),
                    layout.orientation() == QPageLayout::Landscape ? QStringLiteral("L")
                                                                   : QStringLiteral("P"));
    ini.WriteString(Section, QStringLiteral("MARGINS"),
                    marginsText(layout.margins(QPageLayout::Millimeter)));
    if (extended) {
        ini.WriteInteger(Section, QStringLiteral("DUPLEX"), printer.duplex());
        ini.WriteInteger(Section, QStringLiteral("COLORMODE"), printer.colorMode());
        ini.WriteInteger(Section, QStringLiteral("PAPERSOURCE"), printer.paperSource());
        ini.WriteInteger(Section, QStringLiteral("RESOLUTION"), printer.resolution());
    }
    ini.UpdateFile();
    return QFileInfo::exists(wz::ResolvePath(fileName));
}

bool LoadPrinterSetup(const QString &fileName, QPrinter &printer, const QString &printerName,
                      bool extended)
{
    const QString path = wz::ResolvePath(fileName);
    if (!QFileInfo(path).isFile())
        return false;
    const wz::TBigIniFile ini(path);
    if (ini.ReadString(Section, QStringLiteral("PRINTER"), QString()) != printerName)
        return false;
    QPageLayout layout = printer.pageLayout();
    const QString sizeKey = ini.ReadString(Section, QStringLiteral("PAGESIZE"), QString());
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
        if (size.isValid() && size.key() == sizeKey) {
            layout.setPageSize(size);
            break;
        }
    }
    layout.setOrientation(ini.ReadString(Section, QStringLiteral("ORIENTATION"), QString()) ==
                                  QLatin1String("L")
                              ? QPageLayout::Landscape
                              : QPageLayout::Portrait);
    QMarginsF margins;
    if (parseMargins(ini.ReadString(Section, QStringLiteral("MARGINS"), QString()), margins)) {
        layout.setUnits(QPageLayout::Millimeter);
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(margins);
    }
    printer.setPageLayout(layout);
    if (extended) {
        printer.setDuplex(static_cast<QPrinter::DuplexMode>(
            ini.ReadInteger(Section, QStringLiteral("DUPLEX"), printer.duplex())));
        printer.setColorMode(static_cast<QPrinter::ColorMode>(
            ini.ReadInteger(Section, QStringLiteral("COLORMODE"), printer.colorMode())));
        printer.setPaperSource(static_cast<QPrinter::PaperSource>(
            ini.ReadInteger(Section, QStringLiteral("PAPERSOURCE"), printer.paperSource())));
        const int resolution = ini.ReadInteger(Section, QStringLiteral("RESOLUTION"), 0);
        if (resolution > 0)
            printer.setResolution(resolution);
    }
    return true;
}
