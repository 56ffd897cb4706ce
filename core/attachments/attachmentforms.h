#pragma once
// The three forms of the attachment lists: the monthly attachment file
// (TfrmCsvExp, shown by ExportAttachmentList), the list by period
// (TfrmMelleklExcel) and the check (TfrmHszurMellekl). Each hands over to
// the runs of attachmentlists.h.

#include "core/attachments/attachmentrules.h"
#include "core/sql/unisqldatabase.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace wz {

// What the three forms share: a grid of fields above "&F9 Rendben" and
// "&Mégsem", the standard set-up and keys, and the company connection
// opened on activation when it is closed.
class TAttachmentListForm : public QDialog {
public:
    QPushButton *BtnOK;
    QPushButton *BtnMegsem;

protected:
    TAttachmentListForm(TUniSQLDatabase &db, const QString &name, const QString &caption,
                        QWidget *parent);
    void Finish();
    QSpinBox *AddSpin(const QString &name, const QString &label, int low, int high, int value);
    QLineEdit *AddEdit(const QString &name, const QString &label);
    void showEvent(QShowEvent *event) override;
    virtual void BtnOKClick() = 0;

    TUniSQLDatabase &m_db;
    QGridLayout *m_fields;
};

class TfrmCsvExp : public TAttachmentListForm {
public:
    TfrmCsvExp(TUniSQLDatabase &db, const TAttachmentRules &rules, QWidget *parent = nullptr);

    QString Folder() const;

    QLineEdit *EditDir;
    QSpinBox *SpinEv;
    QSpinBox *SpinHo;
    QLabel *LabelFile;
    QCheckBox *CheckAdat;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void BtnOKClick() override;

private:
    void ShowFileName();
    const TAttachmentRules &m_rules;
};

class TfrmMelleklExcel : public TAttachmentListForm {
public:
    explicit TfrmMelleklExcel(TUniSQLDatabase &db, QWidget *parent = nullptr);

    QSpinBox *SpinEv;
    QSpinBox *SpinHoTol;
    QSpinBox *SpinHoIg;
    QLineEdit *EditDolgozo;
    QLineEdit *EditKod;

protected:
    void BtnOKClick() override;
};

class TfrmHszurMellekl : public TAttachmentListForm {
public:
    explicit TfrmHszurMellekl(TUniSQLDatabase &db, QWidget *parent = nullptr);

    QSpinBox *SpinEv;
    QLineEdit *EditNaplo;
    QLineEdit *EditDolgozo;

protected:
    void BtnOKClick() override;
};

// The main menu's "Melléklet lista (EXCEL export)" and "Hibaszűrés".
void ShowAttachmentPeriodList(TUniSQLDatabase &db, QWidget *owner = nullptr);
void ShowAttachmentCheck(TUniSQLDatabase &db, QWidget *owner = nullptr);

} // namespace wz
