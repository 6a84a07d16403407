#include "config/folder_def.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kSection = "Pic";

// How many log lines carry the text, each followed by the folder's name.
long LinesOf(const LogCapture& log, SystemText text, const std::string& logName)
{
    const std::vector<std::string> texts = log.Texts();
    return std::count(texts.begin(), texts.end(), Text(text) + logName);
}

TEST(PhoneLimits, MaxImageSizeIsABoxOfTwoPositiveNumbersOrIgnoredWithALogLine)
{
    struct Case {
        std::string value;
        std::optional<PhoneLimits::Box> box;
    };
    const Case cases[] = {
        {"240x320", PhoneLimits::Box{240, 320}}, {"320X240", PhoneLimits::Box{320, 240}},
        {"1x16384", PhoneLimits::Box{1, 16384}}, {"240", std::nullopt},
        {"240x", std::nullopt},                  {"x320", std::nullopt},
        {"0x320", std::nullopt},                 {"240x-1", std::nullopt},
        {"240 x 320", std::nullopt},             {"240x320x2", std::nullopt},
        {"16385x240", std::nullopt},             {"99999999999999999999x1", std::nullopt},
        {"abcxdef", std::nullopt},
    };
    for (const Case& c : cases) {
        LogCapture log;
        CIniFile model;
        model.SetString(kSection, "MAX_IMAGE_SIZE", c.value);
        const CFolderDef folder(model, kSection, "card", -1);
        EXPECT_EQ(folder.m_phoneLimits.maxImageSize, c.box) << c.value;
        EXPECT_EQ(LinesOf(log, SystemText::MaxImageSizeIgnored, kSection), c.box ? 0 : 1) << c.value;
        EXPECT_FALSE(folder.m_phoneLimits.maxDataFileBytes) << c.value;
    }
}

TEST(PhoneLimits, MaxDataFileSizeIsAPositiveNumberOfBytesOrIgnoredWithALogLine)
{
    struct Case {
        std::string value;
        std::optional<std::uint64_t> bytes;
    };
    const Case cases[] = {
        {"102400", 102400},     {"1", 1},
        {"4294967295", 4294967295u}, {"4294967296", std::nullopt},
        {"0", std::nullopt},    {"-5", std::nullopt},
        {"100KB", std::nullopt}, {" 100", std::nullopt},
    };
    for (const Case& c : cases) {
        LogCapture log;
        CIniFile model;
        model.SetString(kSection, "MAX_DATA_FILE_SIZE", c.value);
        const CFolderDef folder(model, kSection, "card", -1);
        EXPECT_EQ(folder.m_phoneLimits.maxDataFileBytes, c.bytes) << c.value;
        EXPECT_EQ(LinesOf(log, SystemText::MaxDataFileSizeIgnored, kSection), c.bytes ? 0 : 1) << c.value;
        EXPECT_FALSE(folder.m_phoneLimits.maxImageSize) << c.value;
    }
}

TEST(PhoneLimits, AModelWithoutTheKeysGivesNoLimitsAndNoLogLine)
{
    LogCapture log;
    CIniFile model;
    model.SetString(kSection, "FOLDER", "PIC");
    const CFolderDef folder(model, kSection, "card", -1);
    EXPECT_FALSE(folder.m_phoneLimits.Any());
    EXPECT_EQ(LinesOf(log, SystemText::MaxImageSizeIgnored, kSection), 0);
    EXPECT_EQ(LinesOf(log, SystemText::MaxDataFileSizeIgnored, kSection), 0);
}

// A user folder reads the USER_ keys of the user-folder section, whatever section labels it.
TEST(PhoneLimits, AUserFolderReadsTheUserKeys)
{
    CIniFile model;
    const std::string& userSection = Text(SystemText::UserFolderSection);
    model.SetString(userSection, "USER_FOLDER", "\\U%03d");
    model.SetString(userSection, "USER_MAX_IMAGE_SIZE", "120x160");
    model.SetString(userSection, "USER_MAX_DATA_FILE_SIZE", "30000");
    model.SetString(userSection, "MAX_IMAGE_SIZE", "999x999");
    model.SetString("My pictures", "MAX_DATA_FILE_SIZE", "5");

    const CFolderDef inside(model, "My pictures", "card", 2);
    EXPECT_EQ(inside.m_phoneLimits, (PhoneLimits{PhoneLimits::Box{120, 160}, 30000}));

    const CFolderDef list(model, userSection, "card", -1);
    EXPECT_EQ(list.m_phoneLimits, (PhoneLimits{PhoneLimits::Box{999, 999}, std::nullopt}));
}

} // namespace
