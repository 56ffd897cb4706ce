#pragma once
// Where a benchmark's listings write their data files: a temporary program
// folder with its private folder "lst/".

#include "masterdata/listings/masterdatalists.h"

#include <QTemporaryDir>

inline wz::ListingTarget BenchListingTarget(const QTemporaryDir &folder)
{
    return {folder.path() + QLatin1Char('/'), folder.path() + QStringLiteral("/lst/"),
            QStringLiteral("WZBENCH")};
}
