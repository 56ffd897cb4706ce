// The print form of the VAT listing engine: the two band reports, the VAT
// analytics ("AFAAnal") and the printed form-65 return ("AFA65"), and the
// company query whose name, tax number, bank account and cash-accounting flag
// head both. It is never shown; the engine fills its fields and writes them.
//
// The report printer repeats a group's header on every page, so the company
// header of each report is the header of its outer group:
//
//   AFAAnal: group AFAAnal (header WHEADER1: WFIELDKELT, WFIELD1 (name),
//            WFIELD2 (tax number), WFIELD3 (bank account), PENZFORGAFA,
//            WFIELDTIPUS (listing kind), WFIELDIDOSZAK, PageNo)
//            group AFATipus (header WHEADERAFATIP: WFIELDTIPUSNEV,
//            WFIELDTIPUSIDOSZAK, WFIELDTIPUSFEJ1, WFIELDTIPUSFEJ2; detail
//            WDETAILAFATIP: WFIELDANALSOR1, WFIELDANALSOR2; footer
//            WFOOTERAFATIP: WFIELDTIPUSSUM, WFIELDTIPUSSUM2, WFIELDTIPUSSUM3)
//            -- the names the report printer's workbook layout reads
//   AFA65:   group AFA65 (header BevallasFej: CEGNEV1, ADOSZAM, BANKSZLA,
//            PENZFORGAFA, IDOSZAK65, LISTAFAJTA65, PageNo;
//            detail BevallasSor: SOR65)
#pragma once

#include "core/dbcontrols/datasource.h"
#include "core/report/wreport.h"
#include "core/sql/unisqlquery.h"

#include <QDate>
#include <QWidget>

class TUniSQLDatabase;

namespace wz {

class TFormTOVIobj : public QWidget {
    Q_OBJECT
public:
    explicit TFormTOVIobj(TUniSQLDatabase &db, QWidget *parent = nullptr);

    // "select * from CEG where EV = :PEV"
    void OpenCompany(const QString &year);
    void CloseCompany();

    // The listing-kind text of both reports' headers.
    void SetListingKind(const QString &text);
    // The listing date the analytics header shows after "Készült:".
    QDate ListingDate;

    TUniSQLQuery CEG;

    // The analytics.
    TWreport *Analytics = nullptr;
    TWGroup *TypeGroup = nullptr;
    TWDetail *Detail = nullptr;
    TWField *AnalyticsPeriod = nullptr;
    TWField *TypeName = nullptr, *TypePeriod = nullptr;
    TWField *ColumnHead1 = nullptr, *ColumnHead2 = nullptr;
    TWField *DetailText1 = nullptr, *DetailText2 = nullptr;
    TWField *FooterText1 = nullptr, *FooterText2 = nullptr, *FooterText3 = nullptr;

    // The form-65 return.
    TWreport *Form65 = nullptr;
    TWGroup *Form65Group = nullptr;
    TWField *Form65Period = nullptr;
    TWField *Form65Text = nullptr;

private:
    void BuildAnalytics();
    void BuildForm65();
    // The report's names of the company's name, tax number and bank account.
    struct CompanyFieldNames {
        const char *name, *taxNumber, *bankAccount;
    };
    void CompanyFields(QWidget *band, int top, const CompanyFieldNames &names);

    TDataSource cegSource;
    TWField *analyticsKind = nullptr;
    TWField *form65Kind = nullptr;
};

} // namespace wz
