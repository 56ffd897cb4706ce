#include "core/platform/prompts.h"

#include <QTextStream>

#include <cstdlib>

namespace wz {

namespace {

void toStandardError(const QString &caption, const QString &text)
{
    QTextStream(stderr) << caption << ": " << text << Qt::endl;
}

} // namespace

PlatformPrompts &platformPrompts()
{
    static PlatformPrompts prompts{
        [](const QString &caption, const QString &text) {
            toStandardError(caption, text);
            return false;
        },
        toStandardError,
        toStandardError,
        [](int exitCode) { std::exit(exitCode); },
        {},
        {},
        {}};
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

void PromptInfo(const QString &caption, const QString &text)
{
    if (const auto &show = platformPrompts().showInfo)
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
