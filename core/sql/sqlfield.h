#pragma once
// TSqlField: one column of an open dataset, read and written through typed
// accessors. A field always shows the dataset's current record (the row at
// the cursor, or the record being edited or inserted).
//
//     q.FieldByName("PNEV1").AsString();   q.FieldByName("FT").AsFloat();
//     t.Edit(); t.FieldByName("FT").SetAsFloat(1234.5); t.Post();
//
// Null rules: a text field whose value is empty (or SQL NULL) reports
// IsNull(); fields of every other type always have a value: NULL reads as 0,
// or as the empty date (1900-01-01, see EmptyDate()). Dates of 1900 or
// earlier read as the empty date. DATETIME and TIMESTAMP columns keep their
// time of day in AsDateTime(); AsDate() drops it.
//
// Conversions between types follow the class library of old: AsString() of
// a number gives its text with "." as decimal point, of a date "yyyy.mm.dd"
// (empty for the empty date); AsFloat()/AsInteger() of a text parse it and
// raise EConvertError when it is no number; a date read as a number (or the
// reverse) raises EConvertError.
//
// Setters work only while a table is in Edit or Insert state (EDatabaseError
// otherwise). A field reference stays valid across Close, Open and Reopen as
// long as the statement gives the same columns; opening a statement with
// other columns makes new fields.

#include "core/sql/sqltypes.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

class Tunisqldataset;
struct SqlColumn;

// A column description as a dataset reports it, also while closed.
struct TSqlFieldDef {
    QString Name;
    TFieldType DataType = TFieldType::String;
    int Size = 0;    // text: declared width in characters; 0 for the other types
    int FieldNo = 0; // column position from 1; columns without a field are counted
};

class TSqlField {
public:
    const QString &FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    int Size() const { return m_size; }
    int FieldNo() const { return m_fieldNo; }
    int Index() const { return m_index; } // place in the dataset's field list, from 0
    Tunisqldataset &DataSet() const { return *m_owner; }

    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;

    void SetAsString(const QString &value);
    void SetAsInteger(int value);
    void SetAsFloat(double value);
    void SetAsDate(const QDate &value);
    void SetAsDateTime(const QDateTime &value);
    void Clear();

    // Fixed decimals of a DECIMAL column, -1 for the other columns.
    int Decimals() const { return m_decimals; }
    // CHAR column: the server drops trailing blanks when it stores a value.
    bool Padded() const { return m_padded; }

    TSqlField(Tunisqldataset *owner, int column, int index, const SqlColumn &description);

private:
    friend class Tunisqldataset;
    SqlCell Cell() const;
    void Store(const QByteArray &text, bool null);
    [[noreturn]] void ConversionError() const;

    Tunisqldataset *m_owner;
    int m_column; // column position in the result, from 0
    int m_index;
    QString m_name;
    TFieldType m_type;
    int m_size;
    int m_fieldNo;
    int m_decimals;
    bool m_padded;
    bool m_binaryBlob;
};

// Text helpers shared by the field and the table's statement builder.
namespace sqlvalue {
// A number as the layer writes it: up to 15 significant digits, "." as point.
QString FormatFloat(double value);
// A number as the server holds it: the shortest text that reads back as the
// same double (0.3333333333333333, not 0.333333333333333), "." as point.
QString RoundTripFloat(double value);
// A DECIMAL value's text rounded to `decimals` places half away from zero, as
// the server rounds a literal that has more places than the column.
QString RoundDecimalText(const QString &text, int decimals);
} // namespace sqlvalue
