// Reads RTF text into a rich-text document: paragraphs, line breaks, tabs,
// bold, italic, underline, font and size, colour and alignment, and the
// characters of the document's code page and Unicode. Pictures, tables'
// borders, headers and the other destinations are skipped: the viewer shows
// the text as it was formatted.
#pragma once

#include <QByteArray>

class QTextDocument;

// True when the bytes begin an RTF document ("{\rtf").
bool IsRtf(const QByteArray &bytes);

// Replaces the document's content with the RTF text.
void LoadRtf(const QByteArray &rtf, QTextDocument &document);

// An RTF document formatted, any other bytes as plain Windows-1250 text: what
// the text viewers show of a file.
void LoadTextOrRtf(const QByteArray &bytes, QTextDocument &document);
