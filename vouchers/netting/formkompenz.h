#pragma once
// The netting (compensation) form: the entry driver of KO journals. The
// bookkeeper names a partner, a currency and a voucher; the engine collects
// the partner's open items into the grid, the form proposes a selection,
// and the engine posts the netting voucher.
//
//     CompensationVoucherEntry(owner, "F", "2024", "KO", "");   // new
//     CompensationVoucherEntry(owner, "L", "2024", "KO", "KO/0001"); // view

#include "vouchers/netting/nettingselection.h"
#include "vouchers/netting/nettingworkfiles.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TUniSQLDatabase;

namespace wz {

// The item list of the form: LoadItems asks the engine for the items of a
// request, SaveAndPost hands them back for posting.
class TKompSzlaRekordok {
public:
    std::vector<NettingItem> Items;
    int Count() const { return int(Items.size()); }

    // Writes the request, runs the collection, reads the request back and
    // the items (at most 25000; "Túl sok nyitott tétel van!" beyond), sorted
    // by due date.
    NettingRequest LoadItems(TUniSQLDatabase &company, const QString &privateFolder,
                             const NettingRequest &request, bool currentYearOnly,
                             bool watchTransferMarks,
                             const std::function<void(const QString &)> &progress);
    void ProposeSelection();
};

// The grid over the item list: ten columns, the tick and the netted amount
// editable.
class TKompSzlaModel : public QAbstractTableModel {
public:
    explicit TKompSzlaModel(TKompSzlaRekordok &list, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void Reload();
    bool ReadOnly = false;
    std::function<void()> Changed;

private:
    TKompSzlaRekordok &m_list;
};

class TFormKompenz : public QDialog {
public:
    TFormKompenz(TUniSQLDatabase &company, TUniSQLDatabase &master, QWidget *parent = nullptr);

    QString Mode = QStringLiteral(" ");

    QLineEdit *EditEv, *EditNaplo, *EditBizszam, *EditDatum, *EditPazon, *EditSzoveg;
    QLineEdit *EditSzamlak, *EditFizTol, *EditFizIg;
    QSpinBox *SpinHo, *SpinHoSzur;
    QComboBox *ComboPenznem;
    QCheckBox *CbUtalas, *CbTargyev;
    QLabel *LabelPnev, *LabelProgress;
    QLabel *LabelOsszT, *LabelOsszK, *LabelMaradKov, *LabelMaradTart, *LabelEbizszam,
        *LabelKelte, *LabelEsedekes;
    QTableView *Grid;
    QPushButton *BtnOK, *BtnCancel, *BtnClose, *BtnParval, *BtnMind, *BtnEgyikSem, *BtnSzamol,
        *BtnMasol, *BtnBeallitasok, *BtnSugo;

    TKompSzlaRekordok List;
    NettingRequest Returned; // partner data and text of the last collection

    void FormActivate();
    void EditBizszamExit();
    void EditPazonExit();
    void BtnParvalClick();
    void BtnOKClick();
    void BtnCancelClick();
    void CheckBoxClick();
    void BtnSzamolClick();
    int CurrentRow() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Collect();
    void Post();
    // The checked items posted; false when nothing was stored.
    bool Store();
    void PrintLetter(const NettingTotals &shown);
    void Reset();
    void SetSelecting(bool selecting);
    bool MonthValid();

    TUniSQLDatabase &m_company;
    TUniSQLDatabase &m_master;
    TKompSzlaModel *m_model;
    bool m_activated = false;
    bool m_numberReadOnly = false; // automatic numbering
};

int CompensationVoucherEntry(QWidget *owner, const QString &mode, const QString &year,
                             const QString &journal, const QString &number);

} // namespace wz
