#include "core/settings/debuglog.h"

#include "core/settings/programsettings.h"
#include "core/text/textfile.h"

#include <QDateTime>

namespace wz {

namespace {
bool g_debugLog = false;
}

void SetDebugLogEnabled(bool enabled)
{
    g_debugLog = enabled;
}

bool DebugLogEnabled()
{
    return g_debugLog;
}

void DebugLog(const QString &text)
{
    if (!g_debugLog)
        return;
    try {
        TextFile log(ProgramSettings().ProgramDir + QStringLiteral("DBG.TXT"));
        log.Append();
        log.WriteLine(text + QLatin1Char(' ') +
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")));
        log.Close();
    } catch (const InOutError &) {
        // A log that cannot be written must not stop the step it records.
    }
}

} // namespace wz
