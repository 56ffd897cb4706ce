#include "optionb/fifo/fiforevaluation.h"

#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/voucherkey.h"
#include "core/text/rounding.h"
#include "core/text/texthelpers.h"
#include "masterdata/settlement/settlement.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/closing/monthclosing.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringConverter>
#include <QTextStream>

#include <memory>
#include <optional>
#include <vector>

namespace wz {

namespace {

struct BankLine {
    QString journal, number;
    int line = 0, month = 0;
    double ft = 0, storedFt = 0, dev = 0, osszegDev = 0;
    QString debit, credit, currency;
    VoucherKey settles;
    QString date; // DATUM2 as the list shows it
    QDate datum2;
    bool listed = false;

    double Amount() const { return osszegDev > 0 ? osszegDev : dev; }
    double Rate() const { return Amount() > 0 ? ft / Amount() : 0; }
    QString Key(int year) const
    {
        return QString::number(year) + '|' + journal + '|' + number + '|' + QString::number(line);
    }
};

struct Use {
    int beEv = 0;
    QString beNaplo, beBizszam;
    int beSorszam = 0;
    int charge = 0; // index into the charges
    double dev = 0, rate = 0;
    std::optional<double> ft;
};

QString Num(double v, int width, int decimals = 2)
{
    return QString::number(v, 'f', decimals).rightJustified(width);
}

QList<BankLine> ReadLines(TUniSQLDatabase &db, const QString &where, const QString &order)
{
    QList<BankLine> lines;
    const QList<QStringList> rows = SqlTextRows(
        db, QStringLiteral("SELECT t.TIPUS, t.BIZSZAM, t.SORSZAM, t.HO, t.FT, t.DEV, t.OSSZEGDEV,"
                           " t.KONT1, t.KONT2, t.PNZNEM, t.KAPCSBIZ_EV, t.KAPCSBIZ_TIP,"
                           " t.KAPCSBIZ_BSZ, f.DATUM2 FROM BIZTET t JOIN BIZFEJ f ON f.EV = t.EV"
                           " AND f.TIPUS = t.TIPUS AND f.BIZSZAM = t.BIZSZAM WHERE ") +
                where + QStringLiteral(" ORDER BY ") + order);
    for (const QStringList &r : rows) {
        BankLine l;
        l.journal = r.value(0).trimmed();
        l.number = r.value(1).trimmed();
        l.line = r.value(2).toInt();
        l.month = r.value(3).toInt();
        l.ft = l.storedFt = r.value(4).toDouble();
        l.dev = r.value(5).toDouble();
        l.osszegDev = r.value(6).toDouble();
        l.debit = r.value(7).trimmed();
        l.credit = r.value(8).trimmed();
        l.currency = r.value(9).trimmed();
        l.settles = {r.value(10).toInt(), r.value(11).trimmed(), r.value(12).trimmed()};
        const QDateTime d = TextToDate(r.value(13));
        l.datum2 = d.date();
        l.date = l.datum2.isValid() ? DateToText(l.datum2) : r.value(13).trimmed();
        lines << l;
    }
    return lines;
}

// The list file DEVAT.PRN with its running balances.
class FifoList {
public:
    FifoList(const FifoParams &p, const QString &bankName) : m_p(p), m_bankName(bankName) {}

    void Credit(BankLine &c)
    {
        c.listed = true;
        m_forints += RoundHalfEven(c.ft);
        m_currency += c.Amount();
        Settle();
        Line(QString(5, ' ') + c.date + Num(c.Amount(), 14) + Num(c.Rate(), 8) + Num(c.ft, 12) +
             QString(45, ' ') + Num(m_forints, 14) + Num(m_currency, 14));
        Line(QString(5, ' ') + c.number);
        Line(QString());
    }
    void UseEntry(const BankLine &charge, double dev, double rate, bool huf)
    {
        m_forints -= RoundHalfEven(dev * rate);
        m_currency -= dev;
        Settle();
        Line(QString(54, ' ') + charge.date + Num(dev, 11) + Num(rate, 7) + Num(dev * rate, 12) +
             Num(m_forints, 14) + Num(m_currency, 13));
        QString second = QString(59, ' ') + charge.number + QStringLiteral(" (") +
                         FormatAmount(charge.osszegDev) + QLatin1Char(')');
        if (!charge.settles.number.isEmpty())
            second += QStringLiteral(" /") + charge.settles.journal + QLatin1Char(' ') +
                      charge.settles.number +
                      (huf ? QStringLiteral(" kiegyenlítése/ AK naplóban lett az árf.kül lekönyvelve")
                           : QStringLiteral(" kiegyenlítése/"));
        Line(second);
        Line(QString());
    }
    void Line(const QString &text)
    {
        if (!m_headerDone) {
            m_headerDone = true;
            m_lines << QString(6, ' ') + m_p.user
                    << QString(3, ' ') + m_p.companyName +
                           QStringLiteral(" DEVIZA KÉSZLET ÉRTÉKELÉS") + QString(48, ' ')
                    << QString(28, ' ') + QStringLiteral("FIFO ELV SZERINT") + QString(5, ' ')
                    << QStringLiteral(" ")
                    << QString(5, ' ') + m_p.bankJournal + ' ' + m_bankName + ' ' +
                           QString::number(m_p.year) + ' ' + QString::number(m_p.firstMonth) +
                           QStringLiteral(" - ") + QString::number(m_p.lastMonth) +
                           QStringLiteral(" hónap") + QString(5, ' ')
                    << QString()
                    << QString(15, ' ') + QStringLiteral("J ó v á i r á s (bekerülés)") +
                           QString(19, ' ') + QString(7, ' ') +
                           QStringLiteral("T e r h e l é s (felhasználás)") + QString(17, ' ') +
                           QStringLiteral("Egyenleg")
                    << QString(5, ' ') +
                           QStringLiteral("Dátum/Bsz.         Deviza   Arfolyam      HUF") +
                           QString(5, ' ') + QString(2, ' ') +
                           QStringLiteral("Dátum/Bsz.         Deviza   Arfolyam     HUF      "
                                          "   HUF         Deviza")
                    << QString() << QStringLiteral("[[fejvege]]");
        }
        m_lines << text;
    }
    double Forints() const { return m_forints; }
    bool Write(const QString &file) const
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return false;
        QTextStream out(&f);
        out.setEncoding(QStringConverter::Utf8);
        for (const QString &l : m_lines)
            out << l << '\n';
        return true;
    }

private:
    void Settle()
    {
        if (std::abs(m_currency) < 0.01) {
            m_currency = 0;
            m_forints = 0;
        }
    }
    const FifoParams &m_p;
    QString m_bankName;
    QStringList m_lines;
    bool m_headerDone = false;
    double m_forints = 0, m_currency = 0;
};

QString Amount(double v, int decimals = 2)
{
    return QString::number(v, 'f', decimals);
}

} // namespace

QString FifoJournalName(TUniSQLDatabase &db, int year, const QString &journal)
{
    const QList<QStringList> r = SqlTextRows(
        db, QStringLiteral("SELECT NEV FROM BIZTIP WHERE EV = ") + QString::number(year) +
                QStringLiteral(" AND AZON = ") + SqlText(journal.trimmed()));
    return r.isEmpty() ? QStringLiteral("???") : r.first().value(0).trimmed();
}

QString FifoAccountName(TUniSQLDatabase &db, int year, const QString &account)
{
    const QList<QStringList> r = SqlTextRows(
        db, QStringLiteral("SELECT GYNEV FROM GYUJTOK WHERE EV = ") + QString::number(year) +
                QStringLiteral(" AND GYAZON = ") + SqlText(account.trimmed()));
    return r.isEmpty() ? QStringLiteral("???") : r.first().value(0).trimmed();
}

FifoOutcome CheckFifoRun(TUniSQLDatabase &db, const FifoParams &p)
{
    FifoOutcome out;
    const QString year = QString::number(p.year);
    auto refuse = [&](const QString &message, FifoField field) {
        out.message = message;
        out.field = field;
        return out;
    };
    if (p.lastMonth < p.firstMonth)
        return refuse(QStringLiteral("Hibás időszak!"), FifoField::LastMonth);
    const QString noJournal = QStringLiteral("%1.-ik évben nincs ilyen napló!").arg(year);
    if (FifoJournalName(db, p.year, p.bankJournal) == QLatin1String("???"))
        return refuse(p.bankJournal + QLatin1Char('\n') + noJournal, FifoField::BankJournal);
    if (FifoJournalName(db, p.year, p.akJournal) == QLatin1String("???"))
        return refuse(p.akJournal + QLatin1Char('\n') + noJournal, FifoField::AkJournal);
    const QString noAccount = QStringLiteral("%1.-ik évben nincs ilyen kontírszám!").arg(year);
    if (FifoAccountName(db, p.year, p.lossAccount) == QLatin1String("???"))
        return refuse(p.lossAccount + QLatin1Char('\n') + noAccount, FifoField::LossAccount);
    if (FifoAccountName(db, p.year, p.gainAccount) == QLatin1String("???"))
        return refuse(p.gainAccount + QLatin1Char('\n') + noAccount, FifoField::GainAccount);
    for (int m = p.firstMonth; m <= p.lastMonth; ++m)
        if (IsMonthClosed(db, MonthLockCodeType, year, m) == QLatin1String("I"))
            return refuse(QStringLiteral("%1.-ik hónap le van zárva!").arg(m), FifoField::Month);
    return out;
}

QString FifoDocumentNumber(const FifoParams &p)
{
    return QStringLiteral("DEVAK") + p.bankJournal + ZeroPad(2, p.lastMonth);
}

void CreateFifoUsesTable(TUniSQLDatabase &db)
{
    SqlExec(db, QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS kivezet2009 (BEEV int, BENAPLO char(2), BEBIZSZAM"
                    " char(10), BESORSZAM int, KIEV int, KINAPLO char(2), KIBIZSZAM char(10),"
                    " KISORSZAM int, DEVOSSZEG numeric(14,2), ARFOLYAM numeric(8,4), FTOSSZEG"
                    " numeric(14,2))"));
}

FifoOutcome RunFifoRevaluation(TUniSQLDatabase &db, const FifoParams &p,
                               const std::function<void(const QString &)> &notice,
                               const std::function<void(int)> &progress)
{
    auto step = [&](int s) {
        if (progress)
            progress(s);
    };
    TNamedRunLock runLock(db, kFifoRunName);
    if (!runLock.Held()) {
        FifoOutcome busy;
        busy.message = kFifoBusyText;
        return busy;
    }
    FifoOutcome out = CheckFifoRun(db, p);
    if (!out.message.isEmpty())
        return out;
    step(0);
    out.errors << QStringLiteral("Hibalista:") << QString();
    const QString year = QString::number(p.year);
    const QString bank = SqlText(p.bankJournal);

    try {
        CreateFifoUsesTable(db);
    } catch (const EDatabaseError &) {
        out.message = QStringLiteral("Hiba történt a \"kivezet\" tábla létrehozása közben!");
        return out;
    }
    CreatePendingStoreTable(db);

    // The bank journal's lines of the year; the charges and credits refer to them.
    QList<BankLine> bankLines;
    QList<BankLine> charges, credits;
    try {
        const QString money = QStringLiteral(" LIKE '38%' AND t.%1 NOT LIKE '389%'");
        charges = ReadLines(db,
                            QStringLiteral("t.EV = ") + year + QStringLiteral(" AND t.TIPUS = ") +
                                bank + QStringLiteral(" AND t.HO BETWEEN ") +
                                QString::number(p.firstMonth) + QStringLiteral(" AND ") +
                                QString::number(p.lastMonth) + QStringLiteral(" AND t.KONT2") +
                                money.arg(QStringLiteral("KONT2")),
                            QStringLiteral("f.DATUM2, t.SORSZAM, t.BIZSZAM"));
    } catch (const EDatabaseError &) {
        out.message = QStringLiteral("\"Terhelések\" lekérdezést nem sikerült megnyitni!");
        return out;
    }
    try {
        credits = ReadLines(db,
                            QStringLiteral("t.EV = ") + year + QStringLiteral(" AND t.TIPUS = ") +
                                bank + QStringLiteral(" AND t.KONT1 LIKE '38%' AND t.KONT1 NOT"
                                                      " LIKE '389%'"),
                            QStringLiteral("f.DATUM2, t.SORSZAM, t.BIZSZAM"));
        bankLines = ReadLines(db,
                              QStringLiteral("t.EV = ") + year + QStringLiteral(" AND t.TIPUS = ") +
                                  bank,
                              QStringLiteral("t.BIZSZAM, t.SORSZAM"));
    } catch (const EDatabaseError &) {
        out.message = QStringLiteral("\"Jóváírások\" lekérdezést nem sikerült megnyitni!");
        return out;
    }
    step(1);
    if (p.roundForints) {
        for (BankLine &l : charges)
            l.ft = RoundHalfEven(l.ft);
        for (BankLine &l : credits)
            l.ft = RoundHalfEven(l.ft);
        for (BankLine &l : bankLines)
            l.ft = RoundHalfEven(l.ft);
    }
    QString bankAccount;
    if (!charges.isEmpty())
        bankAccount = charges.first().credit;
    else if (!credits.isEmpty())
        bankAccount = credits.first().debit;

    QList<BankLine> openings =
        ReadLines(db,
                  QStringLiteral("t.EV = ") + year + QStringLiteral(" AND t.TIPUS IN ('NY', 'NR')"
                                                                    " AND t.KONT1 = ") +
                      SqlText(bankAccount),
                  QStringLiteral("f.DATUM2, t.TIPUS, t.BIZSZAM, t.SORSZAM"));
    step(2);
    // One sequence: the opening credits, then the bank journal's.
    QList<BankLine> sequence = openings + credits;

    // What the credits were used for before, leaving out the rows this run replaces.
    QHash<QString, double> used;
    for (const QStringList &r : SqlTextRows(
             db, QStringLiteral("SELECT BEEV, BENAPLO, BEBIZSZAM, BESORSZAM, SUM(DEVOSSZEG) FROM"
                                " kivezet2009 WHERE NOT (KIEV = ") +
                     year + QStringLiteral(" AND KINAPLO = ") + bank +
                     QStringLiteral(") GROUP BY BEEV, BENAPLO, BEBIZSZAM, BESORSZAM")))
        used.insert(r.value(0).trimmed() + '|' + r.value(1).trimmed() + '|' +
                        r.value(2).trimmed() + '|' + QString::number(r.value(3).toInt()),
                    r.value(4).toDouble());
    step(3);
    step(4);

    FifoList list(p, FifoJournalName(db, p.year, p.bankJournal));
    QList<Use> uses;
    int current = 0;
    if (!sequence.isEmpty())
        list.Credit(sequence[0]);
    bool tooMany = false;
    for (int ci = 0; ci < charges.size(); ++ci) {
        const BankLine &charge = charges.at(ci);
        const bool huf = charge.currency.isEmpty() || charge.currency == QLatin1String("HUF");
        const double need = charge.Amount();
        double allocated = 0;
        bool covered = false;
        while (allocated + 0.01 < need && current < sequence.size() &&
               sequence.at(current).datum2 <= charge.datum2) {
            BankLine &credit = sequence[current];
            const QString key = credit.Key(p.year);
            if (!(credit.datum2 < p.checkDate)) {
                const double usedSoFar = used.value(key);
                const double rest = need - allocated;
                const double take = std::min(rest, credit.Amount() - usedSoFar);
                if (take >= 0.01) {
                    Use u{p.year, credit.journal, credit.number, credit.line, ci, take,
                          credit.Rate(), RoundHalfEven(take * credit.Rate())};
                    if (take < rest - 0.1) {
                        // The credit is used up: it takes what the list still holds.
                        u.ft = list.Forints();
                        u.rate = list.Forints() / take;
                    }
                    uses << u;
                    used[key] += take;
                    list.UseEntry(charge, take, u.rate, huf);
                }
                if (take > 0)
                    allocated += take;
            }
            if (allocated + 0.01 >= need) {
                covered = true;
                break;
            }
            if (used.value(key) < credit.Amount() && notice)
                notice(QStringLiteral("Nem használta el a jóváírást"));
            ++current;
            if (current < sequence.size() && sequence.at(current).datum2 <= charge.datum2)
                list.Credit(sequence[current]);
        }
        if (covered || allocated + 0.01 >= need)
            continue;
        if (out.errors.size() > 1000) {
            if (!tooMany)
                out.errors << QStringLiteral("Túl sok hiba!");
            tooMany = true;
            continue;
        }
        out.errors << QStringLiteral("Nincs fedezet a terhelésre: ") + charge.journal +
                          QLatin1Char(' ') + charge.number + QStringLiteral(" = ") +
                          FormatAmount(need);
        ++out.errorCount;
        list.Line(QStringLiteral("     ÁTHIDALÓ HITEL"));
        // With no credit left at all the bridge names the bank journal of the year.
        const BankLine *named = current < sequence.size()
                                    ? &sequence.at(current)
                                    : (sequence.isEmpty() ? nullptr : &sequence.last());
        Use u;
        u.beEv = p.year;
        u.beNaplo = named ? named->journal : p.bankJournal;
        u.beBizszam = QStringLiteral("???");
        u.charge = ci;
        u.dev = need - allocated;
        u.rate = charge.osszegDev != 0 ? charge.ft / charge.osszegDev : 0;
        uses << u;
        list.UseEntry(charge, u.dev, u.rate, huf);
        if (current > 0)
            --current;
    }
    step(5);

    // The revaluation: the FIFO value of each charge.
    QHash<int, double> fifo;
    for (const Use &u : uses)
        if (u.ft)
            fifo[u.charge] += *u.ft;
    QSet<int> withUses;
    for (const Use &u : uses)
        withUses.insert(u.charge);
    struct DocLine {
        const BankLine *charge;
        double ft;
        QString debit, credit;
    };
    QList<DocLine> docLines;
    QHash<QString, double> newFt; // bank line key -> FT to store
    for (BankLine &l : bankLines)
        if (l.ft != l.storedFt)
            newFt.insert(l.Key(p.year), l.ft);
    QList<VoucherKey> settled;
    for (int ci = 0; ci < charges.size(); ++ci) {
        const BankLine &c = charges.at(ci);
        const bool huf = c.currency.isEmpty() || c.currency == QLatin1String("HUF");
        const double value = RoundHalfEven(fifo.value(ci));
        if (!huf) {
            if (!withUses.contains(ci))
                continue;
            newFt.insert(c.Key(p.year), value);
            if (!c.settles.number.isEmpty() && !settled.contains(c.settles))
                settled << c.settles;
            ++out.rewritten;
        } else {
            if (c.ft >= value)
                docLines << DocLine{&c, RoundHalfEven(c.ft - value), bankAccount, p.gainAccount};
            else
                docLines << DocLine{&c, RoundHalfEven(value - c.ft), p.lossAccount, bankAccount};
            ++out.differences;
        }
    }
    // The credits not listed yet, then the closing lines.
    list.Line(QString());
    for (BankLine &c : sequence) {
        if (c.listed)
            continue;
        if (c.month > p.lastMonth)
            break;
        list.Credit(c);
    }
    list.Line(QString());
    list.Line(QStringLiteral(" ") + QString::number(out.rewritten).rightJustified(5) +
              QStringLiteral(".darab bizonylat lett módosítva. ") +
              QString::number(out.differences).rightJustified(5) +
              QStringLiteral(".darab bizonylathoz az AK naplóban lett árfolyam különbözet"
                             " képezve. "));
    list.Line(QStringLiteral(" "));

    // The store.
    const QString docNumber = FifoDocumentNumber(p);
    const VoucherKey docKey{p.year, p.akJournal, docNumber};
    const QString lastDay = SqlText(QDate(p.year, 12, 31).toString(QStringLiteral("yyyy-MM-dd")));
    const QString firstOfMonth =
        SqlText(QDate(p.year, p.lastMonth, 1).toString(QStringLiteral("yyyy-MM-dd")));
    const QString who = SqlText(QStringLiteral("DEVAT "));
    std::vector<std::unique_ptr<TPendingStore>> pendings;
    QList<QStringList> oldUses;
    bool usesReplaced = false;
    const QString usesOfRun = QStringLiteral(" WHERE KIEV = ") + year +
                              QStringLiteral(" AND KINAPLO = ") + bank;
    auto usesInsert = [](const QList<QStringList> &rows) {
        QStringList values;
        for (const QStringList &r : rows) {
            QStringList v;
            for (int i = 0; i < r.size(); ++i) {
                const bool text = i == 1 || i == 2 || i == 5 || i == 6;
                v << (text ? SqlText(r.at(i)) : (r.at(i).isEmpty() ? "NULL" : r.at(i)));
            }
            values << QLatin1Char('(') + v.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        return QStringLiteral("INSERT INTO kivezet2009 (BEEV, BENAPLO, BEBIZSZAM, BESORSZAM, KIEV,"
                              " KINAPLO, KIBIZSZAM, KISORSZAM, DEVOSSZEG, ARFOLYAM, FTOSSZEG)"
                              " VALUES ") +
               values.join(QStringLiteral(", "));
    };
    QList<QStringList> newUses;
    for (const Use &u : uses) {
        const BankLine &c = charges.at(u.charge);
        newUses << QStringList{QString::number(u.beEv), u.beNaplo, u.beBizszam,
                               QString::number(u.beSorszam), year, c.journal, c.number,
                               QString::number(c.line), Amount(u.dev), Amount(u.rate, 4),
                               u.ft ? Amount(*u.ft) : QString()};
    }
    if (TableExists(db, QStringLiteral("kivezet")))
        SqlExecIgnoringErrors(db, {QStringLiteral("DELETE FROM kivezet")});
    try {
        WriteUnderTableLock(
            db, kVoucherStoreLock + QStringLiteral(", kivezet2009 WRITE"),
            [&] {
                RecoverPendingStores(db);
                // The bank vouchers whose lines change.
                QSet<QString> changedVouchers;
                for (auto it = newFt.begin(); it != newFt.end(); ++it)
                    changedVouchers.insert(it.key().section('|', 2, 2));
                QStringList sortedVouchers(changedVouchers.begin(), changedVouchers.end());
                sortedVouchers.sort();
                for (const QString &number : sortedVouchers)
                    pendings.push_back(TPendingStore::ChangedRows(
                        db, {p.year, p.bankJournal, number}, {QStringLiteral("BIZTET")}));
                // The earlier runs' documents of this bank journal.
                bool docReplaced = false;
                for (const QStringList &r : SqlTextRows(
                         db, QStringLiteral("SELECT BIZSZAM FROM BIZFEJ WHERE EV = ") + year +
                                 QStringLiteral(" AND TIPUS = ") + SqlText(p.akJournal) +
                                 QStringLiteral(" AND BIZSZAM LIKE ") +
                                 SqlLikePrefix(QStringLiteral("DEVAK") + p.bankJournal))) {
                    const VoucherKey old{p.year, p.akJournal, r.value(0).trimmed()};
                    pendings.push_back(TPendingStore::ChangedRows(
                        db, old,
                        {QStringLiteral("BIZFEJ"), QStringLiteral("BIZTET"),
                         QStringLiteral("AFA2002")}));
                    if (old == docKey)
                        docReplaced = true;
                    RemoveVoucherRows(db, old);
                }
                if (!docReplaced && !docLines.isEmpty())
                    pendings.push_back(TPendingStore::NewVoucher(db, docKey, QString()));
                for (const QString &number : sortedVouchers)
                    for (const BankLine &l : bankLines) {
                        if (l.number != number || !newFt.contains(l.Key(p.year)))
                            continue;
                        SqlExec(db, QStringLiteral("UPDATE BIZTET SET FT = ") +
                                        Amount(newFt.value(l.Key(p.year))) +
                                        QStringLiteral(" WHERE ") +
                                        VoucherKeyCondition({p.year, p.bankJournal, number}) +
                                        QStringLiteral(" AND SORSZAM = ") +
                                        QString::number(l.line));
                        if (const auto &hook = PendingStoreStepHook())
                            hook(QStringLiteral("line"));
                    }
                if (!docLines.isEmpty()) {
                    SqlExec(db,
                            QStringLiteral(
                                "INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1,"
                                " DATUM2, DATUM3, FT1, FT2, FT3, FT4, PENZNEM, DEV1, DEV2, DEV3,"
                                " DEV4, SZOVEG1, SZOVEG2, SZOVEG3, SZOVEG4, KONYVELENDO, ALL1,"
                                " ALL2, KKAMAT, ADATOK, UTALAS, FELSZOLITAS, TARDEX, PERES,"
                                " ATVETT, EGYEBADATOK, LEV3, FELDAT, MODDAT, FELH, GEP, JELLEG)"
                                " VALUES (") +
                                SqlText(p.akJournal) + QStringLiteral(", ") + year +
                                QStringLiteral(", ") + SqlText(docNumber) + QStringLiteral(", '', ") +
                                QString::number(p.lastMonth) + QStringLiteral(", ") + lastDay +
                                QStringLiteral(", ") + lastDay + QStringLiteral(", ") + lastDay +
                                QStringLiteral(", 0, 0, 0, 0, 'HUF', 0, 0, 0, 0, 'Deviza készlet"
                                               " átértékelés', '', '', '', '1', ' ', ' ', 0, '  ',"
                                               " ' ', ' ', ' ', ' ', ' ', '', ' ', ") +
                                firstOfMonth + QStringLiteral(", ") + firstOfMonth +
                                QStringLiteral(", ") + who + QStringLiteral(", ' ', 'VE')"));
                    int n = 0;
                    for (const DocLine &d : docLines)
                        SqlExec(db,
                                QStringLiteral(
                                    "INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV,"
                                    " KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, KONT1, KONT2, PAZON,"
                                    " GYAZON1, GYAZON2, GYAZON3, KONT3, KONT4, JELLEG, SZOVEG,"
                                    " IRANY, HIBAJEL, FELDAT, MODDAT, FELH, GEP) VALUES (") +
                                    SqlText(p.akJournal) + QStringLiteral(", ") + year +
                                    QStringLiteral(", ") + SqlText(docNumber) + QStringLiteral(", ") +
                                    QString::number(++n) + QStringLiteral(", ") +
                                    QString::number(p.lastMonth) + QStringLiteral(", ") +
                                    Amount(d.ft) + QStringLiteral(", 0, ") + year +
                                    QStringLiteral(", ") + SqlText(d.charge->journal) +
                                    QStringLiteral(", ") + SqlText(d.charge->number) +
                                    QStringLiteral(", ") + SqlText(d.debit) + QStringLiteral(", ") +
                                    SqlText(d.credit) +
                                    QStringLiteral(", '', '', '', '', '', '', 'VE', ") +
                                    SqlText(QStringLiteral("Deviza készlet átértékelés ") +
                                            QString::number(d.charge->line) +
                                            QStringLiteral(".sor ")) +
                                    QStringLiteral(", ' ', ' ', ") + firstOfMonth +
                                    QStringLiteral(", ") + firstOfMonth + QStringLiteral(", ") +
                                    who + QStringLiteral(", ' ')"));
                }
                // The uses last, each set in one statement, just before the
                // records say every row stands.
                oldUses = SqlTextRows(
                    db, QStringLiteral("SELECT BEEV, BENAPLO, BEBIZSZAM, BESORSZAM, KIEV, KINAPLO,"
                                       " KIBIZSZAM, KISORSZAM, DEVOSSZEG, ARFOLYAM, FTOSSZEG FROM"
                                       " kivezet2009") +
                            usesOfRun);
                usesReplaced = true;
                SqlExec(db, QStringLiteral("DELETE FROM kivezet2009") + usesOfRun);
                if (!newUses.isEmpty())
                    SqlExec(db, usesInsert(newUses));
                if (const auto &hook = PendingStoreStepHook())
                    hook(QStringLiteral("uses"));
                QList<TPendingStore *> all;
                for (const auto &pending : pendings)
                    all << pending.get();
                TPendingStore::Written(all);
                for (const VoucherKey &k : settled)
                    UpdateInvoiceSettlement(db, k.year, k.journal, k.number, false);
                for (const auto &pending : pendings)
                    pending->Finish();
            },
            [&] {
                if (usesReplaced) {
                    SqlExec(db, QStringLiteral("DELETE FROM kivezet2009") + usesOfRun);
                    if (!oldUses.isEmpty())
                        SqlExec(db, usesInsert(oldUses));
                }
                for (auto it = pendings.rbegin(); it != pendings.rend(); ++it)
                    (*it)->Undo(settled);
            });
    } catch (const EMessageError &e) {
        out.message = QStringLiteral("Hiba a korábbi kivezetések törlése közben!\n") + e.Message();
        return out;
    }
    step(6);
    list.Write(p.listFile);
    if (out.errors.size() > 2)
        out.errors.insert(2, QStringLiteral("Hibák száma:  ") + QString::number(out.errorCount));
    out.ran = true;
    return out;
}

} // namespace wz
