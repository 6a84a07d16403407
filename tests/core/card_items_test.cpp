#include "card/card_items.h"
#include "card/mgr_file.h"
#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "file_system.h"
#include "log_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kSection = "Pic";

// MGR files named m0.mgr to m99.mgr: names of two lengths.
CIniFile Model(const std::string& mgrFilePattern = "m%d.mgr")
{
    CIniFile model;
    model.SetString(kSection, "FOLDER", "PIC");
    model.SetString(kSection, "MGR_FILE", mgrFilePattern);
    model.SetString(kSection, "EXTENTION", "jpg");
    model.SetString(kSection, "DATA_FILE", "P%04d.jpg");
    model.SetString(kSection, "MGR_HEADER", std::string(64, '0'));
    return model;
}

struct ReadItem {
    int number;
    std::string name;
    fs::path dataFile;
    std::uintmax_t size;

    bool operator==(const ReadItem&) const = default;
};

std::vector<ReadItem> ReadItems(const CFolderDef& folder)
{
    std::vector<ReadItem> items;
    ReadCardItems(folder, IncompleteMgrFile::Skip, [&](CardItem&& item) {
        items.push_back({item.number, item.name, item.dataFile.Path(), item.size});
    });
    return items;
}

} // namespace

// The folder's listing is read once for both the MGR files and the data
// files; an MGR file is found whatever the case of its letters and whatever
// the length of its name, and each item gets the data file the listing gave.
TEST(ReadCardItems, FindsEveryMgrFileOfEachNameLengthAndCaseWithItsItemsDataFiles)
{
    const TempDir card;
    const CFolderDef folder(Model(), kSection, card.path(), -1);
    const fs::path pic = folder.GetFolderPath();
    fs::create_directories(pic);
    struct Case {
        int index;
        const char* fileName;  // as the card holds it
        bool withDataFile;
    };
    const Case cases[] = {
        {0, "m0.mgr", true}, {1, "M1.MGR", false}, {2, "m2.mgr", true},  {3, "m3.mgr", true},
        {4, "m4.mgr", true}, {5, "m5.mgr", true},  {6, "m6.mgr", true},  {7, "m7.mgr", true},
        {8, "m8.mgr", true}, {9, "m9.mgr", true},  {10, "M10.Mgr", true}, {11, "m11.mgr", false},
    };
    std::vector<ReadItem> expected;
    for (const Case& c : cases) {
        const int number = c.index * 100 + 7 + c.index;
        CMgrFile mgr = CMgrFile::CreateFresh(c.index, folder.m_header);
        mgr.SetInUse(number % 100);
        mgr.SetName(number % 100, "item " + std::to_string(number), folder.m_maxNameLength);
        ASSERT_TRUE(mgr.Write(pic / c.fileName));
        fs::path dataFile;
        std::uintmax_t size = 0;
        if (c.withDataFile) {
            dataFile = folder.GetDataFilePath("jpg", number);
            size = static_cast<std::uintmax_t>(number % 13);
            std::FILE* file = std::fopen(dataFile.string().c_str(), "wb");
            ASSERT_NE(file, nullptr);
            std::fwrite(std::string(size, 'd').data(), 1, size, file);
            std::fclose(file);
        }
        expected.push_back({number, "item " + std::to_string(number), dataFile, size});
    }
    // Behind a gap the files are not the phone's.
    CMgrFile::CreateFresh(13, folder.m_header).Write(pic / "m13.mgr");

    EXPECT_EQ(ReadItems(folder), expected);
}

namespace {

// Writes MGR file index with item index × 100 + 1 named "item <index>" where path says.
void WriteMgrWithOneItem(const CFolderDef& folder, int index, const fs::path& path)
{
    CMgrFile mgr = CMgrFile::CreateFresh(index, folder.m_header);
    mgr.SetInUse(1);
    mgr.SetName(1, "item " + std::to_string(index), folder.m_maxNameLength);
    ASSERT_TRUE(mgr.Write(path));
}

std::vector<int> NumbersOf(const std::vector<ReadItem>& items)
{
    std::vector<int> numbers;
    for (const ReadItem& item : items) {
        numbers.push_back(item.number);
    }
    return numbers;
}

} // namespace

// The listing tells which MGR files are there, but a name it shows is still
// what the system finds there: a link pointing nowhere ends the folder as a
// missing file does, without a log line, while a link to a file is refused
// with one and the files behind it are read on.
TEST(ReadCardItems, ALinkPointingNowhereEndsTheFolderAndALinkToAFileIsALoggedFailure)
{
    const TempDir card;
    const CFolderDef folder(Model(), kSection, card.path(), -1);
    const fs::path pic = folder.GetFolderPath();
    fs::create_directories(pic);
    if (!HoldsLinks(pic)) {
        GTEST_SKIP() << "the test folder holds no symbolic links";
    }
    WriteMgrWithOneItem(folder, 0, pic / "m0.mgr");
    WriteMgrWithOneItem(folder, 1, card.path() / "elsewhere.mgr");
    fs::create_symlink(card.path() / "elsewhere.mgr", pic / "m1.mgr");
    WriteMgrWithOneItem(folder, 2, pic / "m2.mgr");
    fs::create_symlink(card.path() / "nowhere.mgr", pic / "m3.mgr");
    WriteMgrWithOneItem(folder, 4, pic / "m4.mgr");
    const LogCapture log;

    std::vector<ReadItem> items;
    const bool whole = ReadCardItems(folder, IncompleteMgrFile::Skip, [&](CardItem&& item) {
        items.push_back({item.number, item.name, item.dataFile.Path(), item.size});
    });

    EXPECT_FALSE(whole);
    EXPECT_EQ(NumbersOf(items), (std::vector<int>{1, 201}));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{Text(SystemText::MgrOpenFailed) + NativePathToCp932Lossy(pic / "m1.mgr")});
}

// A pattern may place the MGR files below the data files' folder; those are
// looked for there, one by one.
TEST(ReadCardItems, FindsMgrFilesThatThePatternPlacesInASubfolder)
{
    const TempDir card;
    const CFolderDef folder(Model("mgr\\m%d.mgr"), kSection, card.path(), -1);
    const fs::path pic = folder.GetFolderPath();
    fs::create_directories(pic / "mgr");
    WriteMgrWithOneItem(folder, 0, pic / "mgr" / "m0.mgr");
    WriteMgrWithOneItem(folder, 1, pic / "mgr" / "m1.mgr");
    WriteMgrWithOneItem(folder, 3, pic / "mgr" / "m3.mgr");

    EXPECT_EQ(NumbersOf(ReadItems(folder)), (std::vector<int>{1, 101}));
}
