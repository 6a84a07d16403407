#pragma once

#include "core/copy_progress.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

// A long copy shown on a terminal: one line, rewritten in place, with how far
// the copy is, the file being copied and how many files of how many. It
// offers no cancel of its own; the terminal's Ctrl+C cancels the copy
// (TerminalInteraction).
class TerminalProgress : public CopyProgress {
public:
    // title: CP932, as the window's progress dialog would show it.
    TerminalProgress(std::ostream& out, const std::string& title);

    void Start(std::uint64_t totalBytes, std::size_t totalFiles) override;
    void FileStarted(std::size_t index, const std::filesystem::path& source) override;
    void BytesCopied(std::uint64_t bytesDone) override;
    bool CancelRequested() override { return false; }
    void Finished() override;

private:
    void Show();

    std::ostream& m_out;
    std::string m_title;
    std::uint64_t m_totalBytes = 0;
    std::size_t m_totalFiles = 0;
    std::size_t m_fileIndex = 0;
    std::string m_fileName;
    int m_percent = -1;
    std::size_t m_shownLength = 0;
};
