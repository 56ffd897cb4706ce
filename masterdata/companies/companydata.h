#pragma once
// The company's own data by accounting year: table CEG of the company
// database, one row per year (names, seat, tax numbers, VAT return
// frequencies, the banks of the conversions, the online-invoice technical
// user), and the per-year accounts of the exchange-rate difference kept in
// sema/<company>/afanyv.ini. The form TFormCegadat (formcegadat.h) edits
// one year through these routines.

#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqltable.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace wz {

// Items of the VAT return frequency lists (AFAnTip is the index).
const QStringList &VatFrequencyItems();
// Items of the rate-kind list (ARFTIP is the index).
const QStringList &RateKindItems();
// The kinds of taxation (ADOTIPUS stores the text).
const QStringList &TaxationKindItems();

// afanyv.ini of a company: the accounts of the loss and of the profit that
// the accounting law's and the VAT law's rates leave.
struct ExchangeDifferenceAccounts {
    QString loss = QStringLiteral("8?");   // VESZTESEF, debit side
    QString profit = QStringLiteral("9?"); // NYERESEG, credit side
};
// ProgramDir + "sema/" + companyAlias + "/afanyv.ini"
QString ExchangeDifferenceFile(const QString &companyAlias);
ExchangeDifferenceAccounts ReadExchangeDifferenceAccounts(const QString &companyAlias,
                                                          const QString &year);
// Writes the year's section and saves the file (the folder is made when missing).
void WriteExchangeDifferenceAccounts(const QString &companyAlias, const QString &year,
                                     const ExchangeDifferenceAccounts &a);

// Adds CSAKHUF (char(1), "N" in every row) to a CEG table that lacks it;
// true when it was added.
bool EnsureHufOnlyColumn(TUniSQLDatabase &company);

// Number of CEG rows of the year.
int CompanyYearRowCount(TUniSQLDatabase &company, int year);

// One of several CEG rows of a year, as the question that asks which to keep
// shows it.
struct CompanyYearRowChoice {
    QString description; // name, tax number and town
    int copies = 1;      // identical rows
};

// Leaves one CEG row of the year. Rows that are copies of each other are
// merged without a question; when the rows differ, `choose` gets them and
// answers the index of the one to keep, or -1 to keep them all. False when
// nothing was chosen (every row stays).
bool ReduceToOneCompanyYearRow(
    TUniSQLDatabase &company, int year,
    const std::function<int(const QList<CompanyYearRowChoice> &)> &choose);
// The question of the company data form: each differing row in turn,
// "Igen" keeps it.
int AskWhichCompanyYearRowToKeep(int year, const QList<CompanyYearRowChoice> &rows);

// Opens CEG limited to the year (ordered by EV) on the company connection.
void OpenCompanyYear(TUniSQLTable &table, TUniSQLDatabase &company, int year);

// Appends the year's row to the opened table: the newest row's values
// (largest EV) with EV = the year, or, for the company's first row, the
// frequencies and the rate kind 0; PENZFORGAFA "N" unless copied.
void AppendCompanyYear(TUniSQLTable &table, TUniSQLDatabase &company, int year);

// What the checks of "&Rendben" read from the form.
struct CompanyYearEntry {
    QString year; // compared as text with "2013"
    int monthFrom[4] = {0, 0, 0, 0};
    int monthTo[4] = {0, 0, 0, 0};
    bool cashBasisVat = false;
    QString taxationKind;
};

// The first check that fails, or an empty result (field None).
struct CompanyYearCheck {
    enum class Field { None, MonthFrom, MonthTo, CashBasisVat, TaxationKind };
    Field field = Field::None;
    int part = 0; // 0..3 for the month fields
    QString text;
    QString detail;

    bool Failed() const { return field != Field::None; }
};
CompanyYearCheck CheckCompanyYear(const CompanyYearEntry &entry);

// The technical user's secrets as CEG stores them (encrypted with the key
// file of the program folder) and back. A value that an earlier version
// stored as clear text reads as it stands. std::runtime_error when the key
// file cannot be made or read, or a value does not open with it.
QString ProtectTechnicalUserSecret(const QString &clear);
QString RevealTechnicalUserSecret(const QString &stored);

// Copies a field's value into a field of the same kind in another dataset.
void CopyFieldValue(TSqlField &from, TSqlField &to);

} // namespace wz
