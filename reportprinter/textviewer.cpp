#include "reportprinter/textviewer.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/settings/stylesettings.h"
#include "core/platform/paths.h"
#include "reportprinter/currentprinter.h"
#include "core/forms/rtfreader.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TFormTXTnezo::TFormTXTnezo(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Szöveg fájl megjelenitő"));
    resize(700, 500);
    box = new QTextEdit(this);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setLineWrapMode(QTextEdit::NoWrap);
    btnPrint = new QPushButton(QStringLiteral("&Nyomtat"), this);
    btnClose = new QPushButton(QStringLiteral("&Bezárás"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnPrint);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box, 1);
    layout->addLayout(buttons);
    connect(btnPrint, &QPushButton::clicked, this, &TFormTXTnezo::Print);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    wz::PrepareForm(this, wz::StyleSettings().AblakSzin, wz::StyleSettings().ABetuSzin);
    wz::SetHelpContext(this, 1);
    wz::KeysOf(this).cancel = btnClose;
}

bool TFormTXTnezo::LoadFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    fileName = QFileInfo(path).fileName();
    filePath = path;
    LoadTextOrRtf(bytes, *box->document());
    return true;
}

void TFormTXTnezo::Print()
{
    QPrinter &printer = CurrentPrinter();
    printer.setDocName(fileName);
    SetPdfTarget(PdfFileFor(filePath));
    box->document()->print(&printer);
}

void TFormTXTnezo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    box->setFocus();
}

namespace {

QString existingFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QString resolved = wz::ResolvePath(path);
    return QFileInfo(resolved).isFile() ? resolved : QString();
}

} // namespace

void ShowTextFile(const QString &path)
{
    const QString file = existingFile(path);
    if (file.isEmpty())
        return;
    TFormTXTnezo viewer;
    if (viewer.LoadFile(file))
        wz::ExecModal(viewer);
}

void PrintTextFile(const QString &path)
{
    const QString file = existingFile(path);
    if (file.isEmpty())
        return;
    TFormTXTnezo viewer;
    if (viewer.LoadFile(file))
        viewer.Print();
}
