#pragma once
// The EU summary statement: the VAT bases of a period's EU transactions
// summed by the partner's EU tax number, listed in summary or in detail for
// one kind of transaction, or written as the import file of the form
// program for the EU summary statement (<yy>A60, a "$" text file).

#include "core/sql/worktable.h"
#include "masterdata/listings/masterdatalists.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TUniSQLDatabase;

namespace wz {

// Option program A's copy works on AFA2002 and keeps lines without partner.
enum class TEuOsszEdition { Statement, OptionA };

struct EuSummaryInputs {
    int Year = 0;
    QDate From, To;
    QString WorkstationKey;
    TEuOsszEdition Edition = TEuOsszEdition::Statement;
};

// The field map of a form year: field names (any case) to field codes.
class A60FieldMap {
public:
    // The first line is a title; every further line is comma-separated text
    // whose second value is the code and third the name.
    static A60FieldMap Load(const QString &path);
    QString LookupFieldCode(const QString &name) const;
    void Add(const QString &name, const QString &code);

private:
    QHash<QString, QString> codes;
};

// One row of the export: category, country, EU tax number, triangular mark.
struct A60Row {
    QString category; // "EUTE", "EUTI", "EUSE", "EUSI"
    QString orszag, euTaxNumber, mark;
    double net = 0;
    QString name;
    int partners = 0;
};

struct A60Company {
    QString name1, name2, tartalek, taxNumber, irsz, varos, utca;
};

struct A60Input {
    int Year = 0;
    QDate From, To;
    A60Company Company;
    QList<A60Row> Rows;
    TEuOsszEdition Edition = TEuOsszEdition::Statement;
    // Asked once per category whose rows lack an EU tax number: true keeps
    // their amounts in the file.
    std::function<bool(const QString &category)> keepMissingNumbers;
};

// The lines of the import file, in the order they are written.
QStringList BuildA60Lines(const A60Input &in, const A60FieldMap &map);
// The lines as the file holds them: Windows-1250, CR LF, a line break inside
// a value as a blank.
QByteArray A60FileBytes(const QStringList &lines);

// The question on rows without an EU tax number.
QString A60MissingNumberQuestion(const QString &category);
// The closing message after the file was written.
QString A60DoneText(const QString &path);

class EuSummary {
public:
    EuSummary(TUniSQLDatabase &db, const EuSummaryInputs &in);

    // The voucher-partner work table toviossz<key>, dropped at the latest
    // with the object.
    void BuildVoucherPartners();
    void DropVoucherPartners();
    // Option program A, years up to 2012: the year's credit notes carry
    // their amounts negative, as the lists sum them.
    void NegateCreditNotes();
    // The list of an item (0-3) of the form: summary or detail.
    void WriteList(int item, const QString &itemCaption, bool detail, const ListingTarget &target,
                   bool startPrinter);
    QList<A60Row> ExportRows();
    A60Company Company();
    // The list of the rows the export wrote.
    void WriteExportList(const ListingTarget &target, bool startPrinter);

private:
    QString LineTable() const;
    QString LinesFrom() const;
    QString ItemCondition(int item, bool detail, bool triangular) const;
    QString ExportSql() const;

    TUniSQLDatabase &db;
    EuSummaryInputs in;
    std::optional<TWorkTable> m_voucherPartners;
};

} // namespace wz
