#pragma once
// Ending the program throws ProgramEnded instead while an object of
// ThrowOnProgramEnd lives (core/platform/prompts.h: EndProgramWithMessage),
// so that a test can see that the program would have ended.

#include "core/platform/prompts.h"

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

} // namespace wztest
