#pragma once
// A small book for the hand-over tests: a company database of the test's
// own with its chart, journals and partners, a master database with the
// rate table, and helpers that put vouchers, lines and VAT rows in.

#include "core/sql/isfile.h"
#include "masterdata/rates/exchangeratetable.h"
#include "tests/support/companydb.h"

#include <QString>

namespace wztest {

struct HandoverBooks : CompanyDb {
    SqlTestDb master{QStringLiteral("wzm")};

    HandoverBooks()
    {
        wz::CreateExchangeRateTable(master.db);
        chart({"311|V||||", "384|||||", "466|||||", "467|||||", "454|SZ||||", "911|||||",
               "529|||||", "381|||||"});
    }
    ~HandoverBooks()
    {
        CloseAllIs();
        IsOpenFiles().fill(nullptr);
        SetIsDatabase(nullptr);
        SetCompanyIsDatabase(nullptr);
        SetMasterIsDatabase(nullptr);
    }

    // A voucher header of 2024; `extra` is a SET list for the rest.
    void head(const QString &journal, const QString &number, const QString &kind, int month = 3,
              const QString &extra = QString()) const
    {
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, PENZNEM,"
                     " JELLEG) VALUES ('%1', 2024, '%2', %4, '2024-03-05', '2024-03-06',"
                     " '2024-03-20', 'HUF', '%3')")
                 .arg(journal, number, kind)
                 .arg(month));
        if (!extra.isEmpty())
            exec(QString("UPDATE BIZFEJ SET %1 WHERE TIPUS='%2' AND BIZSZAM='%3'")
                     .arg(extra, journal, number));
    }
    // A posting line: "debit/credit", the amount in forints and currency alike.
    void post(const QString &journal, const QString &number, int line, const QString &accounts,
              double amount, const QString &partner = QString(), const QString &link = QString(),
              const QString &extra = QString()) const
    {
        const QString linkJournal = link.section(QLatin1Char(' '), 0, 0);
        const QString linkNumber = link.section(QLatin1Char(' '), 1);
        exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, PAZON, KONT1,"
                     " KONT2, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, SZOVEG, JELLEG) VALUES"
                     " ('%1', 2024, '%2', %3, 3, %4, %4, '%5', '%6', '%7', %8, '%9', '%10',"
                     " 'Tétel %3', (SELECT JELLEG FROM BIZFEJ WHERE TIPUS='%1' AND BIZSZAM='%2'))")
                 .arg(journal, number)
                 .arg(line)
                 .arg(amount, 0, 'f', 2)
                 .arg(partner, accounts.section('/', 0, 0), accounts.section('/', 1))
                 .arg(link.isEmpty() ? 0 : 2024)
                 .arg(linkJournal, linkNumber));
        if (!extra.isEmpty())
            exec(QString("UPDATE BIZTET SET %1 WHERE TIPUS='%2' AND BIZSZAM='%3' AND SORSZAM=%4")
                     .arg(extra, journal, number)
                     .arg(line));
    }
    // A VAT analytics row.
    void vat(const QString &journal, const QString &number, int row, const QString &rate,
             double net, double tax) const
    {
        exec(QString(
                 "INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ,"
                 " BRUTTODEV, NETTODEV, AFADEV, BRUTTOFT, NETTOFT, AFAFT, FL) VALUES (2024, '%1',"
                 " '%2', %3, '20240305', 'N', '%4', %5, %6, %7, %5, %6, %7, 'F')")
                 .arg(journal, number)
                 .arg(row)
                 .arg(rate)
                 .arg(net + tax, 0, 'f', 2)
                 .arg(net, 0, 'f', 2)
                 .arg(tax, 0, 'f', 2));
    }
    void partner(const QString &code, const QString &name, const QString &extra = QString()) const
    {
        exec(QString("INSERT INTO PARTNER (PAZON, PNEV1, PNEV2, BANK, BANKSZ1_1, BANKSZ2, BANKSZ3,"
                     " ADOSZAM_1, IRSZ, ORSZAG, MEGYE, VAROS, CIM, JELLEG, FIZMOD, HATIDO, PENZNEM,"
                     " NYELV, MEGJ, AMENTES, ALLAPOT) VALUES ('%1', '%2', '', '', '', '', '', '',"
                     " '', 'HU', '', '', '', '', '', 0, 'HUF', '', '', '', '')")
                 .arg(code, name));
        if (!extra.isEmpty())
            exec(QString("UPDATE PARTNER SET %1 WHERE PAZON='%2'").arg(extra, code));
    }
    // "FT3/FT4" of a header.
    QString settled(const QString &journal, const QString &number)
    {
        return value(QString("SELECT CONCAT(FT3, '/', FT4) FROM BIZFEJ WHERE TIPUS='%1' AND"
                             " BIZSZAM='%2'")
                         .arg(journal, number));
    }
};

} // namespace wztest
