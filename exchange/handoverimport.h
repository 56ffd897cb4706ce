#pragma once
// The hand-over import: the content handler that turns the elements of a
// hand-over file into vouchers, lines, VAT rows, partners and attachment
// entries of the company database.
//
//     TFeladasImportState state;
//     state.options = ...;  state.ask = ...;           // questions go through the caller
//     const HandoverFileCheck check = CheckHandoverFile(file);
//     if (!check.ok) ShowError(check.message);         // nothing written
//     else ImportHandoverFile(company, master, file, state);
//     ... state.log, state.voucherCount, state.error
//
// Each voucher element is gathered whole in memory from its start tag to its
// end tag; the questions of the voucher (the first voucher, a closed VAT
// period, an existing voucher, a missing rate) are asked while nothing is
// locked. The voucher is then written under one lock of the voucher tables,
// PARTNER and MELLEKL: its old rows are recorded (TPendingStore) and deleted,
// the new ones written and the settlements brought up to date; a failure
// puts the old voucher back while the tables are still locked, and a run cut
// off part-way is put right by the next store of any workstation.

#include "core/sql/voucherkey.h"
#include "core/text/saxparser.h"
#include "exchange/paymentmodemap.h"
#include "masterdata/rates/currencyconversion.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TUniSQLDatabase;

namespace wz {

// --- the file check --------------------------------------------------------

// Elements nested deeper than this are refused.
inline constexpr int kHandoverMaxDepth = 16;

struct HandoverFileCheck {
    bool ok = false;
    QString message; // the refusal, naming the line and the element
};

// Reads the whole file once: the FELADAS root closed at the end, each voucher
// closed before the next one and before the end, no nesting beyond 16 levels,
// every amount attribute empty or a decimal number.
HandoverFileCheck CheckHandoverFile(const QString &fileName, int codePage);

// --- the run state -----------------------------------------------------------

inline const QString kImportModeNormal = QStringLiteral("Normal");
inline const QString kImportModeMlt = QStringLiteral("MLT");
inline const QString kImportModeMltk = QStringLiteral("MLTK");

struct FeladasImportOptions {
    QString overwriteMode = QStringLiteral("E"); // FIRMOD: "E" allowed, "T" forbidden, "K" ask
    int partnerMatching = 0;                     // 0 by code, 1 by name
    bool partnerOverwrite = true;
    bool paymentModeConversion = false;
    Tfmkonva paymentModeMap;
    QString mode = kImportModeNormal;   // VERZIO; "MLTK" is reached during a run
    QString workNumberPartners;         // MSZPAZON
    QString rateBank;                   // ARFBANK of the last CEG row
    QString rateKind = QStringLiteral("K"); // "K", "E" or "V"
    QString companyAlias;               // the company database: sema/<alias>/afanyv.ini
    bool attachmentTable = false;       // the company has MELLEKL
};

// The row images of the run, one voucher at a time.
struct ImportHeaderRow {
    QString TIPUS, BIZSZAM, EBIZSZAM;
    int EV = 0, HO = 0;
    QDate DATUM1, DATUM2, DATUM3;
    double FT[4] = {0, 0, 0, 0};
    double DEV[4] = {0, 0, 0, 0};
    QString PENZNEM;
    QString SZOVEG[4];
    QString ADATOK, LEV3, FELH, JELLEG, kisadozo;
};

struct ImportLineRow {
    int SORSZAM = 0, HO = 0;
    double FT = 0, DEV = 0, OSSZEGDEV = 0;
    QString PAZON, GYAZON1;
    int KAPCSBIZ_EV = 0;
    QString KAPCSBIZ_TIP, KAPCSBIZ_BSZ, KONT1, KONT2, JELLEG, SZOVEG, IRANY, HIBAJEL;
    int partner = -1;          // index of the voucher's partner that gives PAZON
    bool partnerOfLink = false; // a bank line: PAZON of the settled voucher's first line
};

struct ImportVatRow {
    int SORSZAM = 0;
    QString TELJDAT, AFATIPUS, AFASZ;
    double BRUTTODEV = 0, NETTODEV = 0, AFADEV = 0, BRUTTOFT = 0, NETTOFT = 0, AFAFT = 0;
    QString PENZNEM;
    QChar TE = u'N', APPORT = u'N', EU = u'N', EVA = u'N', MEGOSZT = u'N';
    QString EBIZSZAM, ELVIKIMUT, TENYLKIMUT, FL, TARTALEK;
    QChar PENZFORGAFA = u'N';
};

struct ImportPartnerRow {
    QString PAZON; // empty: by name, and a new code when the name is not found
    bool byName = false;
    bool store = true;
    QString PNEV1, PNEV2, BANK, BANKSZ1_1, BANKSZ2, BANKSZ3, ADOSZAM_1, EUADOSZAM, IRSZ, ORSZAG,
        MEGYE, VAROS, CIM, JELLEG, FIZMOD, PENZNEM, NYELV, MEGJ, AMENTES, ALLAPOT, ADOTIPUS;
    int HATIDO = 0;
    QChar PENZFORGAFA = u'N';
};

struct ImportAttachmentRow {
    int SORSZAM = 0;
    QString KOD, STOL, SIG;
};

enum class ImportVoucherKind { None, Invoice, GeneralJournal, Bank };

// One voucher element as gathered.
struct ImportVoucher {
    ImportVoucherKind kind = ImportVoucherKind::None;
    ImportHeaderRow header;
    QList<ImportLineRow> lines; // the lines to store, in order
    QList<ImportVatRow> vatRows;
    QList<ImportPartnerRow> partners;
    QList<ImportAttachmentRow> attachments;
    bool write = false;
    bool existedAtQuestion = false;
    QString creditedInvoice;
    // A journal to add: kind and name.
    bool journalMissing = false;
    QString journalKind, journalName;

    VoucherKey Key() const;
};

class TFeladasImportState {
public:
    FeladasImportOptions options;

    // Questions and reports of the run.
    std::function<bool(const QString &, const QString &, const QString &, const QString &)> ask;
    std::function<void(const QString &)> status;
    std::function<void()> progress;
    AskMissingRate askRate;

    bool continueFlag = true;
    int voucherCount = 0;
    QStringList log;
    QString error;              // the message that stopped the run
    QList<VoucherKey> imported; // vouchers written, in order

    // The voucher being gathered, and what lasts beyond it.
    ImportVoucher voucher;
    ImportLineRow line;
    bool lineOpen = false;
    int lineNumber = 0;
    int vatRowNumber = 0;
    int attachmentNumber = 1;
    int currentPartner = -1; // carries over to the next SZTETEL
    ImportPartnerRow partner;
    QString paymentModeText;
    double forintVat = 0;
    QString gainAccount, lossAccount;
    QString templateDebit[2], templateCredit[2];
    QString mode = kImportModeNormal; // the options' mode, "MLTK" once met

    TFeladasImportState();
    // The row images to their start: year 1 and number "0000000000".
    void Reset();
};

// Steps of a voucher's write ("locked", "deleted", "lines", "written"); a
// test stops or fails a write there. Empty by default.
std::function<void(const VoucherKey &key, const QString &step)> &HandoverImportStepHook();

class TFeladasImportHandler : public TSaxContentHandler {
public:
    TFeladasImportHandler(TUniSQLDatabase &company, TUniSQLDatabase &master,
                          TFeladasImportState &state);
    ~TFeladasImportHandler() override;

    void StartElement(const QString &name, const TSaxAttributes &attributes) override;
    void EndElement(const QString &name) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Parses the file (checked before) with the handler; false when the run
// stopped on an error (state.error) or a read failure.
bool ImportHandoverFile(TUniSQLDatabase &company, TUniSQLDatabase &master, const QString &fileName,
                        int codePage, TFeladasImportState &state);

// --- the VAT rows ------------------------------------------------------------

// The end of the closed VAT period a closing id gives; invalid for no end.
QDate ClosedPeriodEnd(const QString &closingId);
// The latest end over the closing ids of the year in AFA2002; invalid for none.
QDate ClosedVatPeriodEnd(TUniSQLDatabase &company, const QString &year);

// The type after the rate and the performance month: "N" at "27" (or at "5"
// from 2012) is "N27", "TEL7" is "T725" or "T727".
void RecodeVatType(ImportVatRow &row);

// An AFA or AFATAJ element of the voucher being gathered.
void AddVatRowFromElement(TUniSQLDatabase &master, TFeladasImportState &state,
                          const TSaxContentHandler &element);
// A SZUMMA element: the header's totals and up to four rows.
void AddVatRowsFromSummary(TFeladasImportState &state, const TSaxContentHandler &element);
// The forint VAT of a received currency invoice: the balancing line and the
// VAT rows' forint amounts.
void BalanceForintVat(TFeladasImportState &state);
// Deletes the voucher's AFA2002 rows.
void DeleteVoucherVatRows(TUniSQLDatabase &company, const VoucherKey &key);

} // namespace wz
