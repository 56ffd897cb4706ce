#include "vouchers/netting/nettingengine.h"

#include "core/platform/prompts.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/text/codepages.h"
#include "core/text/datetext.h"
#include "core/text/money.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace wz {

namespace {

const QString kFirstYearWarning = QStringLiteral(
    "FIGYELEM! Ön most egy olyan évben készül kompenzálni\r\nami már le van zárva és a "
    "következő év meg van nyitva!\r\nA kompenzálás után ellenörizni, szükség esetén KÉZZEL\r\n"
    "módosítani kell az évzárást és az évnyitást!");

// One line of the partner's open-item query.
struct CollectionEntry {
    int year = 0;
    QString journal;
    QString number;
    QByteArray journalBytes, numberBytes; // compared byte by byte
    double amount = 0;
    QString debit, credit; // KONT1, KONT2, trimmed
};

bool SameVoucher(const CollectionEntry &a, const CollectionEntry &b)
{
    return a.year == b.year && a.journal == b.journal && a.number.trimmed() == b.number.trimmed();
}

QString DateField(const is_File &file, const QString &column)
{
    const QDate d = file.GetDate(column);
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

QString AccountCondition(const QStringList &prefixes)
{
    QStringList parts;
    for (const QString &p : prefixes)
        parts << QStringLiteral("bt.KONT1 like '%1%' or bt.KONT2 like '%1%'").arg(p);
    return QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// Running balance and account fields of the voucher being walked.
struct OpenVoucher {
    double balance = 0;
    QString debit, credit;
};

void Accumulate(OpenVoucher &v, const CollectionEntry &e)
{
    v.debit.clear();
    v.credit.clear();
    const QString &k1 = e.debit;
    const QString &k2 = e.credit;
    if (k1.startsWith(QLatin1String("31"))) {
        v.balance += e.amount;
        v.debit = k1;
    }
    if (k2.startsWith(QLatin1String("31"))) {
        v.balance -= e.amount;
        v.debit = k2;
    }
    if (k2.startsWith(QLatin1String("45")) && !k2.startsWith(QLatin1String("4571")) &&
        !(k2.startsWith(QLatin1String("4533")) && k1.startsWith(QLatin1String("31")))) {
        v.balance += e.amount;
        v.debit = k2;
    }
    if (k1.startsWith(QLatin1String("45")) && !k1.startsWith(QLatin1String("4571")) &&
        !(k1.startsWith(QLatin1String("4533")) && k2.startsWith(QLatin1String("31")))) {
        v.balance -= e.amount;
        v.debit = k1;
    }
}

bool HoldsAccount(const QString &field)
{
    return !field.isEmpty() && field >= QLatin1String("0");
}

// The header in the BIZFEJ buffer is the voucher walked.
void FinishOpenVoucher(const is_File &header, int firstYear, OpenVoucher v,
                       NettingItemWriter &items)
{
    double b = ToCents(v.balance);
    const QString account = v.debit;
    if (account.startsWith(QLatin1Char('3'))) {
        if (b >= 0.1) {
            v.credit = account;
            v.debit.clear();
        } else if (b < -0.1) {
            b = std::fabs(b);
        }
    } else if (account.startsWith(QLatin1Char('4'))) {
        if (b < 0) {
            v.credit = account;
            v.debit.clear();
            b = std::fabs(b);
        }
    }
    if (header.GetText("ALL1") == QLatin1String("S") || header.GetInteger("EV") < firstYear ||
        !(b > 0.1) || HoldsAccount(v.debit) == HoldsAccount(v.credit))
        return;
    NettingItem item;
    item.year = header.GetInteger("EV");
    item.journal = header.GetText("TIPUS").trimmed();
    item.number = header.GetText("BIZSZAM").trimmed();
    item.externalNumber = header.GetText("EBIZSZAM").left(12).trimmed();
    item.openAmount = b;
    item.netted = b;
    item.dueDate = DateField(header, QStringLiteral("DATUM3"));
    item.performanceDate = DateField(header, QStringLiteral("DATUM1"));
    item.debitAccount = v.debit;
    item.creditAccount = v.credit;
    items.Append(item);
}

QString Padded(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

void CopyPartnerIntoRequest(const is_File &partner, NettingRequest &request)
{
    request.name1 = partner.GetText("PNEV1").trimmed().left(40);
    request.name2 = partner.GetText("PNEV2").trimmed().left(40);
    request.postcode = partner.GetText("IRSZ").trimmed().left(10);
    request.town = partner.GetText("VAROS").trimmed().left(35);
    request.street = partner.GetText("CIM").trimmed().left(60);
}

using HeaderKey = std::tuple<int, QString, QString>;

// Reads the BIZFEJ rows of the entries' vouchers into the header file's set
// (whole, not paged) and tells the row of each key.
std::map<HeaderKey, int> ReadHeadersOfEntries(is_File &header,
                                              const std::vector<CollectionEntry> &entries)
{
    std::map<std::pair<int, QString>, QStringList> numbers;
    std::set<HeaderKey> seen;
    for (const CollectionEntry &e : entries)
        if (seen.insert({e.year, e.journal, e.number.trimmed()}).second)
            numbers[{e.year, e.journal}] << e.number.trimmed();
    std::map<HeaderKey, int> rowOf;
    if (numbers.empty())
        return rowOf;
    QStringList groups;
    for (const auto &[yearJournal, list] : numbers)
        groups << QStringLiteral("(EV=%1 and TIPUS=%2 and BIZSZAM in (%3))")
                      .arg(yearJournal.first)
                      .arg(SqlText(yearJournal.second), SqlTextList(list));
    header.ReadSet(header.KeyFieldList(1), groups.join(QStringLiteral(" or ")), false);
    header.CurrentKey = 1;
    header.LastOperator = QStringLiteral("=");
    TSqlField &ev = header.FieldByName(QStringLiteral("EV"));
    TSqlField &tipus = header.FieldByName(QStringLiteral("TIPUS"));
    TSqlField &bizszam = header.FieldByName(QStringLiteral("BIZSZAM"));
    for (header.First(); !header.Eof(); header.Next())
        rowOf.emplace(HeaderKey{ev.AsInteger(), tipus.AsString().trimmed(), bizszam.AsString().trimmed()},
                      header.RecNo());
    return rowOf;
}

} // namespace

std::optional<QStringList> ParseNettingAccounts(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    QStringList prefixes;
    for (const QString &entry : text.split(QLatin1Char(','))) {
        const QString p = entry.trimmed();
        if (!digits.match(p).hasMatch())
            return std::nullopt;
        prefixes << p;
    }
    return prefixes;
}

int FirstNettingYear(TUniSQLDatabase &company, int nettingYear, bool currentYearOnly)
{
    // The greatest BIZFEJ key below journal "O": the last voucher of the
    // opening journal "NY" when that is the last journal before it.
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT TIPUS, EV FROM BIZFEJ WHERE TIPUS < 'O'"
                           " ORDER BY TIPUS DESC, EV DESC, BIZSZAM DESC LIMIT 1"));
    int first = 0;
    if (!q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("NY"))
        first = q.Fields(1).AsInteger();
    if (nettingYear < first) {
        PromptMessage(QString(), kFirstYearWarning);
        first = nettingYear;
    }
    if (first < nettingYear && currentYearOnly)
        first = nettingYear;
    return first;
}

bool CollectOpenItems(VoucherRecordFiles &files, TUniSQLDatabase &company,
                      const NettingRequest &request, int firstYear,
                      const NettingCollectionOptions &options, NettingItemWriter &items)
{
    const QString currency = Padded(request.currency, 3);
    bool monthOk = false;
    const int monthLimit = request.monthLimit.trimmed().toInt(&monthOk);
    if (!monthOk)
        throw EMessageError(QStringLiteral("Hibás hónap adat"));
    const std::optional<QStringList> prefixes = ParseNettingAccounts(request.accounts);
    if (!prefixes)
        throw EMessageError(QStringLiteral("Hibás fökönyvi számla adat"));

    QString sql = QStringLiteral("select distinct bt.*\r\nfrom biztet bt inner join bizfej bf\r\n"
                                 " on bf.ev=bt.ev and bf.tipus=bt.tipus and bf.bizszam=bt.bizszam");
    if (options.watchTransferMarks)
        sql += QStringLiteral("\r\nleft outer join bizfej kf on kf.ev=bt.kapcsbiz_ev and"
                              " kf.tipus=bt.kapcsbiz_tip and kf.bizszam=bt.kapcsbiz_bsz and"
                              " coalesce(bt.kapcsbiz_bsz,'')<>''");
    sql += QStringLiteral("\r\nwhere bt.PAZON=") + SqlText(request.partner.trimmed()) +
           QStringLiteral(" and coalesce(bt.HIBAJEL,'')<>'S'");
    sql += (options.currentYearOnly ? QStringLiteral(" and bt.EV=") : QStringLiteral(" and bt.EV>=")) +
           QString::number(firstYear);
    sql += QStringLiteral(" and ") + AccountCondition(*prefixes);
    if (options.watchTransferMarks)
        sql += QStringLiteral(" and upper(coalesce(bf.UTALAS,'')) not like 'I'"
                              " and (kf.EV is null or upper(coalesce(kf.UTALAS,'')) not like 'I')");
    const QString from = SqlText(request.dueFrom);
    sql += QStringLiteral(" and ((bf.DATUM3 between %1 and %2) or"
                          " (bf.JELLEG in ('AK','BA','KO','VE') and bf.DATUM3>=%1))")
               .arg(from, SqlText(request.dueTo));
    sql += QStringLiteral(" and (bt.HO<=%1 or bt.EV<%2)").arg(monthLimit).arg(request.year);

    Tunisqldataset q;
    q.SetDatabase(&company);
    q.SetStatement(sql);
    q.Open();
    TSqlField &ev = q.FieldByName(QStringLiteral("EV"));
    TSqlField &tipus = q.FieldByName(QStringLiteral("TIPUS"));
    TSqlField &bizszam = q.FieldByName(QStringLiteral("BIZSZAM"));
    TSqlField &linkedYear = q.FieldByName(QStringLiteral("KAPCSBIZ_EV"));
    TSqlField &linkedJournal = q.FieldByName(QStringLiteral("KAPCSBIZ_TIP"));
    TSqlField &linkedNumber = q.FieldByName(QStringLiteral("KAPCSBIZ_BSZ"));
    TSqlField &dev = q.FieldByName(QStringLiteral("DEV"));
    TSqlField &kont1 = q.FieldByName(QStringLiteral("KONT1"));
    TSqlField &kont2 = q.FieldByName(QStringLiteral("KONT2"));
    std::vector<CollectionEntry> entries;
    for (q.First(); !q.Eof(); q.Next()) {
        if (int(entries.size()) == kNettingItemLimit) {
            PromptMessage(QStringLiteral("Üzenet"),
                          QStringLiteral("Több mint %1 tételsor van ehhez a partnerhez!\n"
                                         "Ez a prg. nem tudja kezelni.")
                              .arg(kNettingItemLimit));
            if (options.progress)
                options.progress(QString());
            return false;
        }
        CollectionEntry e;
        const QString linked = linkedNumber.AsString();
        if (!linked.trimmed().isEmpty()) {
            e.year = linkedYear.AsInteger();
            e.journal = linkedJournal.AsString().trimmed();
            e.number = linked.trimmed();
        } else {
            e.year = ev.AsInteger();
            e.journal = tipus.AsString().trimmed();
            e.number = bizszam.AsString().trimmed();
        }
        e.journalBytes = EncodeText(e.journal, CodePage::Windows1250);
        e.numberBytes = EncodeText(e.number, CodePage::Windows1250);
        e.amount = dev.AsFloat();
        e.debit = kont1.AsString().trimmed();
        e.credit = kont2.AsString().trimmed();
        entries.push_back(std::move(e));
        if (options.progress)
            options.progress(QString::number(entries.size()));
    }
    q.Close();

    if (options.progress)
        options.progress(QStringLiteral("rendezés"));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CollectionEntry &a, const CollectionEntry &b) {
                         if (a.year != b.year)
                             return a.year < b.year;
                         if (a.journalBytes != b.journalBytes)
                             return a.journalBytes < b.journalBytes;
                         return a.numberBytes < b.numberBytes;
                     });

    // The headers of every voucher the entries name, read as one set: one
    // statement instead of one per voucher.
    is_File &header = *files.header;
    const std::map<HeaderKey, int> rowOf = ReadHeadersOfEntries(header, entries);

    const CollectionEntry *current = nullptr;
    bool offered = false; // the header was found and is in the currency
    OpenVoucher v;
    for (const CollectionEntry &e : entries) {
        if (!current || !SameVoucher(*current, e)) {
            if (current && offered)
                FinishOpenVoucher(header, firstYear, v, items);
            current = &e;
            v = OpenVoucher{};
            const auto row = rowOf.find({e.year, e.journal, e.number.trimmed()});
            offered = row != rowOf.end();
            if (offered) {
                header.SetRecNo(row->second);
                header.CopyRowToBuffer();
                offered = header.GetText("PENZNEM") == currency;
            }
        }
        Accumulate(v, e);
    }
    if (current && offered)
        FinishOpenVoucher(header, firstYear, v, items);
    if (options.progress)
        options.progress(QString());
    return true;
}

double LinkedOpenAmountBefore(TUniSQLDatabase &company, const VoucherKey &settled,
                              const VoucherKey &nettingVoucher)
{
    TUniSQLQuery payable;
    SqlOpen(payable, company, QStringLiteral("select DEV3 from BIZFEJ where ") + VoucherKeyCondition(settled));
    const double dev3 = payable.RecordCount() == 1 ? payable.Fields(0).AsFloat() : 0.0;

    const std::optional<QString> date = SqlValue(
        company, QStringLiteral("select DATUM2 from BIZFEJ where ") + VoucherKeyCondition(nettingVoucher));
    const QDate limit = date ? QDate::fromString(date->left(10), Qt::ISODate) : QDate::currentDate();

    const VoucherKeyColumns own = VoucherKeyColumns().Of(QStringLiteral("BT"));
    TUniSQLQuery sum;
    SqlOpen(sum, company,
            QStringLiteral("select sum(BT.DEV) from BIZTET BT, BIZFEJ BF\r\n"
                           "where BT.EV=BF.EV and BT.TIPUS=BF.TIPUS and BT.BIZSZAM=BF.BIZSZAM and ") +
                QStringLiteral("coalesce(BT.HIBAJEL,'')<>'S' and ") +
                VoucherKeyCondition(settled, VoucherKeyColumns::Linked().Of(QStringLiteral("BT"))) +
                QStringLiteral(" and not (") + VoucherKeyCondition(nettingVoucher, own) +
                QStringLiteral(") and BF.DATUM2<=") + FormatSqlDate(limit.isValid() ? limit : QDate::currentDate()));
    const double settledSum = sum.IsEmpty() ? 0.0 : sum.Fields(0).AsFloat();
    return ToCents(dev3 - settledSum);
}

void CollectNettingVoucherLines(VoucherRecordFiles &files, TUniSQLDatabase &company,
                                const VoucherKey &nettingVoucher, NettingItemWriter &items)
{
    is_File &header = *files.header;
    is_File &lines = *files.lines;
    lines.SetInteger("EV", nettingVoucher.year);
    lines.SetText("TIPUS", nettingVoucher.journal);
    lines.SetText("BIZSZAM", nettingVoucher.number);
    lines.SetInteger("SORSZAM", 0);
    GetGreaterOrEqualIs(files.lines, 1);
    while (IsStatus && lines.GetInteger("EV") == nettingVoucher.year &&
           lines.GetText("TIPUS").trimmed() == nettingVoucher.journal.trimmed() &&
           lines.GetText("BIZSZAM").trimmed() == nettingVoucher.number.trimmed()) {
        const VoucherKey settled{lines.GetInteger("KAPCSBIZ_EV"),
                                 lines.GetText("KAPCSBIZ_TIP").left(2).trimmed(),
                                 lines.GetText("KAPCSBIZ_BSZ").left(10).trimmed()};
        header.SetInteger("EV", settled.year);
        header.SetText("TIPUS", settled.journal);
        header.SetText("BIZSZAM", settled.number);
        GetEqualIs(files.header, 1);
        const bool found = IsStatus;
        NettingItem item;
        item.selected = true;
        item.year = settled.year;
        item.journal = settled.journal;
        item.number = settled.number;
        if (found) {
            item.externalNumber = header.GetText("EBIZSZAM").left(12).trimmed();
            item.dueDate = DateField(header, QStringLiteral("DATUM3"));
            item.performanceDate = DateField(header, QStringLiteral("DATUM1"));
        }
        item.openAmount = std::fabs(LinkedOpenAmountBefore(company, settled, nettingVoucher));
        item.netted = lines.GetFloat("DEV");
        item.debitAccount = lines.GetText("KONT1").trimmed();
        item.creditAccount = lines.GetText("KONT2").trimmed();
        items.Append(item);
        GetNextIs(files.lines);
    }
}

void RunNettingCollection(TUniSQLDatabase &company, const QString &privateFolder,
                          const NettingCollectionOptions &options)
{
    NettingRequest request = ReadNettingRequest(privateFolder);
    request.journal = request.journal.toUpper();
    request.number = request.number.toUpper();
    {
        // An unknown journal or partner leaves the item file empty, not missing.
        NettingItemWriter items(privateFolder);
        VoucherRecordFiles files;
        OpenVoucherRecordFiles(files, company);
        is_File &journal = *files.journal;
        is_File &partner = *files.partner;
        is_File &header = *files.header;
        journal.SetInteger("EV", request.year);
        journal.SetText("AZON", request.journal);
        GetEqualIs(files.journal, 1);
        if (!IsStatus) {
            request.result = NettingNoJournal;
        } else {
            partner.SetText("PAZON", request.partner);
            GetEqualIs(files.partner, 1);
            if (!IsStatus) {
                request.result = NettingNoPartner;
            } else {
                CopyPartnerIntoRequest(partner, request);
                const int firstYear = FirstNettingYear(company, request.year, options.currentYearOnly);
                const VoucherKey key{request.year, request.journal, request.number.trimmed()};
                header.SetText("TIPUS", key.journal);
                header.SetInteger("EV", key.year);
                header.SetText("BIZSZAM", key.number);
                GetEqualIs(files.header, 1);
                if (IsStatus) {
                    request.result = NettingVoucherExists;
                    request.date = DateField(header, QStringLiteral("DATUM2"));
                    request.month = header.GetInteger("HO");
                    request.voucherText = header.GetText("SZOVEG1").left(40).trimmed();
                    FindFirstVoucherLine(files);
                    if (IsStatus) {
                        FindLinePartner(files);
                        if (IsStatus) {
                            request.partner = partner.GetText("PAZON").trimmed();
                            CopyPartnerIntoRequest(partner, request);
                        }
                    }
                    CollectNettingVoucherLines(files, company, key, items);
                } else {
                    request.result = NettingVoucherNew;
                }
                // A partner beyond what one run holds gets no items at all.
                if (!CollectOpenItems(files, company, request, firstYear, options, items))
                    items.Clear();
            }
        }
        CloseAllIs();
    }
    WriteNettingRequest(privateFolder, request);
}

} // namespace wz
