// Form set-up: the keyboard every prepared form gets, placement files, the
// window stack and its limit, scaling and colours, offscreen.
#include "core/forms/formhooks.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/settings/biginifile.h"
#include "core/settings/stylesettings.h"
#include "tests/support/programend.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A code field whose chooser only counts its openings.
class CodeField : public QLineEdit, public wz::CodeChooserField {
public:
    using QLineEdit::QLineEdit;
    void OpenChooser() override { ++opened; }
    int opened = 0;
};

// A small form as the later forms are built: two fields, a code field, OK and Cancel.
class TFormProba : public QDialog {
public:
    explicit TFormProba(const QString &name = QStringLiteral("FormProba"),
                        const QString &helpFile = QString())
    {
        setObjectName(name);
        Edit1 = new QLineEdit(this);
        Edit2 = new QLineEdit(this);
        Kod = new CodeField(this);
        BtnOK = new QPushButton(QStringLiteral("&Rendben"), this);
        BtnMegsem = new QPushButton(QStringLiteral("&Mégsem"), this);
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2),
                           static_cast<QWidget *>(Kod)})
            layout->addWidget(w);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(BtnOK);
        buttons->addWidget(BtnMegsem);
        layout->addLayout(buttons);
        connect(BtnOK, &QPushButton::clicked, this, [this] {
            ++okClicks;
            accept();
        });
        connect(BtnMegsem, &QPushButton::clicked, this, [this] {
            ++cancelClicks;
            reject();
        });
        wz::KeysOf(this).ok = BtnOK;
        wz::KeysOf(this).cancel = BtnMegsem;
        if (!helpFile.isEmpty())
            setProperty("HelpFile", helpFile);
        wz::PrepareForm(this, wz::StyleSettings().AblakSzin, wz::StyleSettings().ABetuSzin);
    }

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    CodeField *Kod;
    QPushButton *BtnOK;
    QPushButton *BtnMegsem;
    int okClicks = 0;
    int cancelClicks = 0;
};

class FormSetup : public testing::Test {
protected:
    FormSetup() : hooksBefore(wz::formHooks()) { wz::StyleSettings() = wz::TStyleSettings(); }
    ~FormSetup() override
    {
        wz::formHooks() = hooksBefore;
        wz::StyleSettings() = wz::TStyleSettings();
    }

    // Shows the form and puts the cursor in the field, as a user finds it.
    static void ShowWithFocus(QWidget *form, QWidget *field)
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        field->setFocus();
    }

    static QStringList FileLines(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    static void WriteFile(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    ScratchProgramDir programDir;
    wz::FormHooks hooksBefore;
};

} // namespace

// ---- keyboard ----------------------------------------------------------------

TEST_F(FormSetup, F9ConfirmsAndEscCancelsThroughTheFormsButtons)
{
    TFormProba confirm;
    ShowWithFocus(&confirm, confirm.Edit1);
    QTest::keyClick(confirm.Edit1, Qt::Key_F9);
    EXPECT_EQ(confirm.okClicks, 1);
    EXPECT_EQ(confirm.result(), QDialog::Accepted);

    TFormProba cancel;
    ShowWithFocus(&cancel, cancel.Edit2);
    QTest::keyClick(cancel.Edit2, Qt::Key_Escape);
    EXPECT_EQ(cancel.cancelClicks, 1);
    EXPECT_EQ(cancel.okClicks, 0);
    EXPECT_EQ(cancel.result(), QDialog::Rejected);
}

TEST_F(FormSetup, EnterMovesOnOrConfirmsByCrTab)
{
    struct Case {
        int crTab;
        bool confirmed;
        bool movedToEdit2;
    } cases[] = {{1, false, true}, {2, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "CR_TAB " << c.crTab);
        wz::StyleSettings().CR_TAB = c.crTab;
        TFormProba form;
        ShowWithFocus(&form, form.Edit1);
        QTest::keyClick(form.Edit1, Qt::Key_Return);
        EXPECT_EQ(form.okClicks, c.confirmed ? 1 : 0);
        EXPECT_EQ(form.isVisible(), !c.confirmed);
        EXPECT_EQ(form.focusWidget() == form.Edit2, c.movedToEdit2);
    }
}

TEST_F(FormSetup, EnterOnAFocusedButtonPressesThatButton)
{
    for (const int crTab : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "CR_TAB " << crTab);
        wz::StyleSettings().CR_TAB = crTab;
        TFormProba form;
        // Buttons as the forms make them: no default buttons.
        QPushButton *dialogButton = wz::MakeDialogButton(&form, "BtnProba", "Próba");
        QPushButton *rowButton = wz::MakeFormButton(&form, "BtnSor", "Sor");
        int clicks = 0;
        for (QPushButton *b : {dialogButton, rowButton})
            QObject::connect(b, &QPushButton::clicked, &form, [&clicks] { ++clicks; });
        form.layout()->addWidget(dialogButton);
        form.layout()->addWidget(rowButton);
        for (QPushButton *b : {dialogButton, rowButton}) {
            ShowWithFocus(&form, b);
            QTest::keyClick(b, Qt::Key_Return);
            EXPECT_EQ(form.focusWidget(), b);
        }
        EXPECT_EQ(clicks, 2);
        ShowWithFocus(&form, form.BtnMegsem);
        QTest::keyClick(form.BtnMegsem, Qt::Key_Return);
        EXPECT_EQ(form.cancelClicks, 1);
        EXPECT_EQ(form.okClicks, 0);
    }
}

TEST_F(FormSetup, EnterOnACheckBoxMovesOnOrConfirmsAsInAField)
{
    for (const int crTab : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "CR_TAB " << crTab);
        wz::StyleSettings().CR_TAB = crTab;
        TFormProba form;
        auto *check = new QCheckBox(QStringLiteral("Jelölő"), &form);
        form.layout()->addWidget(check);
        QWidget::setTabOrder(check, form.Edit1);
        ShowWithFocus(&form, check);
        QTest::keyClick(check, Qt::Key_Return);
        EXPECT_FALSE(check->isChecked());
        EXPECT_EQ(form.okClicks, crTab == 2 ? 1 : 0);
        if (crTab == 1) {
            EXPECT_NE(form.focusWidget(), check);
        }
    }
}

TEST_F(FormSetup, AGridCellEditorKeepsEnterAndEsc)
{
    wz::StyleSettings().CR_TAB = 2;
    TFormProba form;
    auto *grid = new QTableWidget(2, 2, &form);
    form.layout()->addWidget(grid);
    grid->setItem(0, 0, new QTableWidgetItem("régi"));
    ShowWithFocus(&form, grid);
    auto edit = [grid](const char *typed, Qt::Key key) {
        grid->editItem(grid->item(0, 0));
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, key);
        QCoreApplication::processEvents(); // the grid takes the edit over queued
    };
    edit("uj", Qt::Key_Return);
    EXPECT_EQ(grid->item(0, 0)->text(), "uj");
    edit("elvetett", Qt::Key_Escape);
    EXPECT_EQ(grid->item(0, 0)->text(), "uj");
    EXPECT_EQ(form.okClicks + form.cancelClicks, 0);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormSetup, AFormWithNothingToConfirmLeavesEnterToItsFields)
{
    wz::StyleSettings().CR_TAB = 2;
    QWidget window; // a main window: no OK button, not a dialog
    auto *search = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(search);
    int returns = 0;
    QObject::connect(search, &QLineEdit::returnPressed, [&returns] { ++returns; });
    wz::PrepareFormKeepColors(&window);
    ShowWithFocus(&window, search);
    QTest::keyClick(search, Qt::Key_Return);
    QTest::keyClick(search, Qt::Key_F9);
    EXPECT_EQ(returns, 1);
}

TEST_F(FormSetup, TheFormsOwnKeyHandlerHasTheFirstSay)
{
    TFormProba form;
    QList<int> seen;
    wz::KeysOf(&form).keyDown = [&seen](QKeyEvent *e) {
        seen << e->key();
        return e->key() == Qt::Key_F9; // this form uses F9 itself
    };
    ShowWithFocus(&form, form.Edit1);
    QTest::keyClick(form.Edit1, Qt::Key_F9);
    EXPECT_EQ(form.okClicks, 0);
    // A key nobody takes travels from the field to the form: it is seen once.
    QTest::keyClick(form.Edit1, Qt::Key_F5);
    QTest::keyClick(form.Edit1, Qt::Key_Escape);
    EXPECT_EQ(form.cancelClicks, 1);
    EXPECT_EQ(seen, QList<int>({Qt::Key_F9, Qt::Key_F5, Qt::Key_Escape}));
}

TEST_F(FormSetup, F10F11AndF2ReachTheCalculatorTheCalendarAndTheChooser)
{
    QList<QWidget *> calculatorFor;
    QList<QWidget *> calendarFor;
    wz::formHooks().calculator = [&](QWidget *form) { calculatorFor << form; };
    wz::formHooks().calendar = [&](QWidget *form) { calendarFor << form; };
    TFormProba form;
    ShowWithFocus(&form, form.Edit1);
    QTest::keyClick(form.Edit1, Qt::Key_F10);
    QTest::keyClick(form.Edit1, Qt::Key_F11);
    QTest::keyClick(form.Edit1, Qt::Key_F2); // not a code field: nothing
    form.Kod->setFocus();
    QTest::keyClick(form.Kod, Qt::Key_F2);
    EXPECT_EQ(calculatorFor, QList<QWidget *>({&form}));
    EXPECT_EQ(calendarFor, QList<QWidget *>({&form}));
    EXPECT_EQ(form.Kod->opened, 1);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormSetup, F1OpensTheFormsHelpFileAtItsContext)
{
    WriteFile(programDir.path() + "proba.chm", "help");
    QStringList opened;
    wz::formHooks().openHelp = [&](const QString &file, int context) {
        opened << QStringLiteral("%1@%2").arg(QFileInfo(file).fileName()).arg(context);
    };
    TFormProba form("FormProba", programDir.path() + "PROBA.HLP");
    wz::SetHelpContext(&form, 3000);
    EXPECT_EQ(wz::HelpContextOf(form.Edit2), 3000);
    ShowWithFocus(&form, form.Edit1);
    QTest::keyClick(form.Edit1, Qt::Key_F1);
    EXPECT_EQ(opened, QStringList({"proba.chm@3000"}));
}

// The help menu: the topmost form's help file, else the application's, whose
// HTML edition takes over once a form is placed. The folder has a dot in its
// name: only the file's own name is cut at its first dot.
TEST_F(FormSetup, HelpMenuOpensTheTopmostFormsHelpOrTheApplications)
{
    const QString folder = programDir.path() + "wzuno-2.0/";
    QDir().mkpath(folder);
    QStringList opened;
    wz::formHooks().openHelp = [&](const QString &file, int context) {
        opened << QStringLiteral("%1@%2").arg(file.mid(programDir.path().size())).arg(context);
    };
    WriteFile(folder + "Wzuno.hlp", "classic");
    WriteFile(folder + "wzuno.chm", "html");
    WriteFile(folder + "proba.chm", "html");
    wz::SetApplicationHelpFile(folder + "Wzuno.hlp");

    wz::ShowHelpContext(7); // no form placed yet: the classic help
    {
        TFormProba plain("Sima");
        EXPECT_TRUE(wz::ApplicationHelpFile().isEmpty()); // the HTML edition took over
        wz::ShowHelpContext(8);
        TFormProba own("Sajat", folder + "PROBA.HLP");
        wz::ShowHelpContext(9);
    }
    wz::ShowHelpContext(10); // the forms are gone: the application's HTML help
    wz::SetApplicationHelpFile(QString());
    EXPECT_EQ(opened, QStringList({"wzuno-2.0/Wzuno.hlp@7", "wzuno-2.0/wzuno.chm@8",
                                   "wzuno-2.0/proba.chm@9", "wzuno-2.0/wzuno.chm@10"}));
}

// Help asked for where no help file exists says so, naming the file looked for.
TEST_F(FormSetup, HelpWithoutAHelpFileSaysSo)
{
    bool opened = false;
    wz::formHooks().openHelp = [&](const QString &, int) { opened = true; };
    const struct {
        QString application, form, told;
    } cases[] = {
        {"", "", "A programhoz nincs súgó."},
        {programDir.path() + "Wzuno.hlp", "", "A súgó fájl (Wzuno.hlp) nem található."},
        {"", programDir.path() + "KOMPENZ.HLP", "A súgó fájl (KOMPENZ.HLP) nem található."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.told.toStdString());
        wztest::ScriptedDialogs dialogs;
        dialogs.ok(c.told);
        wz::SetApplicationHelpFile(c.application);
        wz::RestartFormSetup();
        wz::ShowHelpFile(c.form, 1);
        EXPECT_EQ(dialogs.pending(), 0);
        ASSERT_EQ(dialogs.asked().size(), 1);
        EXPECT_EQ(dialogs.asked()[0].caption, "Súgó");
    }
    wz::SetApplicationHelpFile(QString());
    EXPECT_FALSE(opened);
}

TEST_F(FormSetup, TheMouseWheelMovesTheFocusedListOneRowPerNotch)
{
    QDialog form;
    auto *list = new QListWidget(&form);
    list->addItems({"a", "b", "c", "d"});
    (new QVBoxLayout(&form))->addWidget(list);
    wz::PrepareFormKeepColors(&form);
    ShowWithFocus(&form, list);
    list->setCurrentRow(0);
    auto turn = [list](int delta) {
        const QPointF at(5, 5);
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
    };
    turn(-120); // towards the user
    turn(-120);
    EXPECT_EQ(list->currentRow(), 2);
    turn(120);
    EXPECT_EQ(list->currentRow(), 1);
}

// ---- placement -----------------------------------------------------------------

TEST_F(FormSetup, AFormReopensWhereItWasClosed)
{
    auto first = std::make_unique<TFormProba>();
    const QSize size = first->size() + QSize(40, 30);
    first->move(120, 90);
    first->resize(size);
    const QString file = wz::PlacementFile(first.get());
    EXPECT_TRUE(file.startsWith(wz::PlacementFolder()));
    EXPECT_TRUE(file.endsWith("_FormProba.WXY"));
    first.reset();
    EXPECT_EQ(FileLines(file), QStringList({"90", "120", QString::number(size.width()),
                                            QString::number(size.height()), "0"}));

    TFormProba again;
    EXPECT_EQ(again.pos(), QPoint(120, 90));
    EXPECT_EQ(again.size(), size);
}

TEST_F(FormSetup, APlacementFileIsAppliedAsFarAsItGoes)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize designed = TFormProba("Meret").size();
    const QSize bigger = designed + QSize(20, 10);
    const QByteArray w = QByteArray::number(bigger.width());
    const QByteArray h = QByteArray::number(bigger.height());
    struct Case {
        const char *what;
        QByteArray file;
        QPoint pos;
        QSize size;
        bool maximized;
    } cases[] = {
        {"four lines keep the designed state",
         "20\n30\n" + w + "\n" + h + "\n",
         {30, 20},
         bigger,
         false},
        {"smaller sizes are ignored", "20\n30\n10\n10\n0\n", {30, 20}, designed, false},
        {"a fifth line 1 maximises", "20\n30\n" + w + "\n" + h + "\n1\n", {}, {}, true},
        {"an unreadable line stops the reading",
         "20\nx\n" + w + "\n" + h + "\n",
         {0, 20},
         designed,
         false},
        {"off the right edge comes back",
         "5\n1900\n" + w + "\n0\n",
         {screen.width() - bigger.width(), 5},
         {bigger.width(), designed.height()},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        wz::RestartFormSetup();
        WriteFile(
            wz::PlacementFolder() +
                QFileInfo(QCoreApplication::applicationFilePath()).fileName().section('.', 0, 0) +
                "_Meret.WXY",
            c.file);
        TFormProba form("Meret");
        EXPECT_EQ(bool(form.windowState() & Qt::WindowMaximized), c.maximized);
        if (c.maximized)
            continue;
        EXPECT_EQ(form.pos(), c.pos);
        EXPECT_EQ(form.size(), c.size);
    }
}

TEST_F(FormSetup, ASecondFormOfTheSameNameIsNeitherPlacedNorStacked)
{
    auto first = std::make_unique<TFormProba>();
    first->move(40, 50);
    auto second = std::make_unique<TFormProba>();
    EXPECT_EQ(wz::WindowStackNames(), QStringList({"FormProba"}));
    const QString file = wz::PlacementFile(first.get());
    second->move(300, 300);
    second.reset();
    EXPECT_EQ(wz::WindowStackNames(), QStringList({"FormProba"}));
    EXPECT_FALSE(QFile::exists(file));
    first.reset();
    EXPECT_TRUE(wz::WindowStackNames().isEmpty());
    EXPECT_EQ(FileLines(file).mid(0, 2), QStringList({"50", "40"}));
}

TEST_F(FormSetup, PlacementFolderBesideTheOldProgramIsLst00)
{
    WriteFile(programDir.path() + "ZUNOXX.EXE", "");
    wz::RestartFormSetup();
    EXPECT_EQ(wz::PlacementFolder(), programDir.path() + "lst00/");
    EXPECT_TRUE(QFileInfo(wz::PlacementFolder()).isDir());
}

// ---- the window stack ------------------------------------------------------------

TEST_F(FormSetup, TheWindowStackHoldsNinetyNineFormsAndEndsTheProgramOnTheHundredth)
{
    std::vector<std::unique_ptr<QWidget>> forms;
    for (int i = 1; i <= wz::MaxPreparedForms; ++i) {
        forms.push_back(std::make_unique<QWidget>());
        forms.back()->setObjectName(QStringLiteral("Form%1").arg(i));
        wz::PrepareFormKeepColors(forms.back().get());
    }
    EXPECT_EQ(wz::WindowStackNames().size(), 99);

    wztest::ThrowOnProgramEnd programEnd;
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("Atmeretezo végzetes hiba. ABLACKSTACK túlcsordulás");
    QWidget hundredth;
    hundredth.setObjectName("Form100");
    EXPECT_THROW(wz::PrepareFormKeepColors(&hundredth), wztest::ProgramEnded);
    EXPECT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(wz::WindowStackNames().size(), 99);

    // A closed form makes room again.
    forms.pop_back();
    EXPECT_NO_THROW(wz::PrepareFormKeepColors(&hundredth));
}

TEST_F(FormSetup, MinimisingOneFormMinimisesAllAndRestoringBringsThemBack)
{
    TFormProba lower("Also");
    TFormProba upper("Felso");
    lower.show();
    ShowWithFocus(&upper, upper.Edit1);
    upper.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(lower.isMinimized());
    upper.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(lower.isMinimized());
    EXPECT_TRUE(lower.isVisible());
}

// ---- scaling and colours -------------------------------------------------------

TEST_F(FormSetup, ControlsScaleBySizeAndFontFactorsHalvesToEven)
{
    struct Case {
        double size;
        double font;
        QRect geometry;
        int pointSize; // before the pixels-per-inch factor
    };
    std::vector<Case> cases = {
        {1.0, 1.0, {3, 5, 50, 21}, 10},
        {1.5, 0.0, {4, 8, 75, 32}, 15}, // 4.5 -> 4, 7.5 -> 8, 31.5 -> 32
        {1.5, 1.2, {4, 8, 75, 32}, 12},
    };
    // A size factor of 0 is the screen's width over 800, and fonts follow it.
    const double f = QGuiApplication::primaryScreen()->geometry().width() / 800.0;
    const auto scaled = [f](int v) { return int(std::nearbyint(v * f)); };
    cases.push_back({0.0, 0.0, {scaled(3), scaled(5), scaled(50), scaled(21)}, scaled(10)});
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " font " << c.font);
        wz::StyleSettings().GrSzorzo = c.size;
        wz::StyleSettings().FontSzorzo = c.font;
        QWidget form;
        form.setObjectName("Meretezett");
        auto *label = new QLabel("Név:", &form); // placed by hand, no layout
        label->setGeometry(3, 5, 50, 21);
        QFont font = label->font();
        font.setPointSize(10);
        label->setFont(font);
        wz::PrepareForm(&form, wz::StyleSettings().AblakSzin, wz::StyleSettings().ABetuSzin);
        EXPECT_EQ(label->geometry(), c.geometry);
        const double ppi = 96.0 / form.logicalDpiY();
        EXPECT_EQ(label->font().pointSize(), int(std::nearbyint(c.pointSize * ppi)));
        wz::RestartFormSetup();
    }
}

TEST_F(FormSetup, FormsTakeTheirColourPairUnlessTheyKeepTheirColours)
{
    wz::StyleSettings().AblakSzin = 0x0000FF; // red, stored as BGR
    wz::StyleSettings().ABetuSzin = 0x00FF00;
    QWidget form;
    form.setObjectName("Szines");
    auto *label = new QLabel("Név:", &form);
    wz::PrepareForm(&form, wz::StyleSettings().AblakSzin, wz::StyleSettings().ABetuSzin);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 255, 0));

    QWidget kept;
    kept.setObjectName("Sajat");
    const QColor own = kept.palette().color(QPalette::Window);
    wz::PrepareFormKeepColors(&kept);
    EXPECT_EQ(kept.palette().color(QPalette::Window), own);
    // The switch is on again for the next form.
    QWidget next;
    next.setObjectName("Kovetkezo");
    wz::PrepareForm(&next, 0x0000FF, 0);
    EXPECT_EQ(next.palette().color(QPalette::Window), QColor(255, 0, 0));
}

// Buttons take the button text colour, but a disabled one (a pending toolbar
// item, a "Lista" button, the button row while a record is edited) keeps the
// palette's disabled colour.
TEST_F(FormSetup, DisabledButtonsKeepTheDisabledTextColour)
{
    QMainWindow form;
    form.setObjectName("Gombsor");
    QToolBar *bar = form.addToolBar("ToolBar1");
    QAction *pending = bar->addAction("Mentés");
    pending->setEnabled(false);
    auto *central = new QWidget(&form);
    auto *row = new QWidget(central);
    auto *lista = new QPushButton("&Lista", row);
    auto *kilep = new QPushButton("&Kilép", row);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->addWidget(lista);
    rowLayout->addWidget(kilep);
    (new QVBoxLayout(central))->addWidget(row);
    form.setCentralWidget(central);
    lista->setEnabled(false);
    wz::PrepareForm(&form, wz::StyleSettings().AblakSzin, wz::StyleSettings().ABetuSzin);
    row->setEnabled(false); // as in edit mode

    auto *tool = qobject_cast<QToolButton *>(bar->widgetForAction(pending));
    ASSERT_NE(tool, nullptr);
    for (QAbstractButton *b : QList<QAbstractButton *>{tool, lista, kilep}) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_FALSE(b->isEnabled());
        const QPalette p = b->palette();
        EXPECT_EQ(p.color(QPalette::Active, QPalette::ButtonText),
                  wz::ColorFromNumber(wz::clBtnText));
        EXPECT_NE(p.color(QPalette::Disabled, QPalette::ButtonText),
                  p.color(QPalette::Active, QPalette::ButtonText));
    }
}

TEST(StyleColours, StoredColourNumbers)
{
    const QPalette palette = QGuiApplication::palette();
    struct Case {
        int number;
        QColor colour;
    } cases[] = {
        {0x0000FF, QColor(255, 0, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {0x00C0C0C0, QColor(192, 192, 192)},
        {wz::clWindowText, palette.color(QPalette::WindowText)},
        {wz::clInactiveBorder, palette.color(QPalette::Window)},
        {wz::clBtnText, palette.color(QPalette::ButtonText)},
        {0x1FFFFFFF, QColor()}, // clNone
        {int(0x800000FF), QColor()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wz::ColorFromNumber(c.number), c.colour) << std::hex << c.number;
}

TEST_F(FormSetup, StyleSettingsComeFromStilusWithTheirDefaults)
{
    WriteFile(programDir.path() + "wzuno.ini",
              "[INI]\r\nSRVHOST=x\r\n[stilus]\r\ncr_tab=1\r\nGRSZORZO=125\r\nFONTSZORZO=0\r\n"
              "AblakSzin=255\r\nHBetuSzin=-2147483640\r\n[PRINTER]\r\nPRINTERNO=2\r\n");
    wz::StartStyleSettings();
    const wz::TStyleSettings &s = wz::StyleSettings();
    EXPECT_EQ(s.CR_TAB, 1);
    EXPECT_DOUBLE_EQ(s.GrSzorzo, 1.25);
    EXPECT_DOUBLE_EQ(s.FontSzorzo, 0.0);
    EXPECT_EQ(s.AblakSzin, 255);
    EXPECT_EQ(s.HBetuSzin, wz::clWindowText);
    EXPECT_EQ(s.NormalSzin, wz::clInactiveBorder); // missing: its default
    EXPECT_EQ(s.PRINTERNO, 2);

    // Written back as the files keep them, and read the same again.
    {
        wz::TBigIniFile user(programDir.path() + "WZUNOUSER.INI");
        wz::WriteStyleSettings(user);
    }
    wz::StyleSettings() = wz::TStyleSettings();
    wz::LoadStyleSettings(wz::TBigIniFile(programDir.path() + "WZUNOUSER.INI"));
    EXPECT_EQ(s.CR_TAB, 1);
    EXPECT_DOUBLE_EQ(s.GrSzorzo, 1.25);
    EXPECT_EQ(s.AblakSzin, 255);
    EXPECT_EQ(s.PRINTERNO, -1); // not a [STILUS] key
}
