// The VAT analytics lines of one voucher (up to 20) in memory, and their
// table AFA2002 of the company database: one row per used line under the
// voucher key (EV, NAPLO = journal code, BIZSZAM, SORSZAM).
//
//     TAFArekordok store(company);
//     QString vatDate;                       // "yyyymmdd" of the stored lines
//     store.Load(2012, "K1", "0042", vatDate);
//     store.Record(1).BRUTTODEV = 12700; ...
//     store.Save(2012, "K1", "0042", "2012.03.15", "EUR", 400.5, "L", "ABC12301");
//
// The VAT screen owns the store and keeps CashBasisVat in step with its box
// "Pénzforgalmi szemléletű ÁFA"; the voucher headers call Save while they
// hold the voucher tables locked.
#pragma once

#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "core/sql/voucherkey.h"
#include "masterdata/voucherstore/voucherchange.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace wz {

struct VatLineRecord {
    QString EV;           // year of the voucher
    QString NAPLO;        // journal code
    QString BIZSZAM;      // voucher number
    QString SORSZAM;      // line number: record k holds k
    QString AFATIPUS;     // VAT type code, four characters as typed
    QString AFASZ;        // VAT rate in percent as text ("27", "5", "xx" or empty)
    double BRUTTODEV = 0; // gross, net and VAT in the voucher's currency
    double NETTODEV = 0;
    double AFADEV = 0;
    QString TE;          // "I" fixed asset
    QString APPORT;      // "I" contribution in kind
    QString EU;          // "I" EU transaction
    QString EVA;         // "I" partner under the simplified entrepreneurial tax
    QString MEGOSZT;     // "I" VAT to be apportioned
    QString EBIZSZAM;    // the partner's own number of the invoice
    QString TENYLKIMUT;  // the VAT statement that closed the line; empty while open
    QString FL;          // "F" payable, "L" deductible, "H" correction of deductible
    QString PENZFORGAFA; // cash-basis VAT "I"/"N"/"?": record 1 speaks for the voucher

    // Only lines with a gross amount are stored.
    bool IsUsed() const;
    // Type, amounts, flags and external number emptied; the key stays.
    void ClearContent();
};

// The forint amounts a line is stored with, at the conversion rate of the
// voucher's currency (1 for "HUF").
struct VatLineForints {
    double net = 0;
    double vat = 0;
    double gross = 0;
};
// A self-assessed deductible line of a foreign-currency voucher is valued at
// its rate on the net amount, in whole forints (its own VAT amount does not
// count); every other line is its amounts times the rate, unrounded.
VatLineForints VatLineForintAmounts(const VatLineRecord &line, const QString &currency, double rate,
                                    const QString &direction, const QDate &vatDate);

// The rate text of a line as a number; empty when it is none ("xx", "").
std::optional<double> VatRateNumber(const QString &rateText);

class TAFArekordok {
public:
    static constexpr int LineCount = 20;

    explicit TAFArekordok(TUniSQLDatabase &company);

    // Every record empty, with its own line number.
    void Clear();
    VatLineRecord &Record(int number); // 1..LineCount
    const VatLineRecord &Record(int number) const;

    // Fills records 1.. from the voucher's stored rows in line-number order
    // and gives their count; vatDateText takes the TELJDAT of the last row
    // and stays as it was without rows. Records above the rows read keep what
    // they held. Rows beyond the 20th are not read.
    int Load(int year, const QString &journal, const QString &voucherNumber, QString &vatDateText);

    // Replaces the voucher's rows by the used records. dateText is the VAT
    // date as "yyyy.mm.dd". Raises EMessageError and changes nothing when a
    // foreign-currency voucher with lines comes without a usable rate, or
    // when the stored voucher's rows changed since Load read them or are
    // being saved elsewhere (kVoucherChangedText, kVoucherBusyText); saves of
    // one stored voucher wait for each other, and one cut off part-way
    // leaves the old rows whole or the new ones (TVoucherChange). Database
    // errors are raised to the caller, the old rows put back.
    void Save(int year, const QString &journal, const QString &voucherNumber,
              const QString &dateText, const QString &currency, double rate,
              const QString &direction, const QString &partnerCode);

    // The voucher holds more lines than the store: the last Load of it read
    // only the first 20, and Save refuses it (EMessageError) rather than lose the rest.
    bool IsOverLong(int year, const QString &journal, const QString &voucherNumber) const;

    // The VAT screen's box "Pénzforgalmi szemléletű ÁFA", read by Save.
    bool CashBasisVat = false;

    // The datasets of the store on the company connection.
    TUniSQLTable TableAFAANAL;  // AFA2002 of one voucher, by line number
    TUniSQLQuery QAFAdel;       // deletes the rows of one voucher
    TUniSQLQuery QAFA2002alter; // adds EVA and MEGOSZT to an older table

    static inline const QString ColumnsAddedText =
        QStringLiteral("AFA2002-BE EVA ÉS MEGOSZT MEZŐK FELVÉTELE");
    static inline const QString TooManyLinesText =
        QStringLiteral("A bizonylatnak 20-nál több ÁFA sora van, az ÁFA adatai itt nem "
                       "módosíthatók!");
    static inline const QString BadRateText =
        QStringLiteral("Az ÁFA sorok nem tárolhatók: a bizonylat árfolyama hibás!");

private:
    void OpenVoucher(const VoucherKey &key);

    TUniSQLDatabase &m_db;
    std::optional<VoucherKey> m_overLong;
    std::optional<VoucherRowsRead> m_read; // the rows as Load found them

    std::array<VatLineRecord, LineCount> m_records;
};

} // namespace wz
