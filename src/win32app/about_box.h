#pragma once

#include <windows.h>

// The version box, modal over the owner: the program's icon, the version
// text and an OK button. Call on the GUI thread.
void ShowAboutBox(HWND owner);
