#include "cli/terminal_progress.h"

#include "cli/terminal_text.h"

TerminalProgress::TerminalProgress(std::ostream& out, const std::string& title)
    : m_out(out)
    , m_title(Cp932ToTerminal(title))
{
}

void TerminalProgress::Start(std::uint64_t totalBytes, std::size_t totalFiles)
{
    m_totalBytes = totalBytes;
    m_totalFiles = totalFiles;
    m_percent = 0;
    Show();
}

void TerminalProgress::FileStarted(std::size_t index, const std::filesystem::path& source)
{
    m_fileIndex = index;
    m_fileName = PathToTerminal(source.filename());
    Show();
}

void TerminalProgress::BytesCopied(std::uint64_t bytesDone)
{
    const int percent = m_totalBytes == 0 ? 100 : static_cast<int>(bytesDone * 100 / m_totalBytes);
    // A terminal redrawn for every chunk would slow the copy it reports.
    if (percent != m_percent) {
        m_percent = percent;
        Show();
    }
}

void TerminalProgress::Finished()
{
    m_out << '\n' << std::flush;
}

void TerminalProgress::Show()
{
    std::string line = m_title + ": " + std::to_string(m_percent) + "% (" + std::to_string(m_fileIndex + 1) + "/" +
                       std::to_string(m_totalFiles) + ") " + m_fileName;
    // Spaces over what a longer line before left on the screen; not every
    // Windows console takes the escape that clears to the line's end.
    const std::size_t length = line.size();
    if (length < m_shownLength) {
        line.append(m_shownLength - length, ' ');
    }
    m_shownLength = length;
    m_out << '\r' << line << std::flush;
}
