#include "vouchers/postinglines/postinglinechecks.h"

#include "core/sql/unisqlquery.h"
#include "vouchers/postinglines/bankpostinglines.h"

namespace wz {

namespace {

const QString kCompulsoryFlag = QStringLiteral("K");

QString LineCheckWhere(int line, const QString &what)
{
    return QString::number(line) + QStringLiteral(". sorban ") + what;
}

} // namespace

QString BankPartnerLookupCode(const QString &completed)
{
    return completed.left(6) + completed.mid(7, 2);
}

FieldOutcome WorkNumberOfLineLeft(PostingLookups &lookups, TKontirRekord &line, bool strict)
{
    line.GYAZON1 = line.GYAZON1.trimmed();
    if (line.GYAZON1.isEmpty())
        return {};
    if (strict && !lookups.WorkNumberExists(line.GYAZON1))
        return {false, QStringLiteral("Nem jó munkaszám!"), {}};
    for (const QString &account : {line.KONT1, line.KONT2}) {
        const FieldOutcome o = lookups.CheckWorkNumberForAccount(account, line.GYAZON1);
        if (!o.accepted)
            return o;
    }
    return {};
}

FieldOutcome PartnerOfLineLeft(PostingLookups &lookups, TKontirRekord &line, const QString &typed,
                               PostingPartner *shown)
{
    if (shown)
        *shown = PostingPartner();
    const QString code = NormaliseBankPartner(typed);
    if (code.isEmpty()) {
        line.PAZON.clear();
        return {};
    }
    const std::optional<PostingPartner> partner = lookups.Partner(BankPartnerLookupCode(code));
    if (!partner)
        return {false, QStringLiteral("Nem jó Partner kód !"), {}};
    if (shown)
        *shown = *partner;
    line.PAZON = code;
    return {};
}

std::optional<LinkedVoucherHead> ReadLinkedVoucherHead(TUniSQLDatabase &company, int year,
                                                       const QString &journal,
                                                       const QString &storedNumber)
{
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral(
        "SELECT F.PENZNEM, T.PAZON FROM BIZFEJ F LEFT OUTER JOIN BIZTET T ON T.EV=F.EV AND "
        "T.TIPUS=F.TIPUS AND T.BIZSZAM=F.BIZSZAM WHERE F.EV=:KEV AND F.TIPUS=':KTIP' AND "
        "F.BIZSZAM=':KBSZ' ORDER BY T.SORSZAM"));
    q.SetParamText(QStringLiteral("KEV"), QString::number(year));
    q.SetParamText(QStringLiteral("KTIP"), journal.trimmed());
    q.SetParamText(QStringLiteral("KBSZ"), storedNumber);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return LinkedVoucherHead{q.Fields(0).AsString().trimmed(),
                             PartnerCodeForDisplay(q.Fields(1).AsString().trimmed())};
}

QList<PostingMessage> CheckPostingLine(PostingLookups &lookups, const TKontirRekord &line,
                                       int place, bool strictWorkNumbers, double &vat)
{
    QList<PostingMessage> out;
    auto fail = [&out, place](const QString &text, const QString &detail, PostingField field) {
        out.append({text, detail, place, field});
    };
    const QString journal = line.KAPCSBIZ_TIP.trimmed();
    if (!journal.isEmpty() && !lookups.JournalExists(journal))
        fail(QStringLiteral("Nem jó Kapcs.biz.napló!"), LineCheckWhere(place, journal),
             PostingField::Journal);

    bool workNumberNeeded = false, partnerNeeded = false;
    auto account = [&](const QString &code, PostingField field, double vatSign) {
        if (code.isEmpty() || line.FT == 0)
            return;
        const PostingAccount a = lookups.Account(code);
        if (!a.found) {
            fail(QStringLiteral("Nem jó Fökönyvi számla!"), LineCheckWhere(place, code), field);
            return;
        }
        if (a.type == QLatin1String("LC"))
            fail(QStringLiteral("Gyüjtő számla!"), LineCheckWhere(place, code), field);
        workNumberNeeded = workNumberNeeded || a.kltvKell == kCompulsoryFlag;
        partnerNeeded = partnerNeeded || a.partnerKell == kCompulsoryFlag;
        if (a.kind == QLatin1String("SA") || a.kind == QLatin1String("VA"))
            vat += vatSign * line.DEV;
    };
    account(line.KONT1.trimmed(), PostingField::Debit, -1);
    account(line.KONT2.trimmed(), PostingField::Credit, 1);

    const QString workNumber = line.GYAZON1.trimmed();
    if (!workNumber.isEmpty()) {
        if (strictWorkNumbers && !lookups.WorkNumberExists(workNumber))
            fail(QStringLiteral("Nem jó Munkaszám!"), LineCheckWhere(place, workNumber),
                 PostingField::WorkNumber);
    } else if (workNumberNeeded) {
        fail(QStringLiteral("Munkaszám kötelező!"),
             QString::number(place) + QStringLiteral(".sorban"), PostingField::WorkNumber);
    }
    const QString partner = line.PAZON.trimmed();
    if (!partner.isEmpty()) {
        if (!lookups.Partner(BankPartnerLookupCode(NormaliseBankPartner(partner))))
            fail(QStringLiteral("Nem jó Partner kód!"), LineCheckWhere(place, partner),
                 PostingField::Partner);
    } else if (partnerNeeded) {
        fail(QStringLiteral("Partner kötelező!"),
             QString::number(place) + QStringLiteral(".sorban"), PostingField::Partner);
    }
    return out;
}

} // namespace wz
