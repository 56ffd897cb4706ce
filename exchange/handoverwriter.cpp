#include "exchange/handoverwriter.h"

#include "core/platform/paths.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"
#include "core/text/codepages.h"
#include "exchange/handoverformat.h"

#include <QSaveFile>

namespace wz {

namespace h = handover;
namespace a = handover::attr;

namespace {

const QString kIndent3 = QStringLiteral("   ");

// Bytes gathered before they are written.
constexpr qsizetype kWriteChunk = 64 * 1024;

// name="value" with the value as it stands (numbers, dates, directions).
QString Raw(QLatin1String name, const QString &value)
{
    return name + QStringLiteral("=\"") + value + QLatin1Char('"');
}

// name="text" with the text trimmed and its double quotes made apostrophes.
QString Text(QLatin1String name, const QString &text)
{
    return name + QLatin1Char('=') + QuoteXmlValue(text);
}

QString Date(QLatin1String name, const is_File &f, const char *column)
{
    return Raw(name, HandoverDateText(f.GetDate(QLatin1String(column))));
}

QString Words(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QLatin1Char(' '));
}

// The year, month and journal line the three voucher elements share.
QString YearMonthJournal(const is_File &header)
{
    return kIndent3 + Words({Raw(a::KEV, HandoverYearText(header.GetInteger("EV"))),
                             Raw(a::KHO, HandoverMonthText(header.GetInteger("HO"))),
                             Text(a::KNAPLO, header.GetText("TIPUS"))});
}

QString Cancelled(const is_File &header)
{
    return header.GetText("ALL1") == QLatin1String("S") ? QString(h::Yes) : QString(h::No);
}

enum class LineElement { Invoice, GeneralJournal, Bank };

QString BankLineDirection(const QString &direction)
{
    if (direction == QLatin1String("+") || direction == QLatin1String("J"))
        return h::DirectionIn;
    if (direction == QLatin1String("-") || direction == QLatin1String("T"))
        return h::DirectionOut;
    return QString();
}

// Every line of the voucher, in line-number order, with the voucher it
// settles and its partner.
void WriteVoucherLines(HandoverXmlFile &file, LineElement kind)
{
    IsFileVar &lines = file.records.lines;
    const QLatin1String element = kind == LineElement::Invoice          ? h::SZTETEL
                                  : kind == LineElement::GeneralJournal ? h::VTETEL
                                                                        : h::BTETEL;
    for (GetFirstByFilterIs(lines, 1, VoucherKeyCondition(file.voucher)); IsStatus;
         GetNextIs(lines)) {
        const is_File &l = *lines;
        const QString link = l.GetText("KAPCSBIZ_BSZ").trimmed();
        QStringList head{QStringLiteral("  <") + element};
        if (kind == LineElement::Bank)
            head << Raw(a::IRANY, BankLineDirection(l.GetText("IRANY")));
        head << Raw(a::HUF, HandoverLineAmount(l.GetFloat("FT")))
             << Raw(a::DEV, HandoverLineAmount(l.GetFloat("DEV"))) << Text(a::T, l.GetText("KONT1"))
             << Text(a::K, l.GetText("KONT2"));
        file.Line(head.join(QLatin1Char(' ')));
        if (kind == LineElement::GeneralJournal) {
            file.Line(QStringLiteral("    ") + Text(a::SZOVEG, l.GetText("SZOVEG")));
            file.Line(QStringLiteral("    ") + Text(a::LIKVBIZ, link) + QLatin1Char('>'));
        } else {
            file.Line(QStringLiteral("    ") + Text(a::SZOVEG, l.GetText("SZOVEG")) +
                      QLatin1Char('>'));
        }
        if (!link.isEmpty()) {
            file.Line(QStringLiteral("    <") + h::KAPCSBIZ + QLatin1Char(' ') +
                      Words({Raw(a::KEV, HandoverYearText(l.GetInteger("KAPCSBIZ_EV"))),
                             Text(a::KNAPLO, l.GetText("KAPCSBIZ_TIP"))}));
            file.Line(QStringLiteral("      ") + Text(a::SZLASZAM, link) + QStringLiteral("></") +
                      h::KAPCSBIZ + QLatin1Char('>'));
        }
        // Keeps the walk: the partner is read aside.
        FindLinePartner(file.records);
        if (IsStatus)
            WritePartnerElement(file);
        file.Line(QStringLiteral("  </") + element + QLatin1Char('>'));
    }
}

} // namespace

HandoverXmlFile::HandoverXmlFile(TUniSQLDatabase &db) : company(db)
{
}

HandoverXmlFile::~HandoverXmlFile() = default;

void HandoverXmlFile::Line(const QString &text)
{
    m_pending += EncodeText(text, CodePage::Windows1250);
    m_pending += "\r\n";
    if (m_pending.size() >= kWriteChunk)
        Flush();
}

bool HandoverXmlFile::Flush()
{
    if (!out)
        return false;
    if (!m_pending.isEmpty() && error.isEmpty() &&
        out->write(m_pending) != qint64(m_pending.size())) {
        // A write that fails is checked here, not left to the commit.
        error = out->errorString();
        out->cancelWriting();
    }
    m_pending.clear();
    return error.isEmpty();
}

bool WriteHandoverHead(HandoverXmlFile &file, const QString &fileName, const QString &companyName,
                       const QString &taxNumber)
{
    OpenVoucherRecordFiles(file.records, file.company);
    OpenVatRowFile(file.records);
    file.out = std::make_unique<QSaveFile>(ResolvePath(fileName));
    if (!file.out->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        file.error = file.out->errorString();
        file.out.reset();
        return false;
    }
    file.Line(h::Declaration);
    file.Line(h::DocumentType);
    file.Line(QLatin1Char('<') + h::FELADAS + QLatin1Char('>'));
    file.Line(QLatin1Char('<') + h::CEG + QLatin1Char(' ') +
              Words({Text(a::NEV, companyName), Text(a::ADOSZ, taxNumber)}) +
              QStringLiteral("></") + h::CEG + QLatin1Char('>'));
    return true;
}

bool WriteHandoverVoucher(HandoverXmlFile &file, int year, const QString &journal,
                          const QString &number)
{
    is_File &header = *file.records.header;
    header.SetText("TIPUS", journal);
    header.SetInteger("EV", year);
    header.SetText("BIZSZAM", number);
    GetEqualIs(file.records.header, 1);
    if (!IsStatus)
        return false;
    file.voucher = {year, header.GetText("TIPUS"), header.GetText("BIZSZAM")};
    const QString kind = header.GetText("JELLEG").trimmed();
    static const QStringList invoices{"BE", "KI", "PT", "KJ", "BJ"};
    static const QStringList generalJournal{"VE", "KO", "NY"};
    if (invoices.contains(kind))
        WriteInvoiceElement(file);
    else if (kind == QLatin1String("BA"))
        WriteBankElement(file);
    else if (generalJournal.contains(kind))
        WriteGeneralJournalElement(file);
    else
        return false;
    return true;
}

bool WriteHandoverTail(HandoverXmlFile &file)
{
    if (!file.out)
        return false;
    file.Line(QStringLiteral("</") + h::FELADAS + QLatin1Char('>'));
    const bool flushed = file.Flush();
    const bool written = file.out->commit() && flushed;
    if (!written && file.error.isEmpty())
        file.error = file.out->errorString();
    file.out.reset();
    for (IsFileVar *f : {&file.records.partner, &file.records.header, &file.records.lines,
                         &file.records.journal, &file.records.vatRows})
        CloseIs(*f);
    return written;
}

void WriteInvoiceElement(HandoverXmlFile &file)
{
    const is_File &hd = *file.records.header;
    const QString kind = hd.GetText("JELLEG").trimmed();
    const bool received = kind.startsWith(QLatin1Char('K'));
    const QString direction = received ? h::DirectionIn : h::DirectionOut;
    file.Line(QLatin1Char('<') + h::SZAMLA + QLatin1Char(' ') +
              Words({Text(a::SZMSZAM, hd.GetText("BIZSZAM")), Date(a::KELTE, hd, "DATUM2"),
                     Text(a::PENZNEM, hd.GetText("PENZNEM"))}));
    file.Line(YearMonthJournal(hd));
    file.Line(kIndent3 + Date(a::FIZHAT, hd, "DATUM3") + QStringLiteral("  ") +
              Text(a::FIZMOD, hd.GetText("ADATOK").left(2)));
    file.Line(kIndent3 + Date(a::TELJESITES, hd, "DATUM1"));
    file.Line(kIndent3 + Text(a::EBIZSZAM, hd.GetText("EBIZSZAM")));
    file.Line(kIndent3 + Text(a::SZOVEG, hd.GetText("SZOVEG1")));
    file.Line(kIndent3 + Raw(a::IRANY, direction));
    file.Line(kIndent3 + Raw(a::JELLEG, kind.mid(1, 1) == QLatin1String("J")
                                            ? QString(h::KindCreditNote)
                                            : QString(h::KindNormal)));
    file.Line(kIndent3 + Raw(a::STORNO, Cancelled(hd)) + QLatin1Char('>'));
    WriteVoucherLines(file, LineElement::Invoice);
    WriteVatElements(file, received ? QString(h::VatDeductible) : QString(h::VatPayable));
    file.Line(QStringLiteral("</") + h::SZAMLA + QLatin1Char('>'));
}

void WriteGeneralJournalElement(HandoverXmlFile &file)
{
    const is_File &hd = *file.records.header;
    file.Line(QLatin1Char('<') + h::VEGYES + QLatin1Char(' ') +
              Words({Text(a::BIZSZAM, hd.GetText("BIZSZAM")), Date(a::KELTE, hd, "DATUM2"),
                     Text(a::PENZNEM, hd.GetText("PENZNEM"))}));
    file.Line(YearMonthJournal(hd));
    file.Line(kIndent3 + Date(a::FIZHAT, hd, "DATUM3") + QStringLiteral("  ") +
              Text(a::FIZMOD, hd.GetText("ADATOK").left(2)));
    file.Line(kIndent3 + Text(a::EBIZSZAM, hd.GetText("EBIZSZAM")));
    file.Line(kIndent3 + Date(a::TELJESITES, hd, "DATUM1"));
    file.Line(kIndent3 + Text(a::SZOVEG, hd.GetText("SZOVEG1")) + QLatin1Char('>'));
    WriteVoucherLines(file, LineElement::GeneralJournal);
    WriteVatElements(file, QStringLiteral("  "));
    file.Line(QStringLiteral("</") + h::VEGYES + QLatin1Char('>'));
}

void WriteBankElement(HandoverXmlFile &file)
{
    const is_File &hd = *file.records.header;
    file.Line(QLatin1Char('<') + h::BANK + QLatin1Char(' ') +
              Words({Text(a::BVSZAM, hd.GetText("BIZSZAM")), Date(a::KELTE, hd, "DATUM2"),
                     Text(a::PENZNEM, hd.GetText("PENZNEM"))}));
    file.Line(YearMonthJournal(hd));
    file.Line(kIndent3 + Raw(a::NYITO, HandoverOpeningBalance(hd.GetFloat("DEV1"))));
    file.Line(kIndent3 + Text(a::EBIZSZAM, hd.GetText("EBIZSZAM")));
    file.Line(kIndent3 + Text(a::SZOVEG, hd.GetText("SZOVEG1")));
    file.Line(kIndent3 + Raw(a::STORNO, Cancelled(hd)) + QLatin1Char('>'));
    WriteVoucherLines(file, LineElement::Bank);
    WriteVatElements(file, QStringLiteral("  "));
    file.Line(QStringLiteral("</") + h::BANK + QLatin1Char('>'));
}

void WriteVatElements(HandoverXmlFile &file, const QString &direction)
{
    IsFileVar &rows = file.records.vatRows;
    const QString indent(5, QLatin1Char(' '));
    auto spaced = [](QLatin1String name, const QString &quoted) {
        return name + QStringLiteral("= ") + quoted;
    };
    auto quoted = [](const QString &v) { return QLatin1Char('"') + v + QLatin1Char('"'); };
    for (GetFirstByFilterIs(rows, 1, VoucherKeyCondition(file.voucher, {.journal = "NAPLO"}));
         IsStatus; GetNextIs(rows)) {
        const is_File &r = *rows;
        file.Line(QLatin1Char('<') + h::AFA + QLatin1Char(' ') +
                  spaced(a::AFAALAP, quoted(HandoverVatAmount(r.GetFloat("NETTODEV")))));
        file.Line(indent + spaced(a::AFAKULCS, QuoteXmlValue(r.GetText("AFASZ"))));
        file.Line(indent + spaced(a::AFAERTEK, quoted(HandoverVatAmount(r.GetFloat("AFADEV")))));
        file.Line(indent + spaced(a::IRANY, quoted(direction)) + QLatin1Char('>'));
        file.Line(QStringLiteral("</") + h::AFA + QLatin1Char('>'));
    }
}

void WritePartnerElement(HandoverXmlFile &file)
{
    const is_File &p = *file.records.partner;
    const QString indent(4, QLatin1Char(' '));
    file.Line(QStringLiteral("  <") + h::PARTNER + QLatin1Char(' ') +
              Text(a::AZON, p.GetText("PAZON")));
    const std::pair<QLatin1String, const char *> texts[] = {
        {a::PNEV1, "PNEV1"},         {a::PNEV2, "PNEV2"},     {a::BANK, "BANK"},
        {a::BANKSZ1_1, "BANKSZ1_1"}, {a::BANKSZ2, "BANKSZ2"}, {a::BANKSZ3, "BANKSZ3"},
        {a::ADOSZAM, "ADOSZAM_1"},   {a::IRSZ, "IRSZ"},       {a::ORSZAG, "ORSZAG"},
        {a::MEGYE, "MEGYE"},         {a::VAROS, "VAROS"},     {a::CIM, "CIM"},
        {a::JELLEG, "JELLEG"},       {a::FIZMOD, "FIZMOD"},   {a::PENZNEM, "PENZNEM"},
        {a::NYELV, "NYELV"},         {a::MEGJ, "MEGJ"},
    };
    for (const auto &[name, column] : texts)
        file.Line(indent + Text(name, p.GetText(QLatin1String(column))));
    // One character each, a blank kept.
    for (const auto &[name, column] : {std::pair{a::AMENTES, "AMENTES"}, {a::ALLAPOT, "ALLAPOT"}})
        file.Line(indent + Raw(name, p.GetText(QLatin1String(column))
                                         .left(1)
                                         .replace(QLatin1Char('"'), QLatin1Char('\''))));
    file.Line(indent + a::HATIDO + QStringLiteral(" =\"") +
              QString::number(p.GetInteger("HATIDO")).rightJustified(3, QLatin1Char(' ')) +
              QStringLiteral("\">"));
    file.Line(QStringLiteral("  </") + h::PARTNER + QLatin1Char('>'));
}

HandoverExportResult ExportHandoverFile(
    TUniSQLDatabase &company, const HandoverExportRequest &request,
    const std::function<void(const QString &journal, const QString &number)> &progress)
{
    QList<VoucherKey> vouchers;
    {
        // By journal and number, so the same books give the same file.
        TUniSQLQuery q;
        SqlOpen(q, company,
                QStringLiteral("SELECT EV, TIPUS, BIZSZAM FROM BIZFEJ WHERE EV=:EV AND HO>=:HOTOL"
                               " AND HO<=:HOIG ORDER BY EV, TIPUS, BIZSZAM"),
                {{QStringLiteral("EV"), QString::number(request.year)},
                 {QStringLiteral("HOTOL"), QString::number(request.fromMonth)},
                 {QStringLiteral("HOIG"), QString::number(request.toMonth)}});
        for (; !q.Eof(); q.Next())
            vouchers.append(
                {q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString()});
    }
    HandoverExportResult result;
    if (vouchers.isEmpty())
        return result;
    HandoverXmlFile file(company);
    if (!WriteHandoverHead(file, request.fileName, request.companyName, request.taxNumber)) {
        result.status = HandoverExportResult::Failed;
        result.error = file.error;
        return result;
    }
    for (const VoucherKey &key : vouchers) {
        if (progress)
            progress(key.journal, key.number);
        if (WriteHandoverVoucher(file, key.year, key.journal, key.number))
            ++result.vouchers;
    }
    if (!WriteHandoverTail(file)) {
        result.status = HandoverExportResult::Failed;
        result.error = file.error;
        return result;
    }
    result.status = HandoverExportResult::Written;
    return result;
}

} // namespace wz
