#pragma once

#include "image/image.h"
#include "ops/folder_item.h"
#include "win32app/mci_player.h"
#include "window/preview_text.h"

#include <windows.h>

#include <functional>
#include <optional>

// The preview beside the list: the selected item's facts, and play / stop
// for a sound or movie through MciPlayer. The player's news arrives as
// kPlayerNews posted to the window, which passes it to OnPlayerNews.
class PreviewPane {
public:
    static constexpr UINT kPlayerNews = WM_APP + 7;

    // The pane's controls and the window they lie in; wantPicture asks for the
    // picture of a data file to be decoded elsewhere.
    PreviewPane(HWND window, HWND picture, HWND text, HWND play, HWND stop,
                std::function<void(std::optional<std::filesystem::path>)> wantPicture);
    ~PreviewPane();
    PreviewPane(const PreviewPane&) = delete;
    PreviewPane& operator=(const PreviewPane&) = delete;

    // Shows the item (nothing: an empty pane), stopping what played.
    void Show(const FolderItem* item);
    // The decoded picture of a data file, fitted to the pane (none: it could not be shown).
    void ShowPicture(const std::filesystem::path& dataFile, const std::optional<RgbaImage>& picture,
                     std::optional<Size> size);
    // The box the picture is fitted to, in pixels.
    Size PictureBox() const;
    // Play and stop stay off while a command runs.
    void SetEnabled(bool enabled);
    void OnPlayerNews();
    // The play or stop button was clicked; false for any other control.
    bool OnButton(HWND button);

    // For tests: the facts shown and whether the player plays.
    const PreviewFacts& Facts() const { return m_facts; }
    bool IsPlaying() const { return m_player.Current().playing; }

private:
    void Refresh();
    void SetBitmap(HBITMAP bitmap);

    HWND m_picture;
    HBITMAP m_bitmap = nullptr;
    std::function<void(std::optional<std::filesystem::path>)> m_wantPicture;
    HWND m_text;
    HWND m_play;
    HWND m_stop;
    std::optional<FolderItem> m_item;
    PreviewFacts m_facts;
    bool m_enabled = true;
    MciPlayer m_player;
};
