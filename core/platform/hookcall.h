#pragma once
// A hook of a run (a step started or done, a status text) is optional: the
// caller leaves out what it does not show.
//
//     CallIfSet(steps.started, 2);

#include <functional>
#include <utility>

namespace wz {

template <class... Params, class... Args>
void CallIfSet(const std::function<void(Params...)> &hook, Args &&...args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace wz
