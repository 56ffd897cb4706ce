// TFormAFA2k2 ("ÁFA adatok"): the VAT analytics screen of a voucher. It shows
// five of the voucher's 20 VAT lines at a time (type, rate, gross, net, VAT,
// the flags T A E V M and the partner's invoice number), the direction, the
// VAT date, the forint conversion and the cash-basis box. Every field it
// leaves is handed to the model (VatAnalytics), which keeps the lines in its
// TAFArekordok; voucher entry shows it through RunVatScreen.
#pragma once

#include "vouchers/vat/vatanalytics.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace wz {

class TCurrencyEdit;
class TdateEdit;

class TFormAFA2k2 : public QDialog {
public:
    static constexpr int Rows = 5;
    enum Column {
        ColType = 1,
        ColRate,
        ColGross,
        ColNet,
        ColVat,
        ColTE,
        ColApport,
        ColEU,
        ColEVA,
        ColMegoszt,
        ColExternal
    };

    explicit TFormAFA2k2(TUniSQLDatabase &company, QWidget *parent = nullptr);
    ~TFormAFA2k2() override;

    VatAnalytics Model;
    // The master connection of the rate table: the data module's unless the
    // caller names another.
    TUniSQLDatabase *Master = nullptr;

    std::array<QLineEdit *, Rows> EditTipus;
    std::array<QLineEdit *, Rows> EditSz;
    std::array<TCurrencyEdit *, Rows> EditBrutto;
    std::array<TCurrencyEdit *, Rows> Editnetto;
    std::array<TCurrencyEdit *, Rows> EditAFA;
    std::array<QCheckBox *, Rows> CBTE;
    std::array<QCheckBox *, Rows> CBAPP;
    std::array<QCheckBox *, Rows> CBEU;
    std::array<QCheckBox *, Rows> CBEVA;
    std::array<QCheckBox *, Rows> CBMEGOSZT;
    std::array<QLineEdit *, Rows> EditEbiz;

    QScrollBar *ScrollBar1;
    QPushButton *BtnF2;
    QLabel *LabelTipus;
    QLabel *LabelAFAkim;
    QLineEdit *Sbrutto;
    QLineEdit *SNetto;
    QLineEdit *SAFA;
    QComboBox *CBFL;
    QLabel *LabelPenz;
    TdateEdit *EditAFADatum;
    QLabel *LabelAFAzarlat;
    QWidget *RGForintosit;
    std::array<QRadioButton *, 2> RGForintositItems;
    QPushButton *BtnArfolyam;
    QComboBox *CBfelulrol;
    std::array<QLabel *, 3> CBfelulrolLabels;
    QCheckBox *cbPenzforgafa;
    QLabel *LbPenzforgafa;
    QWidget *PanelHelp;
    QPushButton *BtnOK;
    QPushButton *BtnOK2;
    QPushButton *BtnCancel;

    // The control of a row (0..4) and column.
    QWidget *Cell(int row, int column) const;
    // The line shown in row 1 (1..16).
    int FirstLine() const { return m_firstLine; }
    // Shows the lines from `first` on, row 1 first.
    void ScrollTo(int first);
    // The stored rate of the screen's radio choice "Forintosítás": 0 or 1.
    int ForintositIndex() const;

    void BtnOKClick();
    void BtnArfolyamClick();
    void BtnF2Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void FormActivate();
    void ShowLines();
    void ShowRow(int row);
    void StoreRows();
    void ShowTotals();
    void ShowLabels(int row);
    void ShowDirection();
    void FillDirectionChoice();
    void FieldEntered(int row, int column);
    void FieldLeft(int row, int column);
    void AmountLeft(int row, int column);
    void FlagToggled(int row, int column, bool on);
    void VatDateLeft();
    bool KeyDown(QKeyEvent *event);
    // Moves to a line (1..20) and column, scrolling when it is not shown.
    void MoveTo(int line, int column);
    bool Locate(const QWidget *widget, int &row, int &column) const;
    bool IsUsable(int row, int column) const;
    int LineOf(int row) const { return m_firstLine + row; }

    int m_firstLine = 1;
    int m_currentRow = 0;
    bool m_activated = false;
    bool m_showing = false;   // rows being filled: no field rules run
    bool m_accepting = false; // OK runs: the focus stays where it is
};

} // namespace wz
