#pragma once
// A small book for the customer/supplier analytics: accounts 311 and 454 of
// 2024, vouchers and lines put in by hand, a stand-in report printer that
// records its arguments, and the bands of a written data file read back.

#include "core/settings/programsettings.h"
#include "core/text/codepages.h"
#include "masterdata/listings/masterdatalists.h"
#include "tests/support/companydb.h"
#include "yearend/analytics/vszanal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

namespace wztest {

// One band of a data file: its kind, id and values.
struct DataBand {
    QString kind, id;
    QMap<QString, QString> values;
};

inline QList<DataBand> ReadBands(const QString &file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const QStringList lines =
        wz::DecodeText(f.readAll(), wz::CodePage::Windows1250).split(QStringLiteral("\r\n"));
    QList<DataBand> bands;
    for (const QString &line : lines) {
        for (const char *kind : {"HEADER", "DETAIL", "FOOTER"})
            if (line.startsWith(QStringLiteral("<%1 ID=\"").arg(QLatin1String(kind))))
                bands.append({QLatin1String(kind), line.section(QLatin1Char('"'), 1, 1), {}});
        if (!bands.isEmpty() && !line.startsWith(QLatin1Char('<')) &&
            line.contains(QLatin1Char('=')))
            bands.last().values.insert(line.section(QLatin1Char('='), 0, 0),
                                       line.section(QLatin1Char('='), 1));
    }
    return bands;
}

inline QList<DataBand> BandsOf(const QList<DataBand> &bands, const QString &id)
{
    QList<DataBand> found;
    for (const DataBand &b : bands)
        if (b.id == id)
            found.append(b);
    return found;
}

struct VszAnalBook : CompanyDb {
    wz::ListingTarget target;
    QString key = QStringLiteral("WS1");

    VszAnalBook() : CompanyDb(QStringLiteral("wzv"))
    {
        wz::ProgramSettings().ProgramDir = folder.path();
        wz::ProgramSettings().WorkstationKey = key;
        target = {folder.path(), wz::ProgramSettings().PrivateDir, companyAlias};
        QDir().mkpath(target.privateDir);
        exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2024, 'Minta Kft.'), (2023, 'Minta Kft.')");
        for (int year : {2023, 2024})
            accounts(year, {"311:Belföldi vevők", "454:Belföldi szállítók", "384:Bank",
                            "381:Pénztár", "911:Árbevétel", "511:Anyag"});
        partner("00000100", "Vevő Kft.");
        partner("00000200", "Szállító Bt.");
    }

    void partner(const QString &code, const QString &name) const
    {
        exec(QString("INSERT INTO PARTNER (PAZON, PNEV1, IRSZ, VAROS, CIM, ADOSZAM_1) VALUES "
                     "('%1', '%2', '1111', 'Budapest', 'Fő u. 1.', '12345678-2-42')")
                 .arg(code, name));
    }

    // A voucher header: journal, number, kind (JELLEG), dates 1-3, currency.
    void head(const QString &journal, const QString &number, const QString &kind,
              const QString &date, const QString &due, const QString &currency = "HUF",
              int year = 2024, const QString &ebizszam = QString()) const
    {
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1, DATUM2, "
                     "DATUM3, PENZNEM, JELLEG, SZOVEG1) VALUES ('%1', %2, '%3', '%8', %4, '%5', "
                     "'%5', '%6', '%7', '%9', 'Fej szöveg')")
                 .arg(journal)
                 .arg(year)
                 .arg(number)
                 .arg(QDate::fromString(date, Qt::ISODate).month())
                 .arg(date, due, currency, ebizszam.isEmpty() ? "E-" + number : ebizszam, kind));
    }

    struct Line {
        QString debit, credit;
        double ft;
        QString partner;
        QString linkJournal = {}, linkNumber = {};
        int linkYear = 2024;
        double dev = 0;
        QString jelleg = {};
    };
    void line(const QString &journal, const QString &number, int sorszam, const Line &l,
              int year = 2024, int month = 0)
    {
        const QString date =
            Value(db, QString("SELECT HO FROM BIZFEJ WHERE EV=%1 AND TIPUS='%2' AND BIZSZAM='%3'")
                          .arg(year)
                          .arg(journal, number));
        exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, OSSZEGDEV, "
                     "PAZON, KONT1, KONT2, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, JELLEG, "
                     "SZOVEG) VALUES ('%1', %2, '%3', %4, %5, %6, %7, %7, '%8', '%9', '%10', "
                     "%11, '%12', '%13', '%14', 'sor')")
                 .arg(journal)
                 .arg(year)
                 .arg(number)
                 .arg(sorszam)
                 .arg(month ? month : (date.isEmpty() ? 1 : date.toInt()))
                 .arg(l.ft)
                 .arg(l.dev)
                 .arg(l.partner, l.debit, l.credit)
                 .arg(l.linkNumber.isEmpty() ? 0 : l.linkYear)
                 .arg(l.linkJournal, l.linkNumber, l.jelleg));
    }

    static wz::VszAnalParams Params(const QString &account, wz::VszAnalKind kind)
    {
        wz::VszAnalParams p;
        p.account = account;
        p.year = 2024;
        p.monthFrom = 0;
        p.monthTo = 12;
        p.dateFrom = QDate(1980, 1, 1);
        p.dateTo = QDate(2027, 12, 31);
        p.referenceDate = QDate(2024, 12, 31);
        p.kind = kind;
        return p;
    }

    // A run without the report printer; the bands of its data file.
    QList<DataBand> run(const wz::VszAnalParams &p, const wz::VszAnalHooks &extra = {})
    {
        wz::VszAnalHooks hooks = extra;
        hooks.startPrinter = false;
        const QString name = wz::RunVszAnal(db, key, p, target, hooks);
        return ReadBands(target.privateDir + name + ".xml");
    }
};

} // namespace wztest
