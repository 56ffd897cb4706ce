// A data-aware check box: checked while its field holds ValueChecked (blanks
// and letter case aside); clicking it puts the dataset into edit mode, and the
// record gets ValueChecked or ValueUnchecked when it is posted.
//
//     auto *admin = new TDBCheckBox("Adminisztrátor", form);
//     admin->SetDataSource(&source);
//     admin->SetDataField("JOGOK2");       // "I" checked, "N" unchecked
#pragma once

#include <QCheckBox>
#include <QPointer>

class TSqlField;

namespace wz {

class TDataSource;

class TDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBox(const QString &caption, QWidget *parent = nullptr);

    QString ValueChecked = QStringLiteral("I");
    QString ValueUnchecked = QStringLiteral("N");

    void SetDataSource(TDataSource *source);
    void SetDataField(const QString &name);
    QString DataField() const { return m_dataField; }
    // Shown only: clicks never edit the dataset.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return m_readOnly; }

    TSqlField *Field() const;
    // Writes the box's state to the field (dataset in Edit or Insert state).
    void UpdateData();

protected:
    void nextCheckState() override;

private:
    void showField();

    QPointer<TDataSource> m_source;
    QString m_dataField;
    bool m_readOnly = false;
    bool m_clicked = false;
};

} // namespace wz
