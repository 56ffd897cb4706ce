#include "core/progress/progressdisplay.h"

#include "core/forms/formwidgets.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

namespace wz {

TprogressDisplay::TprogressDisplay(QWidget *ownerForm) : owner(ownerForm)
{
    SetVisible(false);
}

TprogressDisplay::~TprogressDisplay()
{
    RemovePanel();
}

void TprogressDisplay::AddStep(const QString &text)
{
    steps << text;
}

void TprogressDisplay::Colour(QLabel *label, const QColor &colour) const
{
    if (colour.isValid())
        SetTextColour(label, colour);
}

void TprogressDisplay::CentreLabel(QLabel *label) const
{
    label->adjustSize();
    label->move((panel->width() - label->width()) / 2, label->y());
}

void TprogressDisplay::Show()
{
    RemovePanel();
    current = 0;
    if (!owner)
        return;
    panel = new QFrame(owner);
    panel->hide();
    panel->setObjectName(QStringLiteral("ProgressPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);

    QFont font(FontName, FontSize);
    auto *caption = new QLabel(Caption, panel);
    caption->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = font;
    bold.setBold(true);
    caption->setFont(bold);
    Colour(caption, CaptionColor);
    caption->adjustSize();
    caption->move(0, 8);

    int widest = caption->width();
    int bottom = caption->y() + caption->height();
    for (int n = 0; n < steps.size(); ++n) {
        auto *label = new QLabel(steps[n], panel);
        label->setObjectName(QStringLiteral("lbl%1").arg(n));
        label->setFont(font);
        Colour(label, StepColor);
        label->adjustSize();
        label->move(0, n * (label->height() + 2) + caption->y() + caption->height() + 12);
        widest = std::max(widest, label->width());
        bottom = label->y() + label->height();
    }
    panel->resize(widest + 24, bottom + 8);
    panel->move((owner->width() - panel->width()) / 2, (owner->height() - panel->height()) / 2);

    SetVisible(true);
    CentreLabel(caption);
    for (int n = 0; n < steps.size(); ++n)
        CentreLabel(StepLabel(n));
    if (!steps.isEmpty())
        Colour(StepLabel(0), CurrentStepColor);
    panel->raise();
    owner->repaint();
}

QLabel *TprogressDisplay::StepLabel(int step) const
{
    if (!panel || step < 0 || step >= steps.size())
        return nullptr;
    return panel->findChild<QLabel *>(QStringLiteral("lbl%1").arg(step),
                                      Qt::FindDirectChildrenOnly);
}

void TprogressDisplay::NextStep()
{
    if (current >= steps.size())
        return;
    if (QLabel *done = StepLabel(current)) {
        Colour(done, DoneColor);
        done->repaint();
    }
    if (QLabel *next = StepLabel(current + 1)) {
        Colour(next, CurrentStepColor);
        next->repaint();
    }
    ++current;
}

QString TprogressDisplay::GetStepText() const
{
    const QLabel *label = StepLabel(current);
    return label ? label->text() : QString();
}

void TprogressDisplay::SetStepText(const QString &text)
{
    QLabel *label = StepLabel(current);
    if (!label)
        return;
    label->setText(text);
    CentreLabel(label);
    panel->repaint();
}

void TprogressDisplay::SetVisible(bool flag)
{
    visible = flag;
    if (!panel)
        return;
    panel->setVisible(flag);
    panel->repaint();
}

void TprogressDisplay::RemovePanel()
{
    // The labels go with the panel.
    delete panel.data();
    panel = nullptr;
}

} // namespace wz
