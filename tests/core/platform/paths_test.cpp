// The case-insensitive resolver, feature files and starting programs.
#include "core/platform/paths.h"
#include "core/platform/process.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace wz;
using wztest::TempFolder;

namespace {

// Points the program folder at a scratch folder for one test.
class ProgramFolder {
public:
    ProgramFolder() { qputenv("WZUNO_PROGRAM_DIR", dir.path().toLocal8Bit()); }
    ~ProgramFolder() { qunsetenv("WZUNO_PROGRAM_DIR"); }
    TempFolder dir;

    void script(const QString &name, const QByteArray &body) const
    {
        dir.put(name, "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(dir.file(name),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

} // namespace

TEST(Paths, ResolverFindsFilesWhateverTheirCase)
{
    TempFolder dir;
    dir.put("wzuno.ini", "a");
    dir.put("sema/WzunoDat001/pnzbiz.ini", "b");

    const struct {
        const char *asked;
        const char *found;
    } cases[] = {
        {"WZUNO.INI", "wzuno.ini"},
        {"wzuno.ini", "wzuno.ini"},
        {"SEMA\\WZUNODAT001\\PNZBIZ.INI", "sema/WzunoDat001/pnzbiz.ini"},
        {"Sema/wzunodat001/", "sema/WzunoDat001/"},
        // A new file keeps the spelling asked for below the folders that exist.
        {"SEMA/WZUNODAT002/Uj.ini", "sema/WZUNODAT002/Uj.ini"},
        {"sema/wzunodat001/NEW.INI", "sema/WzunoDat001/NEW.INI"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(ResolveIn(dir.path(), QString::fromUtf8(c.asked)),
                  dir.file(QString::fromUtf8(c.found)));
    }
    EXPECT_TRUE(FileExistsAnyCase(dir.file("WZUNO.Ini")));
    EXPECT_FALSE(FileExistsAnyCase(dir.file("SEMA")));
    EXPECT_TRUE(FolderExistsAnyCase(dir.file("SEMA")));

    // A relative name stays relative to the current folder.
    QDir::setCurrent(dir.path());
    EXPECT_EQ(ResolvePath(QStringLiteral("SEMA\\wzunodat001\\PNZBIZ.INI")),
              QStringLiteral("sema/WzunoDat001/pnzbiz.ini"));
    // The exact spelling wins where two spellings exist.
    dir.put("WZUNO.INI", "b");
    EXPECT_EQ(ResolvePath(QStringLiteral("WZUNO.INI")), QStringLiteral("WZUNO.INI"));
    EXPECT_EQ(ResolvePath(QStringLiteral("wzuno.ini")), QStringLiteral("wzuno.ini"));
}

TEST(Paths, ProgramFolderFromTheEnvironment)
{
    ProgramFolder program;
    EXPECT_EQ(ProgramDirectory(), program.dir.path());
    program.dir.put("Verzio.INI", "");
    EXPECT_EQ(ProgramPath(QStringLiteral("verzio.ini")), program.dir.file("Verzio.INI"));
    qunsetenv("WZUNO_PROGRAM_DIR");
    EXPECT_EQ(ProgramDirectory(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

TEST(Paths, FeatureFilesWithAndWithoutExe)
{
    ProgramFolder program;
    program.dir.put("VelmoraPkieg", "");
    program.dir.put("KEREKIT.EXE", "");
    EXPECT_EQ(FindFeatureFile(QStringLiteral("velmorapkieg.exe")),
              program.dir.file("VelmoraPkieg"));
    EXPECT_EQ(FindFeatureFile(QStringLiteral("kerekit")), program.dir.file("KEREKIT.EXE"));
    EXPECT_TRUE(FeatureFileExists(QStringLiteral("Kerekit.exe")));
    EXPECT_FALSE(FeatureFileExists(QStringLiteral("backproc.exe")));
}

TEST(Process, ExeNameIsTheProgramFileInTheProgramFolder)
{
    ProgramFolder program;
    program.script("Pagora", "exit 3");
    const ProgramCommand c =
        ParseCommandLine(QStringLiteral("PAGORA.EXE \"C:\\lista\\a b.xml\" C:\\sablon\\ \"\""));
    EXPECT_EQ(c.program, program.dir.file("Pagora"));
    EXPECT_EQ(c.arguments, QStringList({QStringLiteral("C:\\lista\\a b.xml"),
                                        QStringLiteral("C:\\sablon\\"), QString()}));
    EXPECT_EQ(RunProgramAndWait(c), std::optional<int>(3));

    EXPECT_TRUE(ParseCommandLine(QStringLiteral("nincsilyen.exe x")).program.isEmpty());
    EXPECT_EQ(RunProgramAndWait(ParseCommandLine(QStringLiteral("nincsilyen.exe"))), std::nullopt);
    EXPECT_EQ(RunProgramAndWait(ParseCommandLine(QString())), std::nullopt);
    // A bare name that is not in the program folder comes from PATH.
    EXPECT_EQ(RunProgramAndWait(ParseCommandLine(QStringLiteral("true"))), std::optional<int>(0));
}

// A window that counts its paintings.
struct PaintCounter : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent *) override { ++paints; }
};

TEST(Process, WindowsPaintWhileAnotherProgramRunsAndInputGivenMeanwhileIsDropped)
{
    ProgramFolder program;
    // Runs until the test lets it end (at the latest after 20 seconds).
    program.script("masik", "i=0; while [ ! -f vege ] && [ $i -lt 400 ]; do sleep 0.05; "
                            "i=$((i+1)); done");
    PaintCounter window;
    auto *button = new QPushButton(QStringLiteral("Főkönyvi kivonat"), &window);
    auto *edit = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(edit);
    auto *action = new QAction(&window);
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    window.addAction(action);
    int clicks = 0, shortcuts = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    QObject::connect(action, &QAction::triggered, [&shortcuts] { ++shortcuts; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();

    // While it runs: a click, typing, a shortcut and a repaint asked for;
    // it is let end once the window has painted.
    bool paintedWhileRunning = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.paints == 0)
            return;
        paintedWhileRunning = true;
        poll.stop();
        program.dir.put("vege", "");
    });
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        window.paints = 0;
        window.update();
        poll.start(10);
    });
    EXPECT_EQ(RunProgramAndWait(ParseCommandLine(QStringLiteral("masik.exe")), program.dir.path()),
              std::optional<int>(0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(paintedWhileRunning);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(shortcuts, 0);

    // Afterwards the window takes its input again.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("abc"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
}

TEST(Process, NoShellEverSeesTheCommandLine)
{
    ProgramFolder program;
    program.script("args", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out\"");
    const QString line = QStringLiteral("args.exe \"a;b\" $(touch hacked) `touch hacked2` x|y > z");
    ASSERT_EQ(RunProgramAndWait(ParseCommandLine(line), program.dir.path()), std::optional<int>(0));
    EXPECT_EQ(program.dir.get("args.out"),
              QByteArray("a;b\n$(touch\nhacked)\n`touch\nhacked2`\nx|y\n>\nz\n"));
    EXPECT_FALSE(program.dir.exists("hacked"));
    EXPECT_FALSE(program.dir.exists("hacked2"));
    EXPECT_FALSE(program.dir.exists("z"));
}
