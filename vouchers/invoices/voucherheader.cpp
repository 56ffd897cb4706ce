#include "vouchers/invoices/voucherheader.h"

#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/journals/journals.h"

namespace wz {

namespace {

int IntOr(TSqlField *field, int fallback)
{
    if (field == nullptr || field->IsNull())
        return fallback;
    bool ok = false;
    const int value = field->AsString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString TextOf(TSqlField *field)
{
    return field == nullptr ? QString() : field->AsString();
}

} // namespace

HeaderJournal ReadHeaderJournal(TUniSQLDatabase &company, int year, const QString &code)
{
    HeaderJournal j;
    j.code = code;
    j.label = code;
    TNaploRekord row(company, year, code);
    if (row.RecordCount() == 0)
        return j;
    j.found = true;
    j.label = code + QStringLiteral("  ") + TextOf(row.FindField("NEV")).trimmed();
    j.numberMask = TextOf(row.FindField("SZAMFORMA")).left(10);
    j.autoNumbering = TextOf(row.FindField("AUTOSZAM")).trimmed() == QLatin1String("I");
    j.kind = TextOf(row.FindField("JELLEG")).left(2);
    j.vatType = TextOf(row.FindField("AFATIPUS")).left(4);
    j.defaultVatRate = IntOr(row.FindField("DEFAFASZ"), 27);
    j.forintositas = IntOr(row.FindField("FORINTOSITAS"), 0);
    j.vatDateRule = IntOr(row.FindField("AFADATUM"), 0);
    const QString szamlazo = TextOf(row.FindField("SZAMLAZO"));
    j.averageRate = QStringList{"A", "T", "L", "G"}.contains(szamlazo.trimmed());
    const QString letter = szamlazo.left(1);
    j.invoicingLetter = (letter.trimmed().isEmpty() || letter == QLatin1String("T") ||
                         letter == QLatin1String("+") || letter == QLatin1String("G"))
                            ? QStringLiteral(" ")
                            : QStringLiteral("V");
    j.paymentDays = j.kind == QLatin1String("PT") ? 0 : 8;
    j.currency = TextOf(row.FindField("PENZNEM")).left(3);
    j.nextNumber = TextOf(row.FindField("KOVSZAM"));
    j.fulfilmentIsVoucherDate = TextOf(row.FindField("TELJKELTE")).trimmed() == QLatin1String("I");
    return j;
}

QString NumberEditMask(const QString &numberMask)
{
    const QString mask = numberMask.isEmpty() ? QStringLiteral("??????????") : numberMask;
    static const QString literals = QStringLiteral("09AaCcLl");
    QString out;
    for (const QChar c : mask) {
        if (c == QLatin1Char('?') || c == QLatin1Char('X'))
            out += QLatin1Char('c');
        else if (c == QLatin1Char('N'))
            out += QLatin1Char('#');
        else if (literals.contains(c))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('/'))
            out += QStringLiteral("\\\\");
        else
            out += c;
    }
    return out + QStringLiteral(";1");
}

bool FitsEditMask(const QString &text, const QString &editMask)
{
    // Positions of the mask: "c" any character, "#" a digit, sign or blank,
    // anything else (escaped or not) that literal character.
    const QString mask = editMask.section(QLatin1Char(';'), 0, 0);
    QList<QChar> kinds, literals;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        QChar c = mask[i];
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            kinds.append(QLatin1Char('L'));
            literals.append(mask[++i]);
        } else if (c == QLatin1Char('c') || c == QLatin1Char('#')) {
            kinds.append(c);
            literals.append(QChar());
        } else {
            kinds.append(QLatin1Char('L'));
            literals.append(c);
        }
    }
    if (text.size() > kinds.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (kinds[i] == QLatin1Char('#') && !c.isDigit() && c != QLatin1Char('+') &&
            c != QLatin1Char('-') && c != QLatin1Char(' '))
            return false;
        // "\" shows the stored "/".
        if (kinds[i] == QLatin1Char('L') && c != literals[i] &&
            !(literals[i] == QLatin1Char('\\') && c == QLatin1Char('/')))
            return false;
    }
    return true;
}

QString SlashedVoucherNumber(const QString &number)
{
    const qsizetype slash = number.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return number.trimmed() + QStringLiteral("/01");
    bool ok = false;
    const int n = number.mid(slash + 1, 10).trimmed().toInt(&ok);
    if (!ok)
        return number;
    return number.left(slash + 1) + QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0'));
}

bool IsCashNumberMask(const QString &numberMask)
{
    return numberMask.size() >= 2 && numberMask[0] == QLatin1Char('?') &&
           numberMask[1] != QLatin1Char('?');
}

namespace {

// The cash number after V: the counter after the first "/" (or after the
// first character) one up in its width, the first character kept.
QString CashNumberAfter(const QString &v, const QString &numberMask)
{
    const qsizetype slash = v.indexOf(QLatin1Char('/'));
    const QString prefix = slash >= 0 ? v.left(slash + 1) : v.left(1);
    const QString counter = v.mid(prefix.size(), 10);
    bool ok = false;
    const qlonglong n = counter.trimmed().toLongLong(&ok);
    QString number;
    if (ok && !counter.isEmpty()) {
        number =
            prefix + QStringLiteral("%1").arg(n + 1, int(counter.size()), 10, QLatin1Char('0'));
    } else {
        const qsizetype length = std::max<qsizetype>(numberMask.size(), 1);
        number = QString(std::max(v.size(), length), QLatin1Char('0'));
        number[length - 1] = QLatin1Char('1');
    }
    if (!v.isEmpty())
        number[0] = v[0];
    return number.trimmed();
}

} // namespace

QString ProposeCashNumber(TUniSQLDatabase &company, int year, const QString &journal,
                          const QString &numberMask, const QString &directionText)
{
    const bool receipt = directionText.startsWith(QLatin1Char('+'));
    const std::optional<QString> found = SqlValue(
        company,
        QStringLiteral("SELECT BIZSZAM FROM BIZTET WHERE EV=:EV AND TIPUS=':TIPUS' GROUP BY BIZSZAM"
                       " HAVING SUM(IF(IRANY='-', -FT, FT)) %1 0 ORDER BY BIZSZAM DESC LIMIT 1")
            .arg(receipt ? QStringLiteral(">") : QStringLiteral("<")),
        {{"EV", QString::number(year)}, {"TIPUS", journal}});

    QString number;
    if (!found) {
        const qsizetype x = numberMask.indexOf(QLatin1Char('X'));
        const qsizetype length = std::max<qsizetype>(x < 0 ? numberMask.size() : x, 1);
        number = QString(length, QLatin1Char('0'));
        number[length - 1] = QLatin1Char('1');
        number[0] = receipt ? QLatin1Char('1') : QLatin1Char('2');
        number = number.trimmed();
    } else {
        number = CashNumberAfter(found->trimmed(), numberMask);
    }
    // A voucher whose lines total nothing (or turned the other way) is not
    // seen above, yet its number is taken: the proposal passes over it.
    while (VoucherNumberStored(company, {year, journal.trimmed(), number})) {
        const QString next = CashNumberAfter(number, numberMask);
        if (next == number)
            break;
        number = next;
    }
    return number;
}

QStringList ManualNumberProblems(const QString &number)
{
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return {QStringLiteral("A bizonylatszám nem lehet üres!")};
    static const QString blank = QStringLiteral("A bizonylatszámban nem lehet szóköz!");
    QStringList problems;
    if (trimmed.contains(QLatin1Char(' ')))
        problems.append(blank);
    if (number.startsWith(QLatin1Char(' ')))
        problems.append(blank);
    return problems;
}

bool VoucherNumberTaken(TUniSQLDatabase &company, int year, const QString &journal,
                        const QString &number)
{
    return SqlHasRow(company,
                     QStringLiteral("SELECT BIZSZAM FROM BIZFEJ WHERE EV=:EV AND TIPUS=':TIPUS'"
                                    " AND BIZSZAM=':BIZSZAM'"),
                     {{"EV", QString::number(year)}, {"TIPUS", journal}, {"BIZSZAM", number}});
}

QDate FirstDayOfPostingMonth(int year, int month)
{
    return QDate(year, month >= 1 && month <= 12 ? month : 1, 1);
}

QList<DuplicateSourceVoucher> DuplicateSourceNumbers(TUniSQLDatabase &company, int year,
                                                     const QString &sourceNumber,
                                                     const QString &selfJournal,
                                                     const QString &selfNumber)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT F.EV, F.TIPUS, F.BIZSZAM, F.DATUM1, P.PNEV1, F.EBIZSZAM FROM BIZFEJ F"
        " LEFT JOIN BIZTET T ON T.EV=F.EV AND T.TIPUS=F.TIPUS AND T.BIZSZAM=F.BIZSZAM"
        " LEFT JOIN PARTNER P ON P.PAZON=T.PAZON"
        " WHERE F.EV=:EV AND F.EBIZSZAM=':EBIZSZAM' AND F.ALL1<>'S' AND F.EBIZSZAM<>' '");
    QList<SqlParam> params{{"EV", QString::number(year)}, {"EBIZSZAM", sourceNumber}};
    if (!selfNumber.isEmpty()) {
        sql += QStringLiteral(" AND NOT (F.TIPUS=':SELFTIPUS' AND F.BIZSZAM=':SELFBIZSZAM')");
        params.append({"SELFTIPUS", selfJournal});
        params.append({"SELFBIZSZAM", selfNumber});
    }
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(sql);
    for (const SqlParam &p : params)
        q.SetParamText(p.name, p.value);
    q.Open();
    QList<DuplicateSourceVoucher> out;
    for (q.First(); !q.Eof(); q.Next())
        out.append({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                    q.Fields(3).AsDate(), q.Fields(4).AsString(), q.Fields(5).AsString()});
    return out;
}

CompanyRateSettings ReadCompanyRateSettings(TUniSQLDatabase &company, int year)
{
    CompanyRateSettings s;
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral("SELECT ARFBANK, ARFTIP, TARTALEK, BANKNEV FROM CEG WHERE EV=:EV"));
    q.SetParamText("EV", QString::number(year));
    q.Open();
    if (q.IsEmpty())
        return s;
    s.found = true;
    s.rateBank = q.Fields(0).AsString().left(10);
    s.rateType = q.Fields(1).AsInteger();
    s.reserve = q.Fields(2).AsString();
    s.bankName = q.Fields(3).AsString().left(20);
    return s;
}

QString RateKindLetter(int rateType)
{
    return rateType == 0   ? QStringLiteral("K")
           : rateType == 1 ? QStringLiteral("E")
                           : QStringLiteral("V");
}

QString FindCashAccountOfJournal(TUniSQLDatabase &company, int year, const QString &journal)
{
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral("SELECT TARTOZIK FROM GAZDES WHERE EV=:EV AND AZON='_Tétel'"
                            " AND (TULAJ=':TULAJ' OR TULAJ=':TULAJPLUS') ORDER BY SORSZAM"));
    q.SetParamText("EV", QString::number(year));
    q.SetParamText("TULAJPLUS", journal + QLatin1Char('+'));
    q.SetParamText("TULAJ", journal);
    q.Open();
    QString account;
    for (q.First(); !q.Eof(); q.Next())
        if (!q.Fields(0).AsString().trimmed().isEmpty())
            account = q.Fields(0).AsString().trimmed();
    return account;
}

void TurnCashVoucherLines(TUniSQLDatabase &company, int year, const QString &journal,
                          const QString &number)
{
    const QList<SqlParam> key{
        {"EV", QString::number(year)}, {"TIPUS", journal}, {"BIZSZAM", number}};
    SqlExec(
        company,
        QStringLiteral("UPDATE BIZTET SET IRANY='+' WHERE EV=:EV AND TIPUS=':TIPUS'"
                       " AND BIZSZAM=':BIZSZAM' AND KONT1 LIKE '381%' AND KONT2 NOT LIKE '381%'"),
        key);
    SqlExec(
        company,
        QStringLiteral("UPDATE BIZTET SET IRANY='-' WHERE EV=:EV AND TIPUS=':TIPUS'"
                       " AND BIZSZAM=':BIZSZAM' AND KONT2 LIKE '381%' AND KONT1 NOT LIKE '381%'"),
        key);
}

std::optional<CopiedHeader> ReadCopiedHeader(TUniSQLDatabase &company, int year,
                                             const QString &journal, const QString &number)
{
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral(
        "SELECT F.PENZNEM, F.JELLEG, F.EBIZSZAM, F.ADATOK, F.SZOVEG1, F.SZOVEG2, F.SZOVEG3,"
        " T.IRANY, T.PAZON FROM BIZFEJ F JOIN BIZTET T ON T.EV=F.EV AND T.TIPUS=F.TIPUS"
        " AND T.BIZSZAM=F.BIZSZAM WHERE F.EV=:EV AND F.TIPUS=':TIPUS' AND F.BIZSZAM=':BIZSZAM'"
        " ORDER BY T.SORSZAM LIMIT 1"));
    q.SetParamText("EV", QString::number(year));
    q.SetParamText("TIPUS", journal);
    q.SetParamText("BIZSZAM", number);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    CopiedHeader c;
    c.currency = q.Fields(0).AsString();
    c.kind = q.Fields(1).AsString();
    c.sourceNumber = q.Fields(2).AsString();
    c.paymentMode = q.Fields(3).AsString();
    for (int i = 0; i < 3; ++i)
        c.texts[i] = q.Fields(4 + i).AsString();
    c.direction = q.Fields(7).AsString().trimmed();
    c.partnerCode = q.Fields(8).AsString().trimmed();
    return c;
}

QStringList PaymentModeList()
{
    return ProgramFolderList(QStringLiteral("fizmod.ini"));
}

QDate &LastVoucherDate()
{
    static QDate date = QDate::currentDate();
    return date;
}

int &LastPostingMonth()
{
    static int month = -1;
    return month;
}

QString &LastSourceNumber()
{
    static QString number;
    return number;
}

int &CashReceiptDirection()
{
    static int index = -1;
    return index;
}

QString &CashAccountOfJournal()
{
    static QString account;
    return account;
}

} // namespace wz
