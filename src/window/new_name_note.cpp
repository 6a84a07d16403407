/*
 * Works out the name dialog's length note, its refusal of an empty name and its height.
 */
#include "window/new_name_note.h"

#include "core/cp932.h"
#include "core/system_texts.h"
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
    // The sign is tested first, since -1 cast to size_t would become huge and let every name pass.
    return maxNameLength < 0 || cp932Bytes > static_cast<std::size_t>(maxNameLength);
}

std::optional<std::string> NewNameRefusal(std::size_t cp932Bytes)
{
    // Only an empty name is refused; length plays no part here.
    if (cp932Bytes > 0) {
        return std::nullopt;
    }
    return Cp932ToUtf8Lossy(Text(SystemText::NameEmpty));
}

int NewNameDialogHeight(bool noteShown)
{
    // 38 units without the note, 48 with it.
    return kNewNameDialogHeight + (noteShown ? kNewNameNoteGrowth : 0);
}
