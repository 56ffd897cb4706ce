#include "yearend/balancesheet.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/text/money.h"
#include "core/text/rounding.h"

#include <QHash>

#include <cmath>

namespace wz {

namespace {

const QString kOperators = QStringLiteral("+-x!");

bool IsOperator(QChar c)
{
    return kOperators.contains(c);
}

int IndexOfAny(const QString &text, const QString &chars)
{
    for (int i = 0; i < text.size(); ++i)
        if (chars.contains(text[i]))
            return i;
    return -1;
}

// The lines of a definition past its comments ("MEGJ" in front).
class MerLines {
public:
    explicit MerLines(const QStringList &lines) : m_lines(lines) {}
    bool Next(QString &line)
    {
        while (m_at < m_lines.size()) {
            const QString &l = m_lines[m_at++];
            if (l.left(4) != QLatin1String("MEGJ")) {
                line = l;
                return true;
            }
        }
        return false;
    }

private:
    const QStringList &m_lines;
    int m_at = 0;
};

QList<MerTerm> SplitTerms(const QString &text)
{
    QList<MerTerm> terms;
    QChar op = u'+';
    QString current;
    auto push = [&] {
        const QString t = current.trimmed();
        if ((!t.isEmpty() || op == u'!') && terms.size() < kMerTerms)
            terms << MerTerm{op, t.left(8)};
    };
    for (QChar c : text) {
        if (IsOperator(c)) {
            push();
            op = c;
            current.clear();
        } else {
            current += c;
        }
    }
    push();
    return terms;
}

// The terms of a row from behind its second "=" to ";" (or "="), over as
// many lines as it takes. A term that begins a line counts only with an
// operator before it: at the end of the line before or at its own start.
QString RowTerms(QString segment, MerLines &lines)
{
    QString terms;
    forever
    {
        const int stop = IndexOfAny(segment, QStringLiteral(";="));
        if (stop >= 0) {
            terms += segment.left(stop);
            break;
        }
        terms += segment;
        if (!lines.Next(segment))
            break;
        const QString before = terms.trimmed();
        const QString after = segment.trimmed();
        const bool joined = before.isEmpty() || IsOperator(before.back()) ||
                            (!after.isEmpty() && IsOperator(after.front()));
        if (!joined) {
            const int cut = IndexOfAny(segment, kOperators + QStringLiteral(";="));
            segment = cut < 0 ? QString() : segment.mid(cut);
        }
    }
    return terms;
}

QString PaddedId(const QString &id)
{
    return id.trimmed().left(8).leftJustified(8, u' ');
}

bool NaturalDebitClass(const QString &code)
{
    return !code.isEmpty() && QStringLiteral("1235678").contains(code.front());
}

struct RowEvaluator {
    MerDefinition &def;
    const MerPeriod &period;
    const MerAccountReader &read;
    MerEvaluation &result;
    QHash<QString, std::optional<MerAccountTotals>> cache;
    QHash<QString, int> rowOfId;
    QString lastAccount;

    std::optional<MerAccountTotals> Account(const QString &code)
    {
        auto it = cache.find(code);
        if (it == cache.end())
            it = cache.insert(code, read ? read(code) : std::nullopt);
        if (!*it && !result.missingAccounts.contains(code))
            result.missingAccounts << code;
        return *it;
    }

    void Sums(const QString &code, double &debit, double &credit)
    {
        debit = credit = 0;
        const std::optional<MerAccountTotals> t = Account(code);
        if (!t)
            return;
        for (int m = qMax(0, period.firstMonth); m <= qMin(15, period.lastMonth); ++m) {
            debit += t->debit[m];
            credit += t->credit[m];
        }
    }

    double Thousands(double x) const
    {
        return period.thousands ? RoundHalfEven((x + 0.5) / 1000) : x;
    }

    // The value of a term; `clean` goes false on a row not yet resolved.
    double Term(const QString &term, bool &clean)
    {
        if (term.isEmpty())
            return 0;
        const QChar kind = term.front();
        if (kind == u'E' || kind == u'T' || kind == u'K') {
            const QString code = term.mid(1).left(7).trimmed();
            lastAccount = code;
            double debit = 0, credit = 0;
            Sums(code, debit, credit);
            const double balance = credit - debit;
            double value = 0;
            if (kind == u'E')
                value = NaturalDebitClass(code) ? -balance : balance;
            else if (kind == u'T')
                value = -balance > 0 ? -balance : 0;
            else
                value = balance >= 0 ? balance : 0;
            return Thousands(value);
        }
        if (kind == u't' || kind == u'k') {
            if (lastAccount.isEmpty())
                return 0;
            double debit = 0, credit = 0;
            Sums(lastAccount, debit, credit);
            return Thousands(kind == u't' ? debit : credit);
        }
        if (kind == u'*') {
            const auto it = rowOfId.constFind(term.mid(1).trimmed());
            if (it == rowOfId.constEnd()) {
                const QString text =
                    term.leftJustified(8, u' ') + QStringLiteral(" hibás sorazonositót tartalmaz!");
                if (!result.referenceErrors.contains(text))
                    result.referenceErrors << text;
                return 0;
            }
            const MerRow &row = def.rows[*it];
            if (!row.resolved)
                clean = false;
            return row.value;
        }
        bool ok = false;
        const int number = term.toInt(&ok);
        return ok ? number : 0;
    }

    bool Evaluate(MerRow &row)
    {
        bool clean = true;
        double running = 0;
        for (const MerTerm &t : row.terms) {
            if (t.op == u'!') {
                if (running < 0)
                    running = 0;
                continue;
            }
            const double value = Term(t.text, clean);
            if (t.op == u'+')
                running += value;
            else if (t.op == u'-')
                running -= value;
            else if (t.op == u'x')
                running =
                    period.thousands ? RoundHalfEven(value * running + 0.01) : value * running;
        }
        row.value = running;
        return clean;
    }
};

} // namespace

MerDefinition ParseMerDefinition(const QStringList &lines)
{
    MerDefinition def;
    MerLines in(lines);
    QString line;
    if (!in.Next(line))
        return def;
    def.title = line.section(QLatin1Char(';'), 0, 0).left(80);
    while (def.rows.size() < kMerRows && in.Next(line)) {
        if (line.trimmed().isEmpty())
            continue;
        MerRow row;
        row.id = QString(8, u' ');
        row.label = QString(80, u' ');
        const int first = line.indexOf(QLatin1Char('='));
        if (first < 0) {
            def.rows << row; // takes its place, defines nothing
            continue;
        }
        row.id = PaddedId(line.left(first));
        const QString rest = line.mid(first + 1);
        const int second = rest.indexOf(QLatin1Char('='));
        if (second < 0) {
            row.label = rest.section(QLatin1Char(';'), 0, 0).leftJustified(80, u' ').left(80);
            def.rows << row;
            continue;
        }
        row.label = rest.left(second).leftJustified(80, u' ').left(80);
        row.terms = SplitTerms(RowTerms(rest.mid(second + 1), in));
        def.rows << row;
    }
    return def;
}

QString MerEvaluation::MissingAccountsText() const
{
    if (missingAccounts.isEmpty())
        return QString();
    QString list;
    for (const QString &code : missingAccounts)
        list += QLatin1Char(' ') + code + QLatin1Char(',');
    list.chop(1);
    return QStringLiteral("Az alábbi főkönyvi számlaszámok nincsenek a számlatükörben: ") + list;
}

QString MerEvaluation::CycleText() const
{
    if (complete)
        return QString();
    return QStringLiteral("A definició sorai körbe hivatkoznak egymásra, nem számolhatók ki: ") +
           unresolvedIds.join(QStringLiteral(", "));
}

MerEvaluation EvaluateMerDefinition(MerDefinition &definition, const MerPeriod &period,
                                    const MerAccountReader &read)
{
    MerEvaluation result;
    RowEvaluator e{definition, period, read, result, {}, {}, {}};
    for (int i = 0; i < definition.rows.size(); ++i) {
        MerRow &row = definition.rows[i];
        row.value = 0;
        row.resolved = false;
        const QString id = row.id.trimmed();
        if (!id.isEmpty() && !e.rowOfId.contains(id))
            e.rowOfId.insert(id, i);
    }
    forever
    {
        int open = 0, resolved = 0;
        for (MerRow &row : definition.rows) {
            if (row.resolved)
                continue;
            ++open;
            if (e.Evaluate(row)) {
                row.resolved = true;
                ++resolved;
            }
        }
        if (open == 0)
            break;
        if (resolved == 0) {
            // A cycle never resolves: stop instead of passing without end.
            result.complete = false;
            for (const MerRow &row : definition.rows)
                if (!row.resolved)
                    result.unresolvedIds << row.id.trimmed();
            break;
        }
    }
    return result;
}

MerAccountReader TableAccountReader(TUniSQLDatabase &db, const QString &table, int year)
{
    QStringList columns;
    for (const char *side : {"TARTOZIK_", "KOVETEL_"})
        for (int m = 0; m < 16; ++m)
            columns << QLatin1String(side) + QString::number(m);
    const QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ") + QuoteSqlIdentifier(table) +
                        QStringLiteral(" WHERE EV=:EV AND GYAZON=':G'");
    return [&db, sql, year](const QString &code) -> std::optional<MerAccountTotals> {
        TUniSQLQuery q;
        SqlOpen(q, db, sql,
                {{QStringLiteral("EV"), QString::number(year)}, {QStringLiteral("G"), code}});
        if (q.Eof())
            return std::nullopt;
        MerAccountTotals t;
        for (int m = 0; m < 16; ++m) {
            t.debit[m] = q.FieldByName(QStringLiteral("TARTOZIK_") + QString::number(m)).AsFloat();
            t.credit[m] = q.FieldByName(QStringLiteral("KOVETEL_") + QString::number(m)).AsFloat();
        }
        return t;
    };
}

QString MerAmountLine(const MerRow &row, bool thousands)
{
    if (row.id.trimmed() == QLatin1String("STR"))
        return row.label;
    return row.label.trimmed().leftJustified(80, u'.') + QLatin1Char(' ') +
           MoneyText(row.value).rightJustified(18, u' ') +
           (thousands ? QStringLiteral(" EZER Ft") : QStringLiteral(" Ft"));
}

QStringList MerReportLines(const MerDefinition &definition, bool thousands)
{
    QStringList lines;
    for (const MerRow &row : definition.rows)
        if (!row.id.trimmed().isEmpty() || std::abs(row.value) > 0.1)
            lines << MerAmountLine(row, thousands);
    return lines;
}

QString MerPeriodText(int year, int firstMonth, int lastMonth)
{
    return QString::number(year) + QStringLiteral(". év ") + QString::number(firstMonth) +
           QStringLiteral(". hónaptól ") + QString::number(lastMonth) + QStringLiteral(".hónapig");
}

QString MerDefinitionName(const QString &typed)
{
    QString name = typed.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QStringLiteral("..")) || name.contains(QLatin1Char(':')))
        return QString();
    if (!name.endsWith(QStringLiteral(".mer"), Qt::CaseInsensitive)) {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot > 0)
            name = name.left(dot);
        name += QStringLiteral(".mer");
    }
    return name == QLatin1String(".mer") ? QString() : name;
}

} // namespace wz
