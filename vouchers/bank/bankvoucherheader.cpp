#include "vouchers/bank/bankvoucherheader.h"

#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/text/amounttext.h"
#include "core/text/fileutils.h"
#include "core/text/money.h"
#include "core/text/textfile.h"
#include "masterdata/events/economicevents.h"
#include "masterdata/journals/journals.h"
#include "vouchers/invoices/voucherheader.h"

#include <QDateTime>
#include <QFileInfo>

#include <cmath>

namespace wz {

BankHeaderJournal ReadBankHeaderJournal(TUniSQLDatabase &company, int year, const QString &code)
{
    const HeaderJournal h = ReadHeaderJournal(company, year, code);
    BankHeaderJournal j;
    j.code = code;
    j.label = h.label;
    j.currency = QStringLiteral("HUF");
    j.numberMask = QStringLiteral("??????????");
    if (!h.found)
        return j;
    j.found = true;
    j.name = h.label.mid(code.size() + 2).trimmed();
    j.kind = h.kind;
    if (!h.currency.trimmed().isEmpty())
        j.currency = h.currency;
    if (!h.numberMask.isEmpty())
        j.numberMask = h.numberMask;
    j.autoNumbering = h.autoNumbering;
    j.nextNumber = h.nextNumber;
    j.vatType = h.vatType;
    // The bank journal's own fallback rate is 25, not the invoice header's.
    const std::optional<QString> rate = SqlValue(
        company, QStringLiteral("SELECT DEFAFASZ FROM BIZTIP WHERE EV=:EV AND AZON=':AZON'"),
        {{"EV", QString::number(year)}, {"AZON", code}});
    bool ok = false;
    const int value = rate.value_or(QString()).trimmed().toInt(&ok);
    j.defaultVatRate = ok ? value : 25;
    return j;
}

QString NumberMaskToEditMask(const QString &numberMask)
{
    return NumberEditMask(numberMask);
}

QString BankSlashedNumber(const QString &number)
{
    QString n = number;
    qsizetype at = n.indexOf(QLatin1Char('/'));
    if (at < 0)
        at = n.indexOf(QLatin1Char('\\'));
    // A separator in the first two places is part of the number itself.
    if (at >= 2) {
        bool ok = false;
        const int counter = n.mid(at + 1, 10).trimmed().toInt(&ok);
        if (ok)
            n = n.left(at + 1) + QStringLiteral("%1").arg(counter + 1, 2, 10, QLatin1Char('0'));
    } else {
        n = n.trimmed() + QStringLiteral("/01");
    }
    return n.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

bool IsForintVoucherCurrency(const QString &currency)
{
    const QString c = currency.trimmed();
    return c == QLatin1String("HUF") || c == QLatin1String("FT");
}

BankRateSettings ReadBankRateSettings(TUniSQLDatabase &company, int year,
                                      const QString &journalName)
{
    BankRateSettings s;
    const CompanyRateSettings c = ReadCompanyRateSettings(company, year);
    s.companyFound = c.found;
    if (c.found) {
        s.rateKind = RateKindLetter(c.rateType);
        s.bankName = c.bankName.left(20);
    }
    s.rateBank = journalName.trimmed().left(10).section(QLatin1Char(' '), 0, 0);
    return s;
}

BankTemplates ReadBankTemplates(TUniSQLDatabase &company, int year, const QString &journal)
{
    const QString code = journal.trimmed();
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral("SELECT TARTOZIK, KOVETEL, SZOVEG FROM GAZDES WHERE EV=:EV AND"
                            " AZON=':AZON' AND TULAJ IN (':OWN', ':REC', ':PAY')"
                            " ORDER BY TULAJ, SORSZAM"));
    q.SetParamText(QStringLiteral("EV"), QString::number(year));
    q.SetParamText(QStringLiteral("AZON"), EventLineId);
    q.SetParamText(QStringLiteral("OWN"), code);
    q.SetParamText(QStringLiteral("REC"), code + QLatin1Char('+'));
    q.SetParamText(QStringLiteral("PAY"), code + QLatin1Char('-'));
    q.Open();
    BankTemplates t;
    q.First();
    if (q.Eof())
        return t;
    t.receiptDebit = q.Fields(0).AsString().trimmed();
    t.receiptCredit = q.Fields(1).AsString().trimmed();
    t.receiptText = q.Fields(2).AsString().trimmed();
    q.Next();
    if (q.Eof()) {
        t.paymentDebit = t.receiptDebit;
        t.paymentCredit = t.receiptCredit;
        t.paymentText = t.receiptText;
    } else {
        t.paymentDebit = q.Fields(0).AsString().trimmed();
        t.paymentCredit = q.Fields(1).AsString().trimmed();
        t.paymentText = q.Fields(2).AsString().trimmed();
    }
    return t;
}

double ProposedOpeningBalance(TUniSQLDatabase &company, int year, const QString &journal)
{
    const std::optional<QString> v =
        SqlValue(company,
                 QStringLiteral("SELECT DEV2 FROM BIZFEJ WHERE EV=:EV AND TIPUS=':TIPUS'"
                                " ORDER BY DATUM2 DESC, BIZSZAM DESC LIMIT 1"),
                 {{"EV", QString::number(year)}, {"TIPUS", journal.trimmed()}});
    return v ? v->toDouble() : 0;
}

QString BankRoundingFile(const QString &companyAlias, const QString &journal)
{
    return ResolvePath(CompanyFolder(ProgramSettings().ProgramDir, companyAlias) +
                       journal.trimmed() + QStringLiteral("_huftizedesek.ini"));
}

bool ReadBankRounding(const QString &companyAlias, const QString &journal)
{
    const TBigIniFile ini(BankRoundingFile(companyAlias, journal));
    return ini.ReadString(QStringLiteral("INI"), QStringLiteral("TIZEDESEK"),
                          QStringLiteral("0")) == QLatin1String("0");
}

void StoreBankRounding(const QString &companyAlias, const QString &journal, bool whole)
{
    const QString file = BankRoundingFile(companyAlias, journal);
    MakeFolderIfMissing(QFileInfo(file).absolutePath());
    TBigIniFile ini(file);
    ini.WriteString(QStringLiteral("INI"), QStringLiteral("TIZEDESEK"),
                    whole ? QStringLiteral("0") : QStringLiteral("2"));
    ini.UpdateFile();
}

QDate &LastBankVoucherDate()
{
    static QDate date = QDate::currentDate();
    return date;
}

int &LastBankPostingMonth()
{
    static int month = -1;
    return month;
}

bool CheckStoredLineSum(TUniSQLDatabase &company, int year, const QString &journal,
                        const QString &number, double expected)
{
    const QString dir = ProgramSettings().ProgramDir;
    if (!FeatureFileExists(QStringLiteral("velmora.exe"), dir))
        return true;
    const std::optional<QString> sum =
        SqlValue(company,
                 QStringLiteral("SELECT SUM(CONCAT(IRANY,DEV)) FROM BIZTET WHERE EV=:EV AND"
                                " TIPUS=':TIPUS' AND BIZSZAM=':BIZSZAM'"),
                 {{"EV", QString::number(year)}, {"TIPUS", journal}, {"BIZSZAM", number}});
    if (!sum)
        return true;
    const double stored = sum->toDouble();
    if (WithinCent(stored, expected))
        return true;
    const QString expectedText = ShortestNumberText(expected);
    const QString storedText = ShortestNumberText(stored);
    try {
        TextFile log(ResolveIn(dir, QStringLiteral("debug_bank.log")));
        log.Append();
        log.Write(QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss ")));
        log.WriteLine(QString::number(year) + QLatin1Char(' ') + journal + QLatin1Char(' ') +
                      number +
                      QStringLiteral(" a kitárolt tételek összege eltér az előre megadottól: ") +
                      expectedText + QStringLiteral(" helyett ") + storedText);
        log.Close();
    } catch (const InOutError &) {
        // The message below tells the user all the same.
    }
    ShowError(QStringLiteral("A kitárolt tételek összege (") + storedText + QStringLiteral(") ") +
                  QStringLiteral("nem egyzik meg az előre megadott egyenleggel (") + expectedText +
                  QStringLiteral(")."),
              QStringLiteral("A tételekben tárolt összegek helyességének ellenőrzését és a "
                             "szükséges javításokat a bizonylat utólagos  módosításával lehet "
                             "elvégezni."));
    return false;
}

} // namespace wz
