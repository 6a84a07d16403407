/*
 * Checks the about box from inside its modal loop. The DialogDriver, made before ShowAboutBox,
 * runs its action on the visible box and fills the locals; the expectations on them run once the
 * box has returned.
 */
#include "dialog_driver.h"
#include "win32app/about_box.h"
#include "win32app/control_factory.h"
#include "window/about_dialog_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AboutBox, ShowsTheVersionWholeAndOkClosesIt)
{
    std::wstring caption;
    std::wstring version;
    std::vector<std::string> cut;
    bool closedByOk = false;
    {
        const DialogDriver driver([&](HWND box) {
            caption = WindowText(box);
            RECT client{};
            ::GetClientRect(box, &client);
            std::size_t index = 0;
            // The children are taken in the order of kAboutDialogControls, so index 1 is the
            // version text.
            for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
                 child = ::GetWindow(child, GW_HWNDNEXT), ++index) {
                RECT place{};
                ::GetWindowRect(child, &place);
                ::MapWindowPoints(HWND_DESKTOP, box, reinterpret_cast<POINT*>(&place), 2);
                if (index == 1) {
                    version = WindowText(child);
                }
                // A control is cut when its caption is wider than itself or when it reaches past
                // the client area.
                if (CaptionWidth(child) > place.right - place.left || place.right > client.right
                    || place.bottom > client.bottom) {
                    cut.push_back(kAboutDialogControls[index].objectName);
                }
            }
            EXPECT_EQ(index, kAboutDialogControls.size());
            ::SendMessageW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
            // Read before the driver closes what is left open, so only the click counts.
            closedByOk = !::IsWindowVisible(box);
        });
        ShowAboutBox(nullptr);
    }
    EXPECT_EQ(caption, L"バージョン情報 Quillfern");
    EXPECT_EQ(version, L"Quillfern Version " QUILLFERN_VERSION);
    EXPECT_EQ(cut, std::vector<std::string>{});
    EXPECT_TRUE(closedByOk);
}

} // namespace
