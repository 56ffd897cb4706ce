#pragma once
// TEUAFAOsszesito "ÁFA Összesítő": the period of an EU summary of the VAT
// bases and, as ticked boxes, what it would hold: the EU types of the VAT
// definition file of the period end's year (AFA<yyyy>E.INI in the program
// folder) and two further kinds. Confirming it computes nothing: the EU
// summary by EU tax number that gives output is TFormEUOssz.

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QCheckBox;
class QPushButton;
class QScrollArea;

namespace wz {

class TdateEdit;

// The calendar quarter before the one of `today`: first and last day.
std::pair<QDate, QDate> PreviousCalendarQuarter(const QDate &today);

// The definition file of a year, AFA<yyyy>E.INI in the program folder
// (found without regard to case).
QString EuSummaryDefinitionFile(const QString &programDir, const QString &year);
// The captions of the content boxes that the file gives (each "F" or "L"
// line of an EU type but the "F EUI" ones), the two further kinds after
// them; nothing when the file is missing. InOutError when it cannot be read.
std::optional<QStringList> EuSummaryContent(const QString &definitionFile);

class TEUAFAOsszesito : public QDialog {
public:
    explicit TEUAFAOsszesito(QWidget *parent = nullptr);

    TdateEdit *Datum1, *Datum2;
    QScrollArea *Panel2; // "Összesítés tartalma:"
    QList<QCheckBox *> Boxes;
    QPushButton *BtnSugo, *BtnOK, *BtnMegsem;

    // The period of the quarter before today's, the list built for it, the
    // focus on the period start.
    void FormActivate(const QDate &today);
    // The boxes of the period end's year; the message when its file is missing.
    void BuildList();
    // What follows OK: nothing is computed.
    void AfterOk();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ClearList();
    QString EndYear() const;

    QWidget *m_content;
    QString m_builtFor; // the period end the list was built for
    bool m_activated = false;
};

} // namespace wz
