// The step list of a long run, offscreen: the panel's labels, their colours
// as the steps go on, and the busy state of a form.
#include "core/progress/formbusy.h"
#include "core/progress/progressdisplay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QTest>

using namespace wz;

namespace {

QColor TextColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

QLabel *Label(TprogressDisplay &p, const char *name)
{
    return p.Panel()->findChild<QLabel *>(QString::fromLatin1(name));
}

} // namespace

TEST(ProgressDisplay, StepsTurnRedThenGreen)
{
    QDialog form;
    form.resize(600, 400);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QColor normal = QLabel().palette().color(QPalette::WindowText);

    TprogressDisplay progress(&form);
    EXPECT_FALSE(progress.Visible());
    progress.AddStep(QStringLiteral("Tételek olvasása"));
    progress.AddStep(QStringLiteral("Összesítés"));
    progress.AddStep(QStringLiteral("Lista írása a nyomtatóprogramnak"));
    progress.Show();

    QFrame *panel = progress.Panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(progress.Visible());
    // The caption first, then step n as child n + 1.
    const QObjectList children = panel->children();
    ASSERT_EQ(children.size(), 4);
    EXPECT_EQ(children[0]->objectName(), "lblCaption");
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(children[n + 1]->objectName(), QStringLiteral("lbl%1").arg(n));
    QLabel *caption = Label(progress, "lblCaption");
    EXPECT_EQ(caption->text(), "FELDOLGOZÁS FOLYAMATBAN..");
    EXPECT_EQ(TextColour(caption), QColor(Qt::blue));
    EXPECT_TRUE(caption->font().bold());

    // Centred on the form, each label centred in the panel, steps below the caption.
    EXPECT_EQ(panel->x(), (form.width() - panel->width()) / 2);
    EXPECT_EQ(panel->y(), (form.height() - panel->height()) / 2);
    int widest = 0;
    for (const QLabel *l : panel->findChildren<QLabel *>())
        widest = std::max(widest, l->width());
    EXPECT_EQ(panel->width(), widest + 24);
    QLabel *last = Label(progress, "lbl2");
    EXPECT_EQ(panel->height(), last->y() + last->height() + 8);
    EXPECT_EQ(Label(progress, "lbl0")->y(), caption->y() + caption->height() + 12);
    for (const char *name : {"lblCaption", "lbl0", "lbl1"}) {
        QLabel *l = Label(progress, name);
        EXPECT_LE(std::abs(l->x() + l->width() / 2 - panel->width() / 2), 1) << name;
    }

    const QColor red(Qt::red), green(0, 128, 0);
    auto colours = [&] {
        return QList<QColor>{TextColour(Label(progress, "lbl0")),
                             TextColour(Label(progress, "lbl1")),
                             TextColour(Label(progress, "lbl2"))};
    };
    EXPECT_EQ(colours(), QList<QColor>({red, normal, normal}));
    EXPECT_EQ(progress.GetStepText(), "Tételek olvasása");
    progress.NextStep();
    EXPECT_EQ(colours(), QList<QColor>({green, red, normal}));

    // A running counter in the current step's line, centred again.
    progress.SetStepText(QStringLiteral("12 / 340"));
    EXPECT_EQ(progress.GetStepText(), "12 / 340");
    QLabel *counter = Label(progress, "lbl1");
    EXPECT_LE(std::abs(counter->x() + counter->width() / 2 - panel->width() / 2), 1);

    progress.NextStep();
    progress.NextStep();
    EXPECT_EQ(colours(), QList<QColor>({green, green, green}));
    EXPECT_EQ(progress.GetStepText(), QString());
    progress.NextStep(); // once more than there are steps: nothing
    progress.SetStepText(QStringLiteral("x"));
    EXPECT_EQ(colours(), QList<QColor>({green, green, green}));
    EXPECT_EQ(progress.CurrentStep(), 3);

    progress.SetVisible(false);
    EXPECT_FALSE(panel->isVisible());
    // Shown again: a new panel, the first step current.
    progress.Show();
    EXPECT_EQ(form.findChildren<QFrame *>(QStringLiteral("ProgressPanel")).size(), 1);
    EXPECT_EQ(colours(), QList<QColor>({red, normal, normal}));
}

TEST(ProgressDisplay, FreeingTheDisplayRemovesThePanel)
{
    QDialog form;
    {
        TprogressDisplay progress(&form);
        progress.Show(); // no steps: the caption alone
        ASSERT_TRUE(progress.Panel());
        EXPECT_EQ(progress.GetStepText(), QString());
        progress.NextStep();
        EXPECT_EQ(form.findChildren<QFrame *>(QStringLiteral("ProgressPanel")).size(), 1);
    }
    EXPECT_TRUE(form.findChildren<QFrame *>(QStringLiteral("ProgressPanel")).isEmpty());
    EXPECT_TRUE(form.findChildren<QLabel *>().isEmpty());
}

TEST(FormBusy, HourglassMenusAndInnerPanels)
{
    QMainWindow form;
    QAction *file = form.menuBar()->addMenu(QStringLiteral("&Fájl"))->menuAction();
    auto *central = new QWidget(&form);
    form.setCentralWidget(central);
    auto *box = new QGroupBox(QStringLiteral("Adatok"), central);
    auto *edit = new QLineEdit(box);
    auto *inner = new QFrame(box);
    auto *area = new QScrollArea(central);
    auto *sheet = new QWidget;
    area->setWidget(sheet);
    auto *top = new QLineEdit(central);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    SetFormBusy(&form, true);
    EXPECT_FALSE(file->isEnabled());
    for (QWidget *w : QList<QWidget *>{central, box, inner, area, sheet})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(edit->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(top->cursor().shape(), Qt::WaitCursor);
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetFormBusy(&form, true); // twice busy, once back
    SetFormBusy(&form, false);
    EXPECT_TRUE(file->isEnabled());
    for (QWidget *w : QList<QWidget *>{central, box, inner, area, sheet, edit})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(edit->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(QApplication::overrideCursor());

    // A panel alone: it is disabled, and the screen keeps its normal cursor.
    SetFormBusy(box, true);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(central->isEnabled());
    EXPECT_FALSE(QApplication::overrideCursor());
    SetFormBusy(box, false);
    EXPECT_TRUE(box->isEnabled());
}
