#include "core/forms/formtranslation.h"

#include "core/forms/messages.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace wz {

namespace {

const QString kSection = QStringLiteral("Translation");
const QString kMissing = QStringLiteral("@");

class Translator {
public:
    explicit Translator(TBigIniFile &file) : m_file(file) {}

    // A found value replaces the text; a missing one is filled with it.
    template <typename Get, typename Set> void Text(const QString &key, Get get, Set set)
    {
        const QString value = m_file.ReadString(kSection, key, kMissing);
        if (value == kMissing)
            m_file.WriteString(kSection, key, get());
        else
            set(value);
    }

    template <typename Get, typename Set> void Items(const QString &key, Get get, Set set)
    {
        Text(
            key,
            [&] {
                QString joined;
                for (const QString &item : get())
                    joined += item + QLatin1Char(';');
                return joined;
            },
            [&](const QString &value) {
                QStringList items = value.split(QLatin1Char(';'));
                items.removeLast(); // the text after the last ";" is no item
                set(items);
            });
    }

    void Control(QWidget *w)
    {
        if (qobject_cast<QMenuBar *>(w))
            return;
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            Entries(w, name + QLatin1Char('.'));
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
            qobject_cast<QAbstractItemView *>(w))
            return; // their inner widgets are the control's own
        for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            Control(child);
    }

private:
    void Hint(QWidget *w, const QString &key)
    {
        Text(
            key + QLatin1String("hint"), [w] { return w->toolTip(); },
            [w](const QString &v) { w->setToolTip(v); });
    }

    void Entries(QWidget *w, const QString &key)
    {
        const QString caption = key + QLatin1String("caption");
        const QString items = key + QLatin1String("items");
        if (auto *label = qobject_cast<QLabel *>(w)) {
            Text(
                caption, [label] { return label->text(); },
                [label](const QString &v) { label->setText(v); });
        } else if (auto *tool = qobject_cast<QToolButton *>(w)) {
            // Tool bar buttons carry only a hint; the form's own glyph
            // buttons have a caption as well.
            if (!qobject_cast<QToolBar *>(w->parentWidget()))
                Text(
                    caption, [tool] { return tool->text(); },
                    [tool](const QString &v) { tool->setText(v); });
            Hint(w, key);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            Text(
                caption, [button] { return button->text(); },
                [button](const QString &v) { button->setText(v); });
            Hint(w, key);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            Hint(w, key);
            Items(
                items,
                [combo] {
                    QStringList list;
                    for (int i = 0; i < combo->count(); ++i)
                        list << combo->itemText(i);
                    return list;
                },
                [combo](const QStringList &list) {
                    combo->clear();
                    combo->addItems(list);
                });
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            Text(
                caption, [group] { return group->title(); },
                [group](const QString &v) { group->setTitle(v); });
            Hint(w, key);
        } else if (auto *list = qobject_cast<QListWidget *>(w)) {
            Hint(w, key);
            Items(
                items,
                [list] {
                    QStringList texts;
                    for (int i = 0; i < list->count(); ++i)
                        texts << list->item(i)->text();
                    return texts;
                },
                [list](const QStringList &texts) {
                    list->clear();
                    list->addItems(texts);
                });
        } else if (qobject_cast<QAbstractSpinBox *>(w)) {
            Hint(w, key);
        } else if (w->metaObject() == &QFrame::staticMetaObject) {
            Hint(w, key); // a panel: its texts are labels of its own
        }
    }

    TBigIniFile &m_file;
};

} // namespace

QString TranslationFileFor(const QString &formName, const QString &languageDir)
{
    QString folder = languageDir;
    while (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString file = formName + QStringLiteral(".lng");
    return folder.isEmpty() ? file : folder + QLatin1Char('/') + file;
}

void TranslateFormIn(QWidget *form, bool translate, const QString &languageDir)
{
    if (!translate || !form)
        return;
    const QString path = TranslationFileFor(form->objectName(), languageDir);
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) {
        ShowError(QStringLiteral("A nyelvi mappa nem hozható létre:"), folder);
        return;
    }
    TBigIniFile file(path);
    Translator t(file);
    t.Text(
        form->objectName() + QStringLiteral(".caption"), [form] { return form->windowTitle(); },
        [form](const QString &v) { form->setWindowTitle(v); });
    for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        t.Control(child);
    file.UpdateFile();
}

void TranslateForm(QWidget *form)
{
    const TProgramSettings &s = ProgramSettings();
    TranslateFormIn(form, s.Translate, s.LanguageDir);
}

} // namespace wz
