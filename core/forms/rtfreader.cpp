#include "core/forms/rtfreader.h"

#include "core/text/codepages.h"

#include <QColor>
#include <QMap>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <vector>

bool IsRtf(const QByteArray &bytes)
{
    return bytes.trimmed().startsWith("{\\rtf");
}

namespace {

enum class Destination { Text, Skip, FontTable, ColorTable };

struct State {
    QTextCharFormat chars;
    Qt::Alignment alignment = Qt::AlignLeft;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

class RtfReader {
public:
    RtfReader(const QByteArray &rtf, QTextDocument &doc) : in(rtf), cursor(&doc) {}

    void Read()
    {
        while (pos < in.size()) {
            const char c = in[pos];
            if (c == '{') {
                ++pos;
                flush();
                stack.push_back(state);
            } else if (c == '}') {
                ++pos;
                flush();
                endGroup();
            } else if (c == '\\') {
                controlWord();
            } else if (c == '\r' || c == '\n') {
                ++pos;
            } else {
                ++pos;
                if (state.destination == Destination::ColorTable) {
                    if (c == ';') {
                        colors.push_back(QColor(red, green, blue));
                        red = green = blue = 0;
                    }
                } else if (state.destination != Destination::Skip) {
                    pending += c;
                }
            }
        }
        flush();
    }

private:
    // Text of the current run: bytes in the document's code page.
    void flush()
    {
        if (pending.isEmpty())
            return;
        const QString text = wz::DecodeText(pending, wz::CodePage::Windows1250);
        pending.clear();
        addText(text);
    }

    void addText(const QString &text)
    {
        switch (state.destination) {
        case Destination::Text:
            cursor.insertText(text, state.chars);
            break;
        case Destination::FontTable:
            fontName += text;
            break;
        default:
            break;
        }
    }

    void endGroup()
    {
        if (state.destination == Destination::FontTable && !fontName.isEmpty()) {
            QString name = fontName.trimmed();
            if (name.endsWith(QLatin1Char(';')))
                name.chop(1);
            fonts[fontNumber] = name.trimmed();
            fontName.clear();
        }
        if (stack.empty())
            return;
        state = stack.back();
        stack.pop_back();
    }

    void controlWord()
    {
        ++pos; // the backslash
        if (pos >= in.size())
            return;
        const char c = in[pos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos;
            controlSymbol(c);
            return;
        }
        QByteArray word;
        while (pos < in.size() && std::isalpha(static_cast<unsigned char>(in[pos])))
            word += in[pos++];
        bool hasParam = false;
        int param = 0;
        bool negative = false;
        if (pos < in.size() && in[pos] == '-') {
            negative = true;
            ++pos;
        }
        QByteArray digits;
        while (pos < in.size() && std::isdigit(static_cast<unsigned char>(in[pos])))
            digits += in[pos++];
        if (!digits.isEmpty()) {
            hasParam = true;
            param = digits.left(9).toInt() * (negative ? -1 : 1);
        }
        if (pos < in.size() && in[pos] == ' ')
            ++pos; // the delimiter belongs to the word
        apply(word, hasParam, param);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            if (state.destination != Destination::Skip)
                pending += c;
            break;
        case '~':
            flush();
            addText(QString(QChar(0xA0)));
            break;
        case '_':
            flush();
            addText(QStringLiteral("-"));
            break;
        case '\'': {
            if (pos + 2 <= in.size()) {
                bool ok = false;
                const int v = in.mid(pos, 2).toInt(&ok, 16);
                pos += 2;
                if (ok && state.destination != Destination::Skip)
                    pending += static_cast<char>(v);
            }
            break;
        }
        case '*':
            state.destination = Destination::Skip;
            break;
        case '\r':
        case '\n':
            paragraph();
            break;
        default: // "\-" optional hyphen and the rest: nothing to show
            break;
        }
    }

    void paragraph()
    {
        flush();
        if (state.destination != Destination::Text)
            return;
        QTextBlockFormat block = cursor.blockFormat();
        block.setAlignment(state.alignment);
        cursor.setBlockFormat(block);
        cursor.insertBlock();
    }

    void apply(const QByteArray &w, bool hasParam, int param)
    {
        static const QList<QByteArray> skipped = {"stylesheet",   "info",      "pict",
                                                  "header",       "footer",    "headerl",
                                                  "headerr",      "headerf",   "footerl",
                                                  "footerr",      "footerf",   "object",
                                                  "fldinst",      "themedata", "colorschememapping",
                                                  "latentstyles", "listtable", "listoverridetable",
                                                  "rsidtbl",      "generator", "xmlnstbl",
                                                  "datastore",    "filetbl",   "revtbl",
                                                  "pn",           "bkmkstart", "bkmkend"};
        const bool on = !hasParam || param != 0;
        if (w == "fonttbl") {
            flush();
            state.destination = Destination::FontTable;
        } else if (w == "colortbl") {
            flush();
            state.destination = Destination::ColorTable;
            colors.clear();
            red = green = blue = 0;
        } else if (skipped.contains(w)) {
            flush();
            state.destination = Destination::Skip;
        } else if (state.destination == Destination::ColorTable) {
            if (w == "red")
                red = param;
            else if (w == "green")
                green = param;
            else if (w == "blue")
                blue = param;
        } else if (state.destination == Destination::FontTable) {
            if (w == "f") {
                flush();
                fontNumber = param;
                fontName.clear();
            }
        } else if (w == "par" || w == "sect") {
            paragraph();
        } else if (w == "line") {
            flush();
            addText(QString(QChar(0x2028)));
        } else if (w == "tab") {
            flush();
            addText(QStringLiteral("\t"));
        } else if (w == "emdash" || w == "endash") {
            flush();
            addText(QString(QChar(w == "emdash" ? 0x2014 : 0x2013)));
        } else if (w == "bullet") {
            flush();
            addText(QString(QChar(0x2022)));
        } else if (w == "u" && hasParam) {
            flush();
            addText(QString(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param))));
            skipFallback(state.unicodeSkip);
        } else if (w == "uc" && hasParam) {
            state.unicodeSkip = param;
        } else {
            flush();
            formatWord(w, hasParam, param, on);
        }
    }

    void formatWord(const QByteArray &w, bool hasParam, int param, bool on)
    {
        if (w == "b")
            state.chars.setFontWeight(on ? QFont::Bold : QFont::Normal);
        else if (w == "i")
            state.chars.setFontItalic(on);
        else if (w == "ul")
            state.chars.setFontUnderline(on);
        else if (w == "ulnone")
            state.chars.setFontUnderline(false);
        else if (w == "strike")
            state.chars.setFontStrikeOut(on);
        else if (w == "fs" && hasParam && param > 0)
            state.chars.setFontPointSize(param / 2.0);
        else if (w == "f" && hasParam && fonts.contains(param))
            state.chars.setFontFamilies({fonts.value(param)});
        else if (w == "cf" && hasParam && param > 0 && param < static_cast<int>(colors.size()))
            state.chars.setForeground(colors[param]);
        else if (w == "plain")
            state.chars = QTextCharFormat();
        else if (w == "pard")
            state.alignment = Qt::AlignLeft;
        else if (w == "qc")
            state.alignment = Qt::AlignHCenter;
        else if (w == "qr")
            state.alignment = Qt::AlignRight;
        else if (w == "qj")
            state.alignment = Qt::AlignJustify;
        else if (w == "ql")
            state.alignment = Qt::AlignLeft;
    }

    // The characters that stand for a \u character in readers without Unicode.
    void skipFallback(int count)
    {
        while (count > 0 && pos < in.size()) {
            const char c = in[pos];
            if (c == '{' || c == '}')
                break;
            if (c == '\\') {
                if (pos + 1 < in.size() && in[pos + 1] == '\'')
                    pos += 4;
                else
                    break;
            } else {
                ++pos;
            }
            --count;
        }
    }

    const QByteArray in;
    qsizetype pos = 0;
    QTextCursor cursor;
    State state;
    std::vector<State> stack;
    QByteArray pending;
    QMap<int, QString> fonts;
    int fontNumber = 0;
    QString fontName;
    std::vector<QColor> colors;
    int red = 0, green = 0, blue = 0;
};

} // namespace

void LoadRtf(const QByteArray &rtf, QTextDocument &document)
{
    document.clear();
    RtfReader reader(rtf, document);
    reader.Read();
}

void LoadTextOrRtf(const QByteArray &bytes, QTextDocument &document)
{
    if (IsRtf(bytes))
        LoadRtf(bytes, document);
    else
        document.setPlainText(wz::DecodeText(bytes, wz::CodePage::Windows1250));
}
