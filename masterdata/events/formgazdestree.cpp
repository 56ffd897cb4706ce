#include "masterdata/events/formgazdestree.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/forms/stylesettings.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/accounts/fksztree.h"
#include "masterdata/common/listcolumns.h"
#include "masterdata/events/economicevents.h"
#include "masterdata/events/eventtree.h"
#include "masterdata/events/formgazdes.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kRootText = QStringLiteral(" Gazdasági események");
const QString kTreeMode = QStringLiteral("TREE");

QPushButton *TreeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

} // namespace

TFormGazdesTree::TFormGazdesTree(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormGazdesTree"));
    setWindowTitle(QStringLiteral("Gazdasági események"));
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("TreeView1"));
    Tree->setHeaderHidden(true);
    Tree->setColumnCount(1);

    BtnValaszt = TreeButton(this, "BtnValaszt", QStringLiteral("&Választ"));
    BtnKilepes = TreeButton(this, "BtnKilepes", QStringLiteral("&Kilépés"));
    BtnKibont = TreeButton(this, "BtnKibont", QStringLiteral("&Mindent kibont"));
    BtnLegfelso = TreeButton(this, "BtnLegfelso", QStringLiteral("Legfelső szint"));
    BtnTablazat = TreeButton(this, "BtnTablazat", QStringLiteral("F4 &Táblázat "));
    BtnAzonosito = TreeButton(this, "BtnAzonosito", QStringLiteral("F5 &Azonositó"));
    BtnKeres = TreeButton(this, "BtnKeres", QStringLiteral("F7 K&eres"));
    ComboMegjelenes = new QComboBox(this);
    ComboMegjelenes->setObjectName(QStringLiteral("ComboMegjelenes"));
    ComboMegjelenes->addItem(QStringLiteral("Grafikus \"fa\""));
    ComboMegjelenes->addItem(QStringLiteral("Táblázatos \"böngésző\""));
    ComboMegjelenes->setCurrentIndex(ProgramSettings().EventsMode == kTreeMode ? 0 : 1);

    auto *side = new QVBoxLayout;
    for (QPushButton *b : {BtnValaszt, BtnKibont, BtnLegfelso, BtnTablazat, BtnAzonosito, BtnKeres})
        side->addWidget(b);
    side->addWidget(new QLabel(QStringLiteral("Alapértelmezett megjelenés"), this));
    side->addWidget(ComboMegjelenes);
    side->addStretch();
    side->addWidget(BtnKilepes);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Tree, 1);
    layout->addLayout(side);

    connect(BtnValaszt, &QPushButton::clicked, this, [this] { BtnValasztClick(); });
    connect(BtnKilepes, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnKibont, &QPushButton::clicked, Tree, &QTreeWidget::expandAll);
    connect(BtnLegfelso, &QPushButton::clicked, this, [this] {
        Tree->collapseAll();
        if (Tree->topLevelItemCount() > 0)
            Tree->topLevelItem(0)->setExpanded(true);
    });
    connect(BtnTablazat, &QPushButton::clicked, this, [this] { BtnTablazatClick(); });
    connect(BtnAzonosito, &QPushButton::clicked, this, [this] { BtnAzonositoClick(); });
    connect(BtnKeres, &QPushButton::clicked, this, [this] { OpenTreeFindDialog(this, Tree); });
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (BtnValaszt->isEnabled())
            BtnValasztClick();
    });
    connect(ComboMegjelenes, &QComboBox::currentIndexChanged, this,
            [this](int index) { MegjelenesChanged(index); });

    FormKeys &keys = KeysOf(this);
    keys.ok = BtnValaszt;
    keys.cancel = BtnKilepes;
    keys.keyDown = [this](QKeyEvent *e) { return FormKeyDown(e); };
    SetChooser(false);
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
}

void TFormGazdesTree::SetChooser(bool chooser)
{
    BtnValaszt->setEnabled(chooser);
    BtnTablazat->setEnabled(chooser);
}

void TFormGazdesTree::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    BuildTree();
}

void TFormGazdesTree::BuildTree()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Tree->clear();
    auto *root = new QTreeWidgetItem(Tree, QStringList{kRootText});
    QList<EventTreeRow> rows;
    QStringList texts;
    try {
        TUniSQLQuery q;
        q.SetDatabase(&m_company);
        q.SetSQL(QStringLiteral("SELECT TULAJ, AZON, SZOVEG FROM GAZDES WHERE EV=:YEAR"
                                " AND AZON<>':LINE' ORDER BY TULAJ, AZON, SORSZAM"));
        q.SetParamText(QStringLiteral("YEAR"), QString::number(Year));
        q.SetParamText(QStringLiteral("LINE"), EventLineId);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const QString id = q.Fields(1).AsString().trimmed();
            rows.append({q.Fields(0).AsString().trimmed(), id});
            texts.append(id + QStringLiteral("   ") + TrimmedRight(q.Fields(2).AsString()));
        }
    } catch (const EMessageError &e) {
        QApplication::restoreOverrideCursor();
        ShowError(e.Message());
        return;
    }
    const QList<int> parents = EventTreeParents(rows);
    QList<QTreeWidgetItem *> nodes;
    for (int i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem *parent = parents.at(i) < 0 ? root : nodes.at(parents.at(i));
        nodes.append(new QTreeWidgetItem(parent, QStringList{texts.at(i)}));
    }
    QApplication::restoreOverrideCursor();
    Tree->setCurrentItem(root);
    Tree->setFocus();
    root->setExpanded(true);
}

void TFormGazdesTree::BtnValasztClick()
{
    if (!BtnValaszt->isEnabled())
        return;
    QTreeWidgetItem *node = Tree->currentItem();
    ChosenId = node ? EventIdOfNodeText(node->text(0)) : QString();
    accept();
}

void TFormGazdesTree::BtnAzonositoClick()
{
    const QString id =
        InputText(QStringLiteral("Keresés"), QStringLiteral("Gazd.esemény kód:"), QString());
    QTreeWidgetItem *node = FindAccountNode(Tree, id);
    if (!node || node == Tree->topLevelItem(0)) {
        ShowError(QStringLiteral("Nincs ilyen!"));
        return;
    }
    Tree->setCurrentItem(node);
}

void TFormGazdesTree::BtnTablazatClick()
{
    if (!BtnTablazat->isEnabled())
        return;
    TFormGazdes browser(m_company, Year, true, this);
    browser.BtnFa->setEnabled(false);
    try {
        browser.OpenTop();
        if (ExecModal(browser) == QDialog::Accepted && !browser.ChosenId.isEmpty()) {
            ChosenId = browser.ChosenId;
            accept();
            return;
        }
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    BuildTree();
}

void TFormGazdesTree::MegjelenesChanged(int index)
{
    const QString mode = index == 0 ? kTreeMode : QStringLiteral("BROWSE");
    ProgramWideSettingsFile ini;
    ini.WriteString(QStringLiteral("INI"), QStringLiteral("GEMOD"), mode);
    ini.UpdateFile();
    ProgramSettings().EventsMode = mode;
}

bool TFormGazdesTree::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F4:
        BtnTablazatClick();
        return true;
    case Qt::Key_F5:
        BtnAzonositoClick();
        return true;
    case Qt::Key_F7:
        OpenTreeFindDialog(this, Tree);
        return true;
    default:
        return false;
    }
}

} // namespace wz
