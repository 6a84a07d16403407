#include "cli/card_commands.h"

#include "cli/cli_program.h"
#include "cli/terminal_text.h"
#include "core/activity_log.h"
#include "core/text_lines.h"
#include "ops/program_files.h"
#include "platform/platform.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The whole file; nothing when it cannot be opened or read, its code left for
// LastErrorCode. Opened as the C library shares a file, since the window
// keeps writing the log while it runs.
std::optional<std::string> ReadLog(const std::filesystem::path& file)
{
    std::FILE* stream = platform::OpenRegularFileStream(file, "rb");
    if (stream == nullptr) {
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 64 * 1024> buffer;
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), stream)) > 0) {
        bytes.append(buffer.data(), read);
    }
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

int CardCommands::Log()
{
    const std::filesystem::path file = LocateProgramFiles(platform::ProgramDir()).logDir / "log.txt";
    const std::optional<std::string> log = ReadLog(file);
    if (!log) {
        return Fail({kCliFailed, "the log " + PathToTerminal(file) + " could not be read: " +
                                     Cp932ToTerminal(SystemErrorReason(platform::LastErrorCode()))});
    }
    // Each CR LF line on a line of its own, a name's controls shown as TerminalText shows them.
    for (const std::string_view line : SplitLines(*log)) {
        m_out << Cp932ToTerminal(line) << '\n';
    }
    return kCliDone;
}
