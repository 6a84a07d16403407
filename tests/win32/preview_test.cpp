/*
 * Runs the real native window over a demo card folder and checks the size column, the preview pane
 * and the row thumbnails. A test builds a DemoWindow, changes files on the card where it needs to,
 * and then calls start(), so the first list is already read from the changed files. Selecting a
 * row fills the pane, but playing time, picture size and thumbnails may come later, so the tests
 * take messages through waitFor until they appear. Expected sizes come from the files on disk, not
 * from fixed numbers.
 */
#include "image/png_encode.h"
#include "image/thumbnail_cache.h"
#include "ops/item_texts.h"
#include "scoped_environment.h"
#include "test_pictures.h"
#include "win32_window.h"
#include "win32app/win32_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// The order of the members matters: window and sounds are built from folder, and the window is
// destroyed before the folder it works in.
struct DemoWindow {
    DemoProgramFolder folder;
    Win32Window window{folder.program, {folder.card}};
    fs::path sounds = folder.card / "PRIVATE" / "QF_S100" / "SOUND";

    bool openSounds()
    {
        // The sounds are the second top node of the tree. The click is only posted, so nothing
        // changes until waitIdle takes the messages; at() throws if the tree has fewer nodes.
        window.clickNode(window.topNodes().at(1));
        return window.waitIdle();
    }
    bool select(int row)
    {
        window.selectRow(row);
        return window.waitIdle();
    }
    // Takes the window's messages until the condition holds; false after a while without.
    bool waitFor(const std::function<bool()>& condition)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the clock, so one that already holds passes at once.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            // The wait that follows ends after 10 ms even without a message, so a condition that
            // changes silently is still noticed.
            window.pump();
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        // Takes what was still queued when the condition came true, so that the controls read next
        // are up to date.
        window.pump();
        return true;
    }
    const PreviewPane& preview() const { return window.window.preview(); }
    fs::path picture(int number) const
    {
        // Fits one digit: 2 gives PIC0002.png, while 12 would give PIC00012.png.
        return folder.card / "PRIVATE" / "QF_S100" / "PICTURE" / ("PIC000" + std::to_string(number) + ".png");
    }
    int rowImage(int row) const
    {
        // Zeroed, so a failed query reads as image 0, the same as a row without a thumbnail.
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        ListView_GetItem(window.list(), &item);
        return item.iImage;
    }
    std::wstring text() const
    {
        wchar_t buffer[512] = {};
        ::GetWindowTextW(window.control("previewText"), buffer, static_cast<int>(std::size(buffer)));
        return buffer;
    }
    std::wstring firstLine() const
    {
        const std::wstring all = text();
        // Without a line break find gives npos, and substr then returns the whole text.
        return all.substr(0, all.find(L'\r'));
    }
};

std::wstring KilobytesOf(const fs::path& file)
{
    return FromCp932(FormatKilobytes(fs::file_size(file)));
}

} // namespace

TEST(Preview, TheSizeColumnShowsKilobytesAndSortsByBytes)
{
    DemoWindow demo;
    ASSERT_TRUE(demo.window.start());
    ASSERT_TRUE(demo.openSounds());
    const fs::path bell = demo.sounds / "SND0000.wav";
    const fs::path chime = demo.sounds / "SND0001.wav";
    // Equal sizes would leave the sorted order undecided.
    ASSERT_NE(fs::file_size(bell), fs::file_size(chime));
    const int size = 3;

    EXPECT_EQ(demo.window.column(size), (std::vector<std::wstring>{KilobytesOf(bell), KilobytesOf(chime)}));

    // The expected order is worked out from the files, so the demo sounds may change size without
    // breaking the test.
    const bool bellSmaller = fs::file_size(bell) < fs::file_size(chime);
    const std::vector<std::wstring> smallFirst = bellSmaller ? std::vector<std::wstring>{L"ベル Bell", L"Chime チャイム"}
                                                             : std::vector<std::wstring>{L"Chime チャイム", L"ベル Bell"};
    demo.window.clickHeader(size);
    ASSERT_TRUE(demo.window.waitIdle());
    EXPECT_EQ(demo.window.column(0), smallFirst);
    // The first click sorts upwards; a second on the same header turns the order round.
    demo.window.clickHeader(size);
    ASSERT_TRUE(demo.window.waitIdle());
    EXPECT_EQ(demo.window.column(0), (std::vector<std::wstring>{smallFirst[1], smallFirst[0]}));
}

TEST(Preview, ThePictureShowsItsSizeFileNameAndDateWithoutPlayback)
{
    DemoWindow demo;
    ASSERT_TRUE(demo.window.start());
    ASSERT_TRUE(demo.select(0));

    const fs::path picture = demo.folder.card / "PRIVATE" / "QF_S100" / "PICTURE" / "PIC0000.png";
    // Read without waitFor: size and file name must be there as soon as the selection has been
    // handled.
    const std::wstring text = demo.text();
    EXPECT_NE(text.find(KilobytesOf(picture) + L"\r\nPIC0000.png\r\n"), std::wstring::npos) << text;
    EXPECT_FALSE(::IsWindowEnabled(demo.window.control("playButton")));
    EXPECT_FALSE(::IsWindowEnabled(demo.window.control("stopButton")));
}

TEST(Preview, AWaveShowsItsPlayingTimeAndPlaysUntilStopped)
{
    DemoWindow demo;
    ASSERT_TRUE(demo.window.start());
    ASSERT_TRUE(demo.openSounds());
    ASSERT_TRUE(demo.select(0));

    // Either outcome ends the wait, so a system without a player fails on the next line with its
    // message instead of running into the time limit.
    ASSERT_TRUE(demo.waitFor([&] { return demo.preview().Facts().duration || demo.preview().Facts().unplayable; }));
    ASSERT_FALSE(demo.preview().Facts().unplayable) << "the system's player opened no device for a WAV";
    // rfind from position 0 tests the beginning of the line. "0:0" leaves the last digit open, so
    // 0:00 to 0:09 pass.
    EXPECT_EQ(demo.firstLine().rfind(L"再生時間 0:0", 0), 0U) << demo.firstLine();
    ASSERT_TRUE(::IsWindowEnabled(demo.window.control("playButton")));

    // The command goes straight to the window and would reach it even with the button greyed,
    // which is why the button is checked first.
    demo.window.command(demo.window.control("playButton"), BN_CLICKED);
    EXPECT_TRUE(demo.waitFor([&] { return demo.preview().IsPlaying(); }));
    demo.window.command(demo.window.control("stopButton"), BN_CLICKED);
    EXPECT_TRUE(demo.waitFor([&] { return !demo.preview().IsPlaying(); }));
}

TEST(Preview, ASoundNoPlayerDecodesSaysSo)
{
    DemoWindow demo;
    const fs::path bell = demo.sounds / "SND0000.wav";
    fs::remove(bell);
    // The text file takes the removed wave's number and so its place in row 0. The temporary
    // stream closes at the end of the statement, before the window starts.
    std::ofstream(demo.sounds / "SND0000.mmf", std::ios::binary) << "MMMD not really a sound";
    ASSERT_TRUE(demo.window.start());
    ASSERT_TRUE(demo.openSounds());
    ASSERT_TRUE(demo.select(0));

    ASSERT_TRUE(demo.waitFor([&] { return demo.preview().Facts().unplayable; }));
    EXPECT_EQ(demo.firstLine(), L"この形式は再生できません");
    EXPECT_FALSE(::IsWindowEnabled(demo.window.control("playButton")));
}

TEST(Preview, APictureShowsFittedToThePaneWithItsWidthAndHeight)
{
    DemoWindow demo;
    std::ofstream(demo.picture(0), std::ios::binary | std::ios::trunc) << BytesText(EncodePng(PatternImage({640, 480})));
    ASSERT_TRUE(demo.window.start());
    ASSERT_TRUE(demo.select(0));

    ASSERT_TRUE(demo.waitFor([&] { return demo.preview().Facts().pictureSize.has_value(); }));
    // The text gives the size of the file's picture, not that of the fitted bitmap.
    EXPECT_EQ(demo.firstLine(), L"640 × 480 ピクセル");
    const auto bitmap = reinterpret_cast<HBITMAP>(
        ::SendMessageW(demo.window.control("previewPicture"), STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP shown{};
    ::GetObjectW(bitmap, sizeof shown, &shown);
    // The bitmap must match the box in both directions, not just in the tighter one.
    const Size box = demo.preview().PictureBox();
    EXPECT_EQ(shown.bmWidth, box.width);
    EXPECT_EQ(shown.bmHeight, box.height);
}

TEST(Preview, TheRowsInViewGetThumbnailsKeptInTheCacheAndADamagedOneNone)
{
    const TempDir appData;
    // Set before the window exists, so its cache lands in the temporary folder; both objects
    // outlast the window because they are declared first.
    const ScopedEnvironment localAppData("LOCALAPPDATA", appData.path().string());
    DemoWindow demo;
    std::ofstream(demo.picture(2), std::ios::binary | std::ios::trunc) << "not a PNG at all";
    ASSERT_TRUE(demo.window.start());

    EXPECT_TRUE(demo.waitFor([&] { return demo.rowImage(0) > 0 && demo.rowImage(1) > 0; }));
    const ThumbnailCache cache(appData.path() / "Quillfern" / "thumbnails");
    // Waited for on its own, since an image in the row does not prove that its cache file is
    // written yet.
    EXPECT_TRUE(demo.waitFor([&] { return fs::exists(cache.CacheFileFor({demo.picture(0), ThumbnailSize::Normal})); }));
    EXPECT_EQ(demo.rowImage(2), 0);
}
