#include "core/forms/formcalculator.h"

#include "core/forms/dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace wz {

namespace {

bool isEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

TFormCalculator::TFormCalculator(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormCalculator"));
    setWindowTitle(QStringLiteral("Számológép"));
    engine_.onBeep = [] { QApplication::beep(); };

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFocusPolicy(Qt::NoFocus);
    ListBox1->setFixedHeight(120);
    layout->addWidget(ListBox1);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    QFont displayFont = Edit1->font();
    displayFont.setBold(true);
    displayFont.setPointSize(14);
    Edit1->setFont(displayFont);
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { color: lime; background: black; }"));
    Edit1->installEventFilter(this);
    layout->addWidget(Edit1);

    keyGrid_ = new QGridLayout;
    layout->addLayout(keyGrid_);
    auto &e = engine_;
    const auto digit = [&e](QChar d) { return [&e, d] { e.Digit(d); }; };
    const auto op = [&e](QChar o) { return [&e, o] { e.Operator(o); }; };

    addKey(0, 0, QStringLiteral("MC"), QStringLiteral("Memoria törlése"),
           [&e] { e.MemoryClear(); });
    addKey(0, 1, QStringLiteral("MR"), QStringLiteral("Olvas memoriából"),
           [&e] { e.MemoryRecall(); });
    addKey(0, 2, QStringLiteral("M-"), QStringLiteral("Memoriából kivon"),
           [&e] { e.MemorySubtract(); });
    addKey(0, 3, QStringLiteral("M+"), QStringLiteral("Memóriához hozzáaad"),
           [&e] { e.MemoryAdd(); });
    addKey(0, 4, QStringLiteral("/"), QStringLiteral("Osztás"), op(u'/'));
    addKey(1, 0, QStringLiteral("+/-"), QString(), [&e] { e.ToggleSign(); });
    addKey(1, 1, QStringLiteral("7"), QString(), digit(u'7'));
    addKey(1, 2, QStringLiteral("8"), QString(), digit(u'8'));
    addKey(1, 3, QStringLiteral("9"), QString(), digit(u'9'));
    addKey(1, 4, QStringLiteral("X"), QStringLiteral("Szorzás"), op(u'X'));
    addKey(2, 0, QStringLiteral("C"), QStringLiteral("utolsó szám törlése"), [&e] { e.Clear(); });
    addKey(2, 1, QStringLiteral("4"), QString(), digit(u'4'));
    addKey(2, 2, QStringLiteral("5"), QString(), digit(u'5'));
    addKey(2, 3, QStringLiteral("6"), QString(), digit(u'6'));
    addKey(2, 4, QStringLiteral("-"), QStringLiteral("Minusz"), op(u'-'));
    addKey(3, 0, QStringLiteral("AC"), QStringLiteral("Mindkét szám törlése"),
           [&e] { e.AllClear(); });
    addKey(3, 1, QStringLiteral("1"), QString(), digit(u'1'));
    addKey(3, 2, QStringLiteral("2"), QString(), digit(u'2'));
    addKey(3, 3, QStringLiteral("3"), QString(), digit(u'3'));
    addKey(3, 4, QStringLiteral("+"), QStringLiteral("Plusz"), op(u'+'));
    addKey(4, 0, QStringLiteral("Bezárás"), QString(), [this] { reject(); });
    addKey(4, 1, QStringLiteral("0"), QString(), digit(u'0'));
    addKey(4, 2, QStringLiteral("."), QString(), digit(u'.'));
    addKey(4, 3, QStringLiteral("="), QStringLiteral("Egyenlő"), [&e] { e.Equals(); });
    addKey(4, 4, QStringLiteral("B"), QStringLiteral("\"B\" Eredmény -> inpumezőbe"),
           [this] { takeResult(); });

    layout->addWidget(new QLabel(QStringLiteral("\"B\" Eredmény -> input mezőbe"), this));
}

template <typename Action>
void TFormCalculator::addKey(int row, int column, const QString &caption, const QString &hint,
                             Action action)
{
    auto *button = new QPushButton(caption, this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    connect(button, &QPushButton::clicked, this, [this, action] {
        action();
        refresh();
    });
    keyGrid_->addWidget(button, row, column);
    keys_ << button;
}

QPushButton *TFormCalculator::Key(const QString &caption) const
{
    for (QPushButton *b : keys_)
        if (b->text() == caption)
            return b;
    return nullptr;
}

QString TFormCalculator::ResultText() const
{
    return engine_.Display();
}

void TFormCalculator::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    engine_.Reset();
    refresh();
}

void TFormCalculator::refresh(int caret)
{
    Edit1->setText(engine_.Display());
    if (caret >= 0)
        Edit1->setCursorPosition(caret);
    ListBox1->clear();
    ListBox1->addItems(engine_.Tape());
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(ListBox1->count() - 1);
    Edit1->setFocus();
}

void TFormCalculator::takeResult()
{
    if (engine_.CanTakeResult())
        accept();
}

void TFormCalculator::typed()
{
    int caret = Edit1->cursorPosition();
    const bool take = engine_.TypeIntoDisplay(Edit1->text(), caret);
    refresh(caret);
    if (take)
        takeResult();
}

bool TFormCalculator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1) {
        if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
            engine_.Equals();
            refresh();
            return true;
        }
        if (event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!isEnter(key) && !key->isAutoRepeat())
                typed();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormCalculator::keyPressEvent(QKeyEvent *event)
{
    // Enter anywhere in the window is "=", never the dialog's default button.
    if (isEnter(event)) {
        engine_.Equals();
        refresh();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<QString> RunCalculator(QWidget *owner)
{
    TFormCalculator calculator(owner);
    if (ExecModal(calculator) != QDialog::Accepted)
        return std::nullopt;
    return calculator.ResultText();
}

std::optional<QString> RunCalculatorForField(QWidget *field)
{
    const QPalette before = field->palette();
    QPalette green = before;
    green.setColor(QPalette::Base, Qt::green);
    field->setPalette(green);
    const std::optional<QString> result = RunCalculator(field);
    field->setPalette(before);
    return result;
}

} // namespace wz
