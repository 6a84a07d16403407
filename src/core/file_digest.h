#pragma once

#include "core/sha256.h"
#include "platform/platform.h"

#include <filesystem>
#include <optional>

// The SHA-256 of a regular file's bytes, read in pieces; a link is read
// through only when told to follow it. Nothing when the file cannot be read whole.
std::optional<Sha256Digest> Sha256OfFile(const std::filesystem::path& path, platform::Links links);
