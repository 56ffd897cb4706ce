#include "core/numbering/vouchernumber.h"

#include <optional>

namespace wz {

namespace {

// Character at 1-based position `pos`, a blank past the end.
QChar at(const QString &s, int pos)
{
    return pos >= 1 && pos <= s.size() ? s.at(pos - 1) : QChar(u' ');
}

// Characters from 1-based position `from`, at most `count` of them.
QString part(const QString &s, int from, int count)
{
    if (from < 1) {
        count += from - 1;
        from = 1;
    }
    if (count <= 0 || from > s.size())
        return QString();
    return s.mid(from - 1, count);
}

// Length up to the last non-blank character. Leading blanks still count: the
// mask's positions are those of the number as it stands.
int significantLength(const QString &number)
{
    int n = number.size();
    while (n > 0 && number.at(n - 1) == u' ')
        --n;
    return n;
}

bool isBlank(const QString &s)
{
    return s.trimmed().isEmpty();
}

// A whole number with an optional sign, as the counter is read.
std::optional<qlonglong> readCounter(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    int i = (t.at(0) == u'+' || t.at(0) == u'-') ? 1 : 0;
    if (i == t.size())
        return std::nullopt;
    for (int k = i; k < t.size(); ++k) {
        if (t.at(k) < u'0' || t.at(k) > u'9')
            return std::nullopt;
    }
    return t.toLongLong();
}

// The counter right-aligned in `width` positions with leading zeros; a longer
// counter is written in full.
QString formatCounter(qlonglong n, int width)
{
    const QString digits = QString::number(n < 0 ? -n : n);
    if (n < 0)
        return u'-' + digits.rightJustified(width - 1, u'0');
    return digits.rightJustified(width, u'0');
}

struct Run {
    int start = 0;
    int end = 0;
};

// The counter run of the mask: the first "N" (else the first "?") and the
// positions after it holding the same letter, up to position 10.
std::optional<Run> findRun(const QString &mask)
{
    QChar letter = u'N';
    int start = mask.indexOf(letter) + 1;
    if (start == 0) {
        letter = u'?';
        start = mask.indexOf(letter) + 1;
    }
    if (start == 0)
        return std::nullopt;
    int end = start;
    while (end + 1 <= VoucherNumberWidth && at(mask, end + 1) == letter)
        ++end;
    return Run{start, end};
}

enum class Step { Up, Down };

QString stepVoucherNumber(const QString &number, const QString &mask, Step step)
{
    const int length = significantLength(number);
    QString work = number + QString(VoucherNumberWidth, u' ');

    QString workMask = mask;
    if (step == Step::Up && isBlank(mask)) {
        workMask = QString(VoucherNumberWidth, u' ');
        for (int pos = 1; pos <= VoucherNumberWidth; ++pos) {
            if (at(work, pos) >= u'0' && at(work, pos) <= u'9')
                workMask[pos - 1] = u'N';
        }
    }

    const std::optional<Run> found = findRun(workMask);
    if (!found)
        return mask.trimmed();
    Run run = *found;
    if (length < run.end)
        run.end = length;

    // A mask of the form "?x..." numbers vouchers like "017\..." whose tail
    // after a backslash is not kept.
    if (step == Step::Up && at(mask, 1) == u'?' && at(mask, 2) != u'?' &&
        at(work, run.end + 1) == u'\\')
        work = part(work, 1, run.end);

    const std::optional<qlonglong> counter =
        readCounter(part(work, run.start, run.end - run.start + 1));
    qlonglong next = 1;
    if (counter)
        next = step == Step::Up ? *counter + 1 : qMax(*counter - 1, 0LL);

    const QString result =
        (part(work, 1, run.start - 1) + formatCounter(next, run.end - run.start + 1) +
         part(work, run.end + 1, VoucherNumberWidth))
            .trimmed();
    if (result.size() > VoucherNumberWidth)
        throw VoucherNumberOverflow(number, mask);
    return result;
}

} // namespace

namespace {

QString overflowText(const QString &number, const QString &mask)
{
    return QStringLiteral("A(z) \"%1\" bizonylatszám után következő szám nem fér el 10 "
                          "karakteren (számforma: \"%2\").\nMódosítsa a napló "
                          "bizonylatszám formáját!")
        .arg(number.trimmed(), mask.trimmed());
}

} // namespace

VoucherNumberOverflow::VoucherNumberOverflow(const QString &number, const QString &mask)
    : std::runtime_error(overflowText(number, mask).toStdString()),
      m_text(overflowText(number, mask))
{
}

QString IncrementVoucherNumber(const QString &number, const QString &mask)
{
    return stepVoucherNumber(number, mask, Step::Up);
}

QString DecrementVoucherNumber(const QString &number, const QString &mask)
{
    return stepVoucherNumber(number, mask, Step::Down);
}

} // namespace wz
