// The data-aware code field: a field whose value must be one of the codes of
// another table (a county, a manager). It shows the code, the code's name in
// an optional label beside it and in its own tooltip, and offers the list of
// codes in the chooser "Kód választás", opened by F2, the Down and Up arrows
// or its "F2" button.
//
//     manager->SetDataSource(&source);   manager->SetDataField("MANAGER");
//     manager->KodDataSet = &operators;  // any dataset; read once
//     manager->KodID = "KOD";  manager->KodName = "MEGN";
//     manager->Kodnamelabel = labelName;
//
// A code that is not in the list is allowed: the label and tooltip are then
// empty.
#pragma once

#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbedit.h"
#include "core/forms/formkeyboard.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QToolButton>

class QLabel;
class QListWidget;
class Tunisqldataset;

namespace wz {

// The "F2" button at the right edge of the code field.
class TDBKodButton : public QToolButton {
    Q_OBJECT
public:
    explicit TDBKodButton(QWidget *parent);
    // As high as the edit, 15 pixels wider than high, at its right edge.
    void PlaceIn(QLineEdit *edit);
};

class TDBKODEdit : public TDBEditBase, public CodeChooserField {
    Q_OBJECT
public:
    explicit TDBKODEdit(QWidget *parent = nullptr);

    QPointer<Tunisqldataset> KodDataSet;
    QString KodID;
    QString KodName;
    QPointer<QLabel> Kodnamelabel;

    TDBKodButton *Button() const { return button_; }

    // Fills the code and name lists once (see Codes()); painting does it too.
    void FillLists();
    const QStringList &Codes() const { return codes_; }
    const QStringList &Names() const { return names_; }
    int CodeSize() const { return codeSize_; }
    int NameSize() const { return nameSize_; }

    // The place of a code in the list, letter case ignored as the list
    // compares; -1 when it is not there.
    int IndexOfCode(const QString &code) const;
    // The name of the typed code (letter case ignored), empty when it is
    // not in the list.
    QString NameOfCode(const QString &code) const;

    // Shows the name of the code in the label and the tooltip (done on every
    // change of the text and every repaint).
    void ShowCodeName();

    // The chooser, as the button opens it.
    void OpenChooser() override;

signals:
    // The chooser was closed (the button's click event of old).
    void ButtonClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TDBKodButton *button_ = nullptr;
    QStringList codes_;
    QStringList names_;
    int codeSize_ = 0;
    int nameSize_ = 0;
};

// "Kód választás": the codes and names in a fixed-width list. Double-click
// and Enter (released, with a non-empty list) choose, Esc cancels.
class TFormKodval : public QDialog {
    Q_OBJECT
public:
    explicit TFormKodval(QWidget *owner = nullptr);

    QListWidget *ListBox;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

} // namespace wz
