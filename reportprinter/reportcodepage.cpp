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

QString ConvertFromCp852(const QByteArray &text)
{
    QByteArray converted = wz::TranslateBytes(text, wz::BuildCodeTables().Cp852To1250);
    for (char &c : converted) {
        if (static_cast<unsigned char>(c) == 0xD5)      // Ő
            c = static_cast<char>(0xD6);                // Ö
        else if (static_cast<unsigned char>(c) == 0xF5) // ő
            c = static_cast<char>(0xF6);                // ö
    }
    return reportprinter::DecodeReportText(converted);
}
