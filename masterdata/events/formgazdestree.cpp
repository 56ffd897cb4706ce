#include "masterdata/events/formgazdestree.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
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
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kRootText = QStringLiteral(" Gazdasági események");
const QString kTreeMode = QStringLiteral("TREE");

} // namespace

TFormGazdesTree::TFormGazdesTree(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormGazdesTree"));
    setWindowTitle(QStringLiteral("Gazdasági események"));
    BtnValaszt = MakeFormButton(this, "BtnValaszt", QStringLiteral("&Választ"));
    BtnKilepes = MakeFormButton(this, "BtnKilepes", QStringLiteral("&Kilépés"));
    BtnKibont = MakeFormButton(this, "BtnKibont", QStringLiteral("&Mindent kibont"));
    BtnLegfelso = MakeFormButton(this, "BtnLegfelso", QStringLiteral("Legfelső szint"));
    BtnTablazat = MakeFormButton(this, "BtnTablazat", QStringLiteral("F4 &Táblázat "));
    BtnAzonosito = MakeFormButton(this, "BtnAzonosito", QStringLiteral("F5 &Azonositó"));
    BtnKeres = MakeFormButton(this, "BtnKeres", QStringLiteral("F7 K&eres"));
    Tree = LayOutTreeForm(this,
                          {BtnValaszt, BtnKibont, BtnLegfelso, BtnTablazat, BtnAzonosito, BtnKeres},
                          BtnKilepes, ProgramSettings().EventsMode == kTreeMode, ComboMegjelenes);

    connect(BtnValaszt, &QPushButton::clicked, this, [this] { BtnValasztClick(); });
    connect(BtnKilepes, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnKibont, &QPushButton::clicked, Tree, &QTreeWidget::expandAll);
    connect(BtnLegfelso, &QPushButton::clicked, this, [this] { ShowTreeTopLevel(Tree); });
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
    HangTreeNodes(root, EventTreeParents(rows), texts);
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
    GoToCodeNode(Tree, QStringLiteral("Gazd.esemény kód:"));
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
