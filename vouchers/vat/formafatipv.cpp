#include "vouchers/vat/formafatipv.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/settings/stylesettings.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace wz {

TFormAFATIPv::TFormAFATIPv(const QStringList &entries, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAFATIPv"));
    setWindowTitle(QStringLiteral("ÁFA tipusok"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->addItems(entries);
    QFont fixed = ListBox1->font();
    fixed.setFamily(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    ListBox1->setFont(fixed);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    resize(520, 360);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    KeysOf(this).keyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
        return false;
    };
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormAFATIPv::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    ListBox1->setFocus();
}

QString TFormAFATIPv::Chosen() const
{
    const QListWidgetItem *item = ListBox1->currentItem();
    return item ? item->text() : QString();
}

std::optional<QString> ChooseVatType(const QStringList &entries, QWidget *parent)
{
    TFormAFATIPv chooser(entries, parent);
    if (ExecModal(chooser) != QDialog::Accepted || chooser.Chosen().isEmpty())
        return std::nullopt;
    return chooser.Chosen();
}

} // namespace wz
