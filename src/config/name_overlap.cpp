#include "config/name_overlap.h"

#include "config/ascii_case.h"
#include "config/card_path.h"
#include "config/name_pattern.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kMgrFileCount = 100;
constexpr int kLastItemNumber = 9999;
constexpr std::size_t kLookupDigits = 4;
// Stands for the number in a pattern's literal text. A control byte is never
// part of a CP932 double-byte character, nor a separator, dot or blank.
constexpr char kNumberMark = '\x01';

// The name as FAT compares it. Neither '.' nor a blank is the second byte of
// a double-byte character, so trimming bytes is right.
std::string NameKey(std::string_view cp932Name)
{
    std::string key;
    for (std::string_view piece : CardPathPieces(cp932Name)) {
        piece = piece.substr(0, piece.find_last_not_of(". ") + 1);
        if (!key.empty()) {
            key.push_back('\\');
        }
        key.append(piece);
    }
    return ToLowerAscii(key);
}

// What the data-file lookup *NNNN.* matches: four digits directly before a
// dot. Neither occurs inside a double-byte character, so a byte scan is right.
bool LookupTakesForAnItem(std::string_view name)
{
    for (std::size_t dot = name.find('.', kLookupDigits); dot != name.npos; dot = name.find('.', dot + 1)) {
        const std::string_view digits = name.substr(dot - kLookupDigits, kLookupDigits);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return true;
        }
    }
    return false;
}

// A data-file pattern split where its number goes, so that the one item number
// a name could stand for is read from the name instead of trying all 10000.
struct DataPattern {
    std::string pattern;
    std::string keyBefore;
    std::string keyAfter;
    int base = 10;
};

std::optional<DataPattern> SplitDataPattern(const std::string& pattern)
{
    if (!IsSafeIntegerPattern(pattern)) {
        return std::nullopt;
    }
    DataPattern split{pattern, {}, {}, 10};
    std::string literal;
    for (std::size_t pos = 0; pos < pattern.size(); ++pos) {
        if (pattern[pos] != '%') {
            literal.push_back(pattern[pos]);
        } else if (pattern[pos + 1] == '%') {
            literal.push_back('%');
            ++pos;
        } else {
            // A safe pattern's flags, width and precision hold no conversion letter.
            pos = pattern.find_first_of("diouxX", pos);
            split.base = pattern[pos] == 'o' ? 8 : (pattern[pos] == 'x' || pattern[pos] == 'X') ? 16 : 10;
            literal.push_back(kNumberMark);
        }
    }
    // The mark is neither a separator nor trimmed, so the key keeps it where
    // the number stands.
    const std::string key = NameKey(literal);
    const std::size_t mark = key.find(kNumberMark);
    split.keyBefore = key.substr(0, mark);
    split.keyAfter = key.substr(mark + 1);
    return split;
}

// The value of a lower-case digit of base 16 or less; 16 for any other character.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : 16;
}

// The number a lower-cased conversion text shows, read loosely: padding blanks,
// a '+', a "0x" and leading zeros pass. Empty shows 0 (a precision of 0 prints
// nothing for it). Only formatting the number again decides whether the text
// really is what the pattern prints for it.
std::optional<int> NumberShown(std::string_view text, int base)
{
    const std::size_t first = text.find_first_not_of(' ');
    text = first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(' ') + 1 - first);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (base == 16 && text.starts_with("0x")) {
        text.remove_prefix(2);
    }
    int number = 0;
    for (const char c : text) {
        const int digit = DigitValue(c);
        if (digit >= base) {
            return std::nullopt;
        }
        number = number * base + digit;
        if (number > kLastItemNumber) {
            return std::nullopt;
        }
    }
    return number;
}

bool IsDataFileName(const DataPattern& data, const std::string& mgrKey)
{
    // The mark stands for at least one character, except for a number printed
    // as nothing, which may also merge two separators: 0 is always tried.
    std::vector<int> candidates = {0};
    if (mgrKey.size() >= data.keyBefore.size() + data.keyAfter.size() && mgrKey.starts_with(data.keyBefore)
        && mgrKey.ends_with(data.keyAfter)) {
        const std::string_view middle = std::string_view(mgrKey).substr(
            data.keyBefore.size(), mgrKey.size() - data.keyBefore.size() - data.keyAfter.size());
        if (const std::optional<int> number = NumberShown(middle, data.base)) {
            candidates.push_back(*number);
        }
    }
    return std::any_of(candidates.begin(), candidates.end(), [&](int number) {
        const std::optional<std::string> name = FormatIntegerPattern(data.pattern, number);
        return name && NameKey(*name) == mgrKey;
    });
}

} // namespace

bool MgrNamesOverlapDataNames(std::string_view mgrPattern, const std::map<std::string, std::string>& extensionTable)
{
    if (!IsSafeIntegerPattern(mgrPattern)) {
        return false;
    }
    std::vector<DataPattern> dataPatterns;
    for (const auto& entry : extensionTable) {
        if (std::optional<DataPattern> split = SplitDataPattern(entry.second)) {
            dataPatterns.push_back(std::move(*split));
        }
    }
    const auto isDataFileName = [&](const std::string& key) {
        return std::any_of(dataPatterns.begin(), dataPatterns.end(),
                           [&](const DataPattern& data) { return IsDataFileName(data, key); });
    };
    for (int index = 0; index < kMgrFileCount; ++index) {
        const std::optional<std::string> name = FormatIntegerPattern(mgrPattern, index);
        if (!name) {
            continue;
        }
        // The lookup lists the folder's own files only, not those of a subfolder.
        const std::vector<std::string_view> pieces = CardPathPieces(*name);
        if (pieces.size() == 1 && LookupTakesForAnItem(pieces.front())) {
            return true;
        }
        if (isDataFileName(NameKey(*name))) {
            return true;
        }
    }
    return false;
}
