#pragma once

#include <filesystem>

// Takes every backup name of the file, .000 to .999. They are folders: on a
// card mounted with "flush", each closed file would cost a tenth of a second.
void TakeAllBackupNames(const std::filesystem::path& file);
