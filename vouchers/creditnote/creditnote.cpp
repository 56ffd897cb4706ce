#include "vouchers/creditnote/creditnote.h"

#include "core/numbering/vouchernumber.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "core/text/datetext.h"
#include "masterdata/companies/companydata.h"
#include "masterdata/journals/journals.h"
#include "masterdata/settlement/settlement.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/closing/monthclosing.h"

#include <memory>

namespace wz {

namespace {

const QString kTaken = QStringLiteral("Már van ilyen bizonylat!");

CreditNoteRefusal Refuse(const QString &text, CreditNoteField field,
                         const QString &detail = QString())
{
    return {text, detail, field};
}

// The rows of the credited voucher in one table, and the same table opened
// on no row to append their copies to.
struct RowCopy {
    TUniSQLQuery source;
    TUniSQLTable copy;

    RowCopy(TUniSQLDatabase &db, const QString &table, const VoucherKey &key,
            const VoucherKeyColumns &columns = {})
    {
        source.SetDatabase(&db);
        source.SetSQL(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") +
                      VoucherKeyCondition(key, columns));
        source.Open();
        copy.SetDatabase(&db);
        copy.Tablename = table;
        copy.Filter = QStringLiteral("1 = 0");
        copy.Filtered = true;
        copy.Open();
    }
    TSqlField &from(const char *name) { return source.FieldByName(QLatin1String(name)); }
    TSqlField &to(const char *name) { return copy.FieldByName(QLatin1String(name)); }
    void Copy(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            CopyFieldValue(from(name), to(name));
    }
};

// "BE" gives "BJ", "KI" gives "KJ"; anything else none.
std::optional<QString> CreditKind(const QString &kind)
{
    const QString k = kind.trimmed();
    if (k == QLatin1String("BE"))
        return QStringLiteral("BJ");
    if (k == QLatin1String("KI"))
        return QStringLiteral("KJ");
    return std::nullopt;
}

struct CopyContext {
    TUniSQLDatabase &db;
    const CreditNoteRequest &r;
    VoucherKey credited;
    VoucherKey made;
};

void CopyHeader(const CopyContext &c)
{
    RowCopy rows(c.db, QStringLiteral("BIZFEJ"), c.credited);
    auto to = [&rows](const char *name) -> TSqlField & { return rows.to(name); };
    auto from = [&rows](const char *name) -> TSqlField & { return rows.from(name); };
    rows.copy.Append();
    to("TIPUS").SetAsString(from("TIPUS").AsString());
    to("EV").SetAsInteger(c.made.year);
    to("BIZSZAM").SetAsString(c.made.number);
    to("EBIZSZAM").SetAsString(QString());
    to("HO").SetAsInteger(c.r.newMonth);
    to("DATUM1").SetAsDate(from("DATUM1").AsDate());
    to("DATUM2").SetAsDate(c.r.newDate);
    to("DATUM3").SetAsDate(c.r.newDate);
    to("SZOVEG1").SetAsString(from("SZOVEG1").AsString().trimmed() + QStringLiteral(" JÓVÁÍRÁS"));
    rows.Copy({"FT1",         "FT2",   "FT3",    "FT4",         "PENZNEM", "DEV1",
               "DEV2",        "DEV3",  "DEV4",   "SZOVEG2",     "SZOVEG3", "SZOVEG4",
               "KONYVELENDO", "ALL1",  "ALL2",   "KKAMAT",      "UTALAS",  "FELSZOLITAS",
               "TARDEX",      "PERES", "ATVETT", "EGYEBADATOK", "LEV3"});
    to("ADATOK").SetAsString(QStringLiteral("99"));
    to("FELDAT").SetAsDate(QDate::currentDate());
    to("MODDAT").SetAsDate(QDate::currentDate());
    to("FELH").SetAsString(c.r.user);
    to("GEP").SetAsString(c.r.workstation);
    if (const auto kind = CreditKind(from("JELLEG").AsString()))
        to("JELLEG").SetAsString(*kind);
    rows.copy.Post();
}

void CopyPostingLines(const CopyContext &c)
{
    RowCopy rows(c.db, QStringLiteral("BIZTET"), c.credited);
    auto to = [&rows](const char *name) -> TSqlField & { return rows.to(name); };
    auto from = [&rows](const char *name) -> TSqlField & { return rows.from(name); };
    for (rows.source.First(); !rows.source.Eof(); rows.source.Next()) {
        rows.copy.Append();
        to("EV").SetAsInteger(c.made.year);
        to("BIZSZAM").SetAsString(c.made.number);
        to("HO").SetAsInteger(c.r.newMonth);
        rows.Copy({"TIPUS", "SORSZAM", "FT", "DEV", "PAZON", "GYAZON1", "GYAZON2", "GYAZON3",
                   "KONT3", "KONT4", "SZOVEG", "IRANY", "HIBAJEL", "PNZNEM", "OSSZEGDEV"});
        // Every line settles the credited invoice.
        to("KAPCSBIZ_EV").SetAsInteger(c.credited.year);
        to("KAPCSBIZ_TIP").SetAsString(c.credited.journal);
        to("KAPCSBIZ_BSZ").SetAsString(c.credited.number);
        to("KONT1").SetAsString(from("KONT2").AsString());
        QString credit = from("KONT1").AsString();
        // Deductible VAT credited goes to the payable VAT account.
        if (credit.startsWith(QLatin1String("466")))
            credit = QStringLiteral("467");
        to("KONT2").SetAsString(credit);
        if (const auto kind = CreditKind(from("JELLEG").AsString()))
            to("JELLEG").SetAsString(*kind);
        to("FELDAT").SetAsDate(QDate::currentDate());
        to("MODDAT").SetAsDate(QDate::currentDate());
        to("FELH").SetAsString(c.r.user);
        to("GEP").SetAsString(c.r.workstation);
        rows.copy.Post();
    }
}

void CopyVatLines(const CopyContext &c)
{
    const VoucherKeyColumns columns{.journal = QStringLiteral("NAPLO")};
    RowCopy rows(c.db, QStringLiteral("AFA2002"), c.credited, columns);
    auto to = [&rows](const char *name) -> TSqlField & { return rows.to(name); };
    auto from = [&rows](const char *name) -> TSqlField & { return rows.from(name); };
    const std::initializer_list<const char *> amounts = {"BRUTTODEV", "NETTODEV", "AFADEV",
                                                         "BRUTTOFT",  "NETTOFT",  "AFAFT"};
    for (rows.source.First(); !rows.source.Eof(); rows.source.Next()) {
        rows.copy.Append();
        to("EV").SetAsInteger(c.made.year);
        to("BIZSZAM").SetAsString(c.made.number);
        rows.Copy({"NAPLO", "SORSZAM", "TELJDAT", "PENZFORGAFA", "AFASZ", "PENZNEM", "TE", "APPORT",
                   "EU", "EVA", "MEGOSZT", "ELVIKIMUT", "TARTALEK"});
        const QString direction = from("FL").AsString().trimmed();
        if (CompletedFrom2008(from("TELJDAT").AsString()) && direction == QLatin1String("L")) {
            CopyFieldValue(from("AFATIPUS"), to("AFATIPUS"));
            rows.Copy(amounts);
            to("FL").SetAsString(QStringLiteral("H"));
        } else {
            const QString type = from("AFATIPUS").AsString().trimmed();
            to("AFATIPUS")
                .SetAsString(type == QLatin1String("EUEX")  ? QStringLiteral("EUH")
                             : type == QLatin1String("EUG") ? QStringLiteral("EUGH")
                                                            : type);
            for (const char *name : amounts)
                to(name).SetAsFloat(-from(name).AsFloat());
            to("FL").SetAsString(direction);
        }
        // Open for the next VAT statement.
        to("EBIZSZAM").SetAsString(QString());
        to("TENYLKIMUT").SetAsString(QString());
        rows.copy.Post();
    }
}

std::optional<CreditNoteRefusal> CheckBeforeLock(TUniSQLDatabase &db, const CreditNoteRequest &r,
                                                 const VoucherKey &credited, const VoucherKey &made)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("SELECT BIZSZAM, DATUM2, JELLEG FROM BIZFEJ WHERE ") +
             VoucherKeyCondition(credited));
    q.Open();
    if (q.Eof())
        return Refuse(QStringLiteral("Nincs ilyen bizonylat!"), CreditNoteField::CreditedNumber);
    const QString kind = q.FieldByName(QStringLiteral("JELLEG")).AsString().trimmed();
    if (kind == QLatin1String("KJ") || kind == QLatin1String("BJ"))
        return Refuse(QStringLiteral("Az eredeti bizonylat jóváiró bizonylat!"),
                      CreditNoteField::CreditedNumber);
    if (!r.automaticNumbering && made.number.isEmpty())
        return Refuse(QStringLiteral("Az új bizonylat számát meg kell adni!"),
                      CreditNoteField::NewNumber);
    const QDate creditedDate = q.FieldByName(QStringLiteral("DATUM2")).AsDate();
    if (r.newDate < creditedDate)
        return Refuse(QStringLiteral("Az eredti bizonylat dátuma késöbbi!"),
                      CreditNoteField::NewDate, DateDisplayText(creditedDate));
    if (!r.automaticNumbering && VoucherNumberStored(db, made))
        return Refuse(kTaken, CreditNoteField::NewNumber);
    if (!SqlHasRow(db, QStringLiteral("SELECT AZON FROM BIZTIP WHERE EV=:EV AND AZON=':AZON'"),
                   {{"EV", QString::number(r.newYear)}, {"AZON", r.journal.trimmed()}}))
        return Refuse(QStringLiteral("A megadott évben nincs ilyen napló!"),
                      CreditNoteField::Journal);
    if (IsMonthClosed(db, MonthLockCodeType, QString::number(r.newYear), r.newMonth) ==
        QLatin1String("I"))
        return Refuse(QStringLiteral("lezárt hónap!"), CreditNoteField::NewMonth);
    return std::nullopt;
}

} // namespace

QStringList CreditableJournals(TUniSQLDatabase &db, int year)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("SELECT AZON FROM BIZTIP WHERE EV=:EV AND (JELLEG='KI' OR "
                            "JELLEG='BE') ORDER BY AZON"));
    q.SetParamText(QStringLiteral("EV"), QString::number(year));
    q.Open();
    QStringList codes;
    for (q.First(); !q.Eof(); q.Next())
        codes << q.Fields(0).AsString().trimmed();
    return codes;
}

std::optional<JournalNumbering> ReadJournalNumbering(TUniSQLDatabase &db, int year,
                                                     const QString &journal)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("SELECT AZON, AUTOSZAM, KOVSZAM FROM BIZTIP WHERE EV=:EV AND "
                            "AZON=':AZON'"));
    q.SetParamText(QStringLiteral("EV"), QString::number(year));
    q.SetParamText(QStringLiteral("AZON"), journal.trimmed());
    q.Open();
    if (q.RecordCount() != 1)
        return std::nullopt;
    return JournalNumbering{q.FieldByName(QStringLiteral("KOVSZAM")).AsString().trimmed(),
                            q.FieldByName(QStringLiteral("AUTOSZAM")).AsString().trimmed() ==
                                QLatin1String("I")};
}

bool CompletedFrom2008(const QString &teljdat)
{
    QString digits;
    for (const QChar ch : teljdat)
        if (ch.isDigit())
            digits += ch;
    const QDate date = QDate::fromString(digits.left(8), QStringLiteral("yyyyMMdd"));
    return date.isValid() && date >= QDate(2008, 1, 1);
}

CreditNoteOutcome MakeCreditNote(TUniSQLDatabase &db, const CreditNoteRequest &r,
                                 const CreditNoteOptions &options)
{
    CreditNoteOutcome out;
    const VoucherKey credited{r.creditedYear, r.journal.trimmed(), r.creditedNumber.trimmed()};
    VoucherKey made{r.newYear, r.journal.trimmed(), VoucherNumberForStorage(r.newNumber.trimmed())};
    if (const auto refusal = CheckBeforeLock(db, r, credited, made)) {
        out.refusal = refusal;
        return out;
    }

    TTableLock lock(db, kCreditNoteLock, TableLockWait::Once(options.lockWaitSeconds));
    std::unique_ptr<TPendingStore> pending;
    try {
        RecoverPendingStores(db);
        if (r.automaticNumbering) {
            // The journal's next number read under the lock wins over the
            // one the form showed, and passes over every number taken.
            const std::optional<JournalNumbering> numbering =
                ReadJournalNumbering(db, made.year, made.journal);
            const QString counter = numbering ? numbering->nextNumber : made.number;
            if (counter.isEmpty()) {
                out.refusal = Refuse(kEmptyCounterText, CreditNoteField::NewNumber);
                return out;
            }
            made.number = FreeVoucherNumber(db, made.year, made.journal, counter,
                                            JournalNumberMask(db, made.year, made.journal));
        }
        if (made.number.isEmpty() || VoucherNumberStored(db, made)) {
            out.refusal = Refuse(kTaken, CreditNoteField::NewNumber);
            return out;
        }
        if (options.underLock)
            options.underLock(made.number);
        pending = TPendingStore::NewVoucher(db, made,
                                            CounterAfter(db, made.year, made.journal, made.number));
        const CopyContext c{db, r, credited, made};
        CopyHeader(c);
        CopyPostingLines(c);
        CopyVatLines(c);
        pending->Written();
        // The counter last, so that a failure above leaves it alone.
        pending->Finish();
    } catch (const VoucherNumberOverflow &e) {
        out.error = e.text();
    } catch (const EMessageError &e) {
        out.error = e.Message();
    }
    if (!out.error.isEmpty() && pending)
        pending->Undo();
    lock.Unlock();
    if (!out.error.isEmpty())
        return out;
    out.number = made.number;
    UpdateInvoiceSettlement(db, made.year, made.journal, made.number, true);
    UpdateInvoiceSettlement(db, credited.year, credited.journal, credited.number, true);
    return out;
}

} // namespace wz
