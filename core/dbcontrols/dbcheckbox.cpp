#include "core/dbcontrols/dbcheckbox.h"

#include "core/dbcontrols/datasource.h"
#include "core/sql/sqlfield.h"

namespace wz {

TDBCheckBox::TDBCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    showField();
}

void TDBCheckBox::SetDataSource(TDataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &TDataSource::RecordChanged, this, [this] {
            // A click waiting for the post survives notices of the other fields.
            if (!(m_clicked && m_source && m_source->Editing()))
                showField();
        });
        source->AddUpdater(this, [this, source] {
            if (m_source == source && m_clicked)
                UpdateData();
        });
    }
    showField();
}

void TDBCheckBox::SetDataField(const QString &name)
{
    m_dataField = name;
    showField();
}

void TDBCheckBox::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    showField();
}

TSqlField *TDBCheckBox::Field() const
{
    return m_source ? m_source->Field(m_dataField) : nullptr;
}

void TDBCheckBox::UpdateData()
{
    if (TSqlField *f = Field())
        f->SetAsString(isChecked() ? ValueChecked : ValueUnchecked);
    m_clicked = false;
}

void TDBCheckBox::nextCheckState()
{
    if (m_readOnly || !Field() || !m_source || !m_source->Edit())
        return;
    QCheckBox::nextCheckState();
    m_clicked = true;
}

void TDBCheckBox::showField()
{
    m_clicked = false;
    const TSqlField *f = Field();
    const QSignalBlocker quiet(this);
    setChecked(f && f->AsString().trimmed().compare(ValueChecked, Qt::CaseInsensitive) == 0);
}

} // namespace wz
