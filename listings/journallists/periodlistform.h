#pragma once
// The form of a list over a year's month range dated with its "Tabló
// kelte": the voucher list (TFormBizLis) and the journal turnover
// (TFormNaploForg) differ only in their name, title, help and the list they
// write. OK writes and shows the list and closes the form.

#include "listings/journallists/journallists.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;

class TPeriodListForm : public QDialog {
public:
    using WriteList = std::function<void(TUniSQLDatabase &, const PeriodListRequest &,
                                         const ListingTarget &, bool startPrinter)>;

    TPeriodListForm(TUniSQLDatabase &company, const QString &name, const QString &title,
                    int helpContext, WriteList write, QWidget *parent = nullptr);

    QSpinBox *EditEv;
    QSpinBox *EditHoTol;
    QSpinBox *EditHoig;
    TdateEdit *EditKelte;
    QPushButton *BtnOK;
    QPushButton *BtnBezaras;

    // The report printer is not started when off (tests).
    bool StartPrinter = true;

    void BtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_company;
    WriteList m_write;
};

} // namespace wz
