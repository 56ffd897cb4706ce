#pragma once
// The rules of the netting form without its window: a stored netting
// voucher's header and a typed partner as the form's fields take them, and
// the checks before posting with the balance item they add.
//
//     const NettingPostCheck c = CheckNettingPost(company, input, questions);
//     if (c.outcome == NettingPostCheck::Outcome::Refused) show c.message, c.detail
//     else if (c.outcome == NettingPostCheck::Outcome::Ready) post c.items

#include "vouchers/netting/nettingposting.h"
#include "vouchers/netting/nettingselection.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TUniSQLDatabase;

namespace wz {

// The header of a stored voucher with the partner of its lines.
struct NettingVoucherHead {
    QDate date;      // DATUM2
    QString partner; // shown form: six characters, "-", two
    QString currency;
    int month = 0;
};
std::optional<NettingVoucherHead> ReadNettingVoucherHead(TUniSQLDatabase &company, int year,
                                                         const QString &journal,
                                                         const QString &number);

// A typed partner code made whole ("10000101" and "100001" give "100001-01"
// and "100001-00", short codes get leading zeros) and looked up.
struct NettingPartner {
    QString shown;
    bool found = false;
    QString name, currency;
};
NettingPartner FindNettingPartner(TUniSQLDatabase &company, const QString &typed);

// The posting month of netting: 0 to 13.
bool NettingMonthValid(int month);
inline const QString kNettingMonthRefused = QStringLiteral("Hibás a hónap adat");

// What posting checks: the form's year (as typed) and month, and the items
// as the grid left them.
struct NettingPostInput {
    bool viewOnly = false; // a viewed voucher: no month lock counts
    QString year;
    int month = 0;
    std::vector<NettingItem> items;
};

// The two questions of posting; unset, the answer is No.
struct NettingPostQuestions {
    // The debit and credit totals differ: post all the same?
    std::function<bool()> postUnbalanced;
    // The account of the balance item, on the credit side or else the
    // debit side, with the proposed one; empty: nothing is posted.
    std::function<QString(bool creditSide, const QString &proposed)> balanceAccount;
};

struct NettingPostCheck {
    enum class Outcome { Ready, Refused, Declined };
    enum class Field { None, Month, NettedAmount };
    Outcome outcome = Outcome::Ready;
    // Refused: the message, the field and the grid row it names.
    QString message, detail;
    Field field = Field::None;
    int row = -1;
    // Ready: the items rounded, with the balance item, and the totals of
    // those without it.
    std::vector<NettingItem> items;
    NettingTotals totals;
};
NettingPostCheck CheckNettingPost(TUniSQLDatabase &company, const NettingPostInput &in,
                                  const NettingPostQuestions &ask);

// The request and the checked items handed to the posting run through the
// private folder's work files, and the run.
NettingPostOutcome PostNettingItems(TUniSQLDatabase &company, TUniSQLDatabase &master,
                                    const QString &privateFolder, const QString &programFolder,
                                    const NettingRequest &request,
                                    const std::vector<NettingItem> &items,
                                    const NettingPostOptions &options);

} // namespace wz
