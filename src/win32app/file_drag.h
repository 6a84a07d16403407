#pragma once

#include <windows.h>

#include <objidl.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

// Files offered to a drop target (Explorer, the desktop) by an OLE drag:
// a data object carrying them as CF_HDROP, the one format every file
// manager on Windows takes, and a drop source that copies on release.
class FileDrag {
public:
    // A data object holding the files' full paths; its reference is the caller's.
    static IDataObject* MakeDataObject(const std::vector<std::filesystem::path>& files);

    // Runs the drag while the left mouse button is held, and returns once it
    // has been let go; nothing happens when the button is up already. Tests
    // take the data object in its place.
    static void Run(const std::vector<std::filesystem::path>& files);
    // The next Run hands its data object to the hook instead of dragging.
    static void setNextDrag(std::function<void(IDataObject&)> hook);

private:
    static std::optional<std::function<void(IDataObject&)>> s_nextDrag;
};
