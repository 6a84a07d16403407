#include "platform/platform.h"

#include <unistd.h>

namespace platform {

std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// The terminal shows the bytes it is given.
void UseUtf8Console()
{
}

bool StandardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace platform
