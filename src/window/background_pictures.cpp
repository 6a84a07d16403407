/*
 * Decodes pictures on worker threads and hands them back through a list. The Want methods replace
 * what is waiting and wake the workers; Work takes one job, makes it with Make, stores the arrival
 * and calls m_arrived, after which Take collects it. One mutex guards the waiting jobs, the set
 * being made, the finished list and the quit flag, and it is not held while decoding.
 */
#include "window/background_pictures.h"

#include "image/image_decode.h"
#include "image/image_scale.h"
#include "image/picture_extension.h"

#include <algorithm>
#include <utility>

BackgroundPictures::BackgroundPictures(std::optional<ThumbnailCache> cache, Size thumbnailBox,
                                       std::function<void()> arrived, int threads)
    : m_cache(std::move(cache))
    , m_thumbnailBox(thumbnailBox)
    , m_arrived(std::move(arrived))
{
    // Started last, since a worker uses the other members at once.
    for (int i = 0; i < threads; ++i) {
        m_threads.emplace_back([this] { Work(); });
    }
}

BackgroundPictures::~BackgroundPictures()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    // A decode under way is finished first and still calls m_arrived, so whatever the callback
    // uses must outlive this object. Jobs still waiting are dropped.
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void BackgroundPictures::WantPreview(std::optional<std::filesystem::path> file, Size box)
{
    {
        const std::lock_guard lock(m_mutex);
        // There is one slot: a newer wish overwrites one no worker has taken yet, and nullopt
        // empties it.
        m_preview = std::move(file);
        m_previewBox = box;
    }
    m_wake.notify_one();
}

void BackgroundPictures::WantThumbnails(std::vector<std::filesystem::path> files)
{
    {
        const std::lock_guard lock(m_mutex);
        m_thumbnails.clear();
        for (std::filesystem::path& file : files) {
            // A file in the making has left the queue but not yet arrived, so it is skipped here.
            if (!m_making.contains(file)) {
                m_thumbnails.push_back(std::move(file));
            }
        }
    }
    m_wake.notify_all();
}

std::vector<BackgroundPictures::Arrival> BackgroundPictures::Take()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_done, {});
}

void BackgroundPictures::Work()
{
    for (;;) {
        std::filesystem::path file;
        bool preview = false;
        Size previewBox;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || m_preview || !m_thumbnails.empty(); });
            if (m_quit) {
                return;
            }
            // Looked at before the thumbnails, so a waiting preview is the next job taken.
            preview = m_preview.has_value();
            if (preview) {
                file = std::move(*m_preview);
                // Moving the path out leaves the optional engaged; without the reset the workers
                // would take the preview again and again.
                m_preview.reset();
                previewBox = m_previewBox;
            } else {
                file = std::move(m_thumbnails.front());
                m_thumbnails.pop_front();
                // Entered under the same lock that took it off the queue, so WantThumbnails finds
                // the file in one place or the other.
                m_making.insert(file);
            }
        }
        Arrival arrival = Make(file, preview ? std::optional(previewBox) : std::nullopt);
        {
            const std::lock_guard lock(m_mutex);
            if (!preview) {
                // Leaves the set in the same locked step that stores the arrival.
                m_making.erase(file);
            }
            m_done.push_back(std::move(arrival));
        }
        // Called with the mutex released, so a callback that calls Take does not deadlock.
        m_arrived();
    }
}

BackgroundPictures::Arrival BackgroundPictures::Make(const std::filesystem::path& file,
                                                     std::optional<Size> previewBox) const
{
    // Starts without image and size; a failed decode returns it so, and the file still arrives.
    Arrival arrival{file, previewBox.has_value(), std::nullopt, std::nullopt};
    if (previewBox) {
        DecodeResult result = DecodeImageFile(file, DecodeLimits{}, *previewBox);
        if (result.decoded) {
            arrival.image = ScaleToFit(result.decoded->image, *previewBox);
            arrival.pictureSize = result.decoded->header.size;
        }
        return arrival;
    }
    const ThumbnailRequest request{file, ThumbnailSize::Normal};
    ThumbnailResult result = m_cache ? m_cache->Get(request) : MakeThumbnail(file, ThumbnailSize::Normal);
    if (result.thumbnail) {
        arrival.image = ScaleToFit(result.thumbnail->image, m_thumbnailBox);
        arrival.pictureSize = result.thumbnail->pictureSize;
    }
    return arrival;
}

std::vector<std::filesystem::path> ThumbnailsWanted(const FolderItems& items, std::size_t firstInView,
                                                    std::size_t rowsInView,
                                                    const std::function<bool(const std::filesystem::path&)>& known)
{
    std::vector<std::filesystem::path> wanted;
    // Two screenfuls, cut at the list's end: from row 10 with 20 in view, 45 items give min(45,
    // 50) = 45, so rows 10 to 44. A first row past the end gives none.
    const std::size_t end = std::min(items.Size(), firstInView + 2 * rowsInView);
    for (std::size_t row = firstInView; row < end; ++row) {
        const ItemDataFile& dataFile = items.All()[row].dataFile;
        if (dataFile.Empty() || !HasPictureExtension(dataFile.FileName())) {
            continue;
        }
        std::filesystem::path file = dataFile.Path();
        if (!known(file)) {
            wanted.push_back(std::move(file));
        }
    }
    return wanted;
}
