#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where the system keeps temporary files; empty when it names no folder
// (a TMPDIR that is none), and every folder asked of it is then refused.
std::filesystem::path SystemTemporaryFolder();

// A folder of a new name (the prefix and a random number) under the parent,
// made by this call alone and open to the user alone: another copy of the
// program, or another user, never shares it. Nothing when the parent takes
// no folder.
std::optional<std::filesystem::path> NewPrivateFolder(const std::filesystem::path& parent, const std::string& prefix);
