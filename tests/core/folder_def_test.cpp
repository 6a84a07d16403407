/*
 * Builds CFolderDef objects from small models held in memory and checks the paths, limits, header
 * bytes and extension table they give, along with the log lines for what they refuse. Refused
 * values show up as empty paths. Some refusals come when the definition is made, others when a
 * numbered name is asked for, so tests that compare the log ask for the path first. Tests of names
 * alone use a card root that is never created, while those for file lookup and links work in a
 * temporary folder.
 */
#include "config/ascii_case.h"
#include "config/folder_def.h"
#include "config/name_pattern.h"
#include "core/cp932.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "file_system.h"
#include "log_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;
using Path = std::filesystem::path;

const std::string kSection = "Pic";
const Path kCard("card-root");
// 表 in CP932: its second byte is 0x5C, the byte of a backslash.
const std::string kHyo = "\x95\x5C";
// The bytes 0 to 31 as 64 hex digits, in both letter cases. Tests that compare the whole log add
// this header, as a missing one logs a line of its own.
const std::string kHeaderDigits = "000102030405060708090a0b0c0d0e0f101112131415161718191A1B1C1D1E1F";

// Puts all keys into one section. An empty list gives a model in which every lookup falls back to
// its default.
CIniFile Model(const KeyValues& keys, const std::string& section = kSection)
{
    CIniFile model;
    for (const auto& [key, value] : keys) {
        model.SetString(section, key, value);
    }
    return model;
}

const std::string& UserSection()
{
    return Text(SystemText::UserFolderSection);
}

// The whole log expected after one refusal: a single line, with the section name directly after
// the text.
std::vector<std::string> LogLine(SystemText text, const std::string& section = kSection)
{
    return {Text(text) + section};
}

TEST(AsciiCase, LowersOnlyAsciiLetters)
{
    EXPECT_EQ(ToLowerAscii("JPG"), "jpg");
    EXPECT_EQ(ToLowerAscii("MiXeD-123.Gif"), "mixed-123.gif");
    // ア is 0x83 0x41 and Ａ (full-width) is 0x82 0x60: their second bytes stay.
    EXPECT_EQ(ToLowerAscii("A\x83\x41" "B\x82\x60"), "a\x83\x41" "b\x82\x60");
}

TEST(FolderDef, FolderValueGetsABackslashAtEachEnd)
{
    struct FolderCase {
        std::optional<std::string> value;
        std::string folderPath;
        Path nativePath;
    };
    // The rows with 表 fail if the last byte alone decides whether a backslash is there: its 0x5C
    // would pass for one and none would be added.
    const FolderCase cases[] = {
        {"MEDIA\\PIC", "\\MEDIA\\PIC\\", kCard / "MEDIA" / "PIC"},
        {"\\MEDIA\\PIC\\", "\\MEDIA\\PIC\\", kCard / "MEDIA" / "PIC"},
        {"", "\\", kCard},
        {std::nullopt, "\\", kCard},
        {kHyo, "\\" + kHyo + "\\", kCard / Path(u8"表")},
        {"\\A\\" + kHyo, "\\A\\" + kHyo + "\\", kCard / "A" / Path(u8"表")},
    };
    for (const FolderCase& c : cases) {
        // For a missing value the section still exists, with another key in it, so it is the
        // missing FOLDER that is tested and not a missing section.
        const CIniFile model = c.value ? Model({{"FOLDER", *c.value}}) : Model({{"MGR_FILE", "M%d"}});
        const CFolderDef folder(model, kSection, kCard, -1);
        EXPECT_EQ(folder.m_folderPath, c.folderPath) << c.folderPath;
        EXPECT_EQ(folder.GetFolderPath(), c.nativePath) << c.folderPath;
    }
}

TEST(FolderDef, UserFolderIsReadFromTheUserFolderSectionWithItsNumber)
{
    // One section describes both the list of user folders, with the plain keys, and the folders
    // inside it, with the USER_ keys. The last constructor argument chooses: -1 reads the plain
    // keys, while 0 and up reads the USER_ keys and fills in the number.
    const CIniFile model = Model({{"FOLDER", "\\LIST"},
                                  {"MGR_FILE", "L%02d.mgr"},
                                  {"USER_FOLDER", "\\USER%03d"},
                                  {"USER_MGR_FILE", "U%02d.mgr"},
                                  {"USER_MAX_FILE_NAME_LENGTH", "20"}},
                                 UserSection());

    // No section is called "My pictures", yet the values are found: with a user number the given
    // name does not select the section.
    const CFolderDef inside(model, "My pictures", kCard, 12);
    EXPECT_EQ(inside.m_folderPath, "\\USER012\\");
    EXPECT_EQ(inside.GetMgrFilePath(1), kCard / "USER012" / "U01.mgr");
    EXPECT_EQ(inside.m_maxNameLength, 20);

    const CFolderDef list(model, UserSection(), kCard, -1);
    EXPECT_EQ(list.m_folderPath, "\\LIST\\");
    EXPECT_EQ(list.GetMgrFilePath(1), kCard / "LIST" / "L01.mgr");
    // The 20 belongs to the USER_ key, so the list itself falls back to 40.
    EXPECT_EQ(list.m_maxNameLength, 40);
}

TEST(FolderDef, ExtensionsPairWithPatternsByPosition)
{
    struct TableCase {
        std::string extensions;
        std::string patterns;
        std::map<std::string, std::string> table;
    };
    // Keys are lowered, blanks are kept, and the first of two equal extensions wins. An empty
    // extension between two slashes still uses up its pattern, so gif gets c%d in the fourth row.
    // An extension without a pattern stays in the table with an empty one, which lets its files be
    // accepted although none can be named.
    const TableCase cases[] = {
        {"JPG/Jpeg/gif", "P%04d.jpg/P%04d.jpg", {{"gif", ""}, {"jpeg", "P%04d.jpg"}, {"jpg", "P%04d.jpg"}}},
        {"jpg/jpg", "A%04d.jpg/B%04d.jpg", {{"jpg", "A%04d.jpg"}}},
        {"jpg/ gif", "a%d/b%d", {{" gif", "b%d"}, {"jpg", "a%d"}}},
        {"jpg//gif/", "a%d/b%d/c%d/d%d", {{"", "b%d"}, {"gif", "c%d"}, {"jpg", "a%d"}}},
        {"jpg", "", {{"jpg", ""}}},
        {"", "a%d", {}},
        {"\x83\x41X", "a%d", {{"\x83\x41x", "a%d"}}},
    };
    for (const TableCase& c : cases) {
        const CFolderDef folder(Model({{"EXTENTION", c.extensions}, {"DATA_FILE", c.patterns}}), kSection, kCard, -1);
        EXPECT_EQ(folder.m_extensionTable, c.table) << c.extensions;
    }
}

TEST(FolderDef, DataFileOfAnExtensionIsNamedByItsPattern)
{
    const CFolderDef folder(
        Model({{"FOLDER", "\\PIC\\"}, {"EXTENTION", "JPG/Jpeg/gif"}, {"DATA_FILE", "P%04d.jpg/Q%04d.jpeg"}}), kSection,
        kCard, -1);
    EXPECT_EQ(folder.GetDataFilePath("jpg", 7), kCard / "PIC" / "P0007.jpg");
    // The asked extension is matched without regard to case, but the name takes its ending from
    // the pattern.
    EXPECT_EQ(folder.GetDataFilePath("JPEG", 7), kCard / "PIC" / "Q0007.jpeg");
    // No pattern names no file: the folder itself must never stand in for one.
    EXPECT_EQ(folder.GetDataFilePath("gif", 7), Path());
    // gif is listed without a pattern and png is not listed at all; both give an empty path.
    EXPECT_EQ(folder.GetDataFilePath("png", 7), Path());
}

TEST(FolderDef, StarLookupFindsTheFirstFileNamedLikeTheNumber)
{
    struct LookupCase {
        std::vector<std::string> files;
        std::vector<std::string> folders;
        std::string found;
    };
    const std::string fallback = "G0007.gif"; // gif is the smallest extension
    // A file matches when the number, padded to four digits, stands right before a dot. What comes
    // before it and the extension do not matter, so 10007.dat is found for 7, while P00071.jpg and
    // P0007jpg are not. Folders are passed over even when their names match. Without a match the
    // name is made from the pattern of the smallest extension.
    const LookupCase cases[] = {
        {{"X0007.jpg"}, {"D0007.jpg"}, "X0007.jpg"},
        {{"0007.jpg"}, {}, "0007.jpg"},
        {{"10007.dat"}, {}, "10007.dat"},
        {{"P0007", "P00071.jpg", "P0070.jpg", "P0007jpg", "P0008.jpg"}, {"P0007.dir"}, fallback},
        {{}, {}, fallback},
    };
    for (const LookupCase& c : cases) {
        const TempDir card;
        std::filesystem::create_directories(card.path() / "PIC");
        for (const std::string& name : c.files) {
            card.WriteFile(Path("PIC") / name, "data");
        }
        for (const std::string& name : c.folders) {
            std::filesystem::create_directories(card.path() / "PIC" / name);
        }
        const CFolderDef folder(
            Model({{"FOLDER", "PIC"}, {"EXTENTION", "jpg/gif"}, {"DATA_FILE", "P%04d.jpg/G%04d.gif"}}), kSection,
            card.path(), -1);
        EXPECT_EQ(folder.GetDataFilePath("*", 7), card.path() / "PIC" / c.found) << c.found;
    }
}

TEST(FolderDef, StarLookupWithoutAFileOrAPatternGivesNothing)
{
    const TempDir card;
    card.WriteFile(Path("PIC") / "P0008.jpg", "data");
    const CFolderDef noTable(Model({{"FOLDER", "PIC"}}), kSection, card.path(), -1);
    EXPECT_EQ(noTable.GetDataFilePath("*", 7), Path());

    // Falls back to gif, the smallest key, whose pattern is empty.
    const CFolderDef emptyGif(
        Model({{"FOLDER", "PIC"}, {"EXTENTION", "JPG/Jpeg/gif"}, {"DATA_FILE", "P%04d.jpg/P%04d.jpg"}}), kSection,
        card.path(), -1);
    EXPECT_EQ(emptyGif.GetDataFilePath("*", 7), Path());
    // A file that exists is found although the gif pattern is empty, since the pattern matters
    // just for the fallback.
    EXPECT_EQ(emptyGif.GetDataFilePath("*", 8), card.path() / "PIC" / "P0008.jpg");
}

TEST(FolderDef, AcceptsFilesByTheTextAfterTheLastDot)
{
    const CFolderDef folder(Model({{"EXTENTION", "JPG/Jpeg/gif"}, {"DATA_FILE", "P%04d.jpg/P%04d.jpg"}}), kSection,
                            kCard, -1);
    // The dot in dir.jpg belongs to the folder, so "file" has no extension. "a." has an empty one,
    // which this table does not list.
    const std::pair<Path, bool> cases[] = {
        {"A.JPEG", true},         {Path("dir") / "x.b.gif", true}, {"x.jpg", true},
        {"noext", false},         {Path("dir.jpg") / "file", false}, {"a.png", false},
        {"a.jpg.bak", false},     {"a.", false},
    };
    for (const auto& [path, accepted] : cases) {
        EXPECT_EQ(folder.AcceptsFile(path), accepted) << path;
    }
}

// A limit below 1 would erase every name at the next commit.
TEST(FolderDef, MaxNameLengthIsTheNumberOr40WithALogLineWhenBelowOne)
{
    struct Case {
        std::optional<std::string> value;
        std::int32_t limit;
        bool logged;
    };
    // A missing or empty value gives 40 without a log line. Large numbers keep their low 32 bits:
    // 4294967297 is 2^32 + 1 and becomes 1, which is allowed, while 4294967296 becomes 0 and
    // 2147483648 becomes negative, so both are logged and give 40. A trailing blank makes "36 " no
    // number.
    const Case cases[] = {
        {"36", 36, false},  {std::nullopt, 40, false}, {"", 40, false},        {"1", 1, false},
        {"36 ", 40, true},  {"abc", 40, true},         {"0", 40, true},        {"4294967297", 1, false},
        {"4294967296", 40, true}, {"2147483648", 40, true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const CIniFile model = c.value ? Model({{"MAX_FILE_NAME_LENGTH", *c.value}}) : Model({});
        EXPECT_EQ(CFolderDef(model, kSection, kCard, -1).m_maxNameLength, c.limit) << c.value.value_or("(missing)");
        const std::vector<std::string> texts = log.Texts();
        // Counts this one line instead of comparing the whole log, because these models have no
        // header and that is logged too.
        const auto lines = std::count(texts.begin(), texts.end(), Text(SystemText::MaxNameLengthDefaulted) + kSection);
        EXPECT_EQ(lines, c.logged ? 1 : 0) << c.value.value_or("(missing)");
    }
}

TEST(FolderDef, HeaderBytesOrAnEmptyHeaderAndALogLine)
{
    std::vector<std::uint8_t> counting(32);
    for (std::size_t i = 0; i < counting.size(); ++i) {
        counting[i] = static_cast<std::uint8_t>(i);
    }
    // Bad headers are dropped whole, never read in part: 63 digits, a blank between bytes and a
    // full-width digit each leave m_header empty. A missing header is treated and logged in the
    // same way.
    const std::pair<std::optional<std::string>, std::vector<std::uint8_t>> cases[] = {
        {kHeaderDigits, counting},
        {kHeaderDigits.substr(1), {}},
        {"00 01", {}},
        {"0\x82\x50", {}}, // 0 and a full-width 1
        {std::nullopt, {}},
    };
    for (const auto& [value, header] : cases) {
        const LogCapture log;
        const CIniFile model = value ? Model({{"MGR_HEADER", *value}}) : Model({});
        EXPECT_EQ(CFolderDef(model, kSection, kCard, -1).m_header, header) << value.value_or("(missing)");
        const std::vector<std::string> expectedLog =
            header.empty() ? LogLine(SystemText::BadHeaderBytes) : std::vector<std::string>();
        EXPECT_EQ(log.Texts(), expectedLog) << value.value_or("(missing)");
    }
}

TEST(FolderDef, HeaderLogLineNamesTheSectionTheCallerGave)
{
    const LogCapture log;
    // The keys come from the user folder section, but the log line carries the name passed in,
    // which tells the user which folder is meant.
    const CFolderDef inside(Model({{"USER_FOLDER", "U%d"}}, UserSection()), "My pictures", kCard, 3);
    EXPECT_EQ(log.Texts(), LogLine(SystemText::BadHeaderBytes, "My pictures"));
}

TEST(FolderDef, MgrFileIsNamedByItsPatternInsideTheFolder)
{
    const CFolderDef named(Model({{"FOLDER", "\\MEDIA\\PIC"}, {"MGR_FILE", "MGR%03d.dat"}}), kSection, kCard, -1);
    EXPECT_EQ(named.GetMgrFilePath(7), kCard / "MEDIA" / "PIC" / "MGR007.dat");
    EXPECT_EQ(named.m_mgrFilePattern, "MGR%03d.dat");

    const LogCapture log;
    const CFolderDef unnamed(Model({{"FOLDER", "\\MEDIA\\PIC"}, {"MGR_HEADER", kHeaderDigits}}), kSection, kCard, -1);
    // Without a pattern the result is empty and not the folder's own path. That is no error, so
    // nothing is logged; the header is given to keep the log free of its line.
    EXPECT_EQ(unnamed.GetMgrFilePath(0), Path());
    EXPECT_TRUE(log.Texts().empty());
}

TEST(FolderDef, WithoutACardRootNothingIsUsable)
{
    const CFolderDef folder(
        Model({{"FOLDER", "PIC"}, {"MGR_FILE", "M%d"}, {"EXTENTION", "jpg"}, {"DATA_FILE", "P%04d.jpg"}}), kSection,
        Path(), -1);
    // Joined to an empty root, "PIC" would be a relative path and point into whatever folder is
    // current.
    EXPECT_EQ(folder.GetFolderPath(), Path());
    EXPECT_EQ(folder.GetMgrFilePath(0), Path());
    EXPECT_EQ(folder.GetDataFilePath("jpg", 1), Path());
    EXPECT_EQ(folder.GetDataFilePath("*", 1), Path());
}

// One refusal to check: the keys of the model, the user folder number or -1, the log line
// expected, and the call whose path must come back empty.
struct RefusedCase {
    std::string label;
    KeyValues keys;
    int userIndex;
    SystemText logText;
    std::function<Path(const CFolderDef&)> refusedPath;
};

// Adds a valid header so that the refusal is the only thing to log. The path is asked for before
// the log is compared, because names that depend on a number are refused, and logged, at that
// moment. The constructor gets kSection for user folders too, so the expected line names it in
// both cases.
void ExpectRefused(const RefusedCase& c)
{
    const LogCapture log;
    KeyValues keys = c.keys;
    keys.emplace_back(c.userIndex >= 0 ? "USER_MGR_HEADER" : "MGR_HEADER", kHeaderDigits);
    const CFolderDef folder(Model(keys, c.userIndex >= 0 ? UserSection() : kSection), kSection, kCard, c.userIndex);
    EXPECT_EQ(c.refusedPath(folder), Path()) << c.label;
    EXPECT_EQ(log.Texts(), LogLine(c.logText)) << c.label;
}

const auto kFolderPath = [](const CFolderDef& folder) { return folder.GetFolderPath(); };
const auto kMgrPath = [](const CFolderDef& folder) { return folder.GetMgrFilePath(0); };
// Returns the first path that is not empty, so an empty result proves that all four are refused
// and a failure shows which path got through.
const auto kAnyPath = [](const CFolderDef& folder) {
    const Path paths[] = {folder.GetFolderPath(), folder.GetMgrFilePath(0), folder.GetDataFilePath("jpg", 1),
                          folder.GetDataFilePath("*", 1)};
    for (const Path& path : paths) {
        if (!path.empty()) {
            return path;
        }
    }
    return Path();
};

TEST(FolderDef, FolderValueThatLeavesTheCardGivesNoPaths)
{
    const KeyValues names = {{"MGR_FILE", "M%d"}, {"EXTENTION", "jpg"}, {"DATA_FILE", "P%04d.jpg"}};
    // The second value climbs from MEDIA to the root and then above it. ".\\x" would stay on the
    // card but is refused as well, and the last value shows that forward slashes count as
    // separators.
    const std::string escapes[] = {"..\\x", "\\MEDIA\\..\\..\\x", "C:\\x", ".\\x", "a/../../b"};
    for (const std::string& value : escapes) {
        KeyValues keys = names;
        keys.emplace_back("FOLDER", value);
        // Four paths are asked for and one log line is expected, so the folder is refused once and
        // not again at each call.
        ExpectRefused({value, keys, -1, SystemText::PathOutsideCard, kAnyPath});
    }
    ExpectRefused({"user folder", {{"USER_FOLDER", "..\\U%d"}}, 4, SystemText::PathOutsideCard, kFolderPath});
}

#ifndef _WIN32
// Only a card folder given on the command line can hold links; FAT has none.
// A folder behind a link is refused: one leading off the card as leaving it,
// one that stays on the card as a link, since the folder's commands would
// act on another folder's files.
TEST(FolderDef, AFolderBehindASymbolicLinkIsRefused)
{
    TempDir dir;
    if (!HoldsLinks(dir.path())) {
        GTEST_SKIP() << "this file system has no symbolic links";
    }
    const Path card = dir.path() / "card";
    std::filesystem::create_directories(card / "REAL");
    std::filesystem::create_directories(dir.path() / "outside");
    std::filesystem::create_directory_symlink(dir.path() / "outside", card / "AWAY");
    std::filesystem::create_directory_symlink(card / "REAL", card / "ALIAS");
    std::filesystem::create_directory_symlink(card, card / "ROOT");
    // The user folder case below needs a link with a number in its name: ROOT%d with 1 gives
    // ROOT1.
    std::filesystem::create_directory_symlink(card, card / "ROOT1");
    const KeyValues names = {{"MGR_FILE", "M%d"}, {"MGR_HEADER", kHeaderDigits}};

    struct Case {
        std::string folder;
        std::optional<SystemText> refusal;
    };
    // AWAY\\NEW does not exist, so the check has to follow the link in the part of the path that
    // does. REAL shows that an ordinary folder on the same card stays usable.
    for (const Case& c : {Case{"AWAY", SystemText::PathOutsideCard}, Case{"AWAY\\NEW", SystemText::PathOutsideCard},
                          Case{"ALIAS", SystemText::FolderThroughLink}, Case{"ROOT", SystemText::FolderThroughLink},
                          Case{"REAL", std::nullopt}}) {
        LogCapture log;
        KeyValues keys = names;
        keys.emplace_back("FOLDER", c.folder);
        const CFolderDef folder(Model(keys), kSection, card, -1);
        EXPECT_EQ(folder.GetMgrFilePath(0).empty(), c.refusal.has_value()) << c.folder;
        EXPECT_EQ(folder.GetFolderPath().empty(), c.refusal.has_value()) << c.folder;
        EXPECT_EQ(log.Texts(), c.refusal ? LogLine(*c.refusal) : std::vector<std::string>{}) << c.folder;
    }

    // A user folder that is the card root in disguise would be removed with the whole card.
    LogCapture log;
    const CFolderDef userFolder(Model({{"USER_FOLDER", "ROOT%d"}, {"USER_MGR_FILE", "M%d"},
                                       {"USER_MGR_HEADER", kHeaderDigits}}, UserSection()),
                                kSection, card, 1);
    EXPECT_EQ(userFolder.GetFolderPath(), Path());
    // Logged as a bad pattern and not as a link, the same line that a user folder pattern naming
    // the root itself gets.
    EXPECT_EQ(log.Texts(), LogLine(SystemText::BadNamePattern));
}
#endif

TEST(FolderDef, RefusedNamePatternsGiveEmptyNames)
{
    // The row with two bad data patterns still expects one line. "%.0d" prints nothing for 0,
    // which leaves the card root as the user folder, and "%0300d" makes a name of 301 characters
    // with its U, or 300 as here without one, too long for a file system.
    const RefusedCase cases[] = {
        {"MGR %s", {{"MGR_FILE", "M%s"}}, -1, SystemText::BadNamePattern, kMgrPath},
        {"MGR two numbers", {{"MGR_FILE", "M%d%d"}}, -1, SystemText::BadNamePattern, kMgrPath},
        {"data %n and %s",
         {{"EXTENTION", "jpg/gif"}, {"DATA_FILE", "%n.jpg/%s.gif"}},
         -1,
         SystemText::BadNamePattern,
         [](const CFolderDef& folder) { return folder.GetDataFilePath("jpg", 1); }},
        {"data fallback",
         {{"EXTENTION", "gif"}, {"DATA_FILE", "G%lld.gif"}},
         -1,
         SystemText::BadNamePattern,
         [](const CFolderDef& folder) { return folder.GetDataFilePath("*", 1); }},
        {"user folder %s", {{"USER_FOLDER", "\\U%s"}}, 1, SystemText::BadNamePattern, kFolderPath},
        {"user folder missing", {}, 1, SystemText::BadNamePattern, kFolderPath},
        {"user folder at the root", {{"USER_FOLDER", "\\%.0d"}}, 0, SystemText::BadNamePattern, kFolderPath},
        {"user folder too long", {{"USER_FOLDER", "%0300d"}}, 1, SystemText::BadNamePattern, kFolderPath},
    };
    for (const RefusedCase& c : cases) {
        ExpectRefused(c);
    }
}

TEST(FolderDef, PatternRefusedWhenMadeIsLoggedOnceHoweverOftenAskedFor)
{
    const LogCapture log;
    const CFolderDef folder(Model({{"MGR_FILE", "M%s"}, {"MGR_HEADER", kHeaderDigits}}), kSection, kCard, -1);
    // The pattern is judged when the definition is made, so asking for three names adds no further
    // lines.
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(folder.GetMgrFilePath(index), Path());
    }
    EXPECT_EQ(log.Texts(), LogLine(SystemText::BadNamePattern));
}

TEST(FolderDef, NamesThatDependOnTheNumberAreCheckedWhenMade)
{
    // The pattern itself is fine and the length depends on the number: 250 letters and the six
    // digits of 123456 make 256 characters, which is refused, while 12345 makes 255, which is
    // allowed.
    const std::string longName(250, 'a');
    const RefusedCase cases[] = {
        {"name leaves the folder", {{"MGR_FILE", "..\\..\\M%d"}}, -1, SystemText::PathOutsideCard, kMgrPath},
        {"name too long",
         {{"MGR_FILE", longName + "%d"}},
         -1,
         SystemText::BadNamePattern,
         [](const CFolderDef& folder) { return folder.GetMgrFilePath(123456); }},
    };
    for (const RefusedCase& c : cases) {
        ExpectRefused(c);
    }

    const CFolderDef folder(Model({{"MGR_FILE", longName + "%d"}}), kSection, kCard, -1);
    EXPECT_EQ(folder.GetMgrFilePath(12345), kCard / (longName + "12345"));
}

// An MGR write must never overwrite an item's file, and exporting or deleting
// an item must never take an MGR file for it.
TEST(FolderDef, MgrNamesADataFileCouldHaveRefuseTheFolder)
{
    // Log texts are kept in CP932, hence the conversion before comparing. The blank at the end
    // belongs to the text, since the section name follows it directly.
    EXPECT_EQ(Cp932ToUtf8(Text(SystemText::MgrNamesOverlapDataNames)),
              "MGRファイル名がデータファイル名と重なるため、このフォルダは使えません ");
    struct OverlapCase {
        std::string mgr;
        std::string extensions;
        std::string patterns;
        bool refused;
    };
    // A row is refused when some MGR name equals the name of an item from 0 to 9999 as FAT
    // compares names, or when the star lookup would take it for an item's file. So PIC00%02d.jpg
    // with 1 is item 1's PIC0001.jpg. PICMGR%02d.MGR and PMGR%03d.DAT are fine, as two or three
    // digits before the dot do not match a four-digit number.
    const OverlapCase cases[] = {
        {"PIC%04d.png", "jpg/png", "PIC%04d.jpg/PIC%04d.png", true},
        {"PIC00%02d.jpg", "jpg", "PIC%04d.jpg", true},
        {"p%02d.JPG", "jpg", "P%d.jpg", true},             // p10.JPG is item 10's P10.jpg
        {"H%02d.bin", "bin", "H%x.bin", true},             // H10.bin is item 16's
        {"img0%02x.bin", "bin", "IMG%03X.BIN", true},      // img000.bin is item 0's IMG000.BIN
        {"O%02d.dat", "dat", "O%o.dat", true},             // O10.dat is item 8's
        {"P+1%d.jpg", "jpg", "P%+d.jpg", true},            // P+10.jpg is item 10's
        {"b 1%d.x", "x", "B% d.x", true},                  // b 10.x is item 10's
        {"H0x%02d.bin", "bin", "H%#x.bin", true},          // H0x10.bin is item 16's
        {"N%d", "bin", "N%-4d", true},                     // item 5's "N5   " is N5 once its blanks go
        {"D%d.TXT", "txt", "D%d.txt.", true},              // FAT drops the trailing dot
        {"/sub//p%d.JPG", "jpg", "SUB\\P%d.jpg", true},
        {"P.jpg%.0d", "jpg", "P%.0d.jpg", true},           // item 0's P.jpg
        {"s/t%.0d", "x", "S\\%.0d\\T", true},              // item 0's S\\T: nothing between two separators
        {"P99%02d_", "bin", "P%d_", true},                 // items 9900 to 9999
        {"MGR%04d.DAT", "jpg", "P%04d.jpg", true},         // the lookup takes MGR0001.DAT for item 1
        {"M%04d.x", "", "", true},                         // no data file, but still a lookup match
        {"PICMGR%02d.MGR", "jpg/jpeg/gif/png", "PIC%04d.jpg/PIC%04d.jpg/PIC%04d.gif/PIC%04d.png", false},
        {"UFMGR%02d.MGR", "jpg/png/mp3", "UF%04d.jpg/UF%04d.png/UF%04d.mp3", false},
        {"PMGR%03d.DAT", "jpg/gif", "P%04d.jpg/P%04d.gif", false},
        {"A%03d.jpg", "jpg", "A%04d.jpg", false},
        {"P1%04d_", "bin", "P%d_", false},                 // P10000_ and up: no item has that number
        {"H%02dg.bin", "bin", "H%x.bin", false},
        {"SUB\\MGR%04d.DAT", "jpg", "P%04d.jpg", false},   // the lookup does not look into a subfolder
        {"M%s.jpg", "jpg", "M%d.jpg", false},              // refused itself, so it names no file
    };
    for (const OverlapCase& c : cases) {
        const LogCapture log;
        const CFolderDef folder(Model({{"FOLDER", "PIC"},
                                       {"MGR_FILE", c.mgr},
                                       {"EXTENTION", c.extensions},
                                       {"DATA_FILE", c.patterns},
                                       {"MGR_HEADER", kHeaderDigits}}),
                                kSection, kCard, -1);
        // Gathers the star lookup and every listed extension, so that one path left usable in a
        // refused folder is noticed.
        std::vector<Path> dataPaths = {folder.GetDataFilePath("*", 1)};
        for (const auto& entry : folder.m_extensionTable) {
            dataPaths.push_back(folder.GetDataFilePath(entry.first, 1));
        }
        const bool anyDataPath = std::any_of(dataPaths.begin(), dataPaths.end(), [](const Path& p) { return !p.empty(); });
        EXPECT_EQ(folder.GetFolderPath().empty(), c.refused) << c.mgr;
        EXPECT_EQ(anyDataPath, !c.refused && !c.extensions.empty()) << c.mgr;
        // In the M%s.jpg row the MGR pattern alone is refused: the folder and its data files stay
        // usable, while the MGR path is empty and a different line is logged.
        const bool mgrPatternSafe = IsSafeIntegerPattern(c.mgr);
        EXPECT_EQ(folder.GetMgrFilePath(1).empty(), c.refused || !mgrPatternSafe) << c.mgr;
        const std::vector<std::string> expectedLog = c.refused       ? LogLine(SystemText::MgrNamesOverlapDataNames)
                                                     : mgrPatternSafe ? std::vector<std::string>()
                                                                      : LogLine(SystemText::BadNamePattern);
        EXPECT_EQ(log.Texts(), expectedLog) << c.mgr;
    }
}

TEST(FolderDef, UserFolderWithOverlappingNamesIsRefusedUnderItsGivenName)
{
    const LogCapture log;
    // With 3, UF00%02d.jpg gives UF0003.jpg, which is also the name of item 3, so the overlap
    // check covers the USER_ keys as well.
    const CFolderDef inside(Model({{"USER_FOLDER", "\\USER\\U%03d"},
                                   {"USER_MGR_FILE", "UF00%02d.jpg"},
                                   {"USER_EXTENTION", "jpg"},
                                   {"USER_DATA_FILE", "UF%04d.jpg"},
                                   {"USER_MGR_HEADER", kHeaderDigits}},
                                  UserSection()),
                            "My pictures", kCard, 2);
    EXPECT_EQ(inside.GetFolderPath(), Path());
    EXPECT_EQ(inside.GetDataFilePath("jpg", 3), Path());
    EXPECT_EQ(log.Texts(), LogLine(SystemText::MgrNamesOverlapDataNames, "My pictures"));

    // A folder refused already gets no second line.
    const LogCapture atRootLog;
    // This folder has two faults, as it lies at the card root for number 0 and its names overlap.
    // The pattern is reported and the overlap is not.
    const CFolderDef atRoot(Model({{"USER_FOLDER", "\\%.0d"},
                                   {"USER_MGR_FILE", "UF00%02d.jpg"},
                                   {"USER_EXTENTION", "jpg"},
                                   {"USER_DATA_FILE", "UF%04d.jpg"},
                                   {"USER_MGR_HEADER", kHeaderDigits}},
                                  UserSection()),
                            "My pictures", kCard, 0);
    EXPECT_EQ(atRootLog.Texts(), LogLine(SystemText::BadNamePattern, "My pictures"));
}

TEST(FolderDef, NameOfSeparatorsOnlyIsNoFile)
{
    const CFolderDef folder(Model({{"FOLDER", "PIC"}, {"MGR_FILE", "\\%.0d"}}), kSection, kCard, -1);
    // For 0 the pattern gives a lone backslash, and joining that to the folder would name the
    // folder itself. For 5 it gives "\\5", whose leading separator is dropped.
    EXPECT_EQ(folder.GetMgrFilePath(0), Path());
    EXPECT_EQ(folder.GetMgrFilePath(5), kCard / "PIC" / "5");
}

} // namespace
