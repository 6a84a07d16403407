/*
 * Keeps an image list and a map from data file to image index. Reset makes a new list and empties
 * the map, since the old indexes mean nothing in it, and sets the side Add scales to.
 */
#include "win32app/list_thumbnails.h"

#include "image/image_scale.h"
#include "win32app/rgba_bitmap.h"

#include <algorithm>

ListThumbnails::~ListThumbnails()
{
    if (m_list != nullptr) {
        ::ImageList_Destroy(m_list);
    }
}

HIMAGELIST ListThumbnails::Reset(int side)
{
    if (m_list != nullptr) {
        ::ImageList_Destroy(m_list);
    }
    m_side = side;
    m_images.clear();
    m_list = ::ImageList_Create(side, side, ILC_COLOR32, 16, 16);
    Add({}, RgbaImage{{1, 1}, {0, 0, 0, 0}});
    // Forgets the empty path but leaves its blank picture in the list as image 0.
    m_images.clear();
    return m_list;
}

int ListThumbnails::ImageOf(const std::filesystem::path& dataFile) const
{
    const auto found = m_images.find(dataFile);
    return found != m_images.end() ? found->second : 0;
}

void ListThumbnails::Add(const std::filesystem::path& dataFile, const std::optional<RgbaImage>& thumbnail)
{
    int index = 0;
    if (thumbnail) {
        HBITMAP bitmap = BitmapOf(ScaleToFit(*thumbnail, {m_side, m_side}), {m_side, m_side}, ::GetSysColor(COLOR_WINDOW));
        if (bitmap != nullptr) {
            // A failed add returns -1, which becomes the blank's 0.
            index = std::max(0, ::ImageList_Add(m_list, bitmap, nullptr));
            ::DeleteObject(bitmap);
        }
    }
    m_images[dataFile] = index;
}
