#include "optionb/payroll/payrollimport.h"

#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/voucherkey.h"
#include "core/text/codepages.h"
#include "core/text/money.h"
#include "masterdata/journals/journals.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/closing/monthclosing.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <cmath>
#include <memory>

namespace wz {

namespace {

constexpr int kTextWidth = 40; // SZOVEG of BIZTET

QString LineError(int line, const QString &why)
{
    return QStringLiteral("Hibás sor a CSV fájlban: %1. sor (%2)").arg(line).arg(why);
}

QString AmountText(double amount)
{
    return QString::number(ToCents(amount), 'f', 2);
}

} // namespace

QString DecodePayrollBytes(const QByteArray &bytes, QString *error)
{
    const auto b0 = bytes.size() >= 2 ? static_cast<unsigned char>(bytes.at(0)) : 0;
    const auto b1 = bytes.size() >= 2 ? static_cast<unsigned char>(bytes.at(1)) : 0;
    const bool le = b0 == 0xFF && b1 == 0xFE;
    const bool be = b0 == 0xFE && b1 == 0xFF;
    if (!le && !be)
        return DecodeText(bytes, CodePage::Windows1250);
    if (bytes.size() % 2 != 0) {
        // Half a character at the end: the file was cut off.
        if (error)
            *error = QStringLiteral("A CSV fájl csonka, a vége hiányzik.");
        return {};
    }
    QStringDecoder decode(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    const QString text = decode(bytes.mid(2));
    // The payroll program's text goes through the system's own code page.
    return DecodeText(EncodeText(text, CodePage::Windows1250), CodePage::Windows1250);
}

PayrollFile PairPayrollText(const QString &text)
{
    PayrollFile out;
    QString lastDate;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (int n = 0; n < lines.size(); ++n) {
        const int lineNo = n + 1;
        QString rest = lines.at(n);
        QStringList fields;
        while (fields.size() < 5) {
            const qsizetype comma = rest.indexOf(QLatin1Char(','));
            if (comma < 0)
                break;
            fields << rest.left(comma).remove(QLatin1Char('"'));
            rest = rest.mid(comma + 1, 100);
        }
        if (fields.size() < 2)
            continue;
        const QString side = fields.at(1).trimmed();
        if (side != QLatin1String("1") && side != QLatin1String("-1"))
            continue;
        if (fields.size() < 5) {
            out.error = LineError(lineNo, QStringLiteral("hiányzó mező"));
            return out;
        }
        const QDate date = QDate::fromString(fields.at(0).trimmed(), QStringLiteral("yyyy.MM.dd"));
        if (!date.isValid()) {
            out.error = LineError(lineNo, QStringLiteral("hibás dátum: ") + fields.at(0).trimmed());
            return out;
        }
        bool ok = false;
        QString amountText = fields.at(2).trimmed();
        amountText.remove(QLatin1Char(' '));
        const double amount = amountText.toDouble(&ok);
        if (!ok || !std::isfinite(amount) || std::fabs(amount) >= 1e12) {
            out.error =
                LineError(lineNo, QStringLiteral("hibás összeg: ") + fields.at(2).trimmed());
            return out;
        }
        const QString account = fields.at(3).trimmed();
        if (account.isEmpty()) {
            out.error = LineError(lineNo, QStringLiteral("hiányzó főkönyvi szám"));
            return out;
        }
        const QString postingText = fields.at(4).trimmed().left(kTextWidth).trimmed();
        if (postingText.isEmpty()) {
            out.error = LineError(lineNo, QStringLiteral("hiányzó szöveg"));
            return out;
        }
        const bool debit = side == QLatin1String("1");
        PayrollPosting *slot = nullptr;
        for (PayrollPosting &p : out.postings)
            if (p.text == postingText && ToCents(p.amount) == ToCents(amount) &&
                (debit ? p.debit.isEmpty() : p.credit.isEmpty())) {
                slot = &p;
                break;
            }
        if (!slot) {
            out.postings.append(PayrollPosting{postingText, amount, {}, {}, lineNo});
            slot = &out.postings.last();
        }
        (debit ? slot->debit : slot->credit) = account;
        (debit ? slot->debitLine : slot->creditLine) = lineNo;
        out.date = date;
        out.month = date.month();
    }
    for (const PayrollPosting &p : out.postings)
        if (p.debit.isEmpty() || p.credit.isEmpty()) {
            out.error = QStringLiteral("Párja nélküli tétel a CSV fájlban: %1. sor (%2, %3)")
                            .arg(p.firstLine)
                            .arg(p.text, AmountText(p.amount));
            return out;
        }
    return out;
}

PayrollFile ReadPayrollFile(const QString &fileName)
{
    PayrollFile out;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("A CSV fájl nem nyitható meg: ") + fileName;
        return out;
    }
    if (file.size() > kPayrollFileMaxBytes) {
        out.error = QStringLiteral("A CSV fájl túl nagy: ") + fileName;
        return out;
    }
    const QByteArray bytes = file.read(kPayrollFileMaxBytes + 1);
    if (bytes.size() != file.size()) {
        out.error = QStringLiteral("A CSV fájl nem olvasható végig: ") + fileName;
        return out;
    }
    QString error;
    const QString text = DecodePayrollBytes(bytes, &error);
    if (!error.isEmpty()) {
        out.error = error;
        return out;
    }
    return PairPayrollText(text);
}

QString PayrollVoucherNumber(const QDate &today)
{
    const int month = today.month() == 1 ? 12 : today.month() - 1;
    return QStringLiteral("BER") + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

PayrollOutcome ImportPayroll(TUniSQLDatabase &db, const PayrollRequest &request)
{
    PayrollOutcome out;
    const VoucherKey key{request.year, request.journal, request.number};
    const QString exists = QStringLiteral("Már van ilyen bizonylat");
    // The header alone: rows of a store cut off are put right under the lock.
    if (SqlHasRow(db, QStringLiteral("SELECT 1 FROM BIZFEJ WHERE ") + VoucherKeyCondition(key))) {
        out.message = exists;
        return out;
    }
    const PayrollFile file = ReadPayrollFile(request.fileName);
    if (!file.error.isEmpty()) {
        out.message = file.error;
        return out;
    }
    if (file.postings.isEmpty())
        return out;

    // Every account must be a posting account of the year's chart.
    QSet<QString> accounts;
    for (const PayrollPosting &p : file.postings)
        accounts << p.debit << p.credit;
    const QList<QStringList> found = SqlTextRows(
        db, QStringLiteral("SELECT GYAZON FROM GYUJTOK WHERE EV=") + QString::number(request.year) +
                QStringLiteral(" AND TIPUS<>'LC' AND GYAZON IN (") +
                SqlTextList(QStringList(accounts.begin(), accounts.end())) + QLatin1Char(')'));
    QSet<QString> known;
    for (const QStringList &r : found)
        known << r.value(0).trimmed();
    for (const PayrollPosting &p : file.postings)
        for (const auto &[account, line] :
             {std::pair{p.debit, p.debitLine}, {p.credit, p.creditLine}})
            if (!known.contains(account)) {
                out.message =
                    LineError(line, QStringLiteral("nem könyvelhető főkönyvi szám: ") + account);
                return out;
            }
    if (IsMonthClosed(db, MonthLockCodeType, QString::number(request.year), file.month) ==
        QLatin1String("I")) {
        out.message = QStringLiteral("Lezárt hónap!");
        return out;
    }

    const QString year = QString::number(request.year);
    const QString head = SqlText(request.journal) + QStringLiteral(", ") + year +
                         QStringLiteral(", ") + SqlText(request.number) + QStringLiteral(", ");
    const QString month = QString::number(file.month);
    std::unique_ptr<TPendingStore> pending;
    bool taken = false;
    try {
        WriteUnderTableLock(
            db, kVoucherStoreLock,
            [&] {
                RecoverPendingStores(db);
                // Another workstation may have stored the number since the check.
                if (VoucherNumberStored(db, key)) {
                    taken = true;
                    return;
                }
                pending = TPendingStore::NewVoucher(db, key, QString());
                int sorszam = 0;
                for (const PayrollPosting &p : file.postings) {
                    const QString amount = AmountText(p.amount);
                    SqlExec(db, QStringLiteral(
                                    "INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV,"
                                    " OSSZEGDEV, KONT1, KONT2, SZOVEG, KAPCSBIZ_EV, JELLEG, PNZNEM,"
                                    " FELDAT, MODDAT) VALUES (") +
                                    head + QString::number(++sorszam) + QStringLiteral(", ") +
                                    month + QStringLiteral(", ") + amount + QStringLiteral(", ") +
                                    amount + QStringLiteral(", ") + amount + QStringLiteral(", ") +
                                    SqlText(p.debit) + QStringLiteral(", ") + SqlText(p.credit) +
                                    QStringLiteral(", ") + SqlText(p.text) + QStringLiteral(", ") +
                                    year + QStringLiteral(", 'VE', 'HUF', NOW(), NOW())"));
                    if (const auto &hook = PendingStoreStepHook())
                        hook(QStringLiteral("line"));
                }
                const QString date = FormatSqlDate(file.date);
                SqlExec(db,
                        QStringLiteral(
                            "INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3,"
                            " FT1, FT2, FT3, FT4, DEV1, DEV2, DEV3, DEV4, PENZNEM, SZOVEG1,"
                            " KONYVELENDO, KKAMAT, TARDEX, JELLEG, FELDAT, MODDAT) VALUES (") +
                            head + month + QStringLiteral(", ") + date + QStringLiteral(", ") +
                            date + QStringLiteral(", ") + date +
                            QStringLiteral(", 0, 0, 0, 0, 0, 0, 0, 0, 'HUF', 'Bér feladás',"
                                           " 0, 0, '0', 'VE', NOW(), NOW())"));
                out.lines = sorszam;
                pending->Written();
                pending->Finish();
            },
            [&] {
                if (pending)
                    pending->Undo();
            });
    } catch (const EMessageError &e) {
        out.lines = 0;
        out.message = e.Message();
        return out;
    }
    if (taken) {
        out.message = exists;
        return out;
    }
    out.stored = true;
    out.message = QStringLiteral("Bizonylat lekönyvelve");
    return out;
}

} // namespace wz
