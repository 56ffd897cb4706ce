#include "masterdata/rates/currencyconversion.h"

#include "core/forms/messages.h"
#include "core/sql/unisqltable.h"
#include "core/text/datetext.h"
#include "masterdata/rates/exchangeratetable.h"

namespace wz {

namespace {

// A bank name that no bank has: the memory then matches no conversion.
const QString kNoBank = QStringLiteral("\x01NINCS");

AdHocRateMemory &memory()
{
    static AdHocRateMemory m{kNoBank, QString(), QDate::currentDate(), 0};
    return m;
}

bool isIndividualBank(const QString &bank)
{
    return bank.contains(QLatin1String("A_"));
}

QString kindLabel(const QString &kind)
{
    if (kind == QLatin1String("E"))
        return QStringLiteral("Eladási árfolyam");
    if (kind == QLatin1String("V"))
        return QStringLiteral("Vételi árfolyam");
    if (kind == QLatin1String("K"))
        return QStringLiteral("Közép árfolyam");
    return QString();
}

enum class Direction { ToHuf, FromHuf };

using Asked = TypedRate;

// The rate question; nothing when it was cancelled or the kind is unknown.
std::optional<Asked> askRate(const AskMissingRate &ask, Direction direction, const QString &bank,
                             const QDate &day, const QString &currency, const QString &kind,
                             int units, double rate, bool unitsEditable)
{
    if (direction == Direction::ToHuf && bank.isEmpty())
        ShowError(QStringLiteral("FIGYELEM a használandó bank neve nincs megadva!"),
                  QStringLiteral("Kérem állitsa be a \"beállitások/cégadatok\" menüpontban!"));
    if (RateColumnOfKind(kind).isEmpty()) {
        ShowError(QStringLiteral("AtszFtra Hibás Fajta paraméter"), kind);
        return std::nullopt;
    }
    if (!ask)
        return std::nullopt;
    const QString label = direction == Direction::ToHuf && isIndividualBank(bank)
                              ? QStringLiteral("Egyedi árfolyam kezelés")
                              : kindLabel(kind);
    return ask({bank, day, currency, label, units, rate, unitsEditable});
}

void connectMaster(TUniSQLDatabase &master)
{
    if (!master.Connected())
        master.Connect();
}

void openRates(TUniSQLTable &table, TUniSQLDatabase &master, const QString &bank,
               const QString &currency, const QDate &day)
{
    table.SetDatabase(&master);
    table.Tablename = QStringLiteral("ARFOLYAM");
    table.Filter = ExchangeRateCondition(bank, currency, day);
    table.Filtered = true;
    table.Open();
}

// The rate of the kind asked for a row that holds none (0): the units of the
// row stay, the typed rate is stored into the kind's column.
std::optional<double> askIntoRow(const AskMissingRate &ask, Direction direction,
                                 TUniSQLTable &table, const QString &bank, const QDate &day,
                                 const QString &currency, const QString &kind, int units)
{
    const QString column = RateColumnOfKind(kind);
    table.Edit();
    const std::optional<Asked> asked =
        askRate(ask, direction, bank, day, currency, kind, units, 0, false);
    if (!asked) {
        table.Cancel();
        return std::nullopt;
    }
    table.FieldByName(column).SetAsFloat(asked->rate);
    table.Post();
    return asked->rate;
}

// A new row asked for: stored, or (individual rate) dropped and remembered.
std::optional<Asked> askNewRow(const AskMissingRate &ask, Direction direction, TUniSQLTable &table,
                               const QString &bank, const QDate &day, const QString &currency,
                               const QString &kind)
{
    table.Append();
    table.FieldByName(QStringLiteral("BANKNEV")).SetAsString(bank);
    table.FieldByName(QStringLiteral("PENZNEM")).SetAsString(currency);
    table.FieldByName(QStringLiteral("DATUM")).SetAsDate(day);
    table.FieldByName(QStringLiteral("MENNY")).SetAsInteger(1);
    for (const char *c : {"FT_E", "FT_K", "FT_V"})
        table.FieldByName(QLatin1String(c)).SetAsFloat(0);
    const std::optional<Asked> asked =
        askRate(ask, direction, bank, day, currency, kind, 1, 0, true);
    if (!asked) {
        table.Cancel();
        return std::nullopt;
    }
    if (direction == Direction::ToHuf && isIndividualBank(bank)) {
        table.Cancel();
        memory() = AdHocRateMemory{bank, currency, day, asked->rate / asked->units};
        return asked;
    }
    table.FieldByName(QStringLiteral("MENNY")).SetAsInteger(asked->units);
    table.FieldByName(RateColumnOfKind(kind)).SetAsFloat(asked->rate);
    table.Post();
    return asked;
}

} // namespace

std::optional<double> ConvertToHuf(TUniSQLDatabase &master, const QString &currency,
                                   const QString &bank, const QString &kind, const QDate &day,
                                   double amount, const AskMissingRate &ask)
{
    if (currency == BaseCurrency)
        return amount;
    connectMaster(master);
    TUniSQLTable table;
    openRates(table, master, bank, currency, day);
    const Direction dir = Direction::ToHuf;
    if (!table.IsEmpty() && !bank.isEmpty() && !isIndividualBank(bank)) {
        const QString column = RateColumnOfKind(kind);
        if (column.isEmpty()) {
            ShowError(QStringLiteral("ATszamitFtra hibás fajta paraméter"), kind);
            return std::nullopt;
        }
        const int units = table.FieldByName(QStringLiteral("MENNY")).AsInteger();
        if (units <= 0) {
            ShowError(QStringLiteral("ATszamitFtra hibás Mennyiség az adatbázisban"),
                      bank + QLatin1Char(' ') + currency + DateDisplayText(day));
            return std::nullopt;
        }
        const double rate = table.FieldByName(column).AsFloat();
        if (rate > 0)
            return amount * rate / units;
        const std::optional<double> asked =
            askIntoRow(ask, dir, table, bank, day, currency, kind, units);
        if (!asked)
            return std::nullopt;
        return amount * *asked / units;
    }
    const AdHocRateMemory &m = memory();
    if (m.bank == bank && m.day == day && m.currency == currency && m.rate != 0)
        return amount * m.rate;
    const std::optional<Asked> asked = askNewRow(ask, dir, table, bank, day, currency, kind);
    if (!asked)
        return std::nullopt;
    return amount * asked->rate / asked->units;
}

std::optional<double> ConvertFromHuf(TUniSQLDatabase &master, const QString &currency,
                                     const QString &typedBank, const QString &kind,
                                     const QDate &day, double amount, const AskMissingRate &ask)
{
    if (currency == BaseCurrency)
        return amount;
    const QString bank = typedBank.left(10);
    connectMaster(master);
    TUniSQLTable table;
    openRates(table, master, bank, currency, day);
    const Direction dir = Direction::FromHuf;
    int units = 1;
    double rate = 0;
    if (!table.IsEmpty() && !bank.isEmpty()) {
        const QString column = RateColumnOfKind(kind);
        if (column.isEmpty()) {
            ShowError(QStringLiteral("ATszamitFtra hibás fajta paraméter"), kind);
            return std::nullopt;
        }
        units = table.FieldByName(QStringLiteral("MENNY")).AsInteger();
        if (units <= 0) {
            ShowError(QStringLiteral("ATszamitFtra hibás Mennyiség az adatbázisban"),
                      bank + QLatin1Char(' ') + currency + DateDisplayText(day));
            return std::nullopt;
        }
        rate = table.FieldByName(column).AsFloat();
        if (rate <= 0) {
            const std::optional<double> asked =
                askIntoRow(ask, dir, table, bank, day, currency, kind, units);
            if (!asked)
                return std::nullopt;
            rate = *asked;
        }
    } else {
        const std::optional<Asked> asked = askNewRow(ask, dir, table, bank, day, currency, kind);
        if (!asked)
            return std::nullopt;
        units = asked->units;
        rate = asked->rate;
    }
    if (rate == 0)
        return std::nullopt;
    return units * amount / rate;
}

const AdHocRateMemory &AdHocRate()
{
    return memory();
}

void ClearAdHocRate()
{
    memory() = AdHocRateMemory{kNoBank, QString(), QDate::currentDate(), 0};
}

void ExpireAdHocRate()
{
    memory().day = EmptyDate();
}

} // namespace wz
