#pragma once

#include "ops/folder_items.h"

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
    // The last command's result (CP932), as CommandResultText makes it or in
    // words of the command's own; an empty text says nothing.
    void SetLastResult(std::string text);

    // Each part's text, CP932.
    const std::array<std::string, kPartCount>& Parts() const { return m_parts; }

private:
    std::array<std::string, kPartCount> m_parts;
};

// The widest text a count part ever shows, so the window can give it room once.
std::string WidestCountText(StatusBarText::Part part);
