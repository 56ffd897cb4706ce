#include "core/forms/formuzeno.h"

#include "core/forms/formhooks.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace wz {

TFormUzeno::TFormUzeno(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormUzeno"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont formFont(QStringLiteral("MS Sans Serif"), 8);
    formFont.setBold(true);
    setFont(formFont);

    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedSize(617, 137);
    QFont memoFont = font();
    memoFont.setPointSize(10);
    Memo1->setFont(memoFont);
    Memo1->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));

    auto makeButton = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    BtnOK = makeButton("BtnOK", QStringLiteral("ENTER (Szóköz) &Bezárás"));
    BtnYes = makeButton("BtnYes", QStringLiteral("&Igen"));
    BtnNo = makeButton("BtnNo", QStringLiteral("&Nem"));
    BtnClose = makeButton("BtnClose", QStringLiteral("&KIlépés a programból"));
    BtnSugo = makeButton("BtnSugo", QStringLiteral("&Súgó"));
    BtnYes->setAutoDefault(true);
    BtnNo->setAutoDefault(true);
    BtnNo->setDefault(true);
    BtnYes->hide();
    BtnNo->hide();
    BtnClose->setFocusPolicy(Qt::ClickFocus);
    BtnSugo->setProperty("HelpButton", true);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BtnOK, BtnYes, BtnNo, BtnClose, BtnSugo})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize); // sizes itself to its contents

    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnYes, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnNo, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });

    FormKeys &keys = KeysOf(this);
    keys.keyDown = [this](QKeyEvent *e) { return FormKeyDown(e); };
    keys.keyUp = [this](QKeyEvent *e) { return FormKeyUp(e); };

    PrepareForm(this, StyleSettings().HibaSzin, StyleSettings().HBetuSzin);
}

void TFormUzeno::SetLines(const QStringList &lines)
{
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFormUzeno::ShowAsQuestion()
{
    BtnYes->show();
    BtnNo->show();
    BtnOK->hide();
    BtnClose->hide();
}

void TFormUzeno::SetCloseProgramOffered(bool offered)
{
    BtnClose->setVisible(offered);
}

bool TFormUzeno::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        FormActivate();
    return QDialog::event(e);
}

void TFormUzeno::closeEvent(QCloseEvent *e)
{
    m_keyDown = false;
    QDialog::closeEvent(e);
}

void TFormUzeno::FormActivate()
{
    m_keyDown = false;
    const int context = MessageHelpContext();
    setProperty("HelpContext", context);
    BtnSugo->setProperty("HelpContext", context);
    if (!BtnOK->isHidden())
        Memo1->setFocus();
    else if (!BtnNo->isHidden())
        BtnNo->setFocus();
}

bool TFormUzeno::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1)
        return false; // help, for every form alike
    m_keyDown = true;
    const bool question = BtnOK->isHidden();
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // In a question the focused button takes them.
        return !question;
    case Qt::Key_I:
    case Qt::Key_N:
        if (question && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            (e->key() == Qt::Key_I ? BtnYes : BtnNo)->click();
            return true;
        }
        return false;
    default:
        // The rest act when the key comes up; Esc does nothing here.
        return e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab && e->key() != Qt::Key_Left &&
               e->key() != Qt::Key_Right && e->key() != Qt::Key_Up && e->key() != Qt::Key_Down;
    }
}

bool TFormUzeno::FormKeyUp(QKeyEvent *e)
{
    // Only a key that also went down here counts: the key that led to the
    // message must not close it.
    if (!m_keyDown)
        return false;
    switch (e->key()) {
    case Qt::Key_F9:
        done(mrOk);
        return true;
    case Qt::Key_F10:
        if (formHooks().calculator)
            formHooks().calculator(this);
        return true;
    case Qt::Key_F11:
        if (formHooks().calendar)
            formHooks().calendar(this);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!BtnOK->isHidden()) {
            done(mrOk);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TFormUzeno::ConfirmProgramExit()
{
    if (!AskYesNo(QString(), QStringLiteral("Ki akar lépni a programból?"), QString(), QString()))
        return false;
    if (formHooks().quitApplication)
        formHooks().quitApplication();
    return true;
}

void TFormUzeno::BtnCloseClick()
{
    if (ConfirmProgramExit())
        done(mrCancel);
}

} // namespace wz
