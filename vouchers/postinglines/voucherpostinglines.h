#pragma once
// What the bank statement's and the general-journal voucher's posting lines
// share while their forms edit them: the header row and the call as the
// lines read them, the line count that grows with the cursor, the leaving
// rules of the journal, work-number and partner fields, and the line tools
// each kind does its own way. BankStatementPosting and GeneralPostingLines
// derive from it; VoucherPostingForm drives it.

#include "masterdata/events/economicevents.h"
#include "masterdata/postinglines/kontirrekordok.h"
#include "masterdata/rates/currencyconversion.h"
#include "vouchers/postinglines/invoicepostinglines.h"
#include "vouchers/postinglines/postinglookups.h"

#include <QDate>
#include <QString>

class TUniSQLDatabase;
class Tunisqldataset;

namespace wz {

// The header row as the lines read it.
struct PostingVoucherHeader {
    int year = 0;
    QString journal;                          // TIPUS
    QString number;                           // BIZSZAM
    int month = 0;                            // HO
    QDate date2;                              // DATUM2
    QString currency = QStringLiteral("HUF"); // PENZNEM: the voucher's currency
};

// EV, TIPUS, BIZSZAM, HO, DATUM2 and PENZNEM of the header row.
void ReadPostingVoucherHeader(Tunisqldataset &header, PostingVoucherHeader &h);

// The arguments the header hands over; the results after OK.
struct VoucherPostingCall {
    bool editable = true;
    QDate conversionDate; // the voucher date
    QString rateKind = QStringLiteral("K");
    QString rateBank;
    AskMissingRate askRate; // a rate the table lacks
    QString baseCurrency = QStringLiteral("HUF");
    QString partnerCode;  // the voucher's partner (shown form)
    double vatAmount = 0; // booked on VAT accounts; 0.001 more after F10
};

// What the company's settings say.
struct VoucherPostingSettings {
    bool strictWorkNumbers = true; // wzuno.ini [MSZ] SZIGORU
    QString siblingAccounts;       // [ECS] KONTIROK
    bool siblingCall = false;      // [ECS] WQECSHIVAS
};

class VoucherPostingLines {
public:
    virtual ~VoucherPostingLines() = default;

    TKontirRekordok &Lines() { return m_lines; }
    TKontirRekord &Line(int place) { return m_lines[place]; }
    PostingLookups &Lookups() { return m_lookups; }
    int Limit() const { return m_lines.KLIMIT(); }
    virtual const PostingVoucherHeader &VoucherHeader() const = 0;

    // The highest line the checks cover: on opening the last place whose
    // DEV is above 0; it grows to the line the cursor reaches.
    int LineCount = 0;
    void Reach(int place);

    // The amount a view shows.
    virtual double Shown(int place, AmountMode mode) const;

    // --- leaving the fields of a line --------------------------------------
    FieldOutcome JournalLeft(int place);
    FieldOutcome WorkNumberLeft(int place);
    // The partner completed ("123" -> "000123-00") and looked up; an empty
    // partner is accepted with no name.
    FieldOutcome PartnerLeft(int place, const QString &typed, PostingPartner *shown = nullptr);

    // --- line tools ----------------------------------------------------------
    virtual bool InsertLine(int place) = 0;
    virtual bool DeleteLine(int place) = 0;
    virtual bool CopyLine(int place) = 0;
    virtual void LayEvent(int place, const EconomicEventRecord &event) = 0;
    // "F11 Bontás": the part typed (the amount cell held `atEntry`).
    virtual bool Split(int place, const QString &answer, double atEntry) = 0;
    // F10 names the line whose partner the voucher gets.
    virtual void SetVatLine(int place) = 0;

protected:
    VoucherPostingLines(TUniSQLDatabase &company, TKontirRekordok &lines, int year,
                        bool strictWorkNumbers);

    // The lines that settle no voucher keep their amount in the voucher's
    // currency equal to DEV.
    void OwnAmountsFromDev();
    // The voucher's partner: the F10 line's, else the first line's with one
    // (`firstWhenVatLineHasNone`: also when the F10 line has none).
    QString VoucherPartner(bool firstWhenVatLineHasNone) const;

    TUniSQLDatabase &m_company;
    TKontirRekordok &m_lines;
    PostingLookups m_lookups;
    bool m_strictWorkNumbers;
    int m_vatLine = 0;
};

} // namespace wz
