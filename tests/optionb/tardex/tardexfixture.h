#pragma once
// A small company book for the late-payment interest: partners, issued
// invoices and the vouchers that settle them, and a work table of rows for
// the booking.

#include "optionb/tardex/tardexcomputation.h"
#include "optionb/tardex/tardexsettings.h"
#include "tests/support/companydb.h"

#include <QString>

namespace tardextest {

inline const QString kKey = QStringLiteral("TARDEXWS");

struct TardexBook : wztest::CompanyDb {
    TardexBook() : CompanyDb(QStringLiteral("wztx"))
    {
        wz::ProgramSettings().WorkstationKey = kKey;
        wz::ProgramSettings().ProgramDir = folder.path();
    }

    void partner(const QString &code, const QString &name, const QString &tax,
                 const QString &country) const
    {
        exec(QString("INSERT INTO PARTNER (PAZON, PNEV1, ADOSZAM_1, EUADOSZAM, ORSZAG) VALUES"
                     " ('%1', '%2', '%3', '', '%4')")
                 .arg(code, name, tax, country));
    }
    // An issued invoice with its customer line.
    void invoice(const QString &number, double gross, const QString &due,
                 const QString &partnerCode, int year = 2013, const QString &currency = "HUF",
                 double dev3 = 0, const QString &kind = "KI", int month = 3) const
    {
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1, DATUM2, DATUM3,"
                     " FT3, DEV3, PENZNEM, JELLEG) VALUES ('K1', %1, '%2', 'SZ-%2', %7, '%3',"
                     " '%3', '%3', %4, %5, '%6', '%8')")
                 .arg(year)
                 .arg(number)
                 .arg(due)
                 .arg(gross, 0, 'f', 2)
                 .arg(dev3 ? dev3 : gross, 0, 'f', 2)
                 .arg(currency)
                 .arg(month)
                 .arg(kind));
        exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, PAZON, KONT1,"
                     " KONT2, JELLEG) VALUES ('K1', %1, '%2', 1, %5, %3, %3, '%4', '311', '911',"
                     " 'KI')")
                 .arg(year)
                 .arg(number)
                 .arg(gross, 0, 'f', 2)
                 .arg(partnerCode)
                 .arg(month));
    }
    // A settling voucher (journal = its kind) with one line per amount.
    void settle(const QString &journal, const QString &number, const QString &date,
                const QString &invoiceNumber, const QList<double> &amounts, int year = 2013) const
    {
        const int month = date.mid(5, 2).toInt();
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, PENZNEM,"
                     " JELLEG) VALUES ('%1', %2, '%3', %4, '%5', '%5', '%5', 'HUF', '%1')")
                 .arg(journal)
                 .arg(year)
                 .arg(number)
                 .arg(month)
                 .arg(date));
        int line = 0;
        for (double a : amounts)
            exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, KONT1,"
                         " KONT2, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, JELLEG) VALUES ('%1',"
                         " %2, '%3', %4, %5, %6, %6, '384', '311', 2013, 'K1', '%7', '%1')")
                     .arg(journal)
                     .arg(year)
                     .arg(number)
                     .arg(++line)
                     .arg(month)
                     .arg(a, 0, 'f', 2)
                     .arg(invoiceNumber));
    }

    static wz::TardexParams firstHalf()
    {
        wz::TardexParams p;
        p.year = 2013;
        p.halfYear = 0;
        p.percent1 = 10;
        p.percent2 = 10;
        p.recoveryEur = 40;
        p.hungarianOnly = false;
        return p;
    }

    QString table() const { return "`" + wz::TardexTableName(kKey) + "`"; }
};

} // namespace tardextest
