#include "core/text/saxparser.h"

#include "core/text/codepages.h"

#include <QDir>
#include <QIODevice>

#include <cstring>
#include <deque>

int SaxCodePage = 852;

namespace {

bool isTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// Trims every control character and blank at both ends, as the system's
// own trim does.
QByteArray trimmed(const QByteArray &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isTrimmed(s[b]))
        ++b;
    while (e > b && isTrimmed(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString attributeText(const QByteArray &bytes)
{
    return SaxCodePage == 852 ? wz::ConvertFromCp852(bytes)
                              : wz::DecodeText(bytes, wz::CodePage::Windows1250);
}

} // namespace

TSaxFileError::TSaxFileError(const QString &message) : std::runtime_error(message.toStdString())
{
}

QString TSaxFileError::Message() const
{
    return QString::fromStdString(what());
}

void TSaxAttributes::Append(TSaxAttribute a)
{
    if (Count() < MaxAttributes)
        entries.push_back(std::move(a));
}

QString TSaxAttributes::Name(int index) const
{
    return index >= 0 && index < Count() ? attributeText(entries[index].name) : QString();
}

QString TSaxAttributes::ValueAt(int index) const
{
    return index >= 0 && index < Count() ? attributeText(entries[index].value) : QString();
}

QString TSaxAttributes::Value(const QString &name) const
{
    for (const TSaxAttribute &a : entries)
        if (attributeText(a.name) == name)
            return attributeText(a.value);
    return {};
}

int TSaxAttributes::Int(const QString &name) const
{
    bool ok = false;
    const int v = Value(name).toInt(&ok, 10);
    return ok ? v : 0;
}

// ---------------------------------------------------------------------------
// Handler: the base is a trace writer.

TSaxContentHandler::~TSaxContentHandler() = default;

void TSaxContentHandler::writeTrace(const QString &line)
{
    if (trace && trace->isOpen())
        trace->write(wz::EncodeText(line, wz::CodePage::Windows1250) + "\r\n");
}

void TSaxContentHandler::StartDocument()
{
    trace = std::make_unique<QFile>(QDir::current().filePath(QStringLiteral("saxtest.prn")));
    if (!trace->open(QIODevice::WriteOnly | QIODevice::Truncate))
        trace.reset();
    writeTrace(QStringLiteral("START DOCUMENT  xml sax parser test"));
}

void TSaxContentHandler::EndDocument()
{
    writeTrace(QStringLiteral("END DOCUMENT"));
    trace.reset();
}

void TSaxContentHandler::StartElement(const QString &name, const TSaxAttributes &)
{
    writeTrace(QLatin1Char('<') + name);
    for (int i = 0; i < SaxAttrCount(); ++i)
        writeTrace(QStringLiteral(" %1=\"%2\"").arg(SaxAttrName(i), SaxAttrValueAt(i)));
    writeTrace(QStringLiteral(">"));
}

void TSaxContentHandler::EndElement(const QString &name)
{
    writeTrace(QStringLiteral("</") + name + QLatin1Char('>'));
}

void TSaxContentHandler::Characters(const QString &text, int, int)
{
    writeTrace(QStringLiteral("CDATA\"") + text + QLatin1Char('"'));
}

int TSaxContentHandler::SaxAttrCount() const
{
    return attributes ? attributes->Count() : 0;
}

QString TSaxContentHandler::SaxAttrName(int index) const
{
    return attributes ? attributes->Name(index) : QString();
}

QString TSaxContentHandler::SaxAttrValueAt(int index) const
{
    return attributes ? attributes->ValueAt(index) : QString();
}

QString TSaxContentHandler::SaxAttrValue(const QString &name) const
{
    return attributes ? attributes->Value(name) : QString();
}

int TSaxContentHandler::SaxAttrInt(const QString &name) const
{
    return attributes ? attributes->Int(name) : 0;
}

// ---------------------------------------------------------------------------
// Input: line by line; every line that is not empty is read with one blank
// in front, so a line break reads as a blank and a tag may span lines.

class TSAXparser::Reader {
public:
    explicit Reader(QIODevice &d) : device(d) {}

    bool atEnd() { return pos >= buffer.size() && !fillIfUsedUp(); }

    // The current character, reading the next line when the buffer is used up.
    bool peek(char &c)
    {
        if (pos >= buffer.size() && !fillIfUsedUp())
            return false;
        c = buffer[pos];
        return true;
    }

    void advance() { ++pos; }

    // Collects characters up to one of the stop characters (not consumed) or
    // the end of the input; a double quote that is no stop character starts
    // a quoted run that ends the token after its closing quote.
    QByteArray token(const char *stops)
    {
        QByteArray t;
        char c;
        while (peek(c)) {
            if (std::strchr(stops, c) != nullptr && c != '\0')
                break;
            if (c == '"') {
                t += c;
                advance();
                while (peek(c)) {
                    t += c;
                    advance();
                    if (c == '"')
                        return t;
                }
                return t;
            }
            t += c;
            advance();
        }
        return t;
    }

    // Skips blanks, reading on into the following lines.
    void skipBlanks()
    {
        char c;
        while (peek(c) && c == ' ')
            advance();
    }

    // Skips blanks of the current line only; the blank that stands for the
    // next line break stays for the text that follows.
    void skipBlanksOnLine()
    {
        while (pos < buffer.size() && buffer[pos] == ' ')
            ++pos;
    }

private:
    // Reads the next line that is not empty; CR LF, LF and a lone CR each end
    // a line.
    bool fillIfUsedUp()
    {
        for (;;) {
            while (lines.empty()) {
                if (device.atEnd())
                    return false;
                QByteArray chunk = device.readLine();
                if (chunk.endsWith('\n'))
                    chunk.chop(1);
                for (const QByteArray &l : chunk.split('\r'))
                    lines.push_back(l);
            }
            QByteArray line = std::move(lines.front());
            lines.pop_front();
            if (line.isEmpty())
                continue;
            buffer = ' ' + line;
            pos = 0;
            return true;
        }
    }

    QIODevice &device;
    QByteArray buffer;
    std::deque<QByteArray> lines;
    qsizetype pos = 0;
};

namespace {

// A value written apart from its name, as XML allows ("NAME= \"v\"",
// "NAME =\"v\""), is taken as "NAME=\"v\"": the hand-over export writes its
// VAT amounts and payment terms that way. A token without "=" whose next
// word is not "=" stays a word without a value.
template <class Reader> void JoinBlanksAroundEqualsOf(Reader &reader, QByteArray &token)
{
    char c = 0;
    if (!token.contains('=')) {
        reader.skipBlanks();
        if (!reader.peek(c) || c != '=')
            return;
        reader.advance();
        token += '=';
    }
    if (!token.endsWith('='))
        return;
    reader.skipBlanks();
    if (reader.peek(c) && c == '"')
        token += reader.token(" >/");
}

} // namespace

TSAXparser::TSAXparser()
{
    Init();
}

TSAXparser::~TSAXparser()
{
    Done();
}

void TSAXparser::Init()
{
    attributes.Clear();
    defaultHandler = std::make_unique<TSaxContentHandler>();
    SetContentHandler(defaultHandler.get());
}

void TSAXparser::SetContentHandler(TSaxContentHandler *h)
{
    handler = h;
    if (handler)
        handler->attributes = &attributes;
}

void TSAXparser::Done()
{
    if (handler == defaultHandler.get())
        handler = nullptr;
    defaultHandler.reset();
}

void TSAXparser::Parse(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TSaxFileError(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    ParseDevice(file);
}

void TSAXparser::ParseDevice(QIODevice &device)
{
    if (!handler)
        Init();
    attributes.Clear();
    Reader reader(device);
    handler->StartDocument();
    while (!reader.atEnd()) {
        const QByteArray text = reader.token("<");
        if (!text.isEmpty()) {
            const QString s = wz::DecodeText(text, wz::CodePage::Windows1250);
            handler->Characters(s, 1, static_cast<int>(s.size()));
        }
        const QByteArray tag = reader.token(" >");
        if (!tag.isEmpty())
            handleTag(reader, tag);
    }
    handler->EndDocument();
}

void TSAXparser::handleTag(Reader &reader, const QByteArray &tag)
{
    attributes.Clear();
    QString name = wz::DecodeText(trimmed(tag.mid(1, 32)), wz::CodePage::Windows1250);
    // "<b/>" has its slash inside the tag token: still an empty element.
    bool selfClosing = false;
    if (name.size() > 1 && name.endsWith(QLatin1Char('/')) && !name.startsWith(QLatin1Char('/'))) {
        name.chop(1);
        selfClosing = true;
    }

    reader.skipBlanks();
    for (;;) {
        QByteArray t = reader.token(" >/");
        if (t.isEmpty())
            break;
        JoinBlanksAroundEqualsOf(reader, t);
        const qsizetype eq = t.indexOf('=');
        if (eq >= 0) {
            TSaxAttribute a;
            a.name = trimmed(t.left(eq)).left(31);
            QByteArray value = trimmed(t.mid(eq + 1));
            if (value.startsWith('"')) {
                value[0] = ' ';
                const qsizetype q = value.indexOf('"');
                if (q >= 0)
                    value[q] = ' ';
                value = trimmed(value);
            }
            a.value = value.left(255);
            attributes.Append(std::move(a));
        }
        reader.skipBlanks();
    }

    const QByteArray rest = reader.token(">");
    char c;
    if (reader.peek(c) && c == '>')
        reader.advance();

    if (name.startsWith(QLatin1Char('/'))) {
        handler->EndElement(name.mid(1).trimmed());
    } else {
        handler->StartElement(name, attributes);
        if (selfClosing || rest.contains('/'))
            handler->EndElement(name);
    }
    reader.skipBlanksOnLine();
}
