#pragma once
// TFormGazdesTree "Gazdasági események": one year's economic events as a
// tree; the events chooser when EventsMode is "TREE", and a view of the
// events from the browser's "Fa" button.

#include "masterdata/accounts/fksztree.h"

#include <QString>

namespace wz {

class TFormGazdesTree : public TTreeForm {
public:
    explicit TFormGazdesTree(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QString ChosenId; // empty: nothing chosen

    QPushButton *BtnLegfelso;
    QPushButton *BtnAzonosito;

    // Chooser: "F4 &Táblázat " enabled; else the tree is only looked at
    // and "&Választ" closes it as well.
    void SetChooser(bool chooser);

    void BtnAzonositoClick() { GoToCode(); }

protected:
    void LoadTree(QTreeWidgetItem *root) override;
    void SelectStart(QTreeWidgetItem *root) override;
    void TakeNode(QTreeWidgetItem *node) override;
    bool RunTable() override;
    void SaveDisplayMode(int index) override;
};

} // namespace wz
