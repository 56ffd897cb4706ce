#pragma once
// Printed cash vouchers: receipt ("BEVÉTELI PÉNZTÁRBIZONYLAT") and payment
// ("KIADÁSI PÉNZTÁRBIZONYLAT") vouchers, up to three on an A4 page, drawn in
// 0.1 mm with the amount in figures and in words. The printed labels come
// from pnztxt.ini of the company folder, written back with their defaults
// where missing so that the bookkeeper can edit them.
//
//     CashPrintSettings s = ReadCashPrintSettings(alias, "P1");
//     CashVoucherPrintRun run(db, printer, alias);
//     run.Begin();
//     run.Voucher(2024, "P1", "P0001", s.copies, s.perPage, s.defaultText);
//     run.End();

#include "core/settings/biginifile.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QPrinter;
class TUniSQLDatabase;

namespace wz {

// The journal's section of pnzbiz.ini, with the printing defaults.
struct CashPrintSettings {
    int copies = 1;                              // PNZBIZPLD
    int perPage = 3;                             // PNZBIZPERLAP
    QString defaultText;                         // DEFSZOVEG
    QString numberLength = QStringLiteral("10"); // BSZHOSSZ
};
CashPrintSettings ReadCashPrintSettings(const QString &companyAlias, const QString &journal);
void WriteCashPrintSettings(const QString &companyAlias, const QString &journal,
                            const CashPrintSettings &settings);

// <program folder>sema/<company>/pnztxt.ini, found without regard to case.
QString CashLabelFile(const QString &companyAlias);

// The labels of the printed vouchers: a missing or empty label is written
// into the file with its default text at once.
class CashVoucherLabels {
public:
    explicit CashVoucherLabels(const QString &companyAlias);
    QString Label(const QString &section, const QString &defaultText);

private:
    TBigIniFile m_file;
};

// The vouchers of the range, in number order; the last number takes every
// number that begins with it.
QStringList CashVoucherRange(TUniSQLDatabase &db, int year, const QString &journal,
                             const QString &from, const QString &to);

// One printed voucher: the vouchers whose numbers begin with the printed number.
struct CashVoucherData {
    bool found = false;
    double amount = 0;    // DEV2 of each voucher once
    bool payment = false; // IRANY "-" of the first line
    QString company, currency, partner, externalNumber, firstLineText;
    QDate date;
    QStringList texts; // SZOVEG1 .. SZOVEG3
};
CashVoucherData ReadCashVoucherData(TUniSQLDatabase &db, int year, const QString &journal,
                                    const QString &printedNumber);

// One print job: pages of vouchers on the printer.
class CashVoucherPrintRun {
public:
    CashVoucherPrintRun(TUniSQLDatabase &db, QPrinter &printer, const QString &companyAlias);
    ~CashVoucherPrintRun();
    CashVoucherPrintRun(const CashVoucherPrintRun &) = delete;
    CashVoucherPrintRun &operator=(const CashVoucherPrintRun &) = delete;

    bool Begin();
    // Draws the printed number's voucher `copies` times; false when no row was found.
    bool Voucher(int year, const QString &journal, const QString &printedNumber, int copies,
                 int perPage, const QString &defaultText);
    void End();
    // Where the next voucher starts, in 0.1 mm from the page's top.
    int Position() const { return m_y; }
    int Pages() const { return m_pages; }

private:
    void Draw(const CashVoucherData &v, const QString &printedNumber);
    void Text(int x, int y, const QString &text, int height = 40);
    void Line(int x1, int y1, int x2, int y2);

    TUniSQLDatabase &m_db;
    QPrinter &m_printer;
    CashVoucherLabels m_labels;
    std::unique_ptr<QPainter> m_painter;
    int m_y = 0;
    int m_pages = 0;
};

// The printer named by the workstation's FtPreview.ini [INIT]: PRINTERNAME,
// else PRINTERS as an index from 1, else the one it was.
void ChooseCashVoucherPrinter(QPrinter &printer, const QString &privateFolder);

// One voucher at once on the printer, with the journal's copies.
void PrintCashVoucherAtOnce(TUniSQLDatabase &db, QPrinter &printer, const QString &companyAlias,
                            int year, const QString &journal, const QString &number);

} // namespace wz
