#pragma once
// The spreadsheet helper of this build on the path, where an installation
// has it in the program folder.

#include "tests/support/scopedenv.h"

#include <QCoreApplication>

namespace wztest {

struct XlsHelperOnPath {
    ScopedEnv path{
        "PATH", (QCoreApplication::applicationDirPath() + "/../programs/wzxlsread:").toLocal8Bit() +
                    qgetenv("PATH")};
};

} // namespace wztest
