#include "core/forms/windowstack.h"

#include "core/forms/formhooks.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formplatform.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/platform/prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <memory>
#include <vector>

namespace wz {

namespace {

void FormDestroyed(const QWidget *form);

// A child of each stacked form. Qt deletes the children while the form's own
// geometry is still whole, which is the last moment to save its placement.
class FormDestroyHook : public QObject {
public:
    explicit FormDestroyHook(QWidget *form) : QObject(form) {}
    ~FormDestroyHook() override
    {
        if (auto *form = static_cast<QWidget *>(parent()))
            FormDestroyed(form);
    }
};

struct StackEntry {
    QString name;
    const QObject *form = nullptr; // identity only: compared, never dereferenced
    QString helpFile;
    QString placementFile;
};

struct MinimizeRecord {
    QList<QPointer<QWidget>> windows; // z-order, topmost first, the main form last
    QList<QPointer<QWidget>> forms;   // every form of the screen ...
    QList<bool> visible;              // ... and whether it was visible
    QPointer<QWidget> active;
};

struct SetupState {
    bool started = false;
    QString placementFolder;
    std::vector<std::unique_ptr<StackEntry>> stack;
    QString htmlHelpFile; // the application-wide HTML help file
    QString applicationHelpFile;
    QPointer<QWidget> mainForm;
    MinimizeRecord minimized;
    bool minimizeRunning = false;
};

SetupState &S()
{
    static SetupState state;
    return state;
}

// The HTML help file that stands beside a help file: its name up to and
// including the first "." followed by "chm". Only the file's own name is cut,
// so a dot in a folder name ("wzuno-2.0/") keeps the folder.
QString HtmlHelpFileFor(const QString &helpFile)
{
    const int nameStart = helpFile.lastIndexOf(QLatin1Char('/')) + 1;
    const int dot = helpFile.indexOf(QLatin1Char('.'), nameStart);
    return (dot >= 0 ? helpFile.left(dot + 1) : helpFile + QLatin1Char('.')) +
           QStringLiteral("chm");
}

QString ComputePlacementFolder()
{
    const QString programDir = formplatform::programDir();
    if (formplatform::programFileExists(QStringLiteral("zunoxx.exe")))
        return programDir + QStringLiteral("lst00/");
    QString name;
    for (const QChar c : formplatform::computerName())
        if (c >= QLatin1Char('0') && c != QLatin1Char(':') && c != QLatin1Char('\\'))
            name += c;
    return programDir + name + QLatin1Char('/');
}

QString ProgramFileStem()
{
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().trimmed();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

StackEntry *EntryOf(const QObject *form)
{
    for (auto &e : S().stack)
        if (e->form == form)
            return e.get();
    return nullptr;
}

bool NameOnStack(const QString &name)
{
    for (auto &e : S().stack)
        if (e->name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void WritePlacement(const QString &file, const QRect &g, bool maximized)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return; // a placement that cannot be saved is not worth a message
    const QString text = QStringLiteral("%1\n%2\n%3\n%4\n%5\n")
                             .arg(g.y())
                             .arg(g.x())
                             .arg(g.width())
                             .arg(g.height())
                             .arg(maximized ? 1 : 0);
    out.write(text.toLatin1());
    out.commit();
}

void FormDestroyed(const QWidget *form)
{
    auto &stack = S().stack;
    for (auto it = stack.begin(); it != stack.end(); ++it) {
        if ((*it)->form != form)
            continue;
        const QString file = (*it)->placementFile;
        stack.erase(it);
        WritePlacement(file, QRect(form->x(), form->y(), form->width(), form->height()),
                       form->isMaximized());
        return;
    }
}

QRect ScreenGeometry(const QWidget *form)
{
    const QScreen *screen = form->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

// Applies the placement file as far as it can be read.
bool ReadPlacement(QWidget *form, const QString &file, bool &maximize)
{
    const QString existing = formplatform::existingFile(file);
    if (existing.isEmpty())
        return false;
    QFile in(existing);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    int values[5];
    int count = 0;
    while (count < 5 && !in.atEnd()) {
        bool ok = false;
        const int v = QString::fromLatin1(in.readLine()).trimmed().toInt(&ok);
        if (!ok)
            break;
        values[count++] = v;
    }
    if (count >= 1)
        form->move(form->x(), values[0]);
    if (count >= 2)
        form->move(values[1], form->y());
    if (count >= 3 && values[2] > form->width())
        form->resize(values[2], form->height());
    if (count >= 4 && values[3] > form->height())
        form->resize(form->width(), values[3]);
    if (count >= 5 && values[4] != 0)
        maximize = true;
    return count >= 1;
}

} // namespace

namespace formstack {

void EnsureStarted()
{
    SetupState &s = S();
    if (s.started)
        return;
    s.started = true;
    s.placementFolder = ComputePlacementFolder();
    if (!QDir().mkpath(s.placementFolder))
        EndProgramWithMessage(QString(), QStringLiteral("I/O error: ") + s.placementFolder);
    InstallFormKeyboard();
}

bool IsStacked(const QWidget *form)
{
    return EntryOf(form) != nullptr;
}

QString HelpFileOf(const QWidget *form)
{
    const StackEntry *e = EntryOf(form);
    return e ? e->helpFile : QString();
}

bool MinimizeRestoreRunning()
{
    return S().minimizeRunning;
}

void PlaceForm(QWidget *form)
{
    SetupState &s = S();
    if (NameOnStack(form->objectName()))
        return;

    // An unsized form would show at its size hint: that is its designed size.
    if (!form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
    if (form->layout())
        form->layout()->activate();

    bool maximize = form->isMaximized();
    const QString file = PlacementFile(form);
    bool positioned = ReadPlacement(form, file, maximize);

    const QSize extent = ControlExtent(form);
    if (extent.width() > form->width())
        form->resize(extent.width() + 10, form->height());
    if (extent.height() > form->height())
        form->resize(form->width(), extent.height() + 10);

    const QRect screen = ScreenGeometry(form);
    if (form->width() > screen.width())
        form->resize(screen.width(), form->height());
    if (form->height() > screen.height())
        form->resize(form->width(), screen.height());

    if (maximize)
        form->setWindowState(form->windowState() | Qt::WindowMaximized);

    if (!s.applicationHelpFile.isEmpty()) {
        const QString existing = formplatform::existingFile(HtmlHelpFileFor(s.applicationHelpFile));
        if (!existing.isEmpty()) {
            s.htmlHelpFile = existing;
            s.applicationHelpFile.clear();
        }
    }

    if (int(s.stack.size()) + 1 > MaxPreparedForms)
        EndProgramWithMessage(QString(),
                              QStringLiteral("Atmeretezo végzetes hiba. ABLACKSTACK túlcsordulás"));

    auto entry = std::make_unique<StackEntry>();
    entry->name = form->objectName();
    entry->form = form;
    entry->helpFile = form->property("HelpFile").toString();
    entry->placementFile = file;
    form->setProperty("HelpFile", QString());

    int top = form->y();
    int left = form->x();
    if (top + form->height() > screen.height())
        top = screen.height() - form->height();
    if (left + form->width() > screen.width())
        left = screen.width() - form->width();
    top = qMax(top, 0);
    left = qMax(left, 0);
    if (positioned || top != form->y() || left != form->x())
        form->move(left, top);

    new FormDestroyHook(form);
    s.stack.push_back(std::move(entry));
}

} // namespace formstack

QString PlacementFolder()
{
    formstack::EnsureStarted();
    return S().placementFolder;
}

QString PlacementFile(const QWidget *form)
{
    return PlacementFolder() + ProgramFileStem() + QLatin1Char('_') + form->objectName() +
           QStringLiteral(".WXY");
}

void SaveFormPlacement(QWidget *form)
{
    WritePlacement(PlacementFile(form), QRect(form->x(), form->y(), form->width(), form->height()),
                   form->isMaximized());
}

QStringList WindowStackNames()
{
    QStringList names;
    for (auto &e : S().stack)
        names << e->name;
    return names;
}

void RestartFormSetup()
{
    SetupState &s = S();
    s.stack.clear();
    s.started = false;
    s.htmlHelpFile.clear();
    formstack::EnsureStarted();
}

void SetMainForm(QWidget *form)
{
    S().mainForm = form;
}

QWidget *MainForm()
{
    return S().mainForm;
}

void SetApplicationHelpFile(const QString &file)
{
    S().applicationHelpFile = file;
}

QString ApplicationHelpFile()
{
    return S().applicationHelpFile;
}

// ---- help -------------------------------------------------------------------

void ShowHelpFile(const QString &helpFile, int context)
{
    SetupState &s = S();
    QString found;
    if (!helpFile.isEmpty()) {
        found = formplatform::existingFile(HtmlHelpFileFor(helpFile));
        if (found.isEmpty())
            found = formplatform::existingFile(helpFile);
        if (found.isEmpty())
            found = s.htmlHelpFile;
    } else {
        if (!s.htmlHelpFile.isEmpty())
            found = formplatform::existingFile(s.htmlHelpFile);
        if (found.isEmpty() && !s.applicationHelpFile.isEmpty())
            found = formplatform::existingFile(s.applicationHelpFile);
    }
    if (found.isEmpty()) {
        // Asked for help, the user learns that there is none to show.
        const QString name =
            QFileInfo(helpFile.isEmpty() ? s.applicationHelpFile : helpFile).fileName();
        ShowInfo(name.isEmpty() ? QStringLiteral("A programhoz nincs súgó.")
                                : QStringLiteral("A súgó fájl (%1) nem található.").arg(name),
                 QStringLiteral("Súgó"));
        return;
    }
    formHooks().openHelp(found, context);
}

void ShowHelpContext(int context)
{
    SetupState &s = S();
    ShowHelpFile(s.stack.empty() ? QString() : s.stack.back()->helpFile, context);
}

// ---- minimising and restoring all forms together ----------------------------

namespace {

bool IsScreenForm(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

} // namespace

void MinimizeAllForms()
{
    SetupState &s = S();
    MinimizeRecord &r = s.minimized;
    r = MinimizeRecord();
    s.minimizeRunning = true;
    QWidget *active = QApplication::activeWindow();
    if (!active && !s.stack.empty()) {
        for (auto it = s.stack.rbegin(); it != s.stack.rend() && !active; ++it)
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w == (*it)->form && w->isVisible())
                    active = w;
    }
    r.active = active;
    // Z-order from the active form down to the main form: the stack holds them
    // in the order they were opened.
    if (active)
        r.windows << active;
    for (auto it = s.stack.rbegin(); it != s.stack.rend(); ++it)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w == (*it)->form && w != active && w != s.mainForm)
                r.windows << w;
    if (s.mainForm && s.mainForm != active)
        r.windows << s.mainForm.data();
    if (active)
        active->setWindowState((active->windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
    // The others are minimised, not hidden: hiding a dialog would end its modal run.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!IsScreenForm(w))
            continue;
        r.forms << w;
        r.visible << w->isVisible();
        if (w != active && w->isVisible())
            w->setWindowState(w->windowState() | Qt::WindowMinimized);
    }
    s.minimizeRunning = false;
}

void RestoreAllForms()
{
    SetupState &s = S();
    MinimizeRecord &r = s.minimized;
    s.minimizeRunning = true;
    for (auto it = r.windows.crbegin(); it != r.windows.crend(); ++it) {
        QWidget *w = *it;
        if (!w)
            continue;
        const int i = r.forms.indexOf(w);
        if (i >= 0 && r.visible.at(i)) {
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            w->show();
        }
    }
    if (r.active)
        r.active->setWindowState(r.active->windowState() & ~Qt::WindowMinimized);
    s.minimizeRunning = false;
}

bool HandleSysCommand(SysCommand command)
{
    switch (command) {
    case SysCommand::Minimize:
        MinimizeAllForms();
        return true;
    case SysCommand::Restore:
        RestoreAllForms();
        return true;
    case SysCommand::Maximize:
        RestoreAllForms();
        return false;
    case SysCommand::Other:
        break;
    }
    return false;
}

} // namespace wz
