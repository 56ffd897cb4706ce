#include "imports/navimportbooking.h"

#include "imports/invoicevatgroups.h"

#include "core/numbering/vouchernumber.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/voucherkey.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "masterdata/journals/journals.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/closing/monthclosing.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QMap>
#include <QStringBuilder>

#include <cmath>
#include <memory>
#include <tuple>

namespace wz {

namespace {

const QString kNavBookingLock = kVoucherStoreLock + QStringLiteral(", PARTNER WRITE, NAVIMPK WRITE,"
                                                                   " NAVIMPTETK WRITE");

struct StagedLine {
    QString number, kelte, adoszam;
    QString tetsorsz, modtetsorsz, modjelleg, megnev, adokulcs, afamentesseg, afatvhatkivul,
        belford, athartartkul, atharnemtartkul, afatart, tartozik, kovetel, afakont, afakod,
        megnevmnc;
    double net = 0, netHuf = 0, vat = 0, vatHuf = 0, rate = 0;
};

struct StagedInvoice {
    QString number, payCodeRaw, journal, kelte, teljesites, penznem, eadoszam, enev, eorszag,
        eirsz, evaros, ecim, eredeti, fizdatum;
    bool merged = false;
    double netDev = 0, netHuf = 0, grossDev = 0, grossHuf = 0;
    QList<StagedLine> lines;
};

// A booking stop: the run ends with this text, nothing of the invoice written.
struct BookingStop {
    QString text;
};

QString amountText(double value)
{
    return QString::number(value, 'f', 2);
}

QString dotted(const QString &date)
{
    return QString(date).replace(QLatin1Char('-'), QLatin1Char('.'));
}

QString sqlDate(const QString &date)
{
    const QString d = date.trimmed();
    return d.isEmpty() ? QStringLiteral("'1900-01-01'") : SqlText(QString(d).replace('.', '-'));
}

QList<StagedInvoice> readStaged(TUniSQLDatabase &db, const NavImportTables &tables)
{
    QList<StagedInvoice> invoices;
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT h.*, t.* FROM ") % QuoteSqlIdentifier(tables.head) %
                QStringLiteral(" h JOIN ") % QuoteSqlIdentifier(tables.lines) %
                QStringLiteral(" t ON t.szlasorszam=h.szlasorsz AND t.kelte=h.kelte AND"
                               " t.eadoszam=h.eadoszam WHERE UPPER(TRIM(h.konyvelheto))='I'"
                               " ORDER BY h.szlasorsz, h.kelte, h.eadoszam, t.tetsorsz"));
    auto s = [&q](const char *name) { return q.FieldByName(QLatin1String(name)).AsString(); };
    auto n = [&q](const char *name) { return q.FieldByName(QLatin1String(name)).AsFloat(); };
    for (q.First(); !q.Eof(); q.Next()) {
        if (invoices.isEmpty() || invoices.last().number != s("szlasorsz") ||
            invoices.last().kelte != s("kelte") || invoices.last().eadoszam != s("eadoszam")) {
            StagedInvoice i;
            i.number = s("szlasorsz");
            i.payCodeRaw = s("kfizmod");
            i.journal = s("knaplo").trimmed().toUpper();
            i.kelte = s("kelte");
            i.teljesites = s("teljesites");
            i.penznem = s("penznem");
            i.eadoszam = s("eadoszam");
            i.enev = s("enev");
            i.eorszag = s("eorszag");
            i.eirsz = s("eirsz");
            i.evaros = s("evaros");
            i.ecim = s("ecim");
            i.eredeti = s("eredetiszlaszam");
            i.fizdatum = s("fizdatum");
            i.merged = s("osszevonva").trimmed() == QLatin1String("I");
            i.netDev = n("nettodev");
            i.netHuf = n("nettohuf");
            i.grossDev = n("bruttodev");
            i.grossHuf = n("bruttohuf");
            invoices.append(i);
        }
        StagedLine l;
        l.tetsorsz = s("tetsorsz");
        l.modtetsorsz = s("modtetsorsz");
        l.modjelleg = s("modjelleg");
        l.megnev = s("megnev");
        l.adokulcs = s("adokulcs");
        l.afamentesseg = s("afamentesseg");
        l.afatvhatkivul = s("afatvhatkivul");
        l.belford = s("belford");
        l.athartartkul = s("athartartkul");
        l.atharnemtartkul = s("atharnemtartkul");
        l.afatart = s("afatart");
        l.tartozik = s("tartozik").trimmed();
        l.kovetel = s("kovetel").trimmed();
        l.afakont = s("afakont").trimmed();
        l.afakod = s("afakod").trimmed();
        l.megnevmnc = s("megnevmnc");
        l.net = n("tnettodev");
        l.netHuf = n("tnettohuf");
        l.vat = n("tafadev");
        l.vatHuf = n("tafahuf");
        l.rate = n("adokulcs");
        invoices.last().lines.append(l);
    }
    return invoices;
}

struct NumberPair {
    QString number, following;
};

NumberPair takeNumber(TUniSQLDatabase &db, int year, const QString &journal)
{
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT SZAMFORMA, KOVSZAM FROM BIZTIP WHERE EV=%1 AND AZON=':J'")
                .arg(year),
            {{QStringLiteral("J"), journal}});
    if (q.Eof())
        throw BookingStop{QStringLiteral("A megadott könyvelési napló nem található: %1 %2")
                              .arg(year)
                              .arg(journal)};
    const QString mask = q.FieldByName(QStringLiteral("SZAMFORMA")).AsString().trimmed();
    const QString counter = q.FieldByName(QStringLiteral("KOVSZAM")).AsString().trimmed();
    q.Close();
    NumberPair p;
    if (journal.startsWith(QLatin1Char('P'))) {
        if (counter.startsWith(QLatin1Char('K'))) {
            p.number = counter;
        } else {
            const QString highest =
                SqlValue(db,
                         QStringLiteral("SELECT MAX(BIZSZAM) FROM BIZFEJ WHERE EV=%1 AND"
                                        " TIPUS=':J' AND BIZSZAM LIKE 'K%'")
                             .arg(year),
                         {{QStringLiteral("J"), journal}})
                    .value_or(QString())
                    .trimmed();
            if (!highest.isEmpty()) {
                p.number = IncrementVoucherNumber(highest, mask);
            } else {
                const QString seed =
                    QStringLiteral("K") + mask.mid(1).replace(QLatin1Char('N'), QLatin1Char('0'));
                p.number = IncrementVoucherNumber(seed, mask);
            }
        }
    } else {
        p.number = counter;
    }
    // A number stored meanwhile (the counter set back, another path) is passed over.
    if (!p.number.trimmed().isEmpty())
        p.number = FreeVoucherNumber(db, year, journal, p.number, mask);
    p.following =
        p.number.trimmed().isEmpty() ? QString() : CounterAfter(db, year, journal, p.number);
    if (p.number.trimmed().isEmpty() || p.following.trimmed().isEmpty())
        throw BookingStop{
            QStringLiteral("Nem lehet lekönyvelni a számlát, mert a megadott könyvelési napló "
                           "biz.szám forma, következő biz.szám beállításai nem megfelelőek: %1 %2")
                .arg(year)
                .arg(journal)};
    return p;
}

struct VatRow {
    double rate = 0;
    QString reason, type;
    double net = 0, vat = 0, netHuf = 0, vatHuf = 0;
};

// The analytics of one invoice: credit lines, debit lines, zero-VAT lines.
QList<VatRow> vatRowsOf(const StagedInvoice &inv)
{
    QList<VatRow> rows;
    for (const InvoiceVatGroup group : kInvoiceVatGroups) {
        QMap<std::tuple<qint64, QString, QString>, VatRow> sums;
        for (const StagedLine &l : inv.lines) {
            if (!InInvoiceVatGroup(group, l.net, l.vat))
                continue;
            const qint64 rateKey = std::llround(l.rate * 10000);
            const auto key = std::make_tuple(
                rateKey, group == InvoiceVatGroup::ZeroVat ? l.afamentesseg : QString(), l.afakod);
            VatRow &r = sums[key];
            if (r.type.isEmpty() && r.net == 0 && r.vat == 0 && r.reason.isEmpty()) {
                r.rate = l.rate;
                r.type = l.afakod;
                r.reason = l.afamentesseg;
            } else if (l.afamentesseg < r.reason) {
                r.reason = l.afamentesseg;
            }
            r.net += l.net;
            r.vat += l.vat;
            r.netHuf += l.netHuf;
            r.vatHuf += l.vatHuf;
        }
        for (const VatRow &r : sums) {
            if (KeepInvoiceVatSum(group, r.vat))
                rows.append(r);
        }
    }
    return rows;
}

class InvoiceBooker {
public:
    InvoiceBooker(TUniSQLDatabase &db, const NavImportSettings &settings,
                  const NavBookingContext &ctx, NavBookingResult &result, int &lineNumber)
        : m_db(db), m_settings(settings), m_ctx(ctx), m_result(result), m_lineNumber(lineNumber)
    {
    }

    // Under the lock; returns the memo line, or empty when the invoice was booked before.
    QString book(const StagedInvoice &inv, int year, int month, QStringList &warnings)
    {
        if (SqlHasRow(m_db,
                      // No aliases: the locked tables are known by their names only.
                      QStringLiteral("SELECT 1 FROM NAVIMPK JOIN BIZFEJ ON BIZFEJ.EV=NAVIMPK.kev"
                                     " AND BIZFEJ.TIPUS=NAVIMPK.knaplo AND"
                                     " BIZFEJ.BIZSZAM=NAVIMPK.kbizszam WHERE"
                                     " NAVIMPK.szlasorsz=':NUM' AND NAVIMPK.kelte=':KELTE' AND"
                                     " NAVIMPK.adoszam=':ADO'"),
                      {{QStringLiteral("NUM"), inv.number},
                       {QStringLiteral("KELTE"), inv.kelte},
                       {QStringLiteral("ADO"), inv.eadoszam}}))
            return QString();
        const NumberPair numbers = takeNumber(m_db, year, inv.journal);
        m_key = {year, inv.journal, numbers.number};
        if (VoucherNumberStored(m_db, m_key))
            throw BookingStop{QStringLiteral("A lekönyvelés nem lehetséges, mert a következő "
                                             "bizonylat már létezik a könyvelésben: %1 %2 %3")
                                  .arg(year)
                                  .arg(inv.journal, numbers.number)};
        m_pending = TPendingStore::NewVoucher(m_db, m_key, numbers.following);
        const QString payCode = (QStringLiteral("0") + inv.payCodeRaw.trimmed()).right(2);
        QString currency = inv.penznem.trimmed().toUpper();
        if (currency.isEmpty() || currency == QLatin1String("FT"))
            currency = QStringLiteral("HUF");
        const QChar first = inv.journal.isEmpty() ? QChar() : inv.journal.at(0);
        const QString kind = first == QLatin1Char('K')   ? QStringLiteral("KI")
                             : first == QLatin1Char('P') ? QStringLiteral("PT")
                                                         : QStringLiteral("BE");
        const bool round = m_settings.roundLines;
        const QString now = SqlText(m_ctx.now.toString(QStringLiteral("yyyy-MM-dd")));
        const QString today = m_ctx.now.toString(QStringLiteral("yyyy.MM.dd"));
        const QString gep = QStringLiteral("' '");
        const QString felh = SqlText(m_ctx.user.left(6));

        SqlExec(
            m_db,
            QStringLiteral(
                "INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1, DATUM2, DATUM3,"
                " PENZNEM, DEV1, DEV2, DEV3, DEV4, FT1, FT2, FT3, FT4, SZOVEG1, SZOVEG2,"
                " SZOVEG3, SZOVEG4, EGYEBADATOK, KONYVELENDO, ALL1, ALL2, UTALAS, FELSZOLITAS,"
                " ATVETT, LEV3, GEP, KKAMAT, TARDEX, ADATOK, PERES, FELDAT, MODDAT, FELH,"
                " JELLEG, KISADOZO) VALUES (") %
                SqlText(inv.journal) % QLatin1Char(',') % QString::number(year) % QLatin1Char(',') %
                SqlText(numbers.number) % QLatin1Char(',') % SqlText(inv.number.left(60)) %
                QLatin1Char(',') % QString::number(month) % QLatin1Char(',') %
                sqlDate(inv.teljesites) % QLatin1Char(',') % sqlDate(inv.kelte) % QLatin1Char(',') %
                sqlDate(inv.fizdatum) % QLatin1Char(',') % SqlText(currency) % QLatin1Char(',') %
                amountText(RoundAmount(currency, std::fabs(inv.netDev), round)) % QLatin1Char(',') %
                amountText(RoundAmount(currency, std::fabs(inv.grossDev), round)) %
                QLatin1Char(',') % amountText(RoundAmount(currency, inv.grossDev, round)) %
                QStringLiteral(",0,") %
                amountText(RoundAmount(QStringLiteral("HUF"), inv.netHuf, round)) %
                QLatin1Char(',') %
                amountText(RoundAmount(QStringLiteral("HUF"), inv.grossHuf, round)) %
                QLatin1Char(',') %
                amountText(RoundAmount(QStringLiteral("HUF"), inv.grossHuf, round)) %
                QStringLiteral(",0,") %
                SqlText(QStringLiteral("NAV online számla átvétel ") +
                        m_ctx.now.toString(QStringLiteral("yyyy.MM.dd"))) %
                QStringLiteral(",'','','','',0,' ',' ',' ',' ',' ',' ',") % gep %
                QStringLiteral(",0,'0',") % SqlText(payCode) % QStringLiteral(",'N',") % now %
                QLatin1Char(',') % now % QLatin1Char(',') % felh % QLatin1Char(',') %
                SqlText(kind) % QStringLiteral(",'N')"));

        const QString partner = supplier(inv, currency, now, felh);

        const bool modifying =
            !inv.eredeti.trimmed().isEmpty() && inv.eredeti.trimmed() != QLatin1String("-");
        const QString irany = kind == QLatin1String("BE") || inv.grossDev >= 0
                                  ? QStringLiteral("-")
                                  : QStringLiteral("+");
        auto postingLine = [&](double dev, double ft, const QString &kont1, const QString &kont2,
                               const QString &text) {
            const double roundedDev = RoundAmount(currency, dev, round);
            SqlExec(m_db,
                    QStringLiteral("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV,"
                                   " OSSZEGDEV, PAZON, GYAZON1, GYAZON2, GYAZON3, KONT3, KONT4,"
                                   " HIBAJEL, KONT1, KONT2, KAPCSBIZ_EV, KAPCSBIZ_TIP,"
                                   " KAPCSBIZ_BSZ, JELLEG, SZOVEG, IRANY, PNZNEM, FELDAT, MODDAT,"
                                   " FELH, GEP) VALUES (") %
                        SqlText(inv.journal) % QLatin1Char(',') % QString::number(year) %
                        QLatin1Char(',') % SqlText(numbers.number) % QLatin1Char(',') %
                        QString::number(++m_lineNumber) % QLatin1Char(',') %
                        QString::number(month) % QLatin1Char(',') %
                        amountText(RoundAmount(QStringLiteral("HUF"), ft, round)) %
                        QLatin1Char(',') % amountText(roundedDev) % QLatin1Char(',') %
                        amountText(RoundAmount(currency, roundedDev, round)) % QLatin1Char(',') %
                        SqlText(partner) % QStringLiteral(",' ',' ',' ',' ',' ',' ',") %
                        SqlText(kont1) % QLatin1Char(',') % SqlText(kont2) % QLatin1Char(',') %
                        QString::number(modifying ? 0 : year) % QStringLiteral(",'','',") %
                        SqlText(kind) % QLatin1Char(',') % SqlText(text.left(40)) %
                        QLatin1Char(',') % SqlText(irany) % QLatin1Char(',') % SqlText(currency) %
                        QLatin1Char(',') % now % QLatin1Char(',') % now % QLatin1Char(',') % felh %
                        QLatin1Char(',') % gep % QLatin1Char(')'));
        };
        auto pair = [&](const StagedLine &l) {
            if (modifying)
                postingLine(l.net, l.netHuf, l.kovetel, l.tartozik, l.megnev);
            else
                postingLine(l.net, l.netHuf, l.tartozik, l.kovetel, l.megnev);
            if (l.vat != 0) {
                if (modifying)
                    postingLine(l.vat, l.vatHuf, l.kovetel, l.afakont, QStringLiteral("ÁFA"));
                else
                    postingLine(l.vat, l.vatHuf, l.afakont, l.kovetel, QStringLiteral("ÁFA"));
            }
        };
        if (inv.merged) {
            StagedLine m;
            m.megnev = QStringLiteral("összevont tétel");
            for (const StagedLine &l : inv.lines) {
                m.net += l.net;
                m.netHuf += l.netHuf;
                m.vat += l.vat;
                m.vatHuf += l.vatHuf;
                m.tartozik = qMax(m.tartozik, l.tartozik);
                m.kovetel = qMax(m.kovetel, l.kovetel);
                m.afakont = qMax(m.afakont, l.afakont);
            }
            pair(m);
        } else {
            for (const StagedLine &l : inv.lines)
                pair(l);
        }

        for (const StagedLine &l : inv.lines) {
            QStringList v{inv.number,    inv.kelte,      inv.eadoszam,     l.tetsorsz,
                          l.modtetsorsz, l.modjelleg,    l.megnev,         l.adokulcs,
                          l.afamentesseg, l.afatvhatkivul, l.belford,      l.athartartkul,
                          l.atharnemtartkul, l.afatart,  l.tartozik,       l.kovetel,
                          l.afakont,     l.afakod,       l.megnevmnc,      today};
            QString sql = QStringLiteral("INSERT INTO NAVIMPTETK VALUES (");
            for (int i = 0; i < v.size(); ++i)
                sql += (i ? QStringLiteral(",") : QString()) + SqlText(v.at(i));
            SqlExec(m_db, sql + QLatin1Char(')'));
        }

        if (inv.number.left(60) != inv.number)
            warnings << QStringLiteral("A könyvelésben letárolt eredeti biz.szám nem egyezik meg "
                                       "az éppen könyvelés alatt lévő számla sorszámával: ") +
                            inv.number;

        const QString teljdat = QString(dotted(inv.teljesites.trimmed().isEmpty()
                                                   ? inv.kelte
                                                   : inv.teljesites))
                                    .remove(QLatin1Char('.'));
        int sorszam = 0;
        for (const VatRow &r : vatRowsOf(inv)) {
            const double nd = RoundAmount(currency, r.net, round);
            const double vd = RoundAmount(currency, r.vat, round);
            const double nf = RoundAmount(QStringLiteral("HUF"), r.netHuf, round);
            const double vf = RoundAmount(QStringLiteral("HUF"), r.vatHuf, round);
            SqlExec(m_db,
                    QStringLiteral("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT,"
                                   " AFATIPUS, AFASZ, PENZNEM, NETTODEV, AFADEV, BRUTTODEV,"
                                   " NETTOFT, AFAFT, BRUTTOFT, TE, APPORT, EVA, MEGOSZT,"
                                   " PENZFORGAFA, EU, EBIZSZAM, ELVIKIMUT, TENYLKIMUT, FL,"
                                   " TARTALEK) VALUES (") %
                        QString::number(year) % QLatin1Char(',') % SqlText(inv.journal) %
                        QLatin1Char(',') % SqlText(numbers.number) % QLatin1Char(',') %
                        QString::number(++sorszam) % QLatin1Char(',') % SqlText(teljdat) %
                        QLatin1Char(',') % SqlText(r.type) % QLatin1Char(',') %
                        SqlText(QString::number(std::llround(r.rate * 100))) % QLatin1Char(',') %
                        SqlText(currency) % QLatin1Char(',') % amountText(nd) % QLatin1Char(',') %
                        amountText(vd) % QLatin1Char(',') %
                        amountText(RoundAmount(currency, nd + vd, round)) % QLatin1Char(',') %
                        amountText(nf) % QLatin1Char(',') % amountText(vf) % QLatin1Char(',') %
                        amountText(RoundAmount(QStringLiteral("HUF"), nf + vf, round)) %
                        QStringLiteral(",'N','N','N','N','N',") %
                        SqlText(r.reason.toUpper().contains(QLatin1String("EU")) ? "I" : "N") %
                        QLatin1Char(',') % SqlText(inv.number.left(60)) % QLatin1Char(',') %
                        SqlText(teljdat) % QStringLiteral(",'','L',") %
                        SqlText(QStringLiteral("  ") + partner) % QLatin1Char(')'));
        }

        SqlExec(m_db,
                QStringLiteral("INSERT INTO NAVIMPK VALUES (%1, ").arg(year) % SqlText(inv.journal) %
                    QLatin1Char(',') % SqlText(numbers.number) % QLatin1Char(',') %
                    SqlText(inv.number) % QLatin1Char(',') % SqlText(payCode) % QLatin1Char(',') %
                    SqlText(inv.kelte) % QLatin1Char(',') % SqlText(inv.teljesites) %
                    QLatin1Char(',') % SqlText(inv.fizdatum) % QLatin1Char(',') %
                    SqlText(inv.penznem) % QLatin1Char(',') % SqlText(inv.eadoszam) %
                    QLatin1Char(',') % SqlText(inv.enev) % QLatin1Char(',') % SqlText(today) %
                    QLatin1Char(')'));
        // The counter last, so that a failure above leaves it alone.
        m_pending->Written();
        m_pending->Finish();
        return inv.number % QStringLiteral(" bizonylat rögzítve: ") % QString::number(year) %
               QLatin1Char(' ') % inv.journal % QLatin1Char(' ') % numbers.number %
               QStringLiteral(" számon. ") % m_supplierText;
    }

    // Removes what was written for the invoice, still under the lock.
    void undo(const StagedInvoice &inv)
    {
        if (!m_pending)
            return;
        m_pending->Undo();
        const QList<SqlParam> p{{QStringLiteral("NUM"), inv.number},
                                {QStringLiteral("KELTE"), inv.kelte},
                                {QStringLiteral("ADO"), inv.eadoszam}};
        SqlExec(m_db,
                QStringLiteral("DELETE FROM NAVIMPTETK WHERE szlasorszam=':NUM' AND"
                               " kelte=':KELTE' AND adoszam=':ADO'"),
                p);
        SqlExec(m_db,
                QStringLiteral("DELETE FROM NAVIMPK WHERE szlasorsz=':NUM' AND kelte=':KELTE'"
                               " AND adoszam=':ADO'"),
                p);
    }

private:
    QString supplier(const StagedInvoice &inv, const QString &currency, const QString &now,
                     const QString &felh)
    {
        const QString tax = inv.eadoszam.trimmed();
        if (tax.size() >= 8) {
            TUniSQLQuery q;
            SqlOpen(q, m_db,
                    QStringLiteral("SELECT PAZON, PNEV1 FROM PARTNER WHERE TRIM(ADOSZAM_1) LIKE ") +
                        SqlLikePrefix(tax.left(8)) + QStringLiteral(" ORDER BY PAZON LIMIT 1"));
            if (!q.Eof()) {
                const QString code = q.FieldByName(QStringLiteral("PAZON")).AsString().trimmed();
                m_supplierText = tax % QLatin1Char(' ') % inv.enev % QLatin1Char(' ') %
                                 QStringLiteral("szállító azonosítva: ") % code %
                                 QLatin1Char(' ') %
                                 q.FieldByName(QStringLiteral("PNEV1")).AsString().trimmed();
                return code;
            }
        }
        const std::optional<QString> code = NextHundredPartnerCode(m_db);
        if (!code)
            throw BookingStop{QStringLiteral("Nincs több szabad partnerkód.")};
        SqlExec(m_db,
                QStringLiteral("INSERT INTO PARTNER (PAZON, PNEV1, PNEV2, ADOSZAM_1, IRSZ, ORSZAG,"
                               " VAROS, CIM, JELLEG, EUADOSZAM, NYELV, FIZMOD, HATIDO, AMENTES,"
                               " ALLAPOT, PENZNEM, FELH, FELDAT, MODDAT) VALUES (") %
                    SqlText(*code) % QLatin1Char(',') % SqlText(inv.enev.left(40)) %
                    QLatin1Char(',') % SqlText(inv.enev.mid(40, 39)) % QLatin1Char(',') %
                    SqlText(inv.eadoszam.left(15)) % QLatin1Char(',') %
                    SqlText(inv.eirsz.trimmed().left(10)) % QLatin1Char(',') %
                    SqlText(inv.eorszag.trimmed().left(2)) % QLatin1Char(',') %
                    SqlText(inv.evaros.trimmed().left(35)) % QLatin1Char(',') %
                    SqlText(inv.ecim.left(40)) % QStringLiteral(",'S','','HU','01',0,'N','E',") %
                    SqlText(currency) % QLatin1Char(',') % felh % QLatin1Char(',') % now %
                    QLatin1Char(',') % now % QLatin1Char(')'));
        ++m_result.newPartners;
        m_supplierText = tax % QStringLiteral(" szállító: új partner rögzítve ") % *code %
                         QLatin1Char(' ') % inv.enev;
        return *code;
    }

    TUniSQLDatabase &m_db;
    const NavImportSettings &m_settings;
    const NavBookingContext &m_ctx;
    NavBookingResult &m_result;
    int &m_lineNumber;
    VoucherKey m_key;
    std::unique_ptr<TPendingStore> m_pending; // once the invoice's voucher is being written
    QString m_supplierText;
};

} // namespace

double RoundAmount(const QString &currency, double amount, bool round)
{
    if (!round)
        return amount;
    const QString c = currency.trimmed().toUpper();
    if (c == QLatin1String("HUF") || c == QLatin1String("FT") || c == QLatin1String("FORINT"))
        return RoundHalfEven(amount);
    return ToCents(amount);
}

QString ApprovalToStore(const QString &approval, const QString &debit, const QString &credit,
                        const QString &vatAccount, const QString &vatType)
{
    if (approval == QLatin1String("I") &&
        (debit.trimmed().isEmpty() || credit.trimmed().isEmpty() ||
         vatAccount.trimmed().isEmpty() || vatType.trimmed().isEmpty()))
        return QStringLiteral("N");
    return approval;
}

void UpdateBookableFlags(TUniSQLDatabase &db, const NavImportTables &tables)
{
    const QString head = QuoteSqlIdentifier(tables.head);
    const QString lines = QuoteSqlIdentifier(tables.lines);
    SqlExec(db, QStringLiteral("UPDATE ") + head +
                    QStringLiteral(" SET konyvelheto='I' WHERE konyvelheto IS NULL OR"
                                   " konyvelheto<>'K'"));
    SqlExec(db, QStringLiteral("UPDATE ") + head +
                    QStringLiteral(" h SET h.konyvelheto='N' WHERE h.konyvelheto='I' AND EXISTS"
                                   " (SELECT 1 FROM ") +
                    lines +
                    QStringLiteral(" t WHERE t.szlasorszam=h.szlasorsz AND t.kelte=h.kelte AND"
                                   " t.eadoszam=h.eadoszam AND (TRIM(t.tartozik)='' OR"
                                   " TRIM(t.kovetel)='' OR TRIM(t.afakont)='' OR"
                                   " t.jovahagyva IS NULL OR t.jovahagyva<>'I'))"));
}

NavBookingResult BookNavInvoices(TUniSQLDatabase &db, const NavImportTables &tables,
                                 const NavImportSettings &settings,
                                 const NavBookingContext &ctx)
{
    NavBookingResult result;
    auto memo = [&ctx](const QString &line) {
        if (ctx.memo)
            ctx.memo(line);
    };
    memo(QStringLiteral("Számlák lekönyvelése:"));
    memo(QString());
    CreateNavKeptTables(db);
    EnsureNavLineKeys(db, tables);
    // A booking that ended part-way or another workstation may have booked some.
    RecognizeBookedInvoices(db, tables, ctx.recognitionYear);
    const QList<StagedInvoice> invoices = readStaged(db, tables);
    int lineNumber = 0;
    for (const StagedInvoice &inv : invoices) {
        const QString date = inv.teljesites.trimmed().isEmpty() ? inv.kelte : inv.teljesites;
        const int year = date.left(4).toInt();
        const int month = date.mid(5, 2).toInt();
        if (IsMonthClosed(db, MonthLockCodeType, QString::number(year), month) == QLatin1String("I")) {
            result.error = QStringLiteral("Lezárt hónap!");
            break;
        }
        if (ctx.journalAllowed && !ctx.journalAllowed(inv.journal)) {
            result.error = QStringLiteral("A felhasználónak nincs jogosultsága ebben a könyvelési "
                                          "naplóban könyvelni: ") +
                           inv.journal;
            break;
        }
        InvoiceBooker booker(db, settings, ctx, result, lineNumber);
        QStringList warnings;
        QString line;
        const int lineNumberBefore = lineNumber;
        TTableLock lock(db, kNavBookingLock, TableLockWait::Once());
        try {
            RecoverPendingStores(db);
            line = booker.book(inv, year, month, warnings);
        } catch (const BookingStop &stop) {
            result.error = stop.text;
        } catch (const EMessageError &) {
            try {
                booker.undo(inv);
            } catch (const EDatabaseError &) {
            }
            throw;
        }
        if (!result.error.isEmpty()) {
            booker.undo(inv);
            lineNumber = lineNumberBefore;
        }
        lock.Unlock();
        for (const QString &w : warnings)
            if (ctx.errorBox)
                ctx.errorBox(w);
        if (!result.error.isEmpty())
            break;
        if (line.isEmpty()) {
            memo(inv.number + QStringLiteral(" számla már le van könyvelve."));
            continue;
        }
        ++result.vouchers;
        memo(line);
    }
    if (!result.error.isEmpty() && ctx.errorBox)
        ctx.errorBox(result.error);
    memo(QString());
    memo(QStringLiteral("%1 bizonylat rögzítve, %2 új partner adatai tárolva.")
             .arg(result.vouchers)
             .arg(result.newPartners));
    RecognizeBookedInvoices(db, tables, ctx.recognitionYear);
    return result;
}

} // namespace wz
