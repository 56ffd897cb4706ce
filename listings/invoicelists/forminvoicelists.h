#pragma once
// The forms of the invoice list (TFormSzlaLis "Számla Lista"), the voucher
// list per journal (TfrmBizlisnaplo) and the journal turnover
// (TFormNaploForg). OK writes and shows the list and closes the form.

#include "listings/journallists/periodlistform.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;

class TFormSzlaLis : public QDialog {
public:
    explicit TFormSzlaLis(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QSpinBox *EditEv;
    QSpinBox *EditHoTol;
    QSpinBox *EditHoig;
    QLineEdit *EditNaplo;
    QPushButton *BtnNaplo;
    TdateEdit *EditDatTol;
    TdateEdit *EditDatIg;
    QPushButton *BtnOK;
    QPushButton *BtnBezaras;
    bool StartPrinter = true; // off in tests

    void BtnOKClick();
    void ChooseJournalClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_company;
};

class TfrmBizlisnaplo : public QDialog {
public:
    explicit TfrmBizlisnaplo(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QSpinBox *EditEv;
    QSpinBox *EditHoTol;
    QSpinBox *EditHoig;
    QComboBox *CBNaplo;
    TdateEdit *EditKelte;
    QPushButton *BtnOK;
    QPushButton *BtnBezaras;
    bool StartPrinter = true;

    void BtnOKClick();
    // Refills the journal list for the year, keeping the chosen code.
    void EditEvChange();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_company;
};

class TFormNaploForg : public TPeriodListForm {
public:
    explicit TFormNaploForg(TUniSQLDatabase &company, QWidget *parent = nullptr);
};

// The main menu's "Számlalista", "Bizonylatlista naplónként" and "Napló
// forgalom összesítő".
void ShowInvoiceList(TUniSQLDatabase &company, QWidget *parent = nullptr);
void ShowJournalVoucherList(TUniSQLDatabase &company, QWidget *parent = nullptr);
void ShowJournalTurnover(TUniSQLDatabase &company, QWidget *parent = nullptr);

} // namespace wz
