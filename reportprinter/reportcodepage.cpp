#include "reportprinter/reportcodepage.h"

#include "core/text/codepages.h"

namespace reportprinter {

QString DecodeReportText(const QByteArray &bytes)
{
    return wz::DecodeText(bytes, wz::CodePage::Windows1250);
}

QByteArray EncodeReportText(const QString &text)
{
    return wz::EncodeText(text, wz::CodePage::Windows1250);
}

} // namespace reportprinter
