#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

// A byte stream over a whole file. The interface lets a test put a stream
// that fails on purpose where a file would be.
class CBinaryStream {
public:
    virtual ~CBinaryStream() = default;

    virtual bool IsOpen() const = 0;
    // False when the last buffered data could not be written; closing a
    // closed stream does nothing and succeeds.
    virtual bool Close() = 0;
    virtual std::size_t Read(void* destination, std::size_t count) = 0;
    virtual std::size_t Write(const void* source, std::size_t count) = 0;
    // origin: 0 start, 1 current position, 2 end; any other origin does nothing.
    // A move the stream refuses leaves the position where it was, and reads
    // and writes then take nothing until a later seek succeeds.
    virtual void Seek(std::int64_t offset, int origin) = 0;
    virtual std::int64_t GetLength() const = 0;
    virtual int Flush() = 0;
};

// What the bytes of a file go through on their way to it. Tests put a stream
// in between that fails on purpose; by default (an empty filter) the bytes go
// straight into the file.
using StreamFilter = std::function<std::unique_ptr<CBinaryStream>(CBinaryStream& file)>;

// A C library stream whose buffer is one cluster of the file's volume, so the
// card sees whole-cluster writes.
class CBinaryFile final : public CBinaryStream {
public:
    // A failed open leaves the object closed and reports nothing. "rb",
    // "r+b" (with 'S' for sequential reading) and "wb" open a regular file
    // only, as platform::OpenRegularFileStream does, a link only when told to
    // follow it; "wbx" creates a new file and fails when the name exists, as
    // a symbolic link too.
    CBinaryFile(const std::filesystem::path& path, const char* mode,
                platform::Links links = platform::Links::Refuse);
    ~CBinaryFile() override;
    CBinaryFile(const CBinaryFile&) = delete;
    CBinaryFile& operator=(const CBinaryFile&) = delete;

    bool IsOpen() const override;
    bool Close() override;
    std::size_t Read(void* destination, std::size_t count) override;
    std::size_t Write(const void* source, std::size_t count) override;
    void Seek(std::int64_t offset, int origin) override;
    // The length on disk, not counting data still in the stream's buffer;
    // -1 when the stored path cannot be queried.
    std::int64_t GetLength() const override;
    int Flush() override;

    // Flushes the stream and asks the system to put the data on the device;
    // true when both succeed.
    bool FlushToDevice();
    // Starts putting what the stream handed the system so far on the device, without waiting.
    void StartWritingOut();

    // Spares asking the volume for its cluster size, where the caller knows
    // it; counts only before the first read, write, seek or flush.
    void KnowClusterSize(std::optional<std::uint32_t> clusterSize) { m_clusterSize = clusterSize; }
    // The caller hands the whole file over in one write: the stream keeps no
    // buffer then, and the file gets it in one call, never more pieces than
    // a cluster buffer would make. Counts only before the first read, write,
    // seek or flush.
    void KnowWholeWrite() { m_wholeWrite = true; }

private:
    // The C library allows one buffer choice, before the first operation.
    void ChooseBuffer();

    // The stream's buffer, once chosen; the stream is closed before it goes.
    std::unique_ptr<char[]> m_buffer;
    std::FILE* m_stream = nullptr;
    std::filesystem::path m_path;
    std::optional<std::uint32_t> m_clusterSize;
    bool m_bufferChosen = false;
    bool m_wholeWrite = false;
    bool m_positionLost = false;
};

// A file together with the stream its bytes go through: the filter's stream
// when a filter was given, else the file itself.
class FilteredFile {
public:
    FilteredFile(const std::filesystem::path& path, const char* mode, const StreamFilter& filter);

    bool IsOpen() const { return m_file.IsOpen(); }
    // Only while open.
    CBinaryStream& Stream() { return m_filtered ? *m_filtered : static_cast<CBinaryStream&>(m_file); }
    CBinaryFile& File() { return m_file; }

private:
    CBinaryFile m_file;
    std::unique_ptr<CBinaryStream> m_filtered;
};
