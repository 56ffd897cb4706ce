#pragma once
// The two letter forms of option program B: "Egyenleg közlő levél"
// (TFormEgykozlo) and "Felszólító levél" (TFormFelszolito). Both gather their
// fields into LetterParams, run CollectLetterItems and hand the written
// letter to the report printer.

#include "optionb/letters/balanceletters.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TUniSQLDatabase;

namespace wz {

class TLetterForm : public QDialog {
public:
    QCheckBox *ChkBoxVevo, *ChkBoxSzall, *ChkBoxAzonositatlan;
    QLineEdit *EditPazon;
    QPushButton *BtnPartnerval;
    QLabel *LabelPartner;
    QSpinBox *EditEv1, *EditEv2;
    QDateEdit *dateEditesed, *dateEditteljdat, *dateEditmost;
    QComboBox *CBNyelv, *CBPenznem;
    QCheckBox *chbBontott, *chbOrderByPnev;
    QLineEdit *edtFizmodok;
    QSpinBox *speMoratorium;
    QPushButton *BtnOK, *BtnFrmEdit, *BtnClose;

    LetterParams Params() const;
    QString Language() const;
    void EditPazonExit();
    void BtnPartnervalClick();
    // The run; false when nothing was printed.
    bool BtnOKClick();
    void BtnFrmEditClick();

    // The report printer on a data file and two folders; the template
    // editor on a file. Tests put stand-ins here.
    std::function<void(const QString &dataFile, const QString &folderA, const QString &folderB)>
        RunPrinter;
    std::function<void(const QString &templateFile)> EditTemplate;
    std::function<QString()> ChoosePartnerStep;

protected:
    TLetterForm(TUniSQLDatabase &company, bool reminder, QWidget *parent);
    void keyPressEvent(QKeyEvent *event) override;
    virtual QString TemplateName() const = 0;
    virtual QString TemplateToEdit() const = 0;
    virtual void BeforeRun() {}

    TUniSQLDatabase &m_db;
    bool m_reminder;
};

class TFormEgykozlo : public TLetterForm {
public:
    explicit TFormEgykozlo(TUniSQLDatabase &company, QWidget *parent = nullptr);
    ~TFormEgykozlo() override;

    void FormActivate();
    void FormClose();
    void CBNyelvChange();
    void ReadSettings();
    void WriteSettings() const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    QString TemplateName() const override;
    QString TemplateToEdit() const override;
    void BeforeRun() override { WriteSettings(); }

private:
    bool m_activated = false;
    bool m_overrideHeld = false;
    QString m_savedOverride, m_savedDefinitionFolder;
};

class TFormFelszolito : public TLetterForm {
public:
    explicit TFormFelszolito(TUniSQLDatabase &company, QWidget *parent = nullptr);

protected:
    QString TemplateName() const override;
    QString TemplateToEdit() const override;
};

} // namespace wz
