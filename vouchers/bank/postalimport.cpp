#include "vouchers/bank/postalimport.h"

#include "core/platform/paths.h"
#include "core/platform/prompts.h"
#include "core/settings/biginifile.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/amounttext.h"
#include "core/text/codepages.h"
#include "core/text/money.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <optional>
#include <vector>

namespace wz {

namespace {

const QString kSection = QStringLiteral("INI");

// The explanations stand in the file in code page 852, as the DOS edition
// wrote them; the settings class reads Windows-1250, so they are kept as the
// Windows-1250 reading of those bytes.
QString Cp852AsRead(const QString &text)
{
    return DecodeText(EncodeText(text, CodePage::Cp852), CodePage::Windows1250);
}

// Columns `from` .. `from + length - 1` (1-based); what lies beyond the line is empty.
QString Columns(const QString &line, int from, int length)
{
    if (from < 1 || from > line.size())
        return QString();
    return line.mid(from - 1, length);
}

template <std::size_t N>
QString BuildCode(const QString &payerCode, const std::array<QString, N> &specs, std::size_t count)
{
    QString code;
    for (std::size_t i = 0; i < count && i < N; ++i)
        code += BuildCodeFromSpec(payerCode, specs[i]);
    return code;
}

struct Match {
    QString year;
    QString journal;
    QString number;
    QString debit;
    QString credit;
    QString partner;
};

struct InvoiceLine {
    Match match;
    double open = 0;
};

const QString kInvoiceLinesSql = QStringLiteral(
    "SELECT T.EV, T.TIPUS, T.BIZSZAM, T.KONT1, T.KONT2, T.PAZON, F.FT3 - F.FT4 AS NYITOTT"
    " FROM BIZTET T JOIN BIZFEJ F ON F.EV = T.EV AND F.TIPUS = T.TIPUS AND F.BIZSZAM = T.BIZSZAM"
    " WHERE T.TIPUS IN ('NY', 'K1', 'K2', 'K3', 'K4', 'K5', 'K6', 'K7', 'K8')"
    " ORDER BY T.EV, T.TIPUS, T.BIZSZAM, T.SORSZAM");

std::vector<InvoiceLine> ReadInvoiceLines(TUniSQLDatabase &db)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(kInvoiceLinesSql);
    q.Open();
    std::vector<InvoiceLine> out;
    for (q.First(); !q.Eof(); q.Next()) {
        InvoiceLine l;
        l.match = {q.FieldByName("EV").AsString(),
                   q.FieldByName("TIPUS").AsString().trimmed(),
                   q.FieldByName("BIZSZAM").AsString().trimmed(),
                   q.FieldByName("KONT1").AsString().trimmed(),
                   q.FieldByName("KONT2").AsString().trimmed(),
                   q.FieldByName("PAZON").AsString().trimmed()};
        l.open = q.FieldByName("NYITOTT").AsFloat();
        out.push_back(l);
    }
    return out;
}

// The latest invoice line whose voucher number ends as the built number does,
// whose open forints are within 3 of the amount and whose partner fits.
std::optional<Match> FindPostalInvoice(const std::vector<InvoiceLine> &candidates,
                                       const QString &number, const QString &partner,
                                       const QString &reference, double amount)
{
    const QString tail = number.mid(3, 6);
    const bool anyPartner = (partner.size() > 1 && partner[1] == u'?') || partner == "00000000";
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (!it->match.number.endsWith(tail))
            continue;
        if (!(std::abs(it->open - amount) < 3))
            continue;
        if (anyPartner || it->match.partner == partner || it->match.partner == reference)
            return it->match;
    }
    return std::nullopt;
}

// The first line of the bank voucher (journals B2 to B4) that a "KU" record
// refers to; the match is the voucher that line links.
std::optional<Match> FindPostalBankLine(TUniSQLDatabase &db, const QString &year,
                                        const QString &number)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL("SELECT KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, KONT1, KONT2, PAZON FROM BIZTET"
             " WHERE EV = " +
             SqlText(year) + " AND TIPUS IN ('B2', 'B3', 'B4') AND BIZSZAM = " + SqlText(number) +
             " ORDER BY EV, TIPUS, SORSZAM LIMIT 1");
    q.Open();
    q.First();
    if (q.Eof())
        return std::nullopt;
    return Match{q.FieldByName("KAPCSBIZ_EV").AsString(),
                 q.FieldByName("KAPCSBIZ_TIP").AsString().trimmed(),
                 q.FieldByName("KAPCSBIZ_BSZ").AsString().trimmed(),
                 q.FieldByName("KONT1").AsString().trimmed(),
                 q.FieldByName("KONT2").AsString().trimmed(),
                 q.FieldByName("PAZON").AsString().trimmed()};
}

QString PartnerName(TUniSQLDatabase &db, const QString &code)
{
    return SqlValue(db, "SELECT PNEV1 FROM PARTNER WHERE PAZON = ':KOD'", {{"KOD", code}})
        .value_or(QString())
        .trimmed();
}

class PostalList {
public:
    PostalList(const PostalVoucherHeader &header, const QString &user, const QDate &today)
        : m_header(header), m_user(user), m_today(today)
    {
    }

    void Record(const QString &row)
    {
        if (m_counter > 60)
            WritePostalListHeader();
        m_lines.append(row);
        ++m_counter;
    }
    void Append(const QString &line) { m_lines.append(line); }

    bool Save(const QString &fileName) const
    {
        QByteArray bytes;
        for (const QString &l : m_lines)
            bytes += EncodeText(l, CodePage::Windows1250) + "\r\n";
        QSaveFile f(fileName);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(bytes);
        return f.commit();
    }

private:
    void WritePostalListHeader()
    {
        if (m_page > 1)
            m_lines.append(QString(QChar(12)));
        m_lines.append("        " + m_user);
        m_lines.append("                   POSTAI BEFIZETÉSEK FELDOLGOZÁSA         " +
                       m_today.toString("yyyy.MM.dd."));
        m_lines.append(QString());
        m_lines.append(
            QString("    Bank bizonylat: %1 %2 %3 %4")
                .arg(m_header.EV)
                .arg(m_header.TIPUS, m_header.BIZSZAM, m_header.DATUM1.toString("yyyy.MM.dd.")));
        m_lines.append(QString());
        m_lines.append("                                     összeg     Befizető kód");
        m_lines.append(QString());
        ++m_page;
        m_counter = 10;
    }

    const PostalVoucherHeader &m_header;
    QString m_user;
    QDate m_today;
    QStringList m_lines;
    int m_page = 1;
    int m_counter = 100; // the first record brings the first page header
};

// The postal file's records (header line dropped), or the refusal.
std::optional<QStringList> ReadPostalRecords(const QString &fileName, QString &refused)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        refused = "A postai befizetések fájlja nem olvasható: " + fileName;
        return std::nullopt;
    }
    if (f.size() > MaxPostalFileSize) {
        refused = "A postai befizetések fájlja túl nagy: " + fileName;
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    if (bytes.size() != f.size() || bytes.contains('\0')) {
        refused = "A fájl nem postai befizetések szöveges fájlja: " + fileName;
        return std::nullopt;
    }
    QStringList lines = DecodeText(bytes, CodePage::Windows1250).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last record
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

} // namespace

PostalImportSettings::PostalImportSettings()
    : KOMMENT{Cp852AsRead("B## = a befizető kód ##. karaktere"),
              Cp852AsRead("Kx = konstans \"x\" karakter"),
              Cp852AsRead("Ha kapcsbiztip=\"??\" akkor keresi:K1,K2..K9,NY")}
{
}

PostalImportSettings ReadPostalSettings(const QString &iniFile)
{
    PostalImportSettings s;
    const TBigIniFile ini(iniFile);
    s.IFILENAME = ini.ReadString(kSection, "IFILENAME", s.IFILENAME);
    s.TOROLNI = ini.ReadBool(kSection, "TOROLNI", s.TOROLNI);
    s.BEFKODPOZ = ini.ReadInteger(kSection, "BEFKODPOZ", s.BEFKODPOZ);
    auto readAll = [&ini](const QString &prefix, auto &values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = ini.ReadString(kSection, prefix + QString::number(i + 1), values[i]);
    };
    readAll("PAZON", s.PAZON);
    readAll("EV", s.EV);
    readAll("KAPCSBIZ", s.KAPCSBIZ);
    readAll("KAPCSBTIP", s.KAPCSBTIP);
    readAll("KOMMENT", s.KOMMENT);
    return s;
}

void WritePostalSettings(const QString &iniFile, const PostalImportSettings &s,
                         const QString &importedFile)
{
    TBigIniFile ini(iniFile);
    ini.WriteString(kSection, "IFILENAME", importedFile);
    ini.WriteBool(kSection, "TOROLNI", s.TOROLNI);
    ini.WriteInteger(kSection, "BEFKODPOZ", s.BEFKODPOZ);
    auto writeAll = [&ini](const QString &prefix, const auto &values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            ini.WriteString(kSection, prefix + QString::number(i + 1), values[i]);
    };
    writeAll("PAZON", s.PAZON);
    writeAll("EV", s.EV);
    writeAll("KAPCSBIZ", s.KAPCSBIZ);
    writeAll("KAPCSBTIP", s.KAPCSBTIP);
    writeAll("KOMMENT", s.KOMMENT);
    ini.UpdateFile();
}

// The post writes payer codes in three shapes; all become the invoices'
// "nnnnn0200..." form. The steps run in turn on the code as it stands.
QString NormalisePayerCode(const QString &code)
{
    QString c = code;
    if (c.mid(6, 3) == "000")
        c = c.mid(1, 5) + "0200" + c.mid(9);
    if (c.startsWith("0000"))
        c = c.mid(4, 5) + "0200" + c.mid(9, 8);
    if (c.mid(6, 3) != "200")
        c = c.mid(1, 6) + "200" + c.mid(7, 8);
    return c;
}

QChar BuildCodeFromSpec(const QString &payerCode, const QString &spec)
{
    if (spec.startsWith(u'K', Qt::CaseInsensitive))
        return spec.size() > 1 ? spec[1] : u' ';
    bool ok = false;
    const int n = spec.mid(1, 2).toInt(&ok);
    if (!ok || spec.mid(1, 2).size() != 2 || n < 1 || n > payerCode.size())
        return u'?';
    return payerCode[n - 1];
}

QString FormatPostalAmount(double amount)
{
    return MoneyText(amount).rightJustified(20, u' ');
}

PostalImportResult ImportPostalFile(PostalImportRun &run, const QString &postalFile,
                                    const PostalImportSettings &s, const QString &listFile,
                                    const QString &user, const QDate &today)
{
    PostalImportResult result;
    const std::optional<QStringList> records = ReadPostalRecords(postalFile, result.refused);
    if (!records)
        return result;

    PostalList list(run.header, user, today);
    int last = 0;
    for (int p = 1; p <= run.lines.KLIMIT(); ++p)
        if (!BelowCent(std::abs(run.lines[p].FT)) || !BelowCent(std::abs(run.lines[p].DEV)))
            last = p;

    // The lines are gathered first and reach the statement only once the
    // list is written: a list that cannot be written leaves everything as it was.
    std::vector<TKontirRekord> added;
    double moved = 0;
    std::optional<std::vector<InvoiceLine>>
        invoiceLines; // read at the first record that needs them
    for (const QString &line : *records) {
        ++result.read;
        if (line.isEmpty())
            continue;
        const QString reference = line.size() < 128 ? QStringLiteral("xxxxxxxx") : line.mid(127, 8);
        const bool ku = line.startsWith("KU");
        const QString payer = NormalisePayerCode(Columns(line, s.BEFKODPOZ, 24));
        const QString year = BuildCode(payer, s.EV, 4);
        const QString number = ku ? Columns(line, 20, 8) : BuildCode(payer, s.KAPCSBIZ, 8);
        const QString partner = BuildCode(payer, s.PAZON, 8);
        const QString text = Columns(line, 45, 15).leftJustified(15, u' ');
        const QString amountText = Columns(line, 62, 9);
        const std::optional<double> amount = ParseNumberText(amountText);

        std::optional<Match> match;
        if (amount) {
            if (ku) {
                match = FindPostalBankLine(run.db, year, number);
            } else {
                if (!invoiceLines)
                    invoiceLines = ReadInvoiceLines(run.db);
                match = FindPostalInvoice(*invoiceLines, number, partner, reference, *amount);
            }
        }

        const bool roomForLine = last + int(added.size()) < run.lines.KLIMIT();
        if (amount && roomForLine) {
            TKontirRekord r;
            if (match) {
                r.KAPCSBIZ_EV = match->year;
                r.KAPCSBIZ_TIP = match->journal;
                r.KAPCSBIZ_BSZ = match->number;
                r.PAZON = PartnerCodeForDisplay(match->partner);
                r.KONT1 = ku ? match->credit : run.bankAccount;
                r.KONT2 = ku ? run.bankAccount : match->debit;
            } else {
                r.KAPCSBIZ_EV = QString::number(run.header.EV);
                r.KONT1 = run.bankAccount;
                r.KONT2 = QStringLiteral("?");
            }
            r.PENZNEM = QStringLiteral("HUF");
            r.FT = r.DEV = r.OSSZEGDEV = *amount;
            r.IRANY = ku ? QStringLiteral("-") : QStringLiteral("+");
            moved += ku ? -*amount : *amount;
            added.push_back(r);
        }

        const bool processed = match && roomForLine;
        const QString shownAmount =
            amount ? FormatPostalAmount(*amount) : amountText.rightJustified(20, u' ');
        if (processed) {
            list.Record("  FELDOLGOZVA  " + match->year + ' ' + match->journal + ' ' +
                        match->number.leftJustified(8, u' ') + ' ' + text + shownAmount + ' ' +
                        PartnerName(run.db, match->partner));
            ++result.processed;
        } else {
            list.Record("  HIBÁS        " + year + " ?? " + number.leftJustified(8, u' ') + ' ' +
                        text + shownAmount + ' ' + payer);
        }
    }

    list.Append(QString());
    list.Append(QString("      Olvasva:%1 sor").arg(result.read, 4));
    list.Append(QString("      Feldolgozva:%1 sor").arg(result.processed));
    list.Append(QString("      HIBáS:%1 sor").arg(result.read - result.processed, 4));
    if (!list.Save(listFile)) {
        result.refused = "A lista nem írható: " + listFile +
                         "\nA befizetések nem kerültek a bizonylatba, a postai fájl megmaradt.";
        result.processed = 0;
        return result;
    }

    for (const TKontirRekord &r : added)
        run.lines[++last] = r;
    run.closing += moved;
    if (!added.empty())
        run.lineCount = last;
    result.appended = int(added.size());
    if (s.TOROLNI && !QFile::remove(postalFile) && QFile::exists(postalFile))
        result.notice = "A postai fájl nem törölhető: " + postalFile;
    return result;
}

QString PostalPaymentsImport(PostalImportRun &run, const QString &companyFolder,
                             const QString &privateFolder, const QString &user, const QDate &today,
                             const std::function<QString(const QString &proposed)> &chooseFile)
{
    const QString iniFile = ResolveIn(companyFolder, QStringLiteral("bankcsek.ini"));
    const PostalImportSettings settings = ReadPostalSettings(iniFile);
    const QString postalFile = chooseFile(settings.IFILENAME.trimmed());
    if (postalFile.isEmpty())
        return QString();
    const QString listFile = ResolveIn(privateFolder, QStringLiteral("bankcsekk.prn"));
    const PostalImportResult r = ImportPostalFile(run, postalFile, settings, listFile, user, today);
    if (!r.refused.isEmpty()) {
        PromptMessage(QStringLiteral("Üzenet"), r.refused);
        return QString();
    }
    if (!r.notice.isEmpty())
        PromptMessage(QStringLiteral("Üzenet"), r.notice);
    WritePostalSettings(iniFile, settings, postalFile);
    return listFile;
}

} // namespace wz
