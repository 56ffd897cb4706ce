#include "core/forms/formspecinput.h"

#include "core/forms/formwidgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wz {

TFormSpecInput::TFormSpecInput(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSpecInput"));
    LabelPrompt = new QLabel(this);
    LabelPrompt->setObjectName(QStringLiteral("LabelPrompt"));
    QFont promptFont = LabelPrompt->font();
    promptFont.setPointSize(10);
    LabelPrompt->setFont(promptFont);
    Edit1 = MakeLineEdit(this, "Edit1");
    BtnOK = MakeFormButton(this, "BtnOK", QStringLiteral("&Rendben"));
    BtnMegsem = MakeFormButton(this, "BtnMegsem", QStringLiteral("&Mégsem"));

    auto *buttons = MakeButtonRow({BtnOK, BtnMegsem});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelPrompt);
    layout->addWidget(Edit1);
    layout->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { done(mrIgnore); });
    Edit1->installEventFilter(this);
}

bool TFormSpecInput::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == Edit1) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            // Enter and F9 confirm when they come up, so swallow them going down.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F9) {
                m_confirmKeyDown = true;
                return true;
            }
        } else if (e->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            // The Enter that opened this window comes up here too: it must not confirm.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F9) &&
                m_confirmKeyDown) {
                done(mrOk);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TFormSpecInput::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        done(mrIgnore);
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace wz
