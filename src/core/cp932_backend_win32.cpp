/*
 * Recodes text between two code pages by way of UTF-16, as Win32 has no direct conversion. Each
 * step either converts its whole input or gives nullopt, which ends the conversion.
 */
#include "core/cp932_backend.h"

#include <windows.h>

namespace {

constexpr UINT kCp932 = 932;

// Calls the system twice, first without a buffer to measure and then to fill. The CP932 bytes 81
// AC, for example, measure as one wide character.
std::optional<std::wstring> ToWide(UINT codePage, std::string_view text)
{
    // The system function reports failure for a zero length, so an empty text would otherwise look
    // invalid.
    if (text.empty()) {
        return std::wstring();
    }
    const int inputSize = static_cast<int>(text.size());
    const int wideSize = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), inputSize, nullptr, 0);
    if (wideSize <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), inputSize, wide.data(), wideSize);
    return wide;
}

// UTF-8 and UTF-7 refuse the default-character arguments, so only other code pages ask for them.
std::optional<std::string> FromWide(UINT codePage, const std::wstring& wide)
{
    if (wide.empty()) {
        return std::string();
    }
    const bool isUtf8 = codePage == CP_UTF8;
    // For UTF-8 the flag makes unpaired surrogates fail. For other pages it stops similar-looking
    // characters from being substituted, so the default character is used and reported instead.
    const DWORD flags = isUtf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultArgument = isUtf8 ? nullptr : &usedDefault;
    const int wideSize = static_cast<int>(wide.size());
    const int size = ::WideCharToMultiByte(codePage, flags, wide.data(), wideSize, nullptr, 0, nullptr,
                                           usedDefaultArgument);
    // A substituted default character still gives a positive size, so the size alone would not
    // reveal the loss.
    if (size <= 0 || usedDefault) {
        return std::nullopt;
    }
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(codePage, flags, wide.data(), wideSize, narrow.data(), size, nullptr, usedDefaultArgument);
    return narrow;
}

std::optional<std::string> Recode(UINT fromCodePage, UINT toCodePage, std::string_view text)
{
    const std::optional<std::wstring> wide = ToWide(fromCodePage, text);
    return wide ? FromWide(toCodePage, *wide) : std::nullopt;
}

} // namespace

namespace cp932_backend {

std::optional<std::string> EncodeUtf8AsCp932(std::string_view utf8)
{
    return Recode(CP_UTF8, kCp932, utf8);
}

std::optional<std::string> DecodeCp932AsUtf8(std::string_view cp932)
{
    return Recode(kCp932, CP_UTF8, cp932);
}

std::optional<std::string> DecodeLocaleTextAsUtf8(std::string_view text)
{
    // The C library writes strftime output in the ANSI code page.
    return Recode(CP_ACP, CP_UTF8, text);
}

} // namespace cp932_backend
