#pragma once
// A record struct that mirrors columns of a table, tied to them by one list
// of column name and member, instead of a copy field by field each way.
//
//     const RecordColumns<VatLineRecord> kStored{
//         {"AFATIPUS", &VatLineRecord::AFATIPUS}, {"BRUTTODEV", &VatLineRecord::BRUTTODEV}};
//     kStored.Read(table, record);                       // the current record
//     table.Append(); kStored.Write(table, record); table.Post();
//
// Texts go through AsString/SetAsString, amounts through AsFloat/SetAsFloat;
// a column missing from the dataset raises EDatabaseError as FieldByName does.

#include "core/sql/sqlfield.h"
#include "core/sql/unisqldataset.h"

#include <QLatin1String>
#include <QString>

#include <initializer_list>
#include <variant>
#include <vector>

namespace wz {

template <class Record> class RecordColumns {
public:
    struct Column {
        const char *name;
        std::variant<QString Record::*, double Record::*> member;
    };

    RecordColumns(std::initializer_list<Column> columns) : m_columns(columns) {}

    void Read(Tunisqldataset &data, Record &record) const
    {
        for (const Column &c : m_columns) {
            const TSqlField &f = data.FieldByName(QLatin1String(c.name));
            std::visit([&](auto member) { Get(f, record.*member); }, c.member);
        }
    }

    void Write(Tunisqldataset &data, const Record &record) const
    {
        for (const Column &c : m_columns) {
            TSqlField &f = data.FieldByName(QLatin1String(c.name));
            std::visit([&](auto member) { Put(f, record.*member); }, c.member);
        }
    }

private:
    static void Get(const TSqlField &f, QString &value) { value = f.AsString(); }
    static void Get(const TSqlField &f, double &value) { value = f.AsFloat(); }
    static void Put(TSqlField &f, const QString &value) { f.SetAsString(value); }
    static void Put(TSqlField &f, double value) { f.SetAsFloat(value); }

    std::vector<Column> m_columns;
};

} // namespace wz
