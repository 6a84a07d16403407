/*
 * Checks the trash that keeps removed card files on the PC: its index text, its numbering per
 * card, its two pruning limits, and its refusal to work without a root. The index tests need no
 * disk and feed strings straight to the parser. The others make entries in the order the trash
 * needs: open one, fill the folder it names, then write the index. They read back through a
 * freshly built trash, so what they find was left in the folder and not in an object of the test.
 */
#include "ops/trash.h"

#include "core/cp932.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::time_t kDay = 24 * 60 * 60;

// The values are picked to strain the index format: half-width katakana in the section, a card
// file outside the items, and a second item whose fields are empty or zero.
TrashEntry SampleEntry()
{
    TrashEntry entry;
    entry.kind = TrashKind::UserFolderDelete;
    entry.folder = {Utf8ToCp932("ﾕｰｻﾞｰﾌｫﾙﾀﾞ").value(), std::nullopt};
    entry.folderName = entry.folder.section;
    // Tab and newline separate the fields and lines of the index, so a name holding both reads
    // back whole only if it is encoded.
    entry.items = {{3, Utf8ToCp932("旅行\t改行\n").value(), "folders/3", {}, {1000, 2000}, {{0, "photo"}, {7, ""}}},
                   {4, "", {}, {}, {0, 0}, {}}};
    entry.otherFiles = {"NOTES.TXT"};
    return entry;
}

// A trash over its own folder whose clock the test sets.
struct TrashTest : ::testing::Test {
    TempDir pc;
    TempDir cards;
    fs::path card = cards.path() / "card";
    fs::path otherCard = cards.path() / "other";
    std::time_t now = 100 * kDay;
    TrashLimits limits;

    TrashTest()
    {
        fs::create_directories(card);
        fs::create_directories(otherCard);
    }

    // Limits are handed over when the trash is built, so a test sets them before this call. The
    // clock reads the field at the time it is asked, through the fixture, which must outlive the
    // trash.
    Trash MakeTrash() const
    {
        return Trash(pc.path() / "trash", limits, [this] { return now; });
    }

    // An entry made at the clock's time, holding a file of the size.
    TrashEntry Add(const fs::path& cardRoot, std::size_t bytes)
    {
        const Trash trash = MakeTrash();
        TrashEntry entry;
        entry.folder = {"B", std::nullopt};
        entry.items = {{1, "one", "items/PIC0001.jpg", "PIC0001.jpg", {}, {}}};
        // Open fills in the location that the following lines write below, so it has to come
        // first.
        EXPECT_TRUE(trash.Open(cardRoot, entry));
        fs::create_directories(entry.location / "items");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the index is written.
        std::ofstream(entry.location / "items/PIC0001.jpg", std::ios::binary) << std::string(bytes, 'x');
        EXPECT_TRUE(trash.WriteIndex(entry));
        return entry;
    }

    std::vector<unsigned long> Ids(const fs::path& cardRoot) const
    {
        std::vector<unsigned long> ids;
        for (const TrashEntry& entry : MakeTrash().Entries(cardRoot)) {
            ids.push_back(entry.id);
        }
        return ids;
    }
};

} // namespace

TEST(TrashIndexTest, AnEntryReadsBackAsItWasWritten)
{
    const TrashEntry entry = SampleEntry();
    const std::optional<TrashEntry> read = ParseTrashIndex(TrashIndexText(entry));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, entry);
}

TEST(TrashIndexTest, ADamagedIndexOrOneLeadingOutOfItsFoldersIsNoEntry)
{
    const std::string whole = TrashIndexText(SampleEntry());
    // Gives a one-item index in which just the stored path and the card file name vary, both as
    // hex, so "78" stands for "x".
    const auto withItem = [&](const std::string& storedHex, const std::string& fileHex) {
        return "quillfern-trash\t1\ntime\t5\nkind\tdelete\nsection\t42\nuser\t\nfolder\t42\nitem\t1\t41\t" + storedHex
               + "\t" + fileHex + "\t0\t0\nend\n";
    };
    // The cut of four characters takes off the closing "end" and its newline, so a text that stops
    // at a line break is refused too.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"cut short by a crash", whole.substr(0, whole.size() / 2)},
        {"without its last line", whole.substr(0, whole.size() - 4)},
        {"a field that is no hex", withItem("zz", "")},
        {"a stored file a step up", withItem("2e2e2f78", "")},                 // "../x"
        {"a stored file at the root", withItem("2f746d702f78", "")},           // "/tmp/x"
        {"a card file name with a folder", withItem("78", "612f62")},          // "a/b"
        {"a card file name a step up", withItem("78", "2e2e")},                // ".."
        {"an item number past the MGR files", "quillfern-trash\t1\nkind\tdelete\nsection\t42\nitem\t10000\t41\t78\t78\t0\t0\nend\n"},
        {"an unknown kind", "quillfern-trash\t1\nkind\tmove\nsection\t42\nend\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ParseTrashIndex(c.text)) << c.name;
    }
    // If the text shared by the withItem cases were itself refused, those cases would pass for the
    // wrong reason; this rules that out.
    EXPECT_TRUE(ParseTrashIndex(withItem("78", "78"))) << "the well-formed twin of the cases";
}

TEST_F(TrashTest, ADamagedIndexLeavesTheOtherEntriesAndTheNumbering)
{
    Add(card, 1);
    const TrashEntry damaged = Add(card, 1);
    Add(card, 1);
    std::ofstream(damaged.location / "index.txt", std::ios::binary | std::ios::trunc) << "quillfern-trash\t1\nkind\td";

    EXPECT_EQ(Ids(card), (std::vector<unsigned long>{1, 3}));
    EXPECT_TRUE(MakeTrash().HasEntry(card));
    EXPECT_FALSE(MakeTrash().HasEntry(otherCard));
    // The next number follows the highest, and the damaged entry's 2 is not given out again.
    EXPECT_EQ(Add(card, 1).id, 4u);
    EXPECT_EQ(MakeTrash().Find(card, std::nullopt)->id, 4u);
    EXPECT_EQ(MakeTrash().Find(card, 3ul)->id, 3u);
    EXPECT_FALSE(MakeTrash().Find(card, 2ul));
}

TEST_F(TrashTest, EntriesOlderThanTheAgeLimitGo)
{
    limits.maxAge = 30 * kDay;
    const std::time_t start = now;
    Add(card, 1);
    now = start + 10 * kDay;
    Add(otherCard, 1);
    now = start + 30 * kDay;
    Add(card, 1);

    // The card's first entry is now one second past 30 days and goes. The other card's is 20 days
    // old and its second one a second old, so both stay.
    now = start + 30 * kDay + 1;
    MakeTrash().Prune();
    // Each card numbers its own entries.
    EXPECT_EQ(Ids(card), (std::vector<unsigned long>{2}));
    EXPECT_EQ(Ids(otherCard), (std::vector<unsigned long>{1}));

    // The other card's entry, made on day 10, is now 31 days old, while the one from day 30 is 11.
    now = start + 41 * kDay;
    MakeTrash().Prune();
    EXPECT_EQ(Ids(card), (std::vector<unsigned long>{2}));
    EXPECT_TRUE(Ids(otherCard).empty());
}

TEST_F(TrashTest, OverTheSizeLimitTheOldestGoFirstWhicheverCardTheyAreOf)
{
    // An entry with an empty file measures the index alone. Discarding it also frees number 1,
    // which the expected numbers below rely on.
    const TrashEntry probe = Add(card, 0);
    const std::uint64_t indexBytes = BytesBelow(probe.location);
    MakeTrash().Discard(probe);
    // Room for three entries of 100 bytes and their index; the loop makes four, so one has to go.
    limits.maxBytes = 3 * (indexBytes + 100);
    for (const fs::path& cardRoot : {card, otherCard, card, otherCard}) {
        Add(cardRoot, 100);
        // Distinct times settle which entry is oldest.
        ++now;
    }
    MakeTrash().Prune();
    EXPECT_EQ(Ids(card), (std::vector<unsigned long>{2}));
    EXPECT_EQ(Ids(otherCard), (std::vector<unsigned long>{1, 2}));
}

TEST_F(TrashTest, WithoutARootNothingIsKept)
{
    const Trash none;
    TrashEntry entry;
    EXPECT_FALSE(none.Keeps());
    EXPECT_FALSE(none.Open(card, entry));
    EXPECT_TRUE(none.Entries(card).empty());
}
