#include "ops/card_check.h"

#include "card/card_folder_names.h"
#include "card/data_file_index.h"
#include "card/folder_commit.h"
#include "card/mgr_backups.h"
#include "card/mgr_image.h"
#include "card/mgr_writer.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/binary_file.h"
#include "core/cp932.h"
#include "core/file_copier.h"
#include "core/file_tests.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "ops/card_user_folders.h"
#include "ops/collect_files.h"
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 2> kStagingFileNames{kMgrStagingFileName, kCopyStagingFileName};

struct Card {
    const CIniFile& modelDef;
    fs::path root;
};

// One in-use slot as the card holds it.
struct Entry {
    int number = 0;
    std::uint32_t storedNumber = 0;
    std::string name;
    fs::path mgrFile;
};

// A file that stands for an item: a data file of a card folder, or a user
// folder of the user-folder list.
struct ItemFile {
    fs::path path;
    // Whether a repair may register it when no entry does: a data file
    // must have an extension of the folder's table.
    bool registrable = true;
};

struct FolderState {
    std::vector<CardFinding> findings;
    // From every MGR file present, gaps or not, in ascending number.
    std::vector<Entry> entries;
    std::map<int, ItemFile> itemFiles;
    std::set<int> presentMgrFiles;
};

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

// The image as far as the file gives it, over an empty one; how many bytes
// the file gave, one more than an image when it is longer.
std::size_t ReadMgrBytes(const fs::path& path, int index, MgrImage& image)
{
    std::array<std::uint8_t, kMgrImageSize + 1> bytes{};
    CBinaryFile stream(path, "rbS");
    const std::size_t read = stream.IsOpen() ? stream.Read(bytes.data(), bytes.size()) : 0;
    FillEmptyMgrImage(image, index);
    std::copy_n(bytes.begin(), std::min(read, kMgrImageSize), image.begin());
    return read;
}

std::uint32_t StoredNumber(const MgrImage& image, int slot)
{
    const std::size_t at = MgrSlotOffset(slot) + MgrEntry::kNumberOffset;
    return (std::uint32_t{image[at]} << 24) | (std::uint32_t{image[at + 1]} << 16) | (std::uint32_t{image[at + 2]} << 8)
        | std::uint32_t{image[at + 3]};
}

// Every present file is read, also past a missing one, so that a repair can
// bring back the items readers no longer reach.
void ReadMgrFiles(const CFolderDef& folder, const std::vector<fs::path>& mgrPaths, const CardFolderNames& names,
                  FolderState& state)
{
    const bool headerKnown = folder.m_header.size() >= kMgrHeaderSize;
    bool missingSeen = false;
    for (int index = 0; index < static_cast<int>(mgrPaths.size()); ++index) {
        const fs::path path = names.Find(mgrPaths[static_cast<std::size_t>(index)]);
        if (!PathExists(path)) {
            missingSeen = true;
            continue;
        }
        state.presentMgrFiles.insert(index);
        MgrImage image;
        const std::size_t read = ReadMgrBytes(path, index, image);
        const std::size_t entriesBefore = state.entries.size();
        // A slot cut off by the end of the file is not trusted, not even its name.
        for (int slot = 0; slot < kMgrSlotCount && MgrSlotOffset(slot) + MgrEntry::kSize <= read; ++slot) {
            if (image[MgrSlotOffset(slot) + MgrEntry::kInUseOffset] == MgrEntry::kInUse) {
                state.entries.push_back(
                    {index * kMgrSlotCount + slot, StoredNumber(image, slot), ReadMgrName(image, slot), path});
            }
        }
        // An empty file behind a gap hides no item; a repair leaves it there
        // rather than writing the gap's files that no entry needs.
        if (missingSeen && state.entries.size() > entriesBefore) {
            state.findings.push_back({CardFault::MgrChainBroken, -1, path, {}});
        }
        if (read != kMgrImageSize) {
            state.findings.push_back({CardFault::MgrNotWhole, -1, path, {}});
        }
        if (headerKnown && read >= kMgrHeaderSize
            && !std::equal(image.begin(), image.begin() + kMgrHeaderSize, folder.m_header.begin())) {
            state.findings.push_back({CardFault::MgrHeaderDiffers, -1, path, {}});
        }
    }
}

std::map<int, ItemFile> DataFilesOf(const CFolderDef& folder, const DataFileIndex& dataFiles)
{
    std::map<int, ItemFile> files;
    for (int number = 0; number < kFolderItemLimit; ++number) {
        if (dataFiles.HasFileFor(number)) {
            fs::path path = dataFiles.Find(number);
            const bool registrable = folder.AcceptsFile(path);
            files.emplace(number, ItemFile{std::move(path), registrable});
        }
    }
    return files;
}

// The user folders on the card: that of every entry that has one, and every
// folder named as the model names a user folder that no entry registers.
std::map<int, ItemFile> UserFoldersOf(const Card& card, const std::vector<Entry>& entries)
{
    std::map<int, ItemFile> folders;
    std::set<int> registered;
    for (const Entry& entry : entries) {
        registered.insert(entry.number);
        fs::path path = UserFolderPath(card.modelDef, card.root, entry.number);
        if (IsFolder(path)) {
            folders.emplace(entry.number, ItemFile{std::move(path), true});
        }
    }
    for (auto& [number, path] : UnregisteredUserFolders(card.modelDef, card.root, registered)) {
        folders.emplace(number, ItemFile{std::move(path), true});
    }
    return folders;
}

void AddEntryFindings(const CFolderDef& folder, FolderState& state)
{
    std::map<std::uint32_t, int> storedCount;
    std::set<int> registered;
    for (const Entry& entry : state.entries) {
        ++storedCount[entry.storedNumber];
        registered.insert(entry.number);
    }
    const auto limit = static_cast<std::size_t>(std::max(folder.m_maxNameLength, 0));
    for (const Entry& entry : state.entries) {
        const auto add = [&](CardFault fault, std::int64_t storedNumber = -1) {
            state.findings.push_back({fault, entry.number, entry.mgrFile, entry.name, storedNumber});
        };
        if (!state.itemFiles.contains(entry.number)) {
            add(CardFault::DanglingEntry);
        }
        if (entry.storedNumber >= static_cast<std::uint32_t>(kFolderItemLimit)) {
            add(CardFault::NumberOutOfRange, entry.storedNumber);
        } else if (entry.storedNumber != static_cast<std::uint32_t>(entry.number)
                   && storedCount[entry.storedNumber] > 1) {
            add(CardFault::DuplicateNumber, entry.storedNumber);
        }
        if (entry.name.size() > limit) {
            add(CardFault::NameTooLong);
        }
    }
    for (const auto& [number, file] : state.itemFiles) {
        if (file.registrable && !registered.contains(number)) {
            // Named exactly as a transfer names the item of a new file.
            state.findings.push_back({CardFault::OrphanFile, number, file.path, FileTitleOf(file.path)});
        }
    }
}

FolderState LookAtFolder(const Card& card, const CFolderDef& folder, bool userFolderList)
{
    FolderState state;
    const fs::path folderPath = folder.GetFolderPath();
    if (folderPath.empty()) {
        return state;
    }
    const std::vector<fs::path> mgrPaths = folder.GetMgrFilePaths(kMgrFileCount);
    std::vector<fs::path> wanted = mgrPaths;
    for (const char* staging : kStagingFileNames) {
        wanted.push_back(folderPath / staging);
    }
    // One reading of the folder gives the data files and the names of the MGR and staging files.
    CardFolderNames names(folderPath, wanted);
    const DataFileIndex dataFiles(folder, [&](platform::NativeName name) { names.Add(name); });

    ReadMgrFiles(folder, mgrPaths, names, state);
    state.itemFiles = userFolderList ? UserFoldersOf(card, state.entries) : DataFilesOf(folder, dataFiles);
    AddEntryFindings(folder, state);
    for (const char* staging : kStagingFileNames) {
        const fs::path path = names.Find(folderPath / staging);
        // A folder (or anything) under a staging name stops every copy or replace in the folder.
        if (!path.empty() && platform::EntryKindOf(path) != platform::EntryKind::Missing) {
            state.findings.push_back({CardFault::StagingLeftover, -1, path, {}});
        }
    }
    return state;
}

bool IsMgrDamage(CardFault fault)
{
    return fault == CardFault::MgrNotWhole || fault == CardFault::MgrHeaderDiffers
        || fault == CardFault::MgrChainBroken;
}

void RepairFolder(const CFolderDef& folder, const FolderState& state, MgrBackups& backups)
{
    bool rewrite = false;
    bool damaged = false;
    std::vector<ItemRecord> records;
    for (const CardFinding& finding : state.findings) {
        if (finding.fault == CardFault::StagingLeftover) {
            // An empty folder goes too; one that holds anything is left for the user to look at.
            std::error_code error;
            const bool removed = platform::EntryKindOf(finding.file) == platform::EntryKind::Folder
                ? fs::remove(finding.file, error)
                : platform::RemoveFile(finding.file);
            if (!removed) {
                WriteLog(Text(SystemText::FileDeleteFailed) + NativePathToCp932Lossy(finding.file));
            }
            continue;
        }
        rewrite = true;
        damaged = damaged || IsMgrDamage(finding.fault);
        if (finding.fault == CardFault::OrphanFile) {
            records.push_back({finding.number, finding.name});
        }
    }
    if (!rewrite) {
        return;
    }
    // The commit copies the folder only once per run, and the files it sees
    // as damaged are only those not whole: a copy of this folder made earlier
    // in the run would not hold what the card holds now.
    if (damaged && !backups.BeforeReplacing(folder, true)) {
        return;
    }
    for (const Entry& entry : state.entries) {
        if (state.itemFiles.contains(entry.number)) {
            records.push_back({entry.number, entry.name});
        }
    }
    // The phone reads the files from index 0 up to the first missing one, so
    // every file up to the one of the highest record is written, the missing
    // ones empty, in this same repair: an orphan named with a high number
    // (holiday_2023.png reads as item 2023) is then registered where its
    // name puts it and reached, and the next check finds nothing. Renaming it
    // to a free low number instead would change the user's file behind their
    // back, and leaving it unregistered would leave a finding no repair ends.
    // Files present past that one are written too, emptied of what no data
    // file backs.
    std::set<int> files = state.presentMgrFiles;
    int highestRecord = -1;
    for (const ItemRecord& record : records) {
        highestRecord = std::max(highestRecord, record.number);
    }
    for (int index = 0; index <= highestRecord / kMgrSlotCount; ++index) {
        files.insert(index);
    }
    WriteFolderItems(folder, std::move(records), files, backups);
}

using FolderVisit = std::function<FolderState(const std::string& label, const CFolderDef& folder, bool userFolderList)>;

// The user folders visited are those the look at their list found, so a
// repair of the list does not change which ones follow.
void ForEachCardFolder(const Card& card, const FolderVisit& visit)
{
    const std::string& userFolderSection = Text(SystemText::UserFolderSection);
    for (const std::string& section : card.modelDef.sectionNames) {
        const bool userFolderList = section == userFolderSection;
        const FolderState list = visit(section, CFolderDef(card.modelDef, section, card.root, -1), userFolderList);
        if (!userFolderList) {
            continue;
        }
        for (const auto& entry : list.itemFiles) {
            const std::string label = section + "/#" + std::to_string(entry.first);
            visit(label, CFolderDef(card.modelDef, label, card.root, entry.first), false);
        }
    }
}

} // namespace

std::vector<FolderCheck> CheckCard(const CIniFile& modelDef, const std::filesystem::path& cardRoot)
{
    const Card card{modelDef, cardRoot};
    std::vector<FolderCheck> checks;
    ForEachCardFolder(card, [&](const std::string& label, const CFolderDef& folder, bool userFolderList) {
        FolderState state = LookAtFolder(card, folder, userFolderList);
        checks.push_back({label, folder.GetFolderPath(), state.findings});
        return state;
    });
    return checks;
}

std::vector<FolderCheck> RepairCard(const CIniFile& modelDef, const std::filesystem::path& cardRoot,
                                    MgrBackups& backups)
{
    const Card card{modelDef, cardRoot};
    ForEachCardFolder(card, [&](const std::string&, const CFolderDef& folder, bool userFolderList) {
        FolderState state = LookAtFolder(card, folder, userFolderList);
        RepairFolder(folder, state, backups);
        return state;
    });
    std::vector<FolderCheck> left = CheckCard(modelDef, cardRoot);
    std::erase_if(left, [](const FolderCheck& check) { return check.findings.empty(); });
    return left;
}
