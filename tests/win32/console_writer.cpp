// console_writer PIECE-BYTES UTF8-TEXT-FILE
//
// Writes the file's text to the program's standard output as quillfern-cli
// writes its own, through platform::StandardOutput, in pieces of the given
// size with a flush after each, so that a character can arrive in parts.
// Ends with 0 when every write and flush succeeded, 1 when one failed.

#include "platform/platform.h"
#include "temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        return 2;
    }
    const std::size_t piece = std::max<std::size_t>(1, std::wcstoul(argv[1], nullptr, 10));
    const std::string text = ReadFileBytes(argv[2]);
    std::ostream& out = platform::StandardOutput();
    for (std::size_t start = 0; start < text.size(); start += piece) {
        out.write(text.data() + start, static_cast<std::streamsize>(std::min(piece, text.size() - start)));
        out.flush();
    }
    return out ? 0 : 1;
}
