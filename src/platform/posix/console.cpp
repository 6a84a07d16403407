#include "platform/platform.h"

#include <unistd.h>

#include <iostream>

namespace platform {

std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// The terminal shows the bytes it is given.
std::ostream& StandardOutput()
{
    return std::cout;
}

std::ostream& StandardError()
{
    return std::cerr;
}

bool StandardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace platform
