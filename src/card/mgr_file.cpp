#include "card/mgr_file.h"

#include "card/mgr_writer.h"
#include "core/binary_file.h"
#include "core/file_tests.h"
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

MgrFileRead ReadMgrFile(const std::filesystem::path& path, int index, MgrImage& image)
{
    FillEmptyMgrImage(image, index);
    // Read once from start to end: no stream buffer to set up, as a folder of
    // a hundred MGR files is read on every fill.
    platform::InputFile input(path);
    if (!input.IsOpen()) {
        if (!PathExists(path)) {
            return MgrFileRead::Missing;
        }
        LogMgrFailure(SystemText::MgrOpenFailed, path);
        return MgrFileRead::Incomplete;
    }
    if (input.Read(image.data(), image.size()) != static_cast<std::int64_t>(image.size())) {
        LogMgrFailure(SystemText::MgrReadFailed, path);
        return MgrFileRead::Incomplete;
    }
    return MgrFileRead::Whole;
}

CMgrFile::CMgrFile(std::filesystem::path path, bool loaded, bool headerComplete)
    : m_loaded(loaded)
    , m_path(std::move(path))
    , m_headerComplete(headerComplete)
{
}

CMgrFile::CMgrFile(CMgrFile&& other) noexcept
    : m_loaded(other.m_loaded)
    , m_saved(other.m_saved)
    , m_image(other.m_image)
    , m_path(std::move(other.m_path))
    , m_headerComplete(other.m_headerComplete)
{
    // A moved-from path may keep its text, so it is cleared here to keep the source's destructor
    // from writing.
    other.m_path.clear();
    other.m_loaded = false;
}

CMgrFile CMgrFile::CreateFresh(int index, const std::vector<std::uint8_t>& header)
{
    CMgrFile file({}, true, header.size() >= kMgrHeaderSize);
    FillEmptyMgrImage(file.m_image, index);
    const std::size_t headerBytes = std::min(header.size(), kMgrHeaderSize);
    std::copy_n(header.begin(), headerBytes, file.m_image.begin());
    return file;
}

CMgrFile CMgrFile::Load(const std::filesystem::path& path, int index)
{
    CMgrFile file(path, false, true);
    const MgrFileRead read = ReadMgrFile(path, index, file.m_image);
    if (read == MgrFileRead::Missing) {
        LogMgrFailure(SystemText::MgrOpenFailed, path);
    }
    file.m_loaded = read == MgrFileRead::Whole;
    // The card holds what was read: looking at a folder must not write to it,
    // nor cut a longer file to the image.
    file.m_saved = file.m_loaded;
    return file;
}

CMgrFile::~CMgrFile()
{
    // A partly read or unread image would replace the card's file with
    // something the phone never wrote.
    if (m_loaded && !m_path.empty()) {
        Write(m_path);
    }
}

CardMgrFile CMgrFile::CompareWithCard(const std::filesystem::path& path) const
{
    if (!PathExists(path)) {
        return CardMgrFile::Missing;
    }
    CBinaryFile stream(path, "rbS");
    // One byte more than an image tells a longer file from a whole one.
    std::array<std::uint8_t, kMgrImageSize + 1> bytes{};
    if (!stream.IsOpen() || stream.Read(bytes.data(), bytes.size()) != kMgrImageSize) {
        return CardMgrFile::NotWhole;
    }
    return std::equal(m_image.begin(), m_image.end(), bytes.begin()) ? CardMgrFile::Same : CardMgrFile::Differs;
}

CardMgrFile CMgrFile::CompareWithCard(const std::filesystem::path& path, bool differsFromLastKnown) const
{
    if (!differsFromLastKnown) {
        return CompareWithCard(path);
    }
    // A link counts as the file it points to, as PathExists sees it; the
    // replace puts the file in the link's place either way.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return error == std::errc::no_such_file_or_directory ? CardMgrFile::Missing : CardMgrFile::NotWhole;
    }
    return size == kMgrImageSize ? CardMgrFile::Differs : CardMgrFile::NotWhole;
}

bool CMgrFile::IsInUse(int slot) const
{
    return IsMgrSlotInUse(m_image, slot);
}

void CMgrFile::SetInUse(int slot)
{
    if (IsValidMgrSlot(slot)) {
        m_image[MgrSlotOffset(slot) + MgrEntry::kInUseOffset] = MgrEntry::kInUse;
        // Counts as a change even when the byte was already 1.
        m_saved = false;
    }
}

std::string CMgrFile::GetName(int slot) const
{
    return IsValidMgrSlot(slot) ? ReadMgrName(m_image, slot) : std::string();
}

void CMgrFile::SetName(int slot, std::string_view name, int limit)
{
    if (IsValidMgrSlot(slot)) {
        WriteMgrName(m_image, slot, name, limit);
        m_saved = false;
    }
}

bool CMgrFile::Write(const std::filesystem::path& path, const StreamFilter& filter)
{
    platform::RenameSyncs syncs;
    const bool written = Write(path, syncs, filter);
    if (!SyncMgrFolders(syncs, path)) {
        m_saved = false;
        return false;
    }
    return written;
}

bool CMgrFile::Write(const std::filesystem::path& path, platform::RenameSyncs& syncs, const StreamFilter& filter)
{
    if (m_saved) {
        return true;
    }
    if (!m_headerComplete) {
        LogMgrFailure(SystemText::MgrHeaderTooShort, path);
        return false;
    }
    if (!ReplaceMgrFile(path, m_image, syncs, filter)) {
        return false;
    }
    m_saved = true;
    return true;
}
