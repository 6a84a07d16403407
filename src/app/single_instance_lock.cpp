#include "app/single_instance_lock.h"

#include "app/message_box.h"
#include "app/qt_text.h"
#include "core/system_texts.h"

#include <QFileInfo>

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& programDir)
    : m_file(QFileInfo(programDir / kFileName).filePath())
{
    // The lock is held for the whole run, so its age says nothing about its holder: any age limit
    // would hand a running copy's folder to a second one. A lock is stale only when the process
    // that wrote it no longer runs on this machine, which QLockFile checks by its process id and name.
    m_file.setStaleLockTime(0);
}

SingleInstanceLock::Result SingleInstanceLock::TryLock()
{
    if (m_file.tryLock(0)) {
        return Result::Taken;
    }
    return m_file.error() == QLockFile::LockFailedError ? Result::HeldByAnotherCopy : Result::Unavailable;
}

bool ClaimProgramFolder(SingleInstanceLock& lock)
{
    // A folder that takes no lock file is no reason to refuse a start the program made before
    // the lock existed; only a copy known to be running keeps this one out.
    if (lock.TryLock() != SingleInstanceLock::Result::HeldByAnotherCopy) {
        return true;
    }
    MessageBox::warning(nullptr, FromCp932(Text(SystemText::AnotherCopyRunning)));
    return false;
}
