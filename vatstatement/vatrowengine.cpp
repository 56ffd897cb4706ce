#include "vatstatement/vatrowengine.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"

#include <QSet>

#include <utility>

namespace wz {

TVatRowEngine::TVatRowEngine(TUniSQLDatabase &db, const QString &programDir,
                             const QString &privateDir, TVatEngineEdition edition)
    : TVatListEngine(db, programDir, privateDir, edition)
{
}

TVatRowEngine::~TVatRowEngine() = default;

QString TVatRowEngine::TOVITable() const
{
    return QuoteSqlIdentifier(QStringLiteral("TOVI") + In.WorkstationKey);
}

// What each voucher's customer and supplier lines leave open: its own lines
// on the accounts (credit plus, debit minus), and the lines of other
// vouchers that settle it up to the settlement date.
TWorkTable TVatRowEngine::BuildBalanceTable()
{
    TWorkTable balances(Database(), QStringLiteral("WANAL"), In.WorkstationKey);
    const QString table = balances.Sql();
    const QString index = QuoteSqlIdentifier(QStringLiteral("WANALI") + In.WorkstationKey);
    SqlExec(Database(), QStringLiteral("CREATE TABLE ") + table +
                            QStringLiteral(" (EV integer NOT NULL DEFAULT 0, TIPUS char(2) NOT "
                                           "NULL DEFAULT '', BIZSZAM char(10) NOT NULL DEFAULT "
                                           "'', DEV numeric(14,2) NOT NULL DEFAULT 0)") +
                            QLatin1String(WorkTableKeys));
    SqlExec(Database(), QStringLiteral("CREATE INDEX ") + index + QStringLiteral(" ON ") + table +
                            QStringLiteral(" (BIZSZAM)"));

    const QString own = QStringLiteral(
        "INSERT INTO %1 (EV, TIPUS, BIZSZAM, DEV) SELECT T.EV, T.TIPUS, T.BIZSZAM, %2T.DEV "
        "FROM BIZTET T JOIN GYUJTOK G ON G.EV=T.EV AND G.GYAZON=T.%3 "
        "WHERE G.JELLEG='SZ' AND T.HIBAJEL<>'S'");
    const QString settled = QStringLiteral(
        "INSERT INTO %1 (EV, TIPUS, BIZSZAM, DEV) "
        "SELECT T.KAPCSBIZ_EV, T.KAPCSBIZ_TIP, T.KAPCSBIZ_BSZ, %2T.DEV "
        "FROM BIZTET T JOIN GYUJTOK G ON G.EV=T.EV AND G.GYAZON=T.%3 "
        "JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM "
        "WHERE G.JELLEG='SZ' AND T.HIBAJEL<>'S' AND T.KAPCSBIZ_BSZ<>'' AND F.DATUM2<=%4");
    const QString until = FormatSqlDate(In.SettlementDate);
    for (const auto &[sign, side] : {std::pair{"", "KONT2"}, std::pair{"-", "KONT1"}}) {
        SqlExec(Database(), own.arg(table, QLatin1String(sign), QLatin1String(side)));
        SqlExec(Database(), settled.arg(table, QLatin1String(sign), QLatin1String(side), until));
    }
    return balances;
}

const QList<VatPostingLine> &TVatRowEngine::LinesOf(int year, const QString &journal,
                                                    const QString &number)
{
    static const QList<VatPostingLine> none;
    const auto it = postingLines.constFind(VatVoucherKey(year, journal, number));
    return it == postingLines.constEnd() ? none : *it;
}

bool TVatRowEngine::OpenRowQuery(const QString &sql, const QString &order)
{
    // Read whole at the open: the table goes when this ends.
    const TWorkTable balances = BuildBalanceTable();
    query = std::make_unique<TUniSQLQuery>();
    query->SetDatabase(&Database());
    query->SetSQL(sql.arg(TOVITable(), balances.Sql(), order));
    query->Open();
    lookAhead.reset();
    if (query->IsEmpty())
        return false;
    postingLines = ReadVatPostingLines(Database(), TOVITable());
    if (ProgressRange)
        ProgressRange(query->RecordCount() + 20);
    query->First();
    return NextLine();
}

void TVatRowEngine::CloseRowQuery()
{
    query.reset();
}

bool TVatRowEngine::NextLine()
{
    if (!query)
        return false;
    TVatListLine current;
    if (lookAhead) {
        current = *lookAhead;
        lookAhead.reset();
    } else if (!NextTaken(current)) {
        return false;
    }
    TVatListLine next;
    while (NextTaken(next)) {
        if (!SameLine(current, next)) {
            lookAhead = next;
            break;
        }
        AddAmounts(current, next);
    }
    Line = current;
    return true;
}

// The next row that the listing takes, read into `line`. Rows passed over
// neither end nor start a merge.
bool TVatRowEngine::NextTaken(TVatListLine &line)
{
    while (!query->Eof()) {
        if (ProgressStep)
            ProgressStep();
        const QString journal = query->FieldByName(QStringLiteral("NAPLO")).AsString();
        const bool take = IsListedRow() && journal >= In.JournalFrom && journal <= In.JournalTo;
        if (take) {
            ReadVatLine();
            line = Line;
        }
        query->Next();
        if (take)
            return true;
    }
    return false;
}

// One line of the analytics: the same voucher line, type and flags. The
// period counts too, so that a line of another period never counts with
// this one's.
bool TVatRowEngine::SameLine(const TVatListLine &a, const TVatListLine &b)
{
    return a.Period == b.Period && a.Year == b.Year && a.Journal == b.Journal &&
           a.ShownNo == b.ShownNo && a.OriginalNo == b.OriginalNo && a.TypeCode == b.TypeCode &&
           a.MEGOSZT == b.MEGOSZT && a.APPORT == b.APPORT && a.TE == b.TE && a.EU == b.EU &&
           a.EVA == b.EVA;
}

void TVatRowEngine::FillClosingTable(const QString &table, const QString &periodId,
                                     const std::function<void(int, int)> &progress)
{
    const QString closing = QuoteSqlIdentifier(table);
    DropWorkTable(Database(), table);
    SqlExec(Database(), QStringLiteral("CREATE TABLE %1 (Ev integer, NAPLO char(2), BIZSZAM "
                                       "char(10), TENYLKIMUT char(8), INDEX INDEX1 (EV, NAPLO, "
                                       "BIZSZAM))%2")
                            .arg(closing, QLatin1String(WorkTableKeys)));
    if (!query || query->IsEmpty())
        return;
    const int count = query->RecordCount();
    QStringList values;
    // A voucher is listed once for each of its lines.
    QSet<QString> seen;
    int n = 0;
    for (query->First(); !query->Eof(); query->Next()) {
        ++n;
        if (IsListedRow() && query->FieldByName(QStringLiteral("AFATIPUS")).AsString().trimmed() !=
                                 QLatin1String("KFA")) {
            const QString row =
                QStringLiteral("(%1, %2, %3, %4)")
                    .arg(query->FieldByName(QStringLiteral("EV")).AsInteger())
                    .arg(SqlText(query->FieldByName(QStringLiteral("NAPLO")).AsString()),
                         SqlText(query->FieldByName(QStringLiteral("BIZSZAM")).AsString()),
                         SqlText(periodId));
            if (!seen.contains(row)) {
                seen.insert(row);
                values << row;
            }
        }
        // Every hundred rows and the last: reporting each row cost more than the rows.
        if (progress && (n % 100 == 0 || n == count))
            progress(n, count);
    }
    for (qsizetype i = 0; i < values.size(); i += 500)
        SqlExec(
            Database(),
            QStringLiteral("INSERT INTO %1 VALUES %2").arg(closing, values.mid(i, 500).join(u',')));
}

} // namespace wz
