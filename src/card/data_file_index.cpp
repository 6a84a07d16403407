#include "card/data_file_index.h"

#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/folder_files.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kNumberDigits = 4;
constexpr int kLastIndexedNumber = 9999;

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Every number the wildcard *NNNN.* matches in the name: four digits directly
// before any of its dots. Neither digits nor '.' occur inside a double-byte
// CP932 character, so a byte scan is right.
template <typename OnNumber>
void ForEachNumberBeforeADot(const std::string& name, OnNumber onNumber)
{
    for (std::size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 1)) {
        if (dot < kNumberDigits) {
            continue;
        }
        const std::string_view digits = std::string_view(name).substr(dot - kNumberDigits, kNumberDigits);
        if (std::all_of(digits.begin(), digits.end(), IsAsciiDigit)) {
            int number = 0;
            for (const char digit : digits) {
                number = number * 10 + (digit - '0');
            }
            onNumber(number);
        }
    }
}

} // namespace

// The folder is listed the way the folder's own "*" lookup lists it, so the
// first file recorded for a number is the one that lookup would find.
DataFileIndex::DataFileIndex(const CFolderDef& folder) : m_folder(folder)
{
    const std::filesystem::path folderPath = folder.GetFolderPath();
    if (folderPath.empty()) {
        return;
    }
    ForEachFileInFolder(folderPath, [this](const std::filesystem::path& file) {
        ForEachNumberBeforeADot(NativePathToCp932Lossy(file.filename()),
                                [&](int number) { m_firstMatch.try_emplace(number, file); });
        return true;
    });
}

std::filesystem::path DataFileIndex::Find(int itemNumber) const
{
    // Numbers of five digits or more (and negative ones) are written wider than
    // four digits; the folder's own lookup knows how they match.
    if (itemNumber < 0 || itemNumber > kLastIndexedNumber) {
        return m_folder.GetDataFilePath("*", itemNumber);
    }
    const auto found = m_firstMatch.find(itemNumber);
    return found != m_firstMatch.end() ? found->second : m_folder.DefaultDataFilePath(itemNumber);
}

bool DataFileIndex::HasFileFor(int itemNumber) const
{
    return m_firstMatch.contains(itemNumber);
}
