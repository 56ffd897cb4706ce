#pragma once
// TfrmProvancs "Pénztár rovancs": the count of the cash box by
// denomination against the book balance of the cash account, and its print
// "provancs".

#include "listings/cash/cashcount.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wz {

class TCurrencyEdit;
class TdateEdit;

class TfrmProvancs : public QDialog {
public:
    explicit TfrmProvancs(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QLabel *lblCegnev; // the company's name
    QLineEdit *medPnaplo;
    QLabel *lblNaploNev;
    QLineEdit *medpkontir;
    QPushButton *BtnNaplo, *BtnKontir;
    TdateEdit *dteDatum;
    QCheckBox *chbNyitva;
    // Per denomination: cedCimlet<d>, cedDb<d>, cedErtek<d>.
    QList<TCurrencyEdit *> Counts;
    TCurrencyEdit *cedKonyvszerint, *cedLeltar, *cedHiany, *cedTobblet;
    QPushButton *BtnTorles, *BtnNyomtat, *BtnVissza;

    // The book balance of the account on the date.
    void ComputeBookBalance();
    // Values, counted total, shortage and surplus.
    void ComputeTotals();
    void RefreshJournalName();
    void BtnTorlesClick();
    void BtnNyomtatClick();
    void ChooseJournalClick();
    void ChooseAccountClick();

private:
    // The entries of the count fields found by their names.
    QList<CashCountEntry> Entries() const;
    TCurrencyEdit *Partner(const QString &prefix, const QString &suffix) const;

    TUniSQLDatabase &m_company;
    QString m_settingsFile;
};

// The main menu's "Pénztár rovancs".
void ShowCashCount(TUniSQLDatabase &company, QWidget *parent = nullptr);

} // namespace wz
