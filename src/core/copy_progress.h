#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

// What a long copy reports while it runs, and how it learns that the user
// wants it to stop. The copier calls it from its own thread; the window's
// reporter carries the figures to the GUI thread, tests keep them in memory.
class CopyProgress {
public:
    virtual ~CopyProgress() = default;

    // Once, before the first byte.
    virtual void Start(std::uint64_t totalBytes, std::size_t totalFiles) = 0;
    // Before each file; index counts from 0 in the order of the request.
    virtual void FileStarted(std::size_t index, const std::filesystem::path& source) = 0;
    // The bytes of all files copied so far.
    virtual void BytesCopied(std::uint64_t bytesDone) = 0;
    // Asked between chunks; once it answers true the copy stops.
    virtual bool CancelRequested() = 0;
    // Once, after the last file or the cancel.
    virtual void Finished() = 0;
};
