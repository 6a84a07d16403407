#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The name dialog's note on the bytes the phone keeps, with the limit filled in; UTF-8.
std::string NewNameLengthNoteText(std::int32_t maxNameLength);
// Whether a name of that many CP932 bytes is longer than the phone keeps, so the note shows.
bool NewNameIsTooLong(std::size_t cp932Bytes, std::int32_t maxNameLength);
// Why OK keeps the dialog open on a name of that many CP932 bytes, UTF-8; nothing
// when it may close. An empty name would show as a blank line in the phone's
// list, which making a user folder refuses too.
std::optional<std::string> NewNameRefusal(std::size_t cp932Bytes);
// The dialog's height in dialog units, grown while the note shows.
int NewNameDialogHeight(bool noteShown);
