#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct AppState;

// Fills the drive list with the removable card roots the system shows and the
// --card folders, sorted, selects the first and logs each one found.
// Returns whether the list holds at least one entry.
bool FindRemovableDrives(AppState& state);
// The same from a given list of roots (the system's, then the --card folders).
bool FillDriveList(AppState& state, const std::vector<std::filesystem::path>& roots);

// The card root chosen in the drive list; empty when none is chosen.
std::filesystem::path ChosenCardRoot(AppState& state);

// Shows the free space of the chosen drive; an empty text when it cannot be read.
void UpdateFreeSpace(AppState& state);
// "117.7MB空き" for 123456789 bytes: MiB with one decimal, whatever the user's locale.
std::string FormatFreeSpace(std::uint64_t freeBytes);
// "117.7" for 117.7 (MiB): one decimal, rounded as printf rounds, whatever the user's locale.
std::string FormatMebibytes(double mebibytes);
