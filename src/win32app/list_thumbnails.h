#pragma once

#include "image/image.h"

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <map>
#include <optional>

// The item list's thumbnails: an image list of square images, one per data
// file that arrived, image 0 the blank a row shows until its own arrives or
// when its file gets a placeholder. Kept across folders.
class ListThumbnails {
public:
    ListThumbnails() = default;
    ~ListThumbnails();
    ListThumbnails(const ListThumbnails&) = delete;
    ListThumbnails& operator=(const ListThumbnails&) = delete;

    // Starts again with images of that side, for the list's font now.
    HIMAGELIST Reset(int side);
    int Side() const { return m_side; }
    // The image of the data file; 0 until it arrived, or for a placeholder.
    int ImageOf(const std::filesystem::path& dataFile) const;
    bool Has(const std::filesystem::path& dataFile) const { return m_images.contains(dataFile); }
    // The data file's thumbnail (none: a placeholder), fitted to the side.
    void Add(const std::filesystem::path& dataFile, const std::optional<RgbaImage>& thumbnail);

private:
    HIMAGELIST m_list = nullptr;
    int m_side = 0;
    std::map<std::filesystem::path, int> m_images;
};
