#pragma once
// Option program A's VAT listing of the years to 2012 on a company of the
// test's own: the program folder with the small definition file of 2010
// (tests/vatreturns/data/afa2010e.ini), rows put into the voucher tables,
// and an engine that notes every line it hands to the listing.

#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/testserver.h"
#include "vatreturns/afakimrun.h"
#include "vatstatement/formtoviobj.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace afakimtest {

using namespace wz;

// "journal|number|category|period|net|VAT|partner" of a listing line.
inline QString Describe(const TVatListLine &l)
{
    return QStringList{l.Journal,
                       l.VoucherNo,
                       l.TypeCode,
                       l.Period.trimmed(),
                       QString::number(l.NetSum()),
                       QString::number(l.VatSum()),
                       l.PartnerName}
        .join(u'|');
}

class RecordingEngine : public TAfakimEngine {
public:
    using TAfakimEngine::TAfakimEngine;

    QStringList delivered;
    int detailHeight = 0;

    bool FirstLine() override
    {
        delivered.clear();
        detailHeight = PrintForm()->Detail->height();
        return TAfakimEngine::FirstLine();
    }
    bool NextLine() override
    {
        const bool got = TAfakimEngine::NextLine();
        if (got)
            delivered << Describe(Line);
        return got;
    }
};

inline void CopyDefinitionFile(const QString &programDir)
{
    QDir().mkpath(programDir + "sema/alap");
    QFile::copy(wztest::sourceDir() + "/tests/vatreturns/data/afa2010e.ini",
                programDir + "afa2010e.ini");
}

class AfakimListing : public ::testing::Test {
protected:
    AfakimListing()
    {
        CopyDefinitionFile(folder());
        QDir().mkpath(privateDir());
        company.exec("INSERT INTO CEG (EV, CEGNEV1, ADOSZAM, BANKSZLA, PENZFORGAFA) VALUES "
                     "(2010, 'Teszt Kft.', '12345678-2-41', '11700000-12345678', 'N')");
        company.account("454", "SZ", 2010);
    }

    QString folder() const { return company.folder.path(); }
    QString privateDir() const { return folder() + "lst00/"; }

    // A voucher header of the year with its posting month.
    void voucher(const QString &journal, const QString &number, const QString &kind,
                 const QString &date, int month, int year = 2010)
    {
        company.voucher(journal, number, kind, date, "HUF", year);
        company.exec(QString("UPDATE BIZFEJ SET HO=%1, EBIZSZAM='SZ-%2' WHERE EV=%3 AND "
                             "TIPUS='%4' AND BIZSZAM='%2'")
                         .arg(month)
                         .arg(number)
                         .arg(year)
                         .arg(journal));
    }
    // A VAT line; the VAT date is the performance date.
    void vatLine(const QString &journal, const QString &number, int line, const QString &type,
                 const QString &fl, const QString &performed, double net, double vat,
                 const QString &closedBy = QString(), int year = 2010, const QString &rate = "25")
    {
        company.exec(QString("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, "
                             "AFASZ, NETTOFT, AFAFT, BRUTTOFT, NETTODEV, AFADEV, BRUTTODEV, FL, "
                             "ELVIKIMUT, TENYLKIMUT) VALUES (%1, '%2', '%3', %4, '%5', '%6', "
                             "'%7', %8, %9, %10, %8, %9, %10, '%11', '%5', '%12')")
                         .arg(year)
                         .arg(journal, number)
                         .arg(line)
                         .arg(performed, type, rate)
                         .arg(net)
                         .arg(vat)
                         .arg(net + vat)
                         .arg(fl, closedBy));
    }
    void postingLine(const QString &journal, const QString &number, int line, const QString &debit,
                     const QString &credit, const QString &partner, double amount = 0,
                     int year = 2010)
    {
        company.exec(QString("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, "
                             "PAZON, FT, DEV) VALUES (%1, '%2', '%3', %4, '%5', '%6', '%7', %8, "
                             "%8)")
                         .arg(year)
                         .arg(journal, number)
                         .arg(line)
                         .arg(debit, credit, partner)
                         .arg(amount));
    }
    void partner(const QString &code, const QString &name)
    {
        company.exec(
            QString("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('%1', '%2')").arg(code, name));
    }

    TVatStatementInputs inputs(TVatStatementKind kind, QDate start, QDate end) const
    {
        TVatStatementInputs in;
        in.WorkstationKey = "LSTA";
        in.Kind = kind;
        in.PeriodStart = start;
        in.PeriodEnd = end;
        in.SettlementDate = end.addDays(20);
        in.UnpaidFrom = QDate(2000, 1, 1);
        return in;
    }

    // A listing run; `adjust` changes the inputs first. The lines it handed
    // over are kept in `delivered`.
    TAfakimOutcome list(TVatStatementKind kind, QDate start, QDate end,
                        const std::function<void(TVatStatementInputs &)> &adjust = {})
    {
        RecordingEngine engine(company.db, folder(), privateDir());
        engine.In = inputs(kind, start, end);
        if (adjust)
            adjust(engine.In);
        engine.Options.ListingDate = QDate(2010, 4, 10);
        TAfakimRun run(company.db, engine);
        const TAfakimOutcome outcome = run.Execute();
        delivered = engine.delivered;
        detailHeight = engine.detailHeight;
        return outcome;
    }

    QByteArray report(const QString &name) const
    {
        QFile f(privateDir() + name + ".xml");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    wztest::CompanyDb company;
    QStringList delivered;
    int detailHeight = 0;
};

} // namespace afakimtest
