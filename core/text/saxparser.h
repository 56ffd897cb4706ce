// The system's own lenient, event-driven reader of XML-like files: the
// report printer's page templates and field lists, the hand-over files. It knows tags, attributes,
// text and self-closing tags, nothing else, and never refuses a file: a
// conforming XML parser would reject files the system has always read.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

class QIODevice;

// The code page of attribute names and values: while 852 they pass through
// ConvertFromCp852 on the way out; any other value hands them out as the
// system's own code page. Shared by every parser of the program.
extern int SaxCodePage;

// A file that the reader cannot open; the message names the file and the
// file system's reason.
class TSaxFileError : public std::runtime_error {
public:
    explicit TSaxFileError(const QString &message);
    QString Message() const;
};

struct TSaxAttribute {
    QByteArray name;  // at most 31 characters
    QByteArray value; // at most 255 characters
    QString type = QStringLiteral("CDATA");
};

// The attributes of the tag being reported.
class TSaxAttributes {
public:
    static constexpr int MaxAttributes = 51;

    void Clear() { entries.clear(); }
    void Append(TSaxAttribute a);

    int Count() const { return static_cast<int>(entries.size()); }
    QString Name(int index) const;
    QString ValueAt(int index) const;
    QString Value(const QString &name) const;
    int Int(const QString &name) const;

private:
    std::vector<TSaxAttribute> entries;
};

class TSAXparser;

// Receives the reader's events. The base implementation writes a trace of
// them into "saxtest.prn" in the current folder; a derived handler overrides
// what it needs.
class TSaxContentHandler {
public:
    virtual ~TSaxContentHandler();

    virtual void StartDocument();
    virtual void EndDocument();
    virtual void StartElement(const QString &name, const TSaxAttributes &attributes);
    virtual void EndElement(const QString &name);
    virtual void Characters(const QString &text, int start, int length);

    // The attributes of the tag being reported (code-page conversion applies).
    int SaxAttrCount() const;
    QString SaxAttrName(int index) const;
    QString SaxAttrValueAt(int index) const;
    QString SaxAttrValue(const QString &name) const;
    int SaxAttrInt(const QString &name) const;

private:
    friend class TSAXparser;
    void writeTrace(const QString &line);

    const TSaxAttributes *attributes = nullptr;
    std::unique_ptr<QFile> trace;
};

class TSAXparser {
public:
    TSAXparser();
    ~TSAXparser();
    TSAXparser(const TSAXparser &) = delete;
    TSAXparser &operator=(const TSAXparser &) = delete;

    // Empty attribute list, the default (trace) handler installed.
    void Init();
    // The handler receives the events from now on; the caller keeps it.
    void SetContentHandler(TSaxContentHandler *handler);
    // Reads the whole file; a file that cannot be opened raises TSaxFileError
    // before any event.
    void Parse(const QString &fileName);
    // The same over an open device (tests, fuzzing).
    void ParseDevice(QIODevice &device);
    void Done();

private:
    class Reader;
    void handleTag(Reader &reader, const QByteArray &tag);

    TSaxContentHandler *handler = nullptr;
    std::unique_ptr<TSaxContentHandler> defaultHandler;
    TSaxAttributes attributes;
};
