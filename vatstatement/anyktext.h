#pragma once
// Text routines of the import files of the tax authority's form program:
// tax numbers, street addresses, file names and the field codes of the
// form-65M data sheets.

#include <QByteArray>
#include <QDate>
#include <QString>

namespace wz {

// The text trimmed, only its digits kept.
QString DigitsOnly(const QString &text);

// A file name the form program accepts: blanks become "_", / \ : * ? < > |
// are dropped, a double quote becomes an apostrophe.
QString SanitizeExportFileName(const QString &name);

// The export file name as typed: folder kept, file-name part trimmed and
// sanitized, the extension made `extension` (".xml", ".imp") unless it is
// that already in any case. Empty when the file-name part is empty.
QString NormalizeExportFileName(const QString &typed, const QString &extension);

// The street type of an address: with `pattern` set the matched pattern
// (" UTCA ", " U.", ...), else its type word ("utca", "tér", ...); empty
// when the address holds none of the patterns.
QString SplitStreetAddress(const QString &address, bool pattern);
// The address up to the blank before the street type, trimmed; empty when
// there is no street type.
QString StreetNamePart(const QString &address);

// An EU tax number without separators and without its country prefix.
QString CleanEuTaxNumber(const QString &country, const QString &number);
// The country prefix of an EU tax number ("ATU123" gives "AT").
QString EuCountryCode(const QString &number);

// "H" for a period of at most 31 days, "N" for at most 92, else "E".
QString DeclarationFrequency(const QDate &from, const QDate &to);

// A field code of a data-sheet row: section, page and row of the n-th row
// (36 rows a page), column. 37 in section "0B" column "AA" gives
// "0B0002C0001AA".
QString DataSheetFieldCode(const QString &section, int n, const QString &column);

// The field map of a form year: "mdf_" + two-digit year + form + ".csv".
QString FieldMapFileName(const QDate &periodEnd, const QString &form);

// The paragraph of the closing messages on what the bookkeeper must check
// and complete in the form program.
QString AnykCompanyDataNote();

// The sentences of a closing message on how the form program reads the
// import file in: after starting `program`, through the menu item `menu`,
// with the file type `fileType` chosen.
QString AnykImportReadHint(const QString &program, const QString &menu, const QString &fileType);
// "FONTOS:" and what must be checked and completed after the import, the
// company data note included; lines separated by CR LF.
QString AnykImportCheckNote();

// Writes the whole file or nothing: through a temporary file renamed into
// place. The system's message of the failure, or empty on success.
QString SaveWholeFile(const QString &path, const QByteArray &bytes);

} // namespace wz
