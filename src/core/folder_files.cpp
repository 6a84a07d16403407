#include "core/folder_files.h"

#include <system_error>

void ForEachFileInFolder(const std::filesystem::path& folder,
                         const std::function<bool(const std::filesystem::path&)>& visit)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // A link is an entry of its own, never the folder it may point to.
        std::error_code typeError;
        if (entry->is_directory(typeError) && !entry->is_symlink(typeError)) {
            continue;
        }
        if (!visit(entry->path())) {
            return;
        }
    }
}
