#include "win32app/file_drag.h"

#include <ole2.h>
#include <shlobj.h>

#include <atomic>
#include <cstring>
#include <string>
#include <utility>

namespace {

// The reference count every object here keeps, with the interfaces it answers to.
template <typename Interface>
class ComObject : public Interface {
public:
    virtual ~ComObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(Interface))) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0) {
            delete this;
        }
        return left;
    }

private:
    std::atomic<ULONG> m_references{1};
};

constexpr FORMATETC kHdropFormat{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};

bool IsHdrop(const FORMATETC& format)
{
    return format.cfFormat == CF_HDROP && format.dwAspect == DVASPECT_CONTENT && (format.tymed & TYMED_HGLOBAL) != 0;
}

class FileDataObject : public ComObject<IDataObject> {
public:
    explicit FileDataObject(const std::vector<std::filesystem::path>& files)
    {
        for (const std::filesystem::path& file : files) {
            m_names += file.wstring();
            m_names.push_back(L'\0');
        }
        m_names.push_back(L'\0');
    }

    // A fresh DROPFILES block each time: the target frees what it gets.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (format == nullptr || medium == nullptr) {
            return E_INVALIDARG;
        }
        if (!IsHdrop(*format)) {
            return DV_E_FORMATETC;
        }
        const std::size_t bytes = m_names.size() * sizeof(wchar_t);
        HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + bytes);
        if (memory == nullptr) {
            return E_OUTOFMEMORY;
        }
        auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
        drop->pFiles = sizeof(DROPFILES);
        drop->fWide = TRUE;
        std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), m_names.data(), bytes);
        ::GlobalUnlock(memory);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        return format != nullptr && IsHdrop(*format) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) override
    {
        if (canonical != nullptr) {
            canonical->ptd = nullptr;
        }
        return E_NOTIMPL;
    }
    // The shell's drop targets set what they learn of the drag here; nothing of it is needed back.
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override
    {
        if (direction != DATADIR_GET) {
            return E_NOTIMPL;
        }
        FORMATETC offered = kHdropFormat;
        return ::SHCreateStdEnumFmtEtc(1, &offered, formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    // The paths, each ended by a null, the list by one more.
    std::wstring m_names;
};

// Drops on the release of the left button, gives up on Esc or another button.
class FileDropSource : public ComObject<IDropSource> {
public:
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keys) override
    {
        if (escapePressed || (keys & MK_RBUTTON) != 0) {
            return DRAGDROP_S_CANCEL;
        }
        return (keys & MK_LBUTTON) == 0 ? DRAGDROP_S_DROP : S_OK;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// Whether the button the user drags with is still down; swapped buttons drag with the right one.
bool DragButtonHeld()
{
    const int button = ::GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
    return (::GetAsyncKeyState(button) & 0x8000) != 0;
}

} // namespace

std::optional<std::function<void(IDataObject&)>> FileDrag::s_nextDrag;

IDataObject* FileDrag::MakeDataObject(const std::vector<std::filesystem::path>& files)
{
    return new FileDataObject(files);
}

void FileDrag::Run(const std::vector<std::filesystem::path>& files)
{
    IDataObject* data = MakeDataObject(files);
    if (s_nextDrag) {
        const std::function<void(IDataObject&)> hook = std::exchange(s_nextDrag, std::nullopt).value();
        hook(*data);
    } else if (DragButtonHeld() && SUCCEEDED(::OleInitialize(nullptr))) {
        // The drag's own loop takes the window's messages meanwhile, so the window goes on painting.
        IDropSource* source = new FileDropSource;
        DWORD effect = DROPEFFECT_NONE;
        ::DoDragDrop(data, source, DROPEFFECT_COPY, &effect);
        source->Release();
        ::OleUninitialize();
    }
    data->Release();
}

void FileDrag::setNextDrag(std::function<void(IDataObject&)> hook)
{
    s_nextDrag = std::move(hook);
}
