#include "vatstatement/vattransfer.h"

#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "masterdata/journals/journals.h"
#include "vatstatement/vatstatementrun.h"
#include "vouchers/closing/monthclosing.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <cmath>
#include <optional>

namespace wz {

namespace {

// The stored keys in the order they are written; "FKSZce" is the target.
QStringList TransferSettingKeys()
{
    QStringList keys;
    for (int i = 1; i <= kVatTransferSources; ++i)
        keys << QStringLiteral("FKSZ%1").arg(i);
    keys << QStringLiteral("FKSZce") << QStringLiteral("Knyer") << QStringLiteral("Kveszt")
         << QStringLiteral("naplo");
    return keys;
}

QStringList TransferSettingValues(const TVatTransferSettings &s)
{
    QStringList values = s.sources.mid(0, kVatTransferSources);
    while (values.size() < kVatTransferSources)
        values << QString();
    values << s.target << s.gain << s.loss << s.journal;
    return values;
}

// The earlier voucher's rows kept aside while the new one is written, so a
// failure can put them back; session-temporary, so they need no lock.
const QStringList kTransferBackupTables{QStringLiteral("wafaatv_fej"),
                                       QStringLiteral("wafaatv_tet"),
                                       QStringLiteral("wafaatv_afa"),
                                       QStringLiteral("wafaatv_kod")};

QString TransferAmountText(double amount)
{
    return QString::number(amount, 'f', 2);
}

} // namespace

TVatTransferSettings ReadVatTransferSettings(TUniSQLDatabase &db)
{
    TVatTransferSettings s;
    TUniSQLQuery q;
    SqlOpen(q, db, QStringLiteral("SELECT KODAZ, KODMEGN FROM PKOD WHERE KODTIP=':T'"),
            {{QStringLiteral("T"), VatTransferSettingsType}});
    const QStringList keys = TransferSettingKeys();
    for (q.First(); !q.Eof(); q.Next()) {
        const int i = keys.indexOf(q.Fields(0).AsString().trimmed());
        const QString value = q.Fields(1).AsString().trimmed();
        if (i < 0)
            continue;
        if (i < kVatTransferSources)
            s.sources[i] = value;
        else if (i == kVatTransferSources)
            s.target = value;
        else if (i == kVatTransferSources + 1)
            s.gain = value;
        else if (i == kVatTransferSources + 2)
            s.loss = value;
        else
            s.journal = value;
    }
    return s;
}

QString VatTransferVoucherNumber(int lastMonth)
{
    return QStringLiteral("AFAATV") + QStringLiteral("%1").arg(lastMonth, 2, 10, QLatin1Char('0'));
}

QDate VatTransferDate(int year, int lastMonth)
{
    if (lastMonth < 1 || lastMonth > 12)
        return QDate(year, 12, 31);
    return QDate(year, lastMonth, 1).addMonths(1).addDays(-1);
}

std::vector<TVatTransferLine> VatTransferLines(const TVatTransferSettings &settings,
                                               const QList<double> &balances,
                                               bool roundToThousands)
{
    std::vector<TVatTransferLine> lines;
    double total = 0;
    for (int i = 0; i < kVatTransferSources && i < balances.size(); ++i) {
        const QString account = settings.sources.value(i).trimmed();
        if (account.isEmpty())
            continue;
        const double balance = ToCents(balances.at(i));
        // A credit balance is cleared by a debit of the account.
        if (balance > 0.001)
            lines.push_back({account, settings.target, balance, VatTransferText});
        else if (balance < -0.001)
            lines.push_back({settings.target, account, -balance, VatTransferText});
        total += balance;
    }
    if (roundToThousands) {
        total = ToCents(total);
        const double rounded = RoundHalfEven(total / 1000.0) * 1000.0;
        const double difference = ToCents(std::abs(rounded - total));
        if (difference > 1.001) {
            if (rounded > total)
                lines.push_back(
                    {settings.loss, settings.target, difference, VatTransferRoundingText});
            else
                lines.push_back(
                    {settings.target, settings.gain, difference, VatTransferRoundingText});
        }
    }
    return lines;
}

TVatTransfer::TVatTransfer(TUniSQLDatabase &db, const TVatTransferRequest &request)
    : m_db(db), m_request(request)
{
    m_request.settings.journal = m_request.settings.journal.trimmed().toUpper();
}

VoucherKey TVatTransfer::Key() const
{
    return {m_request.year, m_request.settings.journal,
            VoucherNumberForStorage(m_request.number.trimmed())};
}

QString TVatTransfer::KeyText() const
{
    const VoucherKey k = Key();
    return QString::number(k.year) + u' ' + k.journal + u' ' + VoucherNumberForDisplay(k.number);
}

QString TVatTransfer::ReplaceQuestion() const
{
    return QStringLiteral("Már van ÁFA átvezetés ezzel az azonosítóval: ") + KeyText() +
           QStringLiteral(". Lecseréli az újra?");
}

std::optional<TVatTransferRefusal> TVatTransfer::Check()
{
    const TVatTransferRequest &r = m_request;
    if (r.monthTo < 1)
        return TVatTransferRefusal{QStringLiteral("Hibás a hónap megadása!"),
                                   TVatTransferField::LastMonth};
    if (!m_db.Connected())
        m_db.Connect();
    const QString year = QString::number(r.year);
    if (r.settings.journal.isEmpty() ||
        !SqlHasRow(m_db, QStringLiteral("SELECT AZON FROM BIZTIP WHERE EV=:EV AND AZON=':AZON'"),
                   {{QStringLiteral("EV"), year}, {QStringLiteral("AZON"), r.settings.journal}}))
        return TVatTransferRefusal{QStringLiteral("Nem jó Év vagy NAPLO adat!"),
                                   TVatTransferField::Year};
    if (!IsJournalAllowed(r.settings.journal))
        return TVatTransferRefusal{
            QStringLiteral(
                "A felhasználónak nincs jogosultsága adatot felvinni a kiválasztott naplóba!"),
            TVatTransferField::Journal};
    if (IsMonthClosed(m_db, MonthLockCodeType, year, r.monthTo) == QLatin1String("I"))
        return TVatTransferRefusal{QStringLiteral("Lezárt hónap!"), TVatTransferField::LastMonth};
    if (!m_runLock) {
        m_runLock.emplace(m_db, VatStatementRunName);
        if (!m_runLock->Held()) {
            m_runLock.reset();
            return TVatTransferRefusal{VatRunBusyText, TVatTransferField::Year};
        }
    }
    return CheckEarlierVoucher();
}

std::optional<TVatTransferRefusal> TVatTransfer::CheckEarlierVoucher()
{
    const VoucherKey key = Key();
    m_replaces = false;
    TUniSQLQuery q;
    SqlOpen(q, m_db,
            QStringLiteral("SELECT JELLEG, SZOVEG1 FROM BIZFEJ WHERE ") + VoucherKeyCondition(key));
    const bool hasHeader = !q.Eof();
    const bool isTransfer = hasHeader && q.Fields(0).AsString().trimmed() == QLatin1String("VE") &&
                            q.Fields(1).AsString().startsWith(VatTransferText);
    q.Close();
    const bool hasLines = SqlHasRow(
        m_db, QStringLiteral("SELECT SORSZAM FROM BIZTET WHERE ") + VoucherKeyCondition(key));
    if (!hasHeader && !hasLines)
        return std::nullopt;
    if (!isTransfer)
        return TVatTransferRefusal{QStringLiteral("A(z) ") + KeyText() +
                                       QStringLiteral(" bizonylat nem ÁFA átvezetés, nem "
                                                      "írható felül!"),
                                   TVatTransferField::Number};
    if (TableExists(m_db, m_request.vatTable) &&
        SqlHasRow(m_db,
                  QStringLiteral("SELECT SORSZAM FROM ") + QuoteSqlIdentifier(m_request.vatTable) +
                      QStringLiteral(" WHERE TENYLKIMUT>'0' AND ") +
                      VoucherKeyCondition(key, {.journal = QStringLiteral("NAPLO")})))
        return TVatTransferRefusal{QStringLiteral("A(z) ") + KeyText() +
                                       QStringLiteral(" bizonylat lezárt ÁFA kimutatásban "
                                                      "szerepel, nem írható felül!"),
                                   TVatTransferField::Number};
    m_replaces = true;
    return std::nullopt;
}

QList<double> TVatTransfer::Balances()
{
    // The months of the range, each credit minus debit.
    QStringList months;
    for (int m = m_request.monthFrom; m <= m_request.monthTo; ++m)
        months << QStringLiteral("KOVETEL_%1-TARTOZIK_%1").arg(m);
    const QString sum = months.isEmpty() ? QStringLiteral("0") : months.join(u'+');

    // The earlier voucher's lines of those months are in the totals still.
    struct EarlierLine {
        QString debit, credit;
        double ft;
    };
    QList<EarlierLine> earlier;
    {
        TUniSQLQuery q;
        SqlOpen(q, m_db,
                QStringLiteral("SELECT KONT1, KONT2, FT FROM BIZTET WHERE HO>=:HOTOL AND "
                               "HO<=:HOIG AND ") +
                    VoucherKeyCondition(Key()),
                {{QStringLiteral("HOTOL"), QString::number(m_request.monthFrom)},
                 {QStringLiteral("HOIG"), QString::number(m_request.monthTo)}});
        for (q.First(); !q.Eof(); q.Next())
            earlier.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(),
                            q.Fields(2).AsFloat()});
    }

    QList<double> balances;
    for (int i = 0; i < kVatTransferSources; ++i) {
        const QString account = m_request.settings.sources.value(i).trimmed();
        if (account.isEmpty()) {
            balances << 0.0;
            continue;
        }
        const std::optional<QString> stored =
            SqlValue(m_db,
                     QStringLiteral("SELECT ") + sum +
                         QStringLiteral(" FROM GYUJTOK WHERE EV=:EV AND GYAZON=':GYAZON'"),
                     {{QStringLiteral("EV"), QString::number(m_request.year)},
                      {QStringLiteral("GYAZON"), account}});
        double balance = stored ? stored->trimmed().toDouble() : 0.0;
        for (const EarlierLine &l : earlier) {
            if (l.debit == account)
                balance += l.ft;
            if (l.credit == account)
                balance -= l.ft;
        }
        balances << balance;
    }
    return balances;
}

int TVatTransfer::Store()
{
    if (!m_runLock)
        throw EMessageError(VatRunBusyText);
    SqlExec(m_db, QStringLiteral("CREATE TABLE IF NOT EXISTS ") +
                      QuoteSqlIdentifier(m_request.vatTable) + QStringLiteral(" LIKE AFA2002"));
    const QString lockStatement = QStringLiteral("LOCK TABLES BIZFEJ WRITE, BIZTET WRITE, ") +
                                  QuoteSqlIdentifier(m_request.vatTable) +
                                  QStringLiteral(" WRITE, PKOD WRITE, GYUJTOK READ");
    std::optional<TTableLock> lock;
    try {
        lock.emplace(m_db, lockStatement);
    } catch (const EDatabaseError &) {
        throw EMessageError(kFatalLockText);
    }
    // Another workstation may have stored under the key since the check.
    if (const auto refusal = CheckEarlierVoucher())
        throw EMessageError(refusal->text);
    const std::vector<TVatTransferLine> lines =
        VatTransferLines(m_request.settings, Balances(), m_request.roundToThousands);
    Write(lines);
    return int(lines.size());
}

void TVatTransfer::Write(const std::vector<TVatTransferLine> &lines)
{
    const VoucherKey key = Key();
    const QString vat = QuoteSqlIdentifier(m_request.vatTable);
    const QString headerWhere = VoucherKeyCondition(key);
    const QString vatWhere = VoucherKeyCondition(key, {.journal = QStringLiteral("NAPLO")});
    const QString settingsWhere = QStringLiteral("KODTIP='") + VatTransferSettingsType + u'\'';
    const QStringList targets{QStringLiteral("BIZFEJ"), QStringLiteral("BIZTET"), vat,
                              QStringLiteral("PKOD")};
    const QStringList wheres{headerWhere, headerWhere, vatWhere, settingsWhere};
    std::vector<TWorkTable> backups;
    for (int i = 0; i < kTransferBackupTables.size(); ++i) {
        backups.push_back(TWorkTable::Temporary(m_db, kTransferBackupTables[i]));
        SqlExec(m_db, QStringLiteral("CREATE TEMPORARY TABLE ") + backups[i].Sql() +
                          QStringLiteral(" SELECT * FROM ") + targets[i] +
                          QStringLiteral(" WHERE ") + wheres[i]);
    }
    auto removeWritten = [&] {
        for (int i = 0; i < targets.size(); ++i)
            SqlExec(m_db, QStringLiteral("DELETE FROM ") + targets[i] + QStringLiteral(" WHERE ") +
                              wheres[i]);
    };

    try {
        removeWritten();
        const QStringList keys = TransferSettingKeys();
        const QStringList values = TransferSettingValues(m_request.settings);
        for (int i = 0; i < keys.size(); ++i)
            SqlExec(m_db,
                    QStringLiteral("INSERT INTO PKOD (KODTIP, KODAZ, KODMEGN) VALUES (':T', ':K', "
                                   "':V')"),
                    {{QStringLiteral("T"), VatTransferSettingsType},
                     {QStringLiteral("K"), keys[i]},
                     {QStringLiteral("V"), values[i].trimmed()}});

        const QList<SqlParam> keyParams{{QStringLiteral("EV"), QString::number(key.year)},
                                        {QStringLiteral("TIPUS"), key.journal},
                                        {QStringLiteral("BIZSZAM"), key.number},
                                        {QStringLiteral("HO"), QString::number(m_request.monthTo)}};
        int sorszam = 0;
        for (const TVatTransferLine &l : lines) {
            QList<SqlParam> params = keyParams;
            params << SqlParam{QStringLiteral("SORSZAM"), QString::number(++sorszam)}
                   << SqlParam{QStringLiteral("FT"), TransferAmountText(l.amount)}
                   << SqlParam{QStringLiteral("KONT1"), l.debit}
                   << SqlParam{QStringLiteral("KONT2"), l.credit}
                   << SqlParam{QStringLiteral("SZOVEG"), l.text};
            SqlExec(m_db,
                    QStringLiteral(
                        "INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, PAZON, GYAZON1, GYAZON2,"
                        " GYAZON3, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, KAPCSBIZ_EV, HO, FT, DEV, KONT1,"
                        " KONT2, SZOVEG, JELLEG) VALUES (':TIPUS', :EV, ':BIZSZAM', :SORSZAM, '',"
                        " '', '', '', '', '', 0, :HO, :FT, :FT, ':KONT1', ':KONT2', ':SZOVEG',"
                        " 'VE')"),
                    params);
        }
        // The header last: no voucher without its lines is ever seen whole.
        if (!lines.empty()) {
            const QString date = FormatSqlDate(VatTransferDate(key.year, m_request.monthTo));
            QList<SqlParam> params = keyParams;
            params << SqlParam{QStringLiteral("SZOVEG1"),
                               VatTransferText + QString(27, QLatin1Char(' '))};
            SqlExec(m_db,
                    QStringLiteral("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, EBIZSZAM, DATUM1, "
                                   "DATUM2, DATUM3, FT1, FT2, FT3, FT4, DEV1, DEV2, DEV3, DEV4, "
                                   "PENZNEM, SZOVEG1, SZOVEG2, SZOVEG3, SZOVEG4, KONYVELENDO, "
                                   "ALL1, ALL2, JELLEG, HO) VALUES (:EV, ':TIPUS', ':BIZSZAM', "
                                   "'', ") +
                        date + u',' + date + u',' + date +
                        QStringLiteral(", 0, 0, 0, 0, 0, 0, 0, 0, 'HUF', ':SZOVEG1', '', '', '', "
                                       "1, '', '', 'VE', :HO)"),
                    params);
        }
    } catch (...) {
        // Back to the rows of before, the tables still locked.
        std::exception_ptr failure = std::current_exception();
        try {
            removeWritten();
            for (int i = 0; i < targets.size(); ++i)
                SqlExec(m_db, QStringLiteral("INSERT INTO ") + targets[i] +
                                  QStringLiteral(" SELECT * FROM ") + backups[i].Sql());
        } catch (const EDatabaseError &) {
            failure = std::current_exception();
        }
        std::rethrow_exception(failure);
    }
}

} // namespace wz
