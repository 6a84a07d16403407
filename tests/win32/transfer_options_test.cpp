/*
 * Checks the two transfer options, fitting pictures and allowing duplicates, from their check
 * boxes to the transfer and on to a second start. The boxes take input only while the folder shown
 * has limits, so the tests first put limits into the window's state and run a command that makes
 * the window show them. A dropped picture then starts a transfer, and DropRecorder keeps the
 * options that reached it.
 */
#include "drop_recorder.h"
#include "fixture_state.h"
#include "win32_window.h"

#include <gtest/gtest.h>

namespace {

constexpr PhoneLimits::Box kScreen{240, 320};

struct DemoWindow {
    DemoProgramFolder folder;
    Win32Window window{folder.program, {folder.card}};
};

bool Checked(Win32Window& window, const char* name)
{
    return ::SendMessageW(window.control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// BM_CLICK goes to the box itself, which acts as if pressed and notifies its parent, unlike
// Win32Window::click, which sends just the notification.
void Click(Win32Window& window, const char* name)
{
    ::SendMessageW(window.control(name), BM_CLICK, 0, 0);
}

// The folder shown gets the limits, and a command that keeps the folder as it
// is lets the window show them.
bool ShowFolderWith(Win32Window& window, const PhoneLimits& limits)
{
    // This changes the state behind the window's back; the boxes follow once the command below has
    // run.
    GiveShownFolderLimits(window.state, limits);
    window.click(MainButton::Shuffle);
    return window.waitIdle();
}

} // namespace

TEST(TransferOptions, TheOptionsTakeInputOnlyWhereTheFolderHasLimitsAndFitKeepsItsTick)
{
    DemoWindow demo;
    Win32Window& window = demo.window;
    ASSERT_TRUE(window.start());
    EXPECT_TRUE(Checked(window, "fitPicturesCheck"));
    EXPECT_FALSE(Checked(window, "allowDuplicatesCheck"));
    EXPECT_FALSE(::IsWindowEnabled(window.control("allowDuplicatesCheck")));

    // Either limit alone is enough to enable the boxes. Limited and unlimited folders alternate so
    // that both changes are seen.
    const struct {
        PhoneLimits limits;
        bool enabled;
    } cases[] = {
        {PhoneLimits{kScreen, std::nullopt}, true},
        {PhoneLimits{}, false},
        {PhoneLimits{std::nullopt, 100000}, true},
        {PhoneLimits{}, false},
    };
    // Follows the tick through the cases: the first click clears it and it stays clear while
    // greyed, the third case ticks it again and it stays ticked while greyed.
    bool ticked = true;
    for (const auto& [limits, enabled] : cases) {
        ASSERT_TRUE(ShowFolderWith(window, limits));
        EXPECT_EQ(::IsWindowEnabled(window.control("fitPicturesCheck")) != FALSE, enabled);
        EXPECT_EQ(::IsWindowEnabled(window.control("allowDuplicatesCheck")) != FALSE, enabled);
        // Greyed, the box keeps the tick the user left.
        EXPECT_EQ(Checked(window, "fitPicturesCheck"), ticked);
        if (enabled) {
            Click(window, "fitPicturesCheck");
            ticked = !ticked;
            EXPECT_EQ(Checked(window, "fitPicturesCheck"), ticked);
        }
    }
}

TEST(TransferOptions, EachTickReachesTheTransfer)
{
    // The first two values are the clicks, the last two what the transfer must get. Fit starts
    // ticked and duplicates clear, so clicking both gives false and true.
    const struct {
        bool clickFit;
        bool clickDuplicates;
        bool fitPictures;
        bool allowDuplicates;
    } cases[] = {
        {false, false, true, false},
        {true, false, false, false},
        {false, true, true, true},
        {true, true, false, true},
    };
    for (const auto& c : cases) {
        // A new folder and window for every case, so no tick carries over from the one before.
        DemoWindow demo;
        Win32Window& window = demo.window;
        ASSERT_TRUE(window.start());
        ASSERT_TRUE(ShowFolderWith(window, PhoneLimits{kScreen, std::nullopt}));
        const DropRecorder transfer;
        if (c.clickFit) {
            Click(window, "fitPicturesCheck");
        }
        if (c.clickDuplicates) {
            Click(window, "allowDuplicatesCheck");
        }
        Click(window, "rewriteCheck");

        window.drop({demo.folder.picture});
        ASSERT_TRUE(window.waitIdle());

        // One entry, because a single drop must lead to exactly one transfer.
        const std::vector<TransferOptions> expected = {
            TransferOptions{RewriteOptions{true, false, "", ""}, c.fitPictures, c.allowDuplicates}};
        EXPECT_EQ(transfer.Options(), expected) << c.clickFit << c.clickDuplicates;
    }
}

TEST(TransferOptions, ASecondStartShowsBothOptionsAsTheyWereLeft)
{
    // Outlives both windows, so the second one starts from what the first left in the program's
    // folder.
    const DemoProgramFolder folder;
    {
        Win32Window window{folder.program, {folder.card}};
        ASSERT_TRUE(window.start());
        ASSERT_TRUE(ShowFolderWith(window, PhoneLimits{kScreen, std::nullopt}));
        Click(window, "fitPicturesCheck");
        Click(window, "allowDuplicatesCheck");
        window.click(MainButton::SaveAndExit);
        ASSERT_TRUE(window.waitIdle());
        ASSERT_TRUE(window.window.closed());
    }

    Win32Window again{folder.program, {folder.card}};
    ASSERT_TRUE(again.start());
    // Both values are the reverse of a first start's, so defaults could not pass for saved
    // options.
    EXPECT_FALSE(Checked(again, "fitPicturesCheck"));
    EXPECT_TRUE(Checked(again, "allowDuplicatesCheck"));
}
