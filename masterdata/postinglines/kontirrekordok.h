#pragma once
// TKontirRekordok: the posting lines of one voucher in memory while a posting
// form edits them, loaded from BIZTET and written back.
//
//     TKontirRekordok lines(company, "WZUNODAT001");
//     int n = lines.LoadForHeader(header);   // an existing voucher
//     lines[n + 1].KONT1 = "3811"; ...       // places 1 .. KLIMIT()
//     // caller: table locks, transaction, header row written, then
//     if (!lines.Save(header)) ...           // message shown; roll back
//
// Places are counted from 1; there are KLIMIT() + 2 of them and Load and Save
// work on 1 .. KLIMIT(). A place is used when FT or DEV is more than 0.01
// away from zero; Save writes used places only, with SORSZAM = the place
// number, so gaps between used places stay gaps.
//
// Save replaces the voucher's lines, brings the settled amounts of every
// invoice that the old or the new lines link up to date and runs the
// attachment step. It stops at the first line the server refuses and puts
// the voucher's old lines back, so a voucher is never left half written;
// it then shows the one error message and returns false (a caller with a
// transaction open rolls it back once its table locks are released).
// Reading the old lines or deleting them raises the database error to the
// caller before anything was written.
//
// The lines of a stored voucher are a change (TVoucherChange): saves of one
// voucher wait for each other, and a save that finds the lines changed
// since Load read them (another workstation saved meanwhile) is refused
// with kVoucherChangedText, the places left as they are (Refused()). The
// old lines are recorded before they go, so a save cut off part-way leaves
// the old lines whole or the new ones. The lines of a voucher being stored
// new are part of that store (TPendingStore) and go with it.
//
// Stored texts never hold an apostrophe or a backslash (CleanLineText), a
// line without work number stores "-", a partner code is stored without its
// "-" and a blank direction is derived from the accounts and the kind.

#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqldataset.h"
#include "masterdata/voucherstore/voucherchange.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace wz {

// How far a save has got, for a window that shows it: the number of steps
// first, then one call a step, and the end (also when the save failed).
struct SaveProgress {
    std::function<void(int steps)> begin;
    std::function<void()> step;
    std::function<void()> end;
};

struct TKontirRekord {
    QString KAPCSBIZ_EV;  // year of the voucher this line settles
    QString KAPCSBIZ_TIP; // its journal code
    QString KAPCSBIZ_BSZ; // its number; empty: the line settles nothing
    QString PENZNEM;      // currency of the linked voucher (the currency of DEV)
    double FT = 0;
    double DEV = 0;                      // in the linked voucher's currency (own when none)
    double OSSZEGDEV = 0;                // in the line's own voucher's currency
    QString KONT1;                       // debit account
    QString KONT2;                       // credit account
    QString GYAZON1;                     // work number; empty when none
    QString SZOVEG;                      // line text
    QString PAZON;                       // partner code as shown: six characters, "-", two
    QString IRANY = QStringLiteral(" "); // "+" receipt, "-" payment, " " undecided

    bool Used() const;
    void Clear();
};

class TKontirRekordok {
public:
    // Lower and upper bound of the posting-line limit (KLIMIT).
    static constexpr int MinLimit = 50;
    static constexpr int MaxLimit = 5000;

    // The lines of the company whose connection and database name are given
    // (the name finds the company's attachment rules). A limit over 5000
    // shows its message and ends the program; one under 50 becomes 50 in the
    // setting itself.
    TKontirRekordok(TUniSQLDatabase &company, const QString &companyAlias);
    ~TKontirRekordok();
    TKontirRekordok(const TKontirRekordok &) = delete;
    TKontirRekordok &operator=(const TKontirRekordok &) = delete;

    int KLIMIT() const { return m_limit; }
    // Place 1 .. KLIMIT() + 2.
    TKontirRekord &operator[](int place);
    const TKontirRekord &operator[](int place) const;
    // Clears every place.
    void ClearAll();
    // Used places among 1 .. KLIMIT().
    int UsedCount() const;

    // Fills places 1..n with the voucher's lines and returns n.
    int Load(int year, const QString &journal, const QString &number);
    // Load of EV, TIPUS and BIZSZAM of the header's current row.
    int LoadForHeader(Tunisqldataset &header);
    // Replaces the voucher's BIZTET rows by the used places; the header is the
    // caller's BIZFEJ dataset on the voucher (EV, TIPUS, BIZSZAM, HO, JELLEG,
    // PENZNEM, FELDAT, MODDAT, FELH, GEP are read). False after the error
    // message when a step failed or the save was refused.
    bool Save(Tunisqldataset &header);
    // The last Save was refused (the voucher changed or being saved
    // elsewhere): nothing was written and the places are the user's.
    bool Refused() const { return m_refused; }
    // Told by Save; nothing when unset. The posting forms show it in their
    // progress window (formkontirdb.h).
    SaveProgress Progress;

    // True unless some used place links exactly this voucher.
    bool LinkAbsentFromStore(const QString &year, const QString &journal,
                             const QString &number) const;

    TUniSQLDatabase &Database() const { return *m_db; }
    const QString &CompanyAlias() const { return m_companyAlias; }

private:
    struct Header;

    void InsertPlace(int place, const Header &h);
    void AppendZeroLine(const Header &h);
    void WriteSaveLog(int used);

    TUniSQLDatabase *m_db;
    QString m_companyAlias;
    int m_limit;
    std::vector<TKontirRekord> m_places;
    std::optional<VoucherRowsRead> m_read; // the lines as Load found them
    bool m_refused = false;
};

// An amount as SQL text: four decimals, "." as point (1234.5 -> "1234.5000").
QString AmountToSqlText(double amount);
// Apostrophes become grave accents and backslashes slashes.
QString CleanLineText(const QString &text);
// The direction of a used line with a blank one: cash and bank accounts
// first (381 before 382, debit before credit), then the voucher kind
// ("BE", "KJ" "-"; "BJ", "KI" "+"); " " when nothing decides.
QString DeriveDirection(const QString &debit, const QString &credit, const QString &kind);
// A stored partner code as shown (first six, "-", the rest) and back.
QString PartnerCodeForDisplay(const QString &stored);
QString PartnerCodeForStorage(const QString &shown);

// The attachment step that Save runs last (year, journal code, voucher number
// and the lines). By default the voucher attachments, which wait for the
// caller's UNLOCK TABLES (core/attachments/voucherattachments.h). Empty: no step.
using VoucherAttachmentStep = std::function<void(
    int year, const QString &journal, const QString &number, const TKontirRekordok &lines)>;
VoucherAttachmentStep &EditVoucherAttachmentsHook();

} // namespace wz
