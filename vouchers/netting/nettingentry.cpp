#include "vouchers/netting/nettingentry.h"

#include "core/sql/unisqlquery.h"
#include "vouchers/closing/monthclosing.h"

namespace wz {

std::optional<NettingVoucherHead> ReadNettingVoucherHead(TUniSQLDatabase &company, int year,
                                                         const QString &journal,
                                                         const QString &number)
{
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral("select BT.PAZON, BF.PENZNEM, BF.SZOVEG1, BF.DATUM2, BF.HO\r\n"
                            "from  BIZFEJ BF\r\ninner join BIZTET BT ON BT.EV=BF.EV and"
                            " BT.TIPUS=BF.TIPUS and BT.BIZSZAM=BF.BIZSZAM\r\n"
                            "where BF.EV=:EV and BF.TIPUS=':TIPUS' and BF.BIZSZAM=':BIZSZAM'"));
    q.SetParamText(QStringLiteral("EV"), QString::number(year));
    q.SetParamText(QStringLiteral("TIPUS"), journal);
    q.SetParamText(QStringLiteral("BIZSZAM"), number);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    NettingVoucherHead h;
    h.date = q.FieldByName(QStringLiteral("DATUM2")).AsDate();
    const QString code = q.FieldByName(QStringLiteral("PAZON")).AsString().leftJustified(10);
    h.partner = code.left(6) + QLatin1Char('-') + code.mid(6, 2);
    h.currency = q.FieldByName(QStringLiteral("PENZNEM")).AsString().trimmed();
    h.month = q.FieldByName(QStringLiteral("HO")).AsInteger();
    return h;
}

NettingPartner FindNettingPartner(TUniSQLDatabase &company, const QString &typed)
{
    QString code = typed.trimmed();
    if (code.size() == 8 && !code.contains(QLatin1Char('-')))
        code.insert(6, QLatin1Char('-'));
    if (!code.contains(QLatin1Char('-')) && !code.contains(QLatin1Char('/')))
        code += QStringLiteral("-00");
    while (code.size() < 9)
        code.prepend(QLatin1Char('0'));
    NettingPartner p;
    p.shown = code;
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral("select *\r\nfrom  PARTNER\r\nwhere PAZON=':PAZON'"));
    q.SetParamText(QStringLiteral("PAZON"), code.remove(QLatin1Char('-')).remove(QLatin1Char('/')));
    q.Open();
    if (q.IsEmpty())
        return p;
    p.found = true;
    p.name = q.FieldByName(QStringLiteral("PNEV1")).AsString().trimmed();
    p.currency = q.FieldByName(QStringLiteral("PENZNEM")).AsString().trimmed();
    return p;
}

bool NettingMonthValid(int month)
{
    return month >= 0 && month <= 13;
}

NettingPostCheck CheckNettingPost(TUniSQLDatabase &company, const NettingPostInput &in,
                                  const NettingPostQuestions &ask)
{
    NettingPostCheck c;
    auto refuse = [&c](const QString &message, NettingPostCheck::Field field) {
        c.outcome = NettingPostCheck::Outcome::Refused;
        c.message = message;
        c.field = field;
        return c;
    };
    if (!NettingMonthValid(in.month))
        return refuse(kNettingMonthRefused, NettingPostCheck::Field::Month);
    if (!in.viewOnly && IsMonthClosed(company, MonthLockCodeType, in.year.trimmed(), in.month) ==
                            QLatin1String("I"))
        return refuse(QStringLiteral("lezárt hónap!"), NettingPostCheck::Field::Month);
    const NettingTotals totals = ComputeNettingTotals(in.items);
    if (totals.debit != totals.credit && !(ask.postUnbalanced && ask.postUnbalanced())) {
        c.outcome = NettingPostCheck::Outcome::Declined;
        return c;
    }
    if (totals.debit == 0 || totals.credit == 0)
        return refuse(QStringLiteral("Nem lehet 0 az összes T, összes K !"),
                      NettingPostCheck::Field::None);
    std::vector<NettingItem> items = in.items;
    if (const std::optional<int> row = RoundAndCheckNetted(items)) {
        const NettingItem &i = items[size_t(*row)];
        c.detail = QStringLiteral("(%1.sor)\r\n\r\n%2 > %3")
                       .arg(*row + 1)
                       .arg(QString::number(i.netted), QString::number(i.openAmount));
        c.row = *row;
        return refuse(QStringLiteral("\"Beszámítva\" nem lehet nagyobb az \"Összeg\"-nél!"),
                      NettingPostCheck::Field::NettedAmount);
    }
    c.totals = ComputeNettingTotals(items);
    const NettingBalance balance = ComputeNettingBalance(items);
    if (balance.amount != 0) {
        const bool credit = balance.amount > 0;
        const QString account =
            ask.balanceAccount ? ask.balanceAccount(credit, credit ? balance.firstDebitAccount
                                                                   : balance.firstCreditAccount)
                               : QString();
        if (account.isEmpty()) {
            c.outcome = NettingPostCheck::Outcome::Declined;
            return c;
        }
        items.push_back(BalanceItem(balance.amount, account.trimmed()));
    }
    c.items = std::move(items);
    return c;
}

NettingPostOutcome PostNettingItems(TUniSQLDatabase &company, TUniSQLDatabase &master,
                                    const QString &privateFolder, const QString &programFolder,
                                    const NettingRequest &request,
                                    const std::vector<NettingItem> &items,
                                    const NettingPostOptions &options)
{
    WriteNettingRequest(privateFolder, request);
    WriteNettingItems(privateFolder, items);
    return PostNettingVoucher(company, master, privateFolder, programFolder, options);
}

} // namespace wz
