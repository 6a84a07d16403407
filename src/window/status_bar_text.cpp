/*
 * Turns the folder's item and tick counts into status bar texts, and keeps the last command's
 * result in a part of its own.
 */
#include "window/status_bar_text.h"

#include "core/system_texts.h"
#include "window/command_result.h"

#include <utility>

namespace {

// A folder holds item numbers up to 9999.
constexpr std::size_t kMostItems = 10000;

} // namespace

void StatusBarText::ShowItems(const FolderItems& items)
{
    m_parts[Items] = TextWithCount(SystemText::StatusItems, items.Size());
    m_parts[Ticked] = TextWithCount(SystemText::StatusTicked, items.CheckedNumbers().size());
}

void StatusBarText::SetLastResult(std::string text)
{
    m_parts[Result] = std::move(text);
}

std::string WidestCountText(StatusBarText::Part part)
{
    // Any part but Ticked gets the items text, so this has no meaning for Result.
    return TextWithCount(part == StatusBarText::Ticked ? SystemText::StatusTicked : SystemText::StatusItems, kMostItems);
}
