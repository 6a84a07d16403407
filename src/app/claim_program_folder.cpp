#include "app/claim_program_folder.h"

#include "app/message_box.h"
#include "app/qt_text.h"
#include "core/system_texts.h"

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
