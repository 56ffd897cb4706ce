#pragma once
// TFormKivanal "Kivonat összetétel analizis": the year's short accounts as a
// tree with their balances; expanding a node draws its children as a pie
// ("Torta diagram") or, when one of them is negative, as bars ("Oszlop
// diagram"). The logic is in composition.h.

#include <QDialog>
#include <QStringList>

class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TUniSQLDatabase;

namespace wz {

class TFormKivanal : public QDialog {
public:
    explicit TFormKivanal(TUniSQLDatabase &company, QWidget *parent = nullptr);

    QSpinBox *EditEv, *EditHoTol, *EditHoig;
    QLineEdit *EditHalmozas; // "Utolsó gyüjtök halmozás:"
    QLineEdit *EditErtek;    // the value of the selected or expanded node
    QTreeWidget *TreeView1;
    QTabWidget *PageControl1;
    QChartView *PieView, *BarView;
    QLabel *LabelCeg;
    QPushButton *BtnOK, *BtnNyomtatas, *BtnBezaras, *BtnKilepes;

    void BtnOKClick();
    void EditEvChange();
    void NodeExpanded(QTreeWidgetItem *node);
    void NodeSelected(QTreeWidgetItem *node);
    void BtnNyomtatasClick();

    // The value a node shows.
    static double NodeValue(const QTreeWidgetItem *node);
    // The title lines of the last drawn node, shown on the printout only.
    QStringList TitleLines() const { return m_title; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_company;
    QStringList m_title;
    bool m_activated = false;
};

} // namespace wz
