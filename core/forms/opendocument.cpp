#include "core/forms/opendocument.h"

#include "core/platform/paths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace wz {

void OpenWithDefaultApp(const QString &fileName)
{
    const QString text = fileName.trimmed();
    if (text.contains(QLatin1String("://")))
        QDesktopServices::openUrl(QUrl(text));
    else
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QFileInfo(ResolvePath(text)).absoluteFilePath()));
}

} // namespace wz
