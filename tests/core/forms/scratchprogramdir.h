#pragma once
// A program folder of the test's own, so that placement files and the
// placement folder land in a scratch folder and start empty.

#include "core/forms/formsetup.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class ScratchProgramDir {
public:
    ScratchProgramDir()
    {
        EXPECT_TRUE(m_dir.isValid());
        m_before = qgetenv("WZUNO_PROGRAM_DIR");
        qputenv("WZUNO_PROGRAM_DIR", m_dir.path().toLocal8Bit());
        wz::RestartFormSetup();
    }
    ~ScratchProgramDir()
    {
        if (m_before.isEmpty())
            qunsetenv("WZUNO_PROGRAM_DIR");
        else
            qputenv("WZUNO_PROGRAM_DIR", m_before);
    }
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
    QByteArray m_before;
};
