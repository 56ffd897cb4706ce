// Test entry point: a QApplication (offscreen unless told otherwise) around
// GoogleTest, so that logic and form tests share one executable.
#include "core/forms/messages.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wz::InstallFormPrompts();
    ::testing::InitGoogleTest(&argc, argv);
    // No modal window ever blocks a test: one that nobody scripted fails it.
    wztest::ScriptedDialogs noUnscriptedDialogs;
    return RUN_ALL_TESTS();
}
