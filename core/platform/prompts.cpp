#include "core/platform/prompts.h"

#include <cstdio>
#include <cstdlib>

namespace wz {

PlatformPrompts &platformPrompts()
{
    static PlatformPrompts prompts{[](const QString &, const QString &) { return false; },
                                   [](const QString &caption, const QString &text) {
                                       std::fprintf(stderr, "%s: %s\n",
                                                    caption.toLocal8Bit().constData(),
                                                    text.toLocal8Bit().constData());
                                   },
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
