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

// Whether the preview of one shows the other as it is: the same data file with
// the same size and times. A tick or a new name changes nothing shown, and
// must not stop a sound that plays.
bool SamePreview(const FolderItem* next, const std::optional<FolderItem>& shown);

// Whether the item's data file is one the player should open.
bool OffersPlayback(const std::optional<FolderItem>& item);
// The data file the preview decodes as a picture, if the item has one.
std::optional<std::filesystem::path> PictureToDecode(const std::optional<FolderItem>& item);
// Whether play and stop are on: a playable item the player did not refuse.
bool CanPlay(const std::optional<FolderItem>& item, const PreviewFacts& facts);

// The preview's lines (CP932): the picture's width × height or the playing
// time (or that it cannot be played), the file's size, the data file's name
// and its list date. Empty for an item without a data file.
std::string PreviewText(const FolderItem& item, const PreviewFacts& facts);

// "m:ss", or "h:mm:ss" from an hour on.
std::string FormatDuration(std::chrono::milliseconds duration);
