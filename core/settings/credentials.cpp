#include "core/settings/credentials.h"

#include "core/text/codepages.h"

namespace wz {

namespace {

// Small enough that no printable character or Hungarian letter becomes a
// line end or the end-of-file code in the settings file.
constexpr int kPositionOffsets[6] = {7, 3, 9, 5, 2, 8};
constexpr int kSharedOffset = 4;
constexpr qsizetype kScrambledLength = 32;

int OffsetAt(qsizetype position)
{
    return position < 6 ? kPositionOffsets[position] : kSharedOffset;
}

QString Shift(const QString &text, int direction)
{
    // On the Windows-1250 codes, which are what the settings file holds.
    QByteArray bytes = EncodeText(text, CodePage::Windows1250);
    for (qsizetype i = 0; i < bytes.size() && i < kScrambledLength; ++i)
        bytes[i] =
            static_cast<char>(static_cast<unsigned char>(bytes[i]) + direction * OffsetAt(i));
    return DecodeText(bytes, CodePage::Windows1250);
}

} // namespace

QString ScrambleCredential(const QString &text, const QDateTime &now)
{
    if (text.isEmpty())
        return QStringLiteral("\"!") +
               Shift(now.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")), 1);
    return QLatin1Char('"') + Shift(text, 1);
}

QString UnscrambleCredential(const QString &text)
{
    if (text.isEmpty() || !text.startsWith(QLatin1Char('"')))
        return text;
    if (text.size() > 1 && text.at(1) == QLatin1Char('!'))
        return QString();
    // Characters after the 32nd were never shifted and come back as they are.
    return Shift(text.mid(1), -1);
}

} // namespace wz
