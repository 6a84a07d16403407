#pragma once

#include "image/image.h"
#include "image/thumbnail_cache.h"
#include "ops/folder_items.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

// Decodes pictures for a window on worker threads of its own, so no window
// waits on a decode: the preview's one picture and the list's thumbnails.
// The window says what it wants now; what waited and is no longer wanted is
// dropped. Results wait until the GUI thread takes them, after the callback
// (called on a worker) told it that something arrived.
class BackgroundPictures {
public:
    struct Arrival {
        std::filesystem::path file;
        // The preview's picture, else a row's thumbnail.
        bool preview = false;
        // Fitted to the preview's or the thumbnail's box; none: the file shows a placeholder.
        std::optional<RgbaImage> image;
        // The whole picture's width × height where its header could be read.
        std::optional<Size> pictureSize;
    };

    // Without a cache the thumbnails are made each time, and stored nowhere.
    BackgroundPictures(std::optional<ThumbnailCache> cache, Size thumbnailBox, std::function<void()> arrived,
                       int threads = 2);
    ~BackgroundPictures();
    BackgroundPictures(const BackgroundPictures&) = delete;
    BackgroundPictures& operator=(const BackgroundPictures&) = delete;

    // The picture the preview shows (nothing: none), fitted to the box; it goes before any thumbnail.
    void WantPreview(std::optional<std::filesystem::path> file, Size box);
    // The rows' thumbnails, most wanted first, in place of those still waiting.
    void WantThumbnails(std::vector<std::filesystem::path> files);
    // What arrived since the last call; GUI thread.
    std::vector<Arrival> Take();

private:
    void Work();
    Arrival Make(const std::filesystem::path& file, std::optional<Size> previewBox) const;

    std::optional<ThumbnailCache> m_cache;
    Size m_previewBox;
    Size m_thumbnailBox;
    std::function<void()> m_arrived;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<std::filesystem::path> m_preview;
    std::deque<std::filesystem::path> m_thumbnails;
    // Being made now, so wanting them again does not make them twice.
    std::set<std::filesystem::path> m_making;
    std::vector<Arrival> m_done;
    bool m_quit = false;
    std::vector<std::thread> m_threads;
};

// The data files of picture items whose thumbnails the list wants: the rows in
// view from the first one shown, then the next screenful, leaving out those
// the window has (known).
std::vector<std::filesystem::path> ThumbnailsWanted(const FolderItems& items, std::size_t firstInView,
                                                    std::size_t rowsInView,
                                                    const std::function<bool(const std::filesystem::path&)>& known);
