#pragma once
// TFormBizKer "Bizonylat keresés": five condition rows (TFeltetel) over the
// field catalogue, three sort keys, the run that hands the posting lines
// found to the result browser, the stored search files and the SQL mode,
// where a hand-edited SELECT runs instead.

#include "core/sql/unisqlquery.h"
#include "listings/search/searchconditions.h"

#include <QComboBox>
#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TUniSQLDatabase;

namespace wz {

// An editable pick list whose drop-down fills it first.
class SearchPickList : public QComboBox {
public:
    explicit SearchPickList(QWidget *parent, std::function<void(SearchPickList &)> fill);
    void showPopup() override;

private:
    std::function<void(SearchPickList &)> m_fill;
};

// One condition row: its panel, switch and field list, and the relation list,
// editors and labels made for its field at run time.
class TFeltetel {
public:
    TFeltetel(QWidget *panel, QCheckBox *check, QComboBox *field);

    QWidget *Panel;
    QCheckBox *CheckBox;
    QComboBox *CBMezo;
    QComboBox *Relacio = nullptr;
    std::array<QWidget *, 3> Editors{};
    std::array<QLabel *, 2> Labels{};

    // Filled by the form: the drop-down of editor 1..3's pick list.
    std::function<void(SearchPickList &)> FillPickList;

    int Field() const { return CBMezo->currentIndex(); }
    bool On() const;
    void BuildConditionEditors();
    void FreeConditionEditors();
    void RelationChanged();
    // The editors' values as the logic takes them; partner codes and codes
    // are first written back in the form they are searched by.
    SearchRow Row(bool normalize = false);
    // A row read from a search file (the switch set, editors built).
    void LoadConditionRow(const SearchRow &row);

    QString EditorText(int index) const;
    void SetEditorValue(int index, const QString &text);

private:
    bool m_hasEditors = false;
};

class TFormBizKer : public QDialog {
public:
    explicit TFormBizKer(TUniSQLDatabase &company, QWidget *parent = nullptr);
    ~TFormBizKer() override;

    std::array<QWidget *, kSearchRows> Panels{};
    std::array<QCheckBox *, kSearchRows> CheckBoxes{};
    std::array<QComboBox *, kSearchRows> CBMezok{};
    std::array<QComboBox *, 3> CBsorts{};
    QWidget *PanelSort;
    QPushButton *BtnRun, *BtnSQL, *BtnSave, *BtnLoad, *BtnFormat, *BtnClose;
    QWidget *PanelSQL;
    QLabel *LabelSqlHint;
    QPlainTextEdit *MemoSQL;
    QPushButton *BTnStart, *BtnMegsem;

    TUniSQLQuery Result;

    TFeltetel &Row(int index) { return *m_rows[size_t(index)]; }
    std::array<SearchRow, kSearchRows> Rows(bool normalize = false);
    std::array<int, 3> SortKeys() const;
    const QString &SearchName() const { return m_searchName; }
    // The lines the browser lists and prints.
    QStringList ConditionLines();
    QStringList SqlLines() const;

    void BtnRunClick();
    void BtnSQLClick();
    void BTnStartClick();
    void BtnMegsemClick();
    void BtnSaveClick();
    void BtnLoadClick();
    void BtnFormatClick();
    // Stores and reads a search file by name (what the two dialogs lead to).
    void SaveSearch(const QString &fileName);
    bool LoadSearch(const QString &fileName);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillPickList(int row, SearchPickList &list);
    void FieldChanged(int row);
    void SwitchChanged(int row);
    void BuildInto(const QString &selectList, int count);
    // The browser of the found vouchers on `result`, modal.
    void BrowseFound(Tunisqldataset &result, int mode, const QString &caption,
                     const QString &panelCaption, const QString &countStatement = QString());
    void SearchNamed(const QString &fileName);

    TUniSQLDatabase &m_company;
    std::array<std::unique_ptr<TFeltetel>, kSearchRows> m_rows;
    QString m_searchName = QStringLiteral("Alaplekerdezes");
    QStringList m_sql;
    bool m_opened = false;
};

// The main menu's "&Keresése" and the toolbar's "Keresés".
void ShowVoucherSearch(TUniSQLDatabase &company, QWidget *parent = nullptr);

} // namespace wz
