#pragma once
// A small book for the bank statement's posting lines: the bank account
// 3841 of journal BB ("OTP Bank"), customer, supplier, VAT, collective and
// compulsory accounts of 2024, the journals K1 and B1, one partner, a work
// number allowed on one account, and the invoice K1/0001 of 1270 forints
// open, with the new bank voucher's header row being inserted.

#include "core/sql/unisqltable.h"
#include "masterdata/postinglines/kontirrekordok.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/rates/exchangeratetable.h"
#include "masterdata/settlement/settlement.h"
#include "tests/support/companydb.h"
#include "vouchers/postinglines/voucherpostinglines.h"

#include <memory>

namespace wztest {

struct BankPostingTestDb : VoucherTestDb {
    BankPostingTestDb()
    {
        // code, kind, type, partner compulsory, work number compulsory
        chart({"3841|B|||", "311|V|||", "312|V||K|", "454|SZ|||", "467|VA|||", "466|SA|||",
               "5||LC||", "521||||K", "911||||"});
        exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'K1', 'KI', 'Kimenő'),"
             " (2024, 'B1', 'BE', 'Bejövő'), (2024, 'BB', 'BA', 'OTP Bank')");
        exec("INSERT INTO PARTNER (PAZON, PNEV1, ADOSZAM_1) VALUES ('12345601', 'Teszt Kft',"
             " '12345678-2-42')");
        exec("INSERT INTO MUNKASZA (EV, GYAZON, GYNEV) VALUES (2024, 'MSZ1', 'Munka')");
        exec("INSERT INTO MSZFKSZ (EV, MSZ, FKSZ) VALUES (2024, 'MSZ1', '521')");
        wz::CreateExchangeRateTable(db);
        wz::ClearAdHocRate();
        voucher("K1", "K1/0001", "KI");
        exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, DEV, FT, OSSZEGDEV,"
             " PAZON, PNZNEM) VALUES (2024, 'K1', 'K1/0001', 1, '311', '911', 1270, 1270, 1270,"
             " '12345601', 'HUF')");
        wz::UpdateInvoiceSettlement(db, 2024, "K1", "K1/0001", false);
    }

    // The header row of a new bank voucher of journal BB, being inserted.
    std::unique_ptr<TUniSQLTable> newBankHeader(int year = 2024, double opening = 0)
    {
        auto t = std::make_unique<TUniSQLTable>();
        t->SetDatabase(&db);
        t->Tablename = "BIZFEJ";
        t->Filter = "EV=9999";
        t->Filtered = true;
        t->Open();
        t->Append();
        t->FieldByName("EV").SetAsInteger(year);
        t->FieldByName("TIPUS").SetAsString("BB");
        t->FieldByName("BIZSZAM").SetAsString("BB/0001");
        t->FieldByName("HO").SetAsInteger(3);
        t->FieldByName("DATUM1").SetAsDate(QDate(year, 3, 15));
        t->FieldByName("DATUM2").SetAsDate(QDate(year, 3, 15));
        t->FieldByName("PENZNEM").SetAsString("HUF");
        t->FieldByName("JELLEG").SetAsString("BA");
        t->FieldByName("DEV1").SetAsFloat(opening);
        return t;
    }

    // A voucher of March 2024 in `journal`, converted at the OTP's rates of
    // its date.
    static void voucherHeader(wz::PostingVoucherHeader &header, wz::VoucherPostingCall &call,
                              const QString &journal, const QString &number)
    {
        header.year = 2024;
        header.journal = journal;
        header.number = number;
        header.month = 3;
        header.date2 = QDate(2024, 3, 15);
        call.rateBank = "OTP";
        call.conversionDate = header.date2;
    }

    // A line of the store: amount in all three columns, accounts and direction.
    static void line(wz::TKontirRekord &r, double amount, const QString &debit,
                     const QString &credit, const QString &direction = "+")
    {
        r.FT = r.DEV = r.OSSZEGDEV = amount;
        r.KONT1 = debit;
        r.KONT2 = credit;
        r.IRANY = direction;
    }
};

} // namespace wztest
