#include "core/browser/formdbfilter.h"

#include "core/browser/fielddisplay.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlfield.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqltable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace wz {

namespace {

QString NumberLiteral(const TSqlField &field, const QString &typed)
{
    QString t = typed.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0"); // an empty number field reads as 0
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    if (field.DataType() == TFieldType::Integer) {
        const qlonglong v = QLocale::c().toLongLong(t, &ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(typed));
        return QString::number(v);
    }
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(typed));
    return sqlvalue::FormatFloat(v);
}

QString ColumnName(const QString &name)
{
    return IsSqlIdentifier(name)
               ? name
               : QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QLatin1String("``")) +
                     QLatin1Char('`');
}

} // namespace

FilterCondition BuildFilterCondition(const QString &oldFilter, bool filtered,
                                     const std::vector<FilterEntry> &checked)
{
    QStringList parts;
    if (filtered && !oldFilter.trimmed().isEmpty())
        parts << QLatin1Char('(') + oldFilter + QLatin1Char(')');
    FilterCondition result;
    for (const FilterEntry &e : checked) {
        const bool numeric =
            e.field->DataType() == TFieldType::Integer || e.field->DataType() == TFieldType::Float;
        const QString value = numeric ? NumberLiteral(*e.field, e.value) : SqlText(e.value);
        parts << ColumnName(e.field->FieldName()) + QStringLiteral(" = ") + value;
        result.description +=
            QLatin1Char(' ') + e.label + QStringLiteral(" = ") + e.value + QLatin1Char(',');
    }
    // A condition on top of another joins it with "and", so the text stays valid SQL.
    result.condition = parts.join(QStringLiteral(" and "));
    return result;
}

TFormDBFilter::TFormDBFilter(TUniSQLTable &table, QWidget *parent) : QDialog(parent), m_table(table)
{
    setObjectName(QStringLiteral("FormDBFilter"));
    setWindowTitle(QStringLiteral("Szürő feltételek"));
    ScrollBox = new QScrollArea(this);
    auto *box = new QWidget;
    BtnTorles = new QPushButton(QStringLiteral("F8 Képernyő törlése"), this);
    BtnTorles->setObjectName(QStringLiteral("BtnTorles"));
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");
    // Enter presses the focused or the first button, as Qt's dialogs do.
    for (QPushButton *b : {BtnOK, BtnMegsem})
        b->setAutoDefault(true);

    // Pairs from the top left, one under the other; after the middle field a
    // second column 250 pixels to the right.
    const std::vector<TSqlField *> fields = VisibleFields(table);
    const TFieldDisplays &displays = FieldDisplays(table);
    const int half = int(fields.size()) / 2;
    int x = 2, y = 2, bottom = 2;
    for (size_t i = 0; i < fields.size(); ++i) {
        auto *check = new QCheckBox(displays.DisplayLabel(*fields[i]), box);
        auto *edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("Edit") + fields[i]->FieldName());
        edit->setText(DisplayText(*fields[i]));
        edit->setFixedWidth(100);
        check->setGeometry(x, y, 100, edit->sizeHint().height());
        edit->move(x + 100, y);
        y += edit->sizeHint().height() + 2;
        bottom = std::max(bottom, y);
        if (int(i) == half && half > 0) {
            x += 250;
            y = 2;
        }
        CheckBoxes.push_back(check);
        Edits.push_back(edit);
        m_fields.push_back(fields[i]);
    }
    box->setMinimumSize(x + 202, bottom);
    ScrollBox->setWidget(box);
    ScrollBox->setMinimumSize(std::min(box->minimumWidth() + 24, 800), std::min(bottom + 8, 500));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnTorles);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnMegsem);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ScrollBox);
    layout->addLayout(buttons);

    connect(BtnTorles, &QPushButton::clicked, this, &TFormDBFilter::ClearScreen);
    connect(BtnOK, &QPushButton::clicked, this, &TFormDBFilter::BtnOKClick);
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    KeysOf(this).keyDown = [this](QKeyEvent *e) {
        if (e->key() != Qt::Key_F8)
            return false;
        ClearScreen();
        return true;
    };
    PrepareFormKeepColors(this);
}

void TFormDBFilter::ClearScreen()
{
    for (QCheckBox *c : CheckBoxes)
        c->setChecked(false);
    for (QLineEdit *e : Edits)
        e->clear();
}

void TFormDBFilter::BtnOKClick()
{
    std::vector<FilterEntry> checked;
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (CheckBoxes[i]->isChecked())
            checked.push_back({m_fields[i], CheckBoxes[i]->text(), Edits[i]->text()});
    try {
        m_condition = BuildFilterCondition(m_table.Filter, m_table.Filtered, checked);
    } catch (const EConvertError &e) {
        ShowError(e.Message());
        return;
    }
    m_table.Filter = m_condition.condition;
    m_table.Filtered = true;
    accept();
}

} // namespace wz
