/*
 * Reads INI-style text into a two-level map and writes that map back as text. Load reads the whole
 * file before it calls Parse, so a failed read changes nothing. Parse feeds each entry through
 * SetString, and the number accessors sit on top of the string ones. Save turns the map into text
 * with ToText and hands it to a StagedFile; comment lines and the original order are not kept in
 * the map, so they do not survive a load and save.
 */
#include "core/ini_file.h"

#include "core/number_text.h"
#include "core/staged_file.h"
#include "core/text_lines.h"
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {

// GetInt gives this for an absent or empty value, so a stored 2147483647 cannot be told apart from
// a missing one.
constexpr std::int64_t kMissingInt = 2147483647;

// Setting.ini and the model definitions are the user's files on the PC,
// links of the user's own included; a FIFO or device under such a name must
// not hold up the start, and a folder is no INI file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path)
{
    platform::InputFile in(path, platform::Links::Follow);
    if (!in.IsOpen()) {
        return std::nullopt;
    }
    std::string content;
    std::array<char, 16384> chunk;
    for (;;) {
        const std::int64_t got = in.Read(chunk.data(), chunk.size());
        if (got < 0) {
            return std::nullopt;
        }
        content.append(chunk.data(), static_cast<std::size_t>(got));
        // A read shorter than the chunk ends the file. A file of exactly 16384 bytes needs a
        // second read, which returns 0.
        if (static_cast<std::size_t>(got) < chunk.size()) {
            return content;
        }
    }
}

} // namespace

bool CIniFile::Load(const std::filesystem::path& path)
{
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) {
        return false;
    }
    Parse(*content);
    return true;
}

// Entries before the first header go to the section with the empty name, which ToText writes as
// "[]" and which reads back as the same empty name. A repeated key keeps its last value.
void CIniFile::Parse(std::string_view content)
{
    std::string currentSection;
    for (const std::string_view line : SplitLines(content)) {
        if (line.empty() || line.starts_with("//")) {
            continue;
        }
        if (line.front() == '[') {
            // The last character goes whatever it is, so "[AB" names section "A".
            currentSection = line.size() > 2 ? std::string(line.substr(1, line.size() - 2)) : std::string();
            sectionNames.push_back(currentSection);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            SetString(currentSection, std::string(line), std::string());
        } else {
            // The first '=' splits the line, so "a=b=c" stores "b=c" under "a".
            SetString(currentSection, std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
        }
    }
    std::sort(sectionNames.begin(), sectionNames.end());
    sectionNames.erase(std::unique(sectionNames.begin(), sectionNames.end()), sectionNames.end());
}

bool CIniFile::Save(const std::filesystem::path& path, const StreamFilter& filter) const
{
    std::filesystem::path stagingPath = path;
    stagingPath += ".tmp";
    StagedFile staged(path, stagingPath, filter);
    const std::string text = ToText();
    // Each step runs only when the one before succeeded; Replace refuses a file that Finish has
    // not closed.
    return staged.Write(text.data(), text.size()) && staged.Finish() && staged.Replace()
        && staged.MakeReplaceDurable();
}

std::string CIniFile::ToText() const
{
    std::string text;
    for (const auto& [sectionName, keys] : sections) {
        text += '[' + sectionName + "]\r\n";
        for (const auto& [key, value] : keys) {
            text += key + '=' + value + "\r\n";
        }
    }
    return text;
}

const std::string& CIniFile::GetString(const std::string& section, const std::string& key) const
{
    // Static, because the caller receives a reference that must outlive this call.
    static const std::string kEmpty;
    const auto sectionIt = sections.find(section);
    if (sectionIt == sections.end()) {
        return kEmpty;
    }
    const auto keyIt = sectionIt->second.find(key);
    return keyIt == sectionIt->second.end() ? kEmpty : keyIt->second;
}

void CIniFile::SetString(const std::string& section, const std::string& key, const std::string& value)
{
    sections[section][key] = value;
}

std::int64_t CIniFile::GetInt(const std::string& section, const std::string& key) const
{
    // ParseDecimal takes digits alone, so a stored "-5" reads as -1.
    const std::string& value = GetString(section, key);
    return value.empty() ? kMissingInt : ParseDecimal(value);
}

void CIniFile::SetInt(const std::string& section, const std::string& key, std::int64_t value)
{
    SetString(section, key, std::to_string(value));
}
