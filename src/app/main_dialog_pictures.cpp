// The main window's pictures: the preview's and the list's thumbnails, decoded
// on workers of their own and handed to the widgets on the GUI thread.
#include "app/main_dialog.h"

#include "app/item_list_model.h"
#include "app/preview_pane.h"
#include "app/qt_picture.h"
#include "window/background_pictures.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

// Creates m_pictures, which WantThumbnails and TakePictures use unchecked, so this has to run
// before either of them.
void CMainDlg::SetUpPictures()
{
    // Thumbnails are squares two text lines high: a font height of 16 gives 32 pixels and rows of
    // at least 34.
    const int thumbnail = m_list->fontMetrics().height() * 2;
    m_list->setIconSize(QSize(thumbnail, thumbnail));
    m_list->verticalHeader()->setDefaultSectionSize(std::max(m_list->verticalHeader()->defaultSectionSize(), thumbnail + 2));
    // The outer callback only posts to this dialog's thread, so TakePictures touches the widgets
    // there and not on a worker.
    m_pictures = std::make_unique<BackgroundPictures>(
        ThumbnailCache::ForThisUser(), Size{thumbnail, thumbnail},
        [this] { QMetaObject::invokeMethod(this, [this] { TakePictures(); }, Qt::QueuedConnection); });
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &CMainDlg::WantThumbnails);
}

void CMainDlg::WantThumbnails()
{
    // rowAt gives -1 when no row lies at the top, as in an empty list; that becomes row 0.
    const int first = std::max(0, m_list->rowAt(0));
    // The extra row covers one cut off at the edge: 350 pixels over rows of 34 gives 10 + 1.
    const int inView = m_list->viewport()->height() / std::max(1, m_list->verticalHeader()->defaultSectionSize()) + 1;
    m_pictures->WantThumbnails(ThumbnailsWanted(m_listModel->Items(), static_cast<std::size_t>(first),
                                                static_cast<std::size_t>(inView),
                                                [this](const std::filesystem::path& file) { return m_listModel->HasThumbnail(file); }));
}

void CMainDlg::TakePictures()
{
    for (BackgroundPictures::Arrival& arrival : m_pictures->Take()) {
        // A failed decode is passed on as a null pixmap, not dropped.
        const QPixmap picture = arrival.image ? PixmapOf(*arrival.image) : QPixmap();
        if (arrival.preview) {
            std::optional<PreviewFacts::PictureSize> size;
            if (arrival.pictureSize) {
                size = PreviewFacts::PictureSize{arrival.pictureSize->width, arrival.pictureSize->height};
            }
            m_preview->ShowPicture(arrival.file, picture, size);
        } else {
            m_listModel->SetThumbnail(arrival.file, picture);
        }
    }
}
