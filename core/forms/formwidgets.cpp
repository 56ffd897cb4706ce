#include "core/forms/formwidgets.h"

#include "core/forms/formkeyboard.h"
#include "core/settings/stylesettings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace wz {

void PressButton(QPushButton *button)
{
    if (button && button->isEnabled() && !button->isHidden())
        button->click();
}

QPushButton *MakeDialogButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QPushButton *MakeFormButton(QWidget *parent, const char *name, const QString &caption)
{
    QPushButton *b = MakeDialogButton(parent, name, caption);
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

QString OkButtonCaption()
{
    return StyleSettings().EnterMovesToNextField() ? QStringLiteral("F9 Rendben")
                                                   : QStringLiteral("&Rendben");
}

std::pair<QPushButton *, QPushButton *> MakeOkCancelButtons(QWidget *form, const char *okName,
                                                            const char *cancelName,
                                                            const QString &okCaption)
{
    QPushButton *ok = MakeDialogButton(form, okName, okCaption);
    QPushButton *cancel = MakeDialogButton(form, cancelName, QStringLiteral("&Mégsem"));
    FormKeys &keys = KeysOf(form);
    keys.ok = ok;
    keys.cancel = cancel;
    return {ok, cancel};
}

QHBoxLayout *MakeButtonRow(std::initializer_list<QWidget *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QWidget *button : buttons)
        row->addWidget(button);
    return row;
}

QLineEdit *MakeLineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

QLineEdit *MakeReadOnlyField(QWidget *parent, const char *name, int minimumWidth)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (minimumWidth > 0)
        e->setMinimumWidth(minimumWidth);
    return e;
}

QSpinBox *MakeSpinBox(QWidget *parent, const char *name, int low, int high, int value)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

void UppercaseAsTyped(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const int pos = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(pos);
    });
}

QTableView *MakeListGrid(QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    return grid;
}

void SelectGridRow(QTableView *grid, int row)
{
    grid->selectRow(row);
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

void FitColumnTitles(QTableView *grid)
{
    QHeaderView *header = grid->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        const int title = header->sectionSizeHint(column); // -1 when hidden
        if (title > header->sectionSize(column))
            header->resizeSection(column, title);
    }
}

void SetTextColour(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace wz
