#pragma once
// Golden files: a list or export file compared byte for byte with a reviewed
// copy in the checkout; WZUNO_UPDATE_GOLDEN=1 rewrites the copy for review
// instead.

#include "tests/support/testserver.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace wztest {

// `folder` is relative to the checkout ("tests/core/report/golden").
inline void ExpectGolden(const QByteArray &actual, const QString &folder, const QString &name)
{
    QFile f(sourceDir() + QLatin1Char('/') + folder + QLatin1Char('/') + name);
    if (qEnvironmentVariableIsSet("WZUNO_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(actual);
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(actual.toStdString(), f.readAll().toStdString()) << name.toStdString();
}

} // namespace wztest
