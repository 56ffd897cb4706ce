#include "mainwindow/admin/formfilekezelo.h"

#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "mainwindow/admin/filekezelo.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kConfirmDelete = QStringLiteral("Biztos törlni akarod?");
const QString kConfirmCaption = QStringLiteral("Törlés megerősítés");

} // namespace

TFormFileKezelo::TFormFileKezelo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormFileKezelo"));
    setWindowTitle(QStringLiteral("File kezelő"));
    BuildPane(Left, "Left");
    BuildPane(Right, "Right");

    BtnF3 = MakeDialogButton(this, "BtnF3", QStringLiteral("F3 Megnéz"));
    BtnF4 = MakeDialogButton(this, "BtnF4", QStringLiteral("F4 Szerkeszt"));
    BtnF5 = MakeDialogButton(this, "BtnF5", QStringLiteral("F5 Másol"));
    BtnF6 = MakeDialogButton(this, "BtnF6", QStringLiteral("F6 Átnevez"));
    BtnF7 = MakeDialogButton(this, "BtnF7", QStringLiteral("F7 File infó"));
    BtnF8 = MakeDialogButton(this, "BtnF8", QStringLiteral("F8 Töröl"));
    BtnBezaras = MakeDialogButton(this, "BtnBezaras", QStringLiteral("Bezárás"));

    PanelEditor = new QWidget(this);
    PanelEditor->setObjectName(QStringLiteral("PanelEditor"));
    Memo = new QPlainTextEdit(PanelEditor);
    Memo->setObjectName(QStringLiteral("Memo"));
    BtnRendben = MakeDialogButton(PanelEditor, "BtnRendben", QStringLiteral("Rendben"));
    BtnMegsem = MakeDialogButton(PanelEditor, "BtnMegsem", QStringLiteral("Mégsem"));
    auto *editorLayout = new QVBoxLayout(PanelEditor);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->addWidget(Memo);
    editorLayout->addLayout(MakeButtonRow({BtnRendben, BtnMegsem}));
    PanelEditor->hide();

    auto *panes = new QHBoxLayout;
    for (Pane *pane : {&Left, &Right}) {
        auto *column = new QGridLayout;
        column->addWidget(pane->header, 0, 0);
        column->addWidget(pane->btnDelete, 0, 1);
        column->addWidget(pane->btnNew, 0, 2);
        column->addWidget(pane->drives, 1, 0, 1, 3);
        column->addWidget(pane->folders, 2, 0, 1, 3);
        column->addWidget(pane->files, 3, 0, 1, 3);
        column->setColumnStretch(0, 1);
        panes->addLayout(column);
    }
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BtnF3, BtnF4, BtnF5, BtnF6, BtnF7, BtnF8, BtnBezaras})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addWidget(PanelEditor, 1);
    layout->addLayout(buttons);

    connect(BtnF3, &QPushButton::clicked, this, [this] { View(); });
    connect(BtnF4, &QPushButton::clicked, this, [this] { Edit(); });
    connect(BtnF5, &QPushButton::clicked, this, [this] { Copy(); });
    connect(BtnF6, &QPushButton::clicked, this, [this] { Rename(); });
    connect(BtnF7, &QPushButton::clicked, this, [this] { Info(); });
    connect(BtnF8, &QPushButton::clicked, this, [this] { Delete(); });
    connect(BtnBezaras, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnRendben, &QPushButton::clicked, this, [this] { SaveEdit(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { CloseEdit(); });

    const QString start =
        ProgramSettings().ProgramDir.isEmpty() ? QDir::currentPath() : ProgramSettings().ProgramDir;
    SetFolder(Left, start);
    SetFolder(Right, start);
    EnterFiles(Left);
    PrepareFormKeepColors(this);
}

void TFormFileKezelo::BuildPane(Pane &pane, const char *side)
{
    const QString name = QString::fromLatin1(side);
    pane.header = new QLabel(this);
    pane.header->setObjectName(QStringLiteral("Header") + name);
    pane.header->setAutoFillBackground(true);
    pane.btnDelete = MakeDialogButton(this, "BtnX", QStringLiteral("X"));
    pane.btnDelete->setObjectName(QStringLiteral("BtnX") + name);
    pane.btnDelete->setToolTip(QStringLiteral("Könytár törlés"));
    pane.btnNew = MakeDialogButton(this, "BtnPlus", QStringLiteral("+"));
    pane.btnNew->setObjectName(QStringLiteral("BtnPlus") + name);
    pane.btnNew->setToolTip(QStringLiteral("Új könyvtár létrehozása"));
    pane.drives = new QComboBox(this);
    pane.drives->setObjectName(QStringLiteral("Drives") + name);
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            pane.drives->addItem(volume.rootPath());
    pane.folders = new QListWidget(this);
    pane.folders->setObjectName(QStringLiteral("Folders") + name);
    pane.files = new QListWidget(this);
    pane.files->setObjectName(QStringLiteral("Files") + name);
    pane.files->installEventFilter(this);
    pane.folders->installEventFilter(this);

    Pane *p = &pane;
    connect(pane.drives, &QComboBox::activated, this,
            [this, p](int) { SetFolder(*p, p->drives->currentText()); });
    connect(pane.folders, &QListWidget::itemActivated, this, [this, p](QListWidgetItem *item) {
        SetFolder(*p, QDir(p->folder).absoluteFilePath(item->text()));
    });
    connect(pane.btnDelete, &QPushButton::clicked, this, [this, p] { RemoveFolder(*p); });
    connect(pane.btnNew, &QPushButton::clicked, this, [this, p] { NewFolder(*p); });
}

void TFormFileKezelo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    resize(width(), 500);
}

void TFormFileKezelo::SetFolder(Pane &pane, const QString &folder)
{
    pane.folder = QDir::cleanPath(QDir(folder).absolutePath());
    pane.header->setText(QDir::toNativeSeparators(pane.folder));
    const QString root = QStorageInfo(pane.folder).rootPath();
    const int drive = pane.drives->findText(root);
    if (drive >= 0)
        pane.drives->setCurrentIndex(drive);
    ReadFolder(pane);
}

void TFormFileKezelo::ReadFolder(Pane &pane)
{
    const QDir dir(pane.folder);
    pane.folders->clear();
    if (!dir.isRoot())
        pane.folders->addItem(QStringLiteral(".."));
    pane.folders->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    pane.files->clear();
    pane.files->addItems(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name));
}

void TFormFileKezelo::EnterFiles(Pane &pane)
{
    m_active = &pane;
    Pane &other = OtherPane();
    other.files->clearSelection();
    other.files->setCurrentItem(nullptr);
    for (Pane *p : {&Left, &Right}) {
        QPalette palette = p->header->palette();
        palette.setColor(QPalette::Window, p == &pane ? QColor(Qt::cyan) : QColor(Qt::lightGray));
        p->header->setPalette(palette);
        p->btnDelete->setEnabled(p == &pane);
    }
}

bool TFormFileKezelo::eventFilter(QObject *watched, QEvent *event)
{
    for (Pane *pane : {&Left, &Right}) {
        if (watched == pane->files && event->type() == QEvent::FocusIn)
            EnterFiles(*pane);
        if ((watched == pane->files || watched == pane->folders) &&
            event->type() == QEvent::KeyRelease) {
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_F3:
                View();
                return true;
            case Qt::Key_F4:
                Edit();
                return true;
            case Qt::Key_F5:
                Copy();
                return true;
            case Qt::Key_F6:
                Rename();
                return true;
            case Qt::Key_F7:
                Info();
                return true;
            case Qt::Key_F8:
                Delete();
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TFormFileKezelo::SelectedFile() const
{
    const Pane &pane = *m_active;
    const QListWidgetItem *item = pane.files->currentItem();
    if (!item || !item->isSelected())
        return QString();
    return QDir(pane.folder).absoluteFilePath(item->text());
}

void TFormFileKezelo::Failure(const QString &text)
{
    ShowPlainMessage(text);
}

void TFormFileKezelo::ShowEditor(bool editable)
{
    Memo->setReadOnly(!editable);
    BtnRendben->setEnabled(editable);
    BtnMegsem->setText(editable ? QStringLiteral("Mégsem") : QStringLiteral("Tovább"));
    PanelEditor->show();
    Memo->setFocus();
}

void TFormFileKezelo::View()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    const LoadedTextFile loaded = LoadTextFileForEditing(file);
    m_editedFile.clear();
    Memo->setPlainText(loaded.text);
    ShowEditor(false);
}

void TFormFileKezelo::Edit()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    const LoadedTextFile loaded = LoadTextFileForEditing(file);
    // A file with NUL bytes would not survive being written back as text.
    m_editedFile = loaded.binary ? QString() : file;
    Memo->setPlainText(loaded.text);
    ShowEditor(!loaded.binary);
}

void TFormFileKezelo::SaveEdit()
{
    if (!m_editedFile.isEmpty() && !SaveEditedTextFile(m_editedFile, Memo->toPlainText())) {
        Failure(QStringLiteral("Nem sikerült a mentés: ") + m_editedFile);
        return;
    }
    CloseEdit();
}

void TFormFileKezelo::CloseEdit()
{
    PanelEditor->hide();
    Memo->clear();
    m_editedFile.clear();
}

void TFormFileKezelo::Copy()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    const QString name = InputText(QStringLiteral("Másolás"), QStringLiteral("Fájl név:"),
                                   QFileInfo(file).fileName());
    if (name.trimmed().isEmpty())
        return;
    Pane &other = OtherPane();
    const QString target = QDir(other.folder).filePath(name);
    if (QFileInfo::exists(target) &&
        !AskYesNo(QStringLiteral("Már van ilyen fájl:"), QDir::toNativeSeparators(target),
                  QStringLiteral("Felülírja?"), windowTitle()))
        return;
    if (!CopyFileAs(file, other.folder, name))
        Failure(QStringLiteral("Nem sikerült a másolás"));
    ReadFolder(other);
}

void TFormFileKezelo::Rename()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    const QString current = QFileInfo(file).fileName();
    const QString name = InputText(QStringLiteral("Átnevezés"), QStringLiteral("Új név:"), current);
    if (name.trimmed().isEmpty() || name == current)
        return;
    Pane &pane = ActivePane();
    if (!QFile::rename(file, QDir(pane.folder).filePath(name)))
        Failure(
            QStringLiteral("Nem sikerült az átnevezés. (irásvédett? vagy már van ilyen fájl?)"));
    ReadFolder(pane);
}

void TFormFileKezelo::Info()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    m_editedFile.clear();
    Memo->setPlainText(FileInfoText(file));
    ShowEditor(false);
}

void TFormFileKezelo::Delete()
{
    const QString file = SelectedFile();
    if (file.isEmpty() || !QuestionBox(kConfirmDelete, kConfirmCaption))
        return;
    if (!QFile::remove(file))
        Failure(QStringLiteral("Nem sikerült törölni. (Irásvédett?)"));
    ReadFolder(ActivePane());
}

void TFormFileKezelo::RemoveFolder(Pane &pane)
{
    if (!QuestionBox(kConfirmDelete, kConfirmCaption))
        return;
    const QString folder = pane.folder;
    SetFolder(pane, QStorageInfo(folder).rootPath());
    if (!QDir().rmdir(folder))
        Failure(QStringLiteral("Nem sikerült a könyvtárat törölni.(lehet hogy nem üres?) ") +
                QDir::toNativeSeparators(folder));
    ReadFolder(pane);
}

void TFormFileKezelo::NewFolder(Pane &pane)
{
    const QString name = InputText(QStringLiteral("Új könyvtár"), QStringLiteral("Új név:"),
                                   QStringLiteral("ujkonyvtar"));
    if (name.trimmed().isEmpty())
        return;
    if (!QDir(pane.folder).mkdir(name))
        ShowError(QStringLiteral("Nem sikerült a könyvtárat létrehozni: ") + name);
    ReadFolder(pane);
}

} // namespace wz
