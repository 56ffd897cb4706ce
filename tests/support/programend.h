#pragma once
// Ending the program throws ProgramEnded instead while an object of
// ThrowOnProgramEnd lives (core/platform/prompts.h: EndProgramWithMessage),
// so that a test can see that the program would have ended.

#include "core/platform/prompts.h"

#include <optional>
#include <stdexcept>

namespace wztest {

struct ProgramEnded : std::runtime_error {
    ProgramEnded() : std::runtime_error("program ended") {}
};

class ThrowOnProgramEnd {
public:
    ThrowOnProgramEnd() : m_saved(wz::platformPrompts().endProgram)
    {
        wz::platformPrompts().endProgram = [](int) { throw ProgramEnded(); };
    }
    ~ThrowOnProgramEnd() { wz::platformPrompts().endProgram = m_saved; }
    ThrowOnProgramEnd(const ThrowOnProgramEnd &) = delete;
    ThrowOnProgramEnd &operator=(const ThrowOnProgramEnd &) = delete;

private:
    std::function<void(int)> m_saved;
};

// Ending the program is only recorded while an object of RecordProgramEnd
// lives: for an end reached inside Qt's delivery of an event (a key, a
// click), which an exception must not cross.
class RecordProgramEnd {
public:
    RecordProgramEnd() : m_saved(wz::platformPrompts().endProgram)
    {
        wz::platformPrompts().endProgram = [this](int exitCode) { m_exitCode = exitCode; };
    }
    ~RecordProgramEnd() { wz::platformPrompts().endProgram = m_saved; }
    RecordProgramEnd(const RecordProgramEnd &) = delete;
    RecordProgramEnd &operator=(const RecordProgramEnd &) = delete;

    // The exit code the program would have ended with; none when it would not have.
    std::optional<int> exitCode() const { return m_exitCode; }

private:
    std::function<void(int)> m_saved;
    std::optional<int> m_exitCode;
};

} // namespace wztest
