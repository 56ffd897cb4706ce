#pragma once
// Validates an XML document against a schema with xmllint (libxml2-utils), as
// a peer of a web service would check what it receives.

#include <QByteArray>
#include <QString>

namespace wztest {

// Empty when the document is valid; else xmllint's complaint.
QString xsdProblems(const QByteArray &xml, const QString &schemaPath);

} // namespace wztest
