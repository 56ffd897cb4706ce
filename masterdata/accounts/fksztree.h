#pragma once
// TFormFkszTree: a year's chart of accounts as a tree (each account hangs
// under the nearest account before it with a shorter code), and the
// account chooser when AccountChartMode is "TREE".

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QKeyEvent;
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

// Hangs the rows under the root: parents as AccountTreeParents gives them
// (-1 the root), texts the nodes' texts.
void HangTreeNodes(QTreeWidgetItem *root, const QList<int> &parents, const QStringList &texts);

// What the account tree and the economic-event tree share: the tree
// ("TreeView1") at the left; at the right "&Választ", "&Mindent kibont", the
// top-level button, "F4 &Táblázat ", the code button (F5), "F7 K&eres", the
// choice "Alapértelmezett megjelenés" and "&Kilépés" at the bottom. The tree
// is built afresh whenever the form is shown.
class TTreeForm : public QDialog {
public:
    int Year = 2003;

    QTreeWidget *Tree;
    QPushButton *BtnValaszt;
    QPushButton *BtnKilepes;
    QPushButton *BtnKibont;
    QPushButton *BtnTablazat;
    QPushButton *BtnKeres;
    QComboBox *ComboMegjelenes; // "Alapértelmezett megjelenés"

    // Reads the year's rows into the tree.
    void BuildTree();
    // Takes the current node and closes (only when "&Választ" is enabled).
    void BtnValasztClick();
    // The table form (only when enabled); its choice closes the tree, else
    // the tree is built again.
    void BtnTablazatClick();

protected:
    struct Captions {
        QString root;        // the root node's text
        const char *topName; // the button showing the top level
        QString top;
        const char *codeName; // the button asking a code (F5)
        QString code;
        QString codePrompt;
    };
    TTreeForm(TUniSQLDatabase &company, const Captions &captions, bool treeMode, QWidget *parent);

    // Fills the tree under the root (a database error is reported and the
    // tree left with its root).
    virtual void LoadTree(QTreeWidgetItem *root) = 0;
    // Where the cursor stands once the tree is built.
    virtual void SelectStart(QTreeWidgetItem *root) = 0;
    // Takes the node "&Választ" chose (nullptr: none).
    virtual void TakeNode(QTreeWidgetItem *node) = 0;
    // Runs the table form; true when it chose.
    virtual bool RunTable() = 0;
    // Stores the display choice (0 tree, 1 table).
    virtual void SaveDisplayMode(int index) = 0;

    // The code button: asks a code and stands on its node.
    void GoToCode();
    void showEvent(QShowEvent *e) override;

    TUniSQLDatabase &m_company;
    QPushButton *m_btnTop;
    QPushButton *m_btnCode;

private:
    bool FormKeyDown(QKeyEvent *e);

    QString m_rootText;
    QString m_codePrompt;
};

class TFormFkszTree : public TTreeForm {
public:
    explicit TFormFkszTree(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QString Code; // the start code on entry, the chosen code on exit

    QPushButton *BtnOsztalyok;
    QPushButton *BtnFokszamla;

    void SetChooser(bool chooser);
    bool Chooser() const { return m_chooser; }

    void BtnFokszamlaClick() { GoToCode(); }
    // The next node that holds the text ("F7 K&eres").
    bool FindNext(const QString &text, bool down, bool matchCase);

protected:
    void LoadTree(QTreeWidgetItem *root) override;
    void SelectStart(QTreeWidgetItem *root) override;
    void TakeNode(QTreeWidgetItem *node) override;
    bool RunTable() override;
    void SaveDisplayMode(int index) override;

private:
    bool m_chooser = false;
};

} // namespace wz
