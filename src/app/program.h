#pragma once

#include "window/window_program.h"

#include <QStringList>

#include <filesystem>
#include <string>

// The warning box the program shows before its window, as a StartWarning.
void ShowStartWarning(const std::string& text);

// The program's run over the program folder, from its arguments (the first
// being the program's name) to its exit status, as RunWindowProgram says.
int RunProgram(const QStringList& arguments, const std::filesystem::path& programDir);
