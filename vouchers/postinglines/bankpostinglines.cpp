#include "vouchers/postinglines/bankpostinglines.h"

#include "core/text/money.h"
#include "vouchers/postinglines/invoicepostinglines.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace wz {

int BankLineCountOnOpening(const TKontirRekordok &lines)
{
    int count = 0;
    for (int p = 1; p <= lines.KLIMIT(); ++p)
        if (lines[p].DEV > 0)
            count = p;
    return count;
}

bool DeleteBankLine(TKontirRekordok &lines, int current, int &lineCount)
{
    if (lineCount < 2)
        return false;
    for (int p = current; p < lines.KLIMIT(); ++p)
        lines[p] = lines[p + 1];
    lines[lines.KLIMIT()].Clear();
    if (current <= lineCount)
        --lineCount;
    return true;
}

namespace {

void ShiftDown(TKontirRekordok &lines, int current)
{
    for (int p = lines.KLIMIT(); p > current; --p)
        lines[p] = lines[p - 1];
}

} // namespace

bool InsertBankLine(TKontirRekordok &lines, int current, int &lineCount)
{
    if (lineCount >= lines.KLIMIT())
        return false;
    ShiftDown(lines, current);
    TKontirRekord &r = lines[current];
    const QString year = r.KAPCSBIZ_EV;
    const QString direction = r.IRANY;
    r.Clear();
    r.KAPCSBIZ_EV = year;
    r.IRANY = direction;
    ++lineCount;
    return true;
}

bool CopyBankLine(TKontirRekordok &lines, int current, int &lineCount)
{
    if (current < 2 || lineCount >= lines.KLIMIT())
        return false;
    ShiftDown(lines, current);
    lines[current] = lines[current - 1];
    ++lineCount;
    return true;
}

void LayEconomicEvent(TKontirRekordok &lines, int current, const EconomicEventRecord &event,
                      int &lineCount)
{
    const int last = std::min(current + event.LineCount - 1, lines.KLIMIT());
    for (int p = current, slot = 1; p <= last; ++p, ++slot) {
        lines[p].KONT1 = event.Debit[slot];
        lines[p].KONT2 = event.Credit[slot];
        lines[p].SZOVEG = event.LineText[slot];
    }
    lineCount = std::max(lineCount, last);
}

QString NormaliseBankPartner(const QString &typed)
{
    QString t = typed.trimmed();
    if (t.isEmpty())
        return t;
    const int dash = t.indexOf(u'-');
    if (dash >= 0 || t.size() > 6) {
        if (dash >= 0 && dash >= t.size() - 2)
            t += u'0';
    } else {
        t += QStringLiteral("-00");
    }
    while (t.size() < 9)
        t.prepend(u'0');
    return t;
}

QString ToggleReconciliationMark(const QString &text)
{
    static const QString mark = QStringLiteral("[=]");
    return text.startsWith(mark) ? text.mid(mark.size()) : mark + text;
}

bool BankSiblingAccount(const QString &debit, const QString &prefixes, bool switchOn)
{
    const QString d = debit.trimmed();
    if (!switchOn || d.isEmpty())
        return false;
    static const QRegularExpression separators(QStringLiteral("[, ]+"));
    const QStringList entries = prefixes.split(separators, Qt::SkipEmptyParts);
    return std::any_of(entries.begin(), entries.end(),
                       [&d](const QString &e) { return d.startsWith(e); });
}

std::optional<BankLineError> CheckBankDirection(const TKontirRekord &line, int place)
{
    if (line.FT == 0 || line.IRANY == "+" || line.IRANY == "-")
        return std::nullopt;
    return BankLineError{QStringLiteral("Irányt kötelező megadni!"),
                         "(" + QString::number(place) + ".sor)"};
}

std::optional<BankLineError> CheckOneSidedBalance(const TKontirRekordok &lines, int lineCount)
{
    if (WithinCent(OneSidedBalance(lines, lineCount)))
        return std::nullopt;
    return BankLineError{QStringLiteral("Nem egyezik a Tartozik - Követel oldal!"), QString()};
}

} // namespace wz
