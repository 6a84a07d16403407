#include "card/item_data_file.h"

#include <utility>

ItemDataFile::ItemDataFile(const std::filesystem::path& path)
    : m_folder(std::make_shared<const std::filesystem::path>(path.parent_path())), m_name(path.filename().native())
{
}

ItemDataFile::ItemDataFile(std::shared_ptr<const std::filesystem::path> folder, Name name)
    : m_folder(std::move(folder)), m_name(std::move(name))
{
}

std::filesystem::path ItemDataFile::Path() const
{
    if (Empty()) {
        return {};
    }
    return m_folder ? *m_folder / m_name : std::filesystem::path(m_name);
}

bool ItemDataFile::operator==(const ItemDataFile& other) const
{
    if (m_name != other.m_name) {
        return false;
    }
    if (Empty() || m_folder == other.m_folder) {
        return true;
    }
    return m_folder && other.m_folder && *m_folder == *other.m_folder;
}
