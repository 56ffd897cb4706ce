#pragma once
// One running copy of a program per workstation: a lock file named after the
// program in the workstation's private folder, held while the program runs.
// A copy started while another one holds it ends at once. A program that
// starts its own successor lets the lock go first.

#include <QString>

#include <memory>

class QLockFile;

namespace wz {

class InstanceLock {
public:
    // "WzunoOptA" locks "<private folder>WzunoOptA.lock".
    explicit InstanceLock(const QString &programName);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // False when another running copy holds the lock. The lock of a copy
    // that is gone counts as free.
    bool TryLock(const QString &privateDir);
    bool Held() const;
    void Release();

    QString FilePath() const { return m_path; }

private:
    QString m_name;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace wz
