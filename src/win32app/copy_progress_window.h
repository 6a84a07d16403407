#pragma once

#include "core/copy_progress.h"

#include <windows.h>

#include <memory>
#include <string>

class GuiCalls;

// A progress window for a copy that runs on a worker: the title, the file
// being copied, one bar over the bytes of all files and a cancel button. It
// may be opened from any thread; the window itself lives on the GUI thread
// of the calls, and the copier's reports reach it without ever making the
// copier wait for the window. It closes when the returned reporter goes away.
std::unique_ptr<CopyProgress> OpenCopyProgressWindow(GuiCalls& calls, HWND owner, const std::wstring& title);
