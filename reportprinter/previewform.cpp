#include "reportprinter/previewform.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/mapimail.h"
#include "core/platform/paths.h"
#include "core/text/datetext.h"
#include "reportprinter/currentprinter.h"
#include "reportprinter/exportchoice.h"
#include "reportprinter/ftpreview.h"
#include "reportprinter/groupmailform.h"
#include "reportprinter/printersetupfile.h"
#include "reportprinter/printpanel.h"
#include "reportprinter/reportexports.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFormFtPreview::TFormFtPreview(TFtPreview *s) : store(s)
{
    buildWindow();
    wz::PrepareFormKeepColors(this);
    wz::SetHelpContext(this, 100);
    wz::KeysOf(this).ok = btnOk;
    wz::KeysOf(this).cancel = btnClose;
    wz::KeysOf(this).keyDown = [this](QKeyEvent *e) { return handleKey(e->key(), e->modifiers()); };

    settings = ReadFtPreviewSettings(store->Folder);
    zoom.hx = settings.xsz / 10.0;
    zoom.vy = settings.ysz / 10.0;
    ChoosePrinterByName(settings.printerName);
    panel->Load(settings);
    // The saved set-up of the chosen printer; a missing or foreign one is ignored.
    LoadPrinterSetup(printerSetupFile(), CurrentPrinter(), ChosenPrinterName(),
                     settings.pbSetupEnable);
    if (settings.simpleVScrollBar) {
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        vbar->hide();
    } else {
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        vbar->show();
    }
    store->SetView(this);
}

TFormFtPreview::~TFormFtPreview()
{
    store->SetView(nullptr);
    SetBusy(false);
}

void TFormFtPreview::buildWindow()
{
    setWindowTitle(QStringLiteral("Report megjelenítő (K23.05.04)"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 700);

    topBar = new QWidget(this);
    auto *top = new QHBoxLayout(topBar);
    top->setContentsMargins(0, 0, 0, 0);
    auto navButton = [this, top](const QString &text, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(hint);
        top->addWidget(b);
        return b;
    };
    btnFirst = navButton(QStringLiteral("|<"), QStringLiteral("Első oldal"));
    btnPrior = navButton(QStringLiteral("<"), QStringLiteral("Elöző oldal"));
    btnNext = navButton(QStringLiteral(">"), QStringLiteral("Következő oldal"));
    btnLast = navButton(QStringLiteral(">|"), QStringLiteral("Utolsó oldal"));
    auto button = [this](const QString &text) { return new QPushButton(text, this); };
    btnSearch = button(QStringLiteral("F7 &Keresés"));
    btnSearchNext = button(QStringLiteral("F3 &Tovább keresés"));
    btnGoTo = button(QStringLiteral("F4 &Ugrás oldalszámhoz"));
    btnZoomIn = button(QStringLiteral("+"));
    btnZoomIn->setToolTip(QStringLiteral("Nagyobb méret"));
    btnZoomOut = button(QStringLiteral("-"));
    btnZoomOut->setToolTip(QStringLiteral("Kisebb méret"));
    top->addWidget(btnSearch);
    top->addWidget(btnSearchNext);
    top->addWidget(btnGoTo);
    top->addWidget(new QLabel(QStringLiteral("Nagyitás:"), this));
    top->addWidget(btnZoomIn);
    top->addWidget(btnZoomOut);
    top->addStretch();

    auto makeView = [this](QLabel *&image) {
        auto *area = new QScrollArea(this);
        image = new QLabel(area);
        image->setAutoFillBackground(false);
        area->setWidget(image);
        area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        area->setWidgetResizable(false);
        return area;
    };
    frozenView = makeView(frozenImage);
    frozenView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view = makeView(pageImage);
    view->setFocusPolicy(Qt::StrongFocus);
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(frozenView);
    splitter->addWidget(view);
    splitter->setCollapsible(0, true);
    splitter->setSizes({0, 1});
    vbar = new QScrollBar(Qt::Vertical, this);
    auto *viewPage = new QWidget(this);
    auto *centre = new QHBoxLayout(viewPage);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(splitter, 1);
    centre->addWidget(vbar);
    panelPage = new QWidget(this);
    panel = new TPrintPanel(panelPage);
    auto *panelLayout = new QGridLayout(panelPage);
    panelLayout->setContentsMargins(12, 12, 12, 12);
    panelLayout->addWidget(panel, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    centreStack = new QStackedWidget(this);
    centreStack->addWidget(viewPage);
    centreStack->addWidget(panelPage);

    bottomBar = new QWidget(this);
    auto *bottom = new QHBoxLayout(bottomBar);
    bottom->setContentsMargins(0, 0, 0, 0);
    pageCounter = new QLineEdit(this);
    pageCounter->setReadOnly(true);
    pageCounter->setMaximumWidth(90);
    status = new QLineEdit(this);
    status->setReadOnly(true);
    status->setMaximumWidth(140);
    btnExport = button(QStringLiteral("&Export "));
    btnMail = button(QStringLiteral("Küld E-mail-ben"));
    btnPrint = button(QStringLiteral("&Nyomtatás"));
    btnGroupMail = button(QStringLiteral("Csoportos email küldés"));
    btnOk = button(QStringLiteral("&Rendben"));
    btnClose = button(QStringLiteral("&Bezárás"));
    btnGroupMail->hide();
    btnOk->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{pageCounter, status, btnExport, btnMail,
                                                       btnPrint, btnGroupMail, btnOk, btnClose})
        bottom->addWidget(w);
    bottom->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(topBar);
    layout->addWidget(centreStack, 1);
    layout->addWidget(bottomBar);

    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    panel->btnPrint->setDefault(true);
    connect(btnPrint, &QPushButton::clicked, this, &TFormFtPreview::OpenPrintPanel);
    connect(btnExport, &QPushButton::clicked, this, &TFormFtPreview::ExportClick);
    connect(btnMail, &QPushButton::clicked, this, &TFormFtPreview::MailClick);
    connect(btnGroupMail, &QPushButton::clicked, this, [this] { RunGroupMail(*store, this); });
    connect(panel->btnPrint, &QPushButton::clicked, this, &TFormFtPreview::PanelPrintClick);
    connect(panel->btnCancel, &QPushButton::clicked, this, &TFormFtPreview::PanelCancelClick);
    connect(panel->btnStore, &QPushButton::clicked, this, &TFormFtPreview::PanelStoreClick);
    connect(panel->btnSetup, &QPushButton::clicked, this, &TFormFtPreview::PanelSetupClick);

    connect(btnFirst, &QToolButton::clicked, this, &TFormFtPreview::FirstPageClick);
    connect(btnPrior, &QToolButton::clicked, this, &TFormFtPreview::PriorPageClick);
    connect(btnNext, &QToolButton::clicked, this, &TFormFtPreview::NextPageClick);
    connect(btnLast, &QToolButton::clicked, this, &TFormFtPreview::LastPageClick);
    connect(btnSearch, &QPushButton::clicked, this, &TFormFtPreview::SearchClick);
    connect(btnSearchNext, &QPushButton::clicked, this, &TFormFtPreview::SearchNextClick);
    connect(btnGoTo, &QPushButton::clicked, this, &TFormFtPreview::GoToPageClick);
    connect(btnZoomIn, &QPushButton::clicked, this, &TFormFtPreview::ZoomInClick);
    connect(btnZoomOut, &QPushButton::clicked, this, &TFormFtPreview::ZoomOutClick);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnClose, &QPushButton::clicked, this, &TFormFtPreview::CloseClick);
    connect(vbar, &QScrollBar::valueChanged, this, [this](int v) {
        view->verticalScrollBar()->setValue(v);
        frozenView->verticalScrollBar()->setValue(v);
    });
    connect(splitter, &QSplitter::splitterMoved, this,
            [this](int pos, int) { PlaceSplitter(pos); });

    buildMailPanel();

    fillTimer = new QTimer(this);
    fillTimer->setInterval(500);
    connect(fillTimer, &QTimer::timeout, this, [this] {
        fillTimer->stop();
        if (store->FillCallback)
            store->FillCallback();
        SetBusy(false);
    });
    syncTimer = new QTimer(this);
    syncTimer->setInterval(500);
    connect(syncTimer, &QTimer::timeout, this, &TFormFtPreview::syncFrozenView);
}

int TFormFtPreview::Execute()
{
    SetBusy(true);
    fillTimer->start();
    return exec();
}

void TFormFtPreview::SetBusy(bool b)
{
    if (b == busy)
        return;
    busy = b;
    if (b)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFormFtPreview::StopFillTimer()
{
    fillTimer->stop();
}

void TFormFtPreview::ClearPageImage()
{
    pageImage->clear();
    frozenImage->clear();
    pageImage->resize(0, 0);
    frozenImage->resize(0, 0);
}

void TFormFtPreview::SetPageCounter(const QString &text)
{
    pageCounter->setText(text);
}

void TFormFtPreview::SetStatus(const QString &text)
{
    status->setText(text);
}

QString TFormFtPreview::PageCounter() const
{
    return pageCounter->text();
}

QString TFormFtPreview::Status() const
{
    return status->text();
}

double TFormFtPreview::screenScale() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInch() / 96.0 : 1.0;
}

void TFormFtPreview::DrawCurrentPage()
{
    const int index = store->CurrentPage;
    if (index < 0 || index >= store->PageCount())
        return;
    const double scale = screenScale();
    const QSize size = zoom.ImageSize(scale);
    QImage image(size, QImage::Format_RGB32);
    // Fonts follow the screen's pixels per inch, as the image's size does.
    const int dpm = qRound(96 * scale / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    {
        QPainter painter(&image);
        DrawPreviewPage(painter, store->Pages[index], zoom.hx, zoom.vy, size);
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    pageImage->setPixmap(pixmap);
    pageImage->resize(size);
    frozenImage->setPixmap(pixmap);
    frozenImage->resize(size);
    vbar->setMaximum(view->verticalScrollBar()->maximum());
    SetPageCounter(QStringLiteral("%1/%2").arg(index + 1).arg(store->PageCount()));
}

void TFormFtPreview::UpdateButtons()
{
    const int cur = store->CurrentPage, count = store->PageCount();
    btnFirst->setEnabled(cur > 0);
    btnPrior->setEnabled(cur > 0);
    btnNext->setEnabled(cur < count - 1);
    btnLast->setEnabled(cur < count - 1);
}

void TFormFtPreview::afterNavigation()
{
    view->verticalScrollBar()->setValue(0);
    frozenView->verticalScrollBar()->setValue(0);
    vbar->setValue(0);
    UpdateButtons();
    view->setFocus();
}

void TFormFtPreview::FirstPageClick()
{
    store->FirstPage();
    afterNavigation();
}

void TFormFtPreview::PriorPageClick()
{
    store->PriorPage();
    afterNavigation();
}

void TFormFtPreview::NextPageClick()
{
    store->NextPage();
    afterNavigation();
}

void TFormFtPreview::LastPageClick()
{
    store->LastPage();
    afterNavigation();
}

void TFormFtPreview::GoToPageClick()
{
    const QString answer =
        wz::InputText(QStringLiteral("Ugrás oldalszámhoz"), QStringLiteral("Oldal:"), QString());
    bool ok = false;
    const int page = answer.trimmed().toInt(&ok);
    if (!ok)
        return;
    store->ShowPage(page - 1);
    UpdateButtons();
    vbar->setValue(0);
    view->setFocus();
}

void TFormFtPreview::showHit(int page, int element)
{
    store->ShowPage(page);
    const TElem &e = store->Pages[page].elements[element];
    const int y = RoundEven(e.y1 * zoom.vy) - 30;
    view->verticalScrollBar()->setValue(y);
    frozenView->verticalScrollBar()->setValue(view->verticalScrollBar()->value());
    vbar->setValue(view->verticalScrollBar()->value());
}

void TFormFtPreview::SearchClick()
{
    const QString answer =
        wz::InputText(QStringLiteral("Keresés"), QStringLiteral("Keresendo:"), lastSearch);
    lastSearch = answer;
    if (answer.isEmpty())
        return;
    const std::optional<TSearchHit> hit = store->MarkSearch(answer);
    if (hit)
        showHit(hit->page, hit->element);
    else
        wz::ShowInfo(QStringLiteral("Nincs ilyen"), QStringLiteral("Figyelem"));
    // The marks changed: draw the page shown again.
    if (!hit)
        DrawCurrentPage();
    UpdateButtons();
    view->setFocus();
}

void TFormFtPreview::SearchNextClick()
{
    if (lastSearch.isEmpty())
        return;
    const std::optional<TSearchHit> hit = store->FindNext(lastSearch, store->CurrentPage);
    if (hit)
        showHit(hit->page, hit->element);
    else
        wz::ShowInfo(QStringLiteral("Nincs több ilyen"), QStringLiteral("Figyelem"));
    UpdateButtons();
    view->setFocus();
}

void TFormFtPreview::applyZoom(bool changed)
{
    if (!changed)
        return;
    QScrollBar *h = view->horizontalScrollBar(), *v = view->verticalScrollBar();
    const int oldH = h->value(), oldHRange = h->maximum();
    const int oldV = v->value(), oldVRange = v->maximum();
    DrawCurrentPage();
    h->setValue(KeepRelativeScroll(oldH, oldHRange, h->maximum()));
    v->setValue(KeepRelativeScroll(oldV, oldVRange, v->maximum()));
    vbar->setMaximum(v->maximum());
    vbar->setValue(v->value());
    frozenView->verticalScrollBar()->setValue(v->value());
    view->setFocus();
}

void TFormFtPreview::ZoomInClick()
{
    applyZoom(zoom.ZoomIn());
}

void TFormFtPreview::ZoomOutClick()
{
    applyZoom(zoom.ZoomOut());
}

void TFormFtPreview::CloseClick()
{
    store->Cancel = true;
    reject();
}

void TFormFtPreview::scrollBy(int dy)
{
    QScrollBar *v = view->verticalScrollBar();
    v->setValue(v->value() + dy);
    frozenView->verticalScrollBar()->setValue(v->value());
    vbar->setValue(v->value());
}

void TFormFtPreview::syncFrozenView()
{
    const int v = view->verticalScrollBar()->value();
    if (frozenView->verticalScrollBar()->value() != v)
        frozenView->verticalScrollBar()->setValue(v);
}

void TFormFtPreview::PlaceSplitter(int x)
{
    frozenWidth = FrozenViewWidth(x, width());
    const int total = std::max(0, splitter->width() - splitter->handleWidth());
    splitter->blockSignals(true);
    splitter->setSizes({frozenWidth, std::max(0, total - frozenWidth)});
    splitter->blockSignals(false);
    if (const QPixmap p = pageImage->pixmap(); !p.isNull()) {
        frozenImage->setPixmap(p);
        frozenImage->resize(p.size());
    }
    view->horizontalScrollBar()->setValue(frozenWidth);
    frozenView->horizontalScrollBar()->setValue(0);
}

bool TFormFtPreview::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // F9, Esc and Enter are the keyboard of every form (the OK and the
    // close button).
    switch (key) {
    case Qt::Key_Home:
        FirstPageClick();
        return true;
    case Qt::Key_End:
        LastPageClick();
        return true;
    case Qt::Key_PageUp:
        PriorPageClick();
        return true;
    case Qt::Key_PageDown:
        NextPageClick();
        return true;
    case Qt::Key_Plus:
        if (modifiers & Qt::KeypadModifier) {
            ZoomInClick();
            return true;
        }
        break;
    case Qt::Key_Minus:
        if (modifiers & Qt::KeypadModifier) {
            ZoomOutClick();
            return true;
        }
        break;
    case Qt::Key_F3:
        SearchNextClick();
        return true;
    case Qt::Key_F7:
        SearchClick();
        return true;
    case Qt::Key_F4:
        GoToPageClick();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        scrollBy(30);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
        scrollBy(-30);
        return true;
    default:
        break;
    }
    return false;
}

void TFormFtPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    btnOk->setText(wz::OkButtonCaption());
    btnGroupMail->setVisible(GroupMailOffered(store->DocumentFile, QString()));
    UpdateButtons();
    if (activated)
        PlaceSplitter(frozenWidth + 10);
    activated = true;
    if (PrintPanelShown())
        panel->edTop->setFocus();
    else
        view->setFocus();
    if (settings.simpleVScrollBar)
        syncTimer->start();
}

void TFormFtPreview::done(int result)
{
    syncTimer->stop();
    fillTimer->stop();
    SetBusy(false);
    WriteFtPreviewZoom(store->Folder, RoundEven(zoom.hx * 10), RoundEven(zoom.vy * 10));
    QDialog::done(result);
}

QString TFormFtPreview::printerSetupFile() const
{
    return store->Folder + QString::fromLatin1(PrinterSetupFileName);
}

bool TFormFtPreview::PrintPanelShown() const
{
    return centreStack->currentWidget() == panelPage;
}

void TFormFtPreview::showPanel(bool centred)
{
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
    topBar->hide();
    bottomBar->hide();
    auto *grid = static_cast<QGridLayout *>(panelPage->layout());
    grid->setAlignment(panel, centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
    centreStack->setCurrentWidget(panelPage);
    for (QWidget *w : std::initializer_list<QWidget *>{
             panel->edX, panel->edY, panel->edFont, panel->edTop, panel->edLeft, panel->cbPrinter})
        w->setEnabled(true);
}

void TFormFtPreview::hidePanel()
{
    centreStack->setCurrentIndex(0);
    topBar->show();
    bottomBar->show();
    view->setEnabled(true);
    view->setFocus();
}

void TFormFtPreview::OpenPrintPanel()
{
    showPanel(false);
    panel->rbAll->setChecked(true);
    panel->edFrom->setValue(1);
    panel->edTo->setValue(store->PageCount());
    panel->UpdateRange();
    panel->btnPrint->setFocus();
}

void TFormFtPreview::storePrintSettings()
{
    panel->Store(settings);
    WriteFtPreviewPrintSettings(store->Folder, settings);
}

void TFormFtPreview::PanelPrintClick()
{
    panel->gbRange->show();
    panel->gbCopies->show();
    panel->btnStore->hide();
    panel->btnPrint->show();
    storePrintSettings();
    SelectPrinter(panel->cbPrinter->currentText());
    store->PrintValues = panel->Values(screenScale());
    const bool all = panel->rbAll->isChecked();
    const int first = all ? 1 : panel->edFrom->value();
    const int last = all ? store->PageCount() : panel->edTo->value();
    for (int copy = 0; copy < panel->edCopies->value(); ++copy)
        if (!store->PrintPages(first, last))
            break;
    hidePanel();
}

void TFormFtPreview::PanelCancelClick()
{
    if (setupMode) {
        reject();
        return;
    }
    hidePanel();
}

void TFormFtPreview::PanelStoreClick()
{
    storePrintSettings();
    if (setupMode)
        accept();
}

void TFormFtPreview::PanelSetupClick()
{
    SelectPrinter(panel->cbPrinter->currentText());
    const bool extended = panel->cbExtended->isChecked();
    QPageSetupDialog dialog(&CurrentPrinter(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    if (wz::ExecModal(dialog) == QDialog::Accepted)
        SavePrinterSetup(printerSetupFile(), CurrentPrinter(), ChosenPrinterName(), extended);
}

int TFormFtPreview::RunPrinterSetup()
{
    setupMode = true;
    const QSize before = size();
    showPanel(true);
    panel->rbAll->setChecked(true);
    panel->edFrom->setValue(1);
    panel->edTo->setValue(99999);
    panel->gbRange->hide();
    panel->gbCopies->hide();
    panel->btnStore->show();
    panel->btnPrint->hide();
    adjustSize();
    const int result = exec();
    setupMode = false;
    panel->btnStore->hide();
    panel->btnPrint->show();
    panel->gbRange->show();
    panel->gbCopies->show();
    hidePanel();
    resize(before);
    return result;
}

namespace {

// "Name|*.x|Name|*.y" as the dialog's filters.
QStringList exportNameFilters(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return filters;
}

} // namespace

void TFormFtPreview::ExportClick()
{
    const bool offerXls =
        store->XlsHook && OffersWorkbook(static_cast<bool>(store->CsvHook), store->DocumentFile,
                                         store->WorkbookReportIds);
    QFileDialog dialog(this, QStringLiteral("Export "));
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(
        exportNameFilters(ExportFilter(static_cast<bool>(store->CsvHook), offerXls)));
    // A name typed without an extension gets that of the chosen file type, as
    // the desktop's own save dialog does; "htm" only when the type has none.
    const auto followType = [&dialog](const QString &filter) {
        static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
        const QRegularExpressionMatch m = extension.match(filter);
        dialog.setDefaultSuffix(m.hasMatch() ? m.captured(1) : QStringLiteral("htm"));
    };
    followType(dialog.selectedNameFilter());
    connect(&dialog, &QFileDialog::filterSelected, &dialog, followType);
    const QString exportDir = ReadFtPreviewSettings(store->Folder).exportDir;
    if (!exportDir.isEmpty())
        dialog.setDirectory(exportDir);
    dialog.selectFile(ExportFileStem(store->DocumentName));
    const bool chosen =
        wz::ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (chosen) {
        const QString file = dialog.selectedFiles().first();
        WriteFtPreviewExportDir(store->Folder, QFileInfo(file).absolutePath());
        ExportTo(file);
    }
    view->setFocus();
}

void TFormFtPreview::ExportTo(const QString &fileName)
{
    const TExportHooks hooks{static_cast<bool>(store->CsvHook), static_cast<bool>(store->XmlHook),
                             static_cast<bool>(store->XlsHook)};
    try {
        for (const TExportKind kind : ExportKindsOf(fileName, hooks)) {
            switch (kind) {
            case TExportKind::Html:
                store->ExportHtml(fileName);
                break;
            case TExportKind::Pdf:
                store->ExportPdf(fileName);
                break;
            case TExportKind::Rtf:
                store->ExportRtf(fileName);
                break;
            case TExportKind::Xls: {
                const QString mode = WorkbookMode(store->DocumentFile, [] {
                    return wz::AskYesNo(
                        QStringLiteral("Az exportot a NAV eÁFA bevallás tervezettel "
                                       "történő egyeztetéshez kívánja elkészíteni?"),
                        QString(), QString(), QStringLiteral("Lista formátum kiválasztása"));
                });
                store->XlsHook(fileName, store->DocumentFile, mode);
                break;
            }
            case TExportKind::Text:
                store->ExportText(fileName);
                break;
            case TExportKind::Csv:
                store->CsvHook(fileName);
                break;
            case TExportKind::Xml:
                store->XmlHook(fileName);
                break;
            }
        }
    } catch (const TExportError &e) {
        wz::ShowError(e.Text());
    }
}

void TFormFtPreview::buildMailPanel()
{
    mailPanel = new QGroupBox(QStringLiteral("Lista küldése E-mail -ben"), this);
    mailPanel->setObjectName(QStringLiteral("MailPanel"));
    mailPanel->setAutoFillBackground(true);
    edMailRecipient = new QLineEdit(mailPanel);
    edMailSubject = new QLineEdit(mailPanel);
    edMailBody = new QPlainTextEdit(mailPanel);
    edMailBody->setMinimumSize(420, 120);
    btnMailSend = new QPushButton(QStringLiteral("Küldés"), mailPanel);
    btnMailCancel = new QPushButton(QStringLiteral("&Mégsem"), mailPanel);
    btnMailSend->setAutoDefault(false);
    btnMailCancel->setAutoDefault(false);
    auto *grid = new QGridLayout(mailPanel);
    grid->addWidget(new QLabel(QStringLiteral("Cimzett:"), mailPanel), 0, 0);
    grid->addWidget(edMailRecipient, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tárgy:"), mailPanel), 1, 0);
    grid->addWidget(edMailSubject, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Levél szövege:"), mailPanel), 2, 0, Qt::AlignTop);
    grid->addWidget(edMailBody, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnMailSend);
    buttons->addWidget(btnMailCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    mailPanel->adjustSize();
    mailPanel->hide();
    connect(btnMailSend, &QPushButton::clicked, this, &TFormFtPreview::MailSendClick);
    connect(btnMailCancel, &QPushButton::clicked, this, &TFormFtPreview::MailCancelClick);
}

bool TFormFtPreview::MailPanelShown() const
{
    return mailPanel->isVisible();
}

void TFormFtPreview::MailClick()
{
    const QString name = ExportFileStem(store->DocumentName);
    try {
        store->ExportPdf(store->Folder + name + QStringLiteral(".pdf"));
    } catch (const TExportError &e) {
        wz::ShowError(e.Text());
        return;
    }
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
    topBar->setEnabled(false);
    bottomBar->setEnabled(false);
    view->setEnabled(false);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vbar->hide();
    edMailSubject->setText(QStringLiteral("Lista küldés"));
    edMailBody->setPlainText(QStringLiteral(" \nmellékeltem küldöm a(z) ") + name +
                             QStringLiteral(" listát.\n \n") +
                             wz::DateDisplayText(QDate::currentDate()));
    const QPoint at = view->mapTo(this, QPoint(20, 0));
    mailPanel->adjustSize();
    mailPanel->move(at.x(), at.y() + 20);
    mailPanel->show();
    mailPanel->raise();
    edMailRecipient->setFocus();
}

void TFormFtPreview::MailSendClick()
{
    const QString name = ExportFileStem(store->DocumentName);
    const QString pdf = store->Folder + name + QStringLiteral(".pdf");
    wz::TMAPIMail mail;
    mail.Subject = edMailSubject->text();
    mail.Body = edMailBody->toPlainText();
    mail.Recipients << edMailRecipient->text();
    mail.Attachments << pdf;
    mail.AttachmentNames << name + QStringLiteral(".pdf");
    if (!mail.Send())
        wz::ShowInfo(
            QStringLiteral("A levél nem lett elküldve!\nERROR:") +
                wz::MapiErrorText(mail.LastResult()) +
                QStringLiteral(" \nEllenörizze a Beállitások/vezérlőpult/internetbeállitások "
                               "-ban az E-mail beállitásokat\nés az OutlokExpressben a "
                               "beállitásokat\nés az INTERNET kapcsolatot\nA küldendő "
                               "listafile:") +
                pdf,
            QStringLiteral("FIGYELEM!"));
}

void TFormFtPreview::MailCancelClick()
{
    mailPanel->hide();
    topBar->setEnabled(true);
    bottomBar->setEnabled(true);
    view->setEnabled(true);
    if (settings.simpleVScrollBar)
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    else
        vbar->show();
    view->setFocus();
}
