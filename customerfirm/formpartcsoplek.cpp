#include "customerfirm/formpartcsoplek.h"

#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "customerfirm/partnergroups.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wz {

TFormPartcsoplek::TFormPartcsoplek(TUniSQLDatabase &company, int year, QWidget *parent)
    : QDialog(parent), m_company(company), m_year(year)
{
    setObjectName(QStringLiteral("FormPartcsoplek"));
    setWindowTitle(QStringLiteral("Partner Csoportok"));
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("TreeView1"));
    Tree->setHeaderHidden(true);
    Tree->addTopLevelItem(new QTreeWidgetItem(QStringList{kGroupTreeRoot}));
    BtnRendben = MakeFormButton(this, "BtnRendben", OkButtonCaption());
    BtnRendben->hide();
    BtnBezaras = MakeFormButton(this, "BtnBezaras", QStringLiteral("&Bezárás"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Kiválasztás dupla kattintással"), this));
    layout->addWidget(Tree, 1);
    layout->addLayout(MakeButtonRow({BtnRendben, BtnBezaras}));
    resize(360, 480);
    connect(Tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { TreeDblClick(item); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { TreeDblClick(Tree->currentItem()); });
    connect(BtnBezaras, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormPartcsoplek::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormPartcsoplek::FormActivate()
{
    QTreeWidgetItem *root = Tree->topLevelItem(0);
    qDeleteAll(root->takeChildren());
    m_chosen.reset();
    try {
        for (const PartnerGroup &g : ReadPartnerGroups(m_company, m_year)) {
            auto *node = new QTreeWidgetItem(root, QStringList{g.group});
            for (const QString &member : g.members)
                new QTreeWidgetItem(node, QStringList{member});
        }
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    root->setExpanded(true);
}

void TFormPartcsoplek::TreeDblClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    QTreeWidgetItem *group = item->childCount() > 0 || !item->parent() ? item : item->parent();
    // The root names no group: choosing it leaves the list as it is.
    if (group->parent())
        m_chosen = group->text(0);
    else
        m_chosen.reset();
    accept();
}

} // namespace wz
