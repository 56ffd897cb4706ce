#pragma once
// The checkout's own C++ sources, for the tests that hold the whole code to
// a rule (what may be called or defined where).

#include <QList>
#include <QString>

namespace wztest {

struct SourceFile {
    QString path; // from the checkout, "/" between folders
    QString text;
};

// Every .cpp and .h below the checkout (WZUNO_SOURCE_DIR), build folders
// inside it and hidden folders left out.
QList<SourceFile> ProjectSources();

} // namespace wztest
