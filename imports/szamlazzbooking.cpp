#include "imports/szamlazzbooking.h"

#include "core/settings/biginifile.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/voucherkey.h"
#include "core/text/texthelpers.h"
#include "imports/invoicevatgroups.h"
#include "masterdata/journals/journals.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/rates/exchangeratetable.h"
#include "masterdata/settlement/settlement.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/closing/monthclosing.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QDate>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <memory>

namespace wz {

namespace {

const QString kSzPartnerLow = QStringLiteral("10000000");
const QString kSzPartnerHigh = QStringLiteral("49999999");

QString szNumber(double value)
{
    return QString::number(value, 'f', 6);
}

bool szIsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The remark holds the marker and identifier, not followed by a digit.
bool remarkNamesCustomer(const QString &remark, const QString &marker, const QString &identifier)
{
    const QString id = identifier.trimmed();
    if (id.isEmpty())
        return false;
    const QString text = remark.toUpper();
    const QString needle = (marker + id).toUpper();
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
        const qsizetype after = at + needle.size();
        if (after >= text.size() || !szIsDigit(text.at(after)))
            return true;
    }
    return false;
}

bool sameCi(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool inPartnerRange(const QString &code)
{
    return code >= kSzPartnerLow && code <= kSzPartnerHigh;
}

QString typeWord(const QString &type)
{
    const QString t = type.trimmed().toUpper();
    if (t == QLatin1String("SZ"))
        return QStringLiteral("számla");
    if (t == QLatin1String("HS"))
        return QStringLiteral("helyesbítő");
    if (t == QLatin1String("SS"))
        return QStringLiteral("sztornó");
    return type;
}

// A field that is no number or date stops the run.
struct SzFieldError {
    QString text;
};

SzFieldError fieldError(const QString &invoice, int column, const QString &value)
{
    return {QStringLiteral("A(z) %1 számla \"%2\" mezője nem értelmezhető: %3")
                .arg(invoice, SzamlazzColumnNames().at(column), value)};
}

double amountOf(const QStringList &row, int column)
{
    const std::optional<double> v = ParseAmount(row.value(column));
    if (!v)
        throw fieldError(row.value(SzSzamlaszam), column, row.value(column));
    return *v;
}

// yyyy.mm.dd (or with "-" or "/"); an empty field is the empty date.
QDate dateOf(const QStringList &row, int column, bool required)
{
    const QString text = row.value(column).trimmed();
    if (text.isEmpty() && !required)
        return QDate(1900, 1, 1);
    const QDate d = QDate::fromString(NormalizeDateText(text), QStringLiteral("yyyy.MM.dd"));
    if (!d.isValid())
        throw fieldError(row.value(SzSzamlaszam), column, text);
    return d;
}

struct SzInvoice {
    QString number;
    QList<QStringList> rows;
};

QList<SzInvoice> invoicesOfPass(const QList<QStringList> &rows, bool corrections)
{
    QList<SzInvoice> invoices;
    for (const QStringList &row : rows) {
        const QString type = row.value(SzTipus).trimmed().toUpper();
        if (type == SzamlazzColumnNames().at(SzTipus).toUpper())
            continue;
        const bool correction = type == QLatin1String("HS") || type == QLatin1String("SS");
        if (correction != corrections)
            continue;
        const QString number = row.value(SzSzamlaszam);
        if (invoices.isEmpty() || invoices.last().number != number)
            invoices.append({number, {}});
        invoices.last().rows.append(row);
    }
    return invoices;
}

struct SzLine {
    QStringList row;
    double net = 0, vat = 0;
};

// What an invoice is booked with, worked out before the lock.
struct SzPlan {
    VoucherKey key;
    bool hasLinked = false;
    VoucherKey linked;
    QString payCode, vatType, exemptType, debit, revenue, vatAccount;
    QString userAccount, workNumber; // U and W
    QString currency, kind;
    QDate performed, issued, due;
    double rate = 1, net = 0, gross = 0;
    QList<SzLine> lines;
};

class SzamlazzBooker {
public:
    SzamlazzBooker(TUniSQLDatabase &db, const QList<SzamlazzRule> &rules,
                   const SzamlazzBookingContext &ctx)
        : m_db(db), m_rules(rules), m_ctx(ctx)
    {
        m_attachments =
            !ColumnType(db, QStringLiteral("mellekl"), QStringLiteral("stol")).isEmpty();
        m_lock = kVoucherStoreLock + QStringLiteral(", PARTNER WRITE");
        if (m_attachments)
            m_lock += QStringLiteral(", MELLEKL WRITE");
        readPartners(QString());
    }

    // False when the run must stop (result.error set).
    bool book(const SzInvoice &inv, bool secondPass, SzamlazzBookingResult &result)
    {
        ++result.read;
        try {
            SzPlan plan;
            if (!prepare(inv, secondPass, plan, result))
                return result.error.isEmpty();
            QString partnerText, newPartner;
            bool exists = false, noCode = false;
            std::unique_ptr<TPendingStore> pending;
            WriteUnderTableLock(
                m_db, m_lock,
                [&] {
                    RecoverPendingStores(m_db);
                    if (VoucherNumberStored(m_db, plan.key)) {
                        exists = true;
                        return;
                    }
                    const QString code = partner(inv, plan, partnerText, newPartner);
                    if (code.isEmpty()) {
                        noCode = true;
                        return;
                    }
                    // The journal's counter moves past the invoice's number last.
                    pending = TPendingStore::NewVoucher(
                        m_db, plan.key,
                        CounterPast(m_db, plan.key.year, plan.key.journal, plan.key.number));
                    write(plan, code);
                    pending->Written();
                    pending->Finish();
                },
                [&] {
                    if (pending) {
                        pending->Undo(plan.hasLinked ? QList<VoucherKey>{plan.linked}
                                                     : QList<VoucherKey>{});
                        if (m_attachments)
                            SqlExec(m_db, QStringLiteral("DELETE FROM MELLEKL WHERE ") +
                                              VoucherKeyCondition(plan.key));
                    }
                    if (!newPartner.isEmpty()) {
                        m_partners.erase(newPartner);
                        SqlExec(m_db, QStringLiteral("DELETE FROM PARTNER WHERE PAZON=':P'"),
                                {{QStringLiteral("P"), newPartner}});
                    }
                });
            if (exists) {
                memo(inv.number + QStringLiteral(": ") + QString::number(plan.key.year) +
                     QLatin1Char(' ') + plan.key.journal + QLatin1Char(' ') + plan.key.number +
                     QStringLiteral(" bizonylat már létezik, nem lett felülírva!"));
                return true;
            }
            if (noCode) {
                memo(inv.number + QStringLiteral(": nincs több szabad partnerkód (") +
                     kSzPartnerLow + QLatin1Char('-') + kSzPartnerHigh +
                     QStringLiteral("), a számla nem lett rögzítve."));
                return true;
            }
            if (!newPartner.isEmpty())
                ++result.newPartners;
            ++result.vouchers;
            memo(inv.number + QStringLiteral(": ") + typeWord(inv.rows.first().value(SzTipus)) +
                 QStringLiteral(" bizonylat rögzítve ") + plan.key.number +
                 QStringLiteral(" számon. ") + partnerText);
            storeRate(inv, plan);
            return true;
        } catch (const SzFieldError &e) {
            result.error = e.text;
        } catch (const EMessageError &e) {
            result.error = e.Message();
        }
        return false;
    }

private:
    void memo(const QString &line)
    {
        if (m_ctx.memo)
            m_ctx.memo(line);
    }

    // The values of the invoice; false when it is skipped (with its memo
    // line) or the run stops (result.error).
    bool prepare(const SzInvoice &inv, bool secondPass, SzPlan &plan, SzamlazzBookingResult &result)
    {
        const QStringList &first = inv.rows.first();
        const QString performedText = first.value(SzTeljesites);
        bool yearOk = false;
        const int year = performedText.left(4).toInt(&yearOk);
        if (!yearOk)
            throw fieldError(inv.number, SzTeljesites, performedText);
        const QString number = VoucherNumberFromInvoice(m_ctx.settings.pattern, inv.number);
        if (number.isEmpty()) {
            result.error =
                QStringLiteral("A feldolgozást nem lehet folytatni, mert a csv "
                               "állományban lévő számlaszám formátuma nem  megfelelő: ") +
                inv.number;
            return false;
        }
        const QString type = first.value(SzTipus);
        const QString payMethod = first.value(SzFizmod);
        const SzamlazzRule *rule =
            FindSzamlazzRule(m_rules, type, payMethod, first.value(SzDevizanem));
        if (!secondPass) {
            if (!rule) {
                memo(inv.number +
                     QStringLiteral(": A számlához nincs könyvelési szabály megadva. "
                                    "Fiz.mód: ") +
                     payMethod + QStringLiteral(", Szla.tip.: ") + typeWord(type));
                return false;
            }
            plan.key.journal = rule->naplo.trimmed().toUpper();
            plan.payCode = rule->fizmodk;
            plan.vatType = rule->afatip.trimmed();
            plan.exemptType = rule->afatip2.trimmed();
            plan.debit = rule->tartozik.trimmed();
            plan.revenue = rule->nettok.trimmed();
            plan.vatAccount = rule->afak.trimmed();
        } else if (!linkCorrection(inv, rule, number, plan)) {
            return false;
        }
        plan.key.year = year;
        plan.key.number = number;

        plan.rate = amountOf(first, SzArfolyam);
        if (std::fabs(plan.rate) < 0.0001)
            plan.rate = 1;
        plan.net = amountOf(first, SzNettoOsszesen);
        plan.gross = amountOf(first, SzBruttoOsszesen);
        plan.performed = dateOf(first, SzTeljesites, true);
        plan.issued = dateOf(first, SzKelte, false);
        plan.due = dateOf(first, SzHatarido, false);
        for (const QStringList &row : inv.rows)
            plan.lines.append({row, amountOf(row, SzTetelNetto), amountOf(row, SzTetelAfa)});
        const QString currency = first.value(SzDevizanem).trimmed().toUpper();
        plan.currency = currency == QLatin1String("FT") ? QStringLiteral("HUF") : currency;
        if (plan.key.journal.startsWith(QLatin1Char('K')))
            plan.kind = plan.gross >= 0 ? QStringLiteral("KI") : QStringLiteral("KJ");
        else
            plan.kind = QStringLiteral("PT");

        if (IsMonthClosed(m_db, MonthLockCodeType, QString::number(year), plan.performed.month()) ==
            QLatin1String("I")) {
            memo(inv.number + QStringLiteral(": Lezárt hónap! A bizonylat nem lett rögzítve: ") +
                 QString::number(year) + QLatin1Char(' ') + plan.key.journal + QLatin1Char(' ') +
                 number);
            return false;
        }
        if (m_ctx.journalAllowed && !m_ctx.journalAllowed(plan.key.journal)) {
            memo(inv.number +
                 QStringLiteral(": A felhasználónak nincs jogosultsága adatot "
                                "felvinni a(z) ") +
                 plan.key.journal + QStringLiteral(" naplóba, a bizonylat nem lett rögzítve."));
            return false;
        }
        if (plan.revenue == QLatin1String("???") && m_ctx.ini) {
            const PrefixAccounts p = PrefixAccountAndWorkNumber(
                *m_ctx.ini, inv.number, payMethod, first.value(SzRendelesszam).trimmed());
            plan.userAccount = p.account;
            plan.workNumber = p.workNumber;
        }
        return true;
    }

    // The voucher a correcting or storno invoice corrects, with its journal,
    // payment code, VAT type and accounts. False (after the memo line) when
    // it is not in the books.
    bool linkCorrection(const SzInvoice &inv, const SzamlazzRule *rule, const QString &number,
                        SzPlan &plan)
    {
        const QStringList &first = inv.rows.first();
        const QString corrected =
            VoucherNumberFromInvoice(m_ctx.settings.pattern, first.value(SzHivatkozas));
        auto missing = [&] {
            memo(inv.number + QStringLiteral(": ") + number +
                 QStringLiteral(" helyesbítő számla nem rögzíthető, mert a(z)") + corrected +
                 QStringLiteral(" helyesbített bizonylat nem található a könyvelésben!"));
            return false;
        };
        if (corrected.isEmpty())
            return missing();
        TUniSQLQuery q;
        SqlOpen(q, m_db,
                QStringLiteral("SELECT EV, TIPUS, BIZSZAM, ADATOK FROM BIZFEJ WHERE BIZSZAM=':N'"
                               " AND EXISTS (SELECT 1 FROM AFA2002 WHERE AFA2002.EV=BIZFEJ.EV AND"
                               " AFA2002.NAPLO=BIZFEJ.TIPUS AND AFA2002.BIZSZAM=BIZFEJ.BIZSZAM)"
                               " ORDER BY EV DESC LIMIT 1"),
                {{QStringLiteral("N"), corrected}});
        if (q.Eof())
            return missing();
        plan.hasLinked = true;
        plan.linked = {q.Fields(0).AsString().trimmed().toInt(), q.Fields(1).AsString().trimmed(),
                       q.Fields(2).AsString().trimmed()};
        plan.key.journal = plan.linked.journal;
        plan.payCode = q.Fields(3).AsString();
        q.Close();
        for (const SzamlazzRule &r : m_rules) {
            if (sameCi(r.naplo, plan.linked.journal) && sameCi(r.fizmod, first.value(SzFizmod))) {
                plan.payCode = r.fizmodk;
                break;
            }
        }
        plan.vatType =
            SqlValue(m_db,
                     QStringLiteral("SELECT AFATIPUS FROM AFA2002 WHERE ") +
                         VoucherKeyCondition(plan.linked, {.journal = QStringLiteral("NAPLO")}) +
                         QStringLiteral(" ORDER BY SORSZAM LIMIT 1"))
                .value_or(QString())
                .trimmed();
        plan.exemptType = rule ? rule->afatip2.trimmed() : QString();
        if (rule && rule->nettok.trimmed() == QLatin1String("???")) {
            plan.debit = rule->tartozik.trimmed();
            plan.revenue = rule->nettok.trimmed();
            plan.vatAccount = rule->afak.trimmed();
            return true;
        }
        const QString condition = VoucherKeyCondition(plan.linked);
        const std::optional<QString> debit =
            SqlValue(m_db, QStringLiteral("SELECT KONT1 FROM BIZTET WHERE ") + condition +
                               QStringLiteral(" ORDER BY SORSZAM LIMIT 1"));
        if (!debit)
            return missing();
        SqlOpen(q, m_db,
                QStringLiteral("SELECT MIN(KONT2), MAX(KONT2) FROM BIZTET WHERE ") + condition);
        const QString lowest = q.Fields(0).AsString().trimmed();
        const QString highest = q.Fields(1).AsString().trimmed();
        plan.debit = debit->trimmed();
        if (lowest.startsWith(QLatin1String("46"))) {
            plan.vatAccount = lowest;
            plan.revenue = highest;
        } else {
            plan.vatAccount = highest;
            plan.revenue = lowest;
        }
        return true;
    }

    // Every partner when `above` is empty, else the partners of the
    // import's range with codes above it.
    void readPartners(const QString &above)
    {
        TUniSQLQuery q;
        const QString columns = QStringLiteral("SELECT PAZON, PNEV1, PNEV2, ORSZAG, IRSZ, VAROS,"
                                               " CIM, ADOSZAM_1, MEGJ FROM PARTNER");
        if (above.isEmpty())
            SqlOpen(q, m_db, columns);
        else
            SqlOpen(q, m_db, columns + QStringLiteral(" WHERE PAZON>':A' AND PAZON<=':H'"),
                    {{QStringLiteral("A"), above}, {QStringLiteral("H"), kSzPartnerHigh}});
        for (q.First(); !q.Eof(); q.Next()) {
            auto f = [&q](int i) { return q.Fields(i).AsString(); };
            const QString code = f(0).trimmed();
            m_partners[code] = {code, f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8)};
        }
    }

    QString highestInRange() const
    {
        auto it = m_partners.upper_bound(kSzPartnerHigh);
        if (it == m_partners.begin())
            return QString();
        --it;
        return inPartnerRange(it->first) ? it->first : QString();
    }

    // Under the lock: the partner's code (a new partner written), empty when
    // the range is full.
    QString partner(const SzInvoice &inv, const SzPlan &plan, QString &text, QString &added)
    {
        // Partners that another workstation's import added meanwhile.
        const QString highest = highestInRange();
        readPartners(highest.isEmpty() ? QStringLiteral("0") : highest);
        const QStringList &row = inv.rows.first();
        const SzamlazzCustomer customer{row.value(SzVevoNev),    row.value(SzVevoAzonosito),
                                        row.value(SzVevoOrszag), row.value(SzVevoIrsz),
                                        row.value(SzVevoVaros),  row.value(SzVevoUtca),
                                        row.value(SzVevoAdoszam)};
        const QString id = customer.identifier.trimmed();
        const SzamlazzPartnerMatch match =
            MatchSzamlazzPartner(m_partners, customer, m_ctx.source.marker);
        if (match.partner) {
            static const QString kinds[] = {
                QStringLiteral("vevő: partnerkód alapján azonosítva "),
                QStringLiteral("vevő: partner név, cím, adószám alapján azonosítva "),
                QStringLiteral("vevő: adószám alapján azonosítva ")};
            text = id + QLatin1Char(' ') + kinds[match.kind] + match.partner->code +
                   QLatin1Char(' ') + match.partner->name1.trimmed();
            if (match.kind == 2)
                text += QLatin1Char(' ') + match.partner->taxNumber.trimmed();
            return match.partner->code;
        }
        const std::optional<QString> code =
            NextHundredPartnerCodeInRange(m_db, kSzPartnerLow, kSzPartnerHigh);
        if (!code || m_partners.count(*code))
            return QString();
        const auto [name1, name2] = SplitPartnerName(customer.name);
        QString country = customer.country.trimmed();
        if (country.isEmpty())
            country = QStringLiteral("HU");
        const SzamlazzPartner p{*code,
                                name1.left(40),
                                name2.left(39),
                                country.left(2),
                                customer.postalCode.trimmed().left(10),
                                customer.city.trimmed().left(35),
                                customer.street.trimmed().left(40),
                                customer.taxNumber.trimmed().left(15),
                                (m_ctx.source.marker + id).left(80)};
        const QString today = FormatSqlDate(m_ctx.now.date());
        SqlExec(m_db,
                QStringLiteral("INSERT INTO PARTNER (PAZON, PNEV1, PNEV2, ADOSZAM_1, IRSZ, ORSZAG,"
                               " VAROS, CIM, EUADOSZAM, NYELV, FIZMOD, HATIDO, AMENTES, ALLAPOT,"
                               " PENZNEM, MEGJ, FELH, FELDAT, MODDAT) VALUES (") +
                    SqlText(p.code) + QLatin1Char(',') + SqlText(p.name1) + QLatin1Char(',') +
                    SqlText(p.name2) + QLatin1Char(',') + SqlText(p.taxNumber) + QLatin1Char(',') +
                    SqlText(p.postalCode) + QLatin1Char(',') + SqlText(p.country) +
                    QLatin1Char(',') + SqlText(p.city) + QLatin1Char(',') + SqlText(p.street) +
                    QLatin1Char(',') + SqlText(row.value(SzVevoAdoszamEu).trimmed().left(16)) +
                    QLatin1Char(',') + SqlText(row.value(SzNyelv).trimmed().toUpper().left(2)) +
                    QStringLiteral(",'01',0,'N','E',") + SqlText(plan.currency) + QLatin1Char(',') +
                    SqlText(p.remark) + QStringLiteral(",'SZAML',") + today + QLatin1Char(',') +
                    today + QLatin1Char(')'));
        added = p.code;
        m_partners[p.code] = p;
        text = id + QStringLiteral(" vevő: új partner rögzítve ") + p.code + QLatin1Char(' ') +
               customer.name;
        return p.code;
    }

    // Under the lock: header, lines, attachments, VAT analytics, settlement.
    void write(const SzPlan &plan, const QString &partnerCode)
    {
        const VoucherKey &k = plan.key;
        // Attachment rows of a booking of this number that was cut off.
        if (m_attachments)
            SqlExec(m_db, QStringLiteral("DELETE FROM MELLEKL WHERE ") + VoucherKeyCondition(k));
        const QString now = FormatSqlDate(m_ctx.now.date());
        const QString user = SqlText(m_ctx.source.user.left(6));
        const double r = plan.rate;
        QString all2 = QStringLiteral(" ");
        if (k.journal.startsWith(QLatin1Char('P')))
            all2 = plan.lines.first().net >= 0 ? QStringLiteral("B") : QStringLiteral("K");
        SqlExec(m_db,
                QStringLiteral("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1,"
                               " DATUM2, DATUM3, PENZNEM, DEV1, DEV2, DEV3, DEV4, FT1, FT2, FT3,"
                               " FT4, SZOVEG1, SZOVEG2, SZOVEG3, SZOVEG4, EGYEBADATOK, KONYVELENDO,"
                               " KKAMAT, TARDEX, ALL1, UTALAS, FELSZOLITAS, ATVETT, LEV3, GEP,"
                               " ALL2, ADATOK, PERES, KISADOZO, FELDAT, MODDAT, FELH, JELLEG)"
                               " VALUES (") +
                    SqlText(k.journal) + QLatin1Char(',') + QString::number(k.year) +
                    QLatin1Char(',') + SqlText(k.number) + QLatin1Char(',') +
                    SqlText(plan.lines.first().row.value(SzSzamlaszam)) + QLatin1Char(',') +
                    QString::number(plan.performed.month()) + QLatin1Char(',') +
                    FormatSqlDate(plan.performed) + QLatin1Char(',') + FormatSqlDate(plan.issued) +
                    QLatin1Char(',') + FormatSqlDate(plan.due) + QLatin1Char(',') +
                    SqlText(plan.currency) + QLatin1Char(',') + szNumber(std::fabs(plan.net)) +
                    QLatin1Char(',') + szNumber(std::fabs(plan.gross)) + QLatin1Char(',') +
                    szNumber(plan.gross) + QStringLiteral(",0,") +
                    szNumber(std::fabs(plan.net) * r) + QLatin1Char(',') +
                    szNumber(std::fabs(plan.gross) * r) + QLatin1Char(',') +
                    szNumber(plan.gross * r) + QStringLiteral(",0,") + SqlText(m_ctx.source.label) +
                    QLatin1Char(',') + SqlText(m_ctx.fileText) +
                    QStringLiteral(",'','','',0,0,'0',' ',' ',' ',' ',' ',' ',") + SqlText(all2) +
                    QLatin1Char(',') + SqlText(plan.payCode) + QStringLiteral(",'N','N',") + now +
                    QLatin1Char(',') + now + QLatin1Char(',') + user + QLatin1Char(',') +
                    SqlText(plan.kind) + QLatin1Char(')'));

        int sorszam = 0, attachment = 0;
        const bool swapNegative = m_ctx.settings.normalStorno || !plan.userAccount.isEmpty();
        auto postingLine = [&](double amount, QString kont1, QString kont2, const QString &work,
                               const QString &text) {
            QString irany =
                plan.kind == QLatin1String("KJ") ? QStringLiteral("-") : QStringLiteral("+");
            if (plan.kind == QLatin1String("PT") && (plan.gross < 0 || amount < 0))
                irany = QStringLiteral("-");
            VoucherKey link{k.year, QString(), QString()};
            if (amount < 0 && plan.hasLinked)
                link = plan.linked;
            double dev = amount;
            if (dev < 0 && swapNegative) {
                std::swap(kont1, kont2);
                dev = -dev;
            }
            // A negative cash line is booked positive; on a cash account it
            // changes sides. A positive one stays as the rule has it.
            if (plan.kind == QLatin1String("PT") && amount < 0) {
                dev = std::fabs(dev);
                if (kont1.startsWith(QLatin1String("38")))
                    std::swap(kont1, kont2);
            }
            SqlExec(
                m_db,
                QStringLiteral("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, HO, SORSZAM, FT, DEV,"
                               " OSSZEGDEV, PAZON, GYAZON1, GYAZON2, GYAZON3, KAPCSBIZ_EV,"
                               " KAPCSBIZ_TIP, KAPCSBIZ_BSZ, KONT1, KONT2, KONT3, KONT4, JELLEG,"
                               " SZOVEG, IRANY, HIBAJEL, PNZNEM, FELDAT, MODDAT, FELH, GEP)"
                               " VALUES (") +
                    QString::number(k.year) + QLatin1Char(',') + SqlText(k.journal) +
                    QLatin1Char(',') + SqlText(k.number) + QLatin1Char(',') +
                    QString::number(plan.performed.month()) + QLatin1Char(',') +
                    QString::number(++sorszam) + QLatin1Char(',') + szNumber(dev * r) +
                    QLatin1Char(',') + szNumber(dev) + QLatin1Char(',') + szNumber(dev) +
                    QLatin1Char(',') + SqlText(partnerCode) + QLatin1Char(',') + SqlText(work) +
                    QStringLiteral(",' ',' ',") + QString::number(link.year) + QLatin1Char(',') +
                    SqlText(link.journal) + QLatin1Char(',') + SqlText(link.number) +
                    QLatin1Char(',') + SqlText(kont1) + QLatin1Char(',') + SqlText(kont2) +
                    QStringLiteral(",' ',' ',") + SqlText(plan.kind) + QLatin1Char(',') +
                    SqlText(text.left(40)) + QLatin1Char(',') + SqlText(irany) +
                    QStringLiteral(",' ',") + SqlText(plan.currency) + QLatin1Char(',') + now +
                    QLatin1Char(',') + now + QLatin1Char(',') + user + QStringLiteral(",' ')"));
            return std::pair{kont1, kont2};
        };

        const QString &u = plan.userAccount;
        const QString &w = plan.workNumber;
        for (const SzLine &line : plan.lines) {
            const QStringList &row = line.row;
            const QString item = row.value(SzTermek);
            QString revenue = row.value(SzTetelArbevetel).trimmed();
            if (revenue.isEmpty())
                revenue = plan.revenue != QLatin1String("???")
                              ? plan.revenue
                              : (m_ctx.ini ? ItemAccount(*m_ctx.ini, item) : QString());
            QString vatAccount = row.value(SzTetelArbevetelAfa).trimmed();
            if (vatAccount.isEmpty())
                vatAccount = plan.vatAccount;
            const QString event = row.value(SzTetelGazdEsemeny).trimmed();
            QString debit = plan.debit;
            if (u == QLatin1String("???") && !event.isEmpty())
                debit = event;
            else if (!u.isEmpty() && u != QLatin1String("???"))
                debit = u;
            const QString vatEvent = row.value(SzTetelAfaGazdEsemeny).trimmed();
            const bool hasOrder = !row.value(SzRendelesszam).trimmed().isEmpty();
            QString netWork = QStringLiteral(" ");
            if (!w.isEmpty() && hasOrder)
                netWork = w;
            else if (!u.isEmpty() && !vatEvent.isEmpty())
                netWork = vatEvent;
            else if (!w.isEmpty())
                netWork = w;
            const QString vatWork = (!u.isEmpty() && !vatEvent.isEmpty()) || !w.isEmpty()
                                        ? QStringLiteral("-")
                                        : QStringLiteral(" ");

            const auto [kont1, kont2] = postingLine(line.net, debit, revenue, netWork, item);
            const QString note = row.value(SzTetelMegjegyzes).trimmed();
            if (m_attachments && !note.isEmpty()) {
                const QString code = m_ctx.attachmentRules
                                         ? AttachmentCodeForAccount(*m_ctx.attachmentRules,
                                                                    line.net >= 0 ? kont2 : kont1)
                                         : QString();
                for (const auto &[from, to] : AttachmentRangesOfNote(note))
                    SqlExec(m_db, QStringLiteral("INSERT INTO MELLEKL (EV, TIPUS, BIZSZAM,"
                                                 " SORSZAM, KOD, STOL, SIG) VALUES (") +
                                      QString::number(k.year) + QLatin1Char(',') +
                                      SqlText(k.journal) + QLatin1Char(',') + SqlText(k.number) +
                                      QLatin1Char(',') + QString::number(++attachment) +
                                      QLatin1Char(',') + SqlText(code) + QLatin1Char(',') +
                                      SqlText(from) + QLatin1Char(',') + SqlText(to) +
                                      QLatin1Char(')'));
            }
            if (line.vat != 0)
                postingLine(line.vat, debit, vatAccount, vatWork, QStringLiteral("ÁFA"));
        }

        writeVatRows(plan, partnerCode);
        if (plan.hasLinked) {
            UpdateInvoiceSettlement(m_db, k.year, k.journal, k.number, false);
            UpdateInvoiceSettlement(m_db, plan.linked.year, plan.linked.journal, plan.linked.number,
                                    false);
        }
    }

    void writeVatRows(const SzPlan &plan, const QString &partnerCode)
    {
        struct Sum {
            QString rate;
            double net = 0, vat = 0;
        };
        QList<Sum> sums;
        for (const InvoiceVatGroup group : kInvoiceVatGroups) {
            QMap<std::pair<QString, QString>, Sum> byRate;
            for (const SzLine &l : plan.lines) {
                if (!InInvoiceVatGroup(group, l.net, l.vat))
                    continue;
                const QString rate = l.row.value(SzAfakulcs).trimmed();
                Sum &s = byRate[{l.row.value(SzDevizanem).trimmed().toUpper(), rate}];
                s.rate = rate;
                s.net += l.net;
                s.vat += l.vat;
            }
            for (const Sum &s : byRate) {
                if (!KeepInvoiceVatSum(group, s.vat))
                    continue;
                // Sums that two groups share give one row.
                const bool seen = std::any_of(sums.begin(), sums.end(), [&s](const Sum &o) {
                    return o.rate == s.rate && o.net == s.net && o.vat == s.vat;
                });
                if (!seen)
                    sums.append(s);
            }
        }
        const VoucherKey &k = plan.key;
        const QString teljdat = DateToDigits(plan.performed);
        int sorszam = 0;
        for (const Sum &s : sums) {
            const QString type = s.rate != QLatin1String("0") ? plan.vatType : plan.exemptType;
            const double netFt = s.net * plan.rate, vatFt = s.vat * plan.rate;
            SqlExec(
                m_db,
                QStringLiteral("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT,"
                               " AFATIPUS, AFASZ, PENZNEM, NETTODEV, AFADEV, BRUTTODEV, NETTOFT,"
                               " AFAFT, BRUTTOFT, TE, APPORT, EVA, MEGOSZT, PENZFORGAFA, EU,"
                               " EBIZSZAM, ELVIKIMUT, TENYLKIMUT, FL, TARTALEK) VALUES (") +
                    QString::number(k.year) + QLatin1Char(',') + SqlText(k.journal) +
                    QLatin1Char(',') + SqlText(k.number) + QLatin1Char(',') +
                    QString::number(++sorszam) + QLatin1Char(',') + SqlText(teljdat) +
                    QLatin1Char(',') + SqlText(type) + QLatin1Char(',') + SqlText(s.rate) +
                    QLatin1Char(',') + SqlText(plan.currency) + QLatin1Char(',') + szNumber(s.net) +
                    QLatin1Char(',') + szNumber(s.vat) + QLatin1Char(',') +
                    szNumber(s.net + s.vat) + QLatin1Char(',') + szNumber(netFt) +
                    QLatin1Char(',') + szNumber(vatFt) + QLatin1Char(',') +
                    szNumber(netFt + vatFt) + QStringLiteral(",'N','N','N','N','N',") +
                    SqlText(type.toUpper().contains(QLatin1String("EU")) ? QStringLiteral("I")
                                                                         : QStringLiteral("N")) +
                    QLatin1Char(',') + SqlText(plan.lines.first().row.value(SzSzamlaszam)) +
                    QLatin1Char(',') + SqlText(teljdat) + QStringLiteral(",'','F',") +
                    SqlText(QStringLiteral("  ") + partnerCode) + QLatin1Char(')'));
        }
    }

    // The rate of the invoice for its bank, once a day; the national bank's
    // rows and individual rates ("A_") are not the import's to write.
    void storeRate(const SzInvoice &inv, const SzPlan &plan)
    {
        if (!m_ctx.master || plan.rate == 1 || plan.rate <= 0)
            return;
        const QString bank = inv.rows.first().value(SzArfolyamBank).trimmed();
        const QString upper = bank.toUpper();
        if (bank.isEmpty() || upper == QLatin1String("MNB") || upper.contains(QLatin1String("A_")))
            return;
        AddExchangeRateIfMissing(*m_ctx.master, bank, plan.currency, plan.issued, 1, plan.rate, 0,
                                 0);
    }

    TUniSQLDatabase &m_db;
    const QList<SzamlazzRule> &m_rules;
    const SzamlazzBookingContext &m_ctx;
    bool m_attachments = false;
    QString m_lock;
    SzamlazzPartners m_partners;
};

} // namespace

std::pair<QString, QString> SplitPartnerName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.size() <= 40)
        return {trimmed, QString()};
    QString first;
    qsizetype pos = 0;
    while (pos < trimmed.size()) {
        const qsizetype blank = trimmed.indexOf(QLatin1Char(' '), pos);
        const qsizetype end = blank < 0 ? trimmed.size() : blank + 1;
        if (first.size() + (end - pos) > 40)
            break;
        first += trimmed.mid(pos, end - pos);
        pos = end;
    }
    return {first.trimmed(), trimmed.mid(pos).trimmed()};
}

QList<std::pair<QString, QString>> AttachmentRangesOfNote(const QString &note)
{
    QList<std::pair<QString, QString>> ranges;
    auto digitsAt = [&note](qsizetype &i) {
        const qsizetype start = i;
        while (i < note.size() && szIsDigit(note.at(i)))
            ++i;
        return note.mid(start, i - start);
    };
    qsizetype i = 0;
    while (i < note.size()) {
        if (!szIsDigit(note.at(i))) {
            ++i;
            continue;
        }
        const QString from = digitsAt(i);
        const qsizetype gapStart = i;
        while (i < note.size() && !szIsDigit(note.at(i)))
            ++i;
        const QString gap = note.mid(gapStart, i - gapStart).trimmed().toLower();
        QString to = from;
        if (i < note.size() &&
            (gap.contains(QLatin1Char('-')) || gap.contains(QStringLiteral("től")) ||
             gap.contains(QStringLiteral("töl")) || gap.contains(QStringLiteral("tól")) ||
             gap.contains(QStringLiteral("tol"))))
            to = digitsAt(i);
        ranges.append({from, to});
    }
    return ranges;
}

QString AttachmentCodeForAccount(const TAttachmentRules &rules, const QString &account)
{
    const QString wanted = QString(account).remove(QLatin1Char(' '));
    for (qsizetype i = 0; i < rules.Accounts.size() && i < rules.Codes.size(); ++i)
        if (QString(rules.Accounts.at(i)).remove(QLatin1Char(' ')) == wanted)
            return rules.Codes.at(i);
    return QString();
}

SzamlazzPartnerMatch MatchSzamlazzPartner(const SzamlazzPartners &partners,
                                          const SzamlazzCustomer &customer, const QString &marker)
{
    for (const auto &[code, p] : partners)
        if (inPartnerRange(code) && remarkNamesCustomer(p.remark, marker, customer.identifier))
            return {0, &p};
    const auto [name1, name2] = SplitPartnerName(customer.name);
    for (const auto &[code, p] : partners)
        if (inPartnerRange(code) && sameCi(p.name1, name1) && sameCi(p.name2, name2) &&
            sameCi(p.country, customer.country) && sameCi(p.postalCode, customer.postalCode) &&
            sameCi(p.city, customer.city) && sameCi(p.street, customer.street) &&
            sameCi(p.taxNumber, customer.taxNumber) &&
            !remarkNamesCustomer(p.remark, marker, customer.identifier))
            return {1, &p};
    const QString tax = customer.taxNumber.trimmed().left(8);
    for (const auto &[code, p] : partners) {
        const QString own = p.taxNumber.trimmed();
        if (own.size() >= 8 && std::any_of(own.begin(), own.end(), szIsDigit) &&
            own.left(8).compare(tax, Qt::CaseInsensitive) == 0)
            return {2, &p};
    }
    return {};
}

SzamlazzBookingResult BookSzamlazzInvoices(TUniSQLDatabase &company, const QList<QStringList> &rows,
                                           const QList<SzamlazzRule> &rules,
                                           const SzamlazzBookingContext &ctx)
{
    SzamlazzBookingResult result;
    auto memo = [&ctx](const QString &line) {
        if (ctx.memo)
            ctx.memo(line);
    };
    SzamlazzBooker booker(company, rules, ctx);
    for (const bool second : {false, true}) {
        if (second) {
            memo(QString());
            memo(QStringLiteral("Helyesbítő számlák:"));
        }
        for (const SzInvoice &inv : invoicesOfPass(rows, second))
            if (!booker.book(inv, second, result))
                return result;
    }
    memo(QString());
    memo(QStringLiteral("%1 számla beolvasva, %2 bizonylat rögzítve, %3 új partner adatai tárolva.")
             .arg(result.read)
             .arg(result.vouchers)
             .arg(result.newPartners));
    return result;
}

} // namespace wz
