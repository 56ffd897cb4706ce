#include "mainwindow/formtxtsetup.h"

#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/settings/stylesettings.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

TFormTXTSetup::TFormTXTSetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormTXTSetup"));
    setWindowTitle(QStringLiteral("TXT setup"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(fixed); // names are aligned by position

    auto *hints = new QVBoxLayout;
    for (const char *text : {"- Egy sorba csak egy adatot irjon,", "- Üres sorokat ne hagyjon",
                             "- Javasolt csak nagybetük és számok használata", "a kódokban"})
        hints->addWidget(new QLabel(QString::fromUtf8(text), this));
    LabelHint1 = new QLabel(this);
    LabelHint2 = new QLabel(this);
    LabelHint3 = new QLabel(this);
    LabelHint1->setObjectName(QStringLiteral("LabelHint1"));
    LabelHint2->setObjectName(QStringLiteral("LabelHint2"));
    LabelHint3->setObjectName(QStringLiteral("LabelHint3"));
    for (QLabel *l : {LabelHint1, LabelHint2, LabelHint3})
        hints->addWidget(l);
    hints->addStretch();

    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");
    hints->addWidget(BtnOK);
    hints->addWidget(BtnMegsem);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(hints);
    resize(640, 420);

    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { done(mrCancel); });

    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 5300);
    KeysOf(this).keyDown = [this](QKeyEvent *e) { return FormKeyDown(e); };
}

void TFormTXTSetup::SetHints(const QString &first, const QString &second, const QString &third)
{
    LabelHint1->setText(first);
    LabelHint2->setText(second);
    LabelHint3->setText(third);
}

QStringList TFormTXTSetup::Lines() const
{
    QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end after the last line makes no line
    return lines;
}

void TFormTXTSetup::SetLines(const QStringList &lines)
{
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFormTXTSetup::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void TFormTXTSetup::FormActivate()
{
    BtnOK->setText(OkButtonCaption());
    Memo1->setFocus();
}

bool TFormTXTSetup::FormKeyDown(QKeyEvent *e)
{
    // Enter is a new line of the list, F9 stores it and Esc leaves it.
    if (e->key() == Qt::Key_F9) {
        done(mrOk);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    return false;
}

} // namespace wz
