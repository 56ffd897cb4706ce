#pragma once
// The small forms of a stored invoice or cash voucher: the modification
// menu, the collection state flags with the transfer mark, and the list of
// the posting lines of other vouchers that settle it.
//
//     TFormszlajavmenu menu(header);
//     menu.SetChoices(kModificationChoices);
//     if (ExecModal(menu) == 1) ... menu.ChosenIndex()
//
//     TFormSzallapot state(header);
//     state.Bind(row);                  // row in edit state: the flags can change
//     if (ExecModal(state) == 1) ... post the row
//
//     RunLinkedVoucherList(company, owner, {2024, "K1", "K1/0005"}, at);

#include "core/sql/unisqlquery.h"
#include "core/sql/voucherkey.h"

#include <QDialog>
#include <QPoint>

#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;
class QTableView;
class TUniSQLTable;

namespace wz {

class TDataSource;
class TDataSetModel;
class TDBCheckBox;

inline constexpr int kStoredFormOk = 1;
inline constexpr int kStoredFormClosed = 5;

// "Bizonylat módosítás": what to change (or view) on a stored voucher.
class TFormszlajavmenu : public QDialog {
public:
    explicit TFormszlajavmenu(QWidget *owner = nullptr);

    void SetChoices(const QStringList &choices);
    int ChosenIndex() const;

    QListWidget *ListBox1;
    QPushButton *BtnOK, *BtnBezar;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override { done(kStoredFormClosed); }
};

// "Állapot": reminder sent, interest charged, taken to court, and the
// transfer mark, over the header row handed in.
class TFormSzallapot : public QDialog {
public:
    explicit TFormSzallapot(QWidget *owner = nullptr);

    void Bind(TUniSQLTable &header);
    void BtnOKClick();

    TDBCheckBox *DBCFelszolitas, *DBCTardex, *DBCPeres;
    QCheckBox *CbUtalas;
    QPushButton *BtnOK, *BtnMegsem;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override { done(kStoredFormClosed); }

private:
    bool Editing() const;

    TDataSource *m_source;
    TUniSQLTable *m_header = nullptr;
};

// The settling lines of a voucher: lines of BIZTET that name it and are not
// excluded, with their own voucher's date, key and month, by date.
QString LinkedVoucherListSql();

// "Kapcsolódó bizonylat lista" over Qkapcsbizbr, which the caller binds
// and opens.
class TFormkapcsbizbr : public QDialog {
public:
    explicit TFormkapcsbizbr(QWidget *owner = nullptr);

    // Binds :PEV, :PNAPLO, :PBIZSZAM and opens the query.
    void OpenFor(TUniSQLDatabase &company, const VoucherKey &voucher);
    int RowCount() const;

    TUniSQLQuery Qkapcsbizbr;
    QTableView *DBGrid1;
    QPushButton *BtnBezar;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override { done(kStoredFormClosed); }

private:
    TDataSetModel *m_model;
};

void RunLinkedVoucherList(TUniSQLDatabase &company, QWidget *owner, const VoucherKey &voucher,
                          const QPoint &at);

// Fills the stored-voucher hooks of the entry driver with these forms and
// the cash voucher's print. The list and the print read the connection given, the data module's
// company one by default.
void InstallStoredVoucherForms(std::function<TUniSQLDatabase *()> company = {});

} // namespace wz
