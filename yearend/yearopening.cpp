#include "yearend/yearopening.h"

#include "core/forms/messages.h"
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/worktable.h"
#include "core/text/rounding.h"
#include "masterdata/settlement/settlement.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QDate>
#include <QSet>

#include <cmath>
#include <memory>

namespace wz {

namespace {

QString Num(double v) { return QString::number(v, 'f', 2); }

QString Today() { return FormatSqlDate(QDate::currentDate()); }

bool IsForint(const QString &currency)
{
    const QString c = currency.trimmed().toUpper();
    return c.isEmpty() || c == QLatin1String("HUF") || c == QLatin1String("FT");
}

struct Header {
    QString number, ebizszam, date1, date2, date3, currency, other, text1, text2;
    double ft123 = 0, ft4 = 0, dev123 = 0, dev4 = 0;
};

struct Line {
    QString debit, credit, partner, workNumber, text;
    double ft = 0, dev = 0;
};

QString DateLiteral(const QString &text)
{
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return FormatSqlDate(d.isValid() ? d : QDate(1900, 1, 1));
}

void InsertHeader(TUniSQLDatabase &db, int year, const Header &h)
{
    SqlExec(db, QStringLiteral(
                    "INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1, DATUM2, DATUM3,"
                    " FT1, FT2, FT3, FT4, PENZNEM, DEV1, DEV2, DEV3, DEV4, SZOVEG1, SZOVEG2,"
                    " KONYVELENDO, ALL1, ALL2, KKAMAT, EGYEBADATOK, FELDAT, MODDAT, JELLEG)"
                    " VALUES ('NY', %1, %2, %3, 0, %4, %5, %6, %7, %7, %7, %8, %9, %10, %10, %10,"
                    " %11, %12, %13, 1, ' ', ' ', 0, %14, %15, %15, 'NY')")
                    .arg(year)
                    .arg(SqlText(h.number), SqlText(h.ebizszam), DateLiteral(h.date1),
                         DateLiteral(h.date2), DateLiteral(h.date3), Num(h.ft123), Num(h.ft4),
                         SqlText(h.currency), Num(h.dev123))
                    .arg(Num(h.dev4), SqlText(h.text1), SqlText(h.text2), SqlText(h.other),
                         Today()));
}

void InsertLine(TUniSQLDatabase &db, int year, const QString &number, int row, const Line &l)
{
    SqlExec(db, QStringLiteral("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV,"
                               " OSSZEGDEV, PAZON, GYAZON1, KAPCSBIZ_EV, KONT1, KONT2, JELLEG,"
                               " SZOVEG, FELDAT, MODDAT) VALUES ('NY', %1, %2, %3, 0, %4, %5, %5,"
                               " %6, %7, 0, %8, %9, 'NY', %10, %11, %11)")
                    .arg(year)
                    .arg(SqlText(number))
                    .arg(row)
                    .arg(Num(l.ft), Num(l.dev), SqlText(l.partner), SqlText(l.workNumber),
                         SqlText(l.debit), SqlText(l.credit), SqlText(l.text), Today()));
}

QStringList Columns(TUniSQLDatabase &db, const QString &table)
{
    QStringList names;
    for (const QStringList &r :
         SqlTextRows(db, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE"
                                        " TABLE_SCHEMA=DATABASE() AND TABLE_NAME=%1 ORDER BY"
                                        " ORDINAL_POSITION")
                             .arg(SqlText(table))))
        names << r.value(0);
    return names;
}

// INSERT INTO table SELECT of the rows of `from`, the listed columns given
// new values.
QString CopyStatement(const QStringList &columns, const QString &table, const QString &from,
                      const QHash<QString, QString> &replace, const QString &where)
{
    QStringList values;
    for (const QString &c : columns)
        values << replace.value(c.toUpper(), QuoteSqlIdentifier(c));
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5")
        .arg(table, QuoteSqlIdentifiers(columns), values.join(QLatin1Char(',')), from, where);
}

// The year's rows of a table replaced by the previous year's.
void CopyYear(TUniSQLDatabase &db, const QString &table, int from, int to)
{
    SqlExec(db, QStringLiteral("DELETE FROM %1 WHERE EV=%2").arg(table).arg(to));
    SqlExec(db, CopyStatement(Columns(db, table), table, table,
                              {{QStringLiteral("EV"), QString::number(to)}},
                              QStringLiteral("EV=%1").arg(from)));
}

} // namespace

QString TYearOpening::SourceKey(int year, const QString &journal, const QString &number)
{
    return QString::number(year) + QLatin1Char('\x1f') + journal.trimmed() + QLatin1Char('\x1f') +
           number.trimmed();
}

TYearOpening::TYearOpening(TUniSQLDatabase &db, YearOpeningRequest request, YearOpeningCalls calls)
    : m_db(db), m_r(std::move(request)), m_calls(std::move(calls))
{
}

QStringList TYearOpening::PerVoucherList() const
{
    QStringList list;
    for (const QString &a : m_r.perVoucherAccounts)
        if (!a.trimmed().isEmpty())
            list << a.trimmed();
    return list;
}

bool TYearOpening::CheckInput()
{
    if (!m_r.perVoucher && !m_r.lumpSum)
        return true;
    QStringList codes = m_r.perVoucherAccounts;
    codes << m_r.openingAccount << m_r.closingAccount << m_r.resultAccount;
    bool ok = true;
    for (const QString &typed : codes) {
        const QString code = typed.trimmed();
        if (code.isEmpty())
            continue;
        const auto type =
            SqlValue(m_db, QStringLiteral("SELECT TIPUS FROM GYUJTOK WHERE EV=%1 AND GYAZON=%2")
                               .arg(m_r.previousYear)
                               .arg(SqlText(code)));
        if (!type) {
            ShowError(QStringLiteral("Nincs ilyen főkönyvi számla"), code);
            ok = false;
        } else if (!type->trimmed().isEmpty()) {
            ShowError(QStringLiteral("Gyűjtő számlát nem adhat meg"), code);
            ok = false;
        }
    }
    return ok;
}

YearOpeningOutcome TYearOpening::Run()
{
    YearOpeningOutcome out;
    m_vouchers = 0;
    m_counter = 1;
    m_map.clear();
    auto step = [this](const auto &f, OpeningStep s) {
        if (f)
            f(s);
    };
    try {
        TNamedRunLock lock(m_db, kYearEndRunName);
        if (!lock.Held()) {
            ShowError(kOneWorkstationText, lock.Holder());
            out.error = kOneWorkstationText;
            return out;
        }
        // A refused run changes nothing: the input is checked before the repair.
        if (!CheckInput()) {
            out.error = QStringLiteral("input");
            return out;
        }
        if (m_r.perVoucher && m_calls.runCheck12)
            m_calls.runCheck12(m_r.previousYear);
        out.ran = true;
        if (m_calls.saveSettings)
            m_calls.saveSettings();
        // The openings read the customer and supplier kinds of the new year.
        if (m_r.chart) {
            step(m_calls.stepStarted, OpeningStep::Chart);
            CopyChart();
            step(m_calls.stepDone, OpeningStep::Chart);
        }
        if (m_r.deleteExisting)
            DeleteExisting();
        if (m_r.perVoucher) {
            step(m_calls.stepStarted, OpeningStep::PerVoucher);
            for (int i = 0; i < m_r.perVoucherAccounts.size(); ++i) {
                const QString a = m_r.perVoucherAccounts.at(i).trimmed();
                if (a.isEmpty())
                    continue;
                if (m_calls.accountStarted)
                    m_calls.accountStarted(i);
                OpenAccount(a);
                if (m_calls.accountDone)
                    m_calls.accountDone(i);
            }
            Relink();
            for (const QString &n : std::as_const(m_announce))
                ShowError(QStringLiteral("A nyitásnál dupla bizonylatszám keletkezne"), n);
            m_announce.clear();
            step(m_calls.stepDone, OpeningStep::PerVoucher);
            ShowError(QStringLiteral("Kérem a nyitás ellnörzéséhez futtassa a"),
                      QStringLiteral("\"Kapcsolodó tételek ellenörzése\" hibaszürőt!"));
        }
        if (m_r.lumpSum) {
            step(m_calls.stepStarted, OpeningStep::LumpSum);
            OpenLumpSum();
            OpenBankAndCash();
            step(m_calls.stepDone, OpeningStep::LumpSum);
            ShowPlainMessage(QStringLiteral("nyitás kész"));
        }
        if (m_r.journals) {
            step(m_calls.stepStarted, OpeningStep::Journals);
            CopyJournals();
            step(m_calls.stepDone, OpeningStep::Journals);
            ShowError(QStringLiteral("Amennyiban automatikus bizonylatszámozást használ"),
                      QStringLiteral("Ellenörizze, módositsa a NAPLOK beálllitásait!"));
        }
        if (m_r.workNumbers) {
            step(m_calls.stepStarted, OpeningStep::WorkNumbers);
            CopyWorkNumbers();
            step(m_calls.stepDone, OpeningStep::WorkNumbers);
        }
        out.success = true;
    } catch (const EMessageError &e) {
        out.error = e.Message();
        ShowError(e.Message());
    }
    out.vouchers = m_vouchers;
    return out;
}

void TYearOpening::DeleteExisting()
{
    QStringList texts;
    if (m_r.perVoucher)
        texts << kPerVoucherText;
    if (m_r.lumpSum)
        texts << kLumpSumText << kBankCashText;
    if (texts.isEmpty())
        return;
    // Only the kinds this run writes again go; EGYOSSZ by its number too.
    QString where = QStringLiteral("EV=%1 AND TIPUS='NY' AND (SZOVEG1 IN (%2)")
                        .arg(m_r.newYear)
                        .arg(SqlTextList(texts));
    if (m_r.lumpSum)
        where += QStringLiteral(" OR BIZSZAM=") + SqlText(kLumpSumNumber);
    where += QLatin1Char(')');
    TTableLock lock(m_db, kVoucherStoreLock);
    RecoverPendingStores(m_db);
    const QList<QStringList> gone =
        SqlTextRows(m_db, QStringLiteral("SELECT BIZSZAM, SZOVEG1, SZOVEG2 FROM BIZFEJ WHERE ") +
                              where);
    for (const QStringList &h : gone) {
        const VoucherKey key{m_r.newYear, kOpeningJournal, h.value(0)};
        // The new year's payments go back to the voucher the opening stood
        // for, so the run links them again to whatever number it gives.
        if (h.value(1).trimmed() == kPerVoucherText) {
            const QString source = h.value(2).trimmed();
            const int blank = source.indexOf(QLatin1Char(' '));
            if (blank > 0)
                SqlExec(m_db, QStringLiteral("UPDATE BIZTET SET %1 WHERE EV=%2 AND %3")
                                  .arg(VoucherKeyAssignment({m_r.previousYear, source.left(blank),
                                                             source.mid(blank + 1)},
                                                            VoucherKeyColumns::Linked()))
                                  .arg(m_r.newYear)
                                  .arg(VoucherKeyCondition(key, VoucherKeyColumns::Linked())));
        }
        SqlExec(m_db, QStringLiteral("DELETE FROM AFA2002 WHERE ") +
                          VoucherKeyCondition(key, {.journal = QStringLiteral("NAPLO")}));
        SqlExec(m_db, QStringLiteral("DELETE FROM BIZTET WHERE ") + VoucherKeyCondition(key));
        SqlExec(m_db, QStringLiteral("DELETE FROM BIZFEJ WHERE ") + VoucherKeyCondition(key));
    }
}

QString TYearOpening::OpeningNumber(const QString &source)
{
    auto taken = [this](const QString &n) {
        return n == kLumpSumNumber ||
               SqlHasRow(m_db, QStringLiteral("SELECT 1 FROM BIZFEJ WHERE ") +
                                   VoucherKeyCondition({m_r.newYear, kOpeningJournal, n})) ||
               SqlHasRow(m_db, QStringLiteral("SELECT 1 FROM BIZTET WHERE ") +
                                   VoucherKeyCondition({m_r.newYear, kOpeningJournal, n})) ||
               SqlHasRow(m_db, QStringLiteral("SELECT 1 FROM AFA2002 WHERE ") +
                                   VoucherKeyCondition({m_r.newYear, kOpeningJournal, n},
                                                       {.journal = QStringLiteral("NAPLO")}));
    };
    if (!taken(source))
        return source;
    if (source.size() <= 7)
        for (int i = 1; i <= 99; ++i) {
            const QString n = source + QLatin1Char('-') + QString::number(i);
            if (!taken(n))
                return n;
        }
    for (;;) {
        const QString n = QString::number(m_counter++);
        if (!taken(n)) {
            m_announce << QStringLiteral("Ezért a \"%1\" bizonylat \"%2\" biz.számmal lesz megnyitva.")
                              .arg(source, n);
            return n;
        }
    }
}

void TYearOpening::OpenAccount(const QString &account)
{
    const QString a = SqlText(account);
    const QString closing = SqlText(m_r.closingAccount.trimmed());
    // The work table's name is the workstation key followed by the stem.
    const QString workName = WorkTableName(m_r.workstationKey, QStringLiteral("BSZNYWORK"));
    DropWorkTable(m_db, workName);
    const QString w = QuoteSqlIdentifier(workName);
    struct DropAtEnd {
        TUniSQLDatabase &db;
        QString name;
        ~DropAtEnd()
        {
            try {
                DropWorkTable(db, name);
            } catch (...) {
            }
        }
    } dropWork{m_db, workName}, dropVat{m_db, WorkTableName(QStringLiteral("WAFA2002"),
                                                            m_r.workstationKey)};
    SqlExec(m_db,
            QStringLiteral(
                "CREATE TABLE %1 (INDEX (KEV, KTIP, KBSZ)) SELECT"
                " IF(t.KAPCSBIZ_BSZ='', t.EV, t.KAPCSBIZ_EV) AS KEV,"
                " IF(t.KAPCSBIZ_BSZ='', t.TIPUS, t.KAPCSBIZ_TIP) AS KTIP,"
                " IF(t.KAPCSBIZ_BSZ='', t.BIZSZAM, t.KAPCSBIZ_BSZ) AS KBSZ,"
                " IF(t.KONT1=%2, t.FT, 0) AS TFT, IF(t.KONT1=%2, 0, t.FT) AS KFT,"
                " IF(t.KONT1=%2, t.DEV, 0) AS TDEV, IF(t.KONT1=%2, 0, t.DEV) AS KDEV,"
                " t.PAZON, t.GYAZON1"
                " FROM BIZTET t JOIN BIZFEJ h ON h.EV=t.EV AND h.TIPUS=t.TIPUS AND"
                " h.BIZSZAM=t.BIZSZAM WHERE t.EV=%3 AND h.HO<=13 AND t.HIBAJEL<>'S' AND"
                " ((t.KONT1=%2 AND t.KONT2<>%4) OR (t.KONT2=%2 AND t.KONT1<>%4))"
                " ORDER BY KEV, KTIP, KBSZ")
                .arg(w, a)
                .arg(m_r.previousYear)
                .arg(closing));
    const QList<QStringList> groups = SqlTextRows(
        m_db,
        QStringLiteral(
            "SELECT w.KEV, w.KTIP, w.KBSZ, w.PAZON, SUM(w.TFT), SUM(w.KFT), SUM(w.TDEV),"
            " SUM(w.KDEV), h.DATUM1, h.DATUM2, h.DATUM3, h.PENZNEM, h.EBIZSZAM,"
            " IF(h.EGYEBADATOK='', h.DEV2, h.EGYEBADATOK), MAX(w.GYAZON1)"
            " FROM %1 w JOIN BIZFEJ h ON h.EV=w.KEV AND h.TIPUS=w.KTIP AND h.BIZSZAM=w.KBSZ"
            " GROUP BY w.KEV, w.KTIP, w.KBSZ, w.PAZON ORDER BY w.KEV, w.KTIP, w.KBSZ, w.PAZON")
            .arg(w));
    struct Item {
        VoucherKey source;
        Header h;
        Line l;
    };
    QList<Item> items;
    for (const QStringList &g : groups) {
        const double d = g.value(6).toDouble() - g.value(7).toDouble();
        const double f = g.value(4).toDouble() - g.value(5).toDouble();
        if (std::abs(d) < 0.01 && std::abs(f) < 0.01)
            continue;
        Item it;
        it.source = {g.value(0).toInt(), g.value(1).trimmed(), g.value(2).trimmed()};
        it.h.ebizszam = g.value(12);
        it.h.date1 = g.value(8);
        it.h.date2 = g.value(9);
        it.h.date3 = g.value(10);
        it.h.currency = g.value(11);
        it.h.other = g.value(13).trimmed();
        it.h.ft123 = std::abs(f);
        it.h.dev123 = std::abs(d);
        it.h.text1 = kPerVoucherText;
        it.h.text2 = it.source.journal + QLatin1Char(' ') + it.source.number;
        const bool debitBalance = d >= 0 && f > 0;
        it.l.debit = debitBalance ? account : m_r.openingAccount.trimmed();
        it.l.credit = debitBalance ? m_r.openingAccount.trimmed() : account;
        it.l.ft = std::abs(f);
        it.l.dev = std::abs(d);
        it.l.partner = g.value(3);
        it.l.workNumber = g.value(14);
        it.l.text = kPerVoucherText;
        items << it;
    }
    if (items.isEmpty())
        return;
    // The VAT lines of the account's source vouchers, staged outside the lock.
    const QString vatName = WorkTableName(QStringLiteral("WAFA2002"), m_r.workstationKey);
    DropWorkTable(m_db, vatName);
    const QString v = QuoteSqlIdentifier(vatName);
    SqlExec(m_db, QStringLiteral("CREATE TABLE %1 (INDEX (EV, NAPLO, BIZSZAM)) SELECT a.* FROM"
                                 " AFA2002 a JOIN (SELECT DISTINCT KEV, KTIP, KBSZ FROM %2) k ON"
                                 " a.EV=k.KEV AND a.NAPLO=k.KTIP AND a.BIZSZAM=k.KBSZ")
                      .arg(v, w));
    const QStringList vatColumns = Columns(m_db, QStringLiteral("AFA2002"));

    std::unique_ptr<TPendingStore> pending;
    WriteUnderTableLock(
        m_db, kVoucherStoreLock + QStringLiteral(", ") + v + QStringLiteral(" READ"),
        [&] {
            RecoverPendingStores(m_db);
            for (const Item &it : std::as_const(items)) {
                const QString number = OpeningNumber(it.source.number);
                const VoucherKey key{m_r.newYear, kOpeningJournal, number};
                if (m_calls.progress)
                    m_calls.progress(it.h.text2);
                if (m_calls.beforeVoucher)
                    m_calls.beforeVoucher(key);
                pending = TPendingStore::NewVoucher(m_db, key, QString());
                Header h = it.h;
                h.number = number;
                InsertHeader(m_db, m_r.newYear, h);
                InsertLine(m_db, m_r.newYear, number, 1, it.l);
                SqlExec(m_db,
                        CopyStatement(vatColumns, QStringLiteral("AFA2002"), v,
                                      {{QStringLiteral("EV"), QString::number(m_r.newYear)},
                                       {QStringLiteral("NAPLO"), QStringLiteral("'NY'")},
                                       {QStringLiteral("BIZSZAM"), SqlText(number)}},
                                      VoucherKeyCondition(it.source,
                                                          {.journal = QStringLiteral("NAPLO")})));
                UpdateInvoiceSettlement(m_db, m_r.newYear, kOpeningJournal, number, false);
                if (m_calls.rowsWritten)
                    m_calls.rowsWritten(key);
                pending->Written();
                pending->Finish();
                pending.reset();
                m_map.insert(SourceKey(it.source.year, it.source.journal, it.source.number),
                             number);
                ++m_vouchers;
            }
        },
        [&] {
            if (pending)
                pending->Undo();
            pending.reset();
        });
}

void TYearOpening::Relink()
{
    if (m_map.isEmpty())
        return;
    TTableLock lock(m_db, kVoucherStoreLock);
    const QList<QStringList> links = SqlTextRows(
        m_db, QStringLiteral("SELECT DISTINCT KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ FROM BIZTET"
                             " WHERE EV=%1 AND KAPCSBIZ_BSZ<>'' AND KAPCSBIZ_EV<>%1")
                  .arg(m_r.newYear));
    for (const QStringList &l : links) {
        const VoucherKey source{l.value(0).toInt(), l.value(1), l.value(2)};
        const auto it = m_map.constFind(SourceKey(source.year, source.journal, source.number));
        if (it == m_map.cend())
            continue; // settled already, or not opened by this run: the link stays
        const VoucherKey opening{m_r.newYear, kOpeningJournal, *it};
        SqlExec(m_db, QStringLiteral("UPDATE BIZTET SET %1 WHERE EV=%2 AND %3")
                          .arg(VoucherKeyAssignment(opening, VoucherKeyColumns::Linked()))
                          .arg(m_r.newYear)
                          .arg(VoucherKeyCondition(source, VoucherKeyColumns::Linked())));
        // No warning window while the tables are locked.
        UpdateInvoiceSettlement(m_db, opening.year, opening.journal, opening.number, false);
        UpdateInvoiceSettlement(m_db, source.year, source.journal.trimmed(),
                                source.number.trimmed(), false);
    }
}

void TYearOpening::OpenLumpSum()
{
    const QString closing = SqlText(m_r.closingAccount.trimmed());
    const QStringList list = PerVoucherList();
    const QString notListed =
        list.isEmpty() ? QStringLiteral("1=1") : QStringLiteral("A NOT IN (%1)").arg(SqlTextList(list));
    // Side "K": a credit balance (the line credited the closing account).
    const QList<QStringList> rows = SqlTextRows(
        m_db,
        QStringLiteral(
            "SELECT A, SIDE, SUM(FT), SUM(DEV) FROM (SELECT IF(t.KONT2=%1, t.KONT1, t.KONT2) AS A,"
            " IF(t.KONT2=%1, 'K', 'T') AS SIDE, t.FT, t.DEV FROM BIZTET t WHERE t.EV=%2 AND"
            " (t.KONT1=%1 OR t.KONT2=%1)) x WHERE A>=%3 AND A<=%4 AND %5 AND A NOT IN (SELECT"
            " GYAZON FROM GYUJTOK WHERE EV=%2 AND JELLEG IN ('P', 'B')) GROUP BY A, SIDE"
            " ORDER BY A, SIDE")
            .arg(closing)
            .arg(m_r.previousYear)
            .arg(SqlText(m_r.rangeFrom.trimmed()), SqlText(m_r.rangeTo.trimmed()), notListed));
    if (rows.isEmpty())
        return;
    const QString opening = m_r.openingAccount.trimmed();
    const VoucherKey key{m_r.newYear, kOpeningJournal, kLumpSumNumber};
    std::unique_ptr<TPendingStore> pending;
    WriteUnderTableLock(
        m_db, kVoucherStoreLock,
        [&] {
            RecoverPendingStores(m_db);
            if (SqlHasRow(m_db, QStringLiteral("SELECT 1 FROM BIZFEJ WHERE ") +
                                    VoucherKeyCondition(key)))
                throw EDatabaseError(QStringLiteral("A megadott bizonylat már létezik! NY ") +
                                     kLumpSumNumber);
            if (m_calls.beforeVoucher)
                m_calls.beforeVoucher(key);
            pending = TPendingStore::NewVoucher(m_db, key, QString());
            Header h;
            h.number = kLumpSumNumber;
            h.date1 = h.date2 = h.date3 = QDate(m_r.newYear, 1, 1).toString(Qt::ISODate);
            h.currency = QStringLiteral("HUF");
            h.text1 = kLumpSumText;
            InsertHeader(m_db, m_r.newYear, h);
            int row = 0;
            for (const QStringList &r : rows) {
                Line l;
                const bool credit = r.value(1) == QLatin1String("K");
                l.debit = credit ? opening : r.value(0);
                l.credit = credit ? r.value(0) : opening;
                l.ft = r.value(2).toDouble();
                l.dev = r.value(3).toDouble();
                l.text = kLumpSumText;
                InsertLine(m_db, m_r.newYear, kLumpSumNumber, ++row, l);
            }
            UpdateInvoiceSettlement(m_db, m_r.newYear, kOpeningJournal, kLumpSumNumber, false);
            pending->Written();
            pending->Finish();
            pending.reset();
            ++m_vouchers;
        },
        [&] {
            if (pending)
                pending->Undo();
        });
}

void TYearOpening::OpenBankAndCash()
{
    const QStringList list = PerVoucherList();
    for (const QStringList &acc : SqlTextRows(
             m_db, QStringLiteral("SELECT GYAZON, JELLEG FROM GYUJTOK WHERE EV=%1 AND JELLEG IN"
                                  " ('P', 'B') ORDER BY GYAZON")
                       .arg(m_r.previousYear))) {
        if (list.contains(acc.value(0).trimmed()))
            continue;
        OpenBankAccount(acc.value(0).trimmed(), acc.value(1).trimmed());
    }
}

void TYearOpening::OpenBankAccount(const QString &account, const QString &kind)
{
    const QString a = SqlText(account);
    const QString closing = SqlText(m_r.closingAccount.trimmed());
    const QString number = kind + account;
    const VoucherKey key{m_r.newYear, kOpeningJournal, number};
    std::unique_ptr<TPendingStore> pending;
    bool write = false;
    double ft = 0, dev = 0;
    QString current;
    bool mixed = false;
    WriteUnderTableLock(
        m_db, kVoucherStoreLock,
        [&] {
            RecoverPendingStores(m_db);
            // The lines' own-currency amounts put right before they are summed.
            const QString lines = QStringLiteral("EV=%1 AND (KONT1=%2 OR KONT2=%2)")
                                      .arg(m_r.previousYear)
                                      .arg(a);
            const QString huf = QStringLiteral(
                "(SELECT CONCAT(TIPUS, '|', BIZSZAM) FROM BIZFEJ WHERE EV=%1 AND PENZNEM='HUF')")
                                    .arg(m_r.previousYear);
            SqlExec(m_db, QStringLiteral("UPDATE BIZTET SET OSSZEGDEV=FT WHERE %1 AND OSSZEGDEV=0"
                                         " AND FT<>0 AND CONCAT(TIPUS, '|', BIZSZAM) IN %2")
                              .arg(lines, huf));
            SqlExec(m_db, QStringLiteral("UPDATE BIZTET SET OSSZEGDEV=DEV WHERE %1 AND OSSZEGDEV=0"
                                         " AND DEV<>0 AND KAPCSBIZ_BSZ=''")
                              .arg(lines));
            SqlExec(m_db,
                    QStringLiteral("UPDATE BIZTET SET OSSZEGDEV=FT WHERE %1 AND CONCAT(TIPUS, '|',"
                                   " BIZSZAM) IN (SELECT CONCAT(TIPUS, '|', BIZSZAM) FROM BIZFEJ"
                                   " WHERE EV=%2 AND PENZNEM='HUF' AND JELLEG IN ('PT', 'BA'))")
                        .arg(lines)
                        .arg(m_r.previousYear));
            const QList<QStringList> rows = SqlTextRows(
                m_db,
                QStringLiteral(
                    "SELECT BIZTET.TIPUS, BIZFEJ.PENZNEM, IF(BIZTET.KONT1=%1, 'T', 'K'), SUM(BIZTET.FT),"
                    " SUM(BIZTET.OSSZEGDEV) FROM BIZTET, BIZFEJ WHERE BIZFEJ.EV=BIZTET.EV AND"
                    " BIZFEJ.TIPUS=BIZTET.TIPUS AND BIZFEJ.BIZSZAM=BIZTET.BIZSZAM AND BIZTET.EV=%2 AND BIZTET.HIBAJEL<>'S' AND"
                    " ((BIZTET.KONT1=%1 AND BIZTET.KONT2<>%3) OR (BIZTET.KONT2=%1 AND BIZTET.KONT1<>%3))"
                    " GROUP BY BIZTET.TIPUS, BIZFEJ.PENZNEM, 3 ORDER BY BIZFEJ.PENZNEM, 3, BIZTET.TIPUS")
                    .arg(a)
                    .arg(m_r.previousYear)
                    .arg(closing));
            if (rows.isEmpty())
                return;
            double ftT = 0, ftK = 0, devT = 0, devK = 0;
            current = rows.first().value(1).trimmed();
            bool takeNext = false;
            for (const QStringList &r : rows) {
                const QString journal = r.value(0).trimmed();
                const QString cur = r.value(1).trimmed();
                const bool ak = journal == QLatin1String("AK");
                if (takeNext) {
                    current = cur;
                    takeNext = false;
                }
                if (cur != current && !ak)
                    mixed = true;
                if (!(ak && IsForint(cur)))
                    current = cur;
                const bool onlyForint = ak || (IsForint(cur) && !IsForint(current));
                const bool debit = r.value(2) == QLatin1String("T");
                (debit ? ftT : ftK) += r.value(3).toDouble();
                if (!onlyForint)
                    (debit ? devT : devK) += r.value(4).toDouble();
                if (ak && IsForint(current))
                    takeNext = true;
            }
            ft = RoundHalfEven(ftT - ftK);
            dev = RoundHalfEven(devT - devK, 2);
            if (SqlHasRow(m_db, QStringLiteral("SELECT 1 FROM BIZFEJ WHERE ") +
                                    VoucherKeyCondition(key)))
                throw EDatabaseError(QStringLiteral("A megadott bizonylat már létezik! NY ") +
                                     number);
            if (m_calls.beforeVoucher)
                m_calls.beforeVoucher(key);
            pending = TPendingStore::NewVoucher(m_db, key, QString());
            Header h;
            h.number = number;
            h.date1 = h.date2 = h.date3 = QDate(m_r.newYear, 1, 1).toString(Qt::ISODate);
            h.currency = current.toUpper() == QLatin1String("FT") || current.isEmpty()
                             ? QStringLiteral("HUF")
                             : current;
            h.text1 = kBankCashText;
            h.ft123 = h.ft4 = ft;
            h.dev123 = h.dev4 = dev;
            InsertHeader(m_db, m_r.newYear, h);
            Line l;
            const bool positive = ft >= 0 && dev >= 0;
            l.debit = positive ? account : m_r.openingAccount.trimmed();
            l.credit = positive ? m_r.openingAccount.trimmed() : account;
            l.ft = std::abs(ft);
            l.dev = std::abs(dev);
            l.text = kBankCashText;
            InsertLine(m_db, m_r.newYear, number, 1, l);
            UpdateInvoiceSettlement(m_db, m_r.newYear, kOpeningJournal, number, false);
            pending->Written();
            pending->Finish();
            pending.reset();
            ++m_vouchers;
            write = true;
        },
        [&] {
            if (pending)
                pending->Undo();
        });
    if (mixed)
        ShowError(QStringLiteral("Bank és pénztár egyösszegű nyitásánál az adott fökönyvi számhoz"
                                 " több pénznem is tartozik, a nyitást ezért ellenörizni, javitani"
                                 " kell!"),
                  QStringLiteral("Fksz.: ") + account);
    if (write && !(ft >= 0 && dev >= 0))
        ShowError(QStringLiteral("Fksz.: ") + account,
                  QStringLiteral("Figyelem: a főkönyvi számlaszámon negatív nyitóegyenleg van!"));
}

void TYearOpening::CopyChart()
{
    if (!TableExists(m_db, QStringLiteral("GYUJTOK0")))
        SqlExec(m_db, QStringLiteral("CREATE TABLE GYUJTOK0 LIKE GYUJTOK"));
    QStringList zero;
    for (int m = 0; m <= 15; ++m)
        zero << QStringLiteral("TARTOZIK_%1=0, KOVETEL_%1=0").arg(m);
    const int from = m_r.previousYear, to = m_r.newYear;
    RunInTransaction(m_db, [&] {
        SqlExec(m_db, QStringLiteral("DELETE FROM GYUJTOK0"));
        SqlExec(m_db, QStringLiteral("DELETE FROM GYUJTOK WHERE EV=%1").arg(to));
        SqlExec(m_db, QStringLiteral("INSERT INTO GYUJTOK0 SELECT * FROM GYUJTOK WHERE EV=%1")
                          .arg(from));
        SqlExec(m_db, QStringLiteral("UPDATE GYUJTOK0 SET EV=%1, %2").arg(to).arg(zero.join(", ")));
        SqlExec(m_db, QStringLiteral("INSERT INTO GYUJTOK SELECT * FROM GYUJTOK0"));
        SqlExec(m_db, QStringLiteral("DELETE FROM GYUJTOK0"));
        DropWorkTable(m_db, QStringLiteral("GAZDES0"));
        SqlExec(m_db, QStringLiteral("CREATE TABLE GAZDES0 LIKE GAZDES"));
        SqlExec(m_db, QStringLiteral("INSERT INTO GAZDES0 SELECT * FROM GAZDES WHERE EV=%1")
                          .arg(from));
        SqlExec(m_db, QStringLiteral("DELETE FROM GAZDES WHERE EV=%1").arg(to));
        SqlExec(m_db, QStringLiteral("UPDATE GAZDES0 SET EV=%1").arg(to));
        SqlExec(m_db, QStringLiteral("INSERT INTO GAZDES SELECT * FROM GAZDES0"));
    });
    DropWorkTable(m_db, QStringLiteral("GAZDES0"));
}

void TYearOpening::CopyJournals()
{
    RunInTransaction(m_db, [&] {
        CopyYear(m_db, QStringLiteral("BIZTIP"), m_r.previousYear, m_r.newYear);
        if (m_r.newYear == 2012) {
            SqlExec(m_db,
                    QStringLiteral("UPDATE BIZTIP SET DEFAFASZ=27 WHERE EV=2012 AND DEFAFASZ=25"));
            SqlExec(m_db, QStringLiteral(
                              "UPDATE BIZTIP SET AFATIPUS='N27' WHERE EV=2012 AND AFATIPUS='N25'"));
        }
    });
}

void TYearOpening::CopyWorkNumbers()
{
    RunInTransaction(m_db, [&] {
        CopyYear(m_db, QStringLiteral("MUNKASZA"), m_r.previousYear, m_r.newYear);
        CopyYear(m_db, QStringLiteral("MSZFKSZ"), m_r.previousYear, m_r.newYear);
    });
}

} // namespace wz
