// Renders the native main window over a card to a PNG, for the README. The
// window starts in a fresh program folder (a copy of the model definitions
// beside this program), so settings of earlier runs do not show.
#include "ops/app_state.h"
#include "platform/platform.h"
#include "win32app/main_window.h"
#include "window/command_runner.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <wincodec.h>

#include <cstdio>
#include <initializer_list>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void TakeMessages(HWND window)
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchWindowMessage(window, message);
    }
}

void WaitUntilIdle(MainWindow& window)
{
    do {
        TakeMessages(window.handle());
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    } while (window.commandRunner().IsBusy());
    TakeMessages(window.handle());
    ::UpdateWindow(window.handle());
}

// The first item selected, so the picture shows in the preview; its thumbnails and
// picture come from the workers, which get a moment.
void ShowFirstItem(MainWindow& window)
{
    HWND list = window.Control("itemList");
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    WaitUntilIdle(window);
    const ULONGLONG giveUp = ::GetTickCount64() + 5000;
    while (!window.preview().Facts().pictureSize && ::GetTickCount64() < giveUp) {
        TakeMessages(window.handle());
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    WaitUntilIdle(window);
}

// The window's inside as the screen shows it, top row first, four bytes a pixel (BGRA).
// Taken from the screen, as Wine's PrintWindow leaves the child controls out; the frame
// is left out, which a screen without a window manager does not draw.
std::vector<unsigned char> Capture(HWND window, const RECT& frame)
{
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The display server draws what the window painted a moment later; the picture waits for it.
    const ULONGLONG until = ::GetTickCount64() + 500;
    while (::GetTickCount64() < until) {
        TakeMessages(window);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC canvas = ::CreateCompatibleDC(screen);
    const HGDIOBJ previous = ::SelectObject(canvas, bitmap);
    ::BitBlt(canvas, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
    ::GdiFlush();
    std::vector<unsigned char> pixels(static_cast<const unsigned char*>(bits),
                                      static_cast<const unsigned char*>(bits) + static_cast<std::size_t>(width) * height * 4);
    ::SelectObject(canvas, previous);
    ::DeleteDC(canvas);
    ::DeleteObject(bitmap);
    ::ReleaseDC(nullptr, screen);
    // GDI leaves the alpha byte empty; the picture is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 0xFF;
    }
    return pixels;
}

bool WritePng(const std::filesystem::path& file, int width, int height, std::vector<unsigned char>& pixels)
{
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    const UINT stride = static_cast<UINT>(width) * 4;
    const bool written =
        SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)))
        && SUCCEEDED(factory->CreateStream(&stream))
        && SUCCEEDED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE))
        && SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder))
        && SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache))
        && SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr))
        && SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)))
        && SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGRA
        && SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), stride, static_cast<UINT>(pixels.size()), pixels.data()))
        && SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    for (IUnknown* object : std::initializer_list<IUnknown*>{frame, encoder, stream, factory}) {
        if (object != nullptr) {
            object->Release();
        }
    }
    return written;
}

int Shoot(const std::filesystem::path& card, const std::filesystem::path& out)
{
    const std::filesystem::path programDir =
        std::filesystem::temp_directory_path() / ("quillfern-screenshot-" + std::to_string(::GetCurrentProcessId()));
    std::error_code error;
    std::filesystem::remove_all(programDir, error);
    std::filesystem::create_directories(programDir, error);
    std::filesystem::copy(platform::ProgramDir() / "ini", programDir / "ini", error);
    if (error) {
        std::fputs("win32_window_screenshot: cannot prepare a program folder\n", stderr);
        return 1;
    }
    int status = 1;
    {
        AppState state;
        state.cardFolders.push_back(card);
        MainWindow window(state);
        if (window.OnInitDialog(programDir)) {
            ::SetWindowPos(window.handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
            WaitUntilIdle(window);
            ShowFirstItem(window);
            RECT frame{};
            ::GetClientRect(window.handle(), &frame);
            ::MapWindowPoints(window.handle(), nullptr, reinterpret_cast<POINT*>(&frame), 2);
            const int width = frame.right - frame.left;
            const int height = frame.bottom - frame.top;
            std::vector<unsigned char> pixels = Capture(window.handle(), frame);
            status = WritePng(out, width, height, pixels) ? 0 : 1;
            if (status != 0) {
                std::fputs("win32_window_screenshot: cannot write the picture\n", stderr);
            }
        }
        // The window closes without saving: the picture is all it was for.
    }
    std::filesystem::remove_all(programDir, error);
    return status;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 5 || std::wstring(argv[1]) != L"--card" || std::wstring(argv[3]) != L"--out") {
        std::fputs("usage: win32_window_screenshot --card FOLDER --out FILE.png\n", stderr);
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        return 1;
    }
    const int status = Shoot(argv[2], argv[4]);
    ::CoUninitialize();
    return status;
}
