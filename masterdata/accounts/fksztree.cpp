#include "masterdata/accounts/fksztree.h"

#include "core/forms/formwidgets.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/common/masterdataform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kRootText = QStringLiteral(" Számlatükör");
const QString kTreeMode = QStringLiteral("TREE");
const QString kBrowseMode = QStringLiteral("BROWSE");

// Every node in display order (the root first).
QList<QTreeWidgetItem *> NodesInOrder(QTreeWidget *tree)
{
    QList<QTreeWidgetItem *> nodes;
    QTreeWidgetItemIterator it(tree);
    while (*it) {
        nodes << *it;
        ++it;
    }
    return nodes;
}

// The code of a node: its text up to the first blank (empty for the root).
QString NodeCode(const QTreeWidgetItem *node)
{
    const QString text = node->text(0);
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

QTreeWidget *LayOutTreeForm(QDialog *form, const QList<QPushButton *> &buttons, QPushButton *exit,
                            bool treeMode, QComboBox *&combo)
{
    auto *tree = new QTreeWidget(form);
    tree->setObjectName(QStringLiteral("TreeView1"));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    combo = new QComboBox(form);
    combo->setObjectName(QStringLiteral("ComboMegjelenes"));
    combo->addItem(QStringLiteral("Grafikus \"fa\""));
    combo->addItem(QStringLiteral("Táblázatos \"böngésző\""));
    combo->setCurrentIndex(treeMode ? 0 : 1);

    auto *side = new QVBoxLayout;
    for (QPushButton *b : buttons)
        side->addWidget(b);
    side->addWidget(new QLabel(QStringLiteral("Alapértelmezett megjelenés"), form));
    side->addWidget(combo);
    side->addStretch();
    side->addWidget(exit);
    auto *layout = new QHBoxLayout(form);
    layout->addWidget(tree, 1);
    layout->addLayout(side);
    return tree;
}

void ShowTreeTopLevel(QTreeWidget *tree)
{
    tree->collapseAll();
    if (tree->topLevelItemCount() > 0)
        tree->topLevelItem(0)->setExpanded(true);
}

void GoToCodeNode(QTreeWidget *tree, const QString &prompt)
{
    const QString code = InputText(QStringLiteral("Keresés"), prompt, QString());
    QTreeWidgetItem *node = FindAccountNode(tree, code);
    if (!node || node == tree->topLevelItem(0)) {
        ShowError(QStringLiteral("Nincs ilyen!"));
        return;
    }
    tree->setCurrentItem(node);
}

} // namespace

QList<int> AccountTreeParents(const QStringList &codes)
{
    QList<int> parents;
    for (int i = 0; i < codes.size(); ++i) {
        const QString code = codes.at(i).trimmed();
        if (i == 0) {
            parents << -1;
            continue;
        }
        const QString previous = codes.at(i - 1).trimmed();
        if (code.size() == previous.size()) {
            parents << parents.at(i - 1);
        } else if (code.startsWith(previous)) {
            parents << i - 1;
        } else {
            // Back through the nodes before it to the first shorter code.
            int parent = i - 1;
            while (parent >= 0 && codes.at(parent).trimmed().size() >= code.size())
                --parent;
            parents << parent;
        }
    }
    return parents;
}

QTreeWidgetItem *FindTreeText(QTreeWidget *tree, QTreeWidgetItem *from, const QString &text,
                              bool down, bool matchCase)
{
    const QList<QTreeWidgetItem *> nodes = NodesInOrder(tree);
    if (nodes.isEmpty() || text.isEmpty())
        return nullptr;
    const int at = from ? int(nodes.indexOf(from)) : -1;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (down) {
        for (int i = at + 1; i < nodes.size(); ++i)
            if (nodes.at(i)->text(0).contains(text, cs))
                return nodes.at(i);
    } else {
        for (int i = (at < 0 ? int(nodes.size()) : at) - 1; i >= 0; --i)
            if (nodes.at(i)->text(0).contains(text, cs))
                return nodes.at(i);
    }
    return nullptr;
}

QTreeWidgetItem *FindAccountNode(QTreeWidget *tree, const QString &code)
{
    QTreeWidgetItem *found = nullptr;
    const QString prefix = code + QLatin1Char(' ');
    for (QTreeWidgetItem *node : NodesInOrder(tree))
        if (node->text(0).startsWith(prefix))
            found = node;
    return found;
}

void OpenTreeFindDialog(QWidget *owner, QTreeWidget *tree)
{
    // The find window stays open beside the tree, as a find dialog does.
    auto *dialog = new QDialog(owner);
    dialog->setObjectName(QStringLiteral("FindDialog1"));
    dialog->setWindowTitle(QStringLiteral("Keresés"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *edit = new QLineEdit(dialog);
    auto *matchCase = new QCheckBox(QStringLiteral("Kis- és nagybetű"), dialog);
    auto *up = new QRadioButton(QStringLiteral("Fel"), dialog);
    auto *down = new QRadioButton(QStringLiteral("Le"), dialog);
    down->setChecked(true);
    auto *next = new QPushButton(QStringLiteral("Következő"), dialog);
    next->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("Mégsem"), dialog);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(edit);
    auto *options = new QHBoxLayout;
    options->addWidget(matchCase);
    options->addWidget(up);
    options->addWidget(down);
    layout->addLayout(options);
    auto *buttons = MakeButtonRow({next, close});
    layout->addLayout(buttons);
    QObject::connect(next, &QPushButton::clicked, dialog, [tree, edit, down, matchCase] {
        if (QTreeWidgetItem *node = FindTreeText(tree, tree->currentItem(), edit->text(),
                                                 down->isChecked(), matchCase->isChecked()))
            tree->setCurrentItem(node);
    });
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    dialog->show();
}

void HangTreeNodes(QTreeWidgetItem *root, const QList<int> &parents, const QStringList &texts)
{
    QList<QTreeWidgetItem *> nodes;
    for (int i = 0; i < texts.size(); ++i) {
        QTreeWidgetItem *parent = parents.at(i) < 0 ? root : nodes.at(parents.at(i));
        nodes << new QTreeWidgetItem(parent, QStringList{texts.at(i)});
    }
}

// ---------------------------------------------------------------- tree form

TTreeForm::TTreeForm(TUniSQLDatabase &company, const Captions &captions, bool treeMode,
                     QWidget *parent)
    : QDialog(parent), m_company(company), m_rootText(captions.root),
      m_codePrompt(captions.codePrompt)
{
    BtnValaszt = MakeFormButton(this, "BtnValaszt", QStringLiteral("&Választ"));
    BtnKilepes = MakeFormButton(this, "BtnKilepes", QStringLiteral("&Kilépés"));
    BtnKibont = MakeFormButton(this, "BtnKibont", QStringLiteral("&Mindent kibont"));
    m_btnTop = MakeFormButton(this, captions.topName, captions.top);
    BtnTablazat = MakeFormButton(this, "BtnTablazat", QStringLiteral("F4 &Táblázat "));
    m_btnCode = MakeFormButton(this, captions.codeName, captions.code);
    BtnKeres = MakeFormButton(this, "BtnKeres", QStringLiteral("F7 K&eres"));
    Tree = LayOutTreeForm(this, {BtnValaszt, BtnKibont, m_btnTop, BtnTablazat, m_btnCode, BtnKeres},
                          BtnKilepes, treeMode, ComboMegjelenes);

    connect(BtnValaszt, &QPushButton::clicked, this, [this] { BtnValasztClick(); });
    connect(BtnKilepes, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnKibont, &QPushButton::clicked, Tree, &QTreeWidget::expandAll);
    connect(m_btnTop, &QPushButton::clicked, this, [this] { ShowTreeTopLevel(Tree); });
    connect(BtnTablazat, &QPushButton::clicked, this, [this] { BtnTablazatClick(); });
    connect(m_btnCode, &QPushButton::clicked, this, [this] { GoToCode(); });
    connect(BtnKeres, &QPushButton::clicked, this, [this] { OpenTreeFindDialog(this, Tree); });
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (BtnValaszt->isEnabled())
            BtnValasztClick();
    });
    connect(ComboMegjelenes, &QComboBox::currentIndexChanged, this,
            [this](int index) { SaveDisplayMode(index); });

    FormKeys &keys = KeysOf(this);
    keys.ok = BtnValaszt;
    keys.cancel = BtnKilepes;
    keys.keyDown = [this](QKeyEvent *e) { return FormKeyDown(e); };
}

void TTreeForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    BuildTree();
}

void TTreeForm::BuildTree()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Tree->clear();
    auto *root = new QTreeWidgetItem(Tree, QStringList{m_rootText});
    try {
        LoadTree(root);
    } catch (const EMessageError &e) {
        QApplication::restoreOverrideCursor();
        ShowError(e.Message());
        return;
    }
    QApplication::restoreOverrideCursor();
    SelectStart(root);
    Tree->setFocus();
    root->setExpanded(true);
}

void TTreeForm::BtnValasztClick()
{
    if (!BtnValaszt->isEnabled())
        return;
    TakeNode(Tree->currentItem());
    accept();
}

void TTreeForm::BtnTablazatClick()
{
    if (!BtnTablazat->isEnabled())
        return;
    if (RunTable()) {
        accept();
        return;
    }
    BuildTree();
}

void TTreeForm::GoToCode()
{
    GoToCodeNode(Tree, m_codePrompt);
}

bool TTreeForm::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F4:
        BtnTablazatClick();
        return true;
    case Qt::Key_F5:
        GoToCode();
        return true;
    case Qt::Key_F7:
        OpenTreeFindDialog(this, Tree);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- account tree

TFormFkszTree::TFormFkszTree(TUniSQLDatabase &company, QWidget *parent)
    : TTreeForm(company,
                {kRootText, "BtnOsztalyok", QStringLiteral("&Számla osztályok"), "BtnFokszamla",
                 QStringLiteral("F5 &Fök.számla"), QStringLiteral("Fökönyvi számla:")},
                ProgramSettings().AccountChartMode == kTreeMode, parent),
      BtnOsztalyok(m_btnTop), BtnFokszamla(m_btnCode)
{
    setObjectName(QStringLiteral("FormFkszTree"));
    setWindowTitle(QStringLiteral("Számlatükör"));
    BtnValaszt->setEnabled(false);
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
}

void TFormFkszTree::SetChooser(bool chooser)
{
    m_chooser = chooser;
    BtnValaszt->setEnabled(chooser);
}

void TFormFkszTree::LoadTree(QTreeWidgetItem *root)
{
    TUniSQLQuery q;
    q.SetDatabase(&m_company);
    q.SetSQL(QStringLiteral("SELECT GYAZON, GYNEV FROM GYUJTOK WHERE EV=:EV ORDER BY GYAZON"));
    q.SetParamText(QStringLiteral("EV"), QString::number(Year));
    q.Open();
    QStringList codes, texts;
    for (q.First(); !q.Eof(); q.Next()) {
        codes << q.Fields(0).AsString().trimmed();
        texts << codes.last() + QStringLiteral("   ") + q.Fields(1).AsString().trimmed();
    }
    HangTreeNodes(root, AccountTreeParents(codes), texts);
}

void TFormFkszTree::SelectStart(QTreeWidgetItem *)
{
    if (!Code.isEmpty())
        if (QTreeWidgetItem *start = FindAccountNode(Tree, Code))
            Tree->setCurrentItem(start);
}

void TFormFkszTree::TakeNode(QTreeWidgetItem *node)
{
    Code = node ? NodeCode(node) : QString();
}

bool TFormFkszTree::RunTable()
{
    if (m_chooser) {
        const QString code = ChooseAccountFromGrid(m_company, Year, Code, false, this);
        if (!code.isEmpty()) {
            Code = code;
            return true;
        }
    } else {
        TFormTukor grid(m_company, Year, false, this);
        grid.BtnFa->setEnabled(false);
        grid.ExecList();
    }
    return false;
}

bool TFormFkszTree::FindNext(const QString &text, bool down, bool matchCase)
{
    QTreeWidgetItem *node = FindTreeText(Tree, Tree->currentItem(), text, down, matchCase);
    if (!node)
        return false;
    Tree->setCurrentItem(node);
    return true;
}

void TFormFkszTree::SaveDisplayMode(int index)
{
    const QString mode = index == 0 ? kTreeMode : kBrowseMode;
    ProgramWideSettingsFile ini;
    ini.WriteString(QStringLiteral("INI"), QStringLiteral("FKSZMOD"), mode);
    ini.UpdateFile();
    ProgramSettings().AccountChartMode = mode;
}

} // namespace wz
