#pragma once
// TFormAtszamit: "Hiányzó árfolyam (számviteli törvény szerint)", the
// question for a rate that the rate table does not hold. It shows the bank,
// the day, the currency and the rate kind, and takes the units quoted and
// the rate in forints for those units.

#include "masterdata/rates/currencyconversion.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wz {

class TCurrencyEdit;

class TFormAtszamit : public QDialog {
public:
    explicit TFormAtszamit(QWidget *owner = nullptr);

    QLabel *LabelBanknev;
    QLabel *LabelDatum;
    QLabel *LabelPenznem;
    QLabel *LabelFajta;
    QLineEdit *EditMennyiseg;
    TCurrencyEdit *EditFt;
    QLabel *LabelAlappenz;
    QPushButton *BtnOK;
    QPushButton *BtnCANCEL;

    // Fills the labels and fields before the dialog is shown; a units field
    // that is not editable keeps the units of a stored row.
    void Fill(const QString &bank, const QDate &day, const QString &currency,
              const QString &kindLabel, int units, double rate, bool unitsEditable);

    // What was typed, valid after the dialog closed with OK.
    int Units() const { return m_units; }
    double Rate() const { return m_rate; }

    void BtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_units = 1;
    double m_rate = 0;
};

// The conversion's question for a missing rate, in this dialog.
std::optional<TypedRate> AskMissingRateInDialog(const MissingRateQuestion &question);

} // namespace wz
