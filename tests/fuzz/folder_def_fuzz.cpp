// Whatever a model definition says, no path a folder definition builds from it
// leaves the card.
#include "fuzz_check.h"

#include "config/folder_def.h"
#include "core/ini_file.h"
#include "temp_dir.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <set>
#include <string>

namespace {

// Whether a path equal to the base itself still counts as within it.
enum class Within { MayEqual, Strictly };

// Lexically, so that ".." pieces count even where the folders do not exist.
bool LiesWithin(const std::filesystem::path& path, const std::filesystem::path& base, Within within)
{
    const std::filesystem::path normalPath = path.lexically_normal();
    const std::filesystem::path normalBase = base.lexically_normal();
    // The walk goes piece by piece, not character by character, so /card2 is not within /card. The
    // path is inside when the base runs out first: /card/a/../b normalises to /card/b, which
    // leaves "b" over and passes even as Strictly.
    const auto [pathPiece, basePiece] =
        std::mismatch(normalPath.begin(), normalPath.end(), normalBase.begin(), normalBase.end());
    if (basePiece != normalBase.end()) {
        return false;
    }
    return pathPiece != normalPath.end() || within == Within::MayEqual;
}

// Bytes from 0x80 up fail whether char is signed (below the space) or unsigned (above 0x7F). An
// empty text passes.
bool IsPlainAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

std::string ToUpperAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// An empty path means no file was built and passes. Any other needs a folder, and must lie below
// it.
void CheckFilePath(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    if (!file.empty()) {
        FUZZ_CHECK(!folder.empty());
        FUZZ_CHECK(LiesWithin(file, folder, Within::Strictly));
    }
}

std::filesystem::path CheckedFolderPath(const CFolderDef& def, const std::filesystem::path& cardRoot, int userIndex)
{
    const std::filesystem::path folder = def.GetFolderPath();
    if (!folder.empty()) {
        // A user folder at the card root would be removed with the whole card.
        FUZZ_CHECK(LiesWithin(folder, cardRoot, userIndex < 0 ? Within::MayEqual : Within::Strictly));
    }
    return folder;
}

void CheckFolderDef(const CFolderDef& def, const std::filesystem::path& cardRoot, int userIndex)
{
    const std::filesystem::path folder = CheckedFolderPath(def, cardRoot, userIndex);
    for (const int index : {0, 99}) {
        CheckFilePath(def.GetMgrFilePath(index), folder);
    }
    // INT_MAX gives the longest number that a file name pattern can be asked to hold.
    for (const int item : {0, 9999, INT_MAX}) {
        CheckFilePath(def.DefaultDataFilePath(item), folder);
        CheckFilePath(def.GetDataFilePath("*", item), folder);
        for (const auto& [extension, pattern] : def.m_extensionTable) {
            const std::filesystem::path file = def.GetDataFilePath(extension, item);
            CheckFilePath(file, folder);
            // ToUpperAscii changes only a to z, so the case-blind lookup is checked for plain
            // ASCII extensions alone.
            if (IsPlainAscii(extension)) {
                FUZZ_CHECK(def.GetDataFilePath(ToUpperAscii(extension), item) == file);
            }
        }
    }
    for (const auto& [extension, pattern] : def.m_extensionTable) {
        // A dot or separator would change what the file name's extension is: "x.a.b" ends in ".b",
        // and "x.a/b" names a file "b" with none.
        if (IsPlainAscii(extension) && extension.find_first_of("./\\") == std::string::npos) {
            FUZZ_CHECK(def.AcceptsFile(cardRoot / ("x." + extension)));
            FUZZ_CHECK(def.AcceptsFile(cardRoot / ("x." + ToUpperAscii(extension))));
        }
    }
    // Unless the input itself defines this odd key, looking it up must give no path.
    if (!def.m_extensionTable.contains("\x01")) {
        FUZZ_CHECK(def.GetDataFilePath("\x01", 1).empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so all runs in the process share one folder instead of making one each.
    static const TempDir card("quillfern-fuzz-card-");
    CIniFile modelDef;
    modelDef.Parse(FuzzText(data, size));

    // Neither list is enough alone: the unnamed section has keys but no header. The set tries each
    // name once.
    std::set<std::string> sections(modelDef.sectionNames.begin(), modelDef.sectionNames.end());
    for (const auto& [section, keys] : modelDef.sections) {
        sections.insert(section);
    }
    for (const std::string& section : sections) {
        // -1 lets the folder equal the card root; 0 and INT_MAX demand one strictly below it.
        for (const int userIndex : {-1, 0, INT_MAX}) {
            const CFolderDef def(modelDef, section, card.path(), userIndex);
            CheckFolderDef(def, card.path(), userIndex);
        }
    }
    return 0;
}
