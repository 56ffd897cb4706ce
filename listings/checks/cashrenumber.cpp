#include "listings/checks/cashrenumber.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/voucherkey.h"
#include "core/text/datetext.h"
#include "masterdata/journals/journals.h"
#include "vouchers/correction/voucheridcorrection.h"

#include <QHash>
#include <QSet>

namespace wz {

namespace {

// The journal code a renumbered voucher passes through.
const QString kParking = QStringLiteral("@@");
constexpr int kNumberLength = 10;

qint64 WholeNumber(const QString &text, bool *ok)
{
    return text.toLongLong(ok);
}

QString Base(const QString &number)
{
    const qsizetype slash = number.indexOf(QLatin1Char('/'));
    return slash < 0 ? number : number.left(slash);
}

struct CashVoucher {
    int year = 0;
    QString date;
    QString number;
    bool receipt = true;
};

struct Move {
    VoucherKey from;
    QString number; // the new one
    bool receipt = true;
};

QString RangeCondition(const QString &column)
{
    return column + QStringLiteral(">=':PTOL' AND ") + column + QStringLiteral("<=':PIG'");
}

} // namespace

QString NextCashNumber(const QString &number)
{
    if (number.isEmpty())
        return QStringLiteral("0001");
    bool ok = false;
    if (!number.at(0).isDigit()) {
        const qint64 n = WholeNumber(number.mid(1, 10), &ok);
        if (!ok)
            return number.left(1) + QStringLiteral("0001");
        return number.left(1) +
               QStringLiteral("%1").arg(n + 1, int(number.size()) - 1, 10, QLatin1Char('0'));
    }
    const qint64 n = WholeNumber(number, &ok);
    if (!ok)
        return QStringLiteral("0001");
    return QStringLiteral("%1").arg(n + 1, int(number.size()), 10, QLatin1Char('0'));
}

std::optional<QString> CashNumberFault(const QString &number)
{
    const QString n = number.trimmed();
    if (n.size() <= 3)
        return QStringLiteral("Túl rövid bizonylatszám");
    bool ok = false;
    const qint64 value = WholeNumber(n.mid(1, 10), &ok);
    if (n.at(1) == QLatin1Char('-') || n.at(1) == QLatin1Char('+') || !ok || value < 0)
        return QStringLiteral("Az első kar.után csak számjegyek legyenek!");
    return std::nullopt;
}

CashNumberProposal ProposeCashNumbers(TUniSQLDatabase &company, const QString &journal,
                                      const QDate &periodStart)
{
    const QDate yearStart(periodStart.year(), 1, 1);
    auto greatest = [&](const QString &direction) {
        return SqlValue(company,
                        QStringLiteral("SELECT MAX(T.BIZSZAM) FROM BIZTET T JOIN BIZFEJ F"
                                       " ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM"
                                       " WHERE T.TIPUS=':PTIP' AND T.IRANY=':PIRANY'"
                                       " AND F.DATUM2>=") +
                            FormatSqlDate(yearStart) + QStringLiteral(" AND F.DATUM2<") +
                            FormatSqlDate(periodStart),
                        {{QStringLiteral("PTIP"), journal}, {QStringLiteral("PIRANY"), direction}})
            .value_or(QString())
            .trimmed();
    };
    const QString receipt = greatest(QStringLiteral("+"));
    const QString payment = greatest(QStringLiteral("-"));
    return {NextCashNumber(receipt.isEmpty() ? QStringLiteral("B0000") : receipt),
            NextCashNumber(payment.isEmpty() ? QStringLiteral("K0000") : payment)};
}

std::optional<CheckNotice> CheckCashRenumberInput(const CashRenumberInput &in)
{
    if (in.firstReceipt.trimmed().isEmpty() || in.firstPayment.trimmed().isEmpty())
        return CheckNotice{QStringLiteral("Adja meg a két bizonylatszámot!"), {}};
    if (in.firstNumber.trimmed().isEmpty() || in.lastNumber.trimmed().isEmpty())
        return CheckNotice{QStringLiteral("Adja meg az ellenörizendő számtartományt!"), {}};
    for (const QString &n : {in.firstReceipt, in.firstPayment})
        if (const auto fault = CashNumberFault(n))
            return CheckNotice{*fault, n};
    if (in.firstReceipt.trimmed().at(0) == in.firstPayment.trimmed().at(0))
        return CheckNotice{QStringLiteral("A két első karakter ne legyen egyforma!"), {}};
    return std::nullopt;
}

bool CashRangeVatClosed(TUniSQLDatabase &company, const CashRenumberInput &in)
{
    return SqlHasRow(company,
                     QStringLiteral("SELECT 1 FROM AFA2002 A JOIN BIZFEJ F ON F.EV=A.EV"
                                    " AND F.TIPUS=A.NAPLO AND F.BIZSZAM=A.BIZSZAM"
                                    " WHERE A.NAPLO=':PTIP' AND A.TELJDAT>=':PDTOL'"
                                    " AND A.TELJDAT<=':PDIG' AND ") +
                         RangeCondition(QStringLiteral("A.BIZSZAM")) +
                         QStringLiteral(" AND A.TENYLKIMUT>'0'"),
                     {{QStringLiteral("PTIP"), in.journal},
                      {QStringLiteral("PDTOL"), in.from.toString(QStringLiteral("yyyyMMdd"))},
                      {QStringLiteral("PDIG"), in.to.toString(QStringLiteral("yyyyMMdd"))},
                      {QStringLiteral("PTOL"), in.firstNumber},
                      {QStringLiteral("PIG"), in.lastNumber}});
}

namespace {

// Cash lines take their direction from the cash account, in every year.
void SetCashDirections(TUniSQLDatabase &company, const CashRenumberInput &in)
{
    const QList<SqlParam> params{{QStringLiteral("PTIP"), in.journal},
                                 {QStringLiteral("PTOL"), in.firstNumber},
                                 {QStringLiteral("PIG"), in.lastNumber}};
    const QString where = QStringLiteral(" WHERE TIPUS=':PTIP' AND ") +
                          RangeCondition(QStringLiteral("BIZSZAM")) + QStringLiteral(" AND ");
    TTableLock locked(company, QStringLiteral("LOCK TABLES BIZTET WRITE"), TableLockWait::Once());
    SqlExec(company,
            QStringLiteral("UPDATE BIZTET SET IRANY='+'") + where +
                QStringLiteral("KONT1 LIKE '381%' AND KONT2 NOT LIKE '381%'"),
            params);
    SqlExec(company,
            QStringLiteral("UPDATE BIZTET SET IRANY='-'") + where +
                QStringLiteral("KONT2 LIKE '381%' AND KONT1 NOT LIKE '381%'"),
            params);
}

QList<CashVoucher> CashVouchers(TUniSQLDatabase &company, const CashRenumberInput &in)
{
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(
        QStringLiteral("SELECT F.EV, F.DATUM2, F.BIZSZAM, CASE WHEN COALESCE(SUM(CASE WHEN"
                       " T.IRANY='-' THEN -T.FT ELSE T.FT END),0)>=0 THEN 'BE' ELSE 'KI' END"
                       " AS IRANY FROM BIZFEJ F LEFT JOIN BIZTET T ON T.EV=F.EV"
                       " AND T.TIPUS=F.TIPUS AND T.BIZSZAM=F.BIZSZAM"
                       " AND COALESCE(T.HIBAJEL,'')<>'S' WHERE F.TIPUS=':PTIP' AND F.DATUM2>=") +
        FormatSqlDate(in.from) + QStringLiteral(" AND F.DATUM2<=") + FormatSqlDate(in.to) +
        QStringLiteral(" AND ") + RangeCondition(QStringLiteral("F.BIZSZAM")) +
        QStringLiteral(" GROUP BY F.EV, F.DATUM2, F.BIZSZAM ORDER BY IRANY, F.DATUM2,"
                       " F.BIZSZAM"));
    q.SetParamText(QStringLiteral("PTIP"), in.journal);
    q.SetParamText(QStringLiteral("PTOL"), in.firstNumber);
    q.SetParamText(QStringLiteral("PIG"), in.lastNumber);
    q.Open();
    QList<CashVoucher> list;
    for (q.First(); !q.Eof(); q.Next())
        list << CashVoucher{q.Fields(0).AsInteger(), q.Fields(1).AsString(),
                            q.Fields(2).AsString().trimmed(),
                            q.Fields(3).AsString() == QLatin1String("BE")};
    return list;
}

// Why the moves cannot be made: numbers that do not fit, a new number held
// by a voucher that stays, two vouchers given one number, vouchers left
// parked by a broken run.
QStringList PlanFaults(TUniSQLDatabase &company, const QString &journal, const QList<Move> &moves)
{
    QStringList faults;
    const QList<QStringList> parked = SqlTextRows(
        company, QStringLiteral("SELECT EV, TIPUS, BIZSZAM FROM BIZFEJ WHERE TIPUS='@@' UNION"
                                " SELECT EV, TIPUS, BIZSZAM FROM BIZTET WHERE TIPUS='@@' UNION"
                                " SELECT EV, NAPLO, BIZSZAM FROM AFA2002 WHERE NAPLO='@@'"));
    for (const QStringList &p : parked)
        faults << QStringLiteral("Félbeszakadt átszámozás bizonylata: ") +
                      p.join(QLatin1Char(' ')).trimmed();
    QSet<QString> moving, taken;
    for (const Move &m : moves)
        moving.insert(QString::number(m.from.year) + QLatin1Char(' ') + m.from.number);
    for (const Move &m : moves) {
        const VoucherKey to{m.from.year, journal, m.number};
        const QString key = QString::number(to.year) + QLatin1Char(' ') + to.number;
        if (m.number.size() > kNumberLength)
            faults << QStringLiteral("Túl hosszú bizonylatszám: ") + m.number;
        else if (taken.contains(key))
            faults << QStringLiteral("Két bizonylat kapná ugyanazt a számot: ") +
                          RepairKeyText(to.year, journal, to.number);
        else if (!moving.contains(key) && VoucherNumberStored(company, to))
            faults << QStringLiteral("Az új bizonylatszám már foglalt: ") +
                          RepairKeyText(to.year, journal, to.number);
        taken.insert(key);
    }
    return faults;
}

void WriteDefaultText(TUniSQLDatabase &company, const VoucherKey &key, const QString &text)
{
    const QString where = QStringLiteral(" WHERE ") + VoucherKeyCondition(key);
    const QString literal = SqlText(text);
    SqlExec(company, QStringLiteral("UPDATE BIZFEJ SET SZOVEG3=") + literal + where +
                         QStringLiteral(" AND COALESCE(SZOVEG1,'')<>'' AND COALESCE(SZOVEG3,'')=''"
                                        " AND SZOVEG1<>") +
                         literal);
    SqlExec(company, QStringLiteral("UPDATE BIZFEJ SET SZOVEG1=") + literal + where +
                         QStringLiteral(" AND COALESCE(SZOVEG1,'')=''"));
}

void MoveInvoiceImport(TUniSQLDatabase &company, const VoucherKey &from, const VoucherKey &to)
{
    const VoucherKeyColumns columns{QStringLiteral("kev"), QStringLiteral("knaplo"),
                                    QStringLiteral("kbizszam")};
    SqlExec(company, QStringLiteral("UPDATE NAVIMPK SET ") + VoucherKeyAssignment(to, columns) +
                         QStringLiteral(" WHERE ") + VoucherKeyCondition(from, columns));
}

// Every voucher to its new number, through the parking journal so that a
// new number never meets an old one; one unit under the tables' lock.
void Renumber(TUniSQLDatabase &company, const CheckTarget &target, const CashRenumberInput &in,
              const QList<Move> &moves)
{
    const bool invoiceImports = TableExists(company, QStringLiteral("NAVIMPK"));
    QString lock = QStringLiteral("LOCK TABLES BIZFEJ WRITE, BIZTET WRITE, AFA2002 WRITE,"
                                  " mellekl WRITE, GYUJTOK AS T READ");
    if (invoiceImports)
        lock += QStringLiteral(", NAVIMPK WRITE");
    auto step = [&](const VoucherKey &from, const VoucherKey &to) {
        MoveVoucherIdentifier(company, target.companyAlias, from, to);
        if (invoiceImports)
            MoveInvoiceImport(company, from, to);
    };
    company.StartTransaction();
    try {
        TTableLock locked(company, lock, TableLockWait::Once());
        for (const Move &m : moves) {
            WriteDefaultText(company, m.from, m.receipt ? in.receiptText : in.paymentText);
            step(m.from, {m.from.year, kParking, m.number});
        }
        for (const Move &m : moves)
            step({m.from.year, kParking, m.number}, {m.from.year, in.journal, m.number});
    } catch (...) {
        // After the unlock: the rollback works on a connection of its own.
        company.Rollback();
        company.Commit();
        throw;
    }
    company.Commit();
}

} // namespace

CheckOutcome RunCheck20(TUniSQLDatabase &company, const CheckTarget &target,
                        const CashRenumberInput &in, const CashRenumberCalls &calls)
{
    auto nextStep = [&] {
        if (calls.nextStep)
            calls.nextStep();
    };
    SetCashDirections(company, in);
    const QList<CashVoucher> vouchers = CashVouchers(company, in);
    nextStep();

    CheckReportFrame frame(
        QStringLiteral("Hszur20"), QStringLiteral("Pénztár bizonylatszám ellenörzés"),
        {{QStringLiteral("Év"), QStringLiteral("EV"), 34, false},
         {QStringLiteral("Napló"), QStringLiteral("TIPUS"), 34, false},
         {QStringLiteral("Dátum"), QStringLiteral("DATUM2"), 70, false},
         {QStringLiteral("Biz.szam"), QStringLiteral("BIZSZAM"), 80, false},
         {QString(), QStringLiteral("IRANY"), 24, false},
         {QStringLiteral("Soron következő biz.szám"), QStringLiteral("UJSZAM"), 120, false}});
    frame.repairCount = true;
    frame.countUnit.clear();
    frame.layoutWidth = 705;
    CheckReport report(frame);
    report.SetHeader(target.companyName, in.from.year());
    report.faultSuffix = QStringLiteral(" DB");
    report.repairedSuffix = QStringLiteral(" DB");
    report.Begin(target);

    QString running[2] = {in.firstReceipt.trimmed(), in.firstPayment.trimmed()};
    QList<Move> moves;
    for (qsizetype i = 0; i < vouchers.size(); ++i) {
        const CashVoucher &v = vouchers[i];
        if (calls.setStepText)
            calls.setStepText(QStringLiteral("%1 %2 %3 (%4)")
                                  .arg(v.year)
                                  .arg(in.journal, v.number)
                                  .arg(moves.size()));
        QString &number = running[v.receipt ? 0 : 1];
        const QString base = Base(v.number);
        if (base != number) {
            const qsizetype slash = v.number.indexOf(QLatin1Char('/'));
            const QString expected =
                number + (in.keepSplit && slash >= 0 ? v.number.mid(slash).left(10) : QString());
            moves << Move{{v.year, in.journal, v.number}, expected, v.receipt};
            report.SetHint(QStringLiteral("EV"), QString::number(v.year));
            report.SetHint(QStringLiteral("TIPUS"), in.journal);
            report.SetHint(QStringLiteral("DATUM2"), v.date);
            report.SetHint(QStringLiteral("BIZSZAM"), v.number);
            report.SetHint(QStringLiteral("IRANY"),
                           v.receipt ? QStringLiteral("BE") : QStringLiteral("KI"));
            report.SetHint(QStringLiteral("UJSZAM"), expected);
            report.Line();
        }
        // Split vouchers sharing a base share one running number.
        if (i + 1 < vouchers.size() && Base(vouchers[i + 1].number) != base &&
            vouchers[i + 1].receipt == v.receipt)
            number = NextCashNumber(number);
    }

    CheckOutcome outcome;
    outcome.faults = int(moves.size());
    if (in.repair && !moves.isEmpty()) {
        const QStringList faults = PlanFaults(company, in.journal, moves);
        if (faults.isEmpty()) {
            Renumber(company, target, in, moves);
            outcome.repaired = outcome.faults;
        } else {
            for (const QString &f : faults)
                outcome.notices << CheckNotice{QStringLiteral("Nem történt átszámozás!"), f};
        }
    }
    if (in.repair && outcome.repaired == outcome.faults)
        outcome.notices << CheckNotice{QString(),
                                       QStringLiteral("Átszámozás sikeresen befejeződött.")};
    report.faults = outcome.faults;
    report.repaired = outcome.repaired;
    report.End();
    return outcome;
}

} // namespace wz
