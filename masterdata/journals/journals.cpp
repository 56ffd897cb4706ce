#include "masterdata/journals/journals.h"

#include "core/numbering/vouchernumber.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/fileutils.h"
#include "core/text/textfile.h"
#include "masterdata/events/economicevents.h"

#include <QFileInfo>

namespace wz {

TNaploRekord::TNaploRekord(TUniSQLDatabase &db, int year, const QString &code)
{
    SetDatabase(&db);
    Tablename = QStringLiteral("BIZTIP");
    Filter = QStringLiteral("EV=") + QString::number(year) + QStringLiteral(" AND AZON=") +
             SqlText(code.trimmed());
    Filtered = true;
    Open();
}

// --- kinds ------------------------------------------------------------------

const QList<JournalKind> &JournalKinds()
{
    static const QList<JournalKind> kinds = {
        {QStringLiteral("AK"), QStringLiteral("AK    Árfolyam különbözet")},
        {QStringLiteral("BA"), QStringLiteral("BA    Banki folyószámla")},
        {QStringLiteral("BE"), QStringLiteral("BE    Bejövő számla")},
        {QStringLiteral("EL"), QStringLiteral("EL    Egyéb számla likvidáció")},
        {QStringLiteral("KI"), QStringLiteral("KI     Kimenő számla")},
        {QStringLiteral("KO"), QStringLiteral("KO   Kompenzálás")},
        {QStringLiteral("NY"), QStringLiteral("NY   Évnyitás")},
        {QStringLiteral("PT"), QStringLiteral("PT   Pénztár")},
        {QStringLiteral("VE"), QStringLiteral("VE   Vegyes")},
        {QStringLiteral("NT"), QStringLiteral("NT   Számla nélküli tartozások")},
        {QStringLiteral("NK"), QStringLiteral("NK   Számla nélküli követelések")},
    };
    return kinds;
}

namespace {

bool KindIn(const QString &kind, std::initializer_list<const char *> kinds)
{
    const QString k = kind.trimmed().toUpper();
    for (const char *one : kinds)
        if (k == QLatin1String(one))
            return true;
    return false;
}

} // namespace

bool KindHasDirections(const QString &kind)
{
    return KindIn(kind, {"BA", "PT", "EL", "AK"});
}

// --- SZAMLAZO ---------------------------------------------------------------

bool OffersNetGrossCheck(const QString &kind)
{
    return KindIn(kind, {"BE", "KI", "PT"});
}

bool OffersSplit(const QString &kind)
{
    return KindIn(kind, {"BE", "PT"});
}

bool OffersAverageRate(const QString &kind)
{
    return KindIn(kind, {"BA", "PT"});
}

QString SzamlazoLetter(const JournalSwitches &s)
{
    static const char letters[2][2][2] = {{{'V', 'A'}, {'M', 'L'}}, {{' ', 'T'}, {'+', 'G'}}};
    return QString(QLatin1Char(letters[s.netGrossCheck][s.toBeSplit][s.averageRate]));
}

JournalSwitches SwitchesOf(const QString &letter, const QString &kind)
{
    const QString l = letter.trimmed();
    JournalSwitches s;
    s.netGrossCheck =
        OffersNetGrossCheck(kind) && (l.isEmpty() || l == QLatin1String("T") ||
                                      l == QLatin1String("+") || l == QLatin1String("G"));
    s.toBeSplit = OffersSplit(kind) && (l == QLatin1String("M") || l == QLatin1String("+") ||
                                        l == QLatin1String("L") || l == QLatin1String("G"));
    s.averageRate =
        OffersAverageRate(kind) && (l == QLatin1String("A") || l == QLatin1String("T") ||
                                    l == QLatin1String("L") || l == QLatin1String("G"));
    return s;
}

// --- default lines ------------------------------------------------------------

std::array<DefaultGroupLayout, 4> DefaultGroupLayouts(const QString &kind)
{
    const QString k = kind.trimmed().toUpper();
    auto all = [](const char *caption) {
        return DefaultGroupLayout{QString::fromUtf8(caption), true, true, true, true};
    };
    auto debitText = [](const char *caption) {
        return DefaultGroupLayout{QString::fromUtf8(caption), true, true, false, true};
    };
    auto creditText = [](const char *caption) {
        return DefaultGroupLayout{QString::fromUtf8(caption), true, false, true, true};
    };
    if (k == QLatin1String("BE") || k == QLatin1String("KI"))
        return {all("Nettó érték"), all("ÁFA érték"), {}, {}};
    if (k == QLatin1String("PT"))
        return {all("Bevétel Nettó"), all("        ÁFA"), all("Kiadás  Nettó"), all("        ÁFA")};
    if (k == QLatin1String("BA"))
        return {debitText("Bevétel (jóváírás)"), creditText("Kiadás (Terhelés)"), {}, {}};
    if (k == QLatin1String("AK"))
        return {debitText("Árf.veszteség szállító"), debitText("              vevő"),
                creditText("Árf.nyereség szállító"), creditText("              vevő")};
    return {};
}

namespace {

QList<DefaultLine> OwnedLines(TUniSQLDatabase &db, int year, const QString &owner)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("SELECT TARTOZIK, KOVETEL, SZOVEG FROM GAZDES WHERE EV=:YEAR"
                            " AND TULAJ=':OWNER' ORDER BY SORSZAM"));
    q.SetParamText(QStringLiteral("YEAR"), QString::number(year));
    q.SetParamText(QStringLiteral("OWNER"), owner);
    q.Open();
    QList<DefaultLine> lines;
    for (q.First(); !q.Eof(); q.Next())
        lines.append({q.FieldByName(QStringLiteral("TARTOZIK")).AsString(),
                      q.FieldByName(QStringLiteral("KOVETEL")).AsString(),
                      q.FieldByName(QStringLiteral("SZOVEG")).AsString()});
    return lines;
}

} // namespace

DefaultGroups ReadJournalDefaultLines(TUniSQLDatabase &db, int year, const QString &code,
                                      const QString &kind)
{
    DefaultGroups groups;
    const QString c = code.trimmed();
    const QList<DefaultLine> plain = OwnedLines(db, year, c);
    if (!plain.isEmpty()) {
        for (int i = 0; i < 4 && i < plain.size(); ++i)
            groups[size_t(i)] = plain[i];
        return groups;
    }
    if (!KindHasDirections(kind))
        return groups;
    const QList<DefaultLine> receipts = OwnedLines(db, year, c + QLatin1Char('+'));
    const QList<DefaultLine> payments = OwnedLines(db, year, c + QLatin1Char('-'));
    for (int i = 0; i < 2 && i < receipts.size(); ++i)
        groups[size_t(i)] = receipts[i];
    if (!payments.isEmpty()) {
        groups[2] = payments[0];
        // Older data keep a bank journal's payment line only here.
        if (groups[1].credit.trimmed().isEmpty())
            groups[1] = payments[0];
    }
    if (payments.size() > 1)
        groups[3] = payments[1];
    return groups;
}

void WriteJournalDefaultLines(TUniSQLDatabase &db, int year, const QString &code,
                              const QString &kind, const DefaultGroups &groups)
{
    const QString c = code.trimmed();
    TUniSQLQuery del;
    del.SetDatabase(&db);
    del.SetSQL(QStringLiteral("DELETE FROM GAZDES WHERE EV=:YEAR AND (TULAJ=':CODE'"
                              " OR TULAJ=':PLUS' OR TULAJ=':MINUS')"));
    del.SetParamText(QStringLiteral("YEAR"), QString::number(year));
    del.SetParamText(QStringLiteral("CODE"), c);
    del.SetParamText(QStringLiteral("PLUS"), c + QLatin1Char('+'));
    del.SetParamText(QStringLiteral("MINUS"), c + QLatin1Char('-'));
    del.ExecSQL();

    auto insert = [&](const QString &owner, int number, const DefaultLine &line) {
        TUniSQLQuery q;
        q.SetDatabase(&db);
        q.SetSQL(QStringLiteral("INSERT INTO GAZDES (EV, TULAJ, AZON, SORSZAM, TARTOZIK, KOVETEL,"
                                " SZOVEG) VALUES (:YEAR, ':OWNER', ':LINEID', :NUMBER, ':DEBIT',"
                                " ':CREDIT', ':TEXT')"));
        q.SetParamText(QStringLiteral("YEAR"), QString::number(year));
        q.SetParamText(QStringLiteral("OWNER"), owner);
        q.SetParamText(QStringLiteral("LINEID"), EventLineId);
        q.SetParamText(QStringLiteral("NUMBER"), QString::number(number));
        q.SetParamText(QStringLiteral("DEBIT"), line.debit.trimmed());
        q.SetParamText(QStringLiteral("CREDIT"), line.credit.trimmed());
        q.SetParamText(QStringLiteral("TEXT"), line.text);
        q.ExecSQL();
    };
    if (KindHasDirections(kind)) {
        insert(c + QLatin1Char('+'), 1, groups[0]);
        insert(c + QLatin1Char('+'), 2, groups[1]);
        insert(c + QLatin1Char('-'), 1, groups[2]);
        insert(c + QLatin1Char('-'), 2, groups[3]);
    } else {
        insert(c, 1, groups[0]);
        insert(c, 2, groups[1]);
    }
}

// --- pnzbiz.ini ---------------------------------------------------------------

QString CashVoucherPrintFile(const QString &companyAlias)
{
    return ResolvePath(CompanyFolder(ProgramSettings().ProgramDir, companyAlias) +
                       QStringLiteral("pnzbiz.ini"));
}

CashVoucherPrint ReadCashVoucherPrint(const QString &companyAlias, const QString &code)
{
    const TBigIniFile ini(CashVoucherPrintFile(companyAlias));
    const QString section = code.trimmed();
    CashVoucherPrint p;
    p.printWhenEntered = ini.ReadYesNo(section, QStringLiteral("PNZBIZPRN"), false);
    p.copies = qBound(0, ini.ReadInteger(section, QStringLiteral("PNZBIZPLD"), 2), 5);
    p.perPage = qBound(1, ini.ReadInteger(section, QStringLiteral("PNZBIZPERLAP"), 3), 3);
    return p;
}

void WriteCashVoucherPrint(const QString &companyAlias, const QString &code,
                           const CashVoucherPrint &settings)
{
    const QString path = CashVoucherPrintFile(companyAlias);
    MakeFolderIfMissing(QFileInfo(path).path());
    TBigIniFile ini(path);
    const QString section = code.trimmed();
    ini.WriteYesNo(section, QStringLiteral("PNZBIZPRN"), settings.printWhenEntered);
    ini.WriteInteger(section, QStringLiteral("PNZBIZPLD"), settings.copies);
    ini.WriteInteger(section, QStringLiteral("PNZBIZPERLAP"), settings.perPage);
    ini.UpdateFile();
}

// --- lists ----------------------------------------------------------------------

QStringList JournalVatTypeList(int year)
{
    QStringList list{QStringLiteral("        Nincs alapértelmezés")};
    const QString dir = ProgramSettings().ProgramDir;
    const QString y = QString::number(year);
    QString file;
    if (year < 2004)
        file = ResolveIn(dir, QStringLiteral("AFA") + y + QStringLiteral(".ini"));
    else {
        file = ResolveIn(dir, QStringLiteral("AFA") + y + QStringLiteral("e2.ini"));
        if (!QFileInfo(file).isFile())
            file = ResolveIn(dir, QStringLiteral("AFA") + y + QStringLiteral("e.ini"));
    }
    if (!QFileInfo(file).isFile())
        return list;
    QStringList lines;
    try {
        LoadStringsFromFile(lines, file);
    } catch (const std::exception &) {
        return list; // an unreadable file leaves the list short
    }
    for (const QString &line : lines) {
        // The return definitions after the type table are no types.
        if (line.startsWith(QStringLiteral("É")) || line.startsWith(QLatin1Char('D')))
            break;
        if (line.startsWith(QLatin1Char('F')) || line.startsWith(QLatin1Char('L')))
            list.append(line.mid(2, 30));
    }
    return list;
}

QStringList ProgramFolderList(const QString &fileName)
{
    const QString file = ResolveIn(ProgramSettings().ProgramDir, fileName);
    QStringList lines, list;
    try {
        LoadStringsFromFile(lines, file);
    } catch (const std::exception &) {
        return list;
    }
    for (const QString &line : lines)
        if (!line.trimmed().isEmpty())
            list.append(line.trimmed());
    return list;
}

QStringList CurrencyList()
{
    return ProgramFolderList(QStringLiteral("penzek.ini"));
}

// --- checks -------------------------------------------------------------------------

QString CheckNewJournal(bool exists, const QString &kind, const QString &code)
{
    if (exists)
        return QStringLiteral("Már van ilyen Napló ebben az évben!");
    if (QString::compare(kind, QStringLiteral("00")) <= 0)
        return QStringLiteral("A jelleg nem lehet üres!");
    if (QString::compare(code, QStringLiteral("0")) <= 0)
        return QStringLiteral("A napló jel nem lehet üres!");
    return QString();
}

QString CheckJournalCurrency(const QString &currency, bool averageRate)
{
    if (averageRate && currency.trimmed().toUpper() == QLatin1String("HUF"))
        return QStringLiteral("HUF pénznemnél nem lehet átlag átfolyamos kezelés!");
    return QString();
}

bool BankMaskWarning(const QString &kind, const QString &mask)
{
    return kind.trimmed().toUpper() == QLatin1String("BA") && !mask.contains(QLatin1String("NNN"));
}

// --- numbering ----------------------------------------------------------------------

QString VoucherNumberForDisplay(const QString &stored)
{
    QString shown = stored;
    return shown.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString VoucherNumberForStorage(const QString &shown)
{
    QString stored = shown;
    return stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void SetNextVoucherNumber(TUniSQLDatabase &db, int year, const QString &code,
                          const QString &savedNumber)
{
    WriteVoucherCounter(db, year, code, CounterAfter(db, year, code, savedNumber));
}

bool VoucherNumberStored(TUniSQLDatabase &db, const VoucherKey &key)
{
    // Each table once: the statement also runs under the stores' table lock.
    return SqlHasRow(db, QStringLiteral("SELECT 1 FROM BIZFEJ WHERE ") + VoucherKeyCondition(key) +
                             QStringLiteral(" UNION ALL SELECT 1 FROM BIZTET WHERE ") +
                             VoucherKeyCondition(key) +
                             QStringLiteral(" UNION ALL SELECT 1 FROM AFA2002 WHERE ") +
                             VoucherKeyCondition(key, {.journal = QStringLiteral("NAPLO")}) +
                             QStringLiteral(" LIMIT 1"));
}

QString JournalNumberMask(TUniSQLDatabase &db, int year, const QString &code)
{
    return SqlValue(db,
                    QStringLiteral("SELECT SZAMFORMA FROM BIZTIP WHERE EV=:YEAR AND AZON=':CODE'"),
                    {{QStringLiteral("YEAR"), QString::number(year)},
                     {QStringLiteral("CODE"), code.trimmed()}})
        .value_or(QString())
        .left(10);
}

QString FreeVoucherNumber(TUniSQLDatabase &db, int year, const QString &code, const QString &number,
                          const QString &mask)
{
    QString free = number.trimmed();
    while (VoucherNumberStored(db, {year, code.trimmed(), free})) {
        const QString next = IncrementVoucherNumber(free, mask);
        if (next.isEmpty() || next == free)
            throw EMessageError(kNoFreeNumberText);
        free = next;
    }
    return free;
}

QString CounterAfter(TUniSQLDatabase &db, int year, const QString &code, const QString &savedNumber)
{
    const QString mask = JournalNumberMask(db, year, code);
    const QString next = IncrementVoucherNumber(savedNumber.trimmed(), mask);
    // A mask without a counter gives no free number to look for.
    if (next.isEmpty() || next == savedNumber.trimmed())
        return next;
    return FreeVoucherNumber(db, year, code, next, mask);
}

void WriteVoucherCounter(TUniSQLDatabase &db, int year, const QString &code, const QString &counter)
{
    SqlExec(db, QStringLiteral("UPDATE BIZTIP SET KOVSZAM=':NEXT' WHERE EV=:YEAR AND AZON=':CODE'"),
            {{QStringLiteral("NEXT"), counter},
             {QStringLiteral("YEAR"), QString::number(year)},
             {QStringLiteral("CODE"), code.trimmed()}});
}

bool VoucherNumberBefore(const QString &a, const QString &b)
{
    const QString x = a.trimmed(), y = b.trimmed();
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

QString CounterPast(TUniSQLDatabase &db, int year, const QString &code, const QString &storedNumber)
{
    const std::optional<QString> counter =
        SqlValue(db, QStringLiteral("SELECT KOVSZAM FROM BIZTIP WHERE EV=:YEAR AND AZON=':CODE'"),
                 {{QStringLiteral("YEAR"), QString::number(year)},
                  {QStringLiteral("CODE"), code.trimmed()}});
    if (!counter)
        return QString();
    const QString next = CounterAfter(db, year, code, storedNumber);
    if (counter->trimmed().isEmpty() || VoucherNumberBefore(*counter, next))
        return next;
    return QString();
}

} // namespace wz
