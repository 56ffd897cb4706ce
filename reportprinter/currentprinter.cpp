#include "reportprinter/currentprinter.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

struct Chosen {
    QString name;
    bool pdf = false;
};

Chosen &chosen()
{
    static Chosen c;
    return c;
}

void choosePdfPrinter()
{
    QPrinter &p = CurrentPrinter();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setFontEmbeddingEnabled(true);
    // A printer's usual unprintable edge, so that a page printed without
    // margins does not touch the paper's edge.
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    chosen() = {PdfPrinterName(), true};
}

} // namespace

QPrinter &CurrentPrinter()
{
    // Kept to the end of the process: a printer must not outlive the
    // application object in a static destructor.
    static QPrinter *printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

QString PdfPrinterName()
{
    return QStringLiteral("PDF fájl");
}

QStringList PrinterNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << PdfPrinterName();
    return names;
}

bool SelectPrinter(const QString &name)
{
    if (name == PdfPrinterName()) {
        choosePdfPrinter();
        return true;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return false;
    QPrinter &p = CurrentPrinter();
    p.setOutputFileName(QString());
    p.setOutputFormat(QPrinter::NativeFormat);
    p.setPrinterName(info.printerName());
    chosen() = {info.printerName(), false};
    return true;
}

void ChoosePrinterByName(const QString &name)
{
    if (SelectPrinter(name))
        return;
    const QString standard = QPrinterInfo::defaultPrinterName();
    if (standard.isEmpty() || !SelectPrinter(standard))
        choosePdfPrinter();
}

QString ChosenPrinterName()
{
    return chosen().name;
}

bool PdfPrinterChosen()
{
    return chosen().pdf;
}

void SetPdfTarget(const QString &pdfFile)
{
    if (PdfPrinterChosen())
        CurrentPrinter().setOutputFileName(pdfFile);
}

QString PdfFileFor(const QString &printedFile)
{
    const QFileInfo info(printedFile);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".pdf");
}
