#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <utility>

// Acts on the next dialog this thread shows modally, from inside its modal
// loop, as a user would; whatever the action leaves open is then closed, so a
// test never waits on a window. Made before the call that shows the dialog.
class DialogDriver {
public:
    explicit DialogDriver(std::function<void(HWND)> act)
        : m_act(std::move(act))
    {
        Current() = this;
        m_timer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &DialogDriver::Tick);
    }
    ~DialogDriver()
    {
        ::KillTimer(nullptr, m_timer);
        Current() = nullptr;
        EXPECT_TRUE(m_acted) << "no dialog came up";
    }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // The visible dialog of this thread, if any.
    static HWND ThreadDialog()
    {
        HWND found = nullptr;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND window, LPARAM result) -> BOOL {
                wchar_t className[16] = {};
                ::GetClassNameW(window, className, 16);
                if (std::wstring(className) == L"#32770" && ::IsWindowVisible(window)) {
                    *reinterpret_cast<HWND*>(result) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    // A key pressed on the control, taken as the dialog's modal loop takes it.
    static void PressKey(HWND dialog, HWND control, WPARAM key)
    {
        MSG message{control, WM_KEYDOWN, key, 0, 0, {}};
        if (!::IsDialogMessageW(dialog, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }

    // Moves the focus as Tab would, so the dialog manager updates its default button.
    static void Focus(HWND dialog, HWND control)
    {
        ::SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    }

private:
    static DialogDriver*& Current()
    {
        static DialogDriver* current = nullptr;
        return current;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        DialogDriver* driver = Current();
        const HWND dialog = ThreadDialog();
        if (driver == nullptr || driver->m_acted || dialog == nullptr) {
            return;
        }
        driver->m_acted = true;
        ::KillTimer(nullptr, driver->m_timer);
        driver->m_act(dialog);
        // What a message box or dialog takes as closing, whichever buttons it has.
        for (const WPARAM command : {IDCANCEL, IDNO, IDOK}) {
            if (::IsWindow(dialog) && ::IsWindowVisible(dialog)) {
                ::SendMessageW(dialog, WM_COMMAND, command, 0);
            }
        }
    }

    std::function<void(HWND)> m_act;
    UINT_PTR m_timer = 0;
    bool m_acted = false;
};
