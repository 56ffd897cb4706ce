#include "core/platform/instancelock.h"

#include <QLockFile>

namespace wz {

InstanceLock::InstanceLock(const QString &programName) : m_name(programName)
{
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::TryLock(const QString &privateDir)
{
    Release();
    m_path = privateDir + m_name + QStringLiteral(".lock");
    auto lock = std::make_unique<QLockFile>(m_path);
    // Only a dead owner makes the lock stale: a copy may run for days.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

bool InstanceLock::Held() const
{
    return m_lock != nullptr;
}

void InstanceLock::Release()
{
    m_lock.reset();
}

} // namespace wz
