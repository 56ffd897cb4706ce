#pragma once
// How a dataset's fields are shown: caption, visibility and width, kept by
// field name with the dataset itself, so that they survive every reopen and
// every grid, export and print of that dataset sees the same ones.
//
//     FieldDisplays(table).SetDisplayLabel("MEGN", "Név");
//     FieldDisplays(table).SetVisible("PSW", false);
//     FieldDisplays(table).SetSecret("PSW");   // never in grids, exports or prints
//     FieldDisplays(query).SetCurrency("FT");   // reports show it as 1 234.50
//     FieldDisplays(table).SetGetText("TIPUS", [](const TSqlField &f) { ... });
//
// A field without settings shows its name, is visible, and is as wide as its
// declared size (texts) or a fixed width by type (numbers 10, dates 10,
// date-times 19, times 8 characters).

#include "core/sql/unisqldataset.h"

#include <QHash>
#include <QString>

#include <functional>

#include <vector>

namespace wz {

class TFieldDisplays {
public:
    void SetDisplayLabel(const QString &fieldName, const QString &label);
    void SetVisible(const QString &fieldName, bool visible);
    void SetDisplayWidth(const QString &fieldName, int characters);
    // A field holding a secret (a password hash): hidden, and left out of
    // exports and printed grids as well.
    void SetSecret(const QString &fieldName);
    // An amount field: the report writer writes it, and its sums, in
    // currency layout with two decimals.
    void SetCurrency(const QString &fieldName);
    // The text shown for the field's value in place of its own (the chart
    // shows its account type as "+" or "-"); an empty function: its own.
    using GetText = std::function<QString(const TSqlField &field)>;
    void SetGetText(const QString &fieldName, GetText getText);
    QString Text(const TSqlField &field) const;

    QString DisplayLabel(const TSqlField &field) const;
    bool Visible(const TSqlField &field) const;
    int DisplayWidth(const TSqlField &field) const;
    bool Secret(const TSqlField &field) const;
    bool Currency(const TSqlField &field) const;

private:
    struct Entry {
        QString label;
        bool visible = true;
        bool secret = false;
        bool currency = false;
        int width = 0; // 0: the default by type
        GetText getText;
    };
    const Entry *Find(const TSqlField &field) const;
    Entry &Of(const QString &fieldName);

    QHash<QString, Entry> m_entries; // by upper-cased field name
};

// The display settings of a dataset (made on first use; they live with it).
TFieldDisplays &FieldDisplays(Tunisqldataset &dataset);

// The text a grid, an export or a print shows for the field's current value.
QString DisplayText(const TSqlField &field);

// The fields a grid shows, in order.
std::vector<TSqlField *> VisibleFields(Tunisqldataset &dataset);
// The fields that exports and printed grids write: all but the secret ones.
std::vector<TSqlField *> ExportedFields(Tunisqldataset &dataset);

} // namespace wz
