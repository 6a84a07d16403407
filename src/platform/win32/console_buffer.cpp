#include "platform/win32/console_buffer.h"

#include "platform/win32/wide_text.h"

#include <string_view>

namespace platform {
namespace {

// Held back until this many bytes wait, so that a long listing takes few
// console calls; a flush writes them at once.
constexpr std::size_t kWriteSize = 4096;

// How many of the bytes end on a whole UTF-8 sequence: a lead byte near the
// end whose continuation bytes have not all come yet starts the rest.
// Bytes that are no UTF-8 count as whole, for the conversion to replace.
std::size_t CompleteLength(std::string_view bytes)
{
    for (std::size_t back = 1; back <= 4 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const std::size_t length = (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 1;
        return back < length ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

} // namespace

ConsoleBuffer::ConsoleBuffer(HANDLE console)
    : m_console(console)
{
}

ConsoleBuffer::~ConsoleBuffer()
{
    Write(false);
}

ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type byte)
{
    if (traits_type::eq_int_type(byte, traits_type::eof())) {
        return traits_type::not_eof(byte);
    }
    m_pending.push_back(traits_type::to_char_type(byte));
    if (m_pending.size() >= kWriteSize && !Write(true)) {
        return traits_type::eof();
    }
    return byte;
}

std::streamsize ConsoleBuffer::xsputn(const char* bytes, std::streamsize count)
{
    m_pending.append(bytes, static_cast<std::size_t>(count));
    if (m_pending.size() >= kWriteSize && !Write(true)) {
        return 0;
    }
    return count;
}

int ConsoleBuffer::sync()
{
    return Write(true) ? 0 : -1;
}

bool ConsoleBuffer::Write(bool complete)
{
    const std::size_t length = complete ? CompleteLength(m_pending) : m_pending.size();
    const std::wstring wide = Utf8ToWide(std::string_view(m_pending).substr(0, length));
    m_pending.erase(0, length);
    std::size_t done = 0;
    while (done < wide.size()) {
        DWORD written = 0;
        if (!::WriteConsoleW(m_console, wide.data() + done, static_cast<DWORD>(wide.size() - done), &written,
                             nullptr) ||
            written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

} // namespace platform
