// The link between a dataset and its data-aware fields: the fields show the
// current record's values and write them back when they are left.
//
//     TDataSource source;
//     source.SetDataSet(&table);        // after the form set its own events
//     amountField->SetDataSource(&source);
//     amountField->SetDataField("FT");
//
// The source chains itself behind the dataset's After... events, its field
// change event and BeforePost, so the handlers the form set before stay in
// force; a form that sets a handler later, or moves the dataset in a way
// that raises no event, calls DataChanged() itself. Before a post, the text
// typed into a field that still has the focus is written to the record.
#pragma once

#include "core/sql/unisqldataset.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace wz {

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject *parent = nullptr);

    Tunisqldataset *DataSet() const { return dataSet_; }
    void SetDataSet(Tunisqldataset *dataSet);

    // The named field of the dataset, nullptr when closed or missing.
    TSqlField *Field(const QString &name) const;

    // The dataset is in Edit or Insert state.
    bool Editing() const;
    // Puts a browsing table into Edit state (auto-edit of typing); true when
    // the dataset is (now) editing.
    bool Edit();

    // Tells the fields that the record or the dataset's state changed.
    void DataChanged();

    // Writes what the linked fields hold typed into the record; a value the
    // field refuses raises its conversion error (and stops the post).
    void UpdateRecord();
    void AddUpdater(QObject *field, std::function<void()> update);

signals:
    void RecordChanged();

private:
    struct Updater {
        QPointer<QObject> field;
        std::function<void()> update;
    };
    QPointer<Tunisqldataset> dataSet_;
    QList<Updater> updaters_;
};

} // namespace wz
