/*
 * Shows one item's text and picture and plays its sound or movie. Show resets the pane for a new
 * item, gives the player its source and asks for the picture, which comes back later through
 * ShowPicture. What the player and the decoder find out is gathered in m_facts, and each change
 * ends in Refresh, which derives the text and the buttons from m_item, m_facts and m_enabled.
 */
#include "app/preview_pane.h"

#include "app/qt_text.h"

#include <QAudioOutput>
#include <QLabel>
#include <QMediaPlayer>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

namespace {

template <typename Widget>
Widget* Find(QWidget& window, const char* objectName)
{
    auto* widget = window.findChild<Widget*>(QLatin1String(objectName), Qt::FindDirectChildrenOnly);
    Q_ASSERT(widget != nullptr);
    return widget;
}

} // namespace

PreviewPane::PreviewPane(QWidget& window, std::function<void(std::optional<std::filesystem::path>)> wantPicture)
    : QObject(&window)
    , m_picture(Find<QLabel>(window, "previewPicture"))
    , m_text(Find<QLabel>(window, "previewText"))
    , m_play(Find<QPushButton>(window, "playButton"))
    , m_stop(Find<QPushButton>(window, "stopButton"))
    , m_player(new QMediaPlayer(this))
    , m_audio(new QAudioOutput(this))
    , m_wantPicture(std::move(wantPicture))
{
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A machine without a sound card still has a default output the player may write to.
    m_player->setAudioOutput(m_audio);
    connect(m_play, &QPushButton::clicked, m_player, &QMediaPlayer::play);
    connect(m_stop, &QPushButton::clicked, m_player, &QMediaPlayer::stop);
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
        // A duration of 0 means none is known, so it never replaces one already found.
        if (duration > 0) {
            m_facts.duration = std::chrono::milliseconds(duration);
            Refresh();
        }
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia) {
            m_facts.unplayable = true;
            Refresh();
        }
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        // Without an item there is nothing to mark unplayable.
        if (error != QMediaPlayer::NoError && m_item) {
            m_facts.unplayable = true;
            Refresh();
        }
    });
    Refresh();
}

PreviewPane::~PreviewPane() = default;

void PreviewPane::Show(const FolderItem* item)
{
    // The main dialog calls this each time it shows a state, so an unchanged item must return here
    // or its playback would stop.
    if (SamePreview(item, m_item)) {
        return;
    }
    m_player->stop();
    m_picture->clear();
    m_item = item != nullptr ? std::optional(*item) : std::nullopt;
    // The item and empty facts are in place before setSource, whose signals write to m_facts and
    // refresh; clearing them afterwards could lose what they reported.
    m_facts = {};
    m_player->setSource(OffersPlayback(m_item) ? QUrl::fromLocalFile(QtPath(m_item->dataFile.Path())) : QUrl());
    m_wantPicture(PictureToDecode(m_item));
    Refresh();
}

void PreviewPane::ShowPicture(const std::filesystem::path& dataFile, const QPixmap& picture,
                              std::optional<PreviewFacts::PictureSize> size)
{
    // Decoding takes time, so a picture may arrive after the selection has moved on; one for
    // another file is dropped.
    if (!m_item || m_item->dataFile != ItemDataFile(dataFile)) {
        return;
    }
    m_picture->setPixmap(picture);
    m_facts.pictureSize = size;
    Refresh();
}

QSize PreviewPane::PictureBox() const
{
    return m_picture->contentsRect().size();
}

void PreviewPane::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        // Playback stopped here does not resume when the pane is enabled again.
        m_player->stop();
    }
    Refresh();
}

bool PreviewPane::IsPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

void PreviewPane::Refresh()
{
    m_text->setText(m_item ? FromCp932(PreviewText(*m_item, m_facts)) : QString());
    const bool playable = m_enabled && CanPlay(m_item, m_facts);
    // Both stay on while playable, so the focus never falls off a button that greyed itself.
    m_play->setEnabled(playable);
    m_stop->setEnabled(playable);
}
