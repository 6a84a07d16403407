#include "card/card_items.h"
#include "card/mgr_file.h"
#include "config/folder_def.h"
#include "core/ini_file.h"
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
CIniFile Model()
{
    CIniFile model;
    model.SetString(kSection, "FOLDER", "PIC");
    model.SetString(kSection, "MGR_FILE", "m%d.mgr");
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
    ReadCardItems(folder, IncompleteMgrFile::Skip, [&](std::vector<CardItem>&& batch) {
        for (const CardItem& item : batch) {
            items.push_back({item.number, item.name, item.dataFile.Path(), item.size});
        }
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
