#pragma once
// The customer firm's monthly export for its financial system DORVA: the
// posting lines of received invoices and credit notes on cost accounts (and
// when asked on investment accounts and in the cash journal) as a workbook
// of 46 columns and the same rows as a tab-separated text file beside it.
//
//     DorvaSettings s = DorvaDefaults(QDate::currentDate());
//     LoadDorvaSettings(s, DorvaSettingsFile());
//     RunDorvaExport(company, s);   // asks and tells through the message windows

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

class TUniSQLDatabase;

namespace wz {

struct DorvaSettings {
    int year = 0;
    int month = 1;
    QString costDebit = QStringLiteral("5");        // KOLTART
    QString supplierCredit = QStringLiteral("454"); // KOLKOV
    bool investments = false;
    QString investmentDebit = QStringLiteral("161"); // BERTART
    bool cash = false;
    QString cashCredit = QStringLiteral("38"); // PNZKOV
    bool partnerOnly = false;
    QString outPath; // OUTPATH
};

inline const QString kDorvaSettingsFile = QStringLiteral("vdorva.ini");
inline const QString kDorvaSheetName = QStringLiteral("Velmora DORVA");
inline constexpr int kDorvaColumnCount = 46;

// vdorva.ini in the program folder.
QString DorvaSettingsFile();
// The current year and the previous month; in January the first month.
DorvaSettings DorvaDefaults(const QDate &today);
// The keys of [VDORVA] that the file holds replace the values.
void LoadDorvaSettings(DorvaSettings &settings, const QString &iniFile);
void StoreDorvaSettings(const DorvaSettings &settings, const QString &iniFile);

// "INVOICE$$Velmora_Hungary$$" and yyyymm, as an .xlsx workbook.
QString DorvaFileName(int year, int month);
// The folder of OUTPATH, with "/" at the end; a text naming a file (with an
// extension) gives its folder; empty stays empty.
QString DorvaFolder(const QString &outPath);
// The prefixes in use, as the two read-only fields show them.
QString DorvaDebitPrefixes(const DorvaSettings &settings);
QString DorvaCreditPrefixes(const DorvaSettings &settings);

// Fizmod.ini's lines as code=name pairs: the first blank (not the first
// character) becomes "=", every other blank goes.
QMap<QString, QString> PaymentMethodNames(const QStringList &lines);

// The column names, row 0 of the sheet and the first line of the text file.
const QStringList &DorvaColumns();
// The query of the export (both halves); the prefixes are literal.
QString DorvaQuery(const DorvaSettings &settings);
// The rows, each of the 46 values; tabs and line breaks inside a value
// become blanks so that every line keeps its columns.
QList<QStringList> ReadDorvaRows(TUniSQLDatabase &company, const DorvaSettings &settings,
                                 const QMap<QString, QString> &paymentNames);
// Writes the workbook and the text file (Windows-1250, CR LF), both under
// temporary names renamed when whole; false with the reason in error.
bool WriteDorvaFiles(const QString &workbook, const QString &textFile,
                     const QList<QStringList> &rows, QString &error);

// The whole run: settings stored, the folder and overwrite checks, the
// files written, the closing message. False when it stopped.
bool RunDorvaExport(TUniSQLDatabase &company, const DorvaSettings &settings);

} // namespace wz
