#pragma once
// TFormPartcsoplek ("Partner Csoportok"): the groups of the working year
// under the root "Partner Csoportok", each with its members; a double click
// on a group (or on a member, for its group) chooses it and closes.

#include <QDialog>
#include <QString>

#include <optional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TUniSQLDatabase;

namespace wz {

class TFormPartcsoplek : public QDialog {
public:
    TFormPartcsoplek(TUniSQLDatabase &company, int year, QWidget *parent = nullptr);

    QTreeWidget *Tree;
    QPushButton *BtnRendben; // hidden; F9 and Enter by the keyboard settings
    QPushButton *BtnBezaras;

    // The group chosen by a double click; none when the form was closed
    // otherwise or the root was chosen.
    const std::optional<QString> &ChosenGroup() const { return m_chosen; }

    void FormActivate();
    void TreeDblClick(QTreeWidgetItem *item);

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_company;
    int m_year;
    std::optional<QString> m_chosen;
};

} // namespace wz
