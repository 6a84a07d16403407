#pragma once

#include "card/mgr_image.h"
#include "core/binary_file.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CFolderDef;
class MgrBackups;

// What a commit keeps of one row of the item list.
struct ItemRecord {
    int number = 0;
    std::string name;
};

// What a folder's MGR files held, by index, when they were last read or
// written; a file whose state is unsure has no digest here.
struct KnownMgrFiles {
    std::map<int, MgrImageDigest> digests;
    // Files replaced by a commit whose folder sync then failed: their new
    // bytes may show now and be lost at a power cut, so the next commit
    // writes them whatever the card shows.
    std::set<int> unsynced;
};

struct FolderCommitResult {
    // The indexes of the MGR files that hold records; after a failure also
    // every former one, so a later commit still empties those left behind.
    std::set<int> filesWithRecords;
    // False when any MGR file that needed a write was not written.
    bool written = true;
};

// Rebuilds the folder's MGR files from the records: every file that holds a
// record, the file with index 0 always, and every file of formerFiles (then
// empty, so entries deleted from the list do not come back). A file whose
// card copy already holds exactly the new image is left untouched; known
// spares reading back a file whose new image differs from what it held, and
// is kept up to date. Before the first replacement, backups is asked for a
// copy of the folder's files. The folder is synced once, after its last
// replace; the commit is written only once that sync succeeded.
// Records numbered outside 0 to 9999 have no MGR slot; they are left out
// with one log line. A folder without usable MGR paths is not written.
// The filter is for tests.
FolderCommitResult WriteFolderItems(const CFolderDef& folder, std::vector<ItemRecord> records,
                                    const std::set<int>& formerFiles, MgrBackups& backups,
                                    const StreamFilter& filter = {});
FolderCommitResult WriteFolderItems(const CFolderDef& folder, std::vector<ItemRecord> records,
                                    const std::set<int>& formerFiles, MgrBackups& backups, KnownMgrFiles& known,
                                    const StreamFilter& filter = {});
