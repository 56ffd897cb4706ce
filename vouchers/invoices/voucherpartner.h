#pragma once
// The partner of an invoice or cash voucher header without its window:
// loading by code, the look-ups by name, tax number and EU tax number with
// their lists, the taxpayer data of the online-invoice service, and the
// update or creation of the partner when the header is confirmed.
//
//     if (auto p = ReadVoucherPartner(company, "000123-00")) panel = p->panel;
//     const QList<FoundPartner> same = FindPartnersByTaxNumber(company, typed);
//     const QString code = CreateVoucherPartner(company, panel, extra);   // under the lock

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TUniSQLDatabase;
struct TtaxpayerData;

namespace wz {

// The ten fields of the panel.
struct PartnerPanel {
    QString name1, name2, postcode, town, address, country, taxNumber, euTaxNumber, bank,
        bankAccount;
    bool operator==(const PartnerPanel &) const = default;
};

struct VoucherPartner {
    PartnerPanel panel;
    QString bankAccount2; // BANKSZ2, shown under the bank fields
    int paymentDays = 0;  // HATIDO
    QString paymentMode;  // FIZMOD, trimmed
    QString currency;     // PENZNEM
    QString taxType;      // adotipus
};
// The stored partner of a typed code (six characters, "-", two); the EU
// field shows "EVA" for a group VAT number.
std::optional<VoucherPartner> ReadVoucherPartner(TUniSQLDatabase &company,
                                                 const QString &normalizedCode);

// A tax number of a VAT group: "12345678-3-41" or "12345678341".
bool IsEvaTaxNumber(const QString &taxNumber);

// The payment mode and days a loaded partner gives the voucher: its own
// mode, else the voucher's; cash-like modes "01" and "04" never get 0 days.
struct PartnerPayment {
    QString mode;
    int days = 0;
};
PartnerPayment PaymentOfPartner(const VoucherPartner &partner, const QString &voucherMode,
                                bool cashJournal);

struct FoundPartner {
    QString code; // stored, 8 characters
    QString name1, name2, taxNumber, euTaxNumber, postcode, town, address;
};
// Nothing is sought for a text that is empty once cleaned.
QList<FoundPartner> FindPartnersByName(TUniSQLDatabase &company, const QString &name);
QList<FoundPartner> FindPartnersByTaxNumber(TUniSQLDatabase &company, const QString &taxNumber);
QList<FoundPartner> FindPartnersByEuTaxNumber(TUniSQLDatabase &company, const QString &euTaxNumber);

enum class PartnerListKind { Name, TaxNumber, EuTaxNumber };
// One line per partner, each ended by CR LF.
QString PartnerListText(const QList<FoundPartner> &partners, PartnerListKind kind);

// The code after the highest stored one: "00000200" for an empty table,
// the next main code with sub-code "00" otherwise (a leading letter kept).
// Codes whose digits are no number are passed over.
QString NewPartnerCodeAfter(const QStringList &codesHighestFirst);

// What a new partner takes from the voucher.
struct NewPartnerVoucherData {
    QString paymentModeText; // the payment-mode list's text
    int paymentDays = 0;     // DATUM1 to DATUM3
    QString currency;
    QString user;
};
// Apostrophes are not kept in partner data.
PartnerPanel WithoutApostrophes(PartnerPanel panel);
// Finds the new code and inserts the row under one lock of PARTNER, so two
// workstations never take the same code; returns the stored code.
QString CreateVoucherPartner(TUniSQLDatabase &company, const PartnerPanel &panel,
                             const NewPartnerVoucherData &voucher);
// The ten columns of a stored partner from the panel, MODDAT today.
void UpdateVoucherPartner(TUniSQLDatabase &company, const QString &storedCode,
                          const PartnerPanel &panel);

// The taxpayer's name and address into the panel.
void TakeTaxpayerData(const TtaxpayerData &taxpayer, PartnerPanel &panel);

} // namespace wz
