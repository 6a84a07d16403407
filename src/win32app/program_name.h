#pragma once

#include <string>

// The name the boxes are captioned with: the program file's name without its
// extension, which is what the Qt window's boxes show too.
std::wstring ProgramName();
