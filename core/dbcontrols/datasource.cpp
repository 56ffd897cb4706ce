#include "core/dbcontrols/datasource.h"

#include "core/sql/unisqltable.h"

namespace wz {

TDataSource::TDataSource(QObject *parent) : QObject(parent)
{
}

void TDataSource::SetDataSet(Tunisqldataset *dataSet)
{
    dataSet_ = dataSet;
    if (dataSet) {
        QPointer<TDataSource> self(this);
        const auto chain = [self](Tunisqldataset::Event &event) {
            event = [previous = event, self](Tunisqldataset &d) {
                if (previous)
                    previous(d);
                if (self)
                    self->DataChanged();
            };
        };
        for (Tunisqldataset::Event *event :
             {&dataSet->AfterOpen, &dataSet->AfterClose, &dataSet->AfterScroll,
              &dataSet->AfterInsert, &dataSet->AfterEdit, &dataSet->AfterPost,
              &dataSet->AfterCancel, &dataSet->AfterDelete})
            chain(*event);
        dataSet->BeforePost = [previous = dataSet->BeforePost, self](Tunisqldataset &d) {
            if (self)
                self->UpdateRecord();
            if (previous)
                previous(d);
        };
        dataSet->OnFieldChange = [previous = dataSet->OnFieldChange, self](TSqlField &field) {
            if (previous)
                previous(field);
            if (self)
                self->DataChanged();
        };
    }
    DataChanged();
}

TSqlField *TDataSource::Field(const QString &name) const
{
    if (!dataSet_ || !dataSet_->Active() || name.isEmpty())
        return nullptr;
    return dataSet_->FindField(name);
}

bool TDataSource::Editing() const
{
    return dataSet_ &&
           (dataSet_->State() == TDataSetState::Edit || dataSet_->State() == TDataSetState::Insert);
}

bool TDataSource::Edit()
{
    if (Editing())
        return true;
    auto *table = dynamic_cast<TUniSQLTable *>(dataSet_.data());
    if (!table || !table->Active() || !table->CanModify())
        return false;
    table->Edit();
    return Editing();
}

void TDataSource::DataChanged()
{
    emit RecordChanged();
}

void TDataSource::UpdateRecord()
{
    updaters_.removeIf([](const Updater &u) { return !u.field; });
    for (const Updater &u : updaters_)
        u.update();
}

void TDataSource::AddUpdater(QObject *field, std::function<void()> update)
{
    updaters_.append({field, std::move(update)});
}

} // namespace wz
