#include "win32app/message_box.h"

#include "win32app/program_name.h"

#include <utility>

namespace {

HHOOK g_buttonNamesHook = nullptr;

// The questions name their buttons in Japanese whatever language Windows speaks, as the Qt
// window's do: the box's buttons are renamed as it comes up, before it is drawn.
LRESULT CALLBACK NameButtonsInJapanese(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        ::SetDlgItemTextW(box, IDYES, L"はい");
        ::SetDlgItemTextW(box, IDNO, L"いいえ");
    }
    return ::CallNextHookEx(g_buttonNamesHook, code, wParam, lParam);
}

int AskYesNo(HWND owner, const std::wstring& text)
{
    g_buttonNamesHook = ::SetWindowsHookExW(WH_CBT, &NameButtonsInJapanese, nullptr, ::GetCurrentThreadId());
    // No is the default: a stray Enter keeps the user's changes.
    const int answer =
        ::MessageBoxW(owner, text.c_str(), ProgramName().c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    ::UnhookWindowsHookEx(g_buttonNamesHook);
    g_buttonNamesHook = nullptr;
    return answer;
}

} // namespace

int ProgramMessageBox::s_nextAnswer = 0;
std::wstring ProgramMessageBox::s_lastText;

int ProgramMessageBox::TakeNextAnswer(const std::wstring& text)
{
    s_lastText = text;
    return std::exchange(s_nextAnswer, 0);
}

void ProgramMessageBox::Warning(HWND owner, const std::wstring& text)
{
    if (TakeNextAnswer(text) != 0) {
        return;
    }
    ::MessageBoxW(owner, text.c_str(), ProgramName().c_str(), MB_OK | MB_ICONWARNING);
}

bool ProgramMessageBox::Question(HWND owner, const std::wstring& text)
{
    int answer = TakeNextAnswer(text);
    if (answer == 0) {
        answer = AskYesNo(owner, text);
    }
    return answer == IDYES;
}

void ProgramMessageBox::setNextAnswer(int answer)
{
    s_nextAnswer = answer;
}

std::wstring ProgramMessageBox::lastText()
{
    return s_lastText;
}
