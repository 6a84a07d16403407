#include "image/thumbnail_cache.h"

#include <string_view>

namespace {

// RFC 2396's path characters, which GLib's file managers leave as they are
// too: the MD5 of the URI names the thumbnail, so one byte encoded otherwise
// would miss the thumbnails they made.
bool StaysAsItIs(unsigned char byte)
{
    static constexpr std::string_view kMarks = "-_.!~*'()/:@&=+$,";
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           kMarks.find(static_cast<char>(byte)) != std::string_view::npos;
}

} // namespace

std::string FileUri(const std::filesystem::path& absolutePath)
{
    // On Windows the drive's path becomes /C:/..., as file:///C:/... URIs have it.
    std::string path = reinterpret_cast<const char*>(absolutePath.generic_u8string().c_str());
    if (!path.starts_with('/')) {
        path.insert(path.begin(), '/');
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (StaysAsItIs(byte)) {
            uri += c;
        } else {
            uri += '%';
            uri += kDigits[byte >> 4];
            uri += kDigits[byte & 0x0f];
        }
    }
    return uri;
}
