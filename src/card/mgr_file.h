#pragma once

#include "card/mgr_image.h"
#include "core/binary_file.h"
#include "platform/platform.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// How the card's copy of an MGR file stands against an image.
enum class CardMgrFile {
    Same,      // whole, with exactly the image's bytes
    Differs,   // whole, with other bytes
    Missing,
    NotWhole,  // shorter or longer than an MGR file, or unreadable
};

// How reading a card's MGR file went.
enum class MgrFileRead {
    Whole,
    // Not opened, or not read to its end: logged, and what was read is kept.
    Incomplete,
    // Nothing at the path, a link pointing nowhere included; nothing logged.
    Missing,
};

// Reads the card's MGR file of the index into image; bytes not read are
// those of the index's empty image.
MgrFileRead ReadMgrFile(const std::filesystem::path& path, int index, MgrImage& image);

// One MGR file in memory for one pass over a card folder. An image loaded
// from the card is written back to it when the object goes away, but only
// once it has been changed; a fresh image is written only where its owner
// calls Write.
class CMgrFile {
public:
    using Image = MgrImage;

    // The empty image of the index under the first 32 header bytes; bytes past
    // the 32nd are ignored. With fewer than 32, Write refuses the image, since
    // the phone would read a header nobody chose.
    static CMgrFile CreateFresh(int index, const std::vector<std::uint8_t>& header);
    // Reads the card file; a failure to open or a short read is logged and
    // leaves the object not loaded, and such an object never writes back.
    static CMgrFile Load(const std::filesystem::path& path, int index);

    // Hands the write-back over to the new object; the source writes nothing.
    CMgrFile(CMgrFile&& other) noexcept;
    CMgrFile(const CMgrFile&) = delete;
    CMgrFile& operator=(const CMgrFile&) = delete;
    CMgrFile& operator=(CMgrFile&&) = delete;
    ~CMgrFile();

    bool IsLoaded() const { return m_loaded; }

    // Slots outside 0 to 99 read as free and nameless and are never changed.
    bool IsInUse(int slot) const;
    void SetInUse(int slot);
    std::string GetName(int slot) const;
    // Stores the CP932 name cut to limit bytes (negative: no limit of the
    // caller's), never more than 72 and never inside a double-byte character.
    void SetName(int slot, std::string_view name, int limit);

    // Replaces the card file at path by the image without ever leaving a
    // partial file; true at once when nothing changed since the last write
    // or the read. The filter is for tests.
    bool Write(const std::filesystem::path& path, const StreamFilter& filter = {});
    // The same, with the folder's sync left to syncs (see ReplaceMgrFile).
    bool Write(const std::filesystem::path& path, platform::RenameSyncs& syncs, const StreamFilter& filter = {});

    const Image& GetImage() const { return m_image; }

    CardMgrFile CompareWithCard(const std::filesystem::path& path) const;
    // The same, told whether the image is known to differ from what the
    // card's file held when last read or written. Such an image needs its
    // write whatever the card holds now, so only whether the file is whole is
    // asked of the card, without reading it; any other is compared with the
    // card's bytes, since the card may have changed meanwhile.
    CardMgrFile CompareWithCard(const std::filesystem::path& path, bool differsFromLastKnown) const;

private:
    CMgrFile(std::filesystem::path path, bool loaded, bool headerComplete);

    bool m_loaded;
    bool m_saved = false;
    Image m_image{};
    std::filesystem::path m_path;
    bool m_headerComplete;
};
