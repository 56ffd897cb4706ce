#pragma once
// TfrmPluginEditor ("Plugin Szerkesztő"): keeps the list of PLUGIN.INI. The
// file is rewritten after every change, not only when the editor closes.

#include "mainwindow/plugins.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace wz {

class TfrmPluginEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPluginEditor(QWidget *parent = nullptr);

    QWidget *PanelGrid;
    QWidget *PanelEdit;
    QTableWidget *Grid; // "Modul neve", "Futtatható állomány", "Vár"; one empty row last
    QLineEdit *EditNev;
    QLineEdit *EditFile;
    QCheckBox *CheckVar;
    QPushButton *BtnModosit, *BtnFelvitel, *BtnTorles, *BtnFel, *BtnLe, *BtnKilepes;
    QPushButton *BtnRendben, *BtnMegsem, *BtnF2;

    void LoadGrid();
    void SaveGrid();

    void BtnModositClick();
    void BtnFelvitelClick();
    void BtnTorlesClick();
    void BtnFelClick();
    void BtnLeClick();
    void BtnRendbenClick();
    void BtnMegsemClick();
    void BtnF2Click();

    const QList<PluginRow> &Rows() const { return m_rows; }

private:
    bool FormKeyDown(QKeyEvent *e);
    void ShowRows();
    void ShowRow(int row);
    void SelectRow(int row);
    int SelectedRow() const;
    bool IsEntryRow(int row) const { return row >= 0 && row < m_rows.size(); }
    void SetEditing(bool editing);
    void SwapWith(int offset);

    QList<PluginRow> m_rows;
    int m_editRow = -1;
};

} // namespace wz
