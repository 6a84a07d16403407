#include "win32app/accessible_name.h"

#include <initguid.h>
#include <oleacc.h>

bool SetAccessibleName(HWND control, const wchar_t* name)
{
    // The window's thread may not have COM yet; a scope of its own is undone at once.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccPropServices* services = nullptr;
    bool kept = false;
    if (SUCCEEDED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                     reinterpret_cast<void**>(&services)))) {
        kept = SUCCEEDED(services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                                  PROPID_ACC_NAME, name));
        services->Release();
    }
    if (SUCCEEDED(com)) {
        ::CoUninitialize();
    }
    return kept;
}
