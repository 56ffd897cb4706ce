#pragma once
// TFormGazdesTree "Gazdasági események": one year's economic events as a
// tree; the events chooser when EventsMode is "TREE", and a view of the
// events from the browser's "Fa" button.

#include <QDialog>
#include <QString>

class QComboBox;
class QKeyEvent;
class QPushButton;
class QTreeWidget;
class TUniSQLDatabase;

namespace wz {

class TFormGazdesTree : public QDialog {
public:
    explicit TFormGazdesTree(TUniSQLDatabase &company, QWidget *parent = nullptr);

    int Year = 2003;
    QString ChosenId; // empty: nothing chosen

    QTreeWidget *Tree;
    QPushButton *BtnValaszt;
    QPushButton *BtnKilepes;
    QPushButton *BtnKibont;
    QPushButton *BtnLegfelso;
    QPushButton *BtnTablazat;
    QPushButton *BtnAzonosito;
    QPushButton *BtnKeres;
    QComboBox *ComboMegjelenes; // "Alapértelmezett megjelenés"

    // Chooser: "&Választ" and "F4 &Táblázat " enabled; else only to look at.
    void SetChooser(bool chooser);

    void BuildTree();
    void BtnValasztClick();
    void BtnAzonositoClick();
    void BtnTablazatClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool FormKeyDown(QKeyEvent *e);
    void MegjelenesChanged(int index);

    TUniSQLDatabase &m_company;
};

} // namespace wz
