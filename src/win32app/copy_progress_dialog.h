#pragma once

#include "window/copy_figures.h"

#include <windows.h>

#include <memory>
#include <string>

// Where the window of one running copy gets its figures and tells of the
// user's cancel. Called on the GUI thread.
class CopyProgressSource {
public:
    virtual ~CopyProgressSource() = default;
    virtual CopyFigures LatestFigures() = 0;
    // Once, when the user cancels (button, Esc or close box).
    virtual void UserCancelled() = 0;
    // The window is being destroyed, by its reporter or with its owner.
    virtual void WindowGone() = 0;
};

// The window of one running copy: title, the file being copied, one bar over
// the bytes of all files, the files started and a cancel button. It knows
// nothing of threads: the reporter behind OpenCopyProgressWindow feeds it.
class CopyProgressDialog {
public:
    // Made hidden on the GUI thread; it shows itself once the copy has lasted
    // long enough for a window to help, so a small drop does not flash one.
    static HWND Create(HWND owner, const std::wstring& title, std::shared_ptr<CopyProgressSource> source);
    // From any thread: the window fetches the latest figures when it next takes its messages.
    static bool PostFiguresChanged(HWND dialog);

    // Tests see the window without waiting for it.
    static void setShowAtOnce(bool atOnce);

private:
    static bool s_showAtOnce;
};
