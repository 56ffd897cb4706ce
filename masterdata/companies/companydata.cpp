#include "masterdata/companies/companydata.h"

#include "core/forms/messages.h"
#include "core/nav/navsecret.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqlquery.h"

#include <QDir>
#include <QFileInfo>

namespace wz {

namespace {

const QString kTable = QStringLiteral("CEG");

QString yearCondition(int year)
{
    return QStringLiteral("EV=") + QString::number(year);
}

// Every value of the current record, for telling identical rows apart.
QString rowKey(Tunisqldataset &ds)
{
    QStringList values;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TSqlField &f = ds.Fields(i);
        values << (f.IsNull() ? QStringLiteral("\x01") : f.AsString());
    }
    return values.join(QChar(0x02));
}

QString fieldText(Tunisqldataset &ds, const char *name)
{
    TSqlField *f = ds.FindField(QString::fromLatin1(name));
    return f ? f->AsString().trimmed() : QString();
}

// Leaves one of the year's rows when all that remain are copies of it.
void dropCopies(TUniSQLDatabase &company, int year, int copies)
{
    if (copies <= 1)
        return;
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral("DELETE FROM CEG WHERE ") + yearCondition(year) +
             QStringLiteral(" LIMIT ") + QString::number(copies - 1));
    q.ExecSQL();
}

} // namespace

const QStringList &VatFrequencyItems()
{
    static const QStringList items{QString(),
                                   QStringLiteral("Éves"),
                                   QStringLiteral("Negyedésves"),
                                   QStringLiteral("Havi"),
                                   QStringLiteral("Havi kétszeri"),
                                   QStringLiteral("Mentes")};
    return items;
}

const QStringList &RateKindItems()
{
    static const QStringList items{QStringLiteral("Közép"), QStringLiteral("Eladási"),
                                   QStringLiteral("Vételi")};
    return items;
}

const QStringList &TaxationKindItems()
{
    static const QStringList items{
        QStringLiteral("Társasági adó"), QStringLiteral("Vállalkozói SZJA"), QStringLiteral("EVA"),
        QStringLiteral("Kisadózó"), QStringLiteral("Kisvállalkozási adó")};
    return items;
}

QString ExchangeDifferenceFile(const QString &companyAlias)
{
    return ResolveIn(CompanyFolder(ProgramSettings().ProgramDir, companyAlias),
                     QStringLiteral("afanyv.ini"));
}

ExchangeDifferenceAccounts ReadExchangeDifferenceAccounts(const QString &companyAlias,
                                                          const QString &year)
{
    ExchangeDifferenceAccounts a;
    const TBigIniFile ini(ExchangeDifferenceFile(companyAlias));
    a.loss = ini.ReadString(year, QStringLiteral("VESZTESEF"), a.loss);
    a.profit = ini.ReadString(year, QStringLiteral("NYERESEG"), a.profit);
    return a;
}

void WriteExchangeDifferenceAccounts(const QString &companyAlias, const QString &year,
                                     const ExchangeDifferenceAccounts &a)
{
    const QString file = ExchangeDifferenceFile(companyAlias);
    QDir().mkpath(QFileInfo(file).path());
    TBigIniFile ini(file);
    ini.WriteString(year, QStringLiteral("VESZTESEF"), a.loss);
    ini.WriteString(year, QStringLiteral("NYERESEG"), a.profit);
    ini.UpdateFile();
}

bool EnsureHufOnlyColumn(TUniSQLDatabase &company)
{
    TUniSQLQuery q;
    q.SetDatabase(&company);
    try {
        q.SetSQL(QStringLiteral("SELECT CSAKHUF FROM CEG LIMIT 1"));
        q.Open();
        return false;
    } catch (const EDatabaseError &) {
        // An older database: the column comes now.
    }
    q.Close();
    q.SetSQL(QStringLiteral("ALTER TABLE CEG ADD CSAKHUF char(1);"
                            "UPDATE CEG SET CSAKHUF='N'"));
    q.ExecSQL();
    return true;
}

int CompanyYearRowCount(TUniSQLDatabase &company, int year)
{
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM CEG WHERE ") + yearCondition(year));
    q.Open();
    return q.Fields(0).AsInteger();
}

bool ReduceToOneCompanyYearRow(
    TUniSQLDatabase &company, int year,
    const std::function<int(const QList<CompanyYearRowChoice> &)> &choose)
{
    TUniSQLTable t;
    OpenCompanyYear(t, company, year);
    struct Group {
        QString key;
        int recNo = 0;
        CompanyYearRowChoice choice;
    };
    QList<Group> groups;
    for (t.First(); !t.Eof(); t.Next()) {
        const QString key = rowKey(t);
        auto same = std::find_if(groups.begin(), groups.end(),
                                 [&](const Group &g) { return g.key == key; });
        if (same != groups.end()) {
            ++same->choice.copies;
            continue;
        }
        Group g{key, t.RecNo(), {}};
        QStringList parts;
        for (const char *name : {"CEGNEV1", "ADOSZAM", "VAROS"}) {
            const QString v = fieldText(t, name);
            if (!v.isEmpty())
                parts << v;
        }
        g.choice.description = parts.join(QStringLiteral(", "));
        groups.append(g);
    }
    if (groups.isEmpty())
        return true;

    int keep = 0;
    if (groups.size() > 1) {
        QList<CompanyYearRowChoice> choices;
        for (const Group &g : groups)
            choices.append(g.choice);
        keep = choose(choices);
        if (keep < 0 || keep >= groups.size())
            return false;
        // Deleting a row by its values takes its copies with it.
        for (int i = 0; i < groups.size(); ++i) {
            if (i == keep)
                continue;
            t.SetRecNo(groups[i].recNo);
            t.Delete();
        }
    }
    t.Close();
    dropCopies(company, year, groups[keep].choice.copies);
    return true;
}

int AskWhichCompanyYearRowToKeep(int year, const QList<CompanyYearRowChoice> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const QString text = QStringLiteral("A(z) %1. évhez %2 különböző cégadat sor tartozik!")
                                 .arg(year)
                                 .arg(rows.size());
        const QString row = QStringLiteral("%1. sor: %2").arg(i + 1).arg(rows[i].description);
        if (AskYesNo(text, row, QStringLiteral("Ezt a sort tartsam meg? (a többi törlődik)"),
                     QStringLiteral("FIGYELEM!")))
            return i;
    }
    return -1;
}

void OpenCompanyYear(TUniSQLTable &table, TUniSQLDatabase &company, int year)
{
    table.Close();
    table.SetDatabase(&company);
    table.Tablename = kTable;
    table.IndexFields = QStringLiteral("EV");
    table.Filter = yearCondition(year);
    table.Filtered = true;
    table.Open();
}

void CopyFieldValue(TSqlField &from, TSqlField &to)
{
    switch (from.DataType()) {
    case TFieldType::String:
        to.SetAsString(from.AsString());
        break;
    case TFieldType::Integer:
        to.SetAsInteger(from.AsInteger());
        break;
    case TFieldType::Float:
        to.SetAsFloat(from.AsFloat());
        break;
    case TFieldType::Date:
        to.SetAsDate(from.AsDate());
        break;
    case TFieldType::DateTime:
    case TFieldType::Time:
        to.SetAsDateTime(from.AsDateTime());
        break;
    }
}

void AppendCompanyYear(TUniSQLTable &table, TUniSQLDatabase &company, int year)
{
    TUniSQLQuery newest;
    newest.SetDatabase(&company);
    newest.SetSQL(QStringLiteral("SELECT * FROM CEG ORDER BY EV DESC LIMIT 1"));
    newest.Open();

    table.Append();
    table.FieldByName(QStringLiteral("PENZFORGAFA")).SetAsString(QStringLiteral("N"));
    if (newest.IsEmpty()) {
        for (int n = 1; n <= 4; ++n)
            table.FieldByName(QStringLiteral("AFA%1Tip").arg(n)).SetAsInteger(0);
        table.FieldByName(QStringLiteral("ARFTIP")).SetAsInteger(0);
    } else {
        for (int i = 0; i < newest.FieldCount(); ++i) {
            TSqlField &from = newest.Fields(i);
            if (TSqlField *to = table.FindField(from.FieldName()))
                CopyFieldValue(from, *to);
        }
    }
    table.FieldByName(QStringLiteral("EV")).SetAsInteger(year);
}

CompanyYearCheck CheckCompanyYear(const CompanyYearEntry &e)
{
    using F = CompanyYearCheck::Field;
    for (int n = 0; n < 4; ++n) {
        if (e.monthTo[n] < e.monthFrom[n])
            return {F::MonthFrom, n, QStringLiteral("A hó-ig nem lehet kisebb mint a hó-tól"),
                    QStringLiteral("Hibás kitöltés")};
    }
    for (int n = 0; n < 4; ++n) {
        if (e.monthFrom[n] < 0)
            return {F::MonthFrom, n, QStringLiteral("Hibás adatok a \"Hónap -tól\" -ban"), {}};
    }
    for (int n = 0; n < 4; ++n) {
        if (e.monthTo[n] > 12)
            return {F::MonthTo, n, QStringLiteral("Hibás adatok a \"Hónap -ig\" -ban"), {}};
    }
    if (e.year < QLatin1String("2013")) {
        if (e.cashBasisVat)
            return {F::CashBasisVat,
                    0,
                    QStringLiteral("Pénzforgali szemléletü ÁFA 2013 -tól van!"),
                    {}};
        if (e.taxationKind == QStringLiteral("Kisadózó"))
            return {F::TaxationKind, 0, QStringLiteral("Kisadózó 2013 -tól van!"), {}};
        if (e.taxationKind == QStringLiteral("Kisvállalkozási adó"))
            return {F::TaxationKind, 0, QStringLiteral("Kisvállalkozási adó 2013 -tól van!"), {}};
    }
    return {};
}

QString ProtectTechnicalUserSecret(const QString &clear)
{
    if (clear.isEmpty())
        return {};
    return ProtectNavSecret(clear, LoadOrCreateNavSecretKey(NavSecretKeyPath()));
}

QString RevealTechnicalUserSecret(const QString &stored)
{
    if (!IsProtectedNavSecret(stored))
        return stored;
    return RevealNavSecret(stored, LoadOrCreateNavSecretKey(NavSecretKeyPath()));
}

} // namespace wz
