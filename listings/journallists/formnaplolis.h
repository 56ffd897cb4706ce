#pragma once
// TFormNaploLis "Napló Lista" and TFormBizLis "Bizonylat Lista": the inputs
// of the journal list and of the voucher list; OK writes and shows the list
// and closes the form.

#include "listings/journallists/periodlistform.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;

class TFormNaploLis : public QDialog {
public:
    explicit TFormNaploLis(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QSpinBox *EditEv;
    QSpinBox *EditHoTol;
    QSpinBox *EditHoig;
    QLineEdit *EditNaplo;
    QPushButton *BtnNaplo;
    TdateEdit *EditDatTol;
    TdateEdit *EditDatIg;
    TdateEdit *EditKelte;
    QPushButton *BtnOK;
    QPushButton *BtnBezaras;

    // The report printer is not started when off (tests).
    bool StartPrinter = true;

    void BtnOKClick();
    void ChooseJournalClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_company;
};

class TFormBizLis : public TPeriodListForm {
public:
    explicit TFormBizLis(TUniSQLDatabase &company, QWidget *parent = nullptr);
};

// The main menu's "Naplólista" and "Bizonylatlista".
void ShowJournalPostingList(TUniSQLDatabase &company, QWidget *parent = nullptr);
void ShowVoucherList(TUniSQLDatabase &company, QWidget *parent = nullptr);

} // namespace wz
