#pragma once
// What the bonus-contract form reads besides its record: the partner list
// and its conditions, the notes, the beneficiary's check against the
// partner group, a group's common contract and whether a group's contracts
// agree.

#include "customerfirm/bonuscontract.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class TUniSQLDatabase;

namespace wz {

// The filter buttons' condition (SupplementBaseFilter).
enum class SupplementBase {
    All,        // none
    Customers,  // "&Vevők": a posting line with a credit account beginning 911
    Incomplete, // "&Hiányos adatok": customers without a complete record for the year
};

// Which partners the list shows. The opener's condition names the partner
// table as P; the supplement records valid in the year are K.
struct SupplementListFilter {
    QString caller; // empty in the stand-alone run and after "&Összes"
    SupplementBase base = SupplementBase::All;
    QString name;  // "Keres &név szrt": PNEV1 begins with it
    QString code;  // "&Keres kód szrt": PAZON contains it (its dash left out)
    QString group; // "Keres &csoport szrt": PGROUP equals it
    bool byGroup = false;
};

// Distinct PAZON, PNEV1, PNEV2, IRSZ, VAROS, CIM of the partners, ordered
// by PNEV1. Typed texts reach it as literals, their "%" and "_" as themselves.
QString SupplementListSql(const SupplementListFilter &filter, int year);

// The partner's notes, in line order.
QStringList ReadPartnerNotes(TUniSQLDatabase &company, const QString &partner);

// The beneficiary typed into the record: its stored code (the typed code
// through NormalizePartnerCode, without the dash), the partner's first name
// line (empty when there is no such partner), and whether that partner's
// group (of its first supplement record) is another than the record's.
struct BeneficiaryCheck {
    QString code;
    QString name;
    bool otherGroup = false;
};
BeneficiaryCheck CheckBeneficiary(TUniSQLDatabase &company, const QString &typed,
                                  const QString &recordGroup);
inline const QString kBeneficiaryOtherGroup =
    QStringLiteral("A megadott kedvezményezett másik csoportba tartozik!");

// A group's contract: from the first record of the group whose ERTEKH1 is
// above 0, any partner, any year.
struct GroupContract {
    QString number;        // BSZSZAM
    QString status;        // BSZSTATUSZ
    QString type;          // BSZTIPUS
    QDate made;            // BSZKELTE
    QDate accepted;        // BSZELFOG
    BandValues limits{};   // ERTEKH1 .. ERTEKH9 (10 not copied)
    BandValues percents{}; // BSZ1 .. BSZ9
};
std::optional<GroupContract> ReadGroupContract(TUniSQLDatabase &company, const QString &group);

// True when the group's records hold more than one contract (number, dates,
// status, type, ERTEKH1 .. ERTEKH9, BSZ1 .. BSZ9).
bool GroupContractsDiffer(TUniSQLDatabase &company, const QString &group);
inline const QString kGroupContractsDiffer =
    QStringLiteral("Ellenörizze a csoporthoz tartozó bónusz szerződéseket, mert nem egyformák!");

} // namespace wz
