#pragma once
// TFormDolgozo ("Dolgozók"): the operators of the company (DOLGOZO) in a
// table browser, this form being the record editor. An administrator edits
// every row and the rights; any other operator only the name, contact and
// password of their own row, and deletes nothing. A new operator needs a
// code that is not taken, a name and a password; a password is stored as a
// hash, and left empty when editing it keeps the one stored.
//
//     TFormDolgozo form(FormDB()->DB1);
//     form.Browser->Execute();

#include "core/browser/dbbrowser.h"
#include "core/dbcontrols/datasource.h"
#include "core/sql/unisqltable.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TUniSQLDatabase;

namespace wz {

class TDBCheckBox;
class TDBEditBase;

class TFormDolgozo : public QDialog {
    Q_OBJECT
public:
    // Creates DOLGOZO when it does not exist and opens it.
    explicit TFormDolgozo(TUniSQLDatabase &company, QWidget *parent = nullptr);
    ~TFormDolgozo() override;

    TUniSQLTable TableDolgozo;
    TDataSource DataSource;
    TDBBrowser *Browser;

    TDBEditBase *EditKod, *EditNev, *EditEmail, *EditTel, *EditNaplok;
    QLineEdit *EditJelszo; // a new password; empty keeps the stored one
    TDBCheckBox *CBKonyvelo, *CBAdmin, *CBSales, *CBVezeto;
    QLabel *LabelNaplok;
    QPushButton *BtnOK, *BtnMegsem;

    void OpenTable();
    void BtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool IsAdministrator() const;
    bool IsOwnRow();
    bool MayEditRights();
    void SetBrowserButtons();
    void SetCaptions();
    void BeforePost();
    void PrintTable();

    TUniSQLDatabase &m_company;
    bool m_bootstrap = false; // the table was empty when the record began
    QStringList m_rightsAtEdit;
};

// "Dolgozók" of the main window: the operators' browser for an administrator,
// or while DOLGOZO holds at most one row, followed by the restart notice;
// otherwise the rights notice and nothing else. Re-reads the current user's
// journal list afterwards.
void RunOperatorsMenu(TUniSQLDatabase &company, QWidget *owner = nullptr);

} // namespace wz
