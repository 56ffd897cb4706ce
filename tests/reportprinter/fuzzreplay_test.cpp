// The fuzz targets' inputs replayed in every build: each fixture whole and
// cut off at every byte, as a file would be if the writer was interrupted.
#include "tests/reportprinter/fuzz/fuzzentries.h"
#include "tests/reportprinter/reportdata.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray fixture(const QString &name)
{
    QFile f(wztest::ReportDataDir() + QLatin1Char('/') + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

TEST(FuzzReplay, EveryPrefixOfEveryFixtureReadsWithoutFault)
{
    const QStringList names =
        QDir(wztest::ReportDataDir())
            .entryList({"*.xml", "*.frm", "*.def", "*.FRM", "*.DEF", "*.rtf"}, QDir::Files);
    ASSERT_GE(names.size(), 6);
    for (const QString &name : names) {
        const QByteArray bytes = fixture(name);
        for (qsizetype n = 0; n <= bytes.size(); ++n) {
            const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
            FuzzTemplateReader(data, static_cast<size_t>(n));
            FuzzReportDataLines(data, static_cast<size_t>(n));
            FuzzRtf(data, static_cast<size_t>(n));
        }
    }
}

TEST(FuzzReplay, TemplateCutShortLoadsNothingAndSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(wztest::ReportDataDir() + QStringLiteral("/karton.def"),
                            dir.filePath(QStringLiteral("karton.def"))));
    const QByteArray frm = fixture(QStringLiteral("karton.frm"));
    // "</root" closes the document even without its ">".
    const qsizetype complete = frm.indexOf("</root>") + 6;
    for (qsizetype n = 0; n <= frm.size(); ++n) {
        QFile f(dir.filePath(QStringLiteral("karton.frm")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(frm.left(n));
        f.close();
        TTemplate tpl;
        const TTemplateLoadResult r = LoadTemplate(tpl, dir.filePath(QStringLiteral("KARTON.FRM")));
        if (n < complete) {
            EXPECT_FALSE(r.ok) << n;
            EXPECT_FALSE(r.error.isEmpty()) << n;
            EXPECT_TRUE(tpl.sections.empty()) << n;
        } else {
            EXPECT_TRUE(r.ok) << n;
            EXPECT_EQ(tpl.sections.size(), 4u) << n;
        }
    }
}

} // namespace
