#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CIniFile;
class MgrBackups;

// What can be wrong in a card folder. An item's number is its place in the
// MGR files (index × 100 + slot), as every reader and the commit have it; the
// number bytes of its slot are a copy the phone may read instead.
enum class CardFault {
    DanglingEntry,     // an entry whose data file (on the user-folder list: whose user folder) is missing
    OrphanFile,        // a data file named like an item (*NNNN.ext of the folder's table), or on the
                       // user-folder list a user folder, that no entry registers
    MgrNotWhole,       // an MGR file that is not 9632 bytes, or unreadable
    MgrHeaderDiffers,  // its first 32 bytes differ from the model's MGR_HEADER for the folder
    MgrChainBroken,    // an MGR file holding entries, present after a missing one: readers never reach them
    DuplicateNumber,   // an entry whose number bytes name another number that a second entry's bytes name too
    NameTooLong,       // a name of more CP932 bytes than the folder's limit
    NumberOutOfRange,  // an entry whose number bytes give 10000 or above
    StagingLeftover,   // a staging file of an MGR replace or of a copy, left by a crash, or anything
                       // else (a folder) under a staging name, which stops every replace or copy there
};

struct CardFinding {
    CardFault fault;
    int number = -1;             // the item's number where the fault concerns an item, else -1
    // The file concerned: for a fault of an entry, the MGR file holding it; for an
    // orphan, its data file or user folder; else the MGR or staging file.
    std::filesystem::path file;
    std::string name;            // CP932: the entry's name; for an orphan, the name a repair registers it under
    std::int64_t storedNumber = -1;  // the slot's number bytes, for DuplicateNumber and NumberOutOfRange
};

struct FolderCheck {
    // CP932: the section name, or for a user folder "<user-folder section>/#<number>",
    // the number written as the folder tree's node text writes it.
    std::string folder;
    std::filesystem::path path;  // the folder on the card; empty when the model gives no usable one
    std::vector<CardFinding> findings;
};

// Reads every folder of the model (each section, the user-folder list
// included) and every user folder on the card, registered or not, in the
// model's section order with the user folders after their list, by number.
// Every folder is listed, those without findings too. Changes nothing on the
// card and writes no MGR backup.
std::vector<FolderCheck> CheckCard(const CIniFile& modelDef, const std::filesystem::path& cardRoot);

// Repairs, folder by folder, what CheckCard finds: orphans are registered
// under their file's title, dangling entries dropped, damaged MGR files
// rewritten from what could be read (every entry keeping its place and name,
// names cut to the folder's limit, number bytes made the entry's number), the
// MGR files missing before the last one that holds an entry written empty so
// the phone reaches every entry, and staging leftovers removed. An orphan keeps
// its file's name and the number that name gives, however high, so one repair
// leaves nothing to find. MGR files are written through the commit, which
// copies the folder's MGR files into backups first. Gives what CheckCard then
// finds: only the folders that still have findings, none when all was repaired.
std::vector<FolderCheck> RepairCard(const CIniFile& modelDef, const std::filesystem::path& cardRoot,
                                    MgrBackups& backups);
