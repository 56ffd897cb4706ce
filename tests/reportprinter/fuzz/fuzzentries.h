// What each fuzz target does with one input; shared by the libFuzzer
// targets (fuzz_main.cpp, built by run-fuzz.sh) and the replay test that runs
// in every build.
#pragma once

#include "core/text/codepages.h"
#include "reportprinter/reportdatafile.h"
#include "reportprinter/reporttemplate.h"
#include "core/forms/rtfreader.h"
#include "core/text/saxparser.h"
#include "reportprinter/templatereader.h"

#include <QBuffer>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

// The lenient XML reader with the template reader as its handler, in both
// code pages, reading into a template that already holds sections.
inline void FuzzTemplateReader(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (int codePage : {852, 1250}) {
        const int saved = SaxCodePage;
        SaxCodePage = codePage;
        TTemplate tpl;
        tpl.sections.resize(2);
        TTemplateReader reader(tpl, codePage == 852);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        TSAXparser parser;
        parser.SetContentHandler(&reader);
        parser.ParseDevice(buffer);
        SaxCodePage = saved;
        for (const TTemplateSection &s : tpl.sections)
            if (s.elements.size() > TTemplate::MaxElements)
                __builtin_trap();
        if (tpl.sections.size() > TTemplate::MaxSections + 2u)
            __builtin_trap();
    }
}

// Every line of a report data file classified.
inline void FuzzReportDataLines(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const QByteArray &line : bytes.split('\n')) {
        const TReportLine l = ClassifyReportLine(wz::DecodeText(line, wz::CodePage::Windows1250));
        if (l.kind == TReportLineKind::Value && l.value.size() > ReportValueMaxLength)
            __builtin_trap();
    }
}

inline void FuzzRtf(const uint8_t *data, size_t size)
{
    QTextDocument doc;
    LoadRtf(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), doc);
}
