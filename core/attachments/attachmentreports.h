#pragma once
// The band reports of the attachment lists, laid out as their listing forms
// hold them: a page header with the captions, the main group whose header
// carries the run's values (hints set by the list), and the detail line.

#include "core/dbcontrols/datasource.h"
#include "core/report/wreport.h"

#include <QHash>
#include <QString>
#include <QWidget>

namespace wz {

class AttachmentReport {
public:
    // Builds the named report ("Mellis", "Mellista" or "Mellszur") over the dataset.
    AttachmentReport(const QString &name, Tunisqldataset &dataset);

    TWreport *Report() const { return report; }
    TWGroup *MainGroup() const { return main; }
    // An item of the report by its value name.
    TWField *Field(const QString &name) const { return fields.value(name.toUpper()); }
    // Sets the hint of a header value.
    void SetValue(const QString &name, const QString &value);
    // The group-mark header of the check: its caption follows the group.
    TWHeader *GroupHeader() const { return groupHeader; }

private:
    TWField *AddField(QWidget *band, const QString &name, int left, int top, int width, bool bound);
    void BuildMellis();
    void BuildMellista();
    void BuildMellszur();
    TWDetail *AddDetail(QWidget *group, const QStringList &names, const QList<int> &widths,
                        const QStringList &bound);

    QWidget form;
    TDataSource source;
    TWreport *report = nullptr;
    TWHeader *pageHeader = nullptr;
    TWGroup *main = nullptr;
    TWHeader *mainHeader = nullptr;
    TWHeader *groupHeader = nullptr;
    QHash<QString, TWField *> fields;
};

} // namespace wz
