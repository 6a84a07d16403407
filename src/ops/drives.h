#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct AppState;
struct CardRoot;

// Fills the drive list with the removable card roots the system shows and the
// --card folders, sorted, chooses the first and logs each one found.
// Returns whether the list holds at least one entry.
bool FindRemovableDrives(AppState& state);
// The same from a given list of roots (the system's, then the --card folders).
bool FillDriveList(AppState& state, const std::vector<std::filesystem::path>& roots);
// The roots in the drive list's order (by their CP932 texts), each once.
std::vector<std::filesystem::path> SortedCardRoots(const std::vector<std::filesystem::path>& roots);

// Puts the card roots into the drive list in the given order and chooses the first.
void ListCardRoots(AppState& state, const std::vector<std::filesystem::path>& roots);
// The same without choosing: the chosen card stays as it is, for the caller to show in the list.
void PutCardRoots(AppState& state, const std::vector<std::filesystem::path>& roots);

// Chooses the first card root of the drive list that the test accepts, the
// first of all when none does.
void ChooseCard(AppState& state, const std::function<bool(const CardRoot&)>& accepts);
// Makes the card the chosen one, claimed for the commands' writes (an empty
// root: none); every choice of a card goes through here.
void SetChosenCard(AppState& state, CardRoot card);
// The position of the root in the drive list; nothing when it is not listed.
std::optional<std::size_t> CardPosition(const AppState& state, const std::filesystem::path& root);

// What the closed drive list shows of a card root: the name of the volume (the
// last part of a mount point such as /media/<user>/<label>), or the whole root
// when it has no such part ("E:\", "/").
std::filesystem::path CardVolumeName(const std::filesystem::path& root);

// Reads the free space of the chosen card again.
void UpdateFreeSpace(AppState& state);
// What the window shows of the free space: "117.7MB空き", or an empty text when it is not known.
std::string FreeSpaceText(const AppState& state);
// "117.7MB空き" for 123456789 bytes: MiB with one decimal, whatever the user's locale.
std::string FormatFreeSpace(std::uint64_t freeBytes);
// "117.7" for 117.7 (MiB): one decimal, rounded as printf rounds, whatever the user's locale.
std::string FormatMebibytes(double mebibytes);
