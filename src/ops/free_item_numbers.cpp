#include "ops/free_item_numbers.h"

#include "card/data_file_index.h"
#include "card/mgr_image.h"
#include "ops/folder_items.h"

FreeItemNumbers::FreeItemNumbers(const FolderItems& items, const DataFileIndex& folderFiles)
    : m_used(kFolderItemLimit, false)
{
    for (const FolderItem& item : items.All()) {
        const int number = item.number;
        if (number >= 0 && number < kFolderItemLimit) {
            m_used[static_cast<std::size_t>(number)] = true;
        }
    }
    for (int number = 0; number < kFolderItemLimit; ++number) {
        if (folderFiles.HasFileFor(number)) {
            m_used[static_cast<std::size_t>(number)] = true;
        }
    }
}

int FreeItemNumbers::Take()
{
    // Numbers only ever become used, so the lowest free one never moves down.
    while (m_next < kFolderItemLimit && m_used[static_cast<std::size_t>(m_next)]) {
        ++m_next;
    }
    // With 0, 1 and 3 used, successive calls give 2, 4, 5.
    return m_next < kFolderItemLimit ? m_next++ : kFolderItemLimit;
}

int FreeItemNumbers::TakePreferring(int number)
{
    if (number >= 0 && number < kFolderItemLimit && !m_used[static_cast<std::size_t>(number)]) {
        m_used[static_cast<std::size_t>(number)] = true;
        return number;
    }
    return Take();
}
