#pragma once

#include <string_view>
#include <vector>

// The lines of a text file's content: CR LF and LF both end a line, a CR
// anywhere else belongs to the line; a last line without an end counts, an
// end at the very end makes no empty line after it.
std::vector<std::string_view> SplitLines(std::string_view content);
