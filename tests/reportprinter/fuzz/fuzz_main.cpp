// libFuzzer target around one entry of fuzzentries.h, chosen at build time
// with -DFUZZ_ENTRY=...; built and run by run-fuzz.sh.
#include "tests/reportprinter/fuzz/fuzzentries.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app =
        (qputenv("QT_QPA_PLATFORM", "offscreen"), new QGuiApplication(argc, argv));
    (void)app;
    FUZZ_ENTRY(data, size);
    return 0;
}
