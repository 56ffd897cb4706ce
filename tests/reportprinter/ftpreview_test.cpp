// The page store's logic (filling, order, cancel, search, navigation, what
// it tells its view, zoom arithmetic) without a window, and the preview
// window offscreen.
#include "reportprinter/ftpreview.h"
#include "reportprinter/pagepainter.h"
#include "reportprinter/previewform.h"
#include "reportprinter/previewsettings.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// A document of the given pages; each text is (page text, y).
void fill(TFtPreview &store, const std::vector<std::vector<std::pair<QString, double>>> &pages,
          const QString &folder = QStringLiteral("/list"))
{
    store.BeginDocument(folder + QStringLiteral("/LISTA.xml"), folder);
    for (const auto &page : pages) {
        store.NewPage();
        for (const auto &[text, y] : page)
            store.AddText(text, QString(), 10, y, 100, y + 5, 'L', false);
    }
    store.EndDocument();
}

TEST(PageStore, ElementsOfAClosedPageAreOrderedByYThenX)
{
    TFtPreview store{QString()};
    store.BeginDocument(QStringLiteral("a.xml"), QStringLiteral("/x"));
    store.NewPage();
    store.AddText(QStringLiteral("A"), {}, 5, 20, 9, 25, 'L', false);
    store.AddText(QStringLiteral("B"), {}, 50, 10, 90, 15, 'L', false);
    store.AddText(QStringLiteral("C"), {}, 7, 10, 9, 15, 'L', false);
    store.AddLine(7, 10, 50, 10); // equal to C in both keys: stays after it
    store.NewPage();
    const auto &e = store.Pages[0].elements;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].text, QStringLiteral("C"));
    EXPECT_EQ(e[1].kind, ekLine);
    EXPECT_EQ(e[2].text, QStringLiteral("B"));
    EXPECT_EQ(e[3].text, QStringLiteral("A"));
}

TEST(PageStore, FillingCopiesFontAndPenAndKeepsNames)
{
    TFtPreview store{QString()};
    store.BeginDocument(QString(200, QLatin1Char('d')), QStringLiteral("/list"));
    EXPECT_EQ(store.DocumentName.size(), 128);
    EXPECT_EQ(store.Folder, QStringLiteral("/list/"));
    store.NewPage();
    store.Font.name = QStringLiteral("Courier New Extra Long Font Name Beyond 32");
    store.Font.size = 9;
    store.Font.bold = true;
    store.AddText(QStringLiteral("x"), QStringLiteral("PNEV"), 1, 2, 3, 4, 'R', true);
    store.Font.name = QStringLiteral("Arial");
    store.AddText(QStringLiteral("y"), QString(), 1, 3, 3, 4, 'L', false);
    store.PenWidth = 3;
    store.AddRectangle(0, 0, 10, 10);
    store.AddPicture(QStringLiteral("/k/logo.bmp"), 1, 1, 2, 2);
    store.EndDocument();
    const auto &e = store.Pages[0].elements;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, ekRectangle);
    EXPECT_EQ(e[0].size, 3);
    EXPECT_EQ(e[1].kind, ekPicture);
    EXPECT_EQ(e[1].text, QStringLiteral("/k/logo.bmp"));
    EXPECT_EQ(e[2].fontName.size(), 32);
    EXPECT_EQ(e[2].pitch, TPitch::Fixed);
    EXPECT_EQ(e[2].fieldName, QStringLiteral("PNEV"));
    EXPECT_EQ(e[2].size, 9);
    EXPECT_TRUE(e[2].bold);
    EXPECT_EQ(e[2].alignment, 'R');
    EXPECT_TRUE(e[2].wordWrap);
    EXPECT_EQ(e[3].pitch, TPitch::Default);
}

TEST(PageStore, NothingIsAddedWhileCancelled)
{
    TFtPreview store{QString()};
    fill(store, {{{QStringLiteral("a"), 10}}});
    store.Cancel = true;
    store.BeginDocument(QStringLiteral("b.xml"), QStringLiteral("/y"));
    store.NewPage();
    store.AddText(QStringLiteral("b"), {}, 1, 1, 2, 2, 'L', false);
    store.AddLine(1, 1, 2, 2);
    EXPECT_EQ(store.PageCount(), 1);
    EXPECT_EQ(store.Pages[0].elements.size(), 1u);
    EXPECT_EQ(store.DocumentName, QStringLiteral("/list/LISTA.xml"));
}

TEST(PageStore, ElementWithoutAnOpenPageIsIgnored)
{
    TFtPreview store{QString()};
    store.BeginDocument(QStringLiteral("a.xml"), QStringLiteral("/x"));
    store.AddText(QStringLiteral("a"), {}, 1, 1, 2, 2, 'L', false);
    store.EndDocument();
    EXPECT_EQ(store.PageCount(), 0);
}

TEST(PageStore, SearchMarksEveryHitCaseSensitiveAndFindsTheNext)
{
    TFtPreview store{QString()};
    fill(store, {{{QStringLiteral("Kovács Kft."), 10}},
                 {{QStringLiteral("semmi"), 10}, {QStringLiteral("Kovács Bt."), 20}},
                 {{QStringLiteral("kovács"), 10}},
                 {{QStringLiteral("x Kovács"), 30}}});
    auto hit = store.MarkSearch(QStringLiteral("Kovács"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->page, 0);
    EXPECT_EQ(store.Pages[0].elements[0].kind, ekMarkedText);
    EXPECT_EQ(store.Pages[1].elements[1].kind, ekMarkedText);
    EXPECT_EQ(store.Pages[2].elements[0].kind, ekText);

    hit = store.FindNext(QStringLiteral("Kovács"), 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->page, 1);
    EXPECT_EQ(hit->element, 1);
    hit = store.FindNext(QStringLiteral("Kovács"), 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->page, 3);
    EXPECT_FALSE(store.FindNext(QStringLiteral("Kovács"), 3));

    EXPECT_FALSE(store.MarkSearch(QStringLiteral("KOVÁCS")));
    for (const TPage &p : store.Pages)
        for (const TElem &e : p.elements)
            EXPECT_EQ(e.kind, ekText);
}

TEST(PageStore, NavigationStaysWithinThePages)
{
    TFtPreview store{QString()};
    fill(store, {{}, {}, {}});
    store.ShowPage(0);
    store.PriorPage();
    EXPECT_EQ(store.CurrentPage, 0);
    store.LastPage();
    EXPECT_EQ(store.CurrentPage, 2);
    store.NextPage();
    EXPECT_EQ(store.CurrentPage, 2);
    store.ShowPage(3);
    store.ShowPage(-1);
    EXPECT_EQ(store.CurrentPage, 2);
    store.FirstPage();
    EXPECT_EQ(store.CurrentPage, 0);
}

// What the store tells its window while the merge fills it.
class FakeView : public TPreviewView {
public:
    explicit FakeView(TFtPreview &s) : store(s) { store.SetView(this); }
    ~FakeView() override { store.SetView(nullptr); }

    int Execute() override { return 0; }
    int RunPrinterSetup() override { return 0; }
    void StopFillTimer() override {}
    void ClearPageImage() override { drawn.clear(); }
    void SetPageCounter(const QString &) override {}
    void SetStatus(const QString &text) override { status = text; }
    void DrawCurrentPage() override { drawn.push_back(store.CurrentPage); }
    void UpdateButtons() override {}
    void SetBusy(bool b) override { busy = b; }

    TFtPreview &store;
    std::vector<int> drawn; // the page index of each drawing since the image was cleared
    bool busy = true;       // the window's Execute sets the hourglass before the fill
    QString status;
};

TEST(PageStore, TheFirstPageIsShownOnceAsSoonAsItIsComplete)
{
    // Pages of the document; the drawings and the hourglass while the second
    // page is being filled (a document of one page has none); the drawings
    // at the end.
    const struct {
        int pages;
        std::vector<int> drawnWhileFilling;
        bool busyWhileFilling;
        std::vector<int> drawnAtEnd;
    } cases[] = {
        {0, {}, true, {}},
        {1, {}, true, {0}},
        {2, {0}, false, {0}},
        {4, {0}, false, {0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pages);
        TFtPreview store{QString()};
        FakeView view(store);
        fill(store, {{{QStringLiteral("régi"), 10}}, {}});
        store.BeginDocument(QStringLiteral("/list/LISTA.xml"), QStringLiteral("/list"));
        EXPECT_EQ(view.status, QStringLiteral("Feldolgozás..."));
        for (int page = 0; page < c.pages; ++page) {
            store.NewPage();
            store.AddText(QStringLiteral("x"), {}, 1, 1, 2, 2, 'L', false);
            if (page == 1) {
                EXPECT_EQ(view.drawn, c.drawnWhileFilling);
                EXPECT_EQ(view.busy, c.busyWhileFilling);
            }
        }
        store.EndDocument();
        EXPECT_EQ(view.drawn, c.drawnAtEnd);
        EXPECT_EQ(view.status, QStringLiteral("Feldolgozva."));
    }
}

TEST(PreviewArithmetic, ZoomStepsAndLimits)
{
    TPreviewZoom z;
    std::vector<double> seen;
    while (z.ZoomIn())
        seen.push_back(z.hx);
    EXPECT_EQ(seen, (std::vector<double>{3.5, 4.0, 4.5, 5.0, 5.5, 6.0}));
    EXPECT_DOUBLE_EQ(z.vy, 5.7);
    z = TPreviewZoom{};
    int out = 0;
    while (z.ZoomOut())
        ++out;
    EXPECT_EQ(out, 2);
    EXPECT_DOUBLE_EQ(z.hx, 2.0);
    EXPECT_DOUBLE_EQ(z.vy, 1.7);
    EXPECT_EQ(TPreviewZoom{}.ImageSize(1.0), QSize(630, 783));
    EXPECT_EQ(TPreviewZoom{}.ImageSize(1.25), QSize(788, 979));
}

TEST(PreviewArithmetic, RoundingScrollAndSplitter)
{
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(3.5), 4);
    EXPECT_EQ(RoundEven(-2.5), -2);
    EXPECT_EQ(KeepRelativeScroll(50, 100, 300), 150);
    EXPECT_EQ(KeepRelativeScroll(50, 0, 300), 0);
    EXPECT_EQ(FrozenViewWidth(5, 800), 0);
    EXPECT_EQ(FrozenViewWidth(200, 800), 190);
    EXPECT_EQ(FrozenViewWidth(790, 800), 740);
}

TEST(PreviewDrawing, RightAlignedTextWiderThanItsBoxStartsAtX1)
{
    TPage page;
    TElem wide;
    wide.kind = ekText;
    wide.text = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    wide.fontName = QStringLiteral("DejaVu Sans");
    wide.size = 10;
    wide.alignment = 'R';
    wide.x1 = 20, wide.y1 = 10, wide.x2 = 30, wide.y2 = 15;
    page.elements.push_back(wide);
    QImage image(TPreviewZoom{}.ImageSize(1.0), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    DrawPreviewPage(painter, page, 3.0, 2.7, image.size());
    painter.end();
    // Ink starts at x1 (60 pixels) and not before it.
    auto inkInColumn = [&](int x) {
        for (int y = 27; y < 60; ++y)
            if (image.pixelColor(x, y) != Qt::white)
                return true;
        return false;
    };
    bool inkBefore = false;
    for (int x = 2; x < 59; ++x)
        inkBefore = inkBefore || inkInColumn(x);
    EXPECT_FALSE(inkBefore);
    bool inkNear = false;
    for (int x = 60; x < 70; ++x)
        inkNear = inkNear || inkInColumn(x);
    EXPECT_TRUE(inkNear);
}

// ---------------------------------------------------------------------------
// The window, offscreen.

class PreviewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store = std::make_unique<TFtPreview>(dir.path());
        window = std::make_unique<TFormFtPreview>(store.get());
    }

    // Runs the window modally; the test body runs inside it once filled.
    void execute(const std::vector<std::vector<std::pair<QString, double>>> &pages,
                 const std::function<void()> &body)
    {
        store->FillCallback = [this, pages, body] {
            fill(*store, pages, dir.path());
            QTimer::singleShot(0, window.get(), [this, body] {
                body();
                if (window->isVisible())
                    QTest::keyClick(window->View(), Qt::Key_Escape);
            });
        };
        store->Execute();
    }

    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(window->View(), static_cast<Qt::Key>(k), m);
    }

    ScratchProgramDir programDir;
    QTemporaryDir dir;
    std::unique_ptr<TFtPreview> store;
    std::unique_ptr<TFormFtPreview> window; // goes before the store it shows
    wztest::ScriptedDialogs dialogs;
};

TEST_F(PreviewWindow, ShowsTheFilledDocumentAndGoesToAPage)
{
    execute({{{QStringLiteral("első"), 10}},
             {{QStringLiteral("második"), 10}},
             {{QStringLiteral("harmadik"), 10}}},
            [this] {
                TFormFtPreview *f = window.get();
                EXPECT_EQ(store->PageCount(), 3);
                EXPECT_EQ(store->CurrentPage, 0);
                EXPECT_EQ(f->Status(), QStringLiteral("Feldolgozva."));
                EXPECT_EQ(f->PageCounter(), QStringLiteral("1/3"));

                dialogs.text(QStringLiteral("3"), QStringLiteral("Ugrás oldalszámhoz"));
                key(Qt::Key_F4);
                EXPECT_EQ(store->CurrentPage, 2);
                EXPECT_EQ(f->PageCounter(), QStringLiteral("3/3"));
                dialogs.text(QStringLiteral("0")).text(QStringLiteral("4"));
                dialogs.text(QStringLiteral("x")).cancel();
                for (int i = 0; i < 4; ++i)
                    key(Qt::Key_F4);
                EXPECT_EQ(store->CurrentPage, 2);
                // Only the five input windows: no message.
                EXPECT_EQ(dialogs.asked().size(), 5);
                EXPECT_EQ(dialogs.asked()[0].lines, QStringList{"Oldal:"});

                key(Qt::Key_Home);
                EXPECT_EQ(store->CurrentPage, 0);
                key(Qt::Key_PageDown);
                EXPECT_EQ(store->CurrentPage, 1);
                key(Qt::Key_End);
                EXPECT_EQ(store->CurrentPage, 2);
                key(Qt::Key_PageUp);
                EXPECT_EQ(store->CurrentPage, 1);
            });
    EXPECT_TRUE(store->Cancel);
}

TEST_F(PreviewWindow, SearchFindsAValueOnItsPage)
{
    execute({{{QStringLiteral("Kovács és Társa"), 10}},
             {{QStringLiteral("1 234.50"), 200}, {QStringLiteral("összesen"), 250}},
             {{QStringLiteral("1 234.50"), 100}}},
            [this] {
                dialogs.text(QStringLiteral("1 234.50"), QStringLiteral("Keresés"));
                key(Qt::Key_F7);
                EXPECT_EQ(store->CurrentPage, 1);
                EXPECT_EQ(store->Pages[1].elements[0].kind, ekMarkedText);
                EXPECT_EQ(store->Pages[2].elements[0].kind, ekMarkedText);
                // The hit is scrolled to 30 pixels below the view's top.
                const QScrollBar *v = window->View()->verticalScrollBar();
                EXPECT_EQ(v->value(), std::min(v->maximum(), RoundEven(200 * 2.7) - 30));

                key(Qt::Key_F3);
                EXPECT_EQ(store->CurrentPage, 2);
                dialogs.ok(QStringLiteral("Nincs több ilyen"));
                key(Qt::Key_F3);
                EXPECT_EQ(dialogs.asked().last().caption, QStringLiteral("Figyelem"));

                // The last search text is offered again; letter case matters.
                dialogs.text(QStringLiteral("1 234.5O")).ok(QStringLiteral("Nincs ilyen"));
                key(Qt::Key_F7);
                EXPECT_EQ(dialogs.asked()[2].defaultText, QStringLiteral("1 234.50"));
                EXPECT_EQ(store->Pages[1].elements[0].kind, ekText);
            });
}

TEST_F(PreviewWindow, ZoomIsKeptInFtPreviewIni)
{
    execute({{{QStringLiteral("a"), 10}}}, [this] {
        key(Qt::Key_Plus, Qt::KeypadModifier);
        key(Qt::Key_Plus, Qt::KeypadModifier);
        key(Qt::Key_Minus, Qt::KeypadModifier);
        EXPECT_DOUBLE_EQ(window->Zoom().hx, 3.5);
        EXPECT_DOUBLE_EQ(window->Zoom().vy, 3.2);
    });
    const TFtPreviewSettings s = ReadFtPreviewSettings(dir.path());
    EXPECT_EQ(s.xsz, 35);
    EXPECT_EQ(s.ysz, 32);
    TFtPreview again(dir.path());
    EXPECT_DOUBLE_EQ(TFormFtPreview(&again).Zoom().hx, 3.5);
}

TEST_F(PreviewWindow, EmptyDocumentShowsNothing)
{
    execute({}, [this] {
        EXPECT_EQ(store->CurrentPage, -1);
        EXPECT_TRUE(window->PageCounter().isEmpty());
        for (QToolButton *b : window->findChildren<QToolButton *>())
            EXPECT_FALSE(b->isEnabled());
    });
}

TEST_F(PreviewWindow, FirstPageShownWhenTheSecondBegins)
{
    int shownAtSecond = -2;
    store->FillCallback = [&] {
        store->BeginDocument(dir.filePath(QStringLiteral("x.xml")), dir.path());
        store->NewPage();
        EXPECT_EQ(store->CurrentPage, -1);
        store->NewPage();
        shownAtSecond = store->CurrentPage;
        store->EndDocument();
        QTimer::singleShot(0, window.get(), [this] { window->CloseClick(); });
    };
    store->Execute();
    EXPECT_EQ(shownAtSecond, 0);
}

TEST_F(PreviewWindow, ClosingWhileFillingStopsAddingPages)
{
    store->FillCallback = [&] {
        store->BeginDocument(dir.filePath(QStringLiteral("x.xml")), dir.path());
        store->NewPage();
        store->AddText(QStringLiteral("a"), {}, 1, 1, 2, 2, 'L', false);
        for (QPushButton *b : window->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("&Bezárás"))
                b->click();
        store->NewPage();
        store->AddText(QStringLiteral("b"), {}, 1, 1, 2, 2, 'L', false);
        store->EndDocument();
    };
    store->Execute();
    EXPECT_TRUE(store->Cancel);
    EXPECT_EQ(store->PageCount(), 1);
    EXPECT_EQ(store->Pages[0].elements.size(), 1u);
}

TEST_F(PreviewWindow, FrozenViewShowsThePageBesideTheMainView)
{
    execute({{{QStringLiteral("a"), 10}}}, [this] {
        TFormFtPreview *f = window.get();
        f->resize(900, 700);
        f->PlaceSplitter(210);
        EXPECT_EQ(f->FrozenView()->width(), 200);
        EXPECT_EQ(f->View()->horizontalScrollBar()->value(),
                  std::min(200, f->View()->horizontalScrollBar()->maximum()));
        f->PlaceSplitter(3);
        EXPECT_EQ(f->FrozenView()->width(), 0);
    });
}

} // namespace
