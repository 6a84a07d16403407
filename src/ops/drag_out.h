#pragma once

#include "ops/outcome.h"
#include "ops/private_folder.h"

#include <filesystem>
#include <optional>
#include <vector>

class FolderItems;
class Interaction;
struct AppState;

// The items a drag out of the list carries: the ticked ones, top to bottom,
// or when none is ticked the selected one; none when neither is there.
std::vector<int> DragOutNumbers(const FolderItems& items);

// The private folder on the PC the dragged items are copied into before the
// drag offers them. A file manager may read a dropped file long after the
// drop (Explorer and most Linux file managers copy in the background), so
// the files stay until the window ends, when the folder goes with them.
class DragOutFolder {
public:
    // Makes nothing yet: a run without a drag leaves no trace.
    explicit DragOutFolder(std::filesystem::path parent = SystemTemporaryFolder());
    ~DragOutFolder();
    DragOutFolder(const DragOutFolder&) = delete;
    DragOutFolder& operator=(const DragOutFolder&) = delete;

    // A new empty folder for one drag, so no two drags share a name; nothing
    // when the PC's temporary folder takes none.
    std::optional<std::filesystem::path> NewDragFolder();
    // The folder all drags go under, or before the first the one it is to be made in.
    const std::filesystem::path& Where() const { return m_root.empty() ? m_parent : m_root; }

    // Whether every path lies in a folder of an earlier drag: files that
    // come back to the window are the window's own, not the user's to copy.
    bool HoldsAll(const std::vector<std::filesystem::path>& paths) const;

private:
    std::filesystem::path m_parent;
    std::filesystem::path m_root;
    int m_drags = 0;
};

// The files one drag offers, and what the user is told of the items left out.
struct DragOutFiles {
    std::vector<std::filesystem::path> files;
    Outcome outcome;
};

// Copies the items from the card into a new folder of the drag-out folder,
// under the names save to PC gives them, with its progress and its
// failures; nothing over the user-folder list. Runs on the command worker.
DragOutFiles PrepareDragOut(const AppState& state, Interaction& ui, DragOutFolder& folder,
                            const std::vector<int>& numbers);
