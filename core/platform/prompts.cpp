#include "core/platform/prompts.h"

#include "core/forms/messages.h"

#include <cstdlib>

namespace wz {

PlatformPrompts &platformPrompts()
{
    static PlatformPrompts prompts{
        [](const QString &caption, const QString &text) {
            return AskYesNo(text, QString(), QString(), caption);
        },
        [](const QString &caption, const QString &text) { ErrorBox(text, caption); },
        [](int exitCode) { std::exit(exitCode); }};
    return prompts;
}

bool PromptYesNo(const QString &caption, const QString &text)
{
    const auto &ask = platformPrompts().askYesNo;
    return ask ? ask(caption, text) : false;
}

void PromptMessage(const QString &caption, const QString &text)
{
    if (const auto &show = platformPrompts().showMessage)
        show(caption, text);
}

void EndProgramWithMessage(const QString &caption, const QString &text)
{
    PromptMessage(caption, text);
    if (const auto &end = platformPrompts().endProgram)
        end(1);
    std::exit(1);
}

} // namespace wz
