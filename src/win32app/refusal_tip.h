#pragma once

#include <windows.h>

#include <string>

// A balloon under an edit naming what the edit refused. It leaves the typing
// to go on and goes by itself after a while, when the edit loses the focus,
// or with the next text the edit takes.
void ShowRefusalTip(HWND edit, const std::wstring& text);
void HideRefusalTip(HWND edit);
// The tip's text while it shows under the edit; empty otherwise.
std::wstring ShownRefusalTip(HWND edit);
// Passed the edit's messages first: takes the tip's timer, and the tip goes with the edit.
void RefusalTipHears(HWND edit, UINT message, WPARAM wParam);
