// The VAT analytics rows of the hand-over import and the forint-VAT
// balancing of received currency invoices.
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "exchange/handoverformat.h"
#include "exchange/handoverimport.h"

#include <QDir>

#include <cmath>

namespace wz {

namespace {

namespace a = handover::attr;

QString Ymd(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

QString Type4(const QString &type)
{
    return type.left(4).leftJustified(4, QLatin1Char(' '));
}

bool IsHuf(const QString &currency)
{
    const QString c = currency.trimmed().toUpper();
    return c.isEmpty() || c == QLatin1String("HUF") || c == QLatin1String("FT");
}

// The sign rule's marker in the current folder, whatever its letter case.
bool SignRuleMarker()
{
    const QStringList names = QDir::current().entryList(QDir::Files);
    for (const QString &n : names)
        if (n.compare(QLatin1String("TAVENBT.INI"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The forint amount at the national bank's middle rate of the header's day.
double MiddleRateForints(TUniSQLDatabase &master, const TFeladasImportState &state, double amount)
{
    const ImportHeaderRow &hd = state.voucher.header;
    if (IsHuf(hd.PENZNEM) || IsZeroAmount(amount))
        return amount;
    const std::optional<double> ft = ConvertToHuf(master, hd.PENZNEM, QStringLiteral("MNB"),
                                                  QStringLiteral("K"), hd.DATUM1, amount,
                                                  state.askRate);
    return ft.value_or(0);
}

bool SimplifiedTaxPartner(const ImportPartnerRow &p)
{
    if (p.ORSZAG.trimmed() != QLatin1String("HU"))
        return false;
    const QString t = p.ADOSZAM_1;
    if (t.size() >= 9 && t.at(8) == QLatin1Char('3'))
        return true;
    return t.size() >= 10 && t.at(8) == QLatin1Char('-') && t.at(9) == QLatin1Char('3');
}

} // namespace

QDate ClosedPeriodEnd(const QString &closingId)
{
    const QString id = closingId.trimmed();
    const int year = id.left(4).toInt();
    if (year <= 0)
        return {};
    auto monthEnd = [year](int month) {
        const QDate first(year, month, 1);
        return first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
    };
    const int month = id.mid(5, 2).toInt();
    if (id.contains(QLatin1Char('H')))
        return monthEnd(month);
    if (id.contains(QLatin1Char('N'))) {
        const int quarter = id.mid(5, 1).toInt();
        return quarter >= 1 && quarter <= 4 ? monthEnd(quarter * 3) : QDate();
    }
    if (id.contains(QLatin1Char('K'))) {
        if (id.mid(7, 1) == QLatin1String("A"))
            return QDate(year, month, 15);
        return monthEnd(month);
    }
    if (id.size() == 4)
        return QDate(year, 12, 31);
    // Year, first month and last month: "20100103".
    bool digits = false;
    id.toLongLong(&digits);
    if (id.size() == 8 && digits)
        return monthEnd(id.mid(6, 2).toInt());
    return {};
}

QDate ClosedVatPeriodEnd(TUniSQLDatabase &company, const QString &year)
{
    QDate end;
    for (const QStringList &row :
         SqlTextRows(company, QStringLiteral("SELECT DISTINCT TENYLKIMUT FROM AFA2002 WHERE"
                                             " LEFT(TENYLKIMUT, 4)=") +
                                  SqlText(year.left(4)) +
                                  QStringLiteral(" AND TENYLKIMUT > '0'"))) {
        const QDate e = ClosedPeriodEnd(row.value(0));
        if (e.isValid() && (!end.isValid() || e > end))
            end = e;
    }
    return end;
}

void RecodeVatType(ImportVatRow &row)
{
    const QString type = row.AFATIPUS.trimmed();
    const QString rate = row.AFASZ.trimmed();
    if (type == QLatin1String("N") &&
        (rate == QLatin1String("27") ||
         (rate == QLatin1String("5") && row.TELJDAT.left(6) >= QLatin1String("201201"))))
        row.AFATIPUS = QStringLiteral("N27 ");
    else if (type == QLatin1String("TEL7") && rate == QLatin1String("25"))
        row.AFATIPUS = QStringLiteral("T725");
    else if (type == QLatin1String("TEL7") && rate == QLatin1String("27"))
        row.AFATIPUS = QStringLiteral("T727");
}

void AddVatRowFromElement(TUniSQLDatabase &master, TFeladasImportState &state,
                          const TSaxContentHandler &e)
{
    ImportVoucher &v = state.voucher;
    const ImportHeaderRow &hd = v.header;
    auto attr = [&e](QLatin1String n) { return e.SaxAttrValue(n); };

    const double net = attr(a::AFAALAP).isEmpty() ? HandoverAmount(attr(a::OSSZEG))
                                                   : HandoverAmount(attr(a::AFAALAP));
    const double vat = HandoverAmount(attr(a::AFAERTEK));
    const QString irany = attr(a::IRANY).trimmed();
    QString fl;
    if (irany == QLatin1String("FIZ"))
        fl = QStringLiteral("F");
    else if (irany == QLatin1String("LEVHELYESB"))
        fl = QStringLiteral("H");
    else if (irany == QLatin1String("LEV"))
        fl = QStringLiteral("L");
    const QString relation = attr(a::RELACIO).trimmed();
    const QString rateText = attr(a::AFAKULCS).trimmed();
    const bool domestic = !(relation == QLatin1String("EU") || relation == QLatin1String("NATO") ||
                            relation == QLatin1String("EKLF") || rateText == QLatin1String("EXPORT"));

    ImportVatRow r;
    r.SORSZAM = ++state.vatRowNumber;
    r.TELJDAT = Ymd(hd.DATUM1);

    QString rate = rateText.left(4);
    if (rate == QLatin1String("0") || rate == QLatin1String("5"))
        rate = QLatin1Char(' ') + rate;
    QString type = QStringLiteral("N");
    const QString kind = attr(a::JELLEG).trimmed();
    const QString zero = QStringLiteral(" 0");
    if (rateText == QLatin1String("NEMAFAS"))
        rate = zero, type = QStringLiteral("AKT");
    if (rateText == QLatin1String("EXPORT"))
        rate = zero, type = QStringLiteral("EXP");
    if (kind == QLatin1String("EUMENTES") && fl == QLatin1String("F"))
        rate = zero, type = QStringLiteral("EUEX");
    if (kind == QLatin1String("EUEXPSZOLG") && fl == QLatin1String("F"))
        rate = zero, type = QStringLiteral("EUES");
    if (rateText == QLatin1String("EUMENTES") && fl == QLatin1String("L"))
        rate = zero, type = QStringLiteral("EUIM");
    if (rateText == QLatin1String("IMPSZOLG") && fl == QLatin1String("L"))
        rate = zero, type = QStringLiteral("ISZ");
    if (kind == QLatin1String("IMPSZOLG") && fl == QLatin1String("L"))
        rate = zero, type = QStringLiteral("ISZ");
    if (kind == QLatin1String("ISZ") && fl == QLatin1String("L")) {
        rate = r.TELJDAT < QLatin1String("20090701")   ? QStringLiteral("20")
               : r.TELJDAT < QLatin1String("20120101") ? QStringLiteral("25")
                                                       : QStringLiteral("27");
        type = QStringLiteral("ISZ");
    }
    if (kind == QLatin1String("ALANYIMENTES") && fl == QLatin1String("F"))
        rate = zero, type = QStringLiteral("AKT");
    if (rate == QLatin1String("TM"))
        rate = zero, type = QStringLiteral("TM");
    if (!domestic && type == QLatin1String("N") && fl == QLatin1String("F"))
        rate = zero, type = QStringLiteral("EXP");
    if (rate == QLatin1String("12") && hd.EV > 2003)
        type = QStringLiteral("ELO");
    if (kind == QLatin1String("EUIS") && (fl == QLatin1String("L") || fl == QLatin1String("H")))
        type = QStringLiteral("EUIS");
    if (rate == zero && hd.EV > 2003 && type == QLatin1String("N"))
        type = QStringLiteral("EXP");
    if (kind.startsWith(QLatin1Char('_')))
        type = kind.mid(1, 4);
    r.AFASZ = rate;
    r.AFATIPUS = Type4(type);

    r.BRUTTODEV = net + vat;
    r.NETTODEV = net;
    r.AFADEV = vat;
    r.PENZNEM = hd.PENZNEM;
    r.BRUTTOFT = MiddleRateForints(master, state, r.BRUTTODEV);
    r.NETTOFT = MiddleRateForints(master, state, r.NETTODEV);
    r.AFAFT = MiddleRateForints(master, state, r.AFADEV);

    r.TE = attr(a::TARGYIE).trimmed() == handover::Yes ? u'I' : u'N';
    r.APPORT = attr(a::APPORT).trimmed() == handover::Yes ? u'I' : u'N';
    r.EU = relation == QLatin1String("EU") ? u'I' : u'N';
    r.EBIZSZAM = hd.EBIZSZAM;
    r.ELVIKIMUT = Ymd(hd.DATUM1);
    r.FL = fl;

    if (r.BRUTTODEV > 0 && SignRuleMarker()) {
        const ImportLineRow &l = state.line;
        if (l.KONT1.startsWith(QLatin1String("467")) || l.KONT2.startsWith(QLatin1String("466")) ||
            l.KONT1.startsWith(QLatin1Char('9')) || l.KONT2.startsWith(QLatin1Char('5')) ||
            l.KONT2.startsWith(QLatin1Char('8'))) {
            for (double *x : {&r.BRUTTODEV, &r.NETTODEV, &r.AFADEV, &r.BRUTTOFT, &r.NETTOFT,
                              &r.AFAFT})
                *x = -*x;
        }
    }
    if (fl == QLatin1String("L") && SimplifiedTaxPartner(state.partner))
        r.EVA = u'I';
    r.PENZFORGAFA = attr(a::PENZFORGAFA).trimmed().toUpper() == QLatin1String("I") ? u'I' : u'N';
    RecodeVatType(r);
    if (v.write && hd.EV >= 2002)
        v.vatRows.append(r);
}

void AddVatRowsFromSummary(TFeladasImportState &state, const TSaxContentHandler &e)
{
    ImportVoucher &v = state.voucher;
    ImportHeaderRow &hd = v.header;
    auto amount = [&e](QLatin1String n) { return HandoverAmount(e.SaxAttrValue(n)); };
    const double nonVat = amount(a::NEMAFAS), base0 = amount(a::ALAP0),
                 base12 = amount(a::ALAP12), base25 = amount(a::ALAP25),
                 base27 = amount(a::ALAP27), vat12 = amount(a::AFA12), vat25 = amount(a::AFA25),
                 vat27 = amount(a::AFA27);
    hd.DEV[0] = nonVat + base12 + base25 + base27;
    hd.DEV[1] = hd.DEV[0] + vat12 + vat25 + vat27;
    hd.DEV[2] = 0;
    hd.DEV[3] = 0;
    if (v.write)
        v.vatRows.clear(); // the voucher's rows so far give way to the summary
    if (hd.EV <= 2001)
        return;
    const ImportLineRow &l = state.line;
    const bool byLineRate = l.DEV > 0;
    auto forints = [&](double x) { return byLineRate ? x * l.FT / l.DEV : x; };
    const QString fl = hd.JELLEG.startsWith(QLatin1Char('B')) || l.IRANY == QLatin1String("-")
                           ? QStringLiteral("L")
                           : QStringLiteral("F");
    const struct {
        int number;
        const char *rate;
        double base, vat;
    } classes[] = {{1, " 0", base0, 0},
                   {2, "12", base12, vat12},
                   {3, "25", base25, vat25},
                   {4, "27", base27, vat27}};
    for (const auto &c : classes) {
        if (IsZeroAmount(c.base))
            continue;
        ImportVatRow r;
        r.SORSZAM = c.number;
        r.TELJDAT = Ymd(hd.DATUM1);
        r.ELVIKIMUT = r.TELJDAT;
        r.AFATIPUS = Type4(QStringLiteral("N"));
        r.AFASZ = QString::fromLatin1(c.rate);
        r.NETTODEV = c.base;
        r.AFADEV = c.vat;
        r.BRUTTODEV = c.base + c.vat;
        r.NETTOFT = forints(r.NETTODEV);
        r.AFAFT = forints(r.AFADEV);
        r.BRUTTOFT = forints(r.BRUTTODEV);
        r.PENZNEM = hd.PENZNEM;
        r.EBIZSZAM = hd.EBIZSZAM;
        r.FL = fl;
        RecodeVatType(r);
        if (v.write)
            v.vatRows.append(r);
    }
}

void BalanceForintVat(TFeladasImportState &state)
{
    ImportVoucher &v = state.voucher;
    const ImportHeaderRow &hd = v.header;
    const QString kind = hd.JELLEG.trimmed();
    if (!(state.forintVat > 0) || !(kind == QLatin1String("BE") || kind == QLatin1String("BJ")) ||
        hd.EV < 2000 || hd.EBIZSZAM.startsWith(QLatin1String("ZZ-")) || v.lines.isEmpty())
        return;
    QString vatAccount = QStringLiteral("466");
    for (const ImportLineRow &l : v.lines) {
        if (l.KONT1.startsWith(QLatin1String("466")))
            vatAccount = l.KONT1;
        if (l.KONT2.startsWith(QLatin1String("466")))
            vatAccount = l.KONT2;
    }
    const double converted = hd.FT[1] - hd.FT[0];
    ImportLineRow b = v.lines.last();
    b.SORSZAM = b.SORSZAM + 1;
    b.KAPCSBIZ_TIP.clear();
    b.KAPCSBIZ_BSZ.clear();
    b.DEV = 0;
    b.OSSZEGDEV = 0;
    if (converted < state.forintVat && kind == QLatin1String("BE")) {
        b.KONT1 = vatAccount;
        b.KONT2 = state.gainAccount;
    } else {
        b.KONT1 = state.lossAccount;
        b.KONT2 = vatAccount;
    }
    b.FT = RoundHalfEven(std::fabs(state.forintVat - converted), 0);
    if (!(b.FT > 0))
        return;
    v.lines.append(b);

    // The forint VAT shared over the rows by their currency VAT, whole
    // forints, the last row taking what the rounding leaves.
    double total = 0;
    for (const ImportVatRow &r : v.vatRows)
        total += r.AFADEV;
    if (v.vatRows.isEmpty())
        return;
    if (IsZeroAmount(total)) {
        state.log << QStringLiteral("Az áfa sorok devizás áfája nulla, a forint áfa nem osztható el: ") +
                         hd.TIPUS + QLatin1Char(' ') + hd.BIZSZAM;
        return;
    }
    double left = state.forintVat;
    int lastShared = -1;
    for (int i = 0; i < v.vatRows.size(); ++i)
        if (!IsZeroAmount(v.vatRows.at(i).AFADEV))
            lastShared = i;
    for (int i = 0; i < v.vatRows.size(); ++i) {
        ImportVatRow &r = v.vatRows[i];
        if (IsZeroAmount(r.AFADEV))
            continue;
        const double share =
            i == lastShared ? left : RoundHalfEven(state.forintVat * r.AFADEV / total, 0);
        left -= share;
        const double factor = share / r.AFADEV;
        r.AFAFT = share;
        r.NETTOFT = RoundHalfEven(r.NETTODEV * factor, 0);
        r.BRUTTOFT = RoundHalfEven(r.BRUTTODEV * factor, 0);
    }
}

void DeleteVoucherVatRows(TUniSQLDatabase &company, const VoucherKey &key)
{
    SqlExec(company, QStringLiteral("DELETE FROM AFA2002 WHERE ") +
                         VoucherKeyCondition(key, {.journal = QStringLiteral("NAPLO")}));
}

} // namespace wz
