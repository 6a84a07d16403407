/*
 * Maps file names to picture formats and back through one small table, without opening the file.
 */
#include "image/picture_extension.h"

#include <array>
#include <string>
#include <utility>

namespace {

// The first of each format is its usual extension.
constexpr std::array<std::pair<std::string_view, ImageFormat>, 5> kExtensions = {{
    {"jpg", ImageFormat::Jpeg},
    {"jpeg", ImageFormat::Jpeg},
    {"png", ImageFormat::Png},
    {"gif", ImageFormat::Gif},
    {"bmp", ImageFormat::Bmp},
}};

} // namespace

std::optional<ImageFormat> FormatOfExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // A name such as ".jpg" has no extension by the rules of std::filesystem and ends here too.
    if (extension.empty()) {
        return std::nullopt;
    }
    extension.erase(0, 1);
    for (char& c : extension) {
        // Only ASCII letters are lowered, so the result does not depend on the locale: "photo.JPG"
        // gives "jpg".
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (const auto& [name, format] : kExtensions) {
        if (extension == name) {
            return format;
        }
    }
    return std::nullopt;
}

bool HasPictureExtension(const std::filesystem::path& path)
{
    return FormatOfExtension(path).has_value();
}

std::string_view UsualExtensionOf(ImageFormat format)
{
    // The first match wins, so the table's order makes Jpeg give "jpg" and not "jpeg".
    for (const auto& [name, named] : kExtensions) {
        if (named == format) {
            return name;
        }
    }
    return "bin";
}
