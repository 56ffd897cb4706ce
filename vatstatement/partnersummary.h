#pragma once
// The VAT summary per partner: the invoices of a VAT period whose VAT
// reaches the individual threshold, the corrections that belong to them and
// the originals those corrections correct, built from the closed statement
// lines (AFA2013) into per-workstation work tables. The result table
// W1365M_BIZ<key> is what the partner data sheets of the return are written
// from.
//
//     PartnerSummaryInputs in{...};
//     PartnerSummary run(db, in);
//     run.Build();                       // work tables up to W1365M_BIZ
//     run.WriteReports(target);          // afaosszuj, afapartreszletes
//     ... the form-65M file reads run.ResultTable() ...
//     run.DropResult();

#include "core/sql/worktable.h"
#include "masterdata/listings/masterdatalists.h"

#include <QDate>
#include <QString>

#include <optional>

class TUniSQLDatabase;

namespace wz {

// From 2018-07-01 on only received invoices are listed.
inline const QDate kReceivedOnlyFrom(2018, 7, 1);

// The threshold of a period: the row of the shipped table (program folder,
// "ertekhatar65M.csv") for the half-year of the period end; 0 and editable
// when the table has none.
struct PartnerThreshold {
    double amount = 0;
    bool editable = true;
};
PartnerThreshold DefaultPartnerThreshold(const QString &programDir, const QDate &periodEnd);

inline const QString kDefaultVatTypes1 =
    QStringLiteral("N,N20,N25,N27,KE,KE27,KE25,KEV,KEV2,KEV3,KUL,HCK,");
inline const QString kDefaultVatTypes2 =
    QStringLiteral("XVI,BLT,SB,HULL,ACS,ANOV,BEH,FH,EGY,AFAR,KL,ELO,");
inline const QString kDefaultVatTypes3 =
    QStringLiteral("SBEF,SBLN,NGK,TEL7,SZGJ,SZGB,T725,T727,AA,T525");

struct PartnerSummaryInputs {
    int Year = 0;
    QDate From, To;
    QString VatTypes;      // the three lists joined
    double ThresholdT = 0; // VAT of one invoice
    double ThresholdP = 0; // partner total of deductible VAT
    QString WorkstationKey;
    QString CompanyName;                         // CEGNEV1 of the year, for the report headers
    QDate ListDate;                              // "Tabló kelte:"
    QString ThresholdText, PartnerThresholdText; // as typed
    QString VatTypeLists[3];
};

class PartnerSummary {
public:
    PartnerSummary(TUniSQLDatabase &db, const PartnerSummaryInputs &in);

    QString ResultTable() const; // W1365M_BIZ + key
    // Builds every work table; the intermediate ones are dropped at its end,
    // also when it fails.
    void Build();
    // The summary and the detail report; the report printer after each
    // when `startPrinter`.
    void WriteReports(const ListingTarget &target, bool startPrinter);
    // Drops W1365M_BIZ and W1365M_PART (the object's end drops them too).
    void DropResult();

private:
    QString Table(const QString &stem) const;
    void Exec(const QString &sql);
    QString CategorySql(bool detail) const;

    TUniSQLDatabase &db;
    PartnerSummaryInputs in;
    std::optional<TWorkTable> m_result, m_partnerTotals;
};

} // namespace wz
