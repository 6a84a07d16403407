#include "core/cp932_backend.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>

namespace {

// One iconv descriptor for one direction; a descriptor is not safe to share between threads.
class IconvConverter {
public:
    IconvConverter(const char* toCode, const char* fromCode) : m_descriptor(::iconv_open(toCode, fromCode)) {}
    ~IconvConverter()
    {
        if (IsOpen()) {
            ::iconv_close(m_descriptor);
        }
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    std::optional<std::string> Convert(std::string_view input) const
    {
        if (!IsOpen()) {
            return std::nullopt;
        }
        // Clears the shift state a failed earlier call may have left behind.
        ::iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr);
        std::string output(input.size() * 2 + 16, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        std::size_t produced = 0;
        while (true) {
            char* out = output.data() + produced;
            std::size_t outLeft = output.size() - produced;
            const std::size_t result = ::iconv(m_descriptor, &in, &inLeft, &out, &outLeft);
            produced = output.size() - outLeft;
            if (result != static_cast<std::size_t>(-1)) {
                break;
            }
            if (errno != E2BIG) {
                return std::nullopt; // EILSEQ or an incomplete sequence at the end
            }
            output.resize(output.size() * 2);
        }
        output.resize(produced);
        return output;
    }

private:
    bool IsOpen() const { return m_descriptor != reinterpret_cast<iconv_t>(-1); }

    iconv_t m_descriptor;
};

} // namespace

namespace cp932_backend {

std::optional<std::string> EncodeUtf8AsCp932(std::string_view utf8)
{
    thread_local const IconvConverter converter("CP932", "UTF-8");
    return converter.Convert(utf8);
}

std::optional<std::string> DecodeCp932AsUtf8(std::string_view cp932)
{
    thread_local const IconvConverter converter("UTF-8", "CP932");
    return converter.Convert(cp932);
}

std::optional<std::string> DecodeLocaleTextAsUtf8(std::string_view text)
{
    // The locale may change while the program runs, so the codeset is looked up each time.
    const IconvConverter converter("UTF-8", ::nl_langinfo(CODESET));
    return converter.Convert(text);
}

} // namespace cp932_backend
