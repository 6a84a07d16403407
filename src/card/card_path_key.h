#pragma once

#include <filesystem>

// One folder name on the PC for a path of a card: its whole canonical path
// and the card's identity, so what the PC keeps of folders of the same name
// on different cards never mixes, not even of a card put where another one
// was, and one card reached from two working folders keeps one history.
std::filesystem::path CardPathKey(const std::filesystem::path& path, const std::filesystem::path& cardRoot);
