#include "win32app/preview_pane.h"

#include "win32app/rgba_bitmap.h"
#include "win32app/win32_text.h"

PreviewPane::PreviewPane(HWND window, HWND picture, HWND text, HWND play, HWND stop,
                         std::function<void(std::optional<std::filesystem::path>)> wantPicture)
    : m_picture(picture)
    , m_wantPicture(std::move(wantPicture))
    , m_text(text)
    , m_play(play)
    , m_stop(stop)
    , m_player([window] { ::PostMessageW(window, kPlayerNews, 0, 0); })
{
    Refresh();
}

PreviewPane::~PreviewPane()
{
    SetBitmap(nullptr);
}

void PreviewPane::SetBitmap(HBITMAP bitmap)
{
    const auto previous = reinterpret_cast<HBITMAP>(
        ::SendMessageW(m_picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    // The control may have drawn from a copy of its own, which is its to keep.
    if (previous != nullptr && previous != m_bitmap) {
        ::DeleteObject(previous);
    }
    if (m_bitmap != nullptr) {
        ::DeleteObject(m_bitmap);
    }
    m_bitmap = bitmap;
}

void PreviewPane::ShowPicture(const std::filesystem::path& dataFile, const std::optional<RgbaImage>& picture,
                              std::optional<Size> size)
{
    if (!m_item || m_item->dataFile != ItemDataFile(dataFile)) {
        return;
    }
    const Size box = PictureBox();
    SetBitmap(picture ? BitmapOf(*picture, box, ::GetSysColor(COLOR_BTNFACE)) : nullptr);
    if (size) {
        m_facts.pictureSize = PreviewFacts::PictureSize{size->width, size->height};
    }
    Refresh();
}

Size PreviewPane::PictureBox() const
{
    RECT client{};
    ::GetClientRect(m_picture, &client);
    return {client.right - client.left, client.bottom - client.top};
}

void PreviewPane::Show(const FolderItem* item)
{
    if (SamePreview(item, m_item)) {
        return;
    }
    m_item = item != nullptr ? std::optional(*item) : std::nullopt;
    m_facts = {};
    m_player.Open(OffersPlayback(m_item) ? std::optional(m_item->dataFile.Path()) : std::nullopt);
    SetBitmap(nullptr);
    m_wantPicture(PictureToDecode(m_item));
    Refresh();
}

void PreviewPane::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        m_player.Stop();
    }
    Refresh();
}

void PreviewPane::OnPlayerNews()
{
    const MciPlayer::State state = m_player.Current();
    m_facts.duration = state.duration;
    m_facts.unplayable = state.unplayable;
    Refresh();
}

bool PreviewPane::OnButton(HWND button)
{
    if (button == m_play) {
        m_player.Play();
    } else if (button == m_stop) {
        m_player.Stop();
    }
    return button == m_play || button == m_stop;
}

void PreviewPane::Refresh()
{
    const std::wstring text = m_item ? FromCp932(PreviewText(*m_item, m_facts)) : std::wstring();
    // A static control breaks lines at CR LF only.
    std::wstring lines;
    for (wchar_t c : text) {
        if (c == L'\n') {
            lines += L'\r';
        }
        lines += c;
    }
    ::SetWindowTextW(m_text, lines.c_str());
    // Both stay on while playable, so the focus never falls off a button that greyed itself.
    const bool playable = m_enabled && CanPlay(m_item, m_facts);
    ::EnableWindow(m_play, playable);
    ::EnableWindow(m_stop, playable);
}
