// The message, question and input windows: what they show, what they answer,
// and their keys, both through the test script and as real windows offscreen.
#include "core/forms/formhooks.h"
#include "core/forms/formsetup.h"
#include "core/forms/formspecinput.h"
#include "core/forms/formuzeno.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using wz::DialogButton;
using wz::DialogKind;
using wztest::ScriptedDialogs;

namespace {

// Counts the requests to end the program instead of ending it.
struct QuitWatch {
    QuitWatch()
    {
        before = wz::formHooks().quitApplication;
        wz::formHooks().quitApplication = [this] { ++count; };
    }
    ~QuitWatch() { wz::formHooks().quitApplication = before; }
    int count = 0;
    std::function<void()> before;
};

} // namespace

TEST(ScriptedMessages, QuestionsTakeTheQueuedAnswersInOrder)
{
    ScriptedDialogs dialogs;
    dialogs.yes("Törölni akarja").no().cancel();
    EXPECT_TRUE(wz::AskYesNo("Törölni akarja ezt az adatot?", "", "", "Törlés"));
    EXPECT_FALSE(wz::AskYesNo("a", "b", "c"));
    EXPECT_FALSE(wz::AskYesNo("closed with the close box", "", ""));
    ASSERT_EQ(dialogs.asked().size(), 3);
    const wz::DialogRequest &first = dialogs.asked()[0];
    EXPECT_EQ(first.kind, DialogKind::Question);
    EXPECT_EQ(first.caption, "Törlés");
    EXPECT_EQ(first.lines, QStringList({"Törölni akarja ezt az adatot?", "", ""}));
    EXPECT_EQ(first.buttons, QList<DialogButton>({DialogButton::Yes, DialogButton::No}));
}

TEST(ScriptedMessages, WindowsShowTheirCaptionsLinesAndButtons)
{
    ScriptedDialogs dialogs;
    dialogs.ok().ok();
    wz::ShowInfo("Kész.", "FIGYELEM!");
    wz::ShowError("Nem jó mennyiség adat");
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[0].kind, DialogKind::Info);
    EXPECT_EQ(dialogs.asked()[0].caption, "FIGYELEM!");
    EXPECT_EQ(dialogs.asked()[0].lines, QStringList({"Kész."}));
    EXPECT_TRUE(dialogs.asked()[0].buttons.contains(DialogButton::CloseProgram));
    // An empty detail is an empty second line.
    EXPECT_EQ(dialogs.asked()[1].kind, DialogKind::Error);
    EXPECT_EQ(dialogs.asked()[1].caption, "Üzenet");
    EXPECT_EQ(dialogs.asked()[1].lines, QStringList({"Nem jó mennyiség adat", ""}));
}

TEST(ScriptedMessages, ErrorsOfferTheExitButtonOnlyWhenErrormsghaltIsI)
{
    const QString before = wz::ProgramSettings().ErrorMessageHalt;
    for (const char *halt : {"I", "N", ""}) {
        SCOPED_TRACE(halt);
        wz::ProgramSettings().ErrorMessageHalt = halt;
        ScriptedDialogs dialogs;
        dialogs.ok();
        wz::ShowError("Hiba", "részlet");
        EXPECT_EQ(dialogs.asked()[0].buttons.contains(DialogButton::CloseProgram),
                  QString(halt) == "I");
    }
    wz::ProgramSettings().ErrorMessageHalt = before;
}

TEST(ScriptedMessages, InputTextGivesTheTypedTextOrNothing)
{
    ScriptedDialogs dialogs;
    dialogs.text("1234.5", "Rész összeg").ok().cancel().text("");
    EXPECT_EQ(wz::InputText("Bontás", "Rész összeg [EUR]:", ""), "1234.5");
    EXPECT_EQ(wz::InputText("Ugrás", "Főkönyvi számal:", "311"), "311");
    EXPECT_EQ(wz::InputText("Ugrás", "Főkönyvi számal:", "311"), "");
    EXPECT_EQ(wz::InputText("Ugrás", "Főkönyvi számal:", "311"), "");
    EXPECT_EQ(dialogs.asked()[0].caption, "Bontás");
    EXPECT_EQ(dialogs.asked()[1].defaultText, "311");
}

TEST(ScriptedMessages, MessageByKindCaptionsAndResults)
{
    struct Case {
        int kind;
        int number;
        DialogButton answer;
        const char *caption; // nullptr: nothing is shown
        int result;
    } cases[] = {
        {0, 0, DialogButton::Ok, "HIBA!", -1},     {0, 12, DialogButton::Ok, "HIBA(12)!", -1},
        {9, 0, DialogButton::Ok, "FIGYELEM!", -1}, {10, 0, DialogButton::Yes, "FIGYELEM!", 6},
        {10, 3, DialogButton::No, "FIGYELEM!", 7}, {10, 0, DialogButton::Cancel, "FIGYELEM!", 7},
        {5, 0, DialogButton::Ok, nullptr, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " number " << c.number);
        ScriptedDialogs dialogs;
        if (c.caption)
            dialogs.button(c.answer);
        EXPECT_EQ(wz::MessageByKind("szöveg", c.kind, c.number), c.result);
        if (!c.caption) {
            EXPECT_TRUE(dialogs.asked().isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.asked().size(), 1);
        EXPECT_EQ(dialogs.asked()[0].kind, DialogKind::Box);
        EXPECT_EQ(dialogs.asked()[0].caption, c.caption);
    }
}

TEST(ScriptedMessages, ExitButtonAsksAndEndsOnlyOnYes)
{
    QuitWatch quit;
    ScriptedDialogs dialogs;
    // First "no": the message stays and takes the next answer.
    dialogs.button(DialogButton::CloseProgram).no("Ki akar lépni a programból?").ok();
    wz::ShowInfo("Kész.", "");
    EXPECT_EQ(quit.count, 0);
    dialogs.button(DialogButton::CloseProgram).yes();
    wz::ShowInfo("Kész.", "");
    EXPECT_EQ(quit.count, 1);
    EXPECT_EQ(dialogs.asked().size(), 5);
}

TEST(ScriptedMessages, AnUnscriptedQuestionFailsInsteadOfBlocking)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            EXPECT_FALSE(wz::AskYesNo("Nincs rá válasz", "", ""));
        },
        "Unexpected Question window");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.yes();
            wz::ShowError("Az üzenetnek nincs Igen gombja");
        },
        "not offered");
    EXPECT_NONFATAL_FAILURE({ ScriptedDialogs().yes(); }, "left unused");
}

// ---- the real windows, offscreen ---------------------------------------------

namespace {

void Click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

class MessageWindow : public testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::RealDialogs real;
};

using InputWindow = MessageWindow;

} // namespace

TEST_F(MessageWindow, AQuestionAnswersWithTheButtonsAndNotWithF9OrTheCloseBox)
{
    struct Case {
        const char *what;
        std::function<void(wz::TFormUzeno &)> act;
        bool result;
    } cases[] = {
        {"Igen", [](wz::TFormUzeno &w) { Click(w.BtnYes); }, true},
        {"Nem", [](wz::TFormUzeno &w) { Click(w.BtnNo); }, false},
        {"I key", [](wz::TFormUzeno &w) { QTest::keyClick(&w, Qt::Key_I); }, true},
        {"Enter on the preselected Nem",
         [](wz::TFormUzeno &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
         false},
        {"F9", [](wz::TFormUzeno &w) { QTest::keyClick(&w, Qt::Key_F9); }, false},
        {"close box", [](wz::TFormUzeno &w) { w.close(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList shown;
        QString title;
        wztest::whenModal([&](QWidget *window) {
            auto &w = dynamic_cast<wz::TFormUzeno &>(*window);
            shown = w.Memo1->toPlainText().split('\n');
            title = w.windowTitle();
            EXPECT_FALSE(w.BtnOK->isVisible());
            EXPECT_FALSE(w.BtnClose->isVisible());
            EXPECT_TRUE(w.BtnYes->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), w.BtnNo);
            c.act(w);
        });
        EXPECT_EQ(wz::AskYesNo("első", "", "harmadik", "Kérdés"), c.result);
        EXPECT_EQ(shown, QStringList({"első", "", "harmadik"}));
        EXPECT_EQ(title, "Kérdés");
    }
}

// The disk prompt of a restore: Enter goes on, Esc stops.
TEST_F(MessageWindow, AnOkCancelBoxGoesOnWithEnter)
{
    const struct {
        Qt::Key key;
        bool result;
    } cases[] = {{Qt::Key_Return, true}, {Qt::Key_Escape, false}};
    for (const auto &c : cases) {
        QString title;
        wztest::whenModal([&](QWidget *window) {
            title = window->windowTitle();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                            c.key);
        });
        EXPECT_EQ(wz::AskOkCancel(" Kérem a 2.Lemezt!", "Floppy csere"), c.result) << c.key;
        EXPECT_EQ(title, "Floppy csere");
    }
    ScriptedDialogs dialogs;
    dialogs.ok().cancel();
    EXPECT_TRUE(wz::AskOkCancel("a", "b"));
    EXPECT_FALSE(wz::AskOkCancel("a", "b"));
    EXPECT_EQ(dialogs.asked()[0].buttons,
              QList<DialogButton>({DialogButton::Ok, DialogButton::Cancel}));
}

TEST_F(MessageWindow, OnlyAKeyThatWentDownInTheWindowClosesIt)
{
    bool stayedOpen = false;
    wztest::whenModal([&](QWidget *window) {
        // The Enter that confirmed the form before comes up here first.
        QTest::keyRelease(window, Qt::Key_Return);
        QTest::keyRelease(window, Qt::Key_F9);
        stayedOpen = window->isVisible();
        QTest::keyClick(window, Qt::Key_Space);
    });
    wz::ShowInfo("Kész.", "Info");
    EXPECT_TRUE(stayedOpen);
}

TEST_F(MessageWindow, ErrorShowsTwoLinesAndClosesWithF9)
{
    QString text;
    QString title;
    bool exitButton = false;
    wztest::whenModal([&](QWidget *window) {
        auto &w = dynamic_cast<wz::TFormUzeno &>(*window);
        text = w.Memo1->toPlainText();
        title = w.windowTitle();
        exitButton = w.BtnClose->isVisible();
        QTest::keyClick(&w, Qt::Key_F9);
    });
    wz::ShowError("Hiba történt", "");
    EXPECT_EQ(text, "Hiba történt\n");
    EXPECT_EQ(title, "Üzenet");
    EXPECT_TRUE(exitButton); // ERRORMSGHALT defaults to "I"
}

TEST_F(MessageWindow, F10AndF11StartTheCalculatorAndTheCalendarAndTheWindowStays)
{
    wz::FormHooks before = wz::formHooks();
    int calculator = 0;
    int calendar = 0;
    wz::formHooks().calculator = [&](QWidget *) { ++calculator; };
    wz::formHooks().calendar = [&](QWidget *) { ++calendar; };
    bool open = false;
    wztest::whenModal([&](QWidget *window) {
        QTest::keyClick(window, Qt::Key_F10);
        QTest::keyClick(window, Qt::Key_F11);
        open = window->isVisible();
        QTest::keyClick(window, Qt::Key_Return);
    });
    wz::ShowInfo("Kész.", "");
    wz::formHooks() = before;
    EXPECT_TRUE(open);
    EXPECT_EQ(calculator, 1);
    EXPECT_EQ(calendar, 1);
}

TEST_F(MessageWindow, ExitButtonEndsTheProgramOnlyAfterYes)
{
    QuitWatch quit;
    bool stayed = false;
    wztest::whenModal([&](QWidget *window) {
        auto &w = dynamic_cast<wz::TFormUzeno &>(*window);
        wztest::whenModal([](QWidget *q) { Click(dynamic_cast<wz::TFormUzeno &>(*q).BtnNo); });
        Click(w.BtnClose);
        stayed = w.isVisible();
        wztest::whenModal([](QWidget *q) { Click(dynamic_cast<wz::TFormUzeno &>(*q).BtnYes); });
        Click(w.BtnClose);
    });
    wz::ShowInfo("Kész.", "");
    EXPECT_TRUE(stayed);
    EXPECT_EQ(quit.count, 1);
}

TEST_F(InputWindow, EnterOrF9ConfirmsEscCancels)
{
    struct Case {
        const char *what;
        std::function<void(wz::TFormSpecInput &)> act;
        const char *result;
    } cases[] = {
        {"typed and Enter",
         [](wz::TFormSpecInput &w) {
             w.Edit1->clear();
             QTest::keyClicks(w.Edit1, "12.5");
             QTest::keyClick(w.Edit1, Qt::Key_Return);
         },
         "12.5"},
        {"default and F9", [](wz::TFormSpecInput &w) { QTest::keyClick(w.Edit1, Qt::Key_F9); },
         "alap"},
        {"emptied and confirmed",
         [](wz::TFormSpecInput &w) {
             w.Edit1->clear();
             QTest::keyClick(w.Edit1, Qt::Key_Enter);
         },
         ""},
        {"Esc", [](wz::TFormSpecInput &w) { QTest::keyClick(w.Edit1, Qt::Key_Escape); }, ""},
        {"Mégsem", [](wz::TFormSpecInput &w) { Click(w.BtnMegsem); }, ""},
        {"Rendben", [](wz::TFormSpecInput &w) { Click(w.BtnOK); }, "alap"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString prompt;
        wztest::whenModal([&](QWidget *window) {
            auto &w = dynamic_cast<wz::TFormSpecInput &>(*window);
            prompt = w.LabelPrompt->text();
            w.Edit1->setFocus();
            c.act(w);
        });
        EXPECT_EQ(wz::InputText("Ugrás", "GE.kód:", "alap"), c.result);
        EXPECT_EQ(prompt, "GE.kód:");
    }
}

TEST_F(InputWindow, TheEnterThatOpenedItDoesNotConfirmIt)
{
    bool stayedOpen = false;
    wztest::whenModal([&](QWidget *window) {
        auto &w = dynamic_cast<wz::TFormSpecInput &>(*window);
        QTest::keyRelease(w.Edit1, Qt::Key_Return);
        stayedOpen = w.isVisible();
        QTest::keyClicks(w.Edit1, "x");
        QTest::keyClick(w.Edit1, Qt::Key_Return);
    });
    EXPECT_EQ(wz::InputText("", "Név:", ""), "x");
    EXPECT_TRUE(stayedOpen);
}

TEST_F(MessageWindow, HelpButtonOpensTheApplicationsHelpAtTheMessagesContext)
{
    QFile chm(programDir.path() + "WZUNO.CHM");
    ASSERT_TRUE(chm.open(QIODevice::WriteOnly));
    chm.close();
    wz::SetApplicationHelpFile(programDir.path() + "wzuno.hlp");
    const wz::FormHooks before = wz::formHooks();
    QStringList opened;
    wz::formHooks().openHelp = [&](const QString &file, int context) {
        opened << QStringLiteral("%1@%2").arg(QFileInfo(file).fileName()).arg(context);
    };
    wz::MessageHelpContext() = 4711;
    wztest::whenModal([](QWidget *window) {
        auto &w = dynamic_cast<wz::TFormUzeno &>(*window);
        Click(w.BtnSugo);
        QTest::keyClick(&w, Qt::Key_F1);
        QTest::keyClick(&w, Qt::Key_Space);
    });
    wz::ShowInfo("Kész.", "");
    wz::MessageHelpContext() = 1;
    wz::formHooks() = before;
    wz::SetApplicationHelpFile(QString());
    // The .chm beside the help file takes its place for the whole application.
    EXPECT_EQ(opened, QStringList({"WZUNO.CHM@4711", "WZUNO.CHM@4711"}));
}
