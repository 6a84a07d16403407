#include "platform/platform.h"

namespace platform {

const bool kKeepsFilesInXdgFolders = true;

std::filesystem::path ProgramDir()
{
    // The kernel's link names the executable even when it was started through
    // a relative path or a symlink, so Setting.ini and the model files are
    // found beside the real program.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return executable.parent_path();
    }
    // Without /proc the working folder is the best guess left.
    return std::filesystem::current_path(error);
}

} // namespace platform
