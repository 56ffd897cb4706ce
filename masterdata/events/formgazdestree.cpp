#include "masterdata/events/formgazdestree.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/common/listcolumns.h"
#include "masterdata/events/economicevents.h"
#include "masterdata/events/eventtree.h"
#include "masterdata/events/formgazdes.h"

#include <QPushButton>
#include <QTreeWidget>

namespace wz {

namespace {

const QString kRootText = QStringLiteral(" Gazdasági események");
const QString kTreeMode = QStringLiteral("TREE");

} // namespace

TFormGazdesTree::TFormGazdesTree(TUniSQLDatabase &company, QWidget *parent)
    : TTreeForm(company,
                {kRootText, "BtnLegfelso", QStringLiteral("Legfelső szint"), "BtnAzonosito",
                 QStringLiteral("F5 &Azonositó"), QStringLiteral("Gazd.esemény kód:")},
                ProgramSettings().EventsMode == kTreeMode, parent),
      BtnLegfelso(m_btnTop), BtnAzonosito(m_btnCode)
{
    setObjectName(QStringLiteral("FormGazdesTree"));
    setWindowTitle(QStringLiteral("Gazdasági események"));
    SetChooser(false);
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
}

void TFormGazdesTree::SetChooser(bool chooser)
{
    BtnTablazat->setEnabled(chooser);
}

void TFormGazdesTree::LoadTree(QTreeWidgetItem *root)
{
    TUniSQLQuery q;
    q.SetDatabase(&m_company);
    q.SetSQL(QStringLiteral("SELECT TULAJ, AZON, SZOVEG FROM GAZDES WHERE EV=:YEAR"
                            " AND AZON<>':LINE' ORDER BY TULAJ, AZON, SORSZAM"));
    q.SetParamText(QStringLiteral("YEAR"), QString::number(Year));
    q.SetParamText(QStringLiteral("LINE"), EventLineId);
    q.Open();
    QList<EventTreeRow> rows;
    QStringList texts;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString id = q.Fields(1).AsString().trimmed();
        rows.append({q.Fields(0).AsString().trimmed(), id});
        texts.append(id + QStringLiteral("   ") + TrimmedRight(q.Fields(2).AsString()));
    }
    HangTreeNodes(root, EventTreeParents(rows), texts);
}

void TFormGazdesTree::SelectStart(QTreeWidgetItem *root)
{
    Tree->setCurrentItem(root);
}

void TFormGazdesTree::TakeNode(QTreeWidgetItem *node)
{
    ChosenId = node ? EventIdOfNodeText(node->text(0)) : QString();
}

bool TFormGazdesTree::RunTable()
{
    TFormGazdes browser(m_company, Year, true, this);
    browser.BtnFa->setEnabled(false);
    try {
        browser.OpenTop();
        if (ExecModal(browser) == QDialog::Accepted && !browser.ChosenId.isEmpty()) {
            ChosenId = browser.ChosenId;
            return true;
        }
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    return false;
}

void TFormGazdesTree::SaveDisplayMode(int index)
{
    const QString mode = index == 0 ? kTreeMode : QStringLiteral("BROWSE");
    ProgramWideSettingsFile ini;
    ini.WriteString(QStringLiteral("INI"), QStringLiteral("GEMOD"), mode);
    ini.UpdateFile();
    ProgramSettings().EventsMode = mode;
}

} // namespace wz
