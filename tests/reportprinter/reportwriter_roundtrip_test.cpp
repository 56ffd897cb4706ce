// The report writer of the listings and the report printer's readers agree:
// a report written by TWreport reads back, line kind by line kind, into the
// bands, groups and values it was written from, and its template and field
// list into the sections and elements of its bands.
#include "core/report/wreport.h"
#include "reportprinter/reportdatafile.h"
#include "reportprinter/reporttemplate.h"
#include "reportprinter/templatereader.h"
#include "tests/core/report/reportfixture.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

struct WrittenKarton {
    KartonFixtureDb db;
    TUniSQLQuery query;
    wztest::TempFolder dir;
    TWRPrinterPF printer;

    WrittenKarton()
    {
        db.OpenQuery(query);
        KartonReport r(query);
        QString &definitions = ReportDefinitionFolder();
        const QString before = definitions;
        definitions.clear();
        printer.OutputPrefix = dir.path();
        r.report->Printer = &printer;
        r.title->Hint = QStringLiteral("Minta Kft.");
        r.report->WriteLayout(dir.path(), QStringLiteral("karton"));
        r.report->WriteData(QStringLiteral("karton"));
        definitions = before;
    }
};

} // namespace

TEST(ReportWriterRoundTrip, DataFileReadsBackIntoItsBandsGroupsAndValues)
{
    WrittenKarton w;
    TReportDataReader reader;
    ASSERT_TRUE(reader.Open(w.dir.file("karton.xml")));
    QStringList seen;
    QHash<QString, QString> values;
    TReportLine line;
    while (reader.Next(line)) {
        switch (line.kind) {
        case TReportLineKind::GroupBegin:
            seen << QStringLiteral("G:") + line.name;
            break;
        case TReportLineKind::HeaderBegin:
        case TReportLineKind::DetailBegin:
        case TReportLineKind::FooterBegin:
            seen << QStringLiteral("B:") + line.name;
            break;
        case TReportLineKind::BandEnd:
            seen << QStringLiteral("/B");
            break;
        case TReportLineKind::GroupEnd:
            seen << QStringLiteral("/G");
            break;
        case TReportLineKind::Value:
            values[line.name.toUpper()] = line.value;
            if (line.name == QLatin1String("PNEV") || line.name == QLatin1String("MEGJ") ||
                line.name == QLatin1String("PFT"))
                seen << line.name + u'=' + line.value;
            break;
        case TReportLineKind::NewPage:
            seen << QStringLiteral("NEWPAGE");
            break;
        case TReportLineKind::Ignored:
            break;
        }
    }
    EXPECT_EQ(seen, QStringList({"G:Osszes",
                                 "B:OsszesFej",
                                 "/B",
                                 "G:Partner",
                                 "B:PartnerFej",
                                 "PNEV=Kőműves Bt",
                                 "/B",
                                 "B:Sor",
                                 "MEGJ=első",
                                 "/B",
                                 "B:Sor",
                                 "MEGJ=sor1\nsor2",
                                 "/B",
                                 "B:PartnerLab",
                                 "PFT=101 234.50",
                                 "/B",
                                 "/G",
                                 "G:Partner",
                                 "B:PartnerFej",
                                 "PNEV=Fűrész Kft",
                                 "/B",
                                 "B:Sor",
                                 "MEGJ=",
                                 "/B",
                                 "B:Sor",
                                 "MEGJ=jóváírás",
                                 "/B",
                                 "B:Sor",
                                 "MEGJ=ÁRVÍZTŰRŐ",
                                 "/B",
                                 "B:PartnerLab",
                                 "PFT=88.00",
                                 "/B",
                                 "/G",
                                 "B:OsszesLab",
                                 "/B",
                                 "/G"}));
    EXPECT_EQ(values.value("OFT"), "101 322.50");
    EXPECT_EQ(values.value("IDOSZAK"), "2024.01-12");
}

TEST(ReportWriterRoundTrip, TemplateAndFieldListReadBackIntoSectionsAndElements)
{
    WrittenKarton w;
    TTemplate tpl;
    // The report printer asks for the upper-case name; the writer's files are found anyway.
    const TTemplateLoadResult loaded = LoadTemplate(tpl, w.dir.file("KARTON.FRM"));
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_EQ(tpl.orientation, TOrientation::Portrait);
    EXPECT_EQ(tpl.fieldList,
              QStringList({"[CEGNEV]", "[IDOSZAK]", "[PNEV]", "[PAZON]", "[BIZSZAM]", "[FT]",
                           "[DB]", "[MEGJ]", "[PFT]", "[PDB]", "[PPNEV]", "[OFT]", "[ODB]"}));

    QStringList sections;
    for (const TTemplateSection &s : tpl.sections)
        sections << QStringLiteral("%1 top %2 %3x%4 minspace %5 frame %6")
                        .arg(s.name)
                        .arg(s.top)
                        .arg(s.width)
                        .arg(s.height)
                        .arg(s.minSpace)
                        .arg(s.frame);
    EXPECT_EQ(sections, QStringList({"Fejlec top 0 645x50 minspace 0 frame 0",
                                     "Lablec top 50 645x20 minspace 0 frame 1",
                                     "OsszesFej top 70 645x30 minspace 0 frame 0",
                                     "PartnerFej top 100 645x20 minspace 30 frame 0",
                                     "Sor top 120 645x18 minspace 0 frame 0",
                                     "PartnerLab top 138 645x22 minspace 0 frame 0",
                                     "OsszesLab top 160 645x25 minspace 0 frame 0"}));

    const TTemplateSection *head = tpl.FindSection(QStringLiteral("Fejlec"));
    ASSERT_TRUE(head);
    ASSERT_EQ(head->elements.size(), 3u);
    const TTemplateElement &caption = head->elements[1];
    EXPECT_EQ(caption.Kind(), TElementKind::Text);
    EXPECT_EQ(caption.text, "Partnerkarton – vevők");
    EXPECT_EQ(caption.fontName, "Arial");
    EXPECT_EQ(caption.fontSize, 14);
    EXPECT_TRUE(caption.bold);
    EXPECT_EQ(caption.alignment, TAlignment::Center);
    EXPECT_EQ(head->elements[0].text, "[CEGNEV]");
    EXPECT_EQ(head->elements[0].Kind(), TElementKind::DataField);
    EXPECT_EQ(head->elements[0].fontName, "Times New Roman");
    EXPECT_EQ(head->elements[2].text, "[PageNo]");
    EXPECT_EQ(head->elements[2].alignment, TAlignment::Right);

    const TTemplateSection *partner = tpl.FindSection(QStringLiteral("PartnerFej"));
    ASSERT_TRUE(partner);
    QStringList texts;
    for (const TTemplateElement &e : partner->elements)
        texts << e.text;
    EXPECT_EQ(texts, QStringList({"Partner:", "[PAZON]", "[PNEV]"}));
    const TTemplateElement &name = partner->elements[2];
    EXPECT_TRUE(name.italic);
    EXPECT_TRUE(name.underline);
    EXPECT_FALSE(name.bold);
    EXPECT_EQ(QStringList({QString::number(name.left), QString::number(name.top),
                           QString::number(name.width), QString::number(name.height)}),
              QStringList({"160", "2", "200", "16"}));

    const TTemplateSection *detail = tpl.FindSection(QStringLiteral("Sor"));
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->elements.size(), 4u);
    EXPECT_EQ(detail->elements[1].text, "[FT]");
    EXPECT_EQ(detail->elements[1].borderWidth, 1);
    EXPECT_TRUE(detail->elements[1].frame);
    EXPECT_EQ(detail->elements[1].alignment, TAlignment::Right);
    EXPECT_EQ(detail->elements[2].alignment, TAlignment::Center);
}
