#pragma once
// The statements of the three searches of a linked voucher: the open-item
// search (TFormKapcsBizker), the search by the original invoice number
// (TFormkbkerEbsz) and by the partner's name (TFormkbkerpart). Each builds
// its SELECT from typed values, which reach it only escaped and quoted
// (LIKE patterns with "%" and "_" taken literally). The open amount of a
// voucher is DEV3 - DEV4 of its header.

#include <QDate>
#include <QString>

namespace wz {

enum class OpenItemCriterion {
    JournalNumber,
    ExternalNumber,
    Date,
    Partner,
    OpenAmount,
    WorkNumber
};

struct OpenItemSearch {
    int year = 0;
    OpenItemCriterion criterion = OpenItemCriterion::ExternalNumber;
    QString journal;        // JournalNumber
    QString number;         // JournalNumber: the beginning of BIZSZAM
    QString externalNumber; // ExternalNumber
    QDate date;             // Date: DATUM2 on or after
    QString partner;        // Partner: "NNNNNN-NN"
    double openAmount = 0;  // OpenAmount
    bool tenPercent = false;
    QString workNumber;           // WorkNumber
    bool onlyOpenInvoices = true; // "Csak "nyitott" Kiszla, Beszla, Nyitó bizonylatok"
    int orderColumn = 0;          // a clicked title (1-based), 0: the criterion's order
};
QString OpenItemSearchSql(const OpenItemSearch &s);

// A partner typed into the open-item search: without "-" it gets "-00", with
// "-" among its last two characters a "0"; then "0"s in front up to nine
// characters ("123-4" -> "000123-40").
QString CompleteSearchPartner(const QString &typed);

struct ExternalNumberSearch {
    QString direction = QStringLiteral("?"); // "-" expense side, anything else income
    int firstYear = 0;
    QString text;           // the beginning of EBIZSZAM
    bool onlyUnpaid = true; // "Csak a kifizetetlen bizonylatok"
    int orderColumn = 0;
};
QString ExternalNumberSearchSql(const ExternalNumberSearch &s);
// The numbers of the drop-down list of the number field.
QString ExternalNumberListSql(const ExternalNumberSearch &s);
// "(Csak bevételek!)" or "(Csak kiadások!)".
QString ExternalNumberSideLabel(const QString &direction);

struct PartnerNameSearch {
    int firstYear = 0;
    QString name; // the beginning of PNEV1
    bool onlyUnpaid = true;
    bool debit3145 = false;  // "Csak T31*, T45*"
    bool credit4531 = false; // "Csak K45*, K31* "
    int orderColumn = 0;
};
QString PartnerNameSearchSql(const PartnerNameSearch &s);

} // namespace wz
