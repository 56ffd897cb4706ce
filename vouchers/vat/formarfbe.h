// TFormArfbe ("ÁFA törvény szerinti árfolyam"): the conversion rate of a
// foreign-currency voucher under the VAT law, typed as a rate or as the
// voucher's VAT content in forints, or taken as the middle rate of the
// company's bank from the rate table.
#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class TUniSQLDatabase;

namespace wz {

class TCurrencyEdit;

class TFormArfbe : public QDialog {
public:
    explicit TFormArfbe(QWidget *parent = nullptr);

    QLabel *LbPenznem;
    TCurrencyEdit *EditAFAdev; // the voucher's VAT content in its currency
    TCurrencyEdit *EditArf;    // the rate
    QLabel *Label3;            // names the rate
    QLabel *LabelDatum;        // date of the rate, yyyy.mm.dd
    TCurrencyEdit *EditAFAft;  // the VAT content in forints
    QPushButton *Button1;      // "Közép &Árfolyam adatbázisból"
    QPushButton *BtnOK;
    QPushButton *BtnCANCEL;

    // Given before the dialog is shown.
    void SetVatContent(double amount, const QString &currency);
    void SetRateLabel(const QString &text);
    void SetDateText(const QString &text);
    void SetRate(double rate);
    double Rate() const;
    double VatContent() const { return m_vatContent; }

    // The master connection of the rate table: the data module's unless the
    // caller names another.
    TUniSQLDatabase *Master = nullptr;

    void Button1Click();
    void BtnOKClick();

    static inline const QString CancelledText =
        QStringLiteral("Az ÁFA törvény szerinti árfolyam nem lett megadva.");
    static inline const QString RateNotFoundText =
        QStringLiteral("Az árfolyam nem határozható meg, az eddigi árfolyam marad.");

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RateLeft();
    void ForintsLeft();

    double m_vatContent = 0;
    QString m_currency;
};

// Places a dialog near the lower right corner of the screen.
void PlaceNearLowerRight(QWidget *dialog);

// What the rate dialog is shown with.
struct VatLawRateRequest {
    double vatContent = 0; // in the voucher's currency
    QString currency;
    QString rateLabel;
    QString dateText; // yyyy.mm.dd
    double rate = 0;  // proposed
};
// Shows TFormArfbe near the lower right corner: the rate confirmed, or
// nothing after a cancel, which is said in a message (the rate in force
// stays).
std::optional<double> RunVatLawRateDialog(const VatLawRateRequest &request, TUniSQLDatabase *master,
                                          QWidget *parent);

} // namespace wz
