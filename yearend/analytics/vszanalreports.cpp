#include "yearend/analytics/vszanalreports.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/report/wreport.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"
#include "core/text/money.h"
#include "masterdata/listings/listframe.h"
#include "masterdata/partners/partnercode.h"

#include <QDate>

#include <cmath>
#include <memory>

namespace wz {

namespace {

const QString kNoPartner = QStringLiteral("Partnerhez nem rendelt");

QString Dmy(const QString &column)
{
    return QStringLiteral("DATE_FORMAT(%1, '%Y.%m.%d')").arg(column);
}

// The amount columns of a run: forints, or the currency run's currency
// amounts under the forint names.
struct Amounts {
    QString debit, credit, totalDebit, totalCredit;
};

Amounts AmountsOf(const VszAnalParams &p)
{
    if (p.CurrencyRun())
        return {QStringLiteral("A.OSSZEGDEV"), QStringLiteral("A.KOSSZEGDEV"),
                QStringLiteral("G.OSSZEGDEV"), QStringLiteral("G.KOSSZEGDEV")};
    return {QStringLiteral("A.OSSZEGHUF"), QStringLiteral("A.KOSSZEGHUF"),
            QStringLiteral("G.OSSZEGHUF"), QStringLiteral("G.KOSSZEGHUF")};
}

// debit - credit, or credit - debit for the suppliers' accounts.
QString Directed(const VszAnalParams &p, const QString &debit, const QString &credit)
{
    return p.CreditAccount() ? credit + QStringLiteral("-") + debit
                             : debit + QStringLiteral("-") + credit;
}

QString DateColumn(const VszAnalParams &p)
{
    if (p.CurrencyRun() || p.dateKind == VszDateKind::Due)
        return QStringLiteral("A.ESDAT");
    return p.dateKind == VszDateKind::Invoice ? QStringLiteral("A.BIZKELTE")
                                              : QStringLiteral("A.TELJDAT");
}

QString OpenCondition(const VszAnalParams &p)
{
    if (!p.openOnly)
        return QString();
    const Amounts a = AmountsOf(p);
    if (p.overpaymentsOpen)
        return QStringLiteral(" AND ") + a.totalDebit + QStringLiteral("<>") + a.totalCredit;
    return QStringLiteral(" AND ") + Directed(p, a.totalDebit, a.totalCredit) +
           QStringLiteral(">0");
}

// FROM and WHERE of the three list queries. The voucher totals are joined
// where a column or the open-items condition needs them: every row has its
// totals, so the join changes no row.
QString Selection(const VszAnalParams &p, const VszAnalTables &t, bool withPartner)
{
    const bool totals = p.openOnly || p.kind == VszAnalKind::Items;
    QString join = QStringLiteral(" A");
    if (totals)
        join += QStringLiteral(" JOIN ") + t.totals +
                QStringLiteral(" G ON G.EV=A.EV AND G.NAPLO=A.NAPLO AND G.BIZSZAM=A.BIZSZAM");
    if (withPartner)
        join += QStringLiteral(" LEFT JOIN PARTNER P ON P.PAZON=A.PAZON");
    const QString year = QString::number(p.year);
    const QString months = QStringLiteral(" BETWEEN %1 AND %2").arg(p.monthFrom).arg(p.monthTo);
    QString from = FormatSqlDate(p.dateFrom), to = FormatSqlDate(p.dateTo);
    if (!p.CurrencyRun() && p.kind == VszAnalKind::Items && !p.narrow &&
        p.dateKind == VszDateKind::Performance) {
        // The full item list's performance dates were chosen by the loads.
        from = FormatSqlDate(QDate(1900, 1, 1));
        to = FormatSqlDate(QDate(2200, 12, 31));
    }
    const QString date = DateColumn(p);
    QString sql = QStringLiteral(" FROM ") + t.lines + join + QStringLiteral(" WHERE ((A.EV=") +
                  year + QStringLiteral(" AND A.HO") + months + QStringLiteral(") OR (A.KEV=") +
                  year + QStringLiteral(" AND A.KHO") + months + QStringLiteral(") OR A.EV=") +
                  QString::number(p.previousYear) + QStringLiteral(" OR (A.EV=") + year +
                  QStringLiteral(" AND A.HO IS NULL)) AND (") + date + QStringLiteral(" BETWEEN ") +
                  from + QStringLiteral(" AND ") + to + QStringLiteral(" OR ") + date +
                  QStringLiteral(" IS NULL)") + OpenCondition(p);
    if (!p.partner.isEmpty())
        sql += QStringLiteral(" AND A.PAZON=") +
               SqlText(StoredPartnerCode(NormalizePartnerCode(p.partner)));
    return sql;
}

// Partner names in the order of the Hungarian alphabet, whatever the bytes
// say; then the code of the rows' alias.
QString NameOrder(const QString &alias)
{
    return QStringLiteral("CONVERT(P.PNEV1 USING latin2) COLLATE latin2_hungarian_ci, ") + alias +
           QStringLiteral(".PAZON");
}

// The item rows' order, or (grouped) that of the voucher totals X.
QString VoucherOrder(int order, bool grouped)
{
    switch (order) {
    case 0:
        return grouped ? QStringLiteral("X.EV, X.NAPLO, X.BIZSZAM")
                       : QStringLiteral("A.EV, A.NAPLO, A.BIZSZAM, A.SORSZAM");
    case 1:
        return grouped ? QStringLiteral("X.EBIZSZAM, X.EV, X.NAPLO, X.BIZSZAM")
                       : QStringLiteral("A.EBIZSZAM, A.SORSZAM");
    default:
        return grouped ? QStringLiteral("X.BIZKELTE, X.EV, X.NAPLO, X.BIZSZAM")
                       : QStringLiteral("A.BIZKELTE, A.SORSZAM");
    }
}

// The texts every list's header holds.
struct HeaderTexts {
    QString company, account, accountName, openItems, rule, workNumbers, dateKind;
};

HeaderTexts Texts(TUniSQLDatabase &db, const VszAnalParams &p, const QString &reportName)
{
    HeaderTexts h;
    h.company =
        SqlValue(db, QStringLiteral("SELECT CEGNEV1 FROM CEG WHERE EV=") + QString::number(p.year))
            .value_or(QString())
            .trimmed();
    h.account = p.account;
    h.accountName = SqlValue(db, QStringLiteral("SELECT GYNEV FROM GYUJTOK WHERE EV=") +
                                     QString::number(p.year) + QStringLiteral(" AND GYAZON=") +
                                     SqlText(p.account))
                        .value_or(QString())
                        .trimmed();
    h.openItems = !p.openOnly          ? QStringLiteral("Minden tétel")
                  : p.overpaymentsOpen ? QStringLiteral("Nyitott tételek (túlfizetések is)")
                                       : QStringLiteral("Nyitott tételek (túlfizetések nélkül)");
    h.rule = p.settlementRule == 0
                 ? QStringLiteral("Minden lekönyvelt kiegyenlítést figyelembe véve")
                 : QStringLiteral("Csak a megadott (év/hónap) időszakba eső kiegyenlítéseket "
                                  "figyelembe véve");
    const bool narrow = reportName == QLatin1String("VszAnalTetel2");
    const bool full = reportName == QLatin1String("VszAnalTetel");
    if (p.previousYear != -1)
        h.rule +=
            narrow ? QStringLiteral(" (elöző év is)") : QStringLiteral(" (elöző évi adatok is)");
    h.workNumbers = full     ? QStringLiteral("Nincs feltétel megadva")
                    : narrow ? QStringLiteral("Nincs Munkaszám feltétel megadva")
                             : QStringLiteral("Nincs megadva");
    if (p.CurrencyRun() || p.dateKind == VszDateKind::Due)
        h.dateKind = QStringLiteral("Fizetési határidő:");
    else if (p.dateKind == VszDateKind::Invoice)
        h.dateKind = QStringLiteral("Számla kelte:");
    else if (reportName == QLatin1String("VszAnalBiz"))
        h.dateKind = QStringLiteral("Teljesités kelte:");
    else
        h.dateKind =
            full ? QStringLiteral("Teljesítés kelte") : QStringLiteral("Teljesítés kelte:");
    return h;
}

// The page header of a list: the items named with the layout's suffix
// ("0" for the item lists, "" for the voucher totals, "2" for the partner
// totals), the fixed captions and the page number.
struct PageHeaderNames {
    const char *company, *account, *accountName, *made, *reference, *year, *monthFrom, *monthTo,
        *openItems, *dateKind, *dateFrom, *dateTo, *rule, *workNumbers, *debit, *credit;
};

void PageHeader(ListFrame &r, TWHeader *h, const PageHeaderNames &n, const HeaderTexts &t,
                const VszAnalParams &p, const QString &subtitle)
{
    auto field = [&](const char *id, int left, int top, int width, const QString &value) {
        if (!id)
            return;
        r.Field(h, QString::fromLatin1(id), left, top, width);
        r.Set(QString::fromLatin1(id), value);
    };
    field(n.company, 4, 4, 300, t.company);
    auto *page = new TWPageNo(h);
    page->setObjectName(QStringLiteral("PageNo"));
    page->setGeometry(540, 4, 40, kListLine);
    r.Label(h, QStringLiteral(". oldal"), 580, 4, 36);
    r.Label(h, QStringLiteral("Vevő / Szállító analitika"), 200, 20, 220);
    r.Label(h, subtitle, 200, 36, 220);
    field(n.account, 4, 20, 60,
          n.accountName ? t.account : t.account + QLatin1Char(' ') + t.accountName);
    field(n.accountName, 66, 20, 130, t.accountName);
    field(n.made, 440, 20, 80, DateDisplayText(QDate::currentDate()));
    field(n.reference, 522, 20, 90, DateDisplayText(p.referenceDate));
    r.Label(h, QStringLiteral("Könyvelési időszak:"), 4, 52, 100);
    r.Label(h, QStringLiteral("Év:"), 106, 52, 20);
    field(n.year, 128, 52, 36, QString::number(p.year));
    r.Label(h, QStringLiteral("hó"), 166, 52, 16);
    field(n.monthFrom, 184, 52, 20, QString::number(p.monthFrom));
    r.Label(h, QStringLiteral(" - "), 206, 52, 12);
    field(n.monthTo, 220, 52, 20, QString::number(p.monthTo));
    field(n.openItems, 260, 52, 200, t.openItems);
    field(n.dateKind, 4, 68, 110, t.dateKind);
    field(n.dateFrom, 116, 68, 70, DateDisplayText(p.dateFrom));
    field(n.dateTo, 188, 68, 70, DateDisplayText(p.dateTo));
    field(n.rule, 260, 68, 350, t.rule);
    r.Label(h, QStringLiteral("Munkaszám maszk:"), 4, 84, 100);
    field(n.workNumbers, 106, 84, 200, t.workNumbers);
    field(n.debit, 330, 100, 80, p.debitCaption);
    field(n.credit, 412, 100, 80, p.creditCaption);
}

// The partner header of the item and voucher lists.
void PartnerHeaderHints(ListFrame &r, TUniSQLQuery &q, const char *name, const char *postcode,
                        const char *city, const char *address, const char *code)
{
    const QString pazon = q.FieldByName(QStringLiteral("PAZON")).AsString().trimmed();
    const QString partnerName = q.FieldByName(QStringLiteral("PNEV1")).AsString().trimmed();
    r.Set(QString::fromLatin1(name), pazon.isEmpty() ? kNoPartner : partnerName);
    r.Set(QString::fromLatin1(postcode),
          q.FieldByName(QStringLiteral("IRSZ")).AsString().trimmed());
    r.Set(QString::fromLatin1(city), q.FieldByName(QStringLiteral("VAROS")).AsString().trimmed());
    r.Set(QString::fromLatin1(address), q.FieldByName(QStringLiteral("CIM")).AsString().trimmed());
    r.Set(QString::fromLatin1(code), pazon.isEmpty() ? QString() : ShownPartnerCode(pazon));
}

void PartnerHeaderFields(ListFrame &r, TWHeader *h, const char *name, const char *postcode,
                         const char *city, const char *address, const char *code)
{
    h->Border = true;
    r.Label(h, QStringLiteral("Partner:"), 4, 4, 50);
    r.Field(h, QString::fromLatin1(name), 56, 4, 220);
    r.Field(h, QString::fromLatin1(postcode), 280, 4, 40);
    r.Field(h, QString::fromLatin1(city), 322, 4, 100);
    r.Field(h, QString::fromLatin1(address), 424, 4, 120);
    r.Field(h, QString::fromLatin1(code), 548, 4, 64);
}

// --- the item lists ------------------------------------------------------

void ItemList(ListFrame &r, TUniSQLQuery &q, const VszAnalParams &p, const HeaderTexts &t,
              const QString &name)
{
    const bool narrow = name == QLatin1String("VszAnalTetel2");
    TWHeader *page = r.GroupHeader(r.main, QStringLiteral("WHEADER4"), 140);
    page->RepeatNewpage = true;
    PageHeader(r, page,
               {"WFCEG0", "WFIELD21", nullptr, "WFIELD22", "WFKELTE0", "WFEV0", "WFHOTOL0",
                "WFHOIG0", "WFCSAKNYITOTT0", "WFDATUMTIP0", "WFESDATTOL0", "WFESDATIG0",
                "WFFELDELV0", "WFMSZMASZK0", "WFTARTOZIK0", "WFKOVETEL0"},
               t, p, QStringLiteral("Tétel sorok"));
    if (p.CurrencyRun()) {
        r.Field(page, QStringLiteral("WFPENZNEM1"), 500, 36, 40);
        r.Set(QStringLiteral("WFPENZNEM1"), p.currency);
    }
    r.Label(page, QStringLiteral("Bizonylat"), 4, 100, 60);
    const char *heads[] = {"Napló", "Bizszám.", "Esedékesség", "Megjegyzés", "Hó"};
    const int headLeft[] = {4, 24, 80, 140, 300};
    for (int i = 0; i < 5; ++i)
        if (!(narrow && i == 3))
            r.Label(page, QString::fromUtf8(heads[i]), headLeft[i], 116, 56);
    r.Label(page, QStringLiteral("Kiegyenlítés"), 494, 100, 100);
    r.Label(page, QStringLiteral("Dátum"), 494, 116, 50);
    r.Label(page, QStringLiteral("Napló"), 546, 116, 20);
    r.Label(page, QStringLiteral("Bizszám"), 568, 116, 48);

    TWGroup *partner = r.Group(QStringLiteral("WGROUP4"), QStringLiteral("PAZON"));
    TWHeader *ph = r.GroupHeader(partner, QStringLiteral("WHEADER5"), 22);
    PartnerHeaderFields(r, ph, "WFIELD20", "WFIELD23", "WFIELD24", "WFIELD25", "WFIELD26");
    ph->OnEnter = [&r, &q](TWBand &) {
        PartnerHeaderHints(r, q, "WFIELD20", "WFIELD23", "WFIELD24", "WFIELD25", "WFIELD26");
    };
    TWGroup *voucher = r.Group(QStringLiteral("WGROUP5"), QStringLiteral("BIZSZAM"), partner);
    TWDetail *d = r.Detail(kListLine + 2, voucher);
    d->setObjectName(QStringLiteral("WDETAIL3"));
    struct Item {
        const char *id;
        int left, width;
    };
    const Item items[] = {{"WFNAPLO", 4, 18},     {"WFBIZSZAM", 24, 54},  {"WFESDAT", 80, 58},
                          {"WFSzoveg", 140, 158}, {"WFHO", 300, 20},      {"WFKDATUM", 494, 50},
                          {"WFKNAPLO", 546, 20},  {"WFKBIZSZAM", 568, 48}};
    for (const Item &item : items)
        if (!(narrow && QLatin1String(item.id) == QLatin1String("WFSzoveg")))
            r.Field(d, QString::fromLatin1(item.id), item.left, 1, item.width);
    r.SumField(d, QStringLiteral("WFOSSZEGHUF"), QStringLiteral("OSSZEGHUF"), 330, 1, 80);
    r.SumField(d, QStringLiteral("WFKOSSZEGHUF"), QStringLiteral("KOSSZEGHUF"), 412, 1, 80);

    // The voucher footer's information text, as the voucher's rows set it.
    auto info = std::make_shared<QString>();
    d->OnEnter = [&r, &q, info, narrow](TWBand &) {
        auto text = [&q](const char *field) {
            return q.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        };
        const bool initiating = text("JELLEG") == QLatin1String("I");
        const bool linkedMissing = !initiating && q.FieldByName(QStringLiteral("PENZNEM")).IsNull();
        r.Set(QStringLiteral("WFNAPLO"), initiating || linkedMissing ? text("NAPLO") : QString());
        r.Set(QStringLiteral("WFBIZSZAM"),
              initiating || linkedMissing ? text("BIZSZAM") : QString());
        r.Set(QStringLiteral("WFESDAT"), initiating ? text("ESDATS") : QString());
        r.Set(QStringLiteral("WFSzoveg"), text("SZOVEG"));
        r.Set(QStringLiteral("WFHO"), initiating ? text("HO") : text("KHO"));
        r.Set(QStringLiteral("WFKDATUM"), initiating ? QString() : text("KDATUMS"));
        r.Set(QStringLiteral("WFKNAPLO"), initiating ? QString() : text("KNAPLO"));
        r.Set(QStringLiteral("WFKBIZSZAM"), initiating ? QString() : text("KBIZSZAM"));
        if (initiating)
            *info = narrow ? QStringLiteral("(Ebizszam:") + text("EBIZSZAM") + QStringLiteral(")")
                           : QStringLiteral("(Ebizszam:") + text("EBIZSZAM") +
                                 QStringLiteral("  Biz.kelte:") + text("BIZKELTES") +
                                 QStringLiteral("  Teljdat.:") + text("TELJDATS") +
                                 QStringLiteral(")");
        else if (linkedMissing)
            *info = QStringLiteral("(KAPCSOLODÓ BIZ. NINCS MEG!)");
    };

    const int balanceIndex = q.FieldByName(QStringLiteral("HUFE")).Index();
    // A footer: its caption, the two sums and the balance, which stands
    // under the debit column when above 0, else under the credit column
    // (the narrow list: "T " or "K " and the amount in one field).
    auto footer = [&r, narrow, balanceIndex](TWFooter *f, TWGroup *group, const QString &caption,
                                             const QString &prefix) {
        f->setObjectName(prefix == QLatin1String("SZ")  ? QStringLiteral("WFOOTER5")
                         : prefix == QLatin1String("P") ? QStringLiteral("WFOOTER4")
                                                        : QStringLiteral("WFOOTER6"));
        f->RepeatNewpage = false;
        const QString wf = QStringLiteral("WF") + prefix;
        r.Label(f, caption, 140, 2, 150);
        r.SumField(f, wf + QLatin1Char('T'), QStringLiteral("OSSZEGHUF"), 330, 2, 80);
        r.SumField(f, wf + QLatin1Char('K'), QStringLiteral("KOSSZEGHUF"), 412, 2, 80);
        r.Label(f, QStringLiteral("Egyenleg"), 260, 18, 60);
        if (narrow) {
            r.Field(f, wf + QLatin1Char('E'), 330, 18, 100);
        } else {
            r.Field(f, wf + QStringLiteral("KE"), 330, 18, 80);
            r.Field(f, wf + QStringLiteral("TE"), 412, 18, 80);
        }
        f->OnEnter = [&r, group, wf, narrow, balanceIndex](TWBand &) {
            const double balance = ToCents(group->Sum(balanceIndex));
            if (narrow) {
                r.Set(wf + QLatin1Char('E'),
                      balance > 0 ? QStringLiteral("T ") + MoneyText(balance)
                                  : QStringLiteral("K ") + MoneyText(std::fabs(balance)));
            } else {
                r.Set(wf + QStringLiteral("KE"), balance > 0 ? MoneyText(balance) : QString());
                r.Set(wf + QStringLiteral("TE"),
                      balance > 0 ? QString() : MoneyText(std::fabs(balance)));
            }
        };
    };
    TWFooter *vf = r.Footer(2 * kListLine + 6, voucher);
    footer(vf, voucher, QStringLiteral("Számla összesen:"), QStringLiteral("SZ"));
    r.Field(vf, QStringLiteral("WFEBIZSZAM"), 4, 34, 400);
    auto balanceEnter = vf->OnEnter;
    vf->OnEnter = [&r, info, balanceEnter](TWBand &band) {
        balanceEnter(band);
        r.Set(QStringLiteral("WFEBIZSZAM"), *info);
        info->clear();
    };
    vf->resize(kListWidth, 2 * kListLine + 20);
    footer(r.Footer(2 * kListLine + 6, partner), partner, QStringLiteral("Partner összesen:"),
           QStringLiteral("P"));
    footer(r.Footer(2 * kListLine + 6), r.main, QStringLiteral("Vég összesen:"),
           QStringLiteral("V"));
}

// --- the voucher totals with the ageing ------------------------------------

QString AgeingNote(const VszAnalParams &p)
{
    if (!p.openOnly)
        return p.overpaymentsOpen
                   ? QStringLiteral(
                         "A korosított kintlévőség sorok tartozik-követel forgalma "
                         "tartalmazza a kifizetett bizonylatokat és a túlfizetéseket is.")
                   : QStringLiteral("A korosított kintlévőség sorok tartozik-követel forgalma "
                                    "tartalmazza a kifizetett bizonylatokat is, de nem tartalmazza "
                                    "a  túlfizetéseket.");
    return p.overpaymentsOpen
               ? QStringLiteral("A korosított kintlévőség sorok tartozik-követel forgalma "
                                "tartalmazza a túlfizetéseket is, de nem tartalmazza a  kifizetett "
                                "bizonylatokat.")
               : QStringLiteral("A korosított kintlévőség sorok tartozik-követel forgalma nem "
                                "tartalmazza a kifizetett bizonylatokat és a túlfizetéseket sem.");
}

void VoucherList(ListFrame &r, TUniSQLQuery &q, TUniSQLDatabase &db, const VszAnalParams &p,
                 const VszAnalTables &tables, const HeaderTexts &t)
{
    TWHeader *page = r.GroupHeader(r.main, QStringLiteral("WHEADER1"), 140);
    page->RepeatNewpage = true;
    PageHeader(r, page,
               {"WFCEG", "WFFKSZ", "WFFKSZMEGNEV", "WFIELDKESZULT", "WFKELTE", "WFEV", "WFHOTOL",
                "WFHOIG", "WFCSAKNYITOTT", "WFDATUMTIP3", "WFDESDATTOL", "WFDESDATIG", "WFFELDELV",
                "WFMSZMASZK", "WFELOBIZ", "WFKIEBIZ"},
               t, p, QStringLiteral("Bizonylat összesen sorok"));
    if (p.CurrencyRun()) {
        r.Field(page, QStringLiteral("WFPENZNEM"), 500, 36, 40);
        r.Set(QStringLiteral("WFPENZNEM"), p.currency);
    }
    r.Label(page, QStringLiteral("Bizonylat"), 4, 116, 80);
    r.Label(page, QStringLiteral("Határidő"), 110, 116, 60);
    r.Label(page, QStringLiteral("Egyenleg"), 494, 116, 60);
    r.Label(page, QStringLiteral("Munkasz."), 180, 116, 60);
    r.Label(page, QStringLiteral("Ebizszam"), 244, 116, 80);

    TWGroup *partner = r.Group(QStringLiteral("WGROUP2"), QStringLiteral("PAZON"));
    TWHeader *ph = r.GroupHeader(partner, QStringLiteral("WHEADER2"), 22);
    PartnerHeaderFields(r, ph, "WFIELD8", "WFIELD9", "WFIELD10", "WFIELD11", "WFIELD15");
    ph->OnEnter = [&r, &q](TWBand &) {
        PartnerHeaderHints(r, q, "WFIELD8", "WFIELD9", "WFIELD10", "WFIELD11", "WFIELD15");
    };
    TWDetail *d = r.Detail(kListLine + 2, partner);
    d->setObjectName(QStringLiteral("WDETAIL1"));
    r.SumField(d, QStringLiteral("WFIELD16"), QStringLiteral("NAPLO"), 4, 1, 18);
    r.SumField(d, QStringLiteral("WFIELD12"), QStringLiteral("BIZSZAM"), 24, 1, 80);
    r.SumField(d, QStringLiteral("WFIELD1"), QStringLiteral("ESDAT"), 110, 1, 60);
    r.SumField(d, QStringLiteral("WFIELD4"), QStringLiteral("MSZ"), 180, 1, 60);
    r.SumField(d, QStringLiteral("WFIELD5"), QStringLiteral("EBIZSZAM"), 244, 1, 80);
    r.SumField(d, QStringLiteral("WFIELD2"), QStringLiteral("OSSZEGHUF"), 330, 1, 80);
    r.SumField(d, QStringLiteral("WFIELD3"), QStringLiteral("KOSSZEGHUF"), 412, 1, 80);
    r.SumField(d, QStringLiteral("WFIELD13"), QStringLiteral("HUFE"), 494, 1, 80);

    TWFooter *pf = r.Footer(kListLine + 6, partner);
    pf->setObjectName(QStringLiteral("WFOOTER1"));
    pf->RepeatNewpage = false;
    r.Label(pf, QStringLiteral("Partner összesen:"), 180, 2, 140);
    r.SumField(pf, QStringLiteral("WFIELD6"), QStringLiteral("OSSZEGHUF"), 330, 2, 80);
    r.SumField(pf, QStringLiteral("WFIELD7"), QStringLiteral("KOSSZEGHUF"), 412, 2, 80);
    r.SumField(pf, QStringLiteral("WFIELD14"), QStringLiteral("HUFE"), 494, 2, 80);

    TWFooter *rf = r.Footer(8 * kListLine + 8);
    rf->setObjectName(QStringLiteral("WFOOTER2"));
    rf->RepeatNewpage = false;
    r.Label(rf, QStringLiteral("Végösszesen:"), 180, 2, 140);
    r.SumField(rf, QStringLiteral("WFIELD17"), QStringLiteral("OSSZEGHUF"), 330, 2, 80);
    r.SumField(rf, QStringLiteral("WFIELD18"), QStringLiteral("KOSSZEGHUF"), 412, 2, 80);
    r.SumField(rf, QStringLiteral("WFIELD19"), QStringLiteral("HUFE"), 494, 2, 80);
    r.Label(rf, QStringLiteral("Ebből:"), 4, 2 + kListLine, 60);
    for (int k = 1; k <= 5; ++k) {
        const int top = 2 + (k + 1) * kListLine;
        r.Field(rf, QStringLiteral("WFNAPOK%1").arg(k), 180, top, 140);
        for (int c = 1; c <= 3; ++c)
            r.Field(rf, QStringLiteral("WFTULI%1%2").arg(k).arg(c), 248 + 82 * c, top, 80);
    }
    r.Field(rf, QStringLiteral("WFTULIINFO"), 4, 2 + 7 * kListLine, 610);

    // The ageing: every row in a bucket by its date, whatever its period
    // and partner; the first five buckets fill the lines.
    const Amounts a = AmountsOf(p);
    const QString date = DateColumn(p);
    TUniSQLQuery ageing;
    SqlOpen(ageing, db,
            QStringLiteral("SELECT T.NAP, SUM(") + a.debit + QStringLiteral(") AS T1, SUM(") +
                a.credit + QStringLiteral(") AS T2, ") +
                Directed(p, QStringLiteral("SUM(") + a.debit + QStringLiteral(")"),
                         QStringLiteral("SUM(") + a.credit + QStringLiteral(")")) +
                QStringLiteral(" AS T3 FROM ") + tables.ageing + QStringLiteral(" T JOIN ") +
                tables.lines + QStringLiteral(" A ON ") + date + QStringLiteral(">=T.DATUM1 AND ") +
                date + QStringLiteral("<T.DATUM2") +
                (p.openOnly ? QStringLiteral(" JOIN ") + tables.totals +
                                  QStringLiteral(" G ON G.EV=A.EV AND G.NAPLO=A.NAPLO AND "
                                                 "G.BIZSZAM=A.BIZSZAM")
                            : QString()) +
                QStringLiteral(" WHERE ") + date + QStringLiteral(">=") +
                FormatSqlDate(p.dateFrom) + QStringLiteral(" AND ") + date + QStringLiteral("<") +
                FormatSqlDate(p.dateTo) + OpenCondition(p) +
                QStringLiteral(" GROUP BY T.NAP ORDER BY T.NAP"));
    int line = 1;
    for (ageing.First(); !ageing.Eof() && line <= 5; ageing.Next(), ++line) {
        r.Set(QStringLiteral("WFNAPOK%1").arg(line),
              ageing.FieldByName(QStringLiteral("NAP")).AsString() +
                  QStringLiteral(" Napon túli "));
        for (int c = 1; c <= 3; ++c)
            r.Set(QStringLiteral("WFTULI%1%2").arg(line).arg(c),
                  MoneyText(ageing.FieldByName(QStringLiteral("T%1").arg(c)).AsFloat()));
    }
    r.Set(QStringLiteral("WFTULIINFO"), ageing.IsEmpty() ? QString() : AgeingNote(p));
}

// --- the partner totals ----------------------------------------------------

void PartnerList(ListFrame &r, TUniSQLQuery &q, const VszAnalParams &p, const HeaderTexts &t)
{
    TWHeader *page = r.GroupHeader(r.main, QStringLiteral("WHEADER3"), 140);
    page->RepeatNewpage = true;
    PageHeader(r, page,
               {"WFCEG2", "WFFKSZ2", "WFFKSZNEV2", "WFIELDKESZULT2", "WFKELTE2", "WFEV2",
                "WFHOTOL2", "WFHOIG2", "WFCSAKNYITOTT2", "WFDATUMTIP2", "WFDESDATTOL2",
                "WFDESDATIG2", "WFFELDELV2", "WFMSZMASZK2", "WFELOBIZ2", "WFKIEBIZ2"},
               t, p, QStringLiteral("Partner összesen sorok"));
    if (p.CurrencyRun()) {
        r.Field(page, QStringLiteral("WFPENZNEM2"), 500, 36, 40);
        r.Set(QStringLiteral("WFPENZNEM2"), p.currency);
    }
    r.Label(page, QStringLiteral("Partner"), 4, 116, 80);
    r.Label(page, QStringLiteral("Egyenleg"), 494, 116, 60);

    TWDetail *d = r.Detail(3 * kListLine + 4);
    d->setObjectName(QStringLiteral("WDETAIL2"));
    r.Label(d, QStringLiteral("Partner összesen:"), 180, 1, 140);
    r.SumField(d, QStringLiteral("WFIELD25"), QStringLiteral("HUF"), 330, 1, 80);
    r.SumField(d, QStringLiteral("WFIELD26"), QStringLiteral("KHUF"), 412, 1, 80);
    r.SumField(d, QStringLiteral("WFIELD27"), QStringLiteral("HUFE"), 494, 1, 80);
    r.Label(d, QStringLiteral("Pénznem:"), 4, 1 + kListLine, 50);
    r.SumField(d, QStringLiteral("WFIELD28"), QStringLiteral("PENZNEM"), 56, 1 + kListLine, 30);
    r.Label(d, QStringLiteral("Partner:"), 4, 1, 50);
    r.Field(d, QStringLiteral("WFIELD33"), 56, 1, 60);
    r.Field(d, QStringLiteral("WFIELD34"), 118, 1, 200);
    r.SumField(d, QStringLiteral("WFIELD35"), QStringLiteral("IRSZ"), 118, 1 + kListLine, 40);
    r.SumField(d, QStringLiteral("WFIELD36"), QStringLiteral("VAROS"), 160, 1 + kListLine, 120);
    r.SumField(d, QStringLiteral("WFIELD37"), QStringLiteral("CIM"), 282, 1 + kListLine, 200);
    if (!p.CurrencyRun())
        r.SumField(d, QStringLiteral("WFIELD38"), QStringLiteral("ADOSZAM_1"), 486, 1 + kListLine,
                   110);
    d->OnEnter = [&r, &q](TWBand &) {
        const QString pazon = q.FieldByName(QStringLiteral("PAZON")).AsString().trimmed();
        r.Set(QStringLiteral("WFIELD33"), pazon.isEmpty() ? QString() : ShownPartnerCode(pazon));
        r.Set(QStringLiteral("WFIELD34"),
              pazon.isEmpty() ? kNoPartner
                              : q.FieldByName(QStringLiteral("PNEV1")).AsString().trimmed());
    };
    TWFooter *rf = r.Footer(kListLine + 8);
    rf->setObjectName(QStringLiteral("WFOOTER3"));
    rf->RepeatNewpage = false;
    r.Label(rf, QStringLiteral("Végösszesen:"), 180, 4, 140);
    r.SumField(rf, QStringLiteral("WFIELD29"), QStringLiteral("HUF"), 330, 4, 80);
    r.SumField(rf, QStringLiteral("WFIELD31"), QStringLiteral("KHUF"), 412, 4, 80);
    r.SumField(rf, QStringLiteral("WFIELD30"), QStringLiteral("HUFE"), 494, 4, 80);
    r.Field(rf, QStringLiteral("WFIELD32"), 578, 4, 36);
    r.Set(QStringLiteral("WFIELD32"), p.CurrencyRun() ? p.currency : QStringLiteral("HUF"));
}

} // namespace

QString WriteVszAnalReport(TUniSQLDatabase &company, const VszAnalParams &p,
                           const VszAnalTables &tables, const ListingTarget &target)
{
    const QString name = VszAnalReportName(p);
    const Amounts a = AmountsOf(p);
    QString sql;
    if (p.kind == VszAnalKind::Items) {
        sql = QStringLiteral(
                  "SELECT A.PAZON, P.PNEV1, P.PNEV2, P.IRSZ, P.VAROS, P.CIM, A.EV, A.NAPLO, "
                  "A.BIZSZAM, A.ESDAT, A.TELJDAT, ") +
              a.debit + QStringLiteral(" AS OSSZEGHUF, ") + a.credit +
              QStringLiteral(" AS KOSSZEGHUF, ") + a.debit + QStringLiteral("-") + a.credit +
              QStringLiteral(" AS HUFE, A.MSZ, A.EBIZSZAM, A.HO, A.BIZKELTE, A.PENZNEM, "
                             "A.OSSZEGDEV, A.SZOVEG, A.JELLEG, A.KHO, A.KEV, A.KNAPLO, "
                             "A.KBIZSZAM, A.KDATUM, A.KPAZON, A.KEBIZSZAM, A.KPENZNEM, A.KMSZ, ") +
              a.totalDebit + QStringLiteral(" AS GHUF, ") + a.totalCredit +
              QStringLiteral(" AS GKHUF, ") + a.totalDebit + QStringLiteral("-") + a.totalCredit +
              QStringLiteral(" AS KHUFE, ") + Dmy(QStringLiteral("A.ESDAT")) +
              QStringLiteral(" AS ESDATS, ") + Dmy(QStringLiteral("A.KDATUM")) +
              QStringLiteral(" AS KDATUMS, ") + Dmy(QStringLiteral("A.BIZKELTE")) +
              QStringLiteral(" AS BIZKELTES, ") + Dmy(QStringLiteral("A.TELJDAT")) +
              QStringLiteral(" AS TELJDATS") + Selection(p, tables, true) +
              QStringLiteral(" ORDER BY ") + NameOrder(QStringLiteral("A")) + QStringLiteral(", ") +
              VoucherOrder(p.order, false) + QStringLiteral(", A.JELLEG, A.KDATUM");
    } else if (p.kind == VszAnalKind::VoucherTotals) {
        // Summed per voucher first, the partner's columns joined to the sums.
        const QString debit = QStringLiteral("SUM(") + a.debit + QStringLiteral(")");
        const QString credit = QStringLiteral("SUM(") + a.credit + QStringLiteral(")");
        sql = QStringLiteral("SELECT X.PAZON, P.PNEV1, P.PNEV2, P.IRSZ, P.VAROS, P.CIM, X.EV, "
                             "X.NAPLO, X.BIZSZAM, X.ESDAT, X.OSSZEGHUF, X.KOSSZEGHUF, X.HUFE, "
                             "X.MSZ, X.EBIZSZAM FROM (SELECT A.PAZON, A.EV, A.NAPLO, A.BIZSZAM, ") +
              Dmy(QStringLiteral("MAX(A.ESDAT)")) + QStringLiteral(" AS ESDAT, ") + debit +
              QStringLiteral(" AS OSSZEGHUF, ") + credit + QStringLiteral(" AS KOSSZEGHUF, ") +
              Directed(p, debit, credit) +
              QStringLiteral(" AS HUFE, MAX(A.MSZ) AS MSZ, MAX(A.EBIZSZAM) AS EBIZSZAM, "
                             "MAX(A.BIZKELTE) AS BIZKELTE") +
              Selection(p, tables, false) +
              QStringLiteral(" GROUP BY A.PAZON, A.EV, A.NAPLO, A.BIZSZAM) X LEFT JOIN PARTNER P "
                             "ON P.PAZON=X.PAZON ORDER BY ") +
              NameOrder(QStringLiteral("X")) + QStringLiteral(", ") + VoucherOrder(p.order, true);
    } else {
        const QString debit = QStringLiteral("SUM(") + a.debit + QStringLiteral(")");
        const QString credit = QStringLiteral("SUM(") + a.credit + QStringLiteral(")");
        sql = QStringLiteral("SELECT X.PAZON, X.PENZNEM, X.HUF, X.KHUF, X.HUFE, P.PNEV1, P.IRSZ, "
                             "P.VAROS, P.CIM, P.ADOSZAM_1 FROM (SELECT A.PAZON, A.PENZNEM, ") +
              debit + QStringLiteral(" AS HUF, ") + credit + QStringLiteral(" AS KHUF, ") +
              Directed(p, debit, credit) + QStringLiteral(" AS HUFE") +
              Selection(p, tables, false) +
              QStringLiteral(" GROUP BY A.PAZON, A.PENZNEM) X LEFT JOIN PARTNER P ON "
                             "P.PAZON=X.PAZON ORDER BY ") +
              NameOrder(QStringLiteral("X")) + QStringLiteral(", X.PENZNEM");
    }
    TUniSQLQuery q;
    SqlOpen(q, company, sql);
    for (const char *f : {"OSSZEGHUF", "KOSSZEGHUF", "HUFE", "HUF", "KHUF"})
        if (q.FindField(QString::fromLatin1(f)))
            FieldDisplays(q).SetCurrency(QString::fromLatin1(f));

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(name, QStringLiteral("Vevő / Szállító analitika"), &source);
    const HeaderTexts texts = Texts(company, p, name);
    if (p.kind == VszAnalKind::Items)
        ItemList(r, q, p, texts, name);
    else if (p.kind == VszAnalKind::VoucherTotals)
        VoucherList(r, q, company, p, tables, texts);
    else
        PartnerList(r, q, p, texts);
    r.Write(target, false);
    return name;
}

} // namespace wz
