/*
 * Sorts data files into picture, playable or neither by extension alone, and builds the lines of
 * text that describe an item. PreviewKindOf makes the choice; OffersPlayback and PictureToDecode
 * ask it on behalf of an item that has a data file, and CanPlay adds what the player found out.
 * PreviewText joins the learnt facts, where there are some, with the item's own size, file name
 * and date.
 */
#include "window/preview_text.h"

#include "config/ascii_case.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "image/picture_extension.h"
#include "ops/item_texts.h"

#include <boost/format.hpp>

#include <array>
#include <string_view>

namespace {

// What a PC's player may decode; whether it does is the player's to say.
constexpr std::array<std::string_view, 16> kPlayableExtensions = {
    ".wav", ".mid", ".midi", ".mp3", ".m4a", ".aac", ".amr", ".ogg",
    ".wma", ".mmf", ".3gp", ".3g2", ".mp4", ".avi", ".mpg", ".wmv",
};

bool IsPlayableExtension(const std::string& extension)
{
    // The table holds lower case with the dot, so ".MP3" has to become ".mp3" before the
    // comparison.
    const std::string lower = ToLowerAscii(extension);
    for (std::string_view known : kPlayableExtensions) {
        if (lower == known) {
            return true;
        }
    }
    return false;
}

std::string TwoDigits(long long value)
{
    // Keeps the last two digits only: 7 gives "07", while 125 would give "25". The value must not
    // be negative.
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10);
}

} // namespace

PreviewKind PreviewKindOf(const std::filesystem::path& dataFile)
{
    if (HasPictureExtension(dataFile)) {
        return PreviewKind::Picture;
    }
    return IsPlayableExtension(NativePathToCp932Lossy(dataFile.extension())) ? PreviewKind::Playable : PreviewKind::Other;
}

bool SamePreview(const FolderItem* next, const std::optional<FolderItem>& shown)
{
    // With either side missing, they match only if both are; past this check both can be read.
    if (next == nullptr || !shown) {
        return next == nullptr && !shown;
    }
    return next->number == shown->number && next->dataFile == shown->dataFile && next->size == shown->size
           && next->times == shown->times;
}

bool OffersPlayback(const std::optional<FolderItem>& item)
{
    return item && !item->dataFile.Empty() && PreviewKindOf(item->dataFile.FileName()) == PreviewKind::Playable;
}

std::optional<std::filesystem::path> PictureToDecode(const std::optional<FolderItem>& item)
{
    const bool picture = item && !item->dataFile.Empty() && PreviewKindOf(item->dataFile.FileName()) == PreviewKind::Picture;
    return picture ? std::optional(item->dataFile.Path()) : std::nullopt;
}

bool CanPlay(const std::optional<FolderItem>& item, const PreviewFacts& facts)
{
    return OffersPlayback(item) && !facts.unplayable;
}

std::string FormatDuration(std::chrono::milliseconds duration)
{
    // The cast drops the part of a second: 3725900 ms become 3725 s, so 1 hour, 3725 / 60 % 60 = 2
    // minutes and 5 seconds, shown as "1:02:05"; 59999 ms show as "0:59".
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    const long long hours = seconds / 3600;
    const long long minutes = seconds / 60 % 60;
    const std::string rest = TwoDigits(seconds % 60);
    return hours > 0 ? std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + rest
                     : std::to_string(minutes) + ":" + rest;
}

std::string PreviewText(const FolderItem& item, const PreviewFacts& facts)
{
    if (item.dataFile.Empty()) {
        return {};
    }
    std::string text;
    if (facts.pictureSize) {
        text += boost::str(boost::format(Text(SystemText::PreviewPictureSize)) % facts.pictureSize->width
                           % facts.pictureSize->height)
                + "\n";
    }
    // A refusal by the player wins over a duration, so the two lines never show together.
    if (facts.unplayable) {
        text += Text(SystemText::PreviewUnplayable) + "\n";
    } else if (facts.duration) {
        text += boost::str(boost::format(Text(SystemText::PreviewDuration)) % FormatDuration(*facts.duration)) + "\n";
    }
    return text + FormatKilobytes(item.size) + "\n" + NativePathToCp932Lossy(item.dataFile.FileName()) + "\n"
           + FormatListDate(ListTime(item.times));
}
