#pragma once

#include <QStringList>

#include <filesystem>

// Exit statuses of the program.
inline constexpr int kExitDone = 0;
inline constexpr int kExitStartupFailed = 1;
inline constexpr int kExitUsage = 2;

// The program's run over the program folder, from its arguments to its exit
// status: kExitUsage for arguments it does not read, kExitStartupFailed when
// the folder is taken by another copy or the start-up failed (the reason has
// been shown), kExitDone once the window has closed.
int RunProgram(const QStringList& arguments, const std::filesystem::path& programDir);
