// A value of the report data file stands on one "NAME=value" line. A line
// break inside a value is written as the line-tabulation character (0x0B),
// which no text of the books holds, so a value can never start a line of its
// own that the report printer would take for structure ("</GROUP>",
// "<NEWPAGE>"). Files written before carry no 0x0B and read as they did.
#pragma once

#include <QString>

inline constexpr char16_t ReportValueLineBreak = 0x0B;

// Every CR LF, lone CR and lone LF becomes one 0x0B.
inline QString EncodeReportValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\r')) {
            if (i + 1 < value.size() && value[i + 1] == QLatin1Char('\n'))
                ++i;
            out += QChar(ReportValueLineBreak);
        } else if (c == QLatin1Char('\n')) {
            out += QChar(ReportValueLineBreak);
        } else {
            out += c;
        }
    }
    return out;
}

// Every 0x0B back to a line break ("\n").
inline QString DecodeReportValue(const QString &value)
{
    QString out(value);
    out.replace(QChar(ReportValueLineBreak), QLatin1Char('\n'));
    return out;
}
