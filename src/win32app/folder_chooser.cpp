#include "win32app/folder_chooser.h"

#include <shobjidl.h>

#include <utility>

namespace {

// Releases a COM interface when the chooser is done with it.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr()
    {
        if (m_pointer != nullptr) {
            m_pointer->Release();
        }
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    Interface** Out() { return &m_pointer; }
    Interface* operator->() const { return m_pointer; }
    Interface* Get() const { return m_pointer; }

private:
    Interface* m_pointer = nullptr;
};

// COM for the chooser on this thread, unless the thread has it already in another model.
class ComScope {
public:
    ComScope()
        : m_result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))
    {
    }
    ~ComScope()
    {
        if (SUCCEEDED(m_result)) {
            ::CoUninitialize();
        }
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT m_result;
};

std::optional<std::filesystem::path> ShowChooser(HWND owner, const std::wstring& title,
                                                 const std::filesystem::path& initial)
{
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.Out())))) {
        return std::nullopt;
    }
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
    dialog->SetTitle(title.c_str());
    // A folder that is gone leaves the chooser where Windows would open it.
    ComPtr<IShellItem> start;
    if (!initial.empty()
        && SUCCEEDED(::SHCreateItemFromParsingName(initial.c_str(), nullptr, IID_PPV_ARGS(start.Out())))) {
        dialog->SetFolder(start.Get());
    }
    if (FAILED(dialog->Show(owner))) {
        return std::nullopt;
    }
    ComPtr<IShellItem> chosen;
    if (FAILED(dialog->GetResult(chosen.Out()))) {
        return std::nullopt;
    }
    PWSTR path = nullptr;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
        return std::nullopt;
    }
    std::filesystem::path result(path);
    ::CoTaskMemFree(path);
    return result;
}

} // namespace

std::optional<std::optional<std::filesystem::path>> FolderChooser::s_nextAnswer;

std::optional<std::filesystem::path> FolderChooser::Ask(HWND owner, const std::wstring& title,
                                                        const std::filesystem::path& initial)
{
    if (s_nextAnswer) {
        std::optional<std::filesystem::path> answer = std::move(*s_nextAnswer);
        s_nextAnswer.reset();
        return answer;
    }
    const ComScope com;
    return ShowChooser(owner, title, initial);
}

void FolderChooser::setNextAnswer(std::optional<std::filesystem::path> answer)
{
    s_nextAnswer = std::move(answer);
}
