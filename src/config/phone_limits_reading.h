#pragma once

#include "config/phone_limits.h"

#include <cstdint>
#include <optional>
#include <string>

// The largest side a phone's picture box may have, and the most bytes a data
// file may be held to; values past them are no phone's and are taken as mistakes.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::uint64_t kMaxDataFileLimit = 0xFFFFFFFFu; // the largest file FAT holds

// "WIDTHxHEIGHT" of two positive numbers up to kMaxImageSide ('x' or 'X'); nothing otherwise.
std::optional<PhoneLimits::Box> ParseImageBox(const std::string& value);
// A positive number of bytes up to kMaxDataFileLimit; nothing otherwise.
std::optional<std::uint64_t> ParseDataFileLimit(const std::string& value);

// The limits of the MAX_IMAGE_SIZE and MAX_DATA_FILE_SIZE values of a folder;
// an empty value says nothing, a value not well formed is left out with a log
// line naming the folder (logName), and the folder then takes files as if
// the model were silent on it.
PhoneLimits ReadPhoneLimits(const std::string& imageSizeValue, const std::string& dataFileSizeValue,
                            const std::string& logName);
