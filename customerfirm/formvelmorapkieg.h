#pragma once
// TFormVelmorapkieg ("Velmora partner kiegészítő adatok"): the customer
// firm's partner supplement. The partners listed above, below them the
// supplement record valid in the chosen year for the partner under the
// cursor: region, county, sales representative, group, reliability and
// payment terms, and the bonus contract with its value bands, percentages,
// corrections and validity years, plus the partner's notes. "F4 &Módosít"
// edits the record, "&Rendben" checks and saves it (supplementstore.h),
// "&Mégsem" drops the edits.
//
// The partner form opens it for its current partner (SupplementCallerFilter);
// the stand-alone program shows it alone (supplementprogram.h). The
// functions of the later tools plug into SupplementFormTools(); their
// buttons stay disabled while nothing is plugged in.

#include "core/browser/datasetmodel.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "customerfirm/bonuscontract.h"
#include "customerfirm/supplementdata.h"
#include "customerfirm/supplementstore.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TUniSQLDatabase;

namespace wz {

class TCurrencyEdit;
class TDataSource;
class TDBCheckBox;
class TDBDateEdit;
class TDBEditBase;
class TDBFTEDit;
class TDBKODEdit;
class TFormVelmorapkieg;

// The functions of the later tools, plugged in by the customer firm's
// services; each button is enabled while browsing when its function is there.
struct SupplementTools {
    std::function<void(TFormVelmorapkieg &)> dataSheet;   // "N&yomtatás"
    std::function<void(TFormVelmorapkieg &)> excelExport; // "Excel export"
    std::function<void(TFormVelmorapkieg &)> groupList;   // "Partner csoport"
    std::function<void(TFormVelmorapkieg &)> groupErrors; // "Hiba lista"
    std::function<void(TFormVelmorapkieg &)> addressList; // "Címlista"
    std::function<void(TFormVelmorapkieg &)> yearOpening; // "&Évnyitás"
    // "Keres &csoport szrt": the group chosen for the working year; nothing
    // leaves the list as it is.
    std::function<std::optional<QString>(TFormVelmorapkieg &)> chooseGroup;
};
SupplementTools &SupplementFormTools();

class TFormVelmorapkieg : public QDialog {
public:
    explicit TFormVelmorapkieg(TUniSQLDatabase &company, QWidget *parent = nullptr);
    ~TFormVelmorapkieg() override;

    // The opener's condition on the partner table P (the partner form:
    // its current partner); empty in the stand-alone run.
    QString SupplementCallerFilter;
    // The first of the five committed years given to records without them.
    int CommittedBaseYear = 0;

    // The partner list.
    QTableView *DBGrid1;
    QLabel *LabelNev;
    QLabel *LabelCim;
    QSpinBox *SpinEv;
    QPushButton *BtnKeresNev;
    QPushButton *BtnKeresKod;
    QPushButton *BtnKeresCsoport;
    QPushButton *BtnOsszes;
    QPushButton *BtnVevok;
    QPushButton *BtnHianyos;
    QLineEdit *EditKeresNev;
    QLineEdit *EditKeresKod;

    // The contract box "Bonusz szerződés".
    QGroupBox *GroupSzerzodes;
    TDBEditBase *EditBszszam;
    TDBDateEdit *DateBszkelte;
    TDBDateEdit *DateBszelfog;
    QComboBox *ComboStatusz;
    QComboBox *ComboTipus;
    QPlainTextEdit *MemoInfo;
    TDBEditBase *EditKedvezmenyezett;
    QPushButton *BtnKeresKedv;
    QLabel *LabelKedvNev;
    std::array<TDBEditBase *, 6> EditVallalev{}; // 1 .. 5
    std::array<TDBFTEDit *, 6> EditVallalbev{};  // 1 .. 5
    TDBEditBase *EditEvtol;
    TDBEditBase *EditEvig;
    TDBEditBase *EditModusr;
    TDBDateEdit *DateModdat;
    QPushButton *BtnStandart;
    QGroupBox *GroupBonusz;
    std::array<TCurrencyEdit *, kBandRows + 1> EditHatar{}; // 1 .. 10
    std::array<TDBFTEDit *, kBandRows + 1> EditSzazalek{};  // 1 .. 10
    TDBCheckBox *CheckEco;
    TDBCheckBox *CheckGlora;
    QCheckBox *CheckBogo;
    TDBEditBase *EditBogo;
    QGroupBox *GroupKorrekcio;
    std::array<TDBFTEDit *, 5> EditBkfh{}; // 1 .. 4
    std::array<TDBFTEDit *, 5> EditBksz{}; // 1 .. 4
    QComboBox *ComboLencse;

    // The panel below it.
    QWidget *PanelAdatok;
    TDBKODEdit *EditKorzet;
    TDBKODEdit *EditMegye;
    TDBKODEdit *EditManager;
    QLabel *LabelKorzet;
    QLabel *LabelMegye;
    QLabel *LabelManager;
    TDBEditBase *EditCsoport;
    QCheckBox *CheckMegbizhato;
    QCheckBox *CheckMoratorium;
    QLineEdit *EditMoratorium;
    QCheckBox *CheckSconto;
    TDBFTEDit *EditSconto;
    TDBDateEdit *DateScontoTol;
    QCheckBox *CheckScontoMorat;
    QLineEdit *EditScontoMorat;
    TDBCheckBox *CheckKiemelt;               // hidden
    std::array<TDBCheckBox *, 6> CheckTul{}; // 1 .. 5, hidden

    // The buttons.
    QPushButton *BtnModosit;
    QPushButton *BtnRendben;
    QPushButton *BtnMegsem;
    QPushButton *BtnNullaz;
    QPushButton *BtnMegjegyez;
    QPushButton *BtnNaplo;
    QPushButton *BtnNyomtatas;
    QPushButton *BtnHibaLista;
    QPushButton *BtnPartnerCsoport;
    QPushButton *BtnCimlista;
    QPushButton *BtnExcel;
    QPushButton *BtnEvnyitas;
    QPushButton *BtnCeg;
    QPushButton *BtnBezaras;

    TUniSQLDatabase &Company() { return m_company; }
    TUniSQLQuery &List() { return m_list; }
    TDataSetModel &ListModel() { return m_model; }
    TUniSQLTable &Record() { return m_record; }
    int WorkingYear() const;
    // The stored code of the partner under the cursor; empty when none.
    QString CurrentPartner();
    bool Editing() const { return m_editing; }

    // What the form does each time it comes up (and when a form opened from
    // its buttons closes): the tables brought up to date, the list opened,
    // the login in the stand-alone run, the year set to the current one.
    void FormActivate();
    // The list filters and searches.
    void BtnVevokClick();
    void BtnHianyosClick();
    void BtnOsszesClick();
    void BtnKeresNevClick();
    void BtnKeresKodClick();
    void BtnKeresCsoportClick();
    // Editing.
    void BtnModositClick();
    void BtnRendbenClick();
    void BtnMegsemClick();
    void BtnNullazClick();
    void BtnMegjegyezClick();
    void BtnStandartClick();
    void BtnKeresKedvClick();
    void BtnNaploClick();
    void BtnCegClick();
    // The leave checks and look-ups of the fields.
    bool EvtolAcceptable(const QString &typed);
    bool EvigAcceptable(const QString &typed);
    void BeneficiaryLeft();
    void GroupLeft();

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Caption { Partners, Customers, Incomplete, SearchName, SearchCode, SearchGroup };

    void BuildControls();
    void BindFields();
    void OpenCodeLists();
    void OpenList(const QString &keepCode);
    void ShowCaption();
    void RowChanged();
    void ShowSearchTexts();
    void OpenRecord();
    void ShowRecordExtras();
    void ShowThresholds();
    void ShowBeneficiaryName();
    void ApplyReliability();
    void ApplySconto();
    void ApplyScontoMoratorium();
    void ApplyBogo();
    void SetEditing(bool editing);
    void EnableButtons();
    void RunTool(const std::function<void(TFormVelmorapkieg &)> &tool);
    void SearchStarted(QLineEdit *edit, Caption caption);
    void SearchTextChanged();
    void YearChanged();
    void SetCommittedYears();
    void ShowProblemAt(const ContractProblem &problem);
    bool WriteCheckedValues();
    SupplementRow Changes();
    void AfterSave();

    TSqlField &F(const QString &name);
    void SetThresholds(const BandValues &thresholds);
    BandValues Thresholds() const;
    BandValues BandPercentages();

    TUniSQLDatabase &m_company;
    TUniSQLQuery m_list;
    TDataSetModel m_model;
    TUniSQLTable m_record;
    TDataSource *m_source;
    TUniSQLQuery m_counties;
    TUniSQLQuery m_regions;
    TUniSQLQuery m_managers;

    SupplementListFilter m_filter;
    Caption m_caption = Caption::Partners;
    bool m_callerFilterOn = true;
    bool m_editing = false;
    bool m_activating = false;
    bool m_shownOnce = false;
    bool m_showing = false;
    bool m_placingFocus = false;
    // The edit: the partner, the record as the server held it and the
    // fields' texts when it began.
    QString m_editedPartner;
    std::optional<SupplementRow> m_original;
    QHash<QString, QString> m_originalTexts;
};

} // namespace wz
