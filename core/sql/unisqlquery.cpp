#include "core/sql/unisqlquery.h"

#include "core/sql/sqlliterals.h"

#include <utility>
#include <vector>

QString FillPlaceholders(const QString &sql, const QList<SqlParam> &params)
{
    QString text = sql;
    // Values put in at quoted placeholders: [begin, end) in the text.
    std::vector<std::pair<qsizetype, qsizetype>> sealed;
    for (const SqlParam &p : params) {
        const QString needle = QLatin1Char(':') + p.name;
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = text.indexOf(needle, from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            const qsizetype end = at + needle.size();
            bool inSealed = false;
            for (const auto &s : sealed) {
                if (at < s.second && s.first < end) {
                    inSealed = true;
                    break;
                }
            }
            if (inSealed) {
                from = at + 1;
                continue;
            }
            const bool quoted =
                at > 0 && (text[at - 1] == QLatin1Char('\'') || text[at - 1] == QLatin1Char('"'));
            const QString value = quoted ? EscapeSqlValue(p.value) : p.value;
            text.replace(at, needle.size(), value);
            const qsizetype shift = value.size() - needle.size();
            for (auto &s : sealed) {
                if (s.first >= end) {
                    s.first += shift;
                    s.second += shift;
                }
            }
            if (quoted)
                sealed.emplace_back(at, at + value.size());
            from = at + value.size();
        }
    }
    return text;
}

QStringList SplitStatements(const QString &text)
{
    QStringList out;
    QString current;
    QChar quote; // the open string's quote, null outside strings
    auto finish = [&]() {
        const QString s = current.trimmed();
        if (!s.isEmpty())
            out << s;
        current.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            current += c;
            if (c == QLatin1Char('\\') && i + 1 < text.size())
                current += text[++i];
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char(';')) {
            finish();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        current += c;
    }
    finish();
    return out;
}

TUniSQLQuery::TUniSQLQuery(QObject *owner) : Tunisqldataset(owner)
{
}

void TUniSQLQuery::SetParamText(const QString &name, const QString &value)
{
    const QString upper = name.toUpper();
    for (SqlParam &p : m_params) {
        if (p.name == upper) {
            p.value = value;
            return;
        }
    }
    m_params.append({upper, value});
}

QString TUniSQLQuery::FilledSQL() const
{
    return FillPlaceholders(SQL.join(QStringLiteral("\r\n")), m_params);
}

void TUniSQLQuery::PrepareOpen()
{
    m_statement = QStringList{FilledSQL()};
}

void TUniSQLQuery::ExecSQL()
{
    const QStringList statements = SplitStatements(FilledSQL());
    for (const QString &s : statements) {
        m_statement = QStringList{s};
        Tunisqldataset::ExecSQL();
    }
}
