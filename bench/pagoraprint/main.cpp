// Merges an account card of 50,000 lines (about 1,000 pages) with its page
// template and prints it to a PDF file through the report printer's page
// printing; in the same run Qt alone draws the same texts, in the same
// fonts and places, onto as many PDF pages. The two sides alternate, each
// keeps the best of three rounds; prints both times and their ratio against
// the goal, checks that both PDF files have the same pages with the same
// texts (pdftotext), and exits non-zero on a miss.
//
//   bench_pagoraprint [HOST PORT]     (bench/run.sh passes a server; not used)
#include "core/report/wreport.h"
#include "reportprinter/currentprinter.h"
#include "reportprinter/ftpreview.h"
#include "reportprinter/pageprinter.h"
#include "reportprinter/reportcodepage.h"
#include "reportprinter/reportmerge.h"
#include "reportprinter/reporttemplate.h"
#include "reportprinter/templatereader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "support/benchrun.h"

#include <cstdio>

namespace {

constexpr int Accounts = 10;
constexpr int LinesPerAccount = 5000;

QStringList Block(int top, int left, int width, const QString &font, int size, bool bold,
                  const char *align, const QString &text)
{
    return {QStringLiteral("<block  top=\"%1\" left=\"%2\" width=\"%3\" height=\"16\" "
                           "border-width=\"0\">")
                .arg(top)
                .arg(left)
                .arg(width),
            QStringLiteral("<inline-sequence font-family=\"%1\" font-size=\"%2\"%3 "
                           "text-align=\"%4\">")
                .arg(font)
                .arg(size)
                .arg(bold ? QStringLiteral("  font-wight=\"bold\" ") : QString())
                .arg(QString::fromLatin1(align)),
            text, QStringLiteral("</inline-sequence>"), QStringLiteral("</block>")};
}

QStringList Section(const QString &id, int top, int height, const QList<QStringList> &elements)
{
    QStringList l{QStringLiteral("<block ID=\"%1\" top=\"%2\" left=\"0\" width=\"645\" "
                                 "height=\"%3\" minspace=\"0\" border-width=\"0\">")
                      .arg(id)
                      .arg(top)
                      .arg(height)};
    for (const QStringList &e : elements)
        l += e;
    l << QStringLiteral("</block>");
    return l;
}

// The title 8 mm, the account header 5 mm, lines 4.75 mm: 50 lines a page.
QString TemplateText()
{
    const QString tnr = QStringLiteral("Times New Roman"), arial = QStringLiteral("Arial");
    QStringList l{QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"),
                  QStringLiteral("<root>"),
                  QStringLiteral("<layout-master-set>"),
                  QStringLiteral("<simple-page-master page-master-name=\"PAGE0\" "
                                 "page-height=\"380MM\" page-width=\"210MM\">"),
                  QStringLiteral("</simple-page-master>"),
                  QStringLiteral("</layout-master-set>"),
                  QStringLiteral("<page-sequence>"),
                  QString::fromLatin1(wz::LayoutSequenceOpen),
                  QStringLiteral("<flow section-name=\"xsl-body\">")};
    l += Section(QStringLiteral("Cim"), 0, 32,
                 {Block(4, 10, 300, tnr, 14, true, "left", QStringLiteral("Folyószámla karton"))});
    l += Section(QStringLiteral("SzamlaFej"), 32, 20,
                 {Block(2, 10, 100, tnr, 9, true, "left", QStringLiteral("[SZAMLA]")),
                  Block(2, 120, 300, arial, 9, false, "left", QStringLiteral("[SZNEV]")),
                  Block(2, 560, 80, tnr, 9, false, "right", QStringLiteral("[PageNo]"))});
    l += Section(QStringLiteral("Sor"), 52, 19,
                 {Block(1, 10, 80, tnr, 9, false, "left", QStringLiteral("[DATUM]")),
                  Block(1, 100, 90, tnr, 9, false, "left", QStringLiteral("[BIZSZAM]")),
                  Block(1, 200, 250, tnr, 9, false, "left", QStringLiteral("[SZOVEG]")),
                  Block(1, 460, 120, tnr, 9, false, "right", QStringLiteral("[OSSZEG]"))});
    l += Section(QStringLiteral("SzamlaLab"), 71, 20,
                 {Block(2, 300, 100, tnr, 9, true, "left", QStringLiteral("Összesen:")),
                  Block(2, 460, 120, tnr, 9, true, "right", QStringLiteral("[OSSZ]"))});
    l << QStringLiteral("</flow>") << QString::fromLatin1(wz::LayoutSequenceClose)
      << QStringLiteral("</page-sequence>") << QStringLiteral("</root>");
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString FieldListText()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<MEZOK>\r\n"
                          "[SZAMLA],[SZNEV],[PageNo],[DATUM],[BIZSZAM],[SZOVEG],[OSSZEG],[OSSZ],"
                          "\r\n</MEZOK>\r\n");
}

QByteArray DataFile()
{
    QString s;
    s.reserve(LinesPerAccount * Accounts * 140);
    s += QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<REPORT>\r\n"
                        "<info Title=\"Folyószámla karton\" Email=\"\" Fax=\"\">\r\n</info>\r\n"
                        "<GROUP ID=\"Osszes\">\r\n<HEADER ID=\"Cim\">\r\n</HEADER>\r\n");
    const QStringList names{"Kőműves Bt",   "Fűrész Kft", "Árvíztűrő Zrt", "Ügyes Kft", "Őszi Bt",
                            "Szűcs és Tsa", "Él-Út Kft",  "Híd Zrt",       "Ökör Bt",   "Tűz Kft"};
    for (int a = 0; a < Accounts; ++a) {
        s += QStringLiteral("<GROUP ID=\"Szamla\">\r\n<HEADER ID=\"SzamlaFej\">\r\n"
                            "SZAMLA=%1\r\nSZNEV=%2\r\nPageNo=RESET\r\n</HEADER>\r\n")
                 .arg(311000 + a)
                 .arg(names[a]);
        double total = 0;
        for (int i = 1; i <= LinesPerAccount; ++i) {
            const int whole = 1000 + (i * 37) % 900000;
            total += whole + 0.5;
            s += QStringLiteral("<DETAIL ID=\"Sor\" height=\"019\">\r\nDATUM=2024.%1.%2\r\n"
                                "BIZSZAM=KI/%3\r\nSZOVEG=Számla kiegyenlítés %4\r\n"
                                "OSSZEG=%5 %6.50\r\n</DETAIL>\r\n")
                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(a * LinesPerAccount + i, 6, 10, QLatin1Char('0'))
                     .arg(i)
                     .arg(whole / 1000)
                     .arg(whole % 1000, 3, 10, QLatin1Char('0'));
        }
        s += QStringLiteral("<FOOTER ID=\"SzamlaLab\">\r\nOSSZ=%1\r\n</FOOTER>\r\n</GROUP>\r\n")
                 .arg(total, 0, 'f', 2);
    }
    s += QStringLiteral("</GROUP>\r\n</REPORT>\r\n");
    return reportprinter::EncodeReportText(s);
}

bool Write(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Qt alone: the same texts in the same fonts at the same places, one
// drawText each, onto as many PDF pages.
qint64 QtAlone(const std::vector<TPage> &pages, const QString &pdf)
{
    QElapsedTimer timer;
    timer.start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(CurrentPrinter().pageLayout());
    printer.setOutputFileName(pdf);
    QPainter painter(&printer);
    const double sx = printer.width() / 210.0, sy = printer.height() / 275.0;
    QHash<QString, QFont> fonts;
    QString current;
    bool first = true;
    for (const TPage &page : pages) {
        if (!first)
            printer.newPage();
        first = false;
        for (const TElem &e : page.elements) {
            if (!e.IsText())
                continue;
            const QString key = e.fontName + QString::number(e.size) + (e.bold ? u'B' : u'N');
            if (key != current) {
                auto it = fonts.find(key);
                if (it == fonts.end()) {
                    QFont f(e.fontName, e.size);
                    f.setBold(e.bold);
                    it = fonts.insert(key, f);
                }
                painter.setFont(*it);
                current = key;
            }
            painter.drawText(QPointF(e.x1 * sx, e.y1 * sy + painter.fontMetrics().ascent()),
                             e.text);
        }
    }
    painter.end();
    return timer.elapsed();
}

// The texts of a PDF file page by page, as pdftotext reads them; empty when
// it cannot be read.
QStringList PdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    if (!Write(folder + "KARTON.frm", reportprinter::EncodeReportText(TemplateText())) ||
        !Write(folder + "KARTON.def", reportprinter::EncodeReportText(FieldListText())) ||
        !Write(folder + "KARTON.xml", DataFile())) {
        std::fprintf(stderr, "cannot write the report files\n");
        return 1;
    }
    TTemplate tpl;
    const TTemplateLoadResult loaded = LoadTemplate(tpl, folder + "KARTON.FRM");
    if (!loaded.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(loaded.error));
        return 1;
    }
    ChoosePrinterByName(PdfPrinterName());

    // Merge and print, as the PRINT run does, and Qt alone, by turns.
    ShortestTime ours, qtAlone;
    double mergeOfBest = 0; // the merge's share of our best round
    std::vector<TPage> pages;
    for (int round = 0; round < kBenchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        TFtPreview store(folder);
        TReportMerge merge(tpl, TMergeScale{});
        merge.MergeReportData(folder + "KARTON.xml", store, TMergeMode::GR);
        const double merged = timer.nsecsElapsed() / 1e9;
        store.PrintPages(1, 99999);
        if (ours.Keep(timer.nsecsElapsed() / 1e9))
            mergeOfBest = merged;
        if (round == 0)
            pages = store.Pages;
        qtAlone.Keep(QtAlone(pages, folder + "qt.pdf") / 1e3);
    }

    int texts = 0;
    for (const TPage &p : pages)
        for (const TElem &e : p.elements)
            texts += e.IsText();
    const QStringList ourPages = PdfPages(folder + "KARTON.pdf");
    const QStringList qtPages = PdfPages(folder + "qt.pdf");
    const bool same = !ourPages.isEmpty() && ourPages == qtPages &&
                      ourPages.size() == static_cast<qsizetype>(pages.size());
    const double ratio = ours.Seconds() / qtAlone.Seconds();
    std::printf("pages %d, texts %d, data file %.1f MB\n", static_cast<int>(pages.size()), texts,
                QFileInfo(folder + "KARTON.xml").size() / 1e6);
    std::printf("merge + print to PDF: %.0f ms (merge %.0f ms, print %.0f ms), PDF %.1f MB\n",
                ours.Seconds() * 1e3, mergeOfBest * 1e3,
                (ours.Seconds() - mergeOfBest) * 1e3,
                QFileInfo(folder + "KARTON.pdf").size() / 1e6);
    std::printf("Qt alone, same texts onto as many PDF pages: %.0f ms, PDF %.1f MB\n",
                qtAlone.Seconds() * 1e3, QFileInfo(folder + "qt.pdf").size() / 1e6);
    std::printf("print alone ratio %.2f\n",
                (ours.Seconds() - mergeOfBest) / qtAlone.Seconds());
    std::printf("ratio %.2f (target at most 1.00)\n", ratio);
    std::printf("PDF pages and texts: %s (%lld and %lld pages)\n",
                same ? "the same" : "DIFFER", static_cast<long long>(ourPages.size()),
                static_cast<long long>(qtPages.size()));
    if (ratio > 1.0)
        std::printf("MISSED the target\n");
    return same && ratio <= 1.0 ? 0 : 1;
}
