#pragma once

#include "ops/folder_item.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

// What the preview does with an item's data file, by its extension: show it
// as a picture, offer to play it, or only describe it.
enum class PreviewKind { Picture, Playable, Other };
PreviewKind PreviewKindOf(const std::filesystem::path& dataFile);

// What the window learnt of the data file beyond the item itself, off the GUI thread.
struct PreviewFacts {
    struct PictureSize {
        int width = 0;
        int height = 0;
    };
    std::optional<PictureSize> pictureSize;
    std::optional<std::chrono::milliseconds> duration;
    // The player found no decoder for the file.
    bool unplayable = false;
};

// The preview's lines (CP932): the picture's width × height or the playing
// time (or that it cannot be played), the file's size, the data file's name
// and its list date. Empty for an item without a data file.
std::string PreviewText(const FolderItem& item, const PreviewFacts& facts);

// "m:ss", or "h:mm:ss" from an hour on.
std::string FormatDuration(std::chrono::milliseconds duration);
