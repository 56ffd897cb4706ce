#pragma once
// Issued invoices from the online invoicing service's export (or the
// cash-management program's spreadsheet): the settings file szamlazz.ini,
// the booking rules of szamlazzatvetel, the file read into the workstation's
// work table and its checks, and the account look-ups of the settings.
//
// The file is read by the program (ISO-8859-2, ";" between fields, fields
// in double quotes with doubled quotes inside, CR LF) and its rows go into
// szamlazzcsv<workstation> as escaped values: the database account needs
// no FILE privilege and the server never opens a path.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TUniSQLDatabase;

namespace wz {

class TBigIniFile;

// The columns of the export that are read, 0-based.
enum SzamlazzColumn {
    SzSzamlaszam = 0,
    SzTipus = 1,
    SzHivatkozas = 2,
    SzKelte = 3,
    SzTeljesites = 4,
    SzHatarido = 5,
    SzFizmod = 6,
    SzRendelesszam = 7,
    SzNyelv = 8,
    SzDevizanem = 9,
    SzArfolyamBank = 10,
    SzArfolyam = 11,
    SzVevoNev = 12,
    SzVevoAzonosito = 13,
    SzVevoOrszag = 14,
    SzVevoIrsz = 15,
    SzVevoVaros = 16,
    SzVevoUtca = 17,
    SzVevoAdoszam = 18,
    SzVevoAdoszamEu = 19,
    SzNettoOsszesen = 20,
    SzBruttoOsszesen = 22,
    SzTermek = 29,
    SzAfakulcs = 34,
    SzTetelNetto = 35,
    SzTetelAfa = 36,
    SzTetelArbevetel = 38,
    SzTetelArbevetelAfa = 39,
    SzTetelGazdEsemeny = 40,
    SzTetelAfaGazdEsemeny = 41,
    SzTetelMegjegyzes = 42,
    SzColumnCount = 44
};

// The 44 column names the file must begin with, and the three further ones
// of the current export.
const QStringList &SzamlazzColumnNames();
const QStringList &SzamlazzExportColumnNames();

// The work-table column of a file column: blanks and commas become "_",
// dots go.
QString HeaderToColumn(const QString &name);

// szamlazz.ini of the company folder.
QString SzamlazzIniPath(const QString &programDir, const QString &companyAlias);

struct SzamlazzSettings {
    QString csvDir;
    QString pattern = QStringLiteral("TP"); // bszinit
    bool normalStorno = false;              // normalstorno "I"
};
SzamlazzSettings ReadSzamlazzSettings(const TBigIniFile &ini);

// "1.234" and "1,5": the first "," and then the first "." become the
// decimal point. Nothing for a text that is no number.
std::optional<double> ParseAmount(const QString &text);

// CIKK_KONT: the account of an item, keys and name compared without blanks.
QString ItemAccount(const TBigIniFile &ini, const QString &item);
// FELH_KONT_MSZ by the invoice number's prefix ("SZE" or two characters),
// with "_" and the payment method first when one is given.
QString UserAccountAndWorkNumber(const TBigIniFile &ini, const QString &invoice,
                                 const QString &payMethod);
// FELH_KONT_MSZ: the value of the first line holding "," and the order
// number somewhere after its first character.
QString UserAccountForOrder(const TBigIniFile &ini, const QString &order);

// The debit account (U) and work number (W) of an invoice whose rule
// leaves the revenue account to the settings ("???").
struct PrefixAccounts {
    QString account;
    QString workNumber;
};
PrefixAccounts PrefixAccountAndWorkNumber(const TBigIniFile &ini, const QString &invoice,
                                          const QString &payMethod, const QString &order);

// ---- Booking rules ---------------------------------------------------------

struct SzamlazzRule {
    QString szlatip, fizmod, penznem, naplo, fizmodk, afatip, afatip2, tartozik, nettok, afak;
};

// Creates szamlazzatvetel with its nine first rules when missing, and adds
// the currency (set to "HUF") and exempt VAT type columns when missing.
void EnsureSzamlazzRuleTable(TUniSQLDatabase &db);
QList<SzamlazzRule> ReadSzamlazzRules(TUniSQLDatabase &db);
// The first rule of the type, payment method and currency ("FT" is "HUF").
const SzamlazzRule *FindSzamlazzRule(const QList<SzamlazzRule> &rules, const QString &type,
                                     const QString &payMethod, const QString &currency);
// Every rule names its currency and its exempt VAT type.
bool SzamlazzRulesComplete(const QList<SzamlazzRule> &rules);
// A rule's journal must be numbered by hand: the vouchers take the numbers of
// the invoices. True when the journal is numbered automatically in any year.
bool JournalNumberedAutomatically(TUniSQLDatabase &db, const QString &journal);

// The invoice types as the rule editor's list offers them.
const QStringList &InvoiceTypeTexts();        // "Normál számla", ...
QString InvoiceTypeCode(const QString &text); // "Normál számla" -> "SZ"; other text as typed
QString InvoiceTypeText(const QString &code); // "SZ" -> "Normál számla"; empty when none

// ---- The file ----------------------------------------------------------------

// The records of the text (fields split at ";" outside double quotes, a
// doubled quote inside quotes one quote); empty lines are dropped.
QList<QStringList> ParseSzamlazzText(const QString &text);
// Reads the file as ISO-8859-2. Nothing when it cannot be read.
std::optional<QList<QStringList>> ReadSzamlazzFile(const QString &fileName);

struct SzamlazzStructure {
    bool ok = true;
    QString expected, found; // upper-cased
};
SzamlazzStructure CheckSzamlazzHeader(const QStringList &header);

// The cash-management spreadsheet converted into the export's layout. The
// file is read by the spreadsheet helper process, so a damaged file gives
// Unreadable with the reason, and the program goes on.
struct CashManagementConversion {
    enum Outcome {
        Converted,
        NoHeaderRow, // no "SZÁMLA" in column A of rows 1 to 6 of the first sheet
        Unreadable,  // the file (or the work file) cannot be read or written
    } outcome = Converted;
    QString reason;
};
CashManagementConversion ConvertCashManagementXls(const QString &xlsFile, const QString &csvFile);
// Writes records as the export does (ISO-8859-2, ";", CR LF, quoted where needed).
bool WriteSzamlazzFile(const QList<QStringList> &records, const QString &fileName);

// szamlazzcsv<key>.
QString SzamlazzWorkTable(const QString &workstationKey);
// Drops and makes the work table and puts every record in, the column-name
// line first, cut or filled to 44 fields.
void LoadSzamlazzWorkTable(TUniSQLDatabase &db, const QString &table,
                           const QList<QStringList> &records);
// The rows in file order, the column-name line included.
QList<QStringList> ReadSzamlazzWorkTable(TUniSQLDatabase &db, const QString &table);

// The confirmation's ranges over the rows after the column-name line.
struct SzamlazzRange {
    QString firstInvoice, lastInvoice; // giving the smallest and largest voucher number
    QString firstIssued, lastIssued;
};
SzamlazzRange SzamlazzInvoiceRange(const QList<QStringList> &rows, const QString &pattern);

// The voucher number of an invoice number by the pattern of bszinit; empty
// when the number has not the pattern's structure.
QString VoucherNumberFromInvoice(const QString &pattern, const QString &invoice);

} // namespace wz
