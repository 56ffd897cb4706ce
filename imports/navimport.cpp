#include "imports/navimport.h"

#include "core/nav/navcommunication.h"
#include "core/settings/biginifile.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/worktable.h"
#include "core/text/money.h"
#include "core/text/rounding.h"

#include <QStringBuilder>

#include <cmath>

namespace wz {

namespace {

QString navNumberText(double value)
{
    return QString::number(value, 'f', 4);
}

bool hasNoFraction(double value)
{
    return std::fabs(value - std::round(value)) < 1e-9;
}

// A whole-forint amount stays whole, any other gets two decimals.
double navTimesRate(double net, double rate, bool wholeWhenWhole)
{
    const double product = net * rate;
    return wholeWhenWhole && hasNoFraction(net) ? RoundHalfEven(product) : ToCents(product);
}

// One INSERT of quoted values in column order; every value is escaped.
void insertRow(TUniSQLDatabase &db, const QString &table, const QStringList &values)
{
    SqlExec(db, QStringLiteral("INSERT INTO ") % QuoteSqlIdentifier(table) %
                    QStringLiteral(" VALUES (") % SqlTextList(values) % QLatin1Char(')'));
}

const char *const kHeadColumns =
    "konyvelheto char(1), osszevonva char(1), knaplo char(2), kfizmod char(2),"
    " szlasorsz varchar(255), kelte char(10), teljesites char(10), penznem char(6),"
    " arfolyam numeric(14,2), eadoszam char(20), eafakod char(4), emegyekod char(4),"
    " enev varchar(255), eorszag varchar(4), eirsz varchar(64), evaros varchar(255),"
    " ecim varchar(255), vadoszam char(20), vafakod integer, vmegyekod integer,"
    " vnev varchar(255), vorszag varchar(4), virsz varchar(64), vvaros varchar(255),"
    " vcim varchar(255), eredetiszlaszam varchar(255), modkelte char(10), modsorsz char(10),"
    " nettodev numeric(14,2), nettohuf numeric(14,2), afadev numeric(14,2),"
    " afahuf numeric(14,2), bruttodev numeric(14,2), bruttohuf numeric(14,2),"
    " fizmod char(120), fizdatum char(10)";

const char *const kLineColumns =
    "jovahagyva char(1), szlasorszam varchar(255), tetsorsz integer, modtetsorsz integer,"
    " modjelleg varchar(127), megnev varchar(255), mennyiseg numeric(14,2),"
    " meegys varchar(20), egysar numeric(14,2), tnettodev numeric(14,2),"
    " tnettohuf numeric(14,2), adokulcs numeric(14,2), afamentesseg varchar(255),"
    " afatvhatkivul varchar(8), belford varchar(8), athartartkul varchar(8),"
    " atharnemtartkul varchar(8), tafadev numeric(14,2), tafahuf numeric(14,2),"
    " tbruttodev numeric(14,2), tbruttohuf numeric(14,2), afatart varchar(127),"
    " tartozik char(8), kovetel char(8), afakont char(8), afakod char(4), megnevmnc char(255),"
    " kelte char(10), eadoszam char(20)";

// A line carries its invoice's whole key (number, issue date, supplier's tax
// number): two suppliers may issue invoices of the same number.
void insertInvoiceLine(TUniSQLDatabase &db, const NavImportTables &tables,
                       const NavImportGroup &group, const TinvoiceDigestData &d,
                       const TInvoiceData &l)
{
    const bool zeroRate = std::fabs(l.vatPercentage) < 0.001;
    insertRow(db, tables.lines,
              {QStringLiteral("N"), l.invoiceNumber, QString::number(l.lineNumber),
               QString::number(l.lineNumberReference), l.lineOperation, l.lineDescription,
               navNumberText(l.quantity), l.unitOfMeasure, navNumberText(l.unitPrice),
               navNumberText(l.lineNetAmount), navNumberText(l.lineNetAmountHUF),
               navNumberText(l.vatPercentage), l.vatExemptionReason, l.vatOutOfScopeReason,
               l.vatDomesticReverseCharge, l.reserved1, l.reserved2,
               navNumberText(l.lineVatAmount), navNumberText(l.lineVatAmountHUF),
               navNumberText(l.lineGrossAmount), navNumberText(l.lineGrossAmountHUF), l.reserved3,
               group.debit, group.credit, zeroRate ? QStringLiteral("-") : group.vatAccount,
               zeroRate ? group.exemptType : group.vatType, QString(), d.invoiceIssueDate,
               d.supplierTaxNumber});
}

void insertInvoiceHead(TUniSQLDatabase &db, const NavImportTables &tables,
                       const NavImportGroup &group, const TinvoiceDigestData &d,
                       const TPartnerData &s)
{
    const double rate =
        d.invoiceNetAmount != 0 ? d.invoiceNetAmountHUF / d.invoiceNetAmount : 0.0;
    insertRow(db, tables.head,
              {QStringLiteral("N"), QStringLiteral("N"), group.journal, group.payCode,
               d.invoiceNumber, d.invoiceIssueDate, d.invoiceDeliveryDate, d.currency,
               navNumberText(rate), d.supplierTaxNumber, s.vatCode, s.countyCode,
               d.supplierName, s.countryCode, s.postalCode, s.city, s.address,
               d.customerTaxNumber, QStringLiteral("0"), QStringLiteral("0"), d.customerName,
               QString(), QString(), QString(), d.simpleAddress, d.originalInvoiceNumber,
               QStringLiteral("?"), QString::number(d.modificationIndex),
               navNumberText(d.invoiceNetAmount), navNumberText(d.invoiceNetAmountHUF),
               navNumberText(d.invoiceVatAmount), navNumberText(d.invoiceVatAmountHUF),
               navNumberText(d.invoiceNetAmount + d.invoiceVatAmount),
               navNumberText(d.invoiceNetAmountHUF + d.invoiceVatAmountHUF), d.paymentMethod,
               d.paymentDate});
}

} // namespace

const std::array<QString, 3> &NavImportSections()
{
    static const std::array<QString, 3> sections{QStringLiteral("KONYVELES-CASH"),
                                                 QStringLiteral("KONYVELES-CARD"),
                                                 QStringLiteral("KONYVELES")};
    return sections;
}

NavImportSettings ReadNavImportSettings(const TBigIniFile &ini)
{
    NavImportSettings s;
    for (int g = 0; g < 3; ++g) {
        const QString &section = NavImportSections().at(g);
        NavImportGroup &group = s.groups.at(g);
        group.journal = ini.ReadString(section, QStringLiteral("KNAPLO"), group.journal);
        group.payCode = ini.ReadString(section, QStringLiteral("FIZMOD"), group.payCode);
        group.debit = ini.ReadString(section, QStringLiteral("TARTOZIK"), group.debit);
        group.credit = ini.ReadString(section, QStringLiteral("KOVETEL"), group.credit);
        group.vatAccount = ini.ReadString(section, QStringLiteral("AFAKONT"), group.vatAccount);
        group.vatType = ini.ReadString(section, QStringLiteral("AFATIP"), group.vatType);
        group.exemptType = ini.ReadString(section, QStringLiteral("MENTESAFA"), group.exemptType);
    }
    s.roundLines = ini.ReadString(QStringLiteral("OPCIOK"), QStringLiteral("KEREKTETEL"), QString())
                       .trimmed()
                       .toUpper() == QLatin1String("I");
    return s;
}

void WriteNavImportSettings(TBigIniFile &ini, const NavImportSettings &settings)
{
    for (int g = 0; g < 3; ++g) {
        const QString &section = NavImportSections().at(g);
        const NavImportGroup &group = settings.groups.at(g);
        ini.WriteString(section, QStringLiteral("KNAPLO"), group.journal);
        ini.WriteString(section, QStringLiteral("FIZMOD"), group.payCode);
        ini.WriteString(section, QStringLiteral("TARTOZIK"), group.debit);
        ini.WriteString(section, QStringLiteral("KOVETEL"), group.credit);
        ini.WriteString(section, QStringLiteral("AFAKONT"), group.vatAccount);
        ini.WriteString(section, QStringLiteral("AFATIP"), group.vatType);
        ini.WriteString(section, QStringLiteral("MENTESAFA"), group.exemptType);
    }
    ini.WriteString(QStringLiteral("OPCIOK"), QStringLiteral("KEREKTETEL"),
                    settings.roundLines ? QStringLiteral("I") : QStringLiteral("N"));
}

NavImportTables::NavImportTables(const QString &workstationKey)
    : head(QStringLiteral("WNAVIMP") + workstationKey),
      lines(QStringLiteral("WNAVIMPTET") + workstationKey),
      deleted(QStringLiteral("wdeletefromnavimp") + workstationKey)
{
    QuoteSqlIdentifier(head); // raises on a key that is no identifier
}

bool IsNavReadPeriodValid(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid())
        return false;
    const qint64 days = from.daysTo(to);
    return days >= 0 && days + 1 <= 35;
}

NavImportGroupKind NavPaymentGroup(const QString &paymentMethod, const QString &issueDate,
                                   const QString &paymentDate)
{
    QString method = paymentMethod.trimmed().toUpper();
    if (method != QLatin1String("CASH") && method != QLatin1String("TRANSFER") &&
        method != QLatin1String("CARD") && issueDate.trimmed() == paymentDate.trimmed())
        method = QStringLiteral("CASH");
    if (method == QLatin1String("CASH"))
        return NavGroupCash;
    if (method == QLatin1String("CARD"))
        return NavGroupCard;
    return NavGroupOther;
}

bool CompleteNavLineAmounts(TInvoiceData &l, const QString &currency)
{
    bool filled = false;
    const double rate = l.vatPercentage;
    if (l.lineVatAmount == 0 && l.lineNetAmount * rate != 0) {
        const bool huf = currency.trimmed().toUpper() == QLatin1String("HUF");
        l.lineVatAmount = navTimesRate(l.lineNetAmount, rate, huf);
        filled = true;
    }
    if (l.lineVatAmountHUF == 0 && l.lineNetAmountHUF * rate != 0) {
        l.lineVatAmountHUF = navTimesRate(l.lineNetAmountHUF, rate, true);
        filled = true;
    }
    if (l.lineGrossAmount == 0 && l.lineNetAmount != 0) {
        l.lineGrossAmount = l.lineNetAmount + l.lineVatAmount;
        filled = true;
    }
    if (l.lineGrossAmountHUF == 0 && l.lineNetAmountHUF != 0) {
        l.lineGrossAmountHUF = l.lineNetAmountHUF + l.lineVatAmountHUF;
        filled = true;
    }
    return filled;
}

QString LettersAndDigits(const QString &text)
{
    QString key;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            key += c;
    }
    return key;
}

void CreateNavWorkTables(TUniSQLDatabase &db, const NavImportTables &tables)
{
    for (const auto &[name, columns] : {std::pair{tables.head, kHeadColumns},
                                        std::pair{tables.lines, kLineColumns}}) {
        // Staged for the booking, which may come in a later session.
        DropWorkTable(db, name);
        SqlExec(db, QStringLiteral("CREATE TABLE ") + QuoteSqlIdentifier(name) +
                        QStringLiteral(" (") + QLatin1String(columns) + QLatin1Char(')'));
    }
}

void CreateNavKeptTables(TUniSQLDatabase &db)
{
    SqlExec(db, QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS NAVIMPK (kev integer, knaplo char(2),"
                    " kbizszam varchar(10), szlasorsz varchar(255), fizmod varchar(120),"
                    " kelte char(10), teljesites char(10), fizdatum char(10), penznem varchar(6),"
                    " adoszam varchar(20), nev varchar(255), moddate char(10))"));
    SqlExec(db, QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS NAVIMPTETK (szlasorszam varchar(255),"
                    " kelte char(10), adoszam varchar(20), tetsorsz integer, modtetsorsz integer,"
                    " modjelleg varchar(127), megnev varchar(255), adokulcs numeric(14,2),"
                    " afamentesseg varchar(255), afatvhatkivul varchar(8), belford varchar(8),"
                    " athartartkul varchar(8), atharnemtartkul varchar(8), afatart varchar(127),"
                    " tartozik varchar(8), kovetel varchar(8), afakont varchar(8), afakod char(4),"
                    " megnevmnc char(255), moddate char(10))"));
}

void EnsureNavLineKeys(TUniSQLDatabase &db, const NavImportTables &tables)
{
    if (!TableExists(db, tables.lines) ||
        !ColumnType(db, tables.lines, QStringLiteral("eadoszam")).isEmpty())
        return;
    const QString head = QuoteSqlIdentifier(tables.head);
    const QString lines = QuoteSqlIdentifier(tables.lines);
    SqlExec(db, QStringLiteral("ALTER TABLE ") + lines +
                    QStringLiteral(" ADD kelte char(10), ADD eadoszam char(20)"));
    // Lines staged before carry the number alone: they take the date and tax
    // number of the one invoice of that number.
    SqlExec(db, QStringLiteral("UPDATE ") + lines + QStringLiteral(" t JOIN ") + head +
                    QStringLiteral(" h ON h.szlasorsz=t.szlasorszam SET t.kelte=h.kelte,"
                                   " t.eadoszam=h.eadoszam WHERE (SELECT COUNT(*) FROM ") +
                    head + QStringLiteral(" c WHERE c.szlasorsz=t.szlasorszam)=1"));
    // Invoices whose number more suppliers used cannot tell their lines apart:
    // they wait for a new read.
    SqlExec(db, QStringLiteral("UPDATE ") + head +
                    QStringLiteral(" h SET h.konyvelheto='N' WHERE (h.konyvelheto IS NULL OR"
                                   " h.konyvelheto<>'K') AND NOT EXISTS (SELECT 1 FROM ") +
                    lines +
                    QStringLiteral(" t WHERE t.szlasorszam=h.szlasorsz AND t.kelte=h.kelte AND"
                                   " t.eadoszam=h.eadoszam)"));
}

namespace {

TqueryInvoiceDataRequestResult fetchInvoiceLines(TUniSQLDatabase &db,
                                                 NavCommunicationType &client,
                                                 const NavImportTables &tables,
                                                 const NavImportGroup &group,
                                                 const TinvoiceDigestData &d,
                                                 const NavReadCallbacks &callbacks)
{
    TqueryInvoiceDataRequestResult answer =
        client.QueryInvoiceData(d.invoiceNumber, QStringLiteral("INBOUND"), d.supplierTaxNumber);
    const QString currency = d.currency.trimmed().toUpper();
    bool completed = false;
    for (TInvoiceData &line : answer.lines) {
        // The lines join their head by the digest's number.
        line.invoiceNumber = d.invoiceNumber;
        completed = CompleteNavLineAmounts(line, currency) || completed;
        insertInvoiceLine(db, tables, group, d, line);
    }
    if (completed && callbacks.memo) {
        callbacks.memo(d.invoiceNumber +
                       QStringLiteral(" számla: a feladás nem tartalmaz tétel áfa/bruttó "
                                      "adatokat, ezért ezek utólag a nettó értékből számolva "
                                      "kerültek beírásra!"));
        callbacks.memo(QString());
    }
    return answer;
}

} // namespace

int FetchInvoices(TUniSQLDatabase &db, NavCommunicationType &client, const NavImportTables &tables,
                  const NavImportSettings &settings, const QString &dateFrom,
                  const QString &dateTo, const NavReadCallbacks &callbacks)
{
    int count = 0;
    for (int page = 1;; ++page) {
        const QList<TinvoiceDigestData> digests = client.QueryInvoiceDigest(page, dateFrom, dateTo);
        int available = 0;
        for (const TinvoiceDigestData &d : digests) {
            available = d.availablePage;
            const NavImportGroup &group =
                settings.groups.at(NavPaymentGroup(d.paymentMethod, d.invoiceIssueDate, d.paymentDate));
            ++count;
            if (callbacks.progress)
                callbacks.progress(QStringLiteral("Számla beolvasás: %1 db").arg(count));
            const TqueryInvoiceDataRequestResult answer =
                fetchInvoiceLines(db, client, tables, group, d, callbacks);
            if (answer.supplier.name.isEmpty() && answer.supplier.taxpayerId.isEmpty()) {
                const QString text =
                    QStringLiteral("A számla nem tartalmaz érvényes adatokat: ") + d.invoiceNumber;
                if (callbacks.errorBox)
                    callbacks.errorBox(text);
                if (callbacks.memo) {
                    callbacks.memo(text);
                    callbacks.memo(QString());
                }
            } else if (!answer.lines.isEmpty()) {
                insertInvoiceHead(db, tables, group, d, answer.supplier);
            }
        }
        if (digests.isEmpty() || available < page + 1)
            break;
    }
    return count;
}

void SetNavItemKeys(TUniSQLDatabase &db, const NavImportTables &tables)
{
    const QString table = QuoteSqlIdentifier(tables.lines);
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT DISTINCT megnev FROM ") + table +
                QStringLiteral(" WHERE TRIM(megnev) <> ''"));
    QStringList names;
    for (q.First(); !q.Eof(); q.Next())
        names << q.FieldByName(QStringLiteral("megnev")).AsString();
    q.Close();
    for (const QString &name : names)
        SqlExec(db,
                QStringLiteral("UPDATE ") + table +
                    QStringLiteral(" SET megnevmnc=':KEY' WHERE megnev=':NAME'"),
                {{QStringLiteral("NAME"), name}, {QStringLiteral("KEY"), LettersAndDigits(name)}});
}

void RecognizeBookedInvoices(TUniSQLDatabase &db, const NavImportTables &tables, int year)
{
    const QString head = QuoteSqlIdentifier(tables.head);
    TWorkTable deletedTable(db, tables.deleted, QString());
    const QString deleted = deletedTable.Sql();
    SqlExec(db, QStringLiteral("CREATE TABLE ") + deleted +
                    QStringLiteral(" SELECT k.szlasorsz, k.kelte, k.adoszam FROM NAVIMPK k"
                                   " WHERE NOT EXISTS (SELECT 1 FROM BIZFEJ b WHERE b.EV=k.kev"
                                   " AND b.TIPUS=k.knaplo AND b.BIZSZAM=k.kbizszam)"));
    SqlExec(db, QStringLiteral("DELETE t FROM NAVIMPTETK t JOIN ") + deleted +
                    QStringLiteral(" d ON d.szlasorsz=t.szlasorszam AND d.kelte=t.kelte"
                                   " AND d.adoszam=t.adoszam"));
    SqlExec(db, QStringLiteral("DELETE k FROM NAVIMPK k JOIN ") + deleted +
                    QStringLiteral(" d ON d.szlasorsz=k.szlasorsz AND d.kelte=k.kelte"
                                   " AND d.adoszam=k.adoszam"));
    deletedTable.Drop();
    SqlExec(db, QStringLiteral("UPDATE ") + head +
                    QStringLiteral(" h JOIN NAVIMPK k ON k.szlasorsz=h.szlasorsz AND"
                                   " k.kelte=h.kelte AND k.teljesites=h.teljesites AND"
                                   " k.penznem=h.penznem AND k.adoszam=h.eadoszam"
                                   " JOIN BIZFEJ b ON b.EV=k.kev AND b.TIPUS=k.knaplo AND"
                                   " b.BIZSZAM=k.kbizszam SET h.konyvelheto='K'"));
    SqlExec(db, QStringLiteral("UPDATE ") + head +
                    QStringLiteral(" h SET h.konyvelheto='K' WHERE EXISTS (SELECT 1 FROM BIZFEJ b"
                                   " JOIN BIZTET t ON t.EV=b.EV AND t.TIPUS=b.TIPUS AND"
                                   " t.BIZSZAM=b.BIZSZAM JOIN PARTNER p ON p.PAZON=t.PAZON"
                                   " WHERE b.EV=%1 AND TRIM(b.EBIZSZAM)<>'' AND"
                                   " UPPER(TRIM(b.EBIZSZAM))=UPPER(TRIM(h.szlasorsz)) AND"
                                   " b.DATUM2=h.kelte AND"
                                   " LEFT(TRIM(p.ADOSZAM_1),8)=LEFT(TRIM(h.eadoszam),8))")
                        .arg(year));
}

} // namespace wz
