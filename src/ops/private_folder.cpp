#include "ops/private_folder.h"

#include <random>
#include <system_error>

namespace fs = std::filesystem;

fs::path SystemTemporaryFolder()
{
    std::error_code error;
    return fs::temp_directory_path(error);
}

std::optional<fs::path> NewPrivateFolder(const fs::path& parent, const std::string& prefix)
{
    // An empty parent would put the folder wherever the program was started.
    if (parent.empty()) {
        return std::nullopt;
    }
    std::random_device seed;
    std::mt19937 pick(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path folder = parent / (prefix + std::to_string(pick() % 100000000u));
        std::error_code error;
        if (fs::create_directory(folder, error)) {
            // Only the user reads what leaves their card or is made for it.
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
            return folder;
        }
        if (error) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}
