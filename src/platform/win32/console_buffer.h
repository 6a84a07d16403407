#pragma once

#include "platform/win32/windows_api.h"

#include <streambuf>
#include <string>

namespace platform {

// UTF-8 text for a console, written there in UTF-16 (WriteConsoleW), which
// the console shows whatever its code page: bytes handed over as they are
// would be read in that code page. The bytes of a character split across
// writes wait for the rest, as half a character cannot be converted. A
// failed write fails the stream's write or flush, so it goes bad.
class ConsoleBuffer : public std::streambuf {
public:
    // The handle stays the caller's, open while the buffer is used.
    explicit ConsoleBuffer(HANDLE console);
    ~ConsoleBuffer() override;
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

protected:
    int_type overflow(int_type byte) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    // Writes the pending characters, all of them or only the complete ones.
    bool Write(bool complete);

    HANDLE m_console;
    std::string m_pending;
};

// Whether the handle is a console's screen buffer rather than a file or a pipe.
bool IsConsole(HANDLE handle);

} // namespace platform
