#pragma once
// The forms of the master-data listings. The journal, work-number and
// economic-event lists are run at once by their callers (BtnOKClick without
// showing the form); the chart of accounts and the partner lists are shown
// modally, "&Rendben" runs the list and "Mégsem" closes.

#include "masterdata/listings/masterdatalists.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TUniSQLDatabase;

namespace wz {

// What the session gives a listing: the folders and the company.
ListingTarget CurrentListingTarget();

class TListingForm : public QDialog {
public:
    TListingForm(TUniSQLDatabase &company, const QString &name, const QString &caption,
                 QWidget *parent);

    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    QString Year;

    virtual void BtnOKClick();

protected:
    // The run itself; false when it was stopped.
    virtual bool Run(const ListingTarget &target) = 0;
    // A row of the form: the caption and its field.
    void AddRow(const QString &caption, QWidget *field);
    void AddButtons();

    TUniSQLDatabase &Company;
    bool Running = false;

private:
    QGridLayout *m_grid;
};

// The lists of a year that their callers run at once.
class TYearListForm : public TListingForm {
public:
    using YearRun = void (*)(TUniSQLDatabase &, const ListingTarget &, const QString &);
    TYearListForm(TUniSQLDatabase &company, const QString &name, const QString &caption,
                  YearRun run, QWidget *parent);

protected:
    bool Run(const ListingTarget &target) override;

private:
    YearRun m_run;
};

class TFormNaploRep : public TYearListForm {
public:
    explicit TFormNaploRep(TUniSQLDatabase &company, QWidget *parent = nullptr);
};

class TFormMunkaszaRep : public TYearListForm {
public:
    explicit TFormMunkaszaRep(TUniSQLDatabase &company, QWidget *parent = nullptr);
};

class TFormGazdesRep : public TYearListForm {
public:
    explicit TFormGazdesRep(TUniSQLDatabase &company, QWidget *parent = nullptr);
};

class TFormTukorRep : public TListingForm {
public:
    explicit TFormTukorRep(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QLineEdit *EditTol;
    QLineEdit *EditIg;

protected:
    bool Run(const ListingTarget &target) override;
};

// The two partner lists: the tax numbers are checked with the online-invoice
// service, the progress label names each partner, and "Mégsem" stops a run.
class TPartnerListForm : public TListingForm {
public:
    TPartnerListForm(TUniSQLDatabase &company, const QString &name, const QString &caption,
                     const QString &to, QWidget *parent);

    QLineEdit *EditTol;
    QLineEdit *EditIg;
    QCheckBox *CheckAdoszam; // "Adószámok ellenőrzése"
    QLabel *LabelProgress;

protected:
    void showEvent(QShowEvent *event) override;
    // False (after the message) when the tax numbers cannot be checked.
    bool TaxNumbersCheckable() const;
    PartnerListCalls Calls();

private:
    QString m_to;
    bool m_stop = false;
};

class TFormPartnerRep : public TPartnerListForm {
public:
    explicit TFormPartnerRep(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QCheckBox *CheckMegj; // "Megjegyzés szerepeljen a listán"

protected:
    bool Run(const ListingTarget &target) override;
};

class TFormPartnerRep2 : public TPartnerListForm {
public:
    explicit TFormPartnerRep2(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QCheckBox *CheckDupla; // "Csak a duplikált bankszámlaszámmal rendelkező partnerek"

protected:
    bool Run(const ListingTarget &target) override;
};

// The listings of the "Lista" buttons (masterdata/common/listinghooks.h).
void InstallMasterDataListings();

} // namespace wz
