#pragma once

#include "image/image.h"

#include <filesystem>
#include <optional>
#include <string_view>

// The picture format a file's extension names (jpg, jpeg, png, gif, bmp; any
// case), if it names one.
std::optional<ImageFormat> FormatOfExtension(const std::filesystem::path& path);

// Whether the file's extension names a picture format the pipeline reads, so
// a window asks for thumbnails of those rows only.
bool HasPictureExtension(const std::filesystem::path& path);

// The extension, without its dot, that a file of the format usually has.
std::string_view UsualExtensionOf(ImageFormat format);
