#pragma once
// Stands in for the user where logic below the forms asks a question or ends
// the program (core/platform/prompts.h): questions get a fixed answer, the
// messages are kept, and ending the program throws ProgramEnded instead.

#include "core/platform/prompts.h"

#include <QStringList>

#include <stdexcept>

namespace wztest {

struct ProgramEnded : std::runtime_error {
    ProgramEnded() : std::runtime_error("program ended") {}
};

class ScriptedPrompts {
public:
    explicit ScriptedPrompts(bool answer = false) : m_saved(wz::platformPrompts())
    {
        auto &p = wz::platformPrompts();
        p.askYesNo = [this, answer](const QString &caption, const QString &text) {
            asked.append(caption + QLatin1Char('|') + text);
            return answer;
        };
        p.showMessage = [this](const QString &caption, const QString &text) {
            shown.append(caption + QLatin1Char('|') + text);
        };
        p.endProgram = [](int) { throw ProgramEnded(); };
    }
    ~ScriptedPrompts() { wz::platformPrompts() = m_saved; }
    ScriptedPrompts(const ScriptedPrompts &) = delete;
    ScriptedPrompts &operator=(const ScriptedPrompts &) = delete;

    QStringList asked; // "caption|text" of each question
    QStringList shown; // "caption|text" of each message

private:
    wz::PlatformPrompts m_saved;
};

} // namespace wztest
