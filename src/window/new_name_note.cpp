#include "window/new_name_note.h"

#include "core/text_replace.h"
#include "window/new_name_dialog_template.h"

std::string NewNameLengthNoteText(std::int32_t maxNameLength)
{
    std::string text(kNewNameLengthNote);
    ReplaceAll(text, "%1", std::to_string(maxNameLength));
    return text;
}

bool NewNameIsTooLong(std::size_t cp932Bytes, std::int32_t maxNameLength)
{
    return maxNameLength < 0 || cp932Bytes > static_cast<std::size_t>(maxNameLength);
}

int NewNameDialogHeight(bool noteShown)
{
    return kNewNameDialogHeight + (noteShown ? kNewNameNoteGrowth : 0);
}
