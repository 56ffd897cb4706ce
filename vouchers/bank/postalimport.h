#pragma once
// The postal payments import: a file from the post with one record per
// money order becomes posting lines of the bank statement being entered,
// each linked to the invoice (or, for a "KU" record, the bank line) it pays
// when one is found, and a printed list of what was done.
//
//     PostalImportSettings s = ReadPostalSettings(iniPath);
//     // the form asks for the file, proposing s.IFILENAME
//     PostalImportRun run{db, header, bankAccount, closing, lines, lineCount};
//     PostalImportResult r = ImportPostalFile(run, fileName, s, listPath, user, today);
//     if (r.refused.isEmpty()) WritePostalSettings(iniPath, s, fileName);
//
// A file that cannot be read, is too big or is not text is refused with a
// message in r.refused and nothing changes. Records are never refused one by
// one: a field beyond a short record reads empty, and a record whose amount
// is not a number gets no line and is listed as not processed.

#include "core/sql/unisqldatabase.h"
#include "masterdata/postinglines/kontirrekordok.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace wz {

struct PostalImportSettings {
    QString IFILENAME = QString(40, u' ');
    bool TOROLNI = false;
    int BEFKODPOZ = 37;
    std::array<QString, 8> PAZON{"K0", "B01", "B02", "B03", "B04", "B05", "B06", "K0"};
    std::array<QString, 4> EV{"K?", "K?", "K?", "K?"};
    std::array<QString, 10> KAPCSBIZ{"K?",  "K?",  "K?",  "B11", "B12",
                                     "B13", "B14", "B15", "B15", "B15"};
    std::array<QString, 2> KAPCSBTIP{"K?", "K?"};
    // As read: code page 852 bytes held as Windows-1250 characters, so they
    // go back to the file unchanged.
    std::array<QString, 3> KOMMENT;
    PostalImportSettings();
};

// Section [INI] of bankcsek.ini, every missing key at its default.
PostalImportSettings ReadPostalSettings(const QString &iniFile);
// Every key back, IFILENAME the file just imported.
void WritePostalSettings(const QString &iniFile, const PostalImportSettings &settings,
                         const QString &importedFile);

// The payer code brought to the form the invoices carry (see the .cpp).
QString NormalisePayerCode(const QString &code);

// One character of a built code: "Kx" gives x, "Bnn" the nn-th character of
// the payer code; "?" when nn is not a number or lies beyond the code.
QChar BuildCodeFromSpec(const QString &payerCode, const QString &spec);

// "1 234.50" padded on the left to 20 characters.
QString FormatPostalAmount(double amount);

// The bank voucher's header as the list and unmatched lines need it.
struct PostalVoucherHeader {
    int EV = 0;
    QString TIPUS;
    QString BIZSZAM;
    QDate DATUM1;
};

struct PostalImportRun {
    TUniSQLDatabase &db;
    PostalVoucherHeader header;
    QString bankAccount; // the journal's receipt debit account
    double &closing;     // computed closing balance, moved by each line
    TKontirRekordok &lines;
    int &lineCount; // the posting form's line count
};

struct PostalImportResult {
    // The message when the file was refused or the list could not be
    // written: then no line was added and the postal file is kept.
    QString refused;
    QString notice; // the postal file that TOROLNI could not delete
    int read = 0;
    int processed = 0;
    int appended = 0;
};

// Reads the postal file and writes the list; only then appends its lines
// and, with TOROLNI, deletes the postal file.
PostalImportResult ImportPostalFile(PostalImportRun &run, const QString &postalFile,
                                    const PostalImportSettings &settings, const QString &listFile,
                                    const QString &user, const QDate &today);

// The whole step behind "&PostaFile": bankcsek.ini of the company folder,
// the file chosen by `chooseFile` (given IFILENAME; empty: cancelled, nothing
// else happens), the import with its list bankcsekk.prn in the private folder,
// the settings written back. A refused file is told through PromptMessage.
// Gives the list to show, or an empty text when nothing was imported.
QString PostalPaymentsImport(PostalImportRun &run, const QString &companyFolder,
                             const QString &privateFolder, const QString &user, const QDate &today,
                             const std::function<QString(const QString &proposed)> &chooseFile);

// Files beyond this size are refused as no postal file.
inline constexpr qint64 MaxPostalFileSize = 32 * 1024 * 1024;

} // namespace wz
