// The class library's own dialog texts come in Hungarian once the catalogue
// is loaded (the catalogue is a dependency the set-up installs).
#include "core/forms/librarytranslation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

TEST(LibraryTranslation, TheFileDialogSpeaksHungarian)
{
    ASSERT_TRUE(wz::InstallLibraryTranslations());
    // Loading twice keeps the one catalogue.
    EXPECT_TRUE(wz::InstallLibraryTranslations());
    const struct {
        const char *context, *text;
    } texts[] = {{"QFileDialog", "Look in:"},
                 {"QFileDialog", "&Save"},
                 {"QFileDialog", "&Open"},
                 {"QPlatformTheme", "Cancel"}};
    for (const auto &t : texts) {
        const QString shown = QCoreApplication::translate(t.context, t.text);
        EXPECT_FALSE(shown.isEmpty()) << t.text;
        EXPECT_NE(shown, QString::fromLatin1(t.text)) << t.text;
    }
}

} // namespace
