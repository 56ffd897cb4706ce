#include "exchange/handoverrecords.h"

#include "core/sql/sqlerror.h"
#include "core/sql/voucherkey.h"
#include "masterdata/settlement/settlement.h"

#include <QByteArray>

#include <cstring>

namespace wz {

HandoverRecordFiles::~HandoverRecordFiles()
{
    for (IsFileVar *file : {&accounts, &rates, &eventTemplates, &vatRows})
        CloseIs(*file);
}

namespace {

TUniSQLDatabase *const *RememberedConnection(TUniSQLDatabase *const *variable, const char *which)
{
    if (!variable || !*variable)
        throw EDatabaseError(QStringLiteral("A rekord fájlok %1 kapcsolata nincs megadva")
                                 .arg(QLatin1String(which)));
    return variable;
}

// Puts the layer's current connection back when the opens are done.
class CurrentConnectionKept {
public:
    CurrentConnectionKept() : m_previous(CurrentIsDatabase()) {}
    ~CurrentConnectionKept() { SetIsDatabase(m_previous); }
    CurrentConnectionKept(const CurrentConnectionKept &) = delete;
    CurrentConnectionKept &operator=(const CurrentConnectionKept &) = delete;

private:
    TUniSQLDatabase *const *m_previous;
};

} // namespace

void OpenLegacyRecordFiles(HandoverRecordFiles &files)
{
    TUniSQLDatabase *const *company = RememberedConnection(CompanyIsDatabase(), "cég");
    TUniSQLDatabase *const *master = RememberedConnection(MasterIsDatabase(), "törzs");
    const CurrentConnectionKept kept;
    OpenVoucherRecordFiles(files, **company);
    OpenRecordFile(files.accounts, company, QStringLiteral("GYUJTOK"), files.accountRecord);
    OpenRecordFile(files.rates, master, QStringLiteral("ARFOLYAM"), files.rateRecord);
    SetIsKey(*files.accounts, 1, {"EV", "GYAZON"});
    SetIsKey(*files.rates, 1, {"BANKNEV", "PENZNEM"});
}

void OpenEventTemplateFile(HandoverRecordFiles &files)
{
    OpenRecordFile(files.eventTemplates, &files.connection, QStringLiteral("gazdes"),
                   files.eventTemplateRecord);
    SetIsKey(*files.eventTemplates, 1, {"TULAJ", "AZON", "SORSZAM"});
    SetIsKey(*files.eventTemplates, 2, {"AZON", "SORSZAM"});
}

void OpenVatRowFile(HandoverRecordFiles &files)
{
    OpenRecordFile(files.vatRows, &files.connection, QStringLiteral("afa2002"), files.vatRowRecord);
    SetIsKey(*files.vatRows, 1, {"EV", "NAPLO", "BIZSZAM", "SORSZAM"});
}

bool SameRowImage(const unsigned char *a, const unsigned char *b, int length)
{
    return length <= 0 || std::memcmp(a, b, size_t(length)) == 0;
}

void UpdateLinkedSettlement(TUniSQLDatabase &company, int year, const QString &journal,
                            const QString &number)
{
    if (number.trimmed().isEmpty())
        return;
    UpdateInvoiceSettlement(company, year, journal, number, false);
}

namespace {

VoucherKey LinkOfLine(const is_File &line)
{
    return {line.GetInteger("KAPCSBIZ_EV"), line.GetText("KAPCSBIZ_TIP").trimmed(),
            line.GetText("KAPCSBIZ_BSZ").trimmed()};
}

QByteArray Image(const is_File &f)
{
    return QByteArray(reinterpret_cast<const char *>(f.Buffer()), f.LayoutLength());
}

void PutImage(is_File &f, const QByteArray &image)
{
    std::memcpy(f.Buffer(), image.constData(), size_t(image.size()));
}

// The row as stored before the write, when there is one.
struct StoredLine {
    QByteArray image;
    VoucherKey link;
};

// The buffer holds the caller's line; `stored` the row it replaces.
LineStoreOutcome WriteLine(IsFileVar &lines, const std::optional<StoredLine> &stored)
{
    is_File &l = *lines;
    TUniSQLDatabase &company = *l.Database();
    LineStoreOutcome outcome;
    if (!stored) {
        l.SetDate("FELDAT", QDate::currentDate());
        AddIs(lines);
        if (!IsStatus)
            return {LineStoreOutcome::Failed, kAddFailedText};
        outcome.kind = LineStoreOutcome::Added;
    } else if (SameRowImage(l.Buffer(),
                            reinterpret_cast<const unsigned char *>(stored->image.constData()),
                            l.LayoutLength())) {
        outcome.kind = LineStoreOutcome::Unchanged;
    } else {
        l.SetDate("MODDAT", QDate::currentDate());
        PutIs(lines);
        if (!IsStatus)
            return {LineStoreOutcome::Failed, kPutFailedText};
        outcome.kind = LineStoreOutcome::Rewritten;
    }
    const VoucherKey link = LinkOfLine(l);
    if (outcome.kind == LineStoreOutcome::Rewritten && stored->link != link)
        UpdateLinkedSettlement(company, stored->link.year, stored->link.journal,
                               stored->link.number);
    UpdateLinkedSettlement(company, link.year, link.journal, link.number);
    return outcome;
}

} // namespace

LineStoreOutcome StoreVoucherLine(IsFileVar &lines)
{
    is_File &l = *lines;
    const QByteArray line = Image(l);
    GetEqualIs(lines, 1);
    std::optional<StoredLine> stored;
    if (IsStatus)
        stored = StoredLine{Image(l), LinkOfLine(l)};
    PutImage(l, line);
    return WriteLine(lines, stored);
}

LineStoreOutcome StoreCurrentVoucherLine(IsFileVar &lines)
{
    is_File &l = *lines;
    std::optional<StoredLine> stored;
    if (IsStatus && l.Active() && !l.IsEmpty()) {
        // The row read is still the dataset's current one.
        const QByteArray line = Image(l);
        l.CopyRowToBuffer();
        stored = StoredLine{Image(l), LinkOfLine(l)};
        PutImage(l, line);
    }
    return WriteLine(lines, stored);
}

std::optional<double> ConvertWithSellRate(TUniSQLDatabase &master, const QString &bank,
                                          const QString &currency, const QDate &day, double amount,
                                          const AskMissingRate &ask)
{
    return ConvertToHuf(master, currency, bank, QStringLiteral("E"), day, amount, ask);
}

std::optional<double> ConvertWithBuyRate(TUniSQLDatabase &master, const QString &bank,
                                         const QString &currency, const QDate &day, double amount,
                                         const AskMissingRate &ask)
{
    return ConvertToHuf(master, currency, bank, QStringLiteral("V"), day, amount, ask);
}

std::optional<double> ConvertWithMiddleRate(TUniSQLDatabase &master, const QString &bank,
                                            const QString &currency, const QDate &day,
                                            double amount, const AskMissingRate &ask)
{
    return ConvertToHuf(master, currency, bank, QStringLiteral("K"), day, amount, ask);
}

} // namespace wz
