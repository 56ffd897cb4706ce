#pragma once
// The hand-over file written from the company's vouchers (the layout of
// exchange/handoverformat.h): one element per voucher with its lines, the
// vouchers they settle, their partners and the voucher's VAT rows.
//
//     HandoverXmlFile file(company);
//     if (!WriteHandoverHead(file, path, companyName, taxNumber)) ... file.error
//     for (each voucher) WriteHandoverVoucher(file, year, journal, number);
//     if (!WriteHandoverTail(file)) ... file.error
//
// The file is written under a temporary name beside the target and takes
// the target's name only when complete: a run that fails or is cut off
// leaves an older file of that name as it was.
//
// Directions are those of the receiving side: an issued invoice (kind K..)
// is "BE" there, its VAT deductible ("LEV").

#include "core/sql/voucherkey.h"
#include "exchange/handoverrecords.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QSaveFile;
class TUniSQLDatabase;

namespace wz {

struct HandoverXmlFile {
    explicit HandoverXmlFile(TUniSQLDatabase &company);
    ~HandoverXmlFile();
    HandoverXmlFile(const HandoverXmlFile &) = delete;
    HandoverXmlFile &operator=(const HandoverXmlFile &) = delete;

    TUniSQLDatabase &company;
    HandoverRecordFiles records;
    std::unique_ptr<QSaveFile> out;
    VoucherKey voucher; // the voucher being written
    QString error;      // why the file could not be made or written

    // One line of the file, CR LF added, in the system's code page.
    void Line(const QString &text);
    // Writes what the lines gathered; false (with `error`) when the file
    // took less than all of it.
    bool Flush();

private:
    QByteArray m_pending;
};

// Opens the record files, creates the file and writes the declaration, the
// document type, the FELADAS start tag and the CEG element. False, with
// `error`, when the file cannot be created.
bool WriteHandoverHead(HandoverXmlFile &file, const QString &fileName, const QString &companyName,
                       const QString &taxNumber);
// The voucher's element by its kind: BE, KI, PT, KJ, BJ an invoice; BA a
// bank statement; VE, KO, NY a general-journal voucher. False when the
// voucher is not there (deleted meanwhile) or its kind is not written.
bool WriteHandoverVoucher(HandoverXmlFile &file, int year, const QString &journal,
                          const QString &number);
// The FELADAS end tag; the file takes its name. False, with `error`, when
// it could not be written whole (nothing then replaces an older file).
bool WriteHandoverTail(HandoverXmlFile &file);

// The elements, of the voucher whose header the record files hold.
void WriteInvoiceElement(HandoverXmlFile &file);
void WriteGeneralJournalElement(HandoverXmlFile &file);
void WriteBankElement(HandoverXmlFile &file);
// Every AFA2002 row of the voucher with the direction given ("LEV", "FIZ"
// or two blanks).
void WriteVatElements(HandoverXmlFile &file, const QString &direction);
// The partner in the PARTNER buffer.
void WritePartnerElement(HandoverXmlFile &file);

// --- the export run --------------------------------------------------------

struct HandoverExportRequest {
    QString fileName;
    int year = 0;
    int fromMonth = 0; // posting months, both included
    int toMonth = 15;
    QString companyName;
    QString taxNumber;
};

struct HandoverExportResult {
    enum Status { Written, NothingToExport, Failed };
    Status status = NothingToExport;
    int vouchers = 0; // voucher elements written
    QString error;    // Failed: why the file could not be made or written
};

// The vouchers of the year whose month lies in the range, by journal and
// number, into the file; `progress` hears the journal and number of each
// before it is written. No voucher in the range: nothing is written.
// Database errors are raised (the file is then not made).
HandoverExportResult ExportHandoverFile(
    TUniSQLDatabase &company, const HandoverExportRequest &request,
    const std::function<void(const QString &journal, const QString &number)> &progress = {});

} // namespace wz
