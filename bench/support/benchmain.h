#pragma once
// The entry routine of a benchmark that builds widgets it never shows
// (listings, reports, forms answered by script): offscreen, its command line
// read, a database error printed and the run failed.

#include "core/sql/sqlerror.h"

#include <QApplication>

#include "support/benchrun.h"

#include <cstdio>

// `run` gets the command line and gives the exit code.
template <typename Run>
int RunOffscreenBench(int argc, char **argv, const char *sizeName, int defaultSize, Run run)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchArgs args;
    if (!ReadBenchArgs(argc, argv, sizeName, defaultSize, args))
        return 2;
    try {
        return run(args);
    } catch (const EMessageError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
}
