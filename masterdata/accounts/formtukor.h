#pragma once
// TFormTukor: the chart of accounts of one year, for maintenance from the
// main menu ("Számlatükör") and as the account chooser of the posting forms
// ("Kontirszám választás"). The tree view of the same chart is
// TFormFkszTree (fksztree.h).

#include "masterdata/common/masterdataform.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace wz {

class TFormTukor : public TMasterDataForm {
public:
    TFormTukor(TUniSQLDatabase &company, int year, bool chooser, QWidget *parent = nullptr);

    int Year() const { return m_year; }
    // Opens the chart on the first account not less than the start code,
    // which also becomes the search text (empty: the first row, no search).
    void OpenAt(const QString &start);
    const QString &SearchText() const { return m_search; }

    QLineEdit *EditEv;
    QLineEdit *EditKod;
    QLineEdit *EditNev;
    QComboBox *ComboJelleg;
    QComboBox *ComboPartner;
    QComboBox *ComboMsz;
    QLabel *LabelKeres;
    QLabel *LabelKeresendo;
    QPushButton *BtnFa;

protected:
    QString KeyField() const override { return QStringLiteral("GYAZON"); }
    void ShowRecord() override;
    void WriteRecord() override;
    void InitNewRecord() override;
    bool CheckEdit(EditMode mode) override;
    void AfterSave(EditMode mode) override;
    bool CanDelete() override;
    QString DeleteCurrent() override;
    QWidget *FocusField(EditMode mode) override;
    bool CanChooseCurrent() override;
    void CurrentRowChanged() override;
    bool ListKeyDown(QKeyEvent *e) override;

private:
    void Search(QChar digit);
    void ClearSearch();
    void BtnFaClick();

    int m_year;
    QString m_search;
    bool m_searching = false;
};

// Chart maintenance: asks the year ("Számlatükör") and shows the chart.
void ShowChartOfAccounts(TUniSQLDatabase &company);
// The account chooser by AccountChartMode: the tree ("TREE") or the grid,
// standing on the start code. The chosen code, empty when cancelled.
QString ChooseAccountFrom(TUniSQLDatabase &company, const QString &year, const QString &start);
QString ChooseAccount(TUniSQLDatabase &company, const QString &year);
// The grid chooser itself (the tree's "F4 Táblázat " opens it too); with
// `treeButton` off its "Fa" button is disabled.
QString ChooseAccountFromGrid(TUniSQLDatabase &company, int year, const QString &start,
                              bool treeButton, QWidget *parent = nullptr);

} // namespace wz
