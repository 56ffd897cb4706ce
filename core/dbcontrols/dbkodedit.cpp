#include "core/dbcontrols/dbkodedit.h"

#include "core/dbcontrols/datasource.h"
#include "core/forms/popupplacement.h"
#include "core/forms/dialogs.h"
#include "core/sql/unisqldataset.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace wz {

TDBKodButton::TDBKodButton(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("DBKodButton"));
    setText(QStringLiteral("F2"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void TDBKodButton::PlaceIn(QLineEdit *edit)
{
    const int side = edit->height();
    const int width = side + 15;
    setGeometry(edit->width() - width, 0, width, side);
    // Right-aligned text stays clear of the button.
    edit->setTextMargins(0, 0, width + 10, 0);
}

TDBKODEdit::TDBKODEdit(QWidget *parent) : TDBEditBase(parent)
{
    button_ = new TDBKodButton(this);
    connect(button_, &QToolButton::clicked, this, &TDBKODEdit::OpenChooser);
    connect(this, &QLineEdit::textChanged, this, [this] { ShowCodeName(); });
    button_->PlaceIn(this);
}

void TDBKODEdit::FillLists()
{
    if (!KodDataSet || KodID.isEmpty() || KodName.isEmpty() || !codes_.isEmpty())
        return;
    names_.clear();
    Tunisqldataset &d = *KodDataSet;
    const bool wasOpen = d.Active();
    if (!wasOpen) {
        // Nothing to name yet: a later repaint tries again.
        if (text().trimmed().isEmpty())
            return;
        d.Open();
    }
    const int at = d.RecNo();
    TSqlField &code = d.FieldByName(KodID);
    TSqlField &name = d.FieldByName(KodName);
    codeSize_ = code.Size();
    nameSize_ = name.Size();
    for (d.First(); !d.Eof(); d.Next()) {
        codes_.append(code.AsString());
        names_.append(name.AsString());
    }
    if (wasOpen)
        d.SetRecNo(at);
    else
        d.Close();
}

int TDBKODEdit::IndexOfCode(const QString &code) const
{
    for (int i = 0; i < codes_.size(); ++i)
        if (codes_[i].compare(code, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TDBKODEdit::NameOfCode(const QString &code) const
{
    const int i = IndexOfCode(code);
    return i >= 0 ? names_.value(i) : QString();
}

void TDBKODEdit::ShowCodeName()
{
    const QString name = NameOfCode(text().trimmed());
    if (Kodnamelabel && Kodnamelabel->text() != name)
        Kodnamelabel->setText(name);
    if (toolTip() != name)
        setToolTip(name);
}

void TDBKODEdit::paintEvent(QPaintEvent *event)
{
    FillLists();
    // The record may have moved without a change signal of the text.
    ShowCodeName();
    TDBEditBase::paintEvent(event);
}

void TDBKODEdit::resizeEvent(QResizeEvent *event)
{
    TDBEditBase::resizeEvent(event);
    button_->PlaceIn(this);
}

void TDBKODEdit::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
        event->modifiers() == Qt::NoModifier)
        OpenChooser();
    TDBEditBase::keyPressEvent(event);
}

void TDBKODEdit::OpenChooser()
{
    FillLists();
    TFormKodval chooser(this);
    const int width = std::max((codeSize_ + nameSize_) * 5, this->width());
    chooser.resize(width, width / 2);
    for (int i = 0; i < codes_.size(); ++i)
        chooser.ListBox->addItem(codes_[i] + QLatin1Char(' ') + names_[i]);
    chooser.move(PlacePopupBelow(this, chooser.size()));
    int selected = IndexOfCode(text().trimmed());
    if (selected < 0 && !codes_.isEmpty())
        selected = 0;
    if (selected >= 0)
        chooser.ListBox->setCurrentRow(selected);

    const int result = ExecModal(chooser);
    const int row = chooser.ListBox->currentRow();
    if (result == QDialog::Accepted && row >= 0 && row < codes_.size())
        SetTypedText(codes_[row]);
    setFocus(Qt::OtherFocusReason);
    emit ButtonClicked();
}

TFormKodval::TFormKodval(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormKodval"));
    setWindowTitle(QStringLiteral("Kód választás"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    QFont courier(QStringLiteral("Courier"), 10);
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    ListBox->setFont(courier);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListBox);
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

void TFormKodval::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The list takes the focus when the window becomes active.
    ListBox->setFocus(Qt::OtherFocusReason);
}

void TFormKodval::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc act when released, so that the key that opened the
    // chooser from a field does not close it again.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFormKodval::keyReleaseEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ListBox->count() > 0)
            accept();
        event->accept();
        return;
    case Qt::Key_Escape:
        reject();
        event->accept();
        return;
    default:
        QDialog::keyReleaseEvent(event);
    }
}

} // namespace wz
