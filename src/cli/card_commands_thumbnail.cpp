/*
 * Makes a thumbnail of one item's data file, saves it as a PNG and prints the sizes. Each step
 * needs the result of the one before, and the first that fails ends the command with a message of
 * its own. The output line comes last, so it appears only once the PNG has been written.
 */
#include "cli/card_commands.h"

#include "cli/cli_program.h"
#include "cli/terminal_text.h"
#include "image/png_encode.h"
#include "image/thumbnail_cache.h"

#include <fstream>

namespace {

std::string PlaceholderText(PlaceholderReason reason)
{
    switch (reason) {
    case PlaceholderReason::NotAPicture:
        return "is no picture";
    case PlaceholderReason::WrongFormat:
        return "is a picture of another format than its extension says";
    case PlaceholderReason::Damaged:
        return "is damaged";
    case PlaceholderReason::TooLarge:
        return "is too large to decode safely";
    // Leaves the switch for the text below, which also serves a value outside the enumeration, so
    // there is a return on each path.
    case PlaceholderReason::Unreadable:
        break;
    }
    return "cannot be read";
}

// Through the user's thumbnail cache, shared with the desktop, when there is one.
ThumbnailResult ThumbnailOf(const ThumbnailRequest& request)
{
    if (const std::optional<ThumbnailCache> cache = ThumbnailCache::ForThisUser()) {
        return cache->Get(request);
    }
    return MakeThumbnail(request.path, request.size);
}

bool WriteWhole(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the failure test must come after it; tested
    // earlier, a full disk could go unnoticed.
    out.close();
    return !out.fail();
}

} // namespace

int CardCommands::Thumbnail(const std::string& folder, int number, const std::string& outFile, bool large)
{
    if (const std::optional<Stop> stop = OpenFolder(folder, CardClaim::Purpose::ReadingOnly)) {
        return Fail(*stop);
    }
    const FolderItem* item = m_view.State().items.Find(number);
    if (!item) {
        return Fail({kCliUsage, "no item " + std::to_string(number) + " in " + folder});
    }
    if (item->dataFile.Empty()) {
        return Fail({kCliFailed, "item " + std::to_string(number) + " has no data file"});
    }
    const ThumbnailResult result = ThumbnailOf({item->dataFile.Path(), large ? ThumbnailSize::Large : ThumbnailSize::Normal});
    const std::string fileName = PathToTerminal(item->dataFile.FileName());
    if (!result.thumbnail) {
        return Fail({kCliFailed, fileName + " " + PlaceholderText(result.reason) + ": no thumbnail"});
    }
    const std::vector<std::uint8_t> png = EncodePng(result.thumbnail->image);
    // The empty PNG is tested first, so a failed encoding leaves an existing file at outFile
    // untouched.
    if (png.empty() || !WriteWhole(ArgumentToPath(outFile), png)) {
        return Fail({kCliFailed, "cannot write " + outFile});
    }
    // A 1600x1200 picture with a 160x120 thumbnail prints 160x120, a tab, 1600x1200, a tab and the
    // file name.
    m_out << result.thumbnail->image.size.width << 'x' << result.thumbnail->image.size.height << '\t'
          << result.thumbnail->pictureSize.width << 'x' << result.thumbnail->pictureSize.height << '\t' << fileName
          << '\n';
    return kCliDone;
}
