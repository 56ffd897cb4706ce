#pragma once
// A small company book for the posting lines of invoice and cash vouchers:
// a chart of 2024 with customer, VAT, cash, collective and compulsory
// accounts, the journals K1 (issued invoices) and P1 (cash), one partner,
// one work number and a rate table, with a model of the lines on it.

#include "core/sql/unisqlquery.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/rates/exchangeratetable.h"
#include "tests/support/companydb.h"
#include "vouchers/postinglines/invoicepostinglines.h"

#include <memory>

namespace wztest {

struct PostingLinesTestDb : VoucherTestDb {
    PostingLinesTestDb()
    {
        // code, kind, type, partner compulsory, work number compulsory
        chart({"311|V|||", "312|V||K|", "911||||", "467|VA|||", "466|SA|||", "4661|SA|||",
               "381|P|||", "5||LC||", "521||||K", "368||||", "9699||||", "8699||||"});
        exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'K1', 'KI', 'Kimenő'),"
             " (2024, 'P1', 'PT', 'Pénztár'), (2024, 'B1', 'BE', 'Bejövő')");
        exec("INSERT INTO PARTNER (PAZON, PNEV1, ADOSZAM_1) VALUES ('12345601', 'Teszt Kft',"
             " '12345678-2-42'), ('00012340', 'Kis Bt', '')");
        exec("INSERT INTO MUNKASZA (EV, GYAZON, GYNEV) VALUES (2024, 'MSZ1', 'Munka')");
        wz::CreateExchangeRateTable(db);
        wz::ClearAdHocRate();
    }

    // Stores the lines as the voucher stores do: under the voucher-table locks.
    void saveLocked(wz::TKontirRekordok &lines, const QString &journal, const QString &number)
    {
        auto h = header(journal, number);
        TUniSQLQuery lock;
        lock.SetDatabase(&db);
        lock.SetSQL("lock tables BIZFEJ write, BIZTIP write, AFA2002 write, BIZTET write,"
                    " GYUJTOK as T write, BIZFUGG write");
        lock.ExecSQL();
        EXPECT_TRUE(lines.Save(*h));
        lock.SetSQL("unlock tables");
        lock.ExecSQL();
    }

    void rate(const QString &currency, const QDate &day, double sell)
    {
        exec(QString("INSERT INTO ARFOLYAM VALUES ('OTP','%1','%2',1,%3,%3,%3)")
                 .arg(currency, day.toString(Qt::ISODate))
                 .arg(sell));
    }
};

// The model of one voucher's lines with the values its test sets first.
struct PostingModelParts {
    explicit PostingModelParts(TUniSQLDatabase &db)
        : lines(db, VoucherTestDb::companyAlias), company(db)
    {
        header.year = 2024;
        header.journal = "K1";
        header.number = "K1/0001";
        header.kind = "KI";
        header.isNew = true;
        call.rateBank = "OTP";
        call.rateKind = "E";
        call.conversionDate = QDate(2024, 3, 1);
    }
    wz::TKontirRekordok lines;
    wz::InvoicePostingHeader header;
    wz::InvoicePostingCall call;
    wz::PostingCompanySettings settings;
    TUniSQLDatabase &company;
    std::unique_ptr<wz::InvoicePostingLines> model;

    wz::InvoicePostingLines &make()
    {
        model = std::make_unique<wz::InvoicePostingLines>(company, &company, lines, header, call,
                                                          settings);
        return *model;
    }
    void line(int place, double amount, const QString &debit, const QString &credit)
    {
        lines[place].FT = amount;
        lines[place].DEV = amount;
        lines[place].OSSZEGDEV = amount;
        lines[place].KONT1 = debit;
        lines[place].KONT2 = credit;
    }
};

} // namespace wztest
