#include "core/browser/fielddisplay.h"

#include <QObject>

namespace wz {

namespace {

class FieldDisplaysHolder : public QObject {
public:
    explicit FieldDisplaysHolder(QObject *dataset) : QObject(dataset) {}
    TFieldDisplays displays;
};

int DefaultWidth(const TSqlField &field)
{
    switch (field.DataType()) {
    case TFieldType::String:
        return field.Size();
    case TFieldType::Integer:
    case TFieldType::Float:
    case TFieldType::Date:
        return 10;
    case TFieldType::DateTime:
        return 19;
    case TFieldType::Time:
        return 8;
    }
    return 10;
}

} // namespace

void TFieldDisplays::SetDisplayLabel(const QString &fieldName, const QString &label)
{
    Of(fieldName).label = label;
}

void TFieldDisplays::SetVisible(const QString &fieldName, bool visible)
{
    Of(fieldName).visible = visible;
}

void TFieldDisplays::SetDisplayWidth(const QString &fieldName, int characters)
{
    Of(fieldName).width = characters;
}

void TFieldDisplays::SetSecret(const QString &fieldName)
{
    Entry &e = Of(fieldName);
    e.secret = true;
    e.visible = false;
}

void TFieldDisplays::SetCurrency(const QString &fieldName)
{
    Of(fieldName).currency = true;
}

void TFieldDisplays::SetGetText(const QString &fieldName, GetText getText)
{
    Of(fieldName).getText = std::move(getText);
}

QString TFieldDisplays::Text(const TSqlField &field) const
{
    const Entry *e = Find(field);
    return e && e->getText ? e->getText(field) : field.AsString();
}

QString TFieldDisplays::DisplayLabel(const TSqlField &field) const
{
    const Entry *e = Find(field);
    return e && !e->label.isEmpty() ? e->label : field.FieldName();
}

bool TFieldDisplays::Visible(const TSqlField &field) const
{
    const Entry *e = Find(field);
    return !e || e->visible;
}

int TFieldDisplays::DisplayWidth(const TSqlField &field) const
{
    const Entry *e = Find(field);
    return e && e->width > 0 ? e->width : DefaultWidth(field);
}

bool TFieldDisplays::Secret(const TSqlField &field) const
{
    const Entry *e = Find(field);
    return e && e->secret;
}

bool TFieldDisplays::Currency(const TSqlField &field) const
{
    const Entry *e = Find(field);
    return e && e->currency;
}

const TFieldDisplays::Entry *TFieldDisplays::Find(const TSqlField &field) const
{
    const auto it = m_entries.constFind(field.FieldName().toUpper());
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

TFieldDisplays::Entry &TFieldDisplays::Of(const QString &fieldName)
{
    return m_entries[fieldName.toUpper()];
}

TFieldDisplays &FieldDisplays(Tunisqldataset &dataset)
{
    for (QObject *child : dataset.children())
        if (auto *holder = dynamic_cast<FieldDisplaysHolder *>(child))
            return holder->displays;
    return (new FieldDisplaysHolder(&dataset))->displays;
}

QString DisplayText(const TSqlField &field)
{
    return FieldDisplays(field.DataSet()).Text(field);
}

std::vector<TSqlField *> VisibleFields(Tunisqldataset &dataset)
{
    std::vector<TSqlField *> fields;
    const TFieldDisplays &d = FieldDisplays(dataset);
    for (int i = 0; i < dataset.FieldCount(); ++i)
        if (d.Visible(dataset.Fields(i)))
            fields.push_back(&dataset.Fields(i));
    return fields;
}

std::vector<TSqlField *> ExportedFields(Tunisqldataset &dataset)
{
    std::vector<TSqlField *> fields;
    const TFieldDisplays &d = FieldDisplays(dataset);
    for (int i = 0; i < dataset.FieldCount(); ++i)
        if (!d.Secret(dataset.Fields(i)))
            fields.push_back(&dataset.Fields(i));
    return fields;
}

} // namespace wz
