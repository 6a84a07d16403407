#include "card/card_path_key.h"

#include "platform/platform.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Leaves room below the usual 255-byte limit of a name for what the system adds.
constexpr std::size_t kMaxFolderKeyBytes = 150;

// The card folder's path as every working folder reaches it: absolute,
// without "." and ".." parts or links; as given when it cannot be asked.
fs::path CanonicalPath(const fs::path& cardFolder)
{
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(cardFolder, error), error);
    return error ? cardFolder : canonical;
}

// "@<volume>-<root>" in hex; empty when the card cannot be asked.
std::u8string IdentityKey(const fs::path& cardRoot)
{
    const std::optional<platform::CardIdentity> identity = platform::IdentityOfCard(cardRoot);
    if (!identity) {
        return {};
    }
    char text[40];
    std::snprintf(text, sizeof text, "@%llx-%llx", static_cast<unsigned long long>(identity->volume),
                  static_cast<unsigned long long>(identity->root));
    return std::u8string(text, text + std::char_traits<char>::length(text));
}

} // namespace

fs::path CardPathKey(const fs::path& path, const fs::path& cardRoot)
{
    std::u8string key = CanonicalPath(path).generic_u8string();
    std::replace_if(key.begin(), key.end(), [](char8_t c) { return c == u8'/' || c == u8'\\' || c == u8':'; }, u8'_');
    key.erase(0, key.find_first_not_of(u8'_'));
    while (!key.empty() && key.back() == u8'_') {
        key.pop_back();
    }
    if (key.size() > kMaxFolderKeyBytes) {
        // The end of the path names the folder best; never cut inside a UTF-8 character.
        std::size_t cut = key.size() - kMaxFolderKeyBytes;
        while (cut < key.size() && (key[cut] & 0xC0) == 0x80) {
            ++cut;
        }
        key.erase(0, cut);
    }
    return fs::path(key + IdentityKey(cardRoot));
}

