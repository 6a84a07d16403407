#pragma once

#include "core/binary_file.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A two-level store of CP932 texts read from and written to INI-style files
// (Setting.ini and the model definitions). The syntax is our own: no trimming,
// no case folding, no escapes; texts compare byte-wise as unsigned bytes.
class CIniFile {
public:
    using KeyMap = std::map<std::string, std::string>;

    // Merges the file into the store; false (store unchanged) when it cannot be opened.
    bool Load(const std::filesystem::path& path);
    // Merges the text of a whole file into the store.
    void Parse(std::string_view content);
    // Replaces the file with the whole store, through a staging file beside
    // it, so a failure leaves the old file whole; false when it cannot be
    // written. The filter is for tests.
    bool Save(const std::filesystem::path& path, const StreamFilter& filter = {}) const;
    // The whole store as Save writes it.
    std::string ToText() const;

    // The stored value, or a shared empty text when the section or key is absent.
    const std::string& GetString(const std::string& section, const std::string& key) const;
    void SetString(const std::string& section, const std::string& key, const std::string& value);

    // 2147483647 for an empty or absent value, otherwise ParseDecimal of the value.
    std::int64_t GetInt(const std::string& section, const std::string& key) const;
    void SetInt(const std::string& section, const std::string& key, std::int64_t value);

    std::map<std::string, KeyMap> sections;
    // Section headers seen by Load, sorted, each once.
    std::vector<std::string> sectionNames;
};
