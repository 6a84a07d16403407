/*
 * Damages a demo card in known ways and checks what CheckCard finds and what RepairCard makes of
 * it. The helpers at the top edit MGR files byte by byte; the fixture makes a fresh card for each
 * test, and findings are flattened into sorted tuples to compare them whole. Snapshots taken
 * before and after show that a check writes nothing and that a repaired card stays as it is. Two
 * parameterised suites then run single damages through a repair, one for convergence and one for
 * the picture folder's MGR files.
 */
#include "ops/card_check.h"

#include "card/card_items.h"
#include "card/mgr_backups.h"
#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "demo_card.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Relative to the card's root, so they serve both for building paths and for comparing with the
// relative paths a check's results are reduced to.
const fs::path kPictures = "PRIVATE/QF_S100/PICTURE";
const fs::path kSounds = "PRIVATE/QF_S100/SOUND";
const fs::path kUserFolders = "PRIVATE/QF_S100/USER";
const fs::path kUserFolder0 = kUserFolders / "UF000";

// Names on the card are CP932 bytes while this source is UTF-8, so expected Japanese names are
// converted before they are compared.
std::string Cp932(const char* utf8)
{
    return Utf8ToCp932(utf8).value();
}

// An empty suffix labels the list of user folders itself, "/#0" the contents of user folder 0.
std::string UserFolderLabel(const std::string& suffix)
{
    return Text(SystemText::UserFolderSection) + suffix;
}

void PatchFile(const fs::path& path, std::size_t offset, const std::string& bytes)
{
    // Opening for both reading and writing keeps the existing content, so only the given bytes
    // change. With out alone the file would be emptied.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // ASSERT returns from this helper only; the caller goes on, with the failure recorded.
    ASSERT_TRUE(file.good()) << path;
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string BigEndian(std::uint32_t number)
{
    // The highest byte comes first: 10000 is 0x2710 and gives 00 00 27 10.
    return {static_cast<char>(number >> 24), static_cast<char>(number >> 16), static_cast<char>(number >> 8),
            static_cast<char>(number)};
}

constexpr std::size_t SlotAt(int slot)
{
    // An MGR file is a 32-byte header followed by entries of 96 bytes, so slot 3 starts at 32 +
    // 288 = 320.
    return 32 + 96 * static_cast<std::size_t>(slot);
}

// Every file and folder below the root with its bytes.
std::map<fs::path, std::string> Snapshot(const fs::path& root)
{
    std::map<fs::path, std::string> snapshot;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // Folders get an entry too, so an empty folder that appears or vanishes also makes two
        // snapshots differ.
        snapshot[entry.path().lexically_relative(root)] =
            entry.is_directory() ? "<folder>" : ReadFileBytes(entry.path());
    }
    return snapshot;
}

std::string LongName()
{
    // Four bytes over the limit of 36, so a repair that cuts the name leaves 36 letters.
    return std::string(40, 'L');
}

// The picture MGR file names a data file that is gone, misses a file that is
// there, holds a name over the 36-byte limit and a slot whose number bytes
// repeat slot 0's; a folder lies under the copy's staging name.
void DamagePictures(const fs::path& card)
{
    // Slot 1 still registers this file and so becomes a dangling entry for item 1.
    fs::remove(card / kPictures / "PIC0001.png");
    // No entry names this file. Its number, 7, comes from the digits at the end of its name.
    WriteBytes(card / kPictures / "Night0007.PNG", "picture");
    // Byte 23 of a slot holds the name's length and the name follows it; 0x28 is 40, the length of
    // LongName.
    PatchFile(card / kPictures / "PICMGR00.MGR", SlotAt(0) + 23, std::string(1, '\x28') + LongName());
    // Slot 2 now stores number 0, the same as slot 0. Its place in the file still says 2, and that
    // is the number the finding carries.
    PatchFile(card / kPictures / "PICMGR00.MGR", SlotAt(2), BigEndian(0));
    fs::create_directory(card / kPictures / "QFCOPY.$$$");
}

// The sound MGR file has a foreign header, number bytes past 9999, a file
// behind a missing one and a staging leftover beside it.
void DamageSounds(const fs::path& card)
{
    // Read before the header is patched below, so MGR file 2 starts with an intact header and adds
    // no second header finding.
    std::string farFile = ReadFileBytes(card / kSounds / "SNDMGR00.MGR");
    // Clears all 100 slots. An MGR file covers 100 numbers, so item 203 belongs in slot 3 of file
    // 2.
    farFile.replace(SlotAt(0), 96 * 100, std::string(96 * 100, '\0'));
    // Replaces 32 bytes by 32: four for the number, four more, 15 zero bytes, the length byte and
    // the eight of "far tone". The explicit length of 4 keeps the zero bytes that would otherwise
    // end the literal.
    farFile.replace(SlotAt(3), 32, BigEndian(203) + std::string("\0\0\0\x01", 4) + std::string(15, '\0')
                                       + std::string(1, '\x08') + "far tone");
    WriteBytes(card / kSounds / "SNDMGR02.MGR", farFile);
    PatchFile(card / kSounds / "SNDMGR00.MGR", 0, "X");
    // The slot's place still tells that this is item 1, which lets a repair restore the number.
    PatchFile(card / kSounds / "SNDMGR00.MGR", SlotAt(1), BigEndian(10000));
    // Gives item 203 its data file, so the entry in MGR file 2 is not dangling and must survive
    // the repair.
    WriteBytes(card / kSounds / "SND0203.wav", "tone");
    WriteBytes(card / kSounds / "qftmp.$$$", "staged");
}

// The list misses a user folder that is there and registers one that is gone.
void DamageUserFolderList(const fs::path& card)
{
    fs::create_directory(card / kUserFolders / "UF005");
    fs::remove_all(card / kUserFolders / "UF001");
}

// User folder 0's MGR file ends inside its second slot and a copy's staging
// file lies beside it.
void DamageUserFolder0(const fs::path& card)
{
    // 138 bytes are left: the header, the whole of slot 0 and ten bytes of slot 1.
    fs::resize_file(card / kUserFolder0 / "UFMGR00.MGR", SlotAt(1) + 10);
    WriteBytes(card / kUserFolder0 / "QFCOPY.$$$", "half a copy");
}

// A stray whose name the lookup of *NNNN.* reads as item 2023, in MGR file 20.
void AddHighNumberedStray(const fs::path& card)
{
    WriteBytes(card / kPictures / "holiday_2023.png", "holiday");
}

void AddHighNumberedUserFolder(const fs::path& card)
{
    fs::create_directory(card / kUserFolders / "UF2023");
}

// MGR file 5 behind four missing ones, its entries without data files.
void AddDanglingFileBehindGap(const fs::path& card)
{
    fs::copy_file(card / kPictures / "PICMGR00.MGR", card / kPictures / "PICMGR05.MGR");
}

// MGR file 3 behind two missing ones, its entry's data file there.
void AddReachableFileBehindGap(const fs::path& card)
{
    // Built on the intact first file to get a valid header. Item 300 is slot 0 of MGR file 3, as
    // 300 / 100 = 3.
    std::string file = ReadFileBytes(card / kPictures / "PICMGR00.MGR");
    file.replace(SlotAt(0), 96 * 100, std::string(96 * 100, '\0'));
    file.replace(SlotAt(0), 32, BigEndian(300) + std::string("\0\0\0\x01", 4) + std::string(15, '\0')
                                    + std::string(1, '\x04') + "sea!");
    WriteBytes(card / kPictures / "PICMGR03.MGR", file);
    WriteBytes(card / kPictures / "PIC0300.png", "sea");
}

// A card as the demo writes it, the model it follows, and a place for MGR copies.
struct CardCheckTest : ::testing::Test {
    TempDir dir;
    fs::path card = dir.path() / "card";
    // Only named here, not created. Tests look for this folder afterwards to tell whether a repair
    // made any copies.
    fs::path backupRoot = dir.path() / "backups";
    CIniFile model;

    CardCheckTest()
    {
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_EQ(MakeDemoCard(QUILLFERN_INI_DIR, card), DemoCardResult::Made);
        EXPECT_TRUE(model.Load(fs::path(QUILLFERN_INI_DIR) / (std::string(kDemoModel) + ".ini")));
    }

    // One of each fault.
    void Damage() const
    {
        DamagePictures(card);
        DamageSounds(card);
        DamageUserFolderList(card);
        DamageUserFolder0(card);
    }

    // Number and name of every item as the window's list reads the folder.
    std::map<int, std::string> Items(const std::string& section, int userIndex = -1) const
    {
        // Keyed by number, so the order of reading does not matter. A userIndex of 0 or more reads
        // inside that user folder; -1 reads the section's own folder.
        std::map<int, std::string> items;
        ReadCardItems(CFolderDef(model, section, card, userIndex), IncompleteMgrFile::Skip,
                      [&](CardItem&& item) { items[item.number] = item.name; });
        return items;
    }
};

using Found = std::tuple<std::string, CardFault, int>;

std::vector<Found> AllFindings(const std::vector<FolderCheck>& checks)
{
    // A sorted vector rather than a set, so a finding reported twice still makes a comparison fail
    // while the order of reporting does not.
    std::vector<Found> found;
    for (const FolderCheck& check : checks) {
        for (const CardFinding& finding : check.findings) {
            found.emplace_back(check.folder, finding.fault, finding.number);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// What a check of the damaged card finds, sorted.
std::vector<Found> DamageFindings()
{
    const std::string pictures = Cp932("画像");
    const std::string sounds = Cp932("着信音");
    // The number is the item's place in its folder, or -1 where the finding concerns a file or
    // folder as a whole. Both sides of a comparison have to be sorted the same way, hence the sort
    // at the end.
    std::vector<Found> expected{
        {pictures, CardFault::DanglingEntry, 1},
        {pictures, CardFault::OrphanFile, 7},
        {pictures, CardFault::NameTooLong, 0},
        {pictures, CardFault::DuplicateNumber, 2},
        // A folder under the copy's staging name would stop every copy into the folder.
        {pictures, CardFault::StagingLeftover, -1},
        {sounds, CardFault::MgrHeaderDiffers, -1},
        {sounds, CardFault::NumberOutOfRange, 1},
        {sounds, CardFault::MgrChainBroken, -1},
        {sounds, CardFault::StagingLeftover, -1},
        {UserFolderLabel(""), CardFault::DanglingEntry, 1},
        {UserFolderLabel(""), CardFault::OrphanFile, 5},
        {UserFolderLabel("/#0"), CardFault::MgrNotWhole, -1},
        // The slot cut off by the file's end no longer registers its data file.
        {UserFolderLabel("/#0"), CardFault::OrphanFile, 1},
        {UserFolderLabel("/#0"), CardFault::StagingLeftover, -1},
    };
    std::sort(expected.begin(), expected.end());
    return expected;
}

// Returns the first match, or null when there is none. The pointer leads into checks and is valid
// only as long as that vector lives unchanged.
const CardFinding* FindingOf(const std::vector<FolderCheck>& checks, CardFault fault, const std::string& folder)
{
    for (const FolderCheck& check : checks) {
        for (const CardFinding& finding : check.findings) {
            if (check.folder == folder && finding.fault == fault) {
                return &finding;
            }
        }
    }
    return nullptr;
}

} // namespace

// Faults by name in a failure's message.
void PrintTo(CardFault fault, std::ostream* out)
{
    // Indexed by the enumerator's value, so a change to the order or number of CardFault's
    // enumerators has to be made here as well.
    static const char* const names[] = {"DanglingEntry",   "OrphanFile",  "MgrNotWhole",
                                        "MgrHeaderDiffers", "MgrChainBroken", "DuplicateNumber",
                                        "NameTooLong",     "NumberOutOfRange", "StagingLeftover"};
    *out << names[static_cast<int>(fault)];
}

TEST_F(CardCheckTest, TheDemoCardIsCleanAndARepairLeavesItUntouched)
{
    const std::vector<FolderCheck> checks = CheckCard(model, card);

    std::vector<std::pair<std::string, fs::path>> folders;
    for (const FolderCheck& check : checks) {
        folders.emplace_back(check.folder, check.path.lexically_relative(card));
        EXPECT_TRUE(check.findings.empty()) << Cp932ToUtf8Lossy(check.folder);
    }
    // Compared in order: the list of user folders is checked before the folders it registers.
    const std::vector<std::pair<std::string, fs::path>> expected{
        {Cp932("画像"), kPictures},
        {Cp932("着信音"), kSounds},
        {UserFolderLabel(""), kUserFolders},
        {UserFolderLabel("/#0"), kUserFolder0},
        {UserFolderLabel("/#1"), kUserFolders / "UF001"},
    };
    EXPECT_EQ(folders, expected);

    const std::map<fs::path, std::string> before = Snapshot(card);
    MgrBackups backups(backupRoot);
    EXPECT_TRUE(RepairCard(model, card, backups).empty());
    EXPECT_EQ(Snapshot(card), before);
    // With nothing to repair, not even the folder for the copies is created.
    EXPECT_FALSE(fs::exists(backupRoot));
}

TEST_F(CardCheckTest, EachFaultIsNamedWithItsItemAndTheCheckChangesNothing)
{
    Damage();
    const std::map<fs::path, std::string> before = Snapshot(card);

    const std::vector<FolderCheck> checks = CheckCard(model, card);

    const std::string pictures = Cp932("画像");
    const std::string sounds = Cp932("着信音");
    EXPECT_EQ(AllFindings(checks), DamageFindings());

    const CardFinding* orphan = FindingOf(checks, CardFault::OrphanFile, pictures);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->file, card / kPictures / "Night0007.PNG");
    EXPECT_EQ(orphan->name, "Night0007");
    const CardFinding* duplicate = FindingOf(checks, CardFault::DuplicateNumber, pictures);
    ASSERT_NE(duplicate, nullptr);
    // The finding carries both numbers: 2 from the slot's place and 0 as stored in its bytes.
    EXPECT_EQ(duplicate->storedNumber, 0);
    EXPECT_EQ(duplicate->name, Cp932("ねこ the cat"));
    const CardFinding* outOfRange = FindingOf(checks, CardFault::NumberOutOfRange, sounds);
    ASSERT_NE(outOfRange, nullptr);
    EXPECT_EQ(outOfRange->storedNumber, 10000);
    const CardFinding* tooLong = FindingOf(checks, CardFault::NameTooLong, pictures);
    ASSERT_NE(tooLong, nullptr);
    EXPECT_EQ(tooLong->name, LongName());
    const CardFinding* staging = FindingOf(checks, CardFault::StagingLeftover, sounds);
    ASSERT_NE(staging, nullptr);
    EXPECT_EQ(staging->file, card / kSounds / "qftmp.$$$");
    const CardFinding* chain = FindingOf(checks, CardFault::MgrChainBroken, sounds);
    ASSERT_NE(chain, nullptr);
    // The file named is the one that lies behind the gap, not the missing one.
    EXPECT_EQ(chain->file, card / kSounds / "SNDMGR02.MGR");

    EXPECT_EQ(Snapshot(card), before);
}

TEST_F(CardCheckTest, ARepairLeavesACleanCardThatKeepsEveryReadableItem)
{
    Damage();
    // Kept from before the repair, to be looked for among the copies further down.
    const std::string damagedSounds = ReadFileBytes(card / kSounds / "SNDMGR00.MGR");
    const std::string damagedUserFolder = ReadFileBytes(card / kUserFolder0 / "UFMGR00.MGR");
    MgrBackups backups(backupRoot);

    EXPECT_TRUE(RepairCard(model, card, backups).empty());

    EXPECT_TRUE(AllFindings(CheckCard(model, card)).empty());
    // Item 0's name is cut to 36 bytes, the dangling item 1 is gone, item 2 has its number back
    // from its slot, and the stray file is registered as item 7.
    EXPECT_EQ(Items(Cp932("画像")), (std::map<int, std::string>{{0, std::string(36, 'L')},
                                                                 {2, Cp932("ねこ the cat")},
                                                                 {7, "Night0007"}}));
    // Slot 1's stored 10000 is back to 1, and the item behind the missing MGR file is kept under
    // 203.
    EXPECT_EQ(Items(Cp932("着信音")), (std::map<int, std::string>{{0, Cp932("ベル Bell")},
                                                                   {1, Cp932("Chime チャイム")},
                                                                   {203, "far tone"}}));
    EXPECT_EQ(Items(Text(SystemText::UserFolderSection)),
              (std::map<int, std::string>{{0, Cp932("旅行")}, {5, "UF005"}}));
    // The name in the cut-off slot is lost, so item 1 is registered again under the name UF0001.
    EXPECT_EQ(Items(Text(SystemText::UserFolderSection), 0),
              (std::map<int, std::string>{{0, Cp932("京都 Kyoto 2024")}, {1, "UF0001"}}));
    EXPECT_FALSE(fs::exists(card / kSounds / "qftmp.$$$"));
    EXPECT_FALSE(fs::exists(card / kUserFolder0 / "QFCOPY.$$$"));
    EXPECT_FALSE(fs::exists(card / kPictures / "QFCOPY.$$$"));

    // The damaged files as they were, among the copies made before replacing them.
    std::multiset<std::string> copies;
    // Only the contents are collected, so the test does not depend on how the copies are named or
    // laid out.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(backupRoot)) {
        if (entry.is_regular_file()) {
            copies.insert(ReadFileBytes(entry.path()));
        }
    }
    EXPECT_TRUE(copies.contains(damagedSounds));
    EXPECT_TRUE(copies.contains(damagedUserFolder));
}

TEST_F(CardCheckTest, WithoutACopyOfItsMgrFilesAFolderIsLeftAsItWasAndReported)
{
    Damage();
    const std::string sounds = ReadFileBytes(card / kSounds / "SNDMGR00.MGR");
    const std::string pictures = ReadFileBytes(card / kPictures / "PICMGR00.MGR");
    // No folder for the copies can be made below a file.
    MgrBackups backups(dir.WriteFile("not-a-folder", "") / "backups");

    // RepairCard returns the findings it could not end, in the same form as CheckCard.
    const std::vector<FolderCheck> left = RepairCard(model, card, backups);

    std::vector<Found> expected = DamageFindings();
    // Staging leftovers are removed even without a copy, as they are no MGR files. Every other
    // finding has to remain.
    std::erase_if(expected,
                  [](const Found& found) { return std::get<CardFault>(found) == CardFault::StagingLeftover; });
    EXPECT_EQ(AllFindings(left), expected);
    EXPECT_EQ(ReadFileBytes(card / kSounds / "SNDMGR00.MGR"), sounds);
    EXPECT_EQ(ReadFileBytes(card / kPictures / "PICMGR00.MGR"), pictures);
}

namespace {

struct HostileCard {
    const char* name;
    // A plain function pointer, so that a case can name the damage before any card exists; the
    // test applies it to its own fresh card.
    void (*damage)(const fs::path& card);
};

void PrintTo(const HostileCard& hostile, std::ostream* out)
{
    *out << hostile.name;
}

// Joins six damages on one card. The two that put a picture MGR file behind a gap run only as
// cases of their own.
void EveryDamage(const fs::path& card)
{
    DamagePictures(card);
    DamageSounds(card);
    DamageUserFolderList(card);
    DamageUserFolder0(card);
    AddHighNumberedStray(card);
    AddHighNumberedUserFolder(card);
}

// Takes CardCheckTest's setup as it is and adds only the parameter, so the same fixture still
// serves the plain TEST_F tests.
struct RepairConvergenceTest : CardCheckTest, ::testing::WithParamInterface<HostileCard> {};

} // namespace

// One repair must end every finding: a second one then has nothing to change.
TEST_P(RepairConvergenceTest, OneRepairLeavesACleanCardThatASecondRepairDoesNotTouch)
{
    GetParam().damage(card);
    // Makes sure that the check sees the damage at all; otherwise the clean result below would
    // prove nothing.
    ASSERT_FALSE(AllFindings(CheckCard(model, card)).empty());
    MgrBackups backups(backupRoot);

    EXPECT_EQ(AllFindings(RepairCard(model, card, backups)), std::vector<Found>{});

    // Looks at the card afresh instead of relying on what the repair reported.
    EXPECT_EQ(AllFindings(CheckCard(model, card)), std::vector<Found>{});
    const std::map<fs::path, std::string> repaired = Snapshot(card);
    // A root of its own, so the copies made by the first repair cannot hide one made by the
    // second.
    MgrBackups secondBackups(dir.path() / "second-backups");
    EXPECT_EQ(AllFindings(RepairCard(model, card, secondBackups)), std::vector<Found>{});
    EXPECT_EQ(Snapshot(card), repaired);
    EXPECT_FALSE(fs::exists(dir.path() / "second-backups"));
}

INSTANTIATE_TEST_SUITE_P(HostileCards, RepairConvergenceTest,
                         ::testing::Values(HostileCard{"pictures", DamagePictures},
                                           HostileCard{"sounds", DamageSounds},
                                           HostileCard{"userFolderList", DamageUserFolderList},
                                           HostileCard{"userFolder0", DamageUserFolder0},
                                           HostileCard{"highNumberedStray", AddHighNumberedStray},
                                           HostileCard{"highNumberedUserFolder", AddHighNumberedUserFolder},
                                           HostileCard{"danglingFileBehindGap", AddDanglingFileBehindGap},
                                           HostileCard{"reachableFileBehindGap", AddReachableFileBehindGap},
                                           HostileCard{"everything", EveryDamage}),
                         [](const ::testing::TestParamInfo<HostileCard>& info) { return info.param.name; });

namespace {

// What a repair makes of the picture folder's MGR chain: the files the phone
// then reads, and the items it finds in them.
struct ChainCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within the suite.
    const char* name;
    void (*damage)(const fs::path& card);
    // The exact set: a superfluous file fails the test just as a missing one does.
    std::set<std::string> mgrFiles;
    std::map<int, std::string> addedItems;
};

void PrintTo(const ChainCase& chainCase, std::ostream* out)
{
    *out << chainCase.name;
}

std::set<std::string> NumberedNames(const char* prefix, int count)
{
    std::set<std::string> names;
    for (int index = 0; index < count; ++index) {
        // Pads to two digits, so a count of 21 gives the numbers 00 to 20.
        names.insert(prefix + std::string(index < 10 ? "0" : "") + std::to_string(index) + ".MGR");
    }
    return names;
}

struct RepairChainTest : CardCheckTest, ::testing::WithParamInterface<ChainCase> {};

} // namespace

TEST_P(RepairChainTest, ARepairWritesTheMgrFilesItsEntriesNeedAndNoMore)
{
    const std::string pictures = Cp932("画像");
    // Read before the damage is done: every item of the intact card has to survive, joined by the
    // ones the case adds.
    std::map<int, std::string> expectedItems = Items(pictures);
    expectedItems.insert(GetParam().addedItems.begin(), GetParam().addedItems.end());
    GetParam().damage(card);
    // Taken between damage and repair, so it also holds the data files that the damage brought in.
    const std::map<fs::path, std::string> damaged = Snapshot(card / kPictures);
    MgrBackups backups(backupRoot);

    EXPECT_EQ(AllFindings(RepairCard(model, card, backups)), std::vector<Found>{});

    std::set<std::string> mgrFiles;
    for (const fs::directory_entry& entry : fs::directory_iterator(card / kPictures)) {
        const std::string name = entry.path().filename().string();
        // Asks the folder itself which MGR files there are, as empty ones would not show in the
        // list of items.
        if (name.ends_with(".MGR")) {
            mgrFiles.insert(name);
        }
    }
    EXPECT_EQ(mgrFiles, GetParam().mgrFiles);
    EXPECT_EQ(Items(pictures), expectedItems);
    // Every data file is kept under its own name, the stray's too.
    for (const auto& [path, bytes] : damaged) {
        // MGR files are left out because the repair may rewrite them; the others have to keep both
        // name and bytes.
        if (path.extension() != ".MGR") {
            EXPECT_EQ(ReadFileBytes(card / kPictures / path), bytes) << path;
        }
    }
}

// The file counts follow from 100 items to a file: item 2023 lies in file 20, which takes 21
// files, and item 300 in file 3, which takes four.
INSTANTIATE_TEST_SUITE_P(
    PictureChains, RepairChainTest,
    ::testing::Values(
        // Registered under the number its name gives, behind 19 files written empty in the same repair.
        ChainCase{"highNumberedStray", AddHighNumberedStray, NumberedNames("PICMGR", 21), {{2023, "holiday_2023"}}},
        // Emptied where it lies: an empty file behind a gap hides nothing, and no entry needs files 1 to 4.
        ChainCase{"danglingFileBehindGap", AddDanglingFileBehindGap, {"PICMGR00.MGR", "PICMGR05.MGR"}, {}},
        ChainCase{"reachableFileBehindGap", AddReachableFileBehindGap, NumberedNames("PICMGR", 4), {{300, "sea!"}}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });
