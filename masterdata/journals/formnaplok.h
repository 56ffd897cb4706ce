#pragma once
// TFormNaplok ("Naplók"): the journals of one year with their kind,
// numbering, defaults, switches and default posting lines; maintenance from
// the main menu and the journal chooser of voucher entry.

#include "masterdata/common/masterdataform.h"
#include "masterdata/journals/journals.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace wz {

class TFormNaplok : public TMasterDataForm {
public:
    // `kind` limits the list to journals of that kind (empty: all).
    TFormNaplok(TUniSQLDatabase &company, int year, bool chooser, const QString &kind = QString(),
                QWidget *parent = nullptr);

    int Year() const { return m_year; }
    // Opens the list sorted by code, standing on `start` (first row when empty
    // or missing).
    void OpenAt(const QString &start);

    QLineEdit *EditEv;
    QLineEdit *EditAzon;
    QComboBox *ComboJelleg;
    QLineEdit *EditNev;
    QCheckBox *CheckTeljkelte;
    QCheckBox *CheckAutoszam;
    QLineEdit *EditSzamforma;
    QLineEdit *EditKovszam; // shown with "\" where "/" is stored
    QComboBox *ComboAfatipus;
    QSpinBox *SpinDefafasz;
    QComboBox *ComboPenznem;
    QCheckBox *CheckNettoBrutto;
    QCheckBox *CheckMegosztando;
    QCheckBox *CheckAtlag;
    QComboBox *ComboForintositas;
    QComboBox *ComboAfadatum;
    // The default posting lines: four groups of debit, credit and text.
    std::array<QGroupBox *, 4> GroupBoxes;
    std::array<QLineEdit *, 4> EditTartozik;
    std::array<QLineEdit *, 4> EditKovetel;
    std::array<QLineEdit *, 4> EditSzoveg;
    QGroupBox *GroupPenztar; // "Pénztár bizonylat" (PT only)
    QSpinBox *SpinPeldany;   // copies, 0 .. 5
    QSpinBox *SpinPerlap;    // vouchers per page, 1 .. 3

protected:
    QString KeyField() const override { return QStringLiteral("AZON"); }
    void ShowRecord() override;
    void WriteRecord() override;
    void InitNewRecord() override;
    void InitModifiedRecord() override;
    bool CheckEdit(EditMode mode) override;
    void AfterSave(EditMode mode) override;
    QWidget *FocusField(EditMode mode) override;

private:
    QString CurrentKind() const;
    void KindChanged();
    void ShowSwitches(const JournalSwitches &switches);
    void ShowDefaultLines(const DefaultGroups &groups, bool captions);
    void FillVatTypes(const QString &current);
    void CurrencyLeft();

    int m_year;
};

// The start row of the journal form and chooser; voucher entry sets it to
// the code the user typed before it opens the chooser.
QString &JournalChooserStart();

// "Naplók kezelése": asks the year and shows its journals.
void ShowJournals(TUniSQLDatabase &company);
// The journal chooser "Napló választás " + year: the chosen code, empty when
// cancelled; an empty year shows nothing and leaves the code as it is.
void ChooseJournal(TUniSQLDatabase &company, const QString &year, QString &code);
// The same, limited to journals of one kind.
void ChooseJournalOfKind(TUniSQLDatabase &company, const QString &year, const QString &kind,
                         QString &code);

} // namespace wz
