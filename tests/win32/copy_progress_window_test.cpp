/*
 * Plays both the copier and the user against a real progress window on the test's own thread.
 * Reports go in through CopyProgress, from a worker or from this thread, and reach the controls
 * when DeliverQueued handles the posted messages. The tests then read the label, bar, count and
 * tooltip back from the window, which ProgressWindow has to search for because
 * OpenCopyProgressWindow returns only the CopyProgress.
 */
#include "gui_pump.h"
#include "win32app/control_factory.h"
#include "win32app/copy_progress_dialog.h"
#include "win32app/copy_progress_window.h"
#include "win32app/gui_calls.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace {

const std::wstring kTitle = L"miniSDカードへ転送中...";
const std::filesystem::path kSourceFolder = L"C:\\Users\\user\\写真";

// This thread's top-level window of that class, shown or not.
HWND ThreadWindowOfClass(const wchar_t* wanted)
{
    struct Search {
        const wchar_t* className;
        HWND found;
    } search{wanted, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            wchar_t className[32] = {};
            ::GetClassNameW(window, className, 32);
            // Window class names ignore case, so the comparison does too. Returning FALSE ends the
            // enumeration, which makes the first match the result; without a match it stays null.
            if (::lstrcmpiW(className, search->className) == 0) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ProgressWindow()
{
    // This is the system's class for dialogs. Hidden ones are found as well, which the tests need
    // before the window shows itself.
    return ThreadWindowOfClass(L"#32770");
}

// The template's controls, made in its order.
HWND Child(HWND window, int index)
{
    // Index 0 is the first child; an index past the last control gives null.
    HWND child = ::GetWindow(window, GW_CHILD);
    for (int i = 0; i < index && child != nullptr; ++i) {
        child = ::GetWindow(child, GW_HWNDNEXT);
    }
    return child;
}

HWND FileLabel(HWND window) { return Child(window, 0); }
HWND Bar(HWND window) { return Child(window, 1); }
HWND Count(HWND window) { return Child(window, 2); }
HWND CancelButton(HWND window) { return ::GetDlgItem(window, IDCANCEL); }

std::wstring TipOf(HWND window)
{
    const HWND tip = ThreadWindowOfClass(TOOLTIPS_CLASSW);
    wchar_t text[512] = {};
    TTTOOLINFOW tool{};
    // The V2 size ends the structure at lParam, which common controls older than version 6 also
    // accept; they reject the longer one.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = window;
    // A tool is identified by its owner window together with its id, here the label's handle. If
    // nothing matches, the zeroed buffer comes back as an empty string.
    tool.uId = reinterpret_cast<UINT_PTR>(FileLabel(window));
    tool.lpszText = text;
    ::SendMessageW(tip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return text;
}

int TextWidth(HWND control, const std::wstring& text)
{
    // Measured in the control's own font, so that the result can be compared with Width.
    return TextExtent(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)), text).cx;
}

int Width(HWND control)
{
    RECT rect{};
    ::GetClientRect(control, &rect);
    return rect.right;
}

class CopyProgressWindowTest : public testing::Test {
protected:
    // The setting is static and would outlive the test;
    // AShortCopyNeverShowsItsWindowAndALongerOneShowsItByItself needs it off.
    ~CopyProgressWindowTest() override { CopyProgressDialog::setShowAtOnce(false); }

    GuiCalls calls;
};

TEST_F(CopyProgressWindowTest, ReportsFromAWorkerReachTheWindowWithoutWaitingForIt)
{
    CopyProgressDialog::setShowAtOnce(true);
    std::unique_ptr<CopyProgress> progress;
    // Opened from a worker, yet ProgressWindow searches only this thread, so the window has to be
    // made here.
    OnWorker([&] { progress = OpenCopyProgressWindow(calls, nullptr, kTitle); });
    const HWND window = ProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(window), kTitle);
    EXPECT_TRUE(::IsWindowVisible(window));

    constexpr int kFiles = 3000;
    std::future<void> reports = std::async(std::launch::async, [&] {
        progress->Start(kFiles * 10, kFiles);
        for (int i = 0; i < kFiles; ++i) {
            progress->FileStarted(i, kSourceFolder / ("PIC" + std::to_string(i) + ".jpg"));
            // The value is the running total, not the size of one file: the last report is 2999 +
            // 1 times 10, the 30000 given to Start.
            progress->BytesCopied((i + 1) * 10);
        }
    });
    // This thread takes no messages meanwhile, so a report that waited for the window would
    // never return. Should one wait, it is served before the test fails, so the test ends.
    const bool reportedAlone = reports.wait_for(30s) == std::future_status::ready;
    ServeUntilDone(reports);
    EXPECT_TRUE(reportedAlone);
    DeliverQueued();

    EXPECT_EQ(WindowText(FileLabel(window)), L"PIC2999.jpg");
    EXPECT_EQ(TipOf(window), L"C:\\Users\\user\\写真\\PIC2999.jpg");
    // With FALSE, PBM_GETRANGE returns the upper limit, so this expects a full bar.
    EXPECT_EQ(::SendMessageW(Bar(window), PBM_GETPOS, 0, 0), ::SendMessageW(Bar(window), PBM_GETRANGE, FALSE, 0));
    EXPECT_EQ(WindowText(Count(window)), L"3000 / 3000 ファイル");

    // Destroying the progress on a worker must have removed the window by the time OnWorker
    // returns.
    OnWorker([&] { progress.reset(); });
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(CopyProgressWindowTest, CancelReachesTheCopierAndTheWindowStaysUntilItStops)
{
    enum class Way { ButtonClick, Escape, CloseBox };
    for (const Way way : {Way::ButtonClick, Way::Escape, Way::CloseBox}) {
        CopyProgressDialog::setShowAtOnce(true);
        std::unique_ptr<CopyProgress> progress = OpenCopyProgressWindow(calls, nullptr, kTitle);
        const HWND window = ProgressWindow();
        ASSERT_NE(window, nullptr);
        const HWND cancel = CancelButton(window);
        EXPECT_EQ(WindowText(cancel), L"キャンセル");
        bool askedBefore = true;
        OnWorker([&] { askedBefore = progress->CancelRequested(); });
        EXPECT_FALSE(askedBefore);

        switch (way) {
        case Way::ButtonClick: ::SendMessageW(cancel, BM_CLICK, 0, 0); break;
        case Way::Escape: {
            // The key is addressed to the button, and IsDialogMessageW turns Escape into the
            // dialog's cancel command.
            MSG escape{cancel, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
            EXPECT_TRUE(::IsDialogMessageW(window, &escape));
            break;
        }
        case Way::CloseBox:
            // The window posts itself its cancel, as on the real close box.
            ::SendMessageW(window, WM_CLOSE, 0, 0);
            DeliverQueued();
            break;
        }

        // A cancel is only a request: the window stays, with its button disabled, until the copier
        // calls Finished.
        EXPECT_TRUE(::IsWindowVisible(window)) << static_cast<int>(way);
        EXPECT_FALSE(::IsWindowEnabled(cancel)) << static_cast<int>(way);
        bool askedAfter = false;
        OnWorker([&] {
            askedAfter = progress->CancelRequested();
            progress->Finished();
        });
        EXPECT_TRUE(askedAfter) << static_cast<int>(way);
        EXPECT_FALSE(::IsWindow(window)) << static_cast<int>(way);
    }
}

// Notes every window of this thread shown with the progress window's title.
class ShowCounter {
public:
    ShowCounter()
    {
        Shows() = 0;
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &Count, nullptr, ::GetCurrentThreadId());
    }
    ~ShowCounter() { ::UnhookWindowsHookEx(m_hook); }
    ShowCounter(const ShowCounter&) = delete;
    ShowCounter& operator=(const ShowCounter&) = delete;

    // The hook procedure is static and gets no pointer to the object, so the count is static too;
    // each new counter sets it back to zero.
    static int& Shows()
    {
        static int shows = 0;
        return shows;
    }

private:
    static LRESULT CALLBACK Count(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // WM_SHOWWINDOW is also sent on hiding, with wParam FALSE, and the title keeps other
        // windows out of the count.
        if (code == HC_ACTION && call->message == WM_SHOWWINDOW && call->wParam != FALSE
            && WindowText(call->hwnd) == kTitle) {
            ++Shows();
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK m_hook;
};

TEST_F(CopyProgressWindowTest, AShortCopyNeverShowsItsWindowAndALongerOneShowsItByItself)
{
    const ShowCounter counter;
    HWND window = nullptr;
    {
        // No messages are handled between opening and Finished, so the whole copy is over before a
        // timer could show the window.
        const std::unique_ptr<CopyProgress> progress = OpenCopyProgressWindow(calls, nullptr, kTitle);
        window = ProgressWindow();
        progress->Start(10, 1);
        progress->FileStarted(0, kSourceFolder / "PIC0001.jpg");
        progress->BytesCopied(10);
        progress->Finished();
    }
    // The update the reports posted arrives after the window has gone.
    DeliverQueued();
    EXPECT_NE(window, nullptr);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(ShowCounter::Shows(), 0);

    const std::unique_ptr<CopyProgress> progress = OpenCopyProgressWindow(calls, nullptr, kTitle);
    window = ProgressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(::IsWindowVisible(window));
    // The window's own timer shows it; the bound only ends a test whose window never comes.
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    // Each turn waits at most 50 ms for input, then handles what is queued, the timer's message
    // included.
    while (!::IsWindowVisible(window) && std::chrono::steady_clock::now() < giveUp) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        DeliverQueued();
    }
    EXPECT_TRUE(::IsWindowVisible(window));
    // The counter has run since before the short copy, so this one show belongs to the longer copy
    // alone.
    EXPECT_EQ(ShowCounter::Shows(), 1);
}

TEST_F(CopyProgressWindowTest, ALongNameIsCutInTheMiddleAndNothingElseIsCut)
{
    CopyProgressDialog::setShowAtOnce(true);
    const std::unique_ptr<CopyProgress> progress = OpenCopyProgressWindow(calls, nullptr, kTitle);
    const std::wstring name = L"夏休みの思い出_海辺で撮った写真_2026年8月15日_家族みんなで_夕焼けの砂浜.jpg";
    progress->Start(4000, 8);
    // File indexes start at zero while the count shown starts at one: index 3 of 8 reads as 4 / 8.
    progress->FileStarted(3, kSourceFolder / name);
    progress->BytesCopied(2000);
    DeliverQueued();
    const HWND window = ProgressWindow();
    ASSERT_NE(window, nullptr);

    const std::wstring shown = WindowText(FileLabel(window));
    EXPECT_TRUE(shown.starts_with(L"夏休み")) << WideToUtf8(shown);
    EXPECT_TRUE(shown.ends_with(L"砂浜.jpg")) << WideToUtf8(shown);
    // The ellipsis stands for the middle of the name, so the beginning and the extension stay
    // readable, and the result must fit the label.
    EXPECT_NE(shown.find(L'\u2026'), std::wstring::npos);
    EXPECT_LE(TextWidth(FileLabel(window), shown), Width(FileLabel(window)));
    EXPECT_EQ(TipOf(window), (kSourceFolder / name).wstring());
    // 2000 of 4000 bytes is half, which the bar holds as 500, in thousandths of the total.
    EXPECT_EQ(::SendMessageW(Bar(window), PBM_GETPOS, 0, 0), 500);
    EXPECT_EQ(WindowText(Count(window)), L"4 / 8 ファイル");
    EXPECT_LE(TextWidth(Count(window), WindowText(Count(window))), Width(Count(window)));
    EXPECT_LE(CaptionWidth(CancelButton(window)), Width(CancelButton(window)));
}

} // namespace
