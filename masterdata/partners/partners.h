#pragma once
// Partners (table PARTNER of the company database) without any window: the
// search condition, the checks of a save and a deletion, the postcode table
// of the master database, the customer-firm supplement, and what the
// chooser hands back.

#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TUniSQLDatabase;

namespace wz {

// What the search dialog holds.
struct PartnerSearch {
    QString name;        // prefix of the first name line, any letter case
    QString bankAccount; // prefix of the first bank account
    QString code;        // the normalised code (six characters, "-", two)
};

// The list's row condition: the non-empty fields joined by " and ", empty
// when all are empty. Typed texts are matched as prefixes, their "%" and "_"
// as wildcards ("\%" a percent sign itself). The chooser takes the code with its
// dash removed wherever it stands, maintenance characters 1-6 and 8-9.
QString PartnerSearchCondition(const PartnerSearch &search, bool chooser);
// The description in the caption: " Név : x és  Kódszám : y" (maintenance)
// or with "~" in place of ":" (chooser).
QString PartnerSearchDescription(const PartnerSearch &search, bool chooser);
// The chooser's code field: the dash removed wherever it stands (the text
// before it and up to 10 characters after it).
QString CodeWithoutDash(const QString &code);

bool PartnerCodeExists(TUniSQLDatabase &company, const QString &code);
// The first name line of the partner of a stored code, trimmed; empty when
// there is no such partner.
QString PartnerNameOf(TUniSQLDatabase &company, const QString &code);
// Whether a posting line names the partner.
bool PartnerUsedByPostingLines(TUniSQLDatabase &company, const QString &code);
inline const QString kPartnerInUse =
    QStringLiteral("A partner nem törölhető, mert könyvelési tételek hivatkoznak rá!");

// A first name line is accepted when it sorts after "0": empty text, "0" and
// lines beginning with a blank or a sign are refused.
bool IsAcceptablePartnerName(const QString &name);

// The nulls of the later columns made "N" and empty (run when the partner
// form opens).
void RepairPartnerColumns(TUniSQLDatabase &company);

// The postcode table IRSZ of the master database: when it cannot be opened
// and <program folder>/csv/telepules.csv exists, it is created and loaded
// from that file. False when there is no postcode table.
bool EnsurePostcodeTable(TUniSQLDatabase &master);
// The town of a postcode; nothing when there is none (or the look-up fails).
std::optional<QString> TownOfPostcode(TUniSQLDatabase &master, const QString &postcode);
// The file the postcode table is loaded from (found without regard to case).
QString PostcodeFile();

// Customer-firm mode: the supplement program is in the program folder, the
// company database has PKIEG and its EVIG column can be read.
bool CustomerFirmMode(TUniSQLDatabase &company);
// The condition handed to the supplement form: the row of alias P with the
// code, the code as an escaped value.
QString PartnerSupplementCondition(const QString &code);

// What the chooser leaves for its caller: the chosen partner's row.
struct ChosenPartner {
    QString code;
    QString name1;
    QString name2;
    QString postcode;
    QString town;
    QString address;
    QString currency;
};
ChosenPartner &LastChosenPartner();

// What other parts of the system plug in.
struct PartnerHooks {
    // The change-log writer (user, time, status "ORIG"/"UPDATED", code).
    std::function<void(TUniSQLDatabase &company, const QString &user, const QString &time,
                       const QString &status, const QString &code)>
        writeLog;
    // The customer firm's partner supplement form, shown modally over the
    // partner form's company connection.
    std::function<void(TUniSQLDatabase &company, QWidget *owner, const QString &code,
                       const QString &condition)>
        supplementForm;
};
PartnerHooks &partnerHooks();

} // namespace wz
