// Test entry point: a QApplication (offscreen unless told otherwise) around
// GoogleTest, so that logic and form tests share one executable.
#include "core/forms/messages.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testchild.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <optional>
#include <string>

namespace {

// The tests of *_serial_test.cpp files run one at a time under a CTest lock,
// the others in parallel; CTest lists and runs the two sets apart, naming the
// set in WZUNO_TEST_SET. The tests of the other set are added to the filter's
// negative patterns, so neither the listing nor a run can reach them.
void KeepOnlyTestSet(const QByteArray &set)
{
    const bool serial = set == "serial";
    std::string others;
    const ::testing::UnitTest &unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite &suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo &test = *suite.GetTestInfo(j);
            if (QByteArray(test.file()).endsWith("_serial_test.cpp") == serial)
                continue;
            others += (others.empty() ? "" : ":") + std::string(suite.name()) + "." + test.name();
        }
    }
    if (others.empty())
        return;
    std::string filter = GTEST_FLAG_GET(filter);
    filter += (filter.find('-') == std::string::npos ? "-" : ":") + others;
    GTEST_FLAG_SET(filter, filter);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wz::InstallFormPrompts();
    // A test's other workstation: the routine alone, no test.
    if (const std::optional<int> code = wztest::RunChildIfAsked())
        return *code;
    ::testing::InitGoogleTest(&argc, argv);
    const QByteArray set = qgetenv("WZUNO_TEST_SET");
    if (!set.isEmpty())
        KeepOnlyTestSet(set);
    // No modal window ever blocks a test: one that nobody scripted fails it.
    wztest::ScriptedDialogs noUnscriptedDialogs;
    return RUN_ALL_TESTS();
}
