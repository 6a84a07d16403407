#include "card/data_file_index.h"

#include "config/folder_def.h"

#include <string>
#include <string_view>

namespace {

constexpr std::size_t kNumberDigits = 4;
constexpr int kLastIndexedNumber = 9999;

// Every number the wildcard *NNNN.* matches in the name: four digits directly
// before any of its dots. Neither digits nor '.' occur inside a multi-byte
// character of CP932, UTF-8 or UTF-16, nor does converting a name to CP932
// make or drop any, so the system's own name can be scanned.
template <typename Char, typename OnNumber>
void ForEachNumberBeforeADot(std::basic_string_view<Char> name, OnNumber onNumber)
{
    for (std::size_t dot = name.find(Char('.')); dot != name.npos; dot = name.find(Char('.'), dot + 1)) {
        if (dot < kNumberDigits) {
            continue;
        }
        int number = 0;
        bool allDigits = true;
        for (std::size_t at = dot - kNumberDigits; at < dot && allDigits; ++at) {
            allDigits = name[at] >= Char('0') && name[at] <= Char('9');
            number = number * 10 + static_cast<int>(name[at] - Char('0'));
        }
        if (allDigits) {
            onNumber(number);
        }
    }
}

} // namespace

DataFileIndex::DataFileIndex(const CFolderDef& folder) : DataFileIndex(folder, nullptr) {}

// The folder is listed the way the folder's own "*" lookup lists it, so the
// first file recorded for a number is the one that lookup would find.
DataFileIndex::DataFileIndex(const CFolderDef& folder, const std::function<void(platform::NativeName)>& everyName)
    : m_folder(folder)
    , m_folderPath(std::make_shared<const std::filesystem::path>(folder.GetFolderPath()))
    , m_joiner(*m_folderPath)
{
    const std::filesystem::path& folderPath = *m_folderPath;
    if (folderPath.empty()) {
        return;
    }
    platform::ForEachFolderEntry(folderPath, [&](const platform::FolderEntry& entry) {
        const platform::NativeName name = entry.Name();
        if (everyName) {
            everyName(name);
        }
        // Whether the entry is a folder, and its times, are asked only of an
        // entry that gives a number no file has given before.
        std::optional<bool> isFile;
        ForEachNumberBeforeADot(name, [&](int number) {
            if (FileOf(number) != nullptr) {
                return;
            }
            if (!isFile) {
                isFile = !entry.IsFolder();
            }
            if (*isFile) {
                if (m_fileOfNumber.empty()) {
                    m_fileOfNumber.resize(kLastIndexedNumber + 1);
                    // One file per number at most; room the folder does not fill is
                    // never touched, where growing would move every file listed.
                    m_files.reserve(kLastIndexedNumber + 1);
                }
                m_files.push_back(DataFile{std::filesystem::path::string_type(name), entry.Times(), entry.Size().value_or(0)});
                m_fileOfNumber[static_cast<std::size_t>(number)] = static_cast<std::uint16_t>(m_files.size());
            } else {
                m_firstFolder.try_emplace(number, name);
            }
        });
        return true;
    });
}

const DataFileIndex::DataFile* DataFileIndex::FileOf(int itemNumber) const
{
    if (itemNumber < 0 || static_cast<std::size_t>(itemNumber) >= m_fileOfNumber.size()) {
        return nullptr;
    }
    const std::uint16_t place = m_fileOfNumber[static_cast<std::size_t>(itemNumber)];
    return place != 0 ? &m_files[place - 1] : nullptr;
}

std::filesystem::path DataFileIndex::PathOf(const std::filesystem::path::string_type& name) const
{
    return m_joiner.Join(name);
}

std::filesystem::path DataFileIndex::Find(int itemNumber) const
{
    // Numbers of five digits or more (and negative ones) are written wider than
    // four digits; the folder's own lookup knows how they match.
    if (itemNumber < 0 || itemNumber > kLastIndexedNumber) {
        return m_folder.GetDataFilePath("*", itemNumber);
    }
    const DataFile* file = FileOf(itemNumber);
    return file != nullptr ? PathOf(file->name) : m_folder.DefaultDataFilePath(itemNumber);
}

ItemDataFile DataFileIndex::DataFileOf(int itemNumber) const
{
    const DataFile* file = FileOf(itemNumber);
    return file != nullptr ? ItemDataFile(m_folderPath, file->name) : ItemDataFile();
}

DataFileIndex::Entry DataFileIndex::EntryFor(int itemNumber) const
{
    const auto folder = m_firstFolder.find(itemNumber);
    if (!HasFileFor(itemNumber) && folder != m_firstFolder.end()) {
        return {PathOf(folder->second), platform::EntryKind::Folder};
    }
    const std::filesystem::path file = Find(itemNumber);
    return {file, file.empty() ? platform::EntryKind::Missing : platform::EntryKindOf(file)};
}

bool DataFileIndex::HasFileFor(int itemNumber) const
{
    return FileOf(itemNumber) != nullptr;
}

std::optional<platform::FileTimes> DataFileIndex::TimesOf(int itemNumber) const
{
    const DataFile* file = FileOf(itemNumber);
    // Where no file gives the number, the path found may still name something
    // (a folder, a file made since the listing) whose times count.
    return file != nullptr ? file->times : platform::GetFileTimes(Find(itemNumber));
}

std::uintmax_t DataFileIndex::SizeOf(int itemNumber) const
{
    const DataFile* file = FileOf(itemNumber);
    return file != nullptr ? file->size : 0;
}
