#include "platform/platform.h"

#include "platform/win32/console_buffer.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

#include <shellapi.h>

#include <iostream>
#include <memory>

namespace platform {
namespace {

struct ConsoleStream {
    explicit ConsoleStream(HANDLE console)
        : buffer(console)
    {
    }

    ConsoleBuffer buffer;
    std::ostream stream{&buffer};
};

// Nothing for a file or a pipe, which keep the C library's stream that
// redirected output has always had.
std::unique_ptr<ConsoleStream> ConsoleStreamFor(DWORD which)
{
    const HANDLE handle = ::GetStdHandle(which);
    return IsConsole(handle) ? std::make_unique<ConsoleStream>(handle) : nullptr;
}

} // namespace

// argv holds the arguments in the ANSI code page, which loses what it cannot
// hold; the command line itself is UTF-16.
std::vector<std::string> Utf8Arguments(int, char**)
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(WideToUtf8(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

std::ostream& StandardOutput()
{
    static const std::unique_ptr<ConsoleStream> console = ConsoleStreamFor(STD_OUTPUT_HANDLE);
    return console ? console->stream : std::cout;
}

// Written at once, and output written before it comes first, as with
// std::cerr and std::cout.
std::ostream& StandardError()
{
    static const std::unique_ptr<ConsoleStream> console = [] {
        std::unique_ptr<ConsoleStream> stream = ConsoleStreamFor(STD_ERROR_HANDLE);
        if (stream) {
            stream->stream.tie(&StandardOutput());
            stream->stream.setf(std::ios::unitbuf);
        } else {
            std::cerr.tie(&StandardOutput());
        }
        return stream;
    }();
    return console ? console->stream : std::cerr;
}

bool StandardErrorIsTerminal()
{
    return IsConsole(::GetStdHandle(STD_ERROR_HANDLE));
}

} // namespace platform
