// The main window's pictures: the preview's and the list's thumbnails, decoded
// on workers of their own and handed to the controls on the GUI thread.
#include "win32app/main_window.h"

#include "window/background_pictures.h"

namespace {

// The largest side a row's thumbnail may need; the list fits it to its own rows.
constexpr int kThumbnailLimit = 96;

} // namespace

void MainWindow::SetUpPictures()
{
    m_pictures = std::make_unique<BackgroundPictures>(ThumbnailCache::ForThisUser(), Size{kThumbnailLimit, kThumbnailLimit},
                                                      [window = m_window] { ::PostMessageW(window, kPicturesArrived, 0, 0); });
}

void MainWindow::TakePictures()
{
    for (BackgroundPictures::Arrival& arrival : m_pictures->Take()) {
        if (arrival.preview) {
            m_preview->ShowPicture(arrival.file, arrival.image, arrival.pictureSize);
        } else {
            m_list->SetThumbnail(arrival.file, arrival.image);
        }
    }
}
