#pragma once

#include <windows.h>

// Gives a control the name a screen reader says for it, where its window text
// is no name (a box's or an edit's is its content, a status bar's its first
// part). True when the system keeps it.
bool SetAccessibleName(HWND control, const wchar_t* name);
