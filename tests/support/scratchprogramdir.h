#pragma once
// A program folder of the test's own, so that placement files and the
// placement folder land in a scratch folder and start empty.

#include "core/forms/formsetup.h"
#include "tests/support/scopedenv.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class ScratchProgramDir {
public:
    ScratchProgramDir() : m_env("WZUNO_PROGRAM_DIR", m_dir.path().toLocal8Bit())
    {
        EXPECT_TRUE(m_dir.isValid());
        wz::RestartFormSetup();
    }
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
    wztest::ScopedEnv m_env;
};
