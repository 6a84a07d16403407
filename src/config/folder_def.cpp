#include "config/folder_def.h"

#include "config/ascii_case.h"
#include "config/card_path.h"
#include "config/extension_table.h"
#include "config/hex_bytes.h"
#include "config/name_overlap.h"
#include "config/name_pattern.h"
#include "config/phone_limits_reading.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/folder_files.h"
#include "core/ini_file.h"
#include "core/number_text.h"
#include "core/system_texts.h"
#include "platform/platform.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace {

std::string FramedFolderPath(std::string text)
{
    if (text.empty() || text.front() != '\\') {
        text.insert(text.begin(), '\\');
    }
    if (!EndsWithBackslash(text)) {
        text.push_back('\\');
    }
    return text;
}

// A limit below 1 would make the next commit erase every name, so it falls
// back to the default with a log line naming the section.
std::int32_t MaxNameLengthOf(const std::string& value, const std::string& logName)
{
    if (value.empty()) {
        return CFolderDef::kDefaultMaxNameLength;
    }
    const auto limit = static_cast<std::int32_t>(ParseDecimal(value));
    if (limit < 1) {
        WriteLog(Text(SystemText::MaxNameLengthDefaulted) + logName);
        return CFolderDef::kDefaultMaxNameLength;
    }
    return limit;
}

// Where the folder really lies, as the card root's relative path: "." for the
// root itself, nothing when it lies elsewhere. The names alone cannot leave
// the card, but a symbolic link on the way (possible in a card folder given
// on the command line, never on FAT) could lead anywhere. Without a card
// root nothing is ever written, and there is nothing to check against.
std::optional<std::filesystem::path> RealPlaceOnCard(const std::filesystem::path& folder,
                                                     const std::filesystem::path& cardRoot)
{
    if (cardRoot.empty()) {
        return folder;
    }
    std::error_code rootError;
    std::error_code folderError;
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(cardRoot, rootError);
    const std::filesystem::path realFolder = std::filesystem::weakly_canonical(folder, folderError);
    if (rootError || folderError) {
        return std::nullopt;
    }
    const std::filesystem::path relative = realFolder.lexically_relative(realRoot);
    if (relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return relative;
}

// Whether a piece of the path below the card root is a symbolic link (a
// junction): even one that stays on the card would let the folder's
// commands act on another folder's files.
bool PassesALink(const std::filesystem::path& folder, const std::filesystem::path& cardRoot)
{
    std::filesystem::path piece = cardRoot;
    for (const std::filesystem::path& name : folder.lexically_relative(cardRoot)) {
        piece /= name;
        if (platform::EntryKindOf(piece) == platform::EntryKind::Link) {
            return true;
        }
    }
    return false;
}

// An empty pattern is the documented "no name", not a mistake worth a log line.
bool IsRefusedPattern(const std::string& pattern)
{
    return !pattern.empty() && !IsSafeIntegerPattern(pattern);
}

} // namespace

CFolderDef::CFolderDef(const CIniFile& modelDef, const std::string& section, const std::filesystem::path& drive,
                       int userIndex)
    : m_drive(drive), m_logName(section)
{
    const bool insideUserFolder = userIndex >= 0;
    const std::string& readSection = insideUserFolder ? Text(SystemText::UserFolderSection) : section;
    const std::string prefix = insideUserFolder ? "USER_" : "";
    const auto value = [&](const char* key) -> const std::string& {
        return modelDef.GetString(readSection, prefix + key);
    };

    ReadFolderPath(value("FOLDER"), userIndex);
    m_mgrFilePattern = value("MGR_FILE");
    m_extensionTable = BuildExtensionTable(value("EXTENTION"), value("DATA_FILE"));
    CheckNamePatterns();
    CheckNameOverlap();
    m_maxNameLength = MaxNameLengthOf(value("MAX_FILE_NAME_LENGTH"), m_logName);
    m_header = ParseHexBytes(value("MGR_HEADER"));
    if (m_header.empty()) {
        WriteLog(Text(SystemText::BadHeaderBytes) + m_logName);
    }
    m_phoneLimits = ReadPhoneLimits(value("MAX_IMAGE_SIZE"), value("MAX_DATA_FILE_SIZE"), m_logName);
}

void CFolderDef::ReadFolderPath(const std::string& value, int userIndex)
{
    const bool insideUserFolder = userIndex >= 0;
    std::optional<std::string> text = value;
    if (insideUserFolder) {
        text = FormatIntegerPattern(value, userIndex);
    }
    m_folderPath = FramedFolderPath(text.value_or(std::string()));
    if (!text) {
        WriteLog(Text(SystemText::BadNamePattern) + m_logName);
        m_folderUsable = false;
        return;
    }
    const std::optional<std::filesystem::path> resolved = ResolveCardPath(m_drive, m_folderPath);
    const std::optional<std::filesystem::path> placeOnCard =
        resolved ? RealPlaceOnCard(*resolved, m_drive) : std::nullopt;
    if (!resolved || !placeOnCard) {
        WriteLog(Text(SystemText::PathOutsideCard) + m_logName);
        m_folderUsable = false;
    } else if (insideUserFolder && (*resolved == m_drive || *placeOnCard == ".")) {
        // A user folder at the card root would be removed with the whole card.
        WriteLog(Text(SystemText::BadNamePattern) + m_logName);
        m_folderUsable = false;
    } else if (!m_drive.empty() && PassesALink(*resolved, m_drive)) {
        WriteLog(Text(SystemText::FolderThroughLink) + m_logName);
        m_namesUsable = false;
    }
}

void CFolderDef::CheckNamePatterns() const
{
    if (IsRefusedPattern(m_mgrFilePattern)) {
        WriteLog(Text(SystemText::BadNamePattern) + m_logName);
    }
    const bool anyRefusedDataPattern = std::any_of(m_extensionTable.begin(), m_extensionTable.end(),
                                                   [](const auto& entry) { return IsRefusedPattern(entry.second); });
    if (anyRefusedDataPattern) {
        WriteLog(Text(SystemText::BadNamePattern) + m_logName);
    }
}

// An MGR write would overwrite an item's file, or exporting or deleting an item
// would act on an MGR file; the folder is then not touched at all.
void CFolderDef::CheckNameOverlap()
{
    if (m_folderUsable && MgrNamesOverlapDataNames(m_mgrFilePattern, m_extensionTable)) {
        WriteLog(Text(SystemText::MgrNamesOverlapDataNames) + m_logName);
        m_namesUsable = false;
    }
}

std::filesystem::path CFolderDef::GetFolderPath() const
{
    return m_namesUsable ? Location() : std::filesystem::path();
}

std::filesystem::path CFolderDef::Location() const
{
    if (!m_folderUsable || m_drive.empty()) {
        return {};
    }
    return ResolveCardPath(m_drive, m_folderPath).value_or(std::filesystem::path());
}

std::filesystem::path CFolderDef::GetMgrFilePath(int index) const
{
    return PathOfName(m_mgrFilePattern, index);
}

std::vector<std::filesystem::path> CFolderDef::GetMgrFilePaths(int count) const
{
    std::vector<std::filesystem::path> paths;
    for (std::filesystem::path::string_type& text : GetMgrFilePathTexts(count)) {
        paths.emplace_back(std::move(text));
    }
    return paths;
}

std::vector<std::filesystem::path::string_type> CFolderDef::GetMgrFilePathTexts(int count) const
{
    std::vector<std::filesystem::path::string_type> texts;
    const std::filesystem::path folder = GetFolderPath();
    if (folder.empty()) {
        return texts;
    }
    const FolderPathJoiner joiner(folder);
    for (int index = 0; index < count; ++index) {
        std::filesystem::path::string_type text = PathTextOfName(joiner, m_mgrFilePattern, index);
        if (text.empty()) {
            break;
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

std::filesystem::path CFolderDef::GetDataFilePath(const std::string& extension, int itemNumber) const
{
    if (extension == "*") {
        return FindDataFile(itemNumber);
    }
    const auto entry = m_extensionTable.find(ToLowerAscii(extension));
    if (entry == m_extensionTable.end()) {
        return {};
    }
    return PathOfName(entry->second, itemNumber);
}

bool CFolderDef::AcceptsFile(const std::filesystem::path& path) const
{
    const std::string text = NativePathToCp932Lossy(path);
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    return m_extensionTable.contains(ToLowerAscii(std::string_view(text).substr(dot + 1)));
}

std::filesystem::path CFolderDef::DefaultDataFilePath(int itemNumber) const
{
    return m_extensionTable.empty() ? std::filesystem::path()
                                    : PathOfName(m_extensionTable.begin()->second, itemNumber);
}

// Refused patterns were logged when the definition was made; only what depends
// on the value (an overlong result, a result that leaves the card) is logged here.
std::filesystem::path CFolderDef::PathOfName(const std::string& pattern, int value) const
{
    const std::filesystem::path folder = GetFolderPath();
    return folder.empty() ? std::filesystem::path()
                          : std::filesystem::path(PathTextOfName(FolderPathJoiner(folder), pattern, value));
}

std::filesystem::path::string_type CFolderDef::PathTextOfName(const FolderPathJoiner& folder,
                                                              const std::string& pattern, int value) const
{
    if (!IsSafeIntegerPattern(pattern)) {
        return {};
    }
    const std::optional<std::string> name = FormatIntegerPattern(pattern, value);
    if (!name) {
        WriteLog(Text(SystemText::BadNamePattern) + m_logName);
        return {};
    }
    std::optional<std::filesystem::path::string_type> text = folder.ResolveText(*name);
    if (!text) {
        WriteLog(Text(SystemText::PathOutsideCard) + m_logName);
        return {};
    }
    // A name of separators only would make the folder itself the file.
    return *text == folder.Folder().native() ? std::filesystem::path::string_type() : std::move(*text);
}

// Matches names as the wildcard *NNNN.* does: any prefix, the item number in
// four digits, a '.', anything. Neither digits nor '.' occur inside a
// double-byte character, so a byte search is right.
std::filesystem::path CFolderDef::FindDataFile(int itemNumber) const
{
    const std::filesystem::path folder = GetFolderPath();
    if (folder.empty()) {
        return {};
    }
    const std::string numberAndDot = FormatNumber(itemNumber, 4) + ".";
    std::filesystem::path found;
    ForEachFileInFolder(folder, [&](const std::filesystem::path& file) {
        if (NativePathToCp932Lossy(file.filename()).find(numberAndDot) != std::string::npos) {
            found = file;
        }
        return found.empty();
    });
    return found.empty() ? DefaultDataFilePath(itemNumber) : found;
}
