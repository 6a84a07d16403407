#pragma once

#include "window/window_program.h"

#include <filesystem>
#include <string>
#include <vector>

// The native window program's run over the program folder, from its UTF-8
// arguments (without the program's name) to its exit status, as
// RunWindowProgram says; the window's messages are taken until it closes.
int RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& programDir);
