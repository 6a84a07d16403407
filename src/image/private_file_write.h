#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Writes the bytes under a temporary name in the target's folder, readable
// and writable by the user alone, and renames the file over the target, so
// that a reader never sees half a file. No fsync: what a crash loses is a
// cache entry, which is found wanting and made anew. False when any step
// failed; nothing is then left behind.
bool WritePrivateFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// Makes the folder and those above it that are missing, each readable by the user alone.
bool MakePrivateFolders(const std::filesystem::path& folder);
