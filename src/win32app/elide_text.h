#pragma once

#include <windows.h>

#include <string>

// The text as it fits the width in the font selected into the device
// context: whole when it fits, otherwise its start and its end around an
// ellipsis, so a long file name keeps both its beginning and its extension.
std::wstring ElideMiddle(HDC dc, const std::wstring& text, int width);
