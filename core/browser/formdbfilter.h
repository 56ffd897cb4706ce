#pragma once
// The filter dialog of the table browser ("Szürő feltételek"): a check box
// and an edit per visible field; the checked ones make the table's condition.

#include <QDialog>
#include <QString>

#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TSqlField;
class TUniSQLTable;

namespace wz {

struct FilterEntry {
    const TSqlField *field = nullptr;
    QString label; // the field's display label
    QString value; // as typed
};

struct FilterCondition {
    QString condition;   // SQL condition for the table's Filter
    QString description; // " label = value," per entry, for the button's tooltip
};

// The condition of the checked entries: each "NAME = value" (numbers bare,
// other values escaped between single quotes), joined with " and ", behind the
// table's present condition in parentheses when it is filtered already.
// A value that is no number in a numeric field raises EConvertError.
FilterCondition BuildFilterCondition(const QString &oldFilter, bool filtered,
                                     const std::vector<FilterEntry> &checked);

class TFormDBFilter : public QDialog {
    Q_OBJECT
public:
    // Lays out a pair per visible field of the open table; the edits start
    // with the current record's values.
    explicit TFormDBFilter(TUniSQLTable &table, QWidget *parent = nullptr);

    QScrollArea *ScrollBox;
    std::vector<QCheckBox *> CheckBoxes; // the n-th belongs to the n-th visible field
    std::vector<QLineEdit *> Edits;
    QPushButton *BtnTorles; // "F8 Képernyő törlése"
    QPushButton *BtnOK;
    QPushButton *BtnMegsem;

    // The condition made by the last "&Rendben" (its text is for the tooltip).
    const FilterCondition &Condition() const { return m_condition; }

    void ClearScreen();

private:
    void BtnOKClick();

    TUniSQLTable &m_table;
    std::vector<const TSqlField *> m_fields;
    FilterCondition m_condition;
};

} // namespace wz
