#pragma once
// TfrmMellekl "Mellékletek": the attachment rows of one voucher. A grid of
// the rows (code, from, to) with "F4 Módosit", "Insert Felvitel",
// "DEL Törlés" and "&Kilép", and an edit panel with the code, "Azon.-tól",
// "Azon.-ig", "&Rendben" and "&Mégsem". In browse mode the grid works and
// the panel is disabled; in edit mode the other way round.
//
// The window holds no table lock while it is shown: each post takes the
// lock only for the numbering of its row (attachmentstore.h).

#include "core/attachments/attachmentstore.h"
#include "core/sql/unisqltable.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace wz {

class TDataSetModel;

class TfrmMellekl : public QDialog {
public:
    enum class Mode { Browse, Edit, Append };

    // The rules of the session and the voucher; the default code is that
    // of the rule matched for the voucher (or of the first rule).
    TfrmMellekl(TUniSQLDatabase &db, const TAttachmentRules &rules, const VoucherKey &key,
                const QString &defaultCode, QWidget *parent = nullptr);
    ~TfrmMellekl() override;

    // Opens the voucher's rows, shows the first and counts the forms.
    void OpenRows();
    bool HasRows() const { return !Table.IsEmpty(); }

    void ModifyRow();
    void AppendRow();
    void DeleteRow();
    void ConfirmEdit();
    void CancelEdit();
    Mode EditMode() const { return m_mode; }

    TUniSQLTable Table;
    TDataSetModel *Model;
    QTableView *Grid;
    QFrame *PanelGrid;
    QFrame *PanelEdit;
    QLabel *LabelBizonylat;
    QLabel *LabelDb;
    QComboBox *ComboKod;
    QLineEdit *EditTol;
    QLineEdit *EditIg;
    QPushButton *BtnModosit;
    QPushButton *BtnFelvitel;
    QPushButton *BtnTorles;
    QPushButton *BtnKilep;
    QPushButton *BtnRendben;
    QPushButton *BtnMegsem;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool FormKeyDown(QKeyEvent *e);
    void SetMode(Mode mode);
    void ShowRow();
    void ShowCode(const QString &code);
    void CodeLeft();
    void CountForms();
    void Reload();
    void GridRowChanged(int row);
    void Refuse(QWidget *field, const QString &text, const QString &detail = QString());

    TUniSQLDatabase &m_db;
    const TAttachmentRules &m_rules;
    VoucherKey m_key;
    QString m_defaultCode;
    Mode m_mode = Mode::Browse;
    bool m_syncing = false;
};

} // namespace wz
