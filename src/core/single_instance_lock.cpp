/*
 * Passes a fixed file name in the given folder to platform::FileLock, which does the locking, and
 * maps its answers onto this class's own results.
 */
#include "core/single_instance_lock.h"

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& lockDir)
    : m_file(lockDir / kFileName)
{
}

SingleInstanceLock::Result SingleInstanceLock::TryLock()
{
    switch (m_file.TryLock()) {
    case platform::FileLock::Result::Taken:
        return Result::Taken;
    case platform::FileLock::Result::HeldByAnother:
        return Result::HeldByAnotherCopy;
    case platform::FileLock::Result::Unavailable:
        break;
    }
    return Result::Unavailable;
}
