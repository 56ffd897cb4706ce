#include "core/sql/sqlfield.h"

#include "core/sql/mysqldriver.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldataset.h"

#include <charconv>
#include <cmath>

namespace {

// --- reading the server's text forms --------------------------------------

// A BLOB's bytes as they can be read: as text when they are text (UTF-8
// without NUL), else as hexadecimal digits after "0x".
QString ReadableBytes(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    if (!bytes.contains('\0') && text.toUtf8() == bytes)
        return text;
    return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex()).toUpper();
}

double ParseFloat(const char *b, const char *e, bool *ok)
{
    double v = 0;
    while (b < e && *b == ' ')
        ++b;
    if (b < e && *b == '+')
        ++b;
    const auto r = std::from_chars(b, e, v);
    *ok = r.ec == std::errc() && b != e;
    return *ok ? v : 0;
}

int ParseInteger(const char *b, const char *e, bool *ok)
{
    long long v = 0;
    while (b < e && *b == ' ')
        ++b;
    if (b < e && *b == '+')
        ++b;
    const auto r = std::from_chars(b, e, v);
    *ok = r.ec == std::errc() && b != e;
    return *ok ? static_cast<int>(v) : 0;
}

// A whole typed text as a number (leading "+" allowed).
bool WholeInteger(const QByteArray &t, long long *v)
{
    const char *b = t.constData() + (t.startsWith('+') ? 1 : 0);
    const char *e = t.constData() + t.size();
    const auto r = std::from_chars(b, e, *v);
    return b != e && r.ec == std::errc() && r.ptr == e;
}

bool WholeFloat(const QByteArray &t, double *v)
{
    const char *b = t.constData() + (t.startsWith('+') ? 1 : 0);
    const char *e = t.constData() + t.size();
    const auto r = std::from_chars(b, e, *v);
    return b != e && r.ec == std::errc() && r.ptr == e;
}

QByteArray TrimmedCell(const SqlCell &c)
{
    return c.IsNull() ? QByteArray() : QByteArray(c.data, c.size).trimmed();
}

int Digits(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

enum class DateKind { Valid, Empty, Bad };

// "yyyy-mm-dd" (also "yyyy.mm.dd"); a zero part or a year of 1900 or
// earlier is the empty date.
DateKind ClassifyDate(const char *p, qsizetype n, QDate *out)
{
    *out = QDate();
    if (n < 10)
        return DateKind::Bad;
    const int y = Digits(p, 4), m = Digits(p + 5, 2), d = Digits(p + 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return DateKind::Bad;
    if (y <= 1900 || m == 0 || d == 0)
        return DateKind::Empty;
    *out = QDate(y, m, d);
    return out->isValid() ? DateKind::Valid : DateKind::Bad;
}

QDate ParseDate(const char *p, qsizetype n)
{
    QDate d;
    ClassifyDate(p, n, &d);
    return d;
}

QTime ParseTime(const char *p, qsizetype n)
{
    if (n < 5)
        return {};
    const int h = Digits(p, 2), mi = Digits(p + 3, 2), s = n >= 8 ? Digits(p + 6, 2) : 0;
    if (h < 0 || mi < 0 || s < 0)
        return {};
    return QTime(h, mi, s);
}

QDateTime ParseDateTime(const char *p, qsizetype n)
{
    const QDate d = ParseDate(p, n);
    if (!d.isValid())
        return {};
    QTime t = n >= 19 ? ParseTime(p + 11, n - 11) : QTime(0, 0);
    if (!t.isValid())
        t = QTime(0, 0);
    return QDateTime(d, t);
}

QString DateText(const QDate &d)
{
    return IsEmptyDate(d) ? QString() : d.toString(QStringLiteral("yyyy.MM.dd"));
}

QString DateTimeText(const QDateTime &dt)
{
    if (!dt.isValid() || IsEmptyDate(dt.date()))
        return {};
    if (dt.time() == QTime(0, 0))
        return DateText(dt.date());
    return dt.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
}

QByteArray ServerDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

QByteArray ServerDateTime(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1();
}

QByteArray ShortestFloat(double v)
{
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QByteArray(buf, r.ptr - buf);
}

} // namespace

namespace sqlvalue {

QString FormatFloat(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also -0
    return QString::number(value, 'g', 15);
}

QString RoundTripFloat(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also -0
    return QString::fromLatin1(ShortestFloat(value));
}

QString RoundDecimalText(const QString &text, int decimals)
{
    // Plain decimal texts only; exponent forms are left to the server.
    if (decimals < 0 || text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return text;
    QString sign, digits = text;
    if (digits.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        digits.remove(0, 1);
    }
    qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    QString frac = point < 0 ? QString() : digits.mid(point + 1);
    const bool up = frac.size() > decimals && frac.at(decimals) >= QLatin1Char('5');
    frac = frac.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    QString all = whole + frac;
    if (up) {
        qsizetype i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all[i] == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(QLatin1Char('1'));
    }
    whole = all.left(all.size() - decimals);
    frac = all.right(decimals);
    QString out = whole.isEmpty() ? QStringLiteral("0") : whole;
    if (decimals > 0)
        out += QLatin1Char('.') + frac;
    bool zero = true;
    for (const QChar c : out) {
        if (c != QLatin1Char('0') && c != QLatin1Char('.'))
            zero = false;
    }
    return zero ? out : sign + out;
}

} // namespace sqlvalue

TSqlField::TSqlField(Tunisqldataset *owner, int column, int index, const SqlColumn &description)
    : m_owner(owner), m_column(column), m_index(index), m_name(description.name),
      m_type(*description.fieldType), m_size(description.size), m_fieldNo(column + 1),
      m_decimals(description.decimals), m_padded(description.padded),
      m_binaryBlob(description.binaryBlob)
{
}

SqlCell TSqlField::Cell() const
{
    return m_owner->CellAt(m_column);
}

void TSqlField::Store(const QByteArray &text, bool null)
{
    m_owner->WriteCell(*this, text, null);
}

void TSqlField::ConversionError() const
{
    throw EConvertError(QStringLiteral("Invalid type conversion of field '%1'").arg(m_name));
}

// ---------------------------------------------------------------- getters

bool TSqlField::IsNull() const
{
    if (m_type != TFieldType::String)
        return false;
    const SqlCell c = Cell();
    return c.IsNull() || c.size == 0 || c.data[0] == '\0';
}

QString TSqlField::AsString() const
{
    const SqlCell c = Cell();
    switch (m_type) {
    case TFieldType::String:
        if (c.IsNull())
            return QString();
        return m_binaryBlob ? ReadableBytes(QByteArray(c.data, c.size))
                            : QString::fromUtf8(c.data, c.size);
    case TFieldType::Integer:
        return QString::number(AsInteger());
    case TFieldType::Float:
        return sqlvalue::FormatFloat(AsFloat());
    case TFieldType::Date:
        return DateText(AsDate());
    case TFieldType::DateTime:
        return DateTimeText(AsDateTime());
    case TFieldType::Time: {
        const QTime t = c.IsNull() ? QTime() : ParseTime(c.data, c.size);
        return t.isValid() ? t.toString(QStringLiteral("hh:mm:ss")) : QString();
    }
    }
    return {};
}

int TSqlField::AsInteger() const
{
    const SqlCell c = Cell();
    bool ok = true;
    switch (m_type) {
    case TFieldType::Integer:
        return c.IsNull() ? 0 : ParseInteger(c.data, c.data + c.size, &ok);
    case TFieldType::Float:
        return static_cast<int>(std::nearbyint(AsFloat()));
    case TFieldType::String: {
        const QByteArray t = TrimmedCell(c);
        long long v = 0;
        if (!t.isEmpty() && !WholeInteger(t, &v))
            throw EConvertError(
                QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(t)));
        return static_cast<int>(v);
    }
    default:
        ConversionError();
    }
}

double TSqlField::AsFloat() const
{
    const SqlCell c = Cell();
    bool ok = true;
    switch (m_type) {
    case TFieldType::Float:
        return c.IsNull() ? 0.0 : ParseFloat(c.data, c.data + c.size, &ok);
    case TFieldType::Integer:
        return AsInteger();
    case TFieldType::String: {
        const QByteArray t = TrimmedCell(c);
        double v = 0;
        if (!t.isEmpty() && !WholeFloat(t, &v))
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value")
                                    .arg(QString::fromUtf8(t)));
        return v;
    }
    default:
        ConversionError();
    }
}

QDate TSqlField::AsDate() const
{
    switch (m_type) {
    case TFieldType::Date:
    case TFieldType::DateTime:
    case TFieldType::String: {
        const SqlCell c = Cell();
        QDate d;
        if (!c.IsNull()) {
            if (m_type == TFieldType::String) {
                const QByteArray t = TrimmedCell(c);
                if (!t.isEmpty() && ClassifyDate(t.constData(), t.size(), &d) == DateKind::Bad)
                    throw EConvertError(
                        QStringLiteral("'%1' is not a valid date").arg(QString::fromUtf8(t)));
            } else {
                d = ParseDate(c.data, c.size);
            }
        }
        return d.isValid() ? d : EmptyDate();
    }
    default:
        ConversionError();
    }
}

QDateTime TSqlField::AsDateTime() const
{
    if (m_type == TFieldType::DateTime) {
        const SqlCell c = Cell();
        const QDateTime dt = c.IsNull() ? QDateTime() : ParseDateTime(c.data, c.size);
        return dt.isValid() ? dt : QDateTime(EmptyDate(), QTime(0, 0));
    }
    return QDateTime(AsDate(), QTime(0, 0));
}

// ---------------------------------------------------------------- setters

void TSqlField::SetAsString(const QString &value)
{
    const QString t = value.trimmed();
    switch (m_type) {
    case TFieldType::String:
        Store(value.toUtf8(), false);
        return;
    case TFieldType::Integer:
    case TFieldType::Float: {
        if (t.isEmpty()) {
            Store({}, true);
            return;
        }
        QByteArray b = t.toUtf8();
        const qsizetype comma = b.indexOf(',');
        if (comma >= 0)
            b[comma] = '.';
        if (m_type == TFieldType::Integer) {
            long long v = 0;
            if (!WholeInteger(b, &v))
                throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value));
            Store(QByteArray::number(v), false);
        } else {
            double v = 0;
            if (!WholeFloat(b, &v))
                throw EConvertError(
                    QStringLiteral("'%1' is not a valid floating point value").arg(value));
            Store(ShortestFloat(v), false);
        }
        return;
    }
    case TFieldType::Date:
    case TFieldType::DateTime: {
        if (t.isEmpty()) {
            Store({}, true);
            return;
        }
        const QByteArray b = t.toLatin1();
        QDate d;
        const DateKind kind = ClassifyDate(b.constData(), b.size(), &d);
        if (kind == DateKind::Bad)
            throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(value));
        if (kind == DateKind::Empty) {
            Store({}, true);
            return;
        }
        const QDateTime dt = ParseDateTime(b.constData(), b.size());
        if (m_type == TFieldType::Date)
            SetAsDate(dt.date());
        else
            SetAsDateTime(dt);
        return;
    }
    case TFieldType::Time: {
        if (t.isEmpty()) {
            Store({}, true);
            return;
        }
        const QByteArray b = t.toLatin1();
        const QTime tm = ParseTime(b.constData(), b.size());
        if (!tm.isValid())
            throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(value));
        Store(tm.toString(QStringLiteral("hh:mm:ss")).toLatin1(), false);
        return;
    }
    }
}

void TSqlField::SetAsInteger(int value)
{
    switch (m_type) {
    case TFieldType::String:
    case TFieldType::Integer:
    case TFieldType::Float:
        Store(QByteArray::number(value), false);
        return;
    default:
        ConversionError();
    }
}

void TSqlField::SetAsFloat(double value)
{
    switch (m_type) {
    case TFieldType::Float:
        Store(ShortestFloat(value), false);
        return;
    case TFieldType::Integer:
        Store(QByteArray::number(static_cast<long long>(std::nearbyint(value))), false);
        return;
    case TFieldType::String:
        Store(sqlvalue::FormatFloat(value).toUtf8(), false);
        return;
    default:
        ConversionError();
    }
}

void TSqlField::SetAsDate(const QDate &value)
{
    switch (m_type) {
    case TFieldType::Date:
        if (IsEmptyDate(value))
            Store({}, true);
        else
            Store(ServerDate(value), false);
        return;
    case TFieldType::DateTime:
        SetAsDateTime(QDateTime(value, QTime(0, 0)));
        return;
    case TFieldType::String:
        Store(DateText(value).toUtf8(), false);
        return;
    default:
        ConversionError();
    }
}

void TSqlField::SetAsDateTime(const QDateTime &value)
{
    switch (m_type) {
    case TFieldType::DateTime:
        if (!value.isValid() || IsEmptyDate(value.date()))
            Store({}, true);
        else
            Store(ServerDateTime(value), false);
        return;
    case TFieldType::Date:
        SetAsDate(value.date());
        return;
    case TFieldType::String:
        Store(DateTimeText(value).toUtf8(), false);
        return;
    default:
        ConversionError();
    }
}

void TSqlField::Clear()
{
    Store({}, true);
}
