#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a field that keeps only CP932 says when it refuses a text: the
// message naming each character CP932 cannot hold (UTF-8, since those
// characters cannot be written in CP932), or nothing when the text is whole
// CP932. Both windows show it beside the field that refused the text.
std::optional<std::string> Cp932RefusalMessage(std::string_view refusedUtf8);
