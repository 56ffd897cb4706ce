// End to end: a listing's report writer writes a report from the database,
// the report printer program is started on it in the PRINT mode, and the
// PDF it prints holds the report's values.
#include "core/report/wreport.h"
#include "core/settings/biginifile.h"
#include "reportprinter/currentprinter.h"
#include "tests/core/report/reportfixture.h"
#include "tests/reportprinter/pdfcheck.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

using namespace wz;

TEST(PagoraEndToEnd, TheReportWritersReportPrintsThroughThePagoraProgram)
{
    const QString pagora =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../programs/Pagora/Pagora");
    ASSERT_TRUE(QFileInfo(pagora).isExecutable()) << pagora.toStdString();

    KartonFixtureDb db;
    TUniSQLQuery query;
    db.OpenQuery(query);
    KartonReport r(query);
    wztest::TempFolder list;
    TWRPrinterPF printer;
    printer.OutputPrefix = list.path();
    r.report->Printer = &printer;
    r.title->Hint = QStringLiteral("Minta Kft.");
    {
        QString &definitions = ReportDefinitionFolder();
        const QString before = definitions;
        definitions.clear();
        r.report->WriteLayout(list.path(), QStringLiteral("karton"));
        r.report->WriteData(QStringLiteral("karton"));
        definitions = before;
    }
    {
        TBigIniFile ini(list.file("FtPreview.ini"));
        ini.WriteString(QStringLiteral("INIT"), QStringLiteral("PRINTERNAME"), PdfPrinterName());
    }

    QTemporaryDir programDir;
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WZUNO_PROGRAM_DIR"), programDir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.start(pagora, {list.file("karton.xml"), list.path(), list.path(), QStringLiteral("PRINT")});
    ASSERT_TRUE(run.waitForFinished(60000)) << run.readAllStandardError().toStdString();
    EXPECT_EQ(run.exitCode(), 0);

    const QString pdf = list.file("karton.pdf");
    ASSERT_EQ(wztest::PdfPageCount(pdf), 1);
    const QString text = wztest::PdfPageText(pdf, 1);
    // The report's page header has no lines in the data file, so it is not
    // printed; the groups' headers, lines and footers are.
    for (const char *value :
         {"2024.01-12", "Partner:", "000001AA", "Kőműves Bt", "KI/0001", "1 234.50", "100 000.00",
          "101 234.50", "Fűrész Kft", "ÁRVÍZTŰRŐ", "88.00", "101 322.50"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << value << "\n" << text.toStdString();
    EXPECT_TRUE(wztest::PdfFontsEmbedded(pdf));
    EXPECT_TRUE(list.exists(QStringLiteral("utolsolista.ini")));
}
