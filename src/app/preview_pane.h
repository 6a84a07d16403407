#pragma once

#include "ops/folder_item.h"
#include "window/preview_text.h"

#include <QObject>
#include <QPixmap>

#include <filesystem>
#include <functional>
#include <optional>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QPushButton;
class QWidget;

// The preview beside the list: the selected item's facts, and play / stop
// for a sound or movie. The player opens and probes the file on its own
// threads; the window only hears what it found. Nothing here writes.
class PreviewPane : public QObject {
    Q_OBJECT
public:
    // The pane's controls, found in the window by their template names;
    // wantPicture asks for the picture of a data file to be decoded elsewhere.
    PreviewPane(QWidget& window, std::function<void(std::optional<std::filesystem::path>)> wantPicture);
    ~PreviewPane() override;

    // Shows the item (nothing: an empty pane), stopping what played.
    void Show(const FolderItem* item);
    // The decoded picture of a data file, fitted to the pane (null: it could not be shown).
    void ShowPicture(const std::filesystem::path& dataFile, const QPixmap& picture, std::optional<PreviewFacts::PictureSize> size);
    // The box the picture is fitted to, in pixels.
    QSize PictureBox() const;
    // Play and stop stay off while a command runs.
    void SetEnabled(bool enabled);

    // For tests: whether the player plays now, and the facts shown.
    bool IsPlaying() const;
    const PreviewFacts& Facts() const { return m_facts; }

private:
    void Refresh();

    QLabel* m_picture;
    QLabel* m_text;
    QPushButton* m_play;
    QPushButton* m_stop;
    QMediaPlayer* m_player;
    QAudioOutput* m_audio;
    std::function<void(std::optional<std::filesystem::path>)> m_wantPicture;
    std::optional<FolderItem> m_item;
    PreviewFacts m_facts;
    bool m_enabled = true;
};
