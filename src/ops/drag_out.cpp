/*
 * Gives a drag out of the list real files to offer, by copying the chosen items into a temporary
 * folder. One folder object makes its root at the first drag, puts a numbered subfolder below it
 * for each drag, and removes everything when destroyed. Preparing a drag copies only after it got
 * its subfolder.
 */
#include "ops/drag_out.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/folder_items.h"
#include "ops/interaction.h"
#include "ops/pc_folder_copy.h"
#include "ops/private_folder.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

std::vector<int> DragOutNumbers(const FolderItems& items)
{
    std::vector<int> numbers = items.CheckedNumbers();
    if (numbers.empty() && items.Selected()) {
        numbers.push_back(*items.Selected());
    }
    return numbers;
}

DragOutFolder::DragOutFolder(fs::path parent)
    : m_parent(std::move(parent))
{
}

DragOutFolder::~DragOutFolder()
{
    // The root stays empty until a drag needs it. Errors are ignored, as a destructor must not
    // throw.
    if (!m_root.empty()) {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
}

bool DragOutFolder::HoldsAll(const std::vector<fs::path>& paths) const
{
    // Without this check an empty list would pass, since all_of is true for no elements.
    if (m_root.empty() || paths.empty()) {
        return false;
    }
    const fs::path root = m_root.lexically_normal();
    return std::all_of(paths.begin(), paths.end(), [&root](const fs::path& path) {
        // Compares the text of the paths without asking the disk. With root /tmp/d, /tmp/d/2/a.jpg
        // gives 2/a.jpg and counts as inside, while /tmp/x gives ../x and does not.
        const fs::path inside = path.lexically_normal().lexically_relative(root);
        return !inside.empty() && *inside.begin() != "..";
    });
}

std::optional<fs::path> DragOutFolder::NewDragFolder()
{
    if (m_root.empty()) {
        // A failure leaves the root empty, so the next drag tries again.
        m_root = NewPrivateFolder(m_parent, "quillfern-drag-").value_or(fs::path());
        if (m_root.empty()) {
            return std::nullopt;
        }
    }
    const fs::path folder = m_root / std::to_string(++m_drags);
    std::error_code error;
    // Also false when the folder already exists, so a drag never gets one with earlier contents.
    if (!fs::create_directory(folder, error)) {
        return std::nullopt;
    }
    return folder;
}

DragOutFiles PrepareDragOut(const AppState& state, Interaction& ui, DragOutFolder& folder,
                            const std::vector<int>& numbers)
{
    DragOutFiles prepared;
    // The user-folder list shows folders, which are no items' files to offer.
    if (numbers.empty() || ShowsUserFolderList(state)) {
        return prepared;
    }
    const std::optional<fs::path> dragFolder = folder.NewDragFolder();
    if (!dragFolder) {
        const std::string message = Text(SystemText::DragFolderNotMade) + NativePathToCp932Lossy(folder.Where());
        WriteLog(message);
        prepared.outcome.Refuse(message);
        return prepared;
    }
    prepared.files = CopyItemsIntoPcFolder(state, ui, numbers, *dragFolder, prepared.outcome);
    return prepared;
}
