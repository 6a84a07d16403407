#pragma once

#include <nlohmann/json.hpp>

#include <ostream>

// The JSON text, indented, on a line of its own. A card's file names need
// not be UTF-8 (any bytes on POSIX): what is not becomes U+FFFD, so a
// script still gets a whole document.
void WriteJson(const nlohmann::json& json, std::ostream& out);
