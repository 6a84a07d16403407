#include "ops/save_to_pc_names.h"

#include "ops/pc_file_name.h"
#include "platform/platform.h"

#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

fs::path::string_type NameKey(fs::path::string_type name)
{
    if (PcUsesWindowsNames()) {
        for (auto& c : name) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<fs::path::value_type>(c - 'A' + 'a');
            }
        }
    }
    return name;
}

} // namespace

SaveToPcNames::SaveToPcNames(fs::path folder)
    : m_folder(std::move(folder))
{
    platform::ForEachFolderEntry(m_folder, [this](const platform::FolderEntry& entry) {
        m_taken.insert(NameKey(fs::path::string_type(entry.Name())));
        return true;
    });
}

fs::path SaveToPcNames::Take(const fs::path& title, const fs::path& extension)
{
    fs::path::string_type name = title.native() + extension.native();
    for (int copy = 2; !m_taken.insert(NameKey(name)).second; ++copy) {
        name = title.native() + fs::path(" (" + std::to_string(copy) + ")").native() + extension.native();
    }
    return m_folder / name;
}
