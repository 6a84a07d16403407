#pragma once

#include "ops/folder_items.h"
#include "ops/outcome.h"
#include "window/command_result.h"

#include <array>
#include <cstddef>
#include <string>

// What the status bar under the window says, part by part: the items of the
// folder shown, how many of them are ticked, and how the last command ended.
// Both windows keep one on their GUI thread and show its parts as they stand.
class StatusBarText {
public:
    enum Part : std::size_t { Items, Ticked, Result, kPartCount };

    // The folder's items as the window shows them now.
    void ShowItems(const FolderItems& items);
    // The last command's result in words of its own (CP932); an empty text says nothing.
    void SetLastResult(std::string text);
    // The last command's result as the command and its outcome give it.
    void SetLastResultOf(CommandKind command, const Outcome& outcome);

    // Each part's text, CP932.
    const std::array<std::string, kPartCount>& Parts() const { return m_parts; }

private:
    std::array<std::string, kPartCount> m_parts;
};

// The widest text a count part ever shows, so the window can give it room once.
std::string WidestCountText(StatusBarText::Part part);
