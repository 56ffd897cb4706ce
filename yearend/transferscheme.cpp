#include "yearend/transferscheme.h"

#include "core/platform/paths.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/text/fileutils.h"
#include "core/text/rounding.h"
#include "core/text/textfile.h"
#include "listings/ledger/ledgeraccumulation.h"
#include "masterdata/journals/journals.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace wz {

namespace {

QString MonthSum(const QString &side, int first, int last)
{
    QStringList terms;
    for (int m = qMax(0, first); m <= qMin(15, last); ++m)
        terms << side + QString::number(m);
    return terms.isEmpty() ? QStringLiteral("0") : terms.join(QLatin1Char('+'));
}

struct ChartRow {
    QString code;
    QString type;
    QString name;
};

} // namespace

TransferSchemeLine ParseSchemeLine(const QString &line)
{
    TransferSchemeLine l;
    l.text = line;
    const int semicolon = line.indexOf(QLatin1Char(';'));
    const QString rule = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
    if (semicolon >= 0)
        l.comment = line.mid(semicolon + 1).trimmed();
    const int dash = rule.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return l;
    l.fromCode = rule.left(dash).trimmed();
    const QString to = rule.mid(dash + 1);
    const int slash = to.indexOf(QLatin1Char('/'));
    l.toAccount = (slash < 0 ? to : to.left(slash)).trimmed();
    if (slash >= 0)
        l.counterAccount = to.mid(slash + 1).trimmed();
    return l;
}

TransferScheme ParseTransferScheme(const QStringList &lines)
{
    TransferScheme s;
    for (const QString &text : lines) {
        TransferSchemeLine l = ParseSchemeLine(text);
        if (s.headerText.isEmpty() && !l.comment.isEmpty())
            s.headerText = l.comment;
        s.lines << l;
    }
    return s;
}

QStringList TransferSchemeFiles(const QString &folder)
{
    QDir dir(ResolvePath(folder));
    QStringList files;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (name.endsWith(QStringLiteral(".atv"), Qt::CaseInsensitive))
            files << name;
    return files;
}

QStringList PrepareTransferSchemeFolder(const QString &programDir, const QString &companyFolder)
{
    MakeFolderIfMissing(companyFolder);
    QStringList files = TransferSchemeFiles(companyFolder);
    if (!files.isEmpty())
        return files;
    for (const QString &name : kShippedTransferSchemes) {
        qint64 bytes = 0;
        CopyFiles(ResolveIn(programDir, QStringLiteral("sema/alap/") + name),
                  WithTrailingSlash(companyFolder) + name, false, bytes, false);
    }
    return TransferSchemeFiles(companyFolder);
}

TransferJournalState CheckTransferJournal(TUniSQLDatabase &db, int year, const QString &journal)
{
    const std::optional<QString> kind =
        SqlValue(db, QStringLiteral("SELECT JELLEG FROM BIZTIP WHERE EV=:EV AND AZON=':AZON'"),
                 {{QStringLiteral("EV"), QString::number(year)},
                  {QStringLiteral("AZON"), journal.trimmed()}});
    if (!kind)
        return TransferJournalState::Missing;
    return kind->trimmed().toUpper() == QLatin1String("VE") ? TransferJournalState::General
                                                            : TransferJournalState::NotGeneral;
}

QString TransferAccumulationText(TUniSQLDatabase &db, int year)
{
    const QString stamp = LastAccumulationStamp(db, year);
    return stamp.isEmpty() ? QStringLiteral("nincs adat!") : stamp;
}

QDate TransferVoucherDate(int year, int month)
{
    const int m = month >= 1 && month <= 12 ? month : 12;
    const QDate first(year, m, 1);
    return first.addDays(first.daysInMonth() - 1);
}

QList<TransferPostingLine> TransferLinesOf(const TransferSchemeLine &line, const QString &account,
                                           double balance, bool toCounter, bool counterFrom)
{
    QList<TransferPostingLine> out;
    if (balance == 0)
        return out;
    const double amount = qAbs(balance);
    const bool debitBalance = balance >= 0;
    auto add = [&](const QString &debit, const QString &credit) {
        out << TransferPostingLine{debit, credit, amount, line.comment};
    };
    const QString &to = line.toAccount;
    const QString &counter = line.counterAccount;
    if (counter.isEmpty()) {
        debitBalance ? add(to, account) : add(account, to);
        return out;
    }
    if (toCounter || !counterFrom)
        debitBalance ? add(to, counter) : add(counter, to);
    if (counterFrom)
        debitBalance ? add(counter, account) : add(account, counter);
    return out;
}

TTransferRun::TTransferRun(TUniSQLDatabase &db, TransferRequest request)
    : m_db(db), m_request(std::move(request))
{
    m_request.journal = m_request.journal.trimmed().toUpper();
    m_request.number = m_request.number.trimmed();
}

VoucherKey TTransferRun::Key() const
{
    return {m_request.voucherYear, m_request.journal, m_request.number};
}

QString TTransferRun::KeyText() const
{
    return QString::number(m_request.voucherYear) + QLatin1Char(' ') + m_request.journal +
           QLatin1Char(' ') + m_request.number;
}

std::optional<TransferRefusal> TTransferRun::Check()
{
    const TransferRequest &r = m_request;
    if (!r.toCounter && !r.counterFrom)
        return TransferRefusal{
            QStringLiteral("Az átvezetés tipusát kötelező megadni!"), {}, TransferField::Kinds};
    if (r.lastMonth < r.firstMonth)
        return TransferRefusal{QStringLiteral("Hibás időszak!"), {}, TransferField::LastMonth};
    switch (CheckTransferJournal(m_db, r.voucherYear, r.journal)) {
    case TransferJournalState::Missing:
        return TransferRefusal{QStringLiteral("A megadott évben nincs ilyen napló: ") + r.journal,
                               {},
                               TransferField::Journal};
    case TransferJournalState::NotGeneral:
        return TransferRefusal{
            QStringLiteral("Csak vegyes napló választható!"), {}, TransferField::Journal};
    case TransferJournalState::General:
        break;
    }
    if (r.number.isEmpty())
        return TransferRefusal{
            QStringLiteral("A bizonylatszám nem lehet üres!"), {}, TransferField::Number};
    // Rows under the key may be a store cut off on another workstation:
    // put right first, so that they do not stand in the way.
    if (VoucherNumberStored(m_db, Key()))
        RecoverUnfinishedStores(m_db);
    if (VoucherNumberStored(m_db, Key()))
        return TransferRefusal{QStringLiteral("A megadott bizonylat már létezik!"), KeyText(),
                               TransferField::Number};
    QStringList text;
    try {
        if (!FileExistsAnyCase(r.schemeFile))
            throw InOutError(kFileNotFound, r.schemeFile);
        LoadStringsFromFile(text, ResolvePath(r.schemeFile));
    } catch (const InOutError &) {
        return TransferRefusal{
            QStringLiteral("A séma nem elérhető: ") + r.schemeFile, {}, TransferField::Scheme};
    }
    m_scheme = ParseTransferScheme(text);
    for (const TransferSchemeLine &line : m_scheme.lines)
        if (line.Active())
            if (auto refusal = CheckLine(line))
                return refusal;
    return std::nullopt;
}

std::optional<TransferRefusal> TTransferRun::CheckLine(const TransferSchemeLine &line)
{
    TUniSQLQuery q;
    SqlOpen(q, m_db,
            QStringLiteral("SELECT GYAZON, TIPUS, GYNEV FROM GYUJTOK WHERE EV=:EV AND GYAZON IN "
                           "(':F', ':T', ':C')"),
            {{QStringLiteral("EV"), QString::number(m_request.balanceYear)},
             {QStringLiteral("F"), line.fromCode},
             {QStringLiteral("T"), line.toAccount},
             {QStringLiteral("C"), line.counterAccount}});
    QList<ChartRow> rows;
    for (; !q.Eof(); q.Next())
        rows << ChartRow{q.FieldByName(QStringLiteral("GYAZON")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("TIPUS")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("GYNEV")).AsString().trimmed()};
    if (rows.isEmpty())
        return TransferRefusal{
            QStringLiteral("Hibás sor: ") + line.text, {}, TransferField::Scheme};
    for (const ChartRow &row : rows)
        if (row.code != line.fromCode && row.type == QLatin1String("LC"))
            return TransferRefusal{QStringLiteral("A megadott kontírszám nem lehet csomópont: ") +
                                       line.text + QStringLiteral(": ") + row.code +
                                       QLatin1Char(' ') + row.name,
                                   {},
                                   TransferField::Scheme};
    auto found = [&](const QString &code) {
        return std::any_of(rows.begin(), rows.end(),
                           [&](const ChartRow &row) { return row.code == code; });
    };
    // The closing schemes name the whole classes 6 and 7, which charts often lack.
    const bool fromExempt =
        line.fromCode == QLatin1String("6") || line.fromCode == QLatin1String("7");
    QStringList codes{line.fromCode, line.toAccount};
    if (!line.counterAccount.isEmpty())
        codes << line.counterAccount;
    for (int i = 0; i < codes.size(); ++i) {
        if (i == 0 && fromExempt)
            continue;
        if (!found(codes[i]))
            return TransferRefusal{QStringLiteral("A megadott kontírszám nem létezik: ") + codes[i],
                                   line.text, TransferField::Scheme};
    }
    return std::nullopt;
}

void TTransferRun::Plan(const std::function<void(const QString &)> &showAccount)
{
    m_lines.clear();
    const QString year = QString::number(m_request.balanceYear);
    const QString balance =
        QStringLiteral("(") +
        MonthSum(QStringLiteral("TARTOZIK_"), m_request.firstMonth, m_request.lastMonth) +
        QStringLiteral(")-(") +
        MonthSum(QStringLiteral("KOVETEL_"), m_request.firstMonth, m_request.lastMonth) +
        QStringLiteral(") AS B");
    for (const TransferSchemeLine &line : m_scheme.lines) {
        if (!line.Active())
            continue;
        const std::optional<QString> type =
            SqlValue(m_db, QStringLiteral("SELECT TIPUS FROM GYUJTOK WHERE EV=:EV AND GYAZON=':G'"),
                     {{QStringLiteral("EV"), year}, {QStringLiteral("G"), line.fromCode}});
        if (!type)
            continue;
        TUniSQLQuery q;
        if (type->trimmed() == QLatin1String("LC"))
            SqlOpen(q, m_db,
                    QStringLiteral("SELECT GYAZON, ") + balance +
                        QStringLiteral(" FROM GYUJTOK WHERE EV=:EV AND GYAZON LIKE ") +
                        SqlLikePrefix(line.fromCode) +
                        QStringLiteral(" AND (TIPUS IS NULL OR TIPUS<>'LC') ORDER BY GYAZON"),
                    {{QStringLiteral("EV"), year}});
        else
            SqlOpen(q, m_db,
                    QStringLiteral("SELECT GYAZON, ") + balance +
                        QStringLiteral(" FROM GYUJTOK WHERE EV=:EV AND GYAZON=':G'"),
                    {{QStringLiteral("EV"), year}, {QStringLiteral("G"), line.fromCode}});
        for (; !q.Eof(); q.Next()) {
            const QString account = q.FieldByName(QStringLiteral("GYAZON")).AsString().trimmed();
            if (showAccount)
                showAccount(QStringLiteral("Átvezetés: ") + account +
                            (line.counterAccount.isEmpty()
                                 ? QStringLiteral(" - ") + line.toAccount
                                 : QStringLiteral("-") + line.toAccount + QLatin1Char('/') +
                                       line.counterAccount));
            const double b = RoundHalfEven(q.FieldByName(QStringLiteral("B")).AsFloat(), 2);
            m_lines << TransferLinesOf(line, account, b, m_request.toCounter,
                                       m_request.counterFrom);
        }
    }
}

void TTransferRun::WriteLines(int &written)
{
    const QString today = FormatSqlDate(QDate::currentDate());
    for (const TransferPostingLine &l : m_lines) {
        const QString amount = QString::number(l.amount, 'f', 2);
        SqlExec(m_db,
                QStringLiteral(
                    "INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, OSSZEGDEV,"
                    " KONT1, KONT2, JELLEG, SZOVEG, PNZNEM, FELDAT, MODDAT, KAPCSBIZ_EV, PAZON,"
                    " GYAZON1, GYAZON2, GYAZON3, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, KONT3, KONT4, IRANY,"
                    " HIBAJEL, FELH, GEP) VALUES (':TIPUS', :EV, ':BIZSZAM', :SORSZAM, :HO, :FT,"
                    " :FT, :FT, ':KONT1', ':KONT2', 'VE', ':SZOVEG', 'HUF', ") +
                    today + QStringLiteral(", ") + today +
                    QStringLiteral(", 0, '', '', '', '', '', '', '', '', '', '', '', '')"),
                {{QStringLiteral("TIPUS"), m_request.journal},
                 {QStringLiteral("EV"), QString::number(m_request.voucherYear)},
                 {QStringLiteral("BIZSZAM"), m_request.number},
                 {QStringLiteral("SORSZAM"), QString::number(written + 1)},
                 {QStringLiteral("HO"), QString::number(m_request.postingMonth)},
                 {QStringLiteral("FT"), amount},
                 {QStringLiteral("KONT1"), l.debit},
                 {QStringLiteral("KONT2"), l.credit},
                 {QStringLiteral("SZOVEG"), l.text}});
        ++written;
        if (const auto &step = PendingStoreStepHook())
            step(QStringLiteral("line"));
    }
}

void TTransferRun::WriteHeader()
{
    const QString today = FormatSqlDate(QDate::currentDate());
    const QString date = FormatSqlDate(m_request.date);
    SqlExec(m_db,
            QStringLiteral("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3,"
                           " FT1, FT2, FT3, FT4, DEV1, DEV2, DEV3, DEV4, PENZNEM, SZOVEG1,"
                           " KONYVELENDO, ALL1, ALL2, KKAMAT, UTALAS, FELSZOLITAS, TARDEX, PERES,"
                           " ATVETT, LEV3, FELDAT, MODDAT, JELLEG, EBIZSZAM, SZOVEG2, SZOVEG3,"
                           " SZOVEG4, ADATOK, EGYEBADATOK, FELH, GEP) VALUES (':TIPUS', :EV,"
                           " ':BIZSZAM', :HO, ") +
                date + QStringLiteral(", ") + date + QStringLiteral(", ") + date +
                QStringLiteral(", 0, 0, 0, 0, 0, 0, 0, 0, 'HUF', ':SZOVEG1', 0, ' ', ' ', 0, 'N',"
                               " 'N', 'N', 'N', 'N', 'N', ") +
                today + QStringLiteral(", ") + today +
                QStringLiteral(", 'VE', '', '', '', '', '', '', '', '')"),
            {{QStringLiteral("TIPUS"), m_request.journal},
             {QStringLiteral("EV"), QString::number(m_request.voucherYear)},
             {QStringLiteral("BIZSZAM"), m_request.number},
             {QStringLiteral("HO"), QString::number(m_request.postingMonth)},
             {QStringLiteral("SZOVEG1"), m_scheme.headerText}});
}

TransferOutcome TTransferRun::Store()
{
    TransferOutcome out;
    if (m_lines.isEmpty()) {
        out.success = true;
        return out;
    }
    const VoucherKey key = Key();
    std::unique_ptr<TPendingStore> pending;
    bool exists = false;
    int written = 0;
    enum class Phase { Lock, Lines, Header } phase = Phase::Lock;
    try {
        WriteUnderTableLock(
            m_db, kVoucherStoreLock,
            [&] {
                RecoverPendingStores(m_db);
                // Another workstation may have stored the number since the check.
                if (VoucherNumberStored(m_db, key)) {
                    exists = true;
                    return;
                }
                pending = TPendingStore::NewVoucher(m_db, key, QString());
                phase = Phase::Lines;
                WriteLines(written);
                phase = Phase::Header;
                WriteHeader();
                pending->Written();
                pending->Finish();
            },
            [&] {
                if (pending)
                    pending->Undo();
            });
    } catch (const EMessageError &e) {
        // A line the server refused is named as such; a lock not had or a
        // header refused reach the user in the data layer's words.
        out.error = phase == Phase::Lines ? kTransferLineFailedText : e.Message();
        out.detail = phase == Phase::Lines ? e.Message() : QString();
        return out;
    }
    if (exists) {
        out.error = QStringLiteral("A megadott bizonylat már létezik!");
        out.detail = KeyText();
        return out;
    }
    out.stored = true;
    out.success = true;
    out.lines = written;
    return out;
}

} // namespace wz
