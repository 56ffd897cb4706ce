#pragma once
// TFormFkszTree: a year's chart of accounts as a tree (each account hangs
// under the nearest account before it with a shorter code), and the
// account chooser when AccountChartMode is "TREE".

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TUniSQLDatabase;

namespace wz {

// The parent of each code of a year's chart (codes in code order): the
// index of the parent code, -1 for the root.
QList<int> AccountTreeParents(const QStringList &codes);

// The node that contains `text`, searched in display order from the node
// after (or before) `from` (nullptr: from the first or last node); nullptr
// when none does.
QTreeWidgetItem *FindTreeText(QTreeWidget *tree, QTreeWidgetItem *from, const QString &text,
                              bool down, bool matchCase);

// The last node whose text begins with the code followed by a blank.
QTreeWidgetItem *FindAccountNode(QTreeWidget *tree, const QString &code);

// "F7 K&eres" of a tree form: a find window beside the tree (down by
// default, case ignored unless asked) that selects the next node holding
// the text. The account tree and the economic-event tree share it.
void OpenTreeFindDialog(QWidget *owner, QTreeWidget *tree);

// The frame the account tree and the economic-event tree share: the tree
// ("TreeView1") at the left; at the right the buttons, the choice
// "Alapértelmezett megjelenés" (tree or table, set from treeMode) and the
// exit button at the bottom. Gives the tree; the choice comes back in combo.
QTreeWidget *LayOutTreeForm(QDialog *form, const QList<QPushButton *> &buttons, QPushButton *exit,
                            bool treeMode, QComboBox *&combo);

// Hangs the rows under the root: parents as AccountTreeParents gives them
// (-1 the root), texts the nodes' texts.
void HangTreeNodes(QTreeWidgetItem *root, const QList<int> &parents, const QStringList &texts);

// Shows only the top level: everything folded, the root opened.
void ShowTreeTopLevel(QTreeWidget *tree);

// Asks a code (prompt) and stands on its node; "Nincs ilyen!" when no node
// but the root has it.
void GoToCodeNode(QTreeWidget *tree, const QString &prompt);

class TFormFkszTree : public QDialog {
public:
    explicit TFormFkszTree(TUniSQLDatabase &company, QWidget *parent = nullptr);

    int Year = 2003;
    QString Code; // the start code on entry, the chosen code on exit

    QTreeWidget *Tree;
    QPushButton *BtnValaszt;
    QPushButton *BtnKilepes;
    QPushButton *BtnKibont;
    QPushButton *BtnOsztalyok;
    QPushButton *BtnTablazat;
    QPushButton *BtnFokszamla;
    QPushButton *BtnKeres;
    QComboBox *ComboMegjelenes; // "Alapértelmezett megjelenés"

    void SetChooser(bool chooser);
    bool Chooser() const { return m_chooser; }

    // Reads the year's chart into the tree and selects the start code.
    void BuildTree();
    void BtnValasztClick();
    void BtnFokszamlaClick();
    void BtnTablazatClick();
    // The next node that holds the text ("F7 K&eres").
    bool FindNext(const QString &text, bool down, bool matchCase);

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool FormKeyDown(QKeyEvent *e);
    void OpenFindDialog();
    void MegjelenesChanged(int index);

    TUniSQLDatabase &m_company;
    bool m_chooser = false;
};

} // namespace wz
