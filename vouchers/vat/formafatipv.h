// TFormAFATIPv ("ÁFA tipusok"): the VAT screen's type chooser, one list of
// the types of the voucher's direction. Enter or a double click chooses,
// Esc cancels; the first entry is selected when it opens.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QListWidget;

namespace wz {

class TFormAFATIPv : public QDialog {
public:
    explicit TFormAFATIPv(const QStringList &entries, QWidget *parent = nullptr);

    QListWidget *ListBox1;

    // The entry chosen, after an OK.
    QString Chosen() const;

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows the chooser (through ExecModal); the chosen entry, or nothing.
std::optional<QString> ChooseVatType(const QStringList &entries, QWidget *parent);

} // namespace wz
