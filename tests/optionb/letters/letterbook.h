#pragma once
// A small book for the balance and reminder letters: partners, invoices on
// the customer and supplier accounts, and the lines that settle them.

#include "core/settings/programsettings.h"
#include "optionb/letters/balanceletters.h"
#include "tests/support/companydb.h"

#include <QString>

namespace letterstest {

inline const QString kKey = QStringLiteral("LETTERWS");

struct LetterBook : wztest::CompanyDb {
    LetterBook() : CompanyDb(QStringLiteral("wzlt"))
    {
        wz::ProgramSettings().WorkstationKey = kKey;
        exec("INSERT INTO CEG (EV, CEGNEV1, CEGNEV2, IRSZ, VAROS, UTCA, BANKNEV, BANKSZLA) VALUES"
             " (2023, 'Régi Kft', '', '1000', 'Vác', 'Fő u. 1', 'Bank', '1111'),"
             " (2024, 'Levél Kft', 'Iroda', '1111', 'Budapest', 'Kő u. 2', 'OTP', '1234-5678'),"
             " (2022, 'Ős Kft', '', '1000', 'Eger', 'Út 3', 'Bank', '2222')");
        partner("P0000100", "Első Vevő");
        partner("P0000200", "Második Partner");
    }
    void partner(const QString &code, const QString &name) const
    {
        exec(QString("INSERT INTO PARTNER (PAZON, PNEV1, PNEV2, IRSZ, VAROS, CIM) VALUES ('%1',"
                     " '%2', '', '2000', 'Szentendre', 'Híd u. 5')")
                 .arg(code, name));
    }
    // An invoice (or opening) with its partner line: customer side debits
    // 311, supplier side credits 454.
    void invoice(const QString &journal, const QString &number, double amount,
                 const QString &partnerCode, const QString &due, const QString &kind = "KI",
                 const QString &currency = "HUF", const QString &method = "", int year = 2024,
                 bool supplier = false) const
    {
        exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1, DATUM2, DATUM3,"
                     " FT3, DEV3, PENZNEM, JELLEG, ADATOK) VALUES ('%1', %2, '%3', 'SZ-%3', 1,"
                     " '%4', '%4', '%5', %6, %6, '%7', '%8', '%9')")
                 .arg(journal)
                 .arg(year)
                 .arg(number, QString::number(year) + "-01-15", due)
                 .arg(amount, 0, 'f', 2)
                 .arg(currency, kind, method));
        exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, PAZON, KONT1,"
                     " KONT2, JELLEG) VALUES ('%1', %2, '%3', 1, 1, %4, %4, '%5', '%6', '%7', '%8')")
                 .arg(journal)
                 .arg(year)
                 .arg(number)
                 .arg(amount, 0, 'f', 2)
                 .arg(partnerCode, supplier ? "529" : "311", supplier ? "454" : "911", kind));
    }
    // A line of a voucher of `kind` settling (when `invoice` is given) an
    // invoice of journal K1 (or `invoiceJournal`) on the given accounts.
    void line(const QString &journal, const QString &number, const QString &kind, double amount,
              const QString &partnerCode, const QString &debit, const QString &credit,
              const QString &invoice = QString(), const QString &invoiceJournal = "K1",
              const QString &date = "2024-05-10", int invoiceYear = 2024,
              const QString &excluded = "") const
    {
        exec(QString("INSERT IGNORE INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3,"
                     " JELLEG) VALUES ('%1', %2, '%3', 5, '%4', '%4', '%4', '%5')")
                 .arg(journal)
                 .arg(date.left(4).toInt())
                 .arg(number, date, kind));
        exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, PAZON, KONT1,"
                     " KONT2, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, JELLEG, HIBAJEL) VALUES"
                     " ('%1', %2, '%3', %13, 5, %4, %4, '%5', '%6', '%7', %8, '%9', '%10', '%11', '%12')")
                 .arg(journal)
                 .arg(date.left(4).toInt())
                 .arg(number)
                 .arg(amount, 0, 'f', 2)
                 .arg(partnerCode, debit, credit)
                 .arg(invoice.isEmpty() ? 0 : invoiceYear)
                 .arg(invoice.isEmpty() ? QString() : invoiceJournal, invoice, kind, excluded)
                 .arg(++lines));
    }
    mutable int lines = 1;

    static wz::LetterParams balance()
    {
        wz::LetterParams p;
        p.year1 = p.year2 = 2024;
        p.dueLimit = p.performanceLimit = p.letterDate = QDate(2024, 6, 30);
        return p;
    }
    static wz::LetterParams reminder()
    {
        wz::LetterParams p = balance();
        p.reminder = true;
        p.year2 = 9999;
        p.currency = "EUR";
        return p;
    }
};

} // namespace letterstest
