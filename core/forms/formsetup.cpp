#include "core/forms/formsetup.h"

#include "core/forms/formhooks.h"
#include "core/forms/formkeyboard.h"
#include "core/settings/stylesettings.h"
#include "core/forms/windowstack.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPalette>
#include <QPrinterInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>

#include <cmath>

namespace wz {

namespace {

const char kHelpContext[] = "HelpContext";
const char kHelpHooked[] = "wzHelpHooked";

bool g_colorsOn = true;
double g_fontFactor = 1.0; // 96 / the pixels per inch of the last form scaled

int Round(double v)
{
    return int(std::nearbyint(v)); // to nearest, halves to even
}

double SizeFactor()
{
    if (StyleSettings().GrSzorzo > 0)
        return StyleSettings().GrSzorzo;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return (screen ? screen->geometry().width() : 800) / 800.0;
}

// The first Qt class a widget is made of tells what it is to the set-up.
QByteArray QtClassOf(const QWidget *w)
{
    const QMetaObject *m = w->metaObject();
    while (m && !(m->className()[0] == 'Q' && QByteArray(m->className()).size() > 1 &&
                  QChar(m->className()[1]).isUpper()))
        m = m->superClass();
    return m ? QByteArray(m->className()) : QByteArray();
}

bool IsPanel(const QWidget *w)
{
    const QByteArray c = QtClassOf(w);
    return c == "QWidget" || c == "QFrame" || qobject_cast<const QScrollArea *>(w) ||
           qobject_cast<const QSplitter *>(w) || qobject_cast<const QStackedWidget *>(w);
}

bool IsImage(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    return label && !label->pixmap().isNull();
}

void SetBackground(QWidget *w, const QColor &colour, bool fill)
{
    if (!colour.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    if (fill)
        w->setAutoFillBackground(true);
}

QList<QWidget *> ChildControls(const QWidget *w)
{
    return w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

void ScaleChildren(const QWidget *w, int colour, int fontColour)
{
    const QList<QWidget *> children = ChildControls(w);
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (!(*it)->isWindow())
            ScaleControl(*it, colour, fontColour);
}

void ScaleGeometry(QWidget *w, double f)
{
    if (f == 1.0)
        return;
    if (w->isWindow()) {
        if (w->testAttribute(Qt::WA_Moved))
            w->move(Round(w->x() * f), Round(w->y() * f));
        if (w->testAttribute(Qt::WA_Resized))
            w->resize(Round(w->width() * f), Round(w->height() * f));
        return;
    }
    const QWidget *parent = w->parentWidget();
    if (parent && !parent->layout()) {
        // Placed by hand: top, left, height, width.
        const int top = Round(w->y() * f);
        const int left = Round(w->x() * f);
        const int height = Round(w->height() * f);
        const int width = Round(w->width() * f);
        w->setGeometry(left, top, width, height);
        return;
    }
    // Placed by a layout: only sizes the form fixed itself grow.
    const QSize min = w->minimumSize();
    if (!min.isNull())
        w->setMinimumSize(Round(min.width() * f), Round(min.height() * f));
    const QSize max = w->maximumSize();
    if (max.width() < QWIDGETSIZE_MAX || max.height() < QWIDGETSIZE_MAX)
        w->setMaximumSize(max.width() < QWIDGETSIZE_MAX ? Round(max.width() * f) : QWIDGETSIZE_MAX,
                          max.height() < QWIDGETSIZE_MAX ? Round(max.height() * f)
                                                         : QWIDGETSIZE_MAX);
}

void ScaleFont(QWidget *w, double f)
{
    const double fontScale = StyleSettings().FontSzorzo > 0 ? StyleSettings().FontSzorzo : f;
    if (fontScale == 1.0 && g_fontFactor == 1.0)
        return;
    QFont font = w->font();
    if (font.pointSizeF() > 0) {
        const int size = Round(Round(font.pointSizeF() * fontScale) * g_fontFactor);
        if (size != font.pointSizeF() && size > 0) {
            font.setPointSize(size);
            w->setFont(font);
        }
    } else if (font.pixelSize() > 0) {
        const int size = Round(Round(font.pixelSize() * fontScale) * g_fontFactor);
        if (size != font.pixelSize() && size > 0) {
            font.setPixelSize(size);
            w->setFont(font);
        }
    }
}

void HelpButtonClick(QAbstractButton *button)
{
    QWidget *form = button->window();
    if (formstack::IsStacked(form))
        ShowHelpFile(formstack::HelpFileOf(form), HelpContextOf(button));
}

} // namespace

void ScaleControl(QWidget *control, int colour, int fontColour)
{
    if (!control || IsImage(control))
        return;
    const double f = SizeFactor();
    const QColor back = ColorFromNumber(colour);
    const QColor fore = ColorFromNumber(fontColour);

    if (control->isWindow()) {
        if (g_colorsOn)
            SetBackground(control, back, false);
        const int dpi = control->logicalDpiY();
        g_fontFactor = dpi > 0 ? 96.0 / dpi : 1.0;
        ScaleChildren(control, colour, fontColour);
    } else if (auto *tabs = qobject_cast<QTabWidget *>(control)) {
        for (int i = 0; i < tabs->count(); ++i)
            ScaleChildren(tabs->widget(i), colour, fontColour);
    } else if (auto *scroll = qobject_cast<QScrollArea *>(control)) {
        if (g_colorsOn)
            SetBackground(control, back, true);
        if (scroll->widget())
            ScaleControl(scroll->widget(), colour, fontColour);
    } else if (qobject_cast<QGroupBox *>(control) || IsPanel(control)) {
        if (g_colorsOn)
            SetBackground(control, back, true);
        ScaleChildren(control, colour, fontColour);
    } else if (qobject_cast<QToolBar *>(control)) {
        ScaleChildren(control, colour, fontColour);
    }

    ScaleGeometry(control, f);
    ScaleFont(control, f);

    if (g_colorsOn) {
        if (qobject_cast<QAbstractButton *>(control)) {
            // The disabled group keeps the palette's own colour, so that a
            // disabled button looks disabled.
            const QColor text = ColorFromNumber(clBtnText);
            QPalette p = control->palette();
            p.setColor(QPalette::Active, QPalette::ButtonText, text);
            p.setColor(QPalette::Inactive, QPalette::ButtonText, text);
            control->setPalette(p);
        } else if (qobject_cast<QLabel *>(control)) {
            QPalette p = control->palette();
            if (back.isValid())
                p.setColor(QPalette::Window, back);
            if (fore.isValid())
                p.setColor(QPalette::WindowText, fore);
            control->setPalette(p);
        }
    }

    auto *button = qobject_cast<QAbstractButton *>(control);
    if (button && button->property("HelpButton").toBool() &&
        !button->property(kHelpHooked).toBool()) {
        button->setProperty(kHelpHooked, true);
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [button] { HelpButtonClick(button); });
    }
}

void PrepareForm(QWidget *form, int colour, int fontColour)
{
    if (!form)
        return;
    formstack::EnsureStarted();
    if (form->isWindow() && form->objectName().isEmpty()) {
        QString name = QString::fromLatin1(form->metaObject()->className());
        name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
        if (name.size() > 1 && name.startsWith(QLatin1Char('T')))
            name.remove(0, 1);
        form->setObjectName(name);
    }
    struct ColorsBackOn {
        ~ColorsBackOn() { g_colorsOn = true; }
    } colorsBackOn;
    ScaleControl(form, colour, fontColour);
    if (form->isWindow()) {
        EnableFormKeyboard(form);
        formstack::PlaceForm(form);
        if (formHooks().translate)
            formHooks().translate(form);
    }
}

void PrepareFormKeepColors(QWidget *form)
{
    g_colorsOn = false;
    PrepareForm(form, 0, 0);
}

void FitHeightToContents(QWidget *form)
{
    if (QLayout *layout = form->layout())
        layout->activate();
    const int wanted = std::max(form->sizeHint().height(), form->minimumHeight());
    if (!form->isMaximized() && form->height() > wanted)
        form->resize(form->width(), wanted);
}

QSize ControlExtent(QWidget *control)
{
    if (!control)
        return QSize(0, 0);
    const QList<QWidget *> children = ChildControls(control);
    const bool leaf = children.isEmpty() || qobject_cast<QLabel *>(control) ||
                      qobject_cast<QScrollArea *>(control) || qobject_cast<QLineEdit *>(control);
    if (leaf && !control->isWindow())
        return QSize(std::abs(control->x()) + control->width(),
                     std::abs(control->y()) + control->height());
    int width = control->width();
    int height = control->height();
    for (QWidget *child : children) {
        if (child->isWindow() || child->isHidden())
            continue;
        const QSize e = ControlExtent(child);
        width = qMax(width, e.width());
        height = qMax(height, e.height());
    }
    if (!control->isWindow()) {
        width = std::abs(width + control->x());
        height = std::abs(height + control->y());
    }
    return QSize(width, height);
}

void SetHelpContext(QWidget *form, int context)
{
    if (!form)
        return;
    form->setProperty(kHelpContext, context);
    for (QWidget *w : form->findChildren<QWidget *>())
        if (HelpContextOf(w) == 0)
            w->setProperty(kHelpContext, context);
    // Top-level menu items without a context of their own get the form's.
    for (QMenuBar *bar : form->findChildren<QMenuBar *>())
        for (QAction *a : bar->actions())
            if (a->property(kHelpContext).toInt() == 0)
                a->setProperty(kHelpContext, context);
}

int HelpContextOf(const QWidget *widget)
{
    return widget ? widget->property(kHelpContext).toInt() : 0;
}

QString SelectedPrinterName()
{
    const int index = StyleSettings().PRINTERNO;
    if (index >= 0) {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        if (index < printers.size())
            return printers.at(index).printerName();
    }
    return QPrinterInfo::defaultPrinterName();
}

QColor ColorFromNumber(int number)
{
    const quint32 n = quint32(number);
    if (n & 0x80000000u) {
        // Windows system colour indices, by the palette role that plays the part here.
        struct Role {
            QPalette::ColorGroup group;
            QPalette::ColorRole role;
        };
        static const Role roles[] = {
            {QPalette::Active, QPalette::Button},            // 0 scroll bar
            {QPalette::Active, QPalette::Window},            // 1 desktop
            {QPalette::Active, QPalette::Highlight},         // 2 active caption
            {QPalette::Inactive, QPalette::Highlight},       // 3 inactive caption
            {QPalette::Active, QPalette::Window},            // 4 menu
            {QPalette::Active, QPalette::Base},              // 5 window
            {QPalette::Active, QPalette::Shadow},            // 6 window frame
            {QPalette::Active, QPalette::WindowText},        // 7 menu text
            {QPalette::Active, QPalette::WindowText},        // 8 window text
            {QPalette::Active, QPalette::HighlightedText},   // 9 caption text
            {QPalette::Active, QPalette::Window},            // 10 active border
            {QPalette::Active, QPalette::Window},            // 11 inactive border
            {QPalette::Active, QPalette::Mid},               // 12 application work space
            {QPalette::Active, QPalette::Highlight},         // 13 highlight
            {QPalette::Active, QPalette::HighlightedText},   // 14 highlight text
            {QPalette::Active, QPalette::Button},            // 15 button face
            {QPalette::Active, QPalette::Dark},              // 16 button shadow
            {QPalette::Disabled, QPalette::Text},            // 17 grey text
            {QPalette::Active, QPalette::ButtonText},        // 18 button text
            {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
            {QPalette::Active, QPalette::Light},             // 20 button highlight
            {QPalette::Active, QPalette::Shadow},            // 21 3D dark shadow
            {QPalette::Active, QPalette::Midlight},          // 22 3D light
            {QPalette::Active, QPalette::ToolTipText},       // 23 info text
            {QPalette::Active, QPalette::ToolTipBase},       // 24 info background
            {QPalette::Active, QPalette::Button},            // 25 (unused)
            {QPalette::Active, QPalette::Link},              // 26 hot light
            {QPalette::Active, QPalette::Highlight},         // 27 gradient active caption
            {QPalette::Inactive, QPalette::Highlight},       // 28 gradient inactive caption
            {QPalette::Active, QPalette::Highlight},         // 29 menu highlight
            {QPalette::Active, QPalette::Window},            // 30 menu bar
        };
        const quint32 index = n & 0xFFu;
        if ((n & 0x7FFFFF00u) != 0 || index >= sizeof roles / sizeof roles[0])
            return QColor();
        const QPalette palette = QGuiApplication::palette();
        return palette.color(roles[index].group, roles[index].role);
    }
    if (n & 0xFF000000u) // clNone, clDefault and other special values
        return QColor();
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

} // namespace wz
