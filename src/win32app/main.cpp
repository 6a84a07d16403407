#include "platform/platform.h"
#include "win32app/program.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES
                                                       | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    // The folder chooser is a COM object of this thread.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // The arguments come from the wide command line, whatever code page the system runs in.
    const int status = RunProgram(platform::Utf8Arguments(0, nullptr), platform::ProgramDir());
    if (SUCCEEDED(com)) {
        ::CoUninitialize();
    }
    return status;
}
