#pragma once

#include <windows.h>

#include <string>

// The program's warning box and question, captioned with the program's name
// as the Qt window's boxes are. Tests answer the next box in advance, so a
// test never waits for a click.
class ProgramMessageBox {
public:
    // A warning with an OK button, modal over the owner.
    static void Warning(HWND owner, const std::wstring& text);
    // A question with Yes and No, No being the default; true for Yes.
    static bool Question(HWND owner, const std::wstring& text);

    // The next box returns this (IDOK, IDYES, IDNO) without showing anything.
    static void setNextAnswer(int answer);
    // The text of the last box shown or answered in advance.
    static std::wstring lastText();

private:
    // The answer given in advance, or 0; remembers the text either way.
    static int TakeNextAnswer(const std::wstring& text);

    static int s_nextAnswer;
    static std::wstring s_lastText;
};
