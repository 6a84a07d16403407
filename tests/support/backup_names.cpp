/*
 * Creates a thousand directories beside a file, one for each numbered suffix.
 */
#include "backup_names.h"

#include <cstdio>

void TakeAllBackupNames(const std::filesystem::path& file)
{
    for (int i = 0; i < 1000; ++i) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, ".%03d", i);
        std::filesystem::path name = file;
        // Appends without a separator: A.MGR becomes A.MGR.007 for i = 7.
        name += suffix;
        std::filesystem::create_directory(name);
    }
}
