#pragma once
// TFormMerleg "Mérleg, Eredmény kimutatás  készítés": a balance sheet or a
// profit-and-loss statement of a year from a definition file (.mer) of the
// company's folder (yearend/balancesheet.h), printed as the report
// "Merleg" of the layout form TFormMerlegrep. The definitions are edited in
// TFormMerlegEdit "Definició szerkesztő".

#include "yearend/balancesheet.h"

#include <QDialog>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace wz {

class TWDetail;
class TWField;
class TWGroup;
class TWHeader;
class TWreport;

// The layout of the report "Merleg": one group with its header band and a
// detail band of one text line.
class TFormMerlegrep : public QWidget {
public:
    explicit TFormMerlegrep(QWidget *parent = nullptr);

    TWreport *WReport;
    TWGroup *WGroup1;
    TWHeader *WHeader1;
    TWDetail *WDetail1;
    TWField *WFieldCegnev, *WFieldDatum, *WFieldCim, *WFieldIdoszak, *WFieldMszfeltetel,
        *WFieldDatumFeltetel, *WFieldAdatsor;
};

struct MerlegReportHeader {
    QString companyName;
    QString date;
    QString title;
    QString period;
    QString workNumber; // empty: no condition line
};

// Writes the templates into `templateFolder` and "Merleg.xml" into
// `privateDir`; gives the data file's path.
QString WriteMerlegReport(const MerlegReportHeader &header, const QStringList &lines,
                          const QString &templateFolder, const QString &privateDir);

class TFormMerlegEdit : public QDialog {
public:
    // `name`: the definition's file name, for the shipped default of the same name.
    explicit TFormMerlegEdit(const QString &name, QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QPushButton *BtnOK, *BtnMegsem, *BtnAlap, *BtnLegyenAlap;

    QString ShippedPath() const; // sema/alap/<name> of the program folder
    void BtnAlapClick();
    void BtnLegyenAlapClick();

private:
    QString m_name;
};

class TFormMerleg : public QDialog {
public:
    explicit TFormMerleg(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QLabel *LblCegnev;
    QRadioButton *RbNormal, *RbSzukitett; // "Mérleg"
    QRadioButton *RbEzerFt, *RbFt;        // "Adatok"
    QSpinBox *EditEv, *EditHoTol, *EditHoIg;
    QListWidget *ListDef;
    QWidget *PanelMsz;
    QLineEdit *EditMunkaszam;
    QLabel *LblHalmozas;
    QPushButton *BtnOK, *BtnMegsem, *BtnSugo, *BtnDefSzerk, *BtnUjDef, *BtnDefTorles, *BtnHalmoz;

    void FormActivate();
    void EditEvExit();
    void BtnHalmozClick();
    void BtnDefSzerkClick();
    void BtnUjDefClick();
    void BtnDefTorlesClick();
    void BtnOKClick();

    void ReadList(const QString &select = QString());
    QString SelectedDefinition() const; // full path, empty when none

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool EditDefinition(const QString &path);
    // The evaluation, its messages and the report; false when nothing was printed.
    bool Run();

    TUniSQLDatabase &m_company;
    bool m_activated = false;
};

// The work table of a narrowed statement on a workstation.
QString MerlegWorkTableStem();

struct MerlegRequest {
    int year = 0;
    MerPeriod period;
    bool narrowed = false; // "Szükitett": the lines of the work numbers of the mask
    QString workNumber;
};

// The evaluation over GYUJTOK, or in the narrowed mode over the totals
// accumulated into the workstation's own work table (dropped afterwards).
MerEvaluation EvaluateMerleg(TUniSQLDatabase &company, MerDefinition &definition,
                             const MerlegRequest &request, const QString &workstationKey);

} // namespace wz
