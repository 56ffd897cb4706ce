#pragma once
// The C++ sources of the checkout, for the tests that hold the whole tree to
// a rule (no escaping by hand, no lock or work table outside its scope).

#include <QString>
#include <QStringList>

namespace wztest {

struct SourceLine {
    QString path; // relative to the checkout, "core/sql/worktable.cpp"
    int number;   // from 1
    QString text;
};

// Every line of every .cpp and .h below the checkout (sourceDir()); a build
// folder inside the checkout holds copies of nothing we wrote and is left
// out.
QList<SourceLine> SourceLines();

} // namespace wztest
