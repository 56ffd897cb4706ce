#pragma once
// The windows that find a linked voucher: the open-item search
// TFormKapcsBizker ("Bizonylat keresés", through FindLinkedVoucher), the
// searches from a first year by original number TFormkbkerEbsz and by
// partner name TFormkbkerpart, and the amount question TFormOssz3Bekero. The
// statements are built in linkedvouchersearch.h; the windows only read their
// fields.

#include "core/sql/unisqlquery.h"
#include "masterdata/postinglines/kontirrekordok.h"
#include "vouchers/postinglines/linkedvouchersearch.h"

#include <QDate>
#include <QDialog>

#include <array>
#include <functional>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace wz {

class TCurrencyEdit;
class TDataSetModel;
class TdateEdit;

// OpenVoucherDetails of the invoice and cash entry (owner, year, journal,
// number); the "Részletek" buttons stay disabled while it is empty.
using VoucherDetailsOpener =
    std::function<void(QWidget *owner, const QString &, const QString &, const QString &)>;
VoucherDetailsOpener &OpenVoucherDetailsHook();

class LinkedSearchForm;
// Runs a search modally; on OK its chosen voucher's year, journal and number
// go into the line and the answer is true.
bool ChosenVoucherIntoLine(LinkedSearchForm &form, TKontirRekord &line);

// The grid and the chosen row that the three searches share.
class LinkedSearchForm : public QDialog {
public:
    QTableView *Grid;
    QPushButton *BtnReszletek;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    // The chosen row's year, journal and number (empty when none).
    int ChosenYear() const;
    QString ChosenJournal() const;
    QString ChosenNumber() const;
    // Rows the last search found.
    int RowCount() const;

    void BtnReszletekClick();

protected:
    LinkedSearchForm(TUniSQLDatabase &company, QWidget *owner);
    // Runs the statement into the grid.
    void RunSearch(const QString &sql);
    QString Cell(int column) const;
    // The fields above the grid, the grid, the buttons below (the form's own
    // at the left); OK accepts once a search ran.
    void LayOut(QLayout *top, std::initializer_list<QWidget *> ownButtons = {});
    // Enter in the grid chooses the row.
    bool GridEnter(QKeyEvent *e);
    virtual void TitleClicked(int column) = 0;

    TUniSQLDatabase &m_company;
    TUniSQLQuery m_query;
    TDataSetModel *m_model;
    bool m_searched = false;
};

class TFormKapcsBizker : public LinkedSearchForm {
public:
    explicit TFormKapcsBizker(TUniSQLDatabase &company, QWidget *owner = nullptr);

    std::array<QRadioButton *, 6> RBKriterium; // in the order of OpenItemCriterion
    QSpinBox *SpinEv;
    QLineEdit *EditNaplo;
    QLineEdit *EditBizszam;
    QLineEdit *EditEbiz;
    TdateEdit *EditDatum;
    QLineEdit *EditPartner;
    TCurrencyEdit *EditOsszeg;
    QCheckBox *CB10;
    QLineEdit *EditMunkaszam;
    QCheckBox *CBNyitott;
    QPushButton *BtnKeres;
    QLabel *PanelWait;

    void SetCriterion(OpenItemCriterion criterion);
    OpenItemSearch Search() const;
    void BtnKeresClick();
    void PartnerLeft();

protected:
    void showEvent(QShowEvent *event) override;
    void TitleClicked(int column) override;

private:
    void ChooseJournalHere();
    void ChoosePartnerHere();
    bool m_activated = false;
    int m_order = 0;
};

// FindLinkedVoucher: the open-item search with the journal and the partner
// proposed; true with the chosen row's year, journal and number on OK.
bool FindLinkedVoucher(TUniSQLDatabase &company, const QString &partner, QString &year,
                       QString &journal, QString &number, QWidget *owner = nullptr);

// The searches from a first year: the year, "Csak a kifizetetlen
// bizonylatok", F2 or the button searches, a column title orders by its
// column, OK ("Választ") only with a row found.
class LinkedYearSearchForm : public LinkedSearchForm {
public:
    QSpinBox *SpinEv;
    QCheckBox *CBKifizetetlen;
    QPushButton *BtnKeres;

    virtual void BtnKeresClick();

protected:
    LinkedYearSearchForm(TUniSQLDatabase &company, int firstYear, const QString &chooseCaption,
                         QWidget *owner);
    // The statement of the search as the fields stand.
    virtual QString SearchSql() const = 0;
    // A key of the form's own, after Enter in the grid and F2.
    virtual bool OwnKey(QKeyEvent *) { return false; }
    void TitleClicked(int column) override;

    int m_order = 0;
};

class TFormkbkerEbsz : public LinkedYearSearchForm {
public:
    TFormkbkerEbsz(TUniSQLDatabase &company, const QString &direction, int firstYear,
                   QWidget *owner = nullptr);

    QLabel *LabelOldal;
    QComboBox *EditEbiz;

    ExternalNumberSearch Search() const;
    void BtnKeresClick() override;

protected:
    QString SearchSql() const override;
    bool OwnKey(QKeyEvent *e) override;

private:
    void FillNumberList();
    QString m_direction;
    bool m_listFilled = false;
};

class TFormkbkerpart : public LinkedYearSearchForm {
public:
    TFormkbkerpart(TUniSQLDatabase &company, const QString &direction, int firstYear,
                   const QString &partnerName, QWidget *owner = nullptr);

    QComboBox *EditNev;
    QCheckBox *CBTartozik;
    QCheckBox *CBKovetel;

    PartnerNameSearch Search() const;

protected:
    QString SearchSql() const override;
};

// "Összeg Kapcsolódó biz. pénznemében": the amount in the linked voucher's
// currency on a day.
class TFormOssz3Bekero : public QDialog {
public:
    explicit TFormOssz3Bekero(QWidget *owner = nullptr);

    QLabel *LabelPenznem;
    TCurrencyEdit *Osszeg3Edit;
    TdateEdit *eddatum;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    double Amount() const { return m_amount; }
    QDate Day() const { return m_day; }
    void BtnOKClick();

private:
    double m_amount = 0;
    QDate m_day;
};

// The question shown beside a field: the typed amount, nothing when cancelled.
std::optional<double> AskLinkedVoucherAmount(QWidget *beside, double proposed,
                                             const QString &currency, QDate &day);

} // namespace wz
