#include "core/binary_file.h"

#include "platform/platform.h"

#include <optional>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view kCreateNewMode = "wbx";

// Asked only once the stream is open, so the file itself names its volume.
std::size_t BufferSizeFor(const std::filesystem::path& path, std::optional<std::uint32_t> known)
{
    const std::optional<std::uint32_t> clusterSize = known ? known : platform::ClusterSize(path);
    if (!clusterSize || *clusterSize == 0) {
        return BUFSIZ;
    }
    return *clusterSize;
}

} // namespace

CBinaryFile::CBinaryFile(const std::filesystem::path& path, const char* mode, platform::Links links)
    : m_stream(mode == kCreateNewMode ? platform::CreateNewStream(path)
                                      : platform::OpenRegularFileStream(path, mode, links))
    , m_path(path)
{
}

void CBinaryFile::ChooseBuffer()
{
    if (m_bufferChosen) {
        return;
    }
    m_bufferChosen = true;
    // Unbuffered, the C library hands a write over as it comes.
    if (m_wholeWrite && std::setvbuf(m_stream, nullptr, _IONBF, 0) == 0) {
        return;
    }
    // glibc takes the size only together with a buffer; without one it keeps its own of the
    // block size, and a card with larger clusters would get a file in several writes.
    const std::size_t size = BufferSizeFor(m_path, m_clusterSize);
    m_buffer = std::make_unique_for_overwrite<char[]>(size);
    // A refused buffer leaves the C library's own, which works as well.
    if (std::setvbuf(m_stream, m_buffer.get(), _IOFBF, size) != 0) {
        m_buffer.reset();
    }
}

CBinaryFile::~CBinaryFile()
{
    Close();
}

bool CBinaryFile::IsOpen() const
{
    return m_stream != nullptr;
}

bool CBinaryFile::Close()
{
    if (m_stream == nullptr) {
        return true;
    }
    const bool closed = std::fclose(m_stream) == 0;
    m_stream = nullptr;
    return closed;
}

std::size_t CBinaryFile::Read(void* destination, std::size_t count)
{
    if (m_positionLost) {
        return 0;
    }
    ChooseBuffer();
    return std::fread(destination, 1, count, m_stream);
}

std::size_t CBinaryFile::Write(const void* source, std::size_t count)
{
    if (m_positionLost) {
        return 0;
    }
    ChooseBuffer();
    return std::fwrite(source, 1, count, m_stream);
}

void CBinaryFile::Seek(std::int64_t offset, int origin)
{
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin != 0 && origin != 1 && origin != 2) {
        return;
    }
    ChooseBuffer();
    std::fpos_t before{};
    const bool knowsBefore = std::fgetpos(m_stream, &before) == 0;
    if (platform::SeekStream(m_stream, offset, kWhence[origin])) {
        m_positionLost = false;
        return;
    }
    // Microsoft's C library drops its read buffer on a refused seek, which
    // moves the stream on; put back, a later relative seek counts from where
    // the caller left it.
    if (knowsBefore) {
        std::fsetpos(m_stream, &before);
    }
    // The position is not the one the caller asked for, and a read or write
    // there would touch the wrong bytes.
    m_positionLost = true;
}

std::int64_t CBinaryFile::GetLength() const
{
    std::error_code error;
    const std::uintmax_t length = std::filesystem::file_size(m_path, error);
    return error ? -1 : static_cast<std::int64_t>(length);
}

int CBinaryFile::Flush()
{
    ChooseBuffer();
    return std::fflush(m_stream);
}

bool CBinaryFile::FlushToDevice()
{
    if (m_stream == nullptr || Flush() != 0) {
        return false;
    }
    return platform::SyncStream(m_stream);
}

void CBinaryFile::StartWritingOut()
{
    if (m_stream != nullptr) {
        platform::StartWritingOut(m_stream);
    }
}

FilteredFile::FilteredFile(const std::filesystem::path& path, const char* mode, const StreamFilter& filter)
    : m_file(path, mode)
{
    if (m_file.IsOpen() && filter) {
        m_filtered = filter(m_file);
    }
}
