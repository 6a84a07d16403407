#pragma once

#include <map>
#include <string>
#include <string_view>

// The extension table of a folder: lower-case extension to data-file name
// pattern. Both lists are cut at every '/'; a '/' at the very end adds no
// entry, two in a row give an empty one, blanks belong to the entries. The
// extensions pair with the patterns by position; an extension without a
// pattern gets the empty one, and a repeated extension keeps its first pattern.
std::map<std::string, std::string> BuildExtensionTable(std::string_view extensions, std::string_view patterns);
