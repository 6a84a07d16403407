#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The name dialog's note on the bytes the phone keeps, with the limit filled in; UTF-8.
std::string NewNameLengthNoteText(std::int32_t maxNameLength);
// Whether a name of that many CP932 bytes is longer than the phone keeps, so the note shows.
bool NewNameIsTooLong(std::size_t cp932Bytes, std::int32_t maxNameLength);
// The dialog's height in dialog units, grown while the note shows.
int NewNameDialogHeight(bool noteShown);
