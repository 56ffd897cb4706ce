#include "tests/support/xsdcheck.h"

#include <QProcess>

namespace wztest {

QString xsdProblems(const QByteArray &xml, const QString &schemaPath)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
             schemaPath, QStringLiteral("-")});
    if (!p.waitForStarted(10000))
        return QStringLiteral("xmllint cannot be started");
    p.write(xml);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return {};
    return QString::fromUtf8(p.readAllStandardError()).trimmed();
}

} // namespace wztest
