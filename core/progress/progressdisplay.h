// The step list of a long run: a panel in the middle of the form with a
// caption and one line per step, the current step red, the finished ones
// green. The handler that runs the job makes it, and frees it also when the
// job fails.
//
//     TprogressDisplay progress(this);
//     progress.AddStep("Tételek olvasása");
//     progress.AddStep("Lista írása");
//     progress.Show();
//     ...
//     progress.NextStep();
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QWidget;

namespace wz {

class TprogressDisplay {
public:
    explicit TprogressDisplay(QWidget *owner);
    ~TprogressDisplay();
    TprogressDisplay(const TprogressDisplay &) = delete;
    TprogressDisplay &operator=(const TprogressDisplay &) = delete;

    // Takes effect at the next Show.
    void AddStep(const QString &text);
    // Builds the panel anew and shows it, the first step current.
    void Show();
    // The current step is done, the next one becomes current; nothing once
    // every step is done.
    void NextStep();
    // The current step's line; empty when every step is done.
    QString GetStepText() const;
    void SetStepText(const QString &text);
    void SetVisible(bool visible);
    void RemovePanel();

    bool Visible() const { return visible; }
    int CurrentStep() const { return current; }
    QFrame *Panel() const { return panel; }

    QString FontName = QStringLiteral("MS Sans Serif");
    int FontSize = 10;
    QColor StepColor; // invalid: the label's own colour
    QColor CurrentStepColor = Qt::red;
    QColor DoneColor = QColor(0, 128, 0); // the class library's green
    QColor CaptionColor = Qt::blue;
    QString Caption = QStringLiteral("FELDOLGOZÁS FOLYAMATBAN..");

private:
    QLabel *StepLabel(int step) const;
    void Colour(QLabel *label, const QColor &colour) const;
    void CentreLabel(QLabel *label) const;

    QPointer<QWidget> owner;
    QPointer<QFrame> panel;
    QStringList steps;
    int current = 0;
    bool visible = false;
};

} // namespace wz
