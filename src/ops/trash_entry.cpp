/*
 * Turns a trash entry into the text of its index and back. The text is a fixed first line, then
 * one line per field with a key and tab-separated values, then an end line; names and paths are
 * written as hex so that they cannot break the lines. TrashIndexText writes it, and
 * ParseTrashIndex cuts it into lines, splits them with Fields and hands them to ReadLine, which
 * fills the entry step by step. One damaged line rejects the whole index. Writer and reader must
 * change together, as field order and counts are fixed on both sides.
 */
#include "ops/trash_entry.h"

#include "card/mgr_image.h"
#include "config/hex_bytes.h"

#include <charconv>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFirstLine = "quillfern-trash\t1";

// Used for writing and for reading. A kind without a row here would be written with no kind line,
// and ParseTrashIndex refuses such an index.
constexpr std::pair<TrashKind, std::string_view> kKindNames[] = {
    {TrashKind::Delete, "delete"},
    {TrashKind::InitFolder, "init"},
    {TrashKind::UserFolderDelete, "userfolder"},
    {TrashKind::Rename, "rename"},
};

// Names and paths may hold any byte but a line's separators; as hex they hold none.
std::string Hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        // Without the cast a byte above 127 could be negative and index before the digits. Byte
        // 0x8a gives digits 8 and 10, so "8a".
        const auto value = static_cast<unsigned char>(byte);
        text += kDigits[value >> 4];
        text += kDigits[value & 15];
    }
    return text;
}

std::optional<std::string> Unhex(std::string_view text)
{
    const std::vector<std::uint8_t> bytes = ParseHexBytes(text);
    // No bytes from a text that is not empty means bad hex; an empty text is a valid empty string,
    // as for an item without a data file.
    if (bytes.empty() && !text.empty()) {
        return std::nullopt;
    }
    return std::string(bytes.begin(), bytes.end());
}

std::string PathHex(const fs::path& path)
{
    // Generic form in UTF-8, so the separators in the index are forward slashes whatever the
    // platform prefers.
    const std::u8string text = path.generic_u8string();
    return Hex(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

std::optional<fs::path> UnhexPath(std::string_view text)
{
    const std::optional<std::string> bytes = Unhex(text);
    if (!bytes) {
        return std::nullopt;
    }
    return fs::path(std::u8string(bytes->begin(), bytes->end()));
}

// A path inside the entry's folder: relative, without a root or a step up.
bool StaysInside(const fs::path& path)
{
    // An empty path passes, which ParseItem needs for items that have no stored file.
    if (path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    // Steps are refused wherever they stand and not resolved: "items/../items/a" fails although it
    // would end up inside.
    for (const fs::path& part : path) {
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

// A name of a file in a card folder: one part, no folder around it.
bool IsPlainName(const fs::path& name)
{
    // "a.txt" has one part; "b/a.txt" has two, and so has "a/", whose last part is empty.
    return !name.empty() && StaysInside(name) && std::distance(name.begin(), name.end()) == 1;
}

// Declared ahead because ParseItemNumber uses it before its definition.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text);

// An item number, as the MGR files have room for.
std::optional<int> ParseItemNumber(std::string_view text)
{
    const std::optional<int> number = ParseNumber<int>(text);
    return number && *number >= 0 && *number < kFolderItemLimit ? number : std::nullopt;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole field: "12x" stops at the x and fails, and so do an empty
    // field and a value too large for the type.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Splits at tabs and keeps empty fields: "user" followed by a tab gives "user" and "". Even an
// empty line gives one field, so ReadLine may read f[0] unchecked.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

std::optional<TrashedItem> ParseItem(const std::vector<std::string_view>& f)
{
    // The key and six values, in the order TrashIndexText writes them.
    if (f.size() != 7) {
        return std::nullopt;
    }
    const std::optional<int> number = ParseItemNumber(f[1]);
    const std::optional<std::string> name = Unhex(f[2]);
    const std::optional<fs::path> stored = UnhexPath(f[3]);
    const std::optional<fs::path> fileName = UnhexPath(f[4]);
    const std::optional<long long> creation = ParseNumber<long long>(f[5]);
    const std::optional<long long> lastWrite = ParseNumber<long long>(f[6]);
    // The paths come from a file on the disk and are later joined to folders, so they are checked
    // here. The name on the card may be empty, but otherwise must be a single part.
    if (!number || !name || !stored || !fileName || !creation || !lastWrite || !StaysInside(*stored)
        || (!fileName->empty() && !IsPlainName(*fileName))) {
        return std::nullopt;
    }
    TrashedItem item{*number, *name, *stored, *fileName, {}, {}};
    item.times = {static_cast<std::time_t>(*creation), static_cast<std::time_t>(*lastWrite)};
    return item;
}

// Reads one line into the entry; false when the line is damaged.
bool ReadLine(const std::vector<std::string_view>& f, TrashEntry& entry, bool& hasKind)
{
    const std::string_view key = f[0];
    if (key == "item") {
        std::optional<TrashedItem> item = ParseItem(f);
        if (item) {
            entry.items.push_back(std::move(*item));
        }
        return item.has_value();
    }
    if (key == "inside" && f.size() == 4) {
        const std::optional<int> owner = ParseItemNumber(f[1]);
        const std::optional<int> number = ParseItemNumber(f[2]);
        const std::optional<std::string> name = Unhex(f[3]);
        // An inside line belongs to the item line last read, and repeats its number as a check;
        // one that comes before any item, or names another owner, is damage.
        if (!owner || !number || !name || entry.items.empty() || entry.items.back().number != *owner) {
            return false;
        }
        entry.items.back().inside.emplace_back(*number, *name);
        return true;
    }
    if (key == "file" && f.size() == 2) {
        const std::optional<fs::path> name = UnhexPath(f[1]);
        if (name && IsPlainName(*name)) {
            entry.otherFiles.push_back(*name);
        }
        return name && IsPlainName(*name);
    }
    // The keys below take exactly one value; an item, inside or file line with the wrong number of
    // fields fails as well.
    if (f.size() != 2) {
        return false;
    }
    if (key == "time") {
        const std::optional<long long> time = ParseNumber<long long>(f[1]);
        // The 0 for a bad number does no harm: the line is reported as damaged and the caller
        // drops the entry.
        entry.time = static_cast<std::time_t>(time.value_or(0));
        return time.has_value();
    }
    if (key == "kind") {
        for (const auto& [kind, name] : kKindNames) {
            if (name == f[1]) {
                entry.kind = kind;
                hasKind = true;
            }
        }
        return hasKind;
    }
    if (key == "section" || key == "folder") {
        const std::optional<std::string> text = Unhex(f[1]);
        (key == "section" ? entry.folder.section : entry.folderName) = text.value_or(std::string());
        return text.has_value();
    }
    if (key == "user") {
        // An empty value means the entry has no user folder; only a value that is there and is no
        // item number counts as damage.
        entry.folder.userFolder = f[1].empty() ? std::nullopt : ParseItemNumber(f[1]);
        return f[1].empty() || entry.folder.userFolder.has_value();
    }
    // An unknown key is damage too, so a new key makes the index unreadable to code that does not
    // know it.
    return false;
}

} // namespace

// Each line is written with its line break in front, which is the form the loop in ParseTrashIndex
// takes apart. Id and location are left out, as the folder itself gives them.
std::string TrashIndexText(const TrashEntry& entry)
{
    std::string text(kFirstLine);
    text += "\ntime\t" + std::to_string(static_cast<long long>(entry.time));
    for (const auto& [kind, name] : kKindNames) {
        if (kind == entry.kind) {
            text += "\nkind\t" + std::string(name);
        }
    }
    text += "\nsection\t" + Hex(entry.folder.section);
    text += "\nuser\t" + (entry.folder.userFolder ? std::to_string(*entry.folder.userFolder) : std::string());
    text += "\nfolder\t" + Hex(entry.folderName);
    for (const TrashedItem& item : entry.items) {
        text += "\nitem\t" + std::to_string(item.number) + '\t' + Hex(item.name) + '\t' + PathHex(item.stored) + '\t'
                + PathHex(item.fileName) + '\t' + std::to_string(static_cast<long long>(item.times.creation)) + '\t'
                + std::to_string(static_cast<long long>(item.times.lastWrite));
        // Written directly after their item, since ReadLine attaches them to the last item it has
        // read.
        for (const auto& [number, name] : item.inside) {
            text += "\ninside\t" + std::to_string(item.number) + '\t' + std::to_string(number) + '\t' + Hex(name);
        }
    }
    for (const fs::path& name : entry.otherFiles) {
        text += "\nfile\t" + PathHex(name);
    }
    // The last line ends too: an index cut short by a crash lacks it, and is no index.
    text += "\nend\n";
    return text;
}

std::optional<TrashEntry> ParseTrashIndex(std::string_view text)
{
    // Both ends are checked before any line is read, so a truncated text is refused without
    // parsing it.
    if (!text.starts_with(kFirstLine) || !text.ends_with("\nend\n")) {
        return std::nullopt;
    }
    text.remove_suffix(std::string_view("\nend\n").size());
    text.remove_prefix(kFirstLine.size());
    TrashEntry entry;
    bool hasKind = false;
    while (!text.empty()) {
        // Can fail only on the first pass, when something follows the first line without a line
        // break, such as a further digit. Later passes start at the line break the last one found.
        if (text.front() != '\n') {
            return std::nullopt;
        }
        text.remove_prefix(1);
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The next line break stays in the text. From "\ntime\t5\nkind\tdelete" the line is
        // "time\t5", and "\nkind\tdelete" is left for the next pass.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
        if (!ReadLine(Fields(line), entry, hasKind)) {
            return std::nullopt;
        }
    }
    // Kind and section are required, since they decide what is put back and where. The other lines
    // may be absent and leave their defaults.
    if (!hasKind || entry.folder.section.empty()) {
        return std::nullopt;
    }
    return entry;
}
