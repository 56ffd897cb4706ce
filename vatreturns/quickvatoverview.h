#pragma once
// The quick VAT overview: for a bookkeeping year and a cut-off date, the VAT
// of the lines that no final VAT listing has closed yet, per company name and
// kind (payable, deductible, the telephone shares, self-assessed, unpaid). A
// check before a return, not a return. Before it totals, the positive lines
// of credit notes are turned negative in AFA2002 for good.
//
//     TQuickVatOverview overview(db, workstationKey);
//     overview.Build(2011, cutOff);     // <key>AFABEV made anew and filled
//     query.SetSQL(overview.ResultSql());
//     overview.Drop();                  // when the form closes
//
// Only positive lines change sign, so two workstations repairing at once
// change each line once; the work table carries the workstation key.

#include <QDate>
#include <QString>

class TUniSQLDatabase;

namespace wz {

class TQuickVatOverview {
public:
    TQuickVatOverview(TUniSQLDatabase &db, const QString &workstationKey);

    // <key>AFABEV, checked.
    QString TableName() const { return m_table; }

    void Build(int year, const QDate &cutOff);
    // The credit-note repair alone (part of Build).
    void RepairCreditNoteSigns(int year, const QDate &cutOff);
    // Columns CEG, Tipus, Osszeg: the eight kinds in their order, each per
    // company name.
    QString ResultSql() const;
    void Drop();

private:
    TUniSQLDatabase &m_db;
    QString m_table, m_index;
};

} // namespace wz
