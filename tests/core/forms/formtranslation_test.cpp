// Form translation from the .lng files, on a small form built here.
#include "core/forms/formtranslation.h"
#include "core/settings/biginifile.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include <memory>

namespace {

struct SampleForm {
    std::unique_ptr<QDialog> form = std::make_unique<QDialog>();
    QLabel *label;
    QPushButton *button;
    QComboBox *combo;
    QGroupBox *group;
    QCheckBox *check;
    QListWidget *list;

    SampleForm()
    {
        form->setObjectName("FormProba");
        form->setWindowTitle("Próba ablak");
        auto *menu = new QMenuBar(form.get());
        menu->setObjectName("MainMenu1");
        menu->addMenu("&Fájl")->setObjectName("Fajl1");
        label = new QLabel("Név:", form.get());
        label->setObjectName("Label1");
        button = new QPushButton("&Rendben", form.get());
        button->setObjectName("BtnOK");
        button->setToolTip("Mentés és kilépés");
        combo = new QComboBox(form.get());
        combo->setObjectName("ComboBox1");
        combo->addItems({"Bevétel", "Kiadás"});
        group = new QGroupBox("Beállítás", form.get());
        group->setObjectName("GroupBox1");
        check = new QCheckBox("Áfás", group);
        check->setObjectName("CheckBox1");
        list = new QListWidget(form.get());
        list->setObjectName("ListBox1");
        list->addItems({"első"});
    }
};

QMap<QString, QString> Entries(const QString &path)
{
    wz::TBigIniFile ini(path);
    QStringList keys;
    ini.ReadSection("Translation", keys);
    QMap<QString, QString> map;
    for (const QString &k : keys)
        map[k] = ini.ReadString("Translation", k, QString());
    return map;
}

TEST(FormTranslation, AMissingFileIsWrittenAndTheFormStaysAsItIs)
{
    wztest::TempFolder dir;
    SampleForm f;
    wz::TranslateFormIn(f.form.get(), true, dir.path() + "Language\\");

    const QMap<QString, QString> expected{
        {"FormProba.caption", "Próba ablak"},
        {"Label1.caption", "Név:"},
        {"BtnOK.caption", "&Rendben"},
        {"BtnOK.hint", "Mentés és kilépés"},
        {"ComboBox1.hint", ""},
        {"ComboBox1.items", "Bevétel;Kiadás;"},
        {"GroupBox1.caption", "Beállítás"},
        {"GroupBox1.hint", ""},
        {"CheckBox1.caption", "Áfás"},
        {"CheckBox1.hint", ""},
        {"ListBox1.hint", ""},
        {"ListBox1.items", "első;"},
    };
    EXPECT_EQ(Entries(dir.file("Language/FormProba.lng")), expected);
    EXPECT_EQ(f.form->windowTitle(), "Próba ablak");
    EXPECT_EQ(f.combo->count(), 2);
    EXPECT_EQ(f.button->text(), "&Rendben");
}

TEST(FormTranslation, FoundValuesReplaceTheTexts)
{
    wztest::TempFolder dir;
    dir.put("Language/FormProba.lng", "[Translation]\r\n"
                                      "FormProba.caption=Test window\r\n"
                                      "Label1.caption=Name:\r\n"
                                      "BtnOK.caption=@\r\n"
                                      "BtnOK.hint=Save and quit\r\n"
                                      "ComboBox1.items=egy;kett\xf5\r\n"
                                      "CheckBox1.caption=VAT\r\n"
                                      "ListBox1.items=one;two;\r\n");
    SampleForm f;
    wz::TranslateFormIn(f.form.get(), true, dir.path() + "Language");

    EXPECT_EQ(f.form->windowTitle(), "Test window");
    EXPECT_EQ(f.label->text(), "Name:");
    EXPECT_EQ(f.button->text(), "&Rendben");
    EXPECT_EQ(f.button->toolTip(), "Save and quit");
    ASSERT_EQ(f.combo->count(), 1);
    EXPECT_EQ(f.combo->itemText(0), "egy");
    EXPECT_EQ(f.check->text(), "VAT");
    EXPECT_EQ(f.group->title(), "Beállítás");
    ASSERT_EQ(f.list->count(), 2);
    EXPECT_EQ(f.list->item(1)->text(), "two");

    const auto after = Entries(dir.file("Language/FormProba.lng"));
    EXPECT_EQ(after.value("BtnOK.caption"), "&Rendben");
    EXPECT_EQ(after.value("GroupBox1.caption"), "Beállítás");
    EXPECT_EQ(after.value("ComboBox1.items"), "egy;kettő");
}

TEST(FormTranslation, OffReadsAndWritesNothing)
{
    wztest::TempFolder dir;
    dir.put("Language/FormProba.lng", "[Translation]\r\nFormProba.caption=Test\r\n");
    SampleForm f;
    wz::TranslateFormIn(f.form.get(), false, dir.path() + "Language");
    EXPECT_EQ(f.form->windowTitle(), "Próba ablak");
    EXPECT_EQ(dir.get("Language/FormProba.lng"), "[Translation]\r\nFormProba.caption=Test\r\n");
}

TEST(FormTranslation, AnEmptyFolderMeansTheCurrentOne)
{
    EXPECT_EQ(wz::TranslationFileFor("FormProba", ""), "FormProba.lng");
    EXPECT_EQ(wz::TranslationFileFor("FormProba", "/p/Language\\"), "/p/Language/FormProba.lng");
    EXPECT_EQ(wz::TranslationFileFor("FormProba", "/p/Language"), "/p/Language/FormProba.lng");
}

TEST(FormTranslation, AFolderThatCannotBeMadeLeavesTheFormUntranslated)
{
    wztest::TempFolder dir;
    dir.put("Language", "not a folder");
    SampleForm f;
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("Language");
    wz::TranslateFormIn(f.form.get(), true, dir.path() + "Language");
    EXPECT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(f.form->windowTitle(), "Próba ablak");
}

} // namespace
